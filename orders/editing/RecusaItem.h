#pragma once
// The one way an item rule refuses: the focus goes where the rule says, the user sees a box (or
// the application's error window), and the event stops. It takes the item form through the
// interface the order form reads it by, so the item form's own checks can refuse the same way.

#include <string>

#include "orders/editing/FormularioItem.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

struct RecusaItem {
    // Where the focus goes before the box, so that the user lands on what to correct.
    enum class Foco {
        Nenhum,
        // The edit the user left in the item form (the product while inserting, the quantity
        // while editing), when the item form is on screen.
        EditDeixado,
        // The item form's control named `controle`, when it can take the focus.
        Controle,
        // As Controle, and only while the item form is on screen.
        ControleVisivel,
    };

    std::string texto{};
    ui::MessageKind tipo = ui::MessageKind::Warning;
    // A caption of the box's own; empty for the dialog's caption of its kind.
    std::string titulo{};
    Foco foco = Foco::Nenhum;
    std::string controle{};
    // Shown by the application's error window (the text of a failed operation) rather than by a
    // box of the rule's own.
    bool erroDaAplicacao = false;
};

// Moves the focus as `recusa` says (on `item`, null when no item form is open), shows its text
// and ends the event: with the silent abort after a box, or with the error the application shows.
[[noreturn]] void Recusa(const RecusaItem& recusa, IFormularioItem* item = nullptr);

}  // namespace U_DigitacaoPedidoDetalhe
