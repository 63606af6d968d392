// The order's items dataset: the dollar index it is opened with, and what its opening shows
// (display formats, the remaining mix quantity of the order).

#include <cmath>
#include <initializer_list>

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

bool paisDolar() {
    const data::Variant pais = U_QUARN::LeConfiguracao("CODIGO_PAIS_EMPRESA");
    return !pais.isNullOrEmpty() && pais.toFloat() == 5860;
}

struct Formato {
    const char* campo;
    const char* mascara;
};

// A display format set on an open dataset makes its grid read every row again, each row firing
// the items' scroll handler: the formats go together, in one reading, and only when one of them
// is new (the form's first opening of the items).
void aplicaFormatos(data::Query& q, std::initializer_list<Formato> formatos) {
    bool novo = false;
    for (const Formato& f : formatos)
        if (const data::Field* campo = q.findField(f.campo))
            novo = novo || campo->displayFormat() != f.mascara;
    if (!novo) return;
    q.disableControls();
    for (const Formato& f : formatos)
        if (data::Field* campo = q.findField(f.campo)) campo->setDisplayFormat(f.mascara);
    q.enableControls();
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
    const data::Variant moeda = U_QUARN::LeConfiguracao("MOEDA_ESTRANGEIRA1");
    const bool emDolar = paisDolar() && !moeda.isNullOrEmpty() && moeda.toFloat() == vIndiceDolar;
    aplicaFormatos(Q_Item_Pedido,
                   {{"DESCONTO", "#,###,###,##0.00"},
                    {"VALOR_UNITARIO", "###,##0.0000"},
                    {"VALOR_UNITARIO_FATURAMENTO", "###,##0.0000"},
                    {"PRECO_CUSTO", "###,##0.00"},
                    {"PESO_MINIMO_EXPEDICAO", "###,##0.00"},
                    {"VALOR_TOTAL_FATURAMENTO", "###,##0.00"},
                    {"QUANTIDADE_FATURAMENTO", "###,###0.000"},
                    {"QUANTIDADE_AUXILIAR", "###,###0.000"},
                    {"QUANTIDADE_EXPEDIDO", "###,###0.000"},
                    {"PESO_ITEM", "###,###0.000"},
                    {"QUANTIDADE_ITEM", "###,##0.#"},
                    {"VALOR_TOTAL", emDolar ? "###,###0.000" : "#,###,###,##0.00"},
                    {"VALOR_TOTAL_GERAL_PEDIDO", emDolar ? "###,##0.000" : "###,##0.00"}});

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
