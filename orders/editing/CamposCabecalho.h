#pragma once
// What the order header fields' handlers share: a refusal (its box, the focus, the silent
// abort), a focus move that may fail, and codes written into a search's text.

#include <string>

#include "platform/data/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe::cabecalho {

// Shows `texto` as a message of `tipo`, moves the focus to `foco` (when given and it can take
// it) and aborts the handler silently.
[[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo,
                         ui::Control* foco = nullptr);
// Moves the focus to `controle` when it can take it; nothing otherwise.
void Foca(ui::Control* controle);
// A value as a whole number for a search's text: "0" for null, empty or anything that does not
// read as a number, so that a typed text never reaches the statement.
std::string Inteiro(const data::Variant& valor);

}  // namespace U_DigitacaoPedidoDetalhe::cabecalho
