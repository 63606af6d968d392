// The order's items dataset: the dollar index it is opened with, and what its opening shows
// (display formats, the remaining mix quantity of the order).

#include <cmath>

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

bool paisDolar() {
    const data::Variant pais = U_QUARN::LeConfiguracao("CODIGO_PAIS_EMPRESA");
    return !pais.isNullOrEmpty() && pais.toFloat() == 5860;
}

void formato(data::Query& q, const char* campo, const char* mascara) {
    if (data::Field* f = q.findField(campo)) f->setDisplayFormat(mascara);
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen(data::Dataset&) {
    if (paisDolar()) {
        Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setAsFloat(vIndiceDolar);
    } else {
        vIndiceDolar = 0;
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(data::Dataset&) {
    formato(Q_Item_Pedido, "DESCONTO", "#,###,###,##0.00");
    for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_FATURAMENTO"})
        formato(Q_Item_Pedido, c, "###,##0.0000");
    for (const char* c : {"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"})
        formato(Q_Item_Pedido, c, "###,##0.00");
    for (const char* c :
         {"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"})
        formato(Q_Item_Pedido, c, "###,###0.000");
    formato(Q_Item_Pedido, "QUANTIDADE_ITEM", "###,##0.#");
    const data::Variant moeda = U_QUARN::LeConfiguracao("MOEDA_ESTRANGEIRA1");
    const bool emDolar = paisDolar() && !moeda.isNullOrEmpty() && moeda.toFloat() == vIndiceDolar;
    formato(Q_Item_Pedido, "VALOR_TOTAL", emDolar ? "###,###0.000" : "#,###,###,##0.00");
    formato(Q_Item_Pedido, "VALOR_TOTAL_GERAL_PEDIDO", emDolar ? "###,##0.000" : "###,##0.00");

    if (Lista().QtdeNegociadaMixProduto() && MainTable != nullptr) {
        const double total = Q_Item_Pedido.isEmpty()
                                 ? 0
                                 : Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asFloat();
        double restante = std::nearbyint(Campo("QUANTIDADE_PREVISTA").asFloat() - total);
        if (restante < 0) restante = 0;
        if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
        Campo("RESTANTE_MIX_PRODUTO").setAsFloat(restante);
    }
    if (MainTable != nullptr) ExibePrecoMinimoItens();
}

}  // namespace U_DigitacaoPedidoDetalhe
