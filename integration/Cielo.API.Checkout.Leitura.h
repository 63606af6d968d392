#pragma once
// How TCieloCheckout reads the provider's JSON answers: a missing or malformed member is a
// Falha whose text becomes the operation's result.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Cielo::API::Checkout::Leitura {

inline constexpr const char* kVazio = "Retorno da API vazio. Por favor verifique.";

// A failure whose text is the operation's result.
struct Falha : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A required member of an answer object.
const nlohmann::json& Membro(const nlohmann::json& objeto, const char* nome);
// A member as text: a string as it is, null as "", anything else as its JSON.
std::string Texto(const nlohmann::json& v);
// A number member that may come as a number or as a numeric text (blanks around it allowed).
double Numero(const nlohmann::json& v, const char* nome);
// The answer's body as an object; an empty body or anything but an object is a Falha.
nlohmann::json Analisa(const std::string& resposta);

}  // namespace Cielo::API::Checkout::Leitura
