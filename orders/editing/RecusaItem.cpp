/*
 * Carries out a refusal described by a RecusaItem: focus first, then the message, then the end of
 * the event. Both endings leave by not returning, so code after a call to Recusa does not run.
 */
#include "orders/editing/RecusaItem.h"

#include <stdexcept>

#include "platform/ui/Error.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

void MoveFoco(const RecusaItem& recusa, IFormularioItem* item) {
    if (item == nullptr) return;
    switch (recusa.foco) {
        case RecusaItem::Foco::Nenhum:
            return;
        case RecusaItem::Foco::EditDeixado:
            if (item->Visivel()) item->FocaEditAposMensagem();
            return;
        case RecusaItem::Foco::Controle:
            item->FocaControle(recusa.controle);
            return;
        case RecusaItem::Foco::ControleVisivel:
            if (item->Visivel()) item->FocaControle(recusa.controle);
            return;
    }
}

}  // namespace

void Recusa(const RecusaItem& recusa, IFormularioItem* item) {
    MoveFoco(recusa, item);
    // This path skips the box, so tipo and titulo have no effect when erroDaAplicacao is set.
    if (recusa.erroDaAplicacao) throw std::runtime_error(recusa.texto);
    if (recusa.titulo.empty()) {
        ui::messageDlg(recusa.texto, recusa.tipo, ui::Buttons::OK);
    } else {
        ui::messageBox(recusa.texto, recusa.titulo, recusa.tipo, ui::Buttons::OK);
    }
    ui::abort();
}

}  // namespace U_DigitacaoPedidoDetalhe
