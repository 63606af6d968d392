// The operations of the order form that belong to screens this build does not carry: the
// store-chain distribution. Each one raises the "não está disponível" error naming itself, so that
// nothing pretends to work.

#include "orders/editing/Indisponivel.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// Binds the button's click to the operation's error.
void indisponivel(ui::Control* botao, const char* operacao) {
    botao->onClick.set([operacao](ui::Component*) { orders::Indisponivel(operacao); });
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::LigaIndisponiveis() {
    struct Botao {
        ui::Control* botao;
        const char* operacao;
    };
    const Botao botoes[] = {
        // clang-format off
      {chkDistribuicaoRede, "A distribuição rede do pedido (chkDistribuicaoRedeClick)"},
        // clang-format on
    };
    for (const Botao& b : botoes) indisponivel(b.botao, b.operacao);
    LigaBotoesItem();
    LigaCamposCabecalho();
    for (ui::MenuItem* m : PopupMenu5->items()) {
        if (m->caption() == "-" || m == Adiciona2 || m == Exclui2) continue;
        m->onClick.set([](ui::Component*) {
            orders::Indisponivel("Os comandos dos itens do pedido (PopupMenu5)");
        });
    }
}

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const data::Variant&, int) {
    orders::Indisponivel("O total distribuído da rede (calculaTotalDistribuido)");
}

}  // namespace U_DigitacaoPedidoDetalhe
