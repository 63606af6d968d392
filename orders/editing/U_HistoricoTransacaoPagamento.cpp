/*
 * Shows one order's payment transactions in a grid filled by a single query. The constructor sets
 * up the query, the columns and the event hooks but opens nothing. The order number has to be set
 * before the form is shown, because FormShow binds it and opens the query. Opening then triggers
 * the after-open hook, which formats the value and redraws the grid.
 */
#include "orders/editing/U_HistoricoTransacaoPagamento.h"

#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"

namespace U_HistoricoTransacaoPagamento {

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento() {
    setCaption("Histórico Transação Pagamento");
    Q_HistoricoTransacaoPagamento.setDatabaseName(U_QUARN::kDataBase);
    Q_HistoricoTransacaoPagamento.sql().setText(SqlPedidoDetalhe::Q_HistoricoTransacaoPagamento);
    Q_HistoricoTransacaoPagamento.afterOpen = [this](data::Dataset& d) {
        Q_HistoricoTransacaoPagamentoAfterOpen(d);
    };

    cxGridTransacao =
        ui::addGrid(
            *this, {"cxGridTransacao", "cxGridTransacaoDBTableView1", "cxGridTransacaoLevel1"},
            DS_HistoricoTransacaoPagamento, cxGridTransacaoDBTableView1, cxGridTransacaoLevel1)
            .parent(*this)
            .align(ui::Align::Client);
    cxGridTransacaoDBTableView1->setColumnAutoWidth(true);
    // One entry per grid column: the field it reads, its caption and its width. The widths act as
    // proportions, as the view fits its columns to the grid.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    static constexpr Coluna kColunas[] = {
        // clang-format off
      {"OPERACAO", "Operação", 90}, {"DATA", "Data", 75}, {"DATA_EVENTO", "Data Evento", 90},
      {"VIGENCIA_AUTORIZACAO", "Vigência", 75}, {"VALOR", "Valor", 80}, {"STATUS", "Status", 85},
      {"MOTIVO", "Motivo", 190},
        // clang-format on
    };
    for (const Coluna& c : kColunas) {
        ui::GridColumn& coluna = cxGridTransacaoDBTableView1->createColumn(
            std::string("cxGridTransacaoDBTableView1") + c.campo, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
    }
    // The columns share the grid's width: the window is wide enough for every caption.
    setWidth(730);
    onShow.bind(this, &TF_HistoricoTransacaoPagamento::FormShow);
}

void TF_HistoricoTransacaoPagamento::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closed first so that showing the form again reads the history anew, for the number held at
    // that moment.
    Q_HistoricoTransacaoPagamento.close();
    Q_HistoricoTransacaoPagamento.paramByName("SEQUENCIAL_PEDIDO").setAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento.open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(
    data::Dataset& DataSet) {
    // Thousands separator and two decimals, so 1234.5 shows as 1,234.50 in the pattern's notation.
    DataSet.fieldByName("VALOR").setDisplayFormat(",0.00");
    cxGridTransacaoDBTableView1->refresh();  // the rows were read when the query opened
}

}  // namespace U_HistoricoTransacaoPagamento
