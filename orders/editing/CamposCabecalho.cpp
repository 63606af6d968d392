/*
 * Refuses a header field's input or turns its value into digits for a search.
 */
#include "orders/editing/CamposCabecalho.h"

#include "platform/data/Error.h"
#include "platform/ui/Error.h"

namespace U_DigitacaoPedidoDetalhe::cabecalho {

void Recusa(const std::string& texto, ui::MessageKind tipo, ui::Control* foco) {
    // The abort must come last, as it leaves the function.
    ui::messageDlg(texto, tipo, ui::Buttons::OK);
    Foca(foco);
    ui::abort();
}

void Foca(ui::Control* controle) {
    if (controle != nullptr && controle->canFocus()) controle->setFocus();
}

std::string Inteiro(const data::Variant& valor) {
    // Only data::Error becomes "0"; other exceptions reach the caller.
    try {
        return valor.toWholeNumberText();
    } catch (const data::Error&) {
        return "0";
    }
}

}  // namespace U_DigitacaoPedidoDetalhe::cabecalho
