// The item form as the item benchmarks open it over the order form's items: made and bound as
// the order form's item form (the items' state and FormShow left to the caller), and freed again.
#pragma once

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"

namespace bench {

inline U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& criaFormularioDoItem(
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido) {
    auto& item = ui::createForm<U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto>(
        pedido, "F_DigitacaoPedidoDetalheProduto");
    U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto = &item;
    pedido.FormularioItem = &item;
    item.MainTable = &pedido.Q_Item_Pedido;
    return item;
}

inline void liberaFormularioDoItem(
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido,
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto& item) {
    pedido.FormularioItem = nullptr;
    U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto = nullptr;
    pedido.destroyComponent(item);
}

}  // namespace bench
