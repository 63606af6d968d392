#pragma once
// TF_HistoricoTransacaoPagamento: the read-only list of an order's card transactions
// ("Histórico Transação Pagamento"), oldest first, with the operation, status and reason as
// texts. Calling pattern: create, SetSequencialPedido, showModal, free.

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/GridView.h"

namespace U_HistoricoTransacaoPagamento {

class TF_HistoricoTransacaoPagamento : public C_Form5::TF_Single_Form5 {
  public:
    TF_HistoricoTransacaoPagamento();

    // The order whose history is shown.
    double VSequencialPedido = 0;
    void SetSequencialPedido(double sequencial) { VSequencialPedido = sequencial; }

    void FormShow(ui::Component* Sender);
    void Q_HistoricoTransacaoPagamentoAfterOpen(data::Dataset& DataSet);

    data::Query Q_HistoricoTransacaoPagamento;
    data::DataSource DS_HistoricoTransacaoPagamento{&Q_HistoricoTransacaoPagamento};
    ui::Grid* cxGridTransacao = nullptr;
    ui::GridLevel* cxGridTransacaoLevel1 = nullptr;
    ui::GridTableView* cxGridTransacaoDBTableView1 = nullptr;
};

}  // namespace U_HistoricoTransacaoPagamento
