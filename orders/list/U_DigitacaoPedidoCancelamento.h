#pragma once
// TF_DigitacaoPedidoCancelamento: the motive of an order's cancellation ("Motivo Cancelamento
// Pedido"). Confirming a motive first voids the card payment of an order paid through the
// checkout service and deletes its link, then cancels the order in the database and commits.
// Calling pattern: create, set `pedido`, showModal, free.
//
// What stays true:
// - A refusal of the card service (any answer but the accepted ones) stops the cancellation
//   with the step's text; the dialog stays open for another try.
// - A card species that the checkout does not integrate closes the dialog without a word and
//   cancels nothing.
// - No query of the session stays open while the service is called.

#include <string>

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace U_DigitacaoPedidoCancelamento {

class TF_DigitacaoPedidoCancelamento : public C_Form5::TF_Single_Form5 {
  public:
    TF_DigitacaoPedidoCancelamento();

    // The SEQUENCIAL_PEDIDO of the order to cancel.
    double pedido = 0;

    void FormShow(ui::Component* Sender);
    void btnConfirmarClick(ui::Component* Sender);
    // Voids the order's card payment and deletes its link when it has one; false when the order
    // must not be cancelled (a card species the checkout does not integrate).
    bool CancelaPagamentoCartao(const std::string& pedidoTexto);

    data::Query Q_Motivo;
    data::DataSource DS_Motivo{&Q_Motivo};
    data::Query Q_Pedido;
    ui::SpeedButton* btnConfirmar = nullptr;
    ui::Label* lbMotivo = nullptr;
    ui::DBLookupComboBox* cmbMotivo = nullptr;

  private:
    // The card payment read from the order and its charging species.
    struct Pagamento {
        std::string tipo;
        int integracao = 0;
        std::string idLink;
        std::string orderNumber;
    };
    Pagamento LePagamento(const std::string& pedidoTexto);
    std::string ConsultaOrderNumber(const std::string& pedidoTexto);
    void CancelaTransacao(const std::string& pedidoTexto);
    void ExcluiLink(const std::string& pedidoTexto);
    void CancelaPedido(double motivo);
};

}  // namespace U_DigitacaoPedidoCancelamento
