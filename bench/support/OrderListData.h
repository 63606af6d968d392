// The data the order list's search benchmarks read: 100,000 orders of company 1 and client 101
// issued through March 2024, five items each (two products, every fourth order part-shipped).
#pragma once

#include "platform/erpdb/Connection.h"

namespace bench {

inline constexpr int kPedidosDaLista = 100000;
inline constexpr int kItensPorPedido = 5;

// Fills a new ERP database with the registers and orders above, in one transaction.
void preencheBaseDaLista(erpdb::Connection& connection);

}  // namespace bench
