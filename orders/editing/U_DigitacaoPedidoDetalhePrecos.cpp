// The price line of the order's items: opening the line the database computes, the ceiling
// check, the minimum prices shown in the grid and the planned quantity of a mix order.

#include <cmath>
#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/Arredondamento.h"
#include "orders/editing/RecusaItem.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/Database.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {}  // namespace

// Leaves the computed line open in Q_PPL_TABELA_PRECO, where callers read it; the next call
// replaces it, so they must take their values first. Fourteen arguments in a row are doubles, so
// the compiler will not notice two of them swapped.
void TF_DigitacaoPedidoDetalhe::AbrePrecoTabelaItem(double tabela, double produto, double empresa,
                                                    double cliente, double condicao, double linha,
                                                    double regiao, double representante,
                                                    double especie, double secao, double peso,
                                                    double quantidadePrevista, double item,
                                                    double campanha, const data::Variant& data) {
    data::Query& q = Q_PPL_TABELA_PRECO;
    // Closed before the parameters change, so that the open below runs the query with the new
    // values.
    q.close();
    const std::pair<const char*, double> valores[] = {
        // clang-format off
      {"SEQ_TABELA_PRECO", tabela},       {"SEQ_PRODUTO", produto},
      {"CODIGO_EMPRESA", empresa},        {"CODIGO_CLIENTE", cliente},
      {"SEQ_CONDICAO_PAGAMENTO", condicao}, {"SEQUENCIAL_LINHA", linha},
      {"SEQUENCIAL_REGIAO_VENDA", regiao}, {"CODIGO_REPRESENTANTE", representante},
      {"SEQ_ESPECIE_COBRANCA", especie},  {"ID_SECAO_COMERCIAL", secao},
      {"PESO", peso},                     {"QUANTIDADE_PREVISTA", quantidadePrevista},
      {"SEQUENCIAL_ITEM_PEDIDO", item},   {"ID_CAMPANHA_FIFO", campanha},
        // clang-format on
    };
    for (const auto& [nome, valor] : valores) q.paramByName(nome).setAsFloat(valor);
    // Passed as a Variant, apart from the numeric table, so the date keeps its own type.
    q.paramByName("DATA").setValue(data);
    q.open();
}

// Checks price v against a ceiling: l when it is positive, otherwise m. With l = 10 and m = 9, a
// price of 9.5 passes and 10.5 does not; with l = 0 the ceiling is 9 and 9.5 fails too. A price at
// or below m passes whatever l is.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double v, double l, double m) {
    Q_Categoria.close();
    const data::Variant categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .setValue(categoria.isNull() ? data::Variant(0) : categoria);
    Q_Categoria.open();
    // Worked out before the early returns, so the field is up to date even for a zero price. An
    // order without a category searches for 0, and a category not found means no approval is
    // needed.
    necessitaAprovacao =
        !Q_Categoria.isEmpty() && Q_Categoria.fieldByName("NECESSITA_APROVACAO").asString() == "S";
    if (v == 0) return;
    // All three are brought to four places before comparing, so a difference in the fifth place,
    // such as 10.00001 against 10, does not count as exceeding.
    v = ArredondaCasas(4, v);
    l = ArredondaCasas(4, l);
    m = ArredondaCasas(4, m);
    if (m >= v) return;
    // An item tied to a campaign is exempt from the ceiling; a null campaign reads as 0 and is
    // not.
    if (Q_Item_Pedido.isActive() &&
        Q_Item_Pedido.fieldByName("ID_CAMPANHA_FIFO").value().toFloatOrZero() != 0)
        return;
    const double teto = l <= 0 ? m : l;
    if (teto >= v) return;
    const std::string texto = "O valor máximo permitido é de " + data::formatCurrency(teto, 4);
    const data::Variant calculo = U_QUARN::LeConfiguracao("CALCULO_FATURAMENTO");
    // Both the category's need for approval and this billing setting are required to let the price
    // through with a warning. If either is missing, the same text goes to Recusa.
    if (necessitaAprovacao && !calculo.isNullOrEmpty() && calculo.toText() == "METODO_O") {
        ui::messageDlg(texto + ". O Pedido será enviado para Aprovação!", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        return;
    }
    Recusa({.texto = texto});
}

