#pragma once
// The notices of the item form's dialogs that the user acknowledges with a lone button.

#include <string>

#include "platform/ui/Interaction.h"

namespace orders {

void MensagemSim(const std::string& texto, ui::MessageKind tipo);

}  // namespace orders
