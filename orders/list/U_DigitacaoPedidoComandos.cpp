// The order list's commands on the current order that open a dialog of their own: the move to
// another company and the stock balance.

#include "orders/list/U_DigitacaoPedido.h"
#include "orders/list/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/list/U_DigitacaoPedidoMover.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedido {

// Without a current order the click does nothing; that test comes first because RecusaMover reads
// fields of MainTable's current row. A refusal text ends the command before any dialog is built.
void TF_DigitacaoPedido::B_MoverPedidoClick(ui::Component*) {
    if (!MainTable.isActive() || MainTable.isEmpty()) return;
    const std::string recusa = RecusaMover();
    if (!recusa.empty()) {
        ui::messageDlg(recusa, ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    auto& dialogo = ui::createForm<U_DigitacaoPedidoMover::TF_DigitacaoPedidoMover>(
        *this, "F_DigitacaoPedidoMover", *this);
    // The list owns the dialog, so it would stay until the list goes; the destructor releases it
    // on every way out, also when showModal throws.
    struct Libera {
        TF_DigitacaoPedido& lista;
        ui::Form& dialogo;
        ~Libera() { lista.destroyComponent(dialogo); }
    } libera{*this, dialogo};
    dialogo.showModal();
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(ui::Component*) {
    auto& dialogo = ui::createForm<U_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo>(
        *this, "F_DigitacaoPedidoConsultaSaldo", *this);
    struct Libera {
        TF_DigitacaoPedido& lista;
        ui::Form& dialogo;
        ~Libera() { lista.destroyComponent(dialogo); }
    } libera{*this, dialogo};
    dialogo.showModal();
}

// Returns the reason the current order may not move, or an empty text when it may. The first
// reason found wins: a cancelled order that is also in a romaneio is refused for the romaneio.
std::string TF_DigitacaoPedido::RecusaMover() const {
    const data::Field& romaneio = MainTable.fieldByName("SEQUENCIAL_ROMANEIO");
    // Null and zero both mean that the order is in no romaneio.
    if (!romaneio.isNull() && romaneio.asFloat() > 0)
        return "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no "
               "Romaneio " +
               data::floatToText(romaneio.asFloat()) + "! Por favor verifique.";
    if (MainTable.fieldByName("CONDICAO_PEDIDO").asString() == "CANCELADO")
        return "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por "
               "favor verifique.";
    if (MainTable.fieldByName("FECHADO").asInteger() == 0)
        return "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por "
               "favor verifique.";
    return {};
}

}  // namespace U_DigitacaoPedido