// Writes the minimum price of each row as grid text; the items dataset is not changed. Closed
// orders are left alone, and a null FECHADO counts as open.
void TF_DigitacaoPedidoDetalhe::ExibePrecoMinimoItens() {
    if (Campo("FECHADO").value().toFloatOrZero() > 0) return;
    if (Campo("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() > 0)
        pnlMensagemGrid->setVisible(false);
    // The grid holds the rows already (it reads them when the items open or change).
    ui::GridTableView& grade = *cxGridItensDBTableView1;
    ui::GridColumn* preco = ColunaItens("PRECO_MINIMO");
    ui::GridColumn* colunas[] = {
        ColunaItens("TOTAL_QUANTIDADE_ITEM"),   ColunaItens("QUANTIDADE_ITEM_FATOR"),
        ColunaItens("SEQUENCIAL_TABELA_PRECO"), ColunaItens("SEQUENCIAL_PRODUTO"),
        ColunaItens("SEQUENCIAL_LINHA"),        ColunaItens("SEQUENCIAL_ITEM_PEDIDO"),
        ColunaItens("ID_CAMPANHA_FIFO")};
    // These names index the array above, so both must keep the same order.
    enum { cTotal, cFator, cTabela, cProduto, cLinha, cItem, cCampanha };
    auto valor = [&](int linha, int coluna) {
        return grade.value(linha, *colunas[coluna]).toFloatOrZero();
    };
    const bool mix = Lista().QtdeNegociadaMixProduto();
    const double prevista = Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero();
    // Leaves before the header is read, as there is no row to price.
    if (grade.rowCount() == 0) return;
    // The header's part of every item's price line, read once: opening a price line leaves the
    // header as it is.
    auto cabecalho = [this](const char* campo) { return Campo(campo).value().toFloatOrZero(); };
    const double tabelaPedido = cabecalho("SEQUENCIAL_TABELA_PRECO");
    const double empresa = cabecalho("CODIGO_EMPRESA");
    const double cliente = cabecalho("CODIGO_CLIENTE");
    const double condicao = cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO");
    const double regiao = cabecalho("SEQUENCIAL_REGIAO_VENDA");
    const double representante = cabecalho("CODIGO_REPRESENTANTE");
    const double especie = cabecalho("ID_ESPECIE_COBRANCA");
    const double secao = cabecalho("ID_SECAO_COMERCIAL");
    const data::Variant emissao = Campo("DATA_EMISSAO").value();
    for (int linha = 0; linha < grade.rowCount(); ++linha) {
        // In a mix order the price is based on the larger of the planned quantity and the items'
        // total: 1000 planned with 400 entered gives 1000, and with 1200 entered gives 1200.
        // Otherwise the row's own quantity is used.
        const double q = mix ? std::max(prevista, valor(linha, cTotal)) : valor(linha, cFator);
        const double tabelaItem = valor(linha, cTabela);
        // A row without a price table of its own falls back on the order's.
        AbrePrecoTabelaItem(tabelaItem != 0 ? tabelaItem : tabelaPedido, valor(linha, cProduto),
                            empresa, cliente, condicao, valor(linha, cLinha), regiao, representante,
                            especie, secao, 0, q, valor(linha, cItem), valor(linha, cCampanha),
                            emissao);
        // Read within the same turn of the loop, since the next row's price line replaces this
        // one.
        grade.setCellText(
            linha, *preco,
            data::formatFloat("###,##0.0000",
                              Q_PPL_TABELA_PRECO.fieldByName("PRECO_MINIMO").asFloat()));
    }
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(ui::Component*) {
    if (!Lista().QtdeNegociadaMixProduto()) return;
    // The header has to be in edit before its remaining quantity can be written below.
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    const double total =
        Q_Item_Pedido.isActive() && !Q_Item_Pedido.isEmpty()
            ? std::nearbyint(Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asFloat())
            : 0;
    // The items' total is rounded to a whole number first: 1000 planned less 399.6 entered leaves
    // 600. Going over the planned quantity gives 0, not a negative remainder.
    const double restante = Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero() - total;
    Campo("RESTANTE_MIX_PRODUTO").setAsFloat(restante < 0 ? 0 : restante);
    QuantidadePrevista_OK = Campo("QUANTIDADE_PREVISTA").value().toFloatOrZero() > 0;
    RegraPrimeiroItem();
    // The planned quantity enters the price of a mix order, so the minimums on show are worked out
    // again.
    ExibePrecoMinimoItens();
}

// The order matters: the user may still abort in the first step, before anything is changed; then
// the header is settled, and the items are priced last from its values.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick(ui::Component*) {
    if (!btnCalcular->isEnabled()) return;
    QuantidadePrevistaDoMix();
    // Takes back the true that QuantidadePrevistaDoMix sets when it adjusts the quantity.
    modifica_item = false;
    SalvaOuDescartaCabecalho();
    AplicaPrecosMinimos();
}

// Saves the header being edited when the user wants it changed, else drops the edit; false when
// the header was not being edited.
bool TF_DigitacaoPedidoDetalhe::SalvaOuDescartaCabecalho() {
    if (MainTable->state() != data::DatasetState::Edit && !Inserindo()) return false;
    if (alterarPedido()) {
        Grava();
    } else {
        MainTable->cancel();
    }
    // Runs after the save and after the cancel alike; QuantidadePrevistaDoMix writes header fields
    // as soon as this method returns true.
    Altera();
    return true;
}

// A product mix short of its negotiated quantity goes on only with the quantity brought down to
// the items' total, which the minimum prices are then worked out on.
void TF_DigitacaoPedidoDetalhe::QuantidadePrevistaDoMix() {
    const double totalItens =
        Q_Item_Pedido.isActive() && !Q_Item_Pedido.isEmpty()
            ? std::nearbyint(Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").asFloat())
            : 0;
    if (Campo("RESTANTE_MIX_PRODUTO").value().toFloatOrZero() <= 0) return;
    // Any answer but Yes aborts the whole calculation, so neither the header nor the item prices
    // are touched.
    if (ui::messageDlg("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja "
                       "atualizar a quantidade "
                       "prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com "
                       "base na nova "
                       "quantidade prevista).",
                       ui::MessageKind::Confirmation, ui::Buttons::YesNo) != ui::ModalResult::Yes)
        ui::abort();
    modifica_item = true;
    if (SalvaOuDescartaCabecalho()) {
        // With 1000 planned and 400 entered, the planned quantity becomes 400 and the remainder 0.
        // These values are still unsaved here; btnCalcularClick settles the header next.
        Campo("QUANTIDADE_PREVISTA").setAsFloat(totalItens);
        Campo("RESTANTE_MIX_PRODUTO").setAsFloat(0);
    }
}

// Every item takes its minimum price in one transaction: an error leaves none of them changed.
void TF_DigitacaoPedidoDetalhe::AplicaPrecosMinimos() {
    if (cxGridItens->canFocus()) cxGridItens->setFocus();
    // Pending item changes are dropped, because the new prices are written by SQL and the dataset
    // is reread afterwards.
    Q_Item_Pedido.cancelUpdates();
    data::Database& db = Q_Item_Pedido.database();
    // A transaction already running belongs to whoever started it, so this method neither commits
    // it nor rolls it back.
    const bool propria = !db.inTransaction();
    if (propria) db.startTransaction();
    try {
        framework::Consultas consultas;
        for (Q_Item_Pedido.first(); !Q_Item_Pedido.eof(); Q_Item_Pedido.next())
            PrecoMinimoDoItem(consultas);
        if (propria) db.commit();
    } catch (...) {
        // Asks again whether a transaction is open, because the failure may already have ended it.
        if (propria && db.inTransaction()) db.rollback();
        // Rereads the items so the grid shows what the database holds, then lets the error go on.
        Q_Item_Pedido.close();
        Q_Item_Pedido.open();
        throw;
    }
    Q_Item_Pedido.close();
    Q_Item_Pedido.open();
}

// The current item takes the minimum of its price line, when the line has one.
void TF_DigitacaoPedidoDetalhe::PrecoMinimoDoItem(framework::Consultas& consultas) {
    auto item = [&](const char* c) { return Q_Item_Pedido.fieldByName(c).value().toFloatOrZero(); };
    // The table comes from the order's header and the quantity is TOTAL_QUANTIDADE_ITEM, so items
    // of one order are priced on the total and not on their own quantity.
    AbrePrecoTabelaItem(
        Campo("SEQUENCIAL_TABELA_PRECO").value().toFloatOrZero(), item("SEQUENCIAL_PRODUTO"),
        Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value().toFloatOrZero(),
        Campo("CODIGO_CLIENTE").value().toFloatOrZero(),
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero(), item("SEQUENCIAL_LINHA"),
        Campo("SEQUENCIAL_REGIAO_VENDA").value().toFloatOrZero(),
        Campo("CODIGO_REPRESENTANTE").value().toFloatOrZero(),
        Campo("ID_ESPECIE_COBRANCA").value().toFloatOrZero(),
        Campo("ID_SECAO_COMERCIAL").value().toFloatOrZero(), 0, item("TOTAL_QUANTIDADE_ITEM"),
        item("SEQUENCIAL_ITEM_PEDIDO"), item("ID_CAMPANHA_FIFO"), Campo("DATA_EMISSAO").value());
    const double minimo = Q_PPL_TABELA_PRECO.fieldByName("PRECO_MINIMO").asFloat();
    // A minimum of zero or less means the line gives no price, and the item keeps the one it has.
    if (minimo <= 0) return;
    // The three prices and weights come from the line just opened, and the item's key limits the
    // update to the current row.
    consultas.Executa(
        SqlPedidoDetalhe::PrecoMinimoItem,
        // clang-format off
      {{"PRECO_MINIMO", data::Variant(minimo)},
       {"PESO_MINIMO_NEGOCIADO", data::Variant(Q_PPL_TABELA_PRECO.fieldByName("PESO_MINIMO_NEGOCIADO").asFloat())},
       {"PRECO_MINIMO_TABELA", data::Variant(Q_PPL_TABELA_PRECO.fieldByName("PRECO_MINIMO_TABELA").asFloat())},
         // clang-format on
         {"SEQUENCIAL_ITEM_PEDIDO", data::Variant(item("SEQUENCIAL_ITEM_PEDIDO"))}});
}

}  // namespace U_DigitacaoPedidoDetalhe
