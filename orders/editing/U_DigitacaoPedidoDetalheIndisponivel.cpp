// The operations of the order form that belong to screens this build does not carry: the items
// pop-up's entries of those screens. Each one raises the "não está disponível" error naming
// itself, so that nothing pretends to work.

#include "orders/editing/Indisponivel.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

void TF_DigitacaoPedidoDetalhe::LigaIndisponiveis() {
    LigaBotoesItem();
    LigaCamposCabecalho();
    for (ui::MenuItem* m : PopupMenu5->items()) {
        if (m->caption() == "-" || m == Adiciona2 || m == Exclui2) continue;
        m->onClick.set([](ui::Component*) {
            orders::Indisponivel("Os comandos dos itens do pedido (PopupMenu5)");
        });
    }
}

}  // namespace U_DigitacaoPedidoDetalhe
