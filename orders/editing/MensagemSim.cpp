/*
 * Shows a message box whose only button is OK.
 */
#include "orders/editing/MensagemSim.h"

namespace orders {

void MensagemSim(const std::string& texto, ui::MessageKind tipo) {
    ui::messageDlg(texto, tipo, ui::Buttons::OK);
}

}  // namespace orders
