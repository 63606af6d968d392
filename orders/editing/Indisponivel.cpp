/*
 * Turns an operation's name into a thrown std::runtime_error, so control never returns to the
 * caller.
 */
#include "orders/editing/Indisponivel.h"

#include <stdexcept>
#include <string>

namespace orders {

void Indisponivel(std::string_view operacao) {
    throw std::runtime_error(std::string(operacao) +
                             " não está disponível nesta versão da biblioteca.");
}

}  // namespace orders
