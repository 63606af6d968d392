// The order list and order form as the order-form benchmarks open them: the list searched for the
// open order 1, then the order form made over the list's row in edit (FormShow left to the caller).
#pragma once

#include <stdexcept>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"

namespace bench {

inline U_DigitacaoPedido::TF_DigitacaoPedido& abreListaNoPedidoUm(ui::Application& app) {
    auto& lista = ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    U_DigitacaoPedido::F_DigitacaoPedido = &lista;
    lista.show();
    lista.Word_Search->setText("1");
    lista.B_LocalizaClick(lista.B_Localiza);
    if (lista.MainTable.isEmpty()) throw std::runtime_error("the list does not show the order");
    return lista;
}

inline U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& criaFormularioDoPedido(
    U_DigitacaoPedido::TF_DigitacaoPedido& lista) {
    auto& form = ui::createForm<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe>(
        lista, "F_DigitacaoPedidoDetalhe", lista);
    U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe = &form;
    form.MainTable = &lista.MainTable;
    lista.MainTable.edit();
    return form;
}

}  // namespace bench
