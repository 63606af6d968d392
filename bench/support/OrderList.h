// The order list as the order-list benchmarks open it: created, shown, the period set to the
// whole of March 2024 (the search is left to the caller).
#pragma once

#include "bench/support/BenchDatabase.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"

namespace bench {

inline U_DigitacaoPedido::TF_DigitacaoPedido& abreListaDeMarco(ui::Application& app) {
    auto& lista = ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    lista.show();
    lista.ComboPeriodo->setItemIndex(U_DigitacaoPedido::prPersonalizado);
    lista.Data->setDate(data::DateTime{dia(2024, 3, 1)});
    lista.DataFinal->setDate(data::DateTime{dia(2024, 3, 31)});
    return lista;
}

}  // namespace bench
