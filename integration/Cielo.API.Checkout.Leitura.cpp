/*
 * Reads an answer in stages: Analisa turns the body into a JSON object, Membro picks members out
 * of it, and Texto or Numero converts them. Analisa, Membro and Numero throw Falha with the
 * finished message, so a caller can chain them without checks between. Membro returns a reference
 * into the object it was given, which must outlive that reference.
 */
#include "integration/Cielo.API.Checkout.Leitura.h"

#include <vector>

#include "platform/base/Text.h"

namespace Cielo::API::Checkout::Leitura {

const nlohmann::json& Membro(const nlohmann::json& objeto, const char* nome) {
    // A member that is present but null passes here; Texto then gives "" for it and Numero refuses
    // it.
    if (!objeto.is_object() || !objeto.contains(nome))
        throw Falha(std::string("Retorno da API sem o campo \"") + nome + "\".");
    return objeto.at(nome);
}

namespace {

// The compact JSON text of `v`, as its own dump() writes it, built with a stack of its own: the
// library's writer recurses once per level, and an answer can nest as deep as its size allows.
std::string Json(const nlohmann::json& v) {
    struct Nivel {
        const nlohmann::json* valor;
        nlohmann::json::const_iterator atual;
    };
    std::string texto;
    std::vector<Nivel> pilha;
    const auto abre = [&](const nlohmann::json& x) {
        if (!x.is_structured()) {
            texto += x.dump();
            return;
        }
        texto += x.is_object() ? '{' : '[';
        pilha.push_back({&x, x.begin()});
    };
    abre(v);
    while (!pilha.empty()) {
        Nivel& nivel = pilha.back();
        if (nivel.atual == nivel.valor->end()) {
            texto += nivel.valor->is_object() ? '}' : ']';
            pilha.pop_back();
            continue;
        }
        if (nivel.atual != nivel.valor->begin()) texto += ',';
        // The iterator moves on before abre runs: abre may push to pilha, and a reallocation would
        // leave nivel dangling.
        const auto membro = nivel.atual++;
        if (nivel.valor->is_object()) texto += nlohmann::json(membro.key()).dump() + ':';
        abre(*membro);
    }
    return texto;
}

}  // namespace

std::string Texto(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return Json(v);
}

double Numero(const nlohmann::json& v, const char* nome) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string t = base::trim(v.get<std::string>());
        std::size_t fim = 0;
        try {
            const double n = std::stod(t, &fim);
            // The whole text must be consumed: "12abc" stops at 2 of 5 characters and is refused.
            if (fim == t.size() && !t.empty()) return n;
        } catch (const std::exception&) {
        }
    }
    throw Falha(std::string("Valor inválido no campo \"") + nome + "\" do retorno da API.");
}

nlohmann::json Analisa(const std::string& resposta) {
    if (resposta.empty()) throw Falha(kVazio);
    // With exceptions off, malformed text gives a discarded value, which is no object, so the next
    // check catches it too.
    nlohmann::json j = nlohmann::json::parse(resposta, nullptr, false);
    if (!j.is_object()) throw Falha("Retorno da API não é um objeto JSON.");
    return j;
}

}  // namespace Cielo::API::Checkout::Leitura
