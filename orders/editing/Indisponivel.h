#pragma once
// The order screens' operations that this build of the library does not carry yet. Each one
// raises the same error, naming the operation, so that nothing pretends to work: the error
// window shows "<operacao> não está disponível nesta versão da biblioteca.".

#include <string_view>

namespace orders {

// Throws std::runtime_error(operacao + " não está disponível nesta versão da biblioteca.").
[[noreturn]] void Indisponivel(std::string_view operacao);

}  // namespace orders
