// The sales registers and orders the order-list benchmarks search: one company, one client, one
// representative, and closed orders dated through March 2024.
#pragma once

#include <functional>
#include <span>

#include "platform/erpdb/Connection.h"

namespace bench {

// Company 1 with its settings, client 101, representative 201, product 1 and the user BENCH
// allowed to see and cancel every order.
extern const std::span<const char* const> kCadastrosDaLista;

// Inserts orders 1..count of company 1 and client 101 (number 100000 + n, issued on March 1 + n % 31,
// situation E, A, F, C in turn, closed, typed by BENCH); `itens(n)` then adds order n's items.
void insereListaDePedidos(erpdb::Connection& connection, int count, const std::function<void(int)>& itens);

}  // namespace bench
