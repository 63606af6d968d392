// The order form's product cuts: the cut dialog for the current item (refused for an item whose
// goods are being shipped) and the cut list; after either, also after its error, the items,
// weights and credit figures are read again.

#include "framework/Consultas.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/cortes/SqlCortes.h"
#include "orders/editing/cortes/U_DigitacaoPedidoCorteProduto.h"
#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutos.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// Shows `form` modally and frees it; `depois` runs afterwards, also after an error.
template <class Form>
void MostraERecarrega(TF_DigitacaoPedidoDetalhe& pedido, Form& form,
                      const std::function<void()>& depois) {
    try {
        form.showModal();
    } catch (...) {
        pedido.destroyComponent(form);
        depois();
        throw;
    }
    pedido.destroyComponent(form);
    depois();
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::LigaItensDistribuicaoCortes() {
    btnListaCortesProdutos->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
    btnCortarProdutoPedido->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
    // The items pop-up: "&Modifica" changes the item as its caption says; add and delete keep
    // their keys.
    EntradaMenuItens(1)->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
    EntradaMenuItens(4)->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick);
    EntradaMenuItens(5)->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick);
    Adiciona2->setShortCut(ui::ShortCut::parse("Ins"));
    Exclui2->setShortCut(ui::ShortCut::parse("Ctrl+Del"));
}

data::Variant TF_DigitacaoPedidoDetalhe::ValorPedido(const char* campo) const {
    return Campo(campo).value();
}

void TF_DigitacaoPedidoDetalhe::RecarregaAposCorte() {
    ReabreItens();
    Q_Peso.close();
    Q_Peso.paramByName("sequencial_pedido").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_Peso.open();
    CarregaCreditoCliente();
}

bool TF_DigitacaoPedidoDetalhe::VerificaItemExpedidoLote(double sequencialItemPedido) {
    std::unique_ptr<data::Query> lote = framework::ConsultaAberta(
        SqlCortes::ItemComLote, {{"SEQUENCIAL_ITEM_PEDIDO", data::Variant(sequencialItemPedido)}});
    if (lote->isEmpty()) return true;
    ui::messageDlg("ATENÇÃO: O produto " + lote->fieldByName("PRODUTO").asString() +
                       " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                   ui::MessageKind::Information, ui::Buttons::OK);
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick(ui::Component*) {
    if (!btnListaCortesProdutos->isEnabled()) return;
    auto& lista = ui::createForm<U_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos>(
        *this, "F_DigitacaoPedidoListaCortesProdutos", *this);
    MostraERecarrega(*this, lista, [this] { RecarregaAposCorte(); });
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick(ui::Component*) {
    if (!btnCortarProdutoPedido->isEnabled()) return;
    if (!VerificaItemExpedidoLote(Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asFloat()))
        return;
    auto& corte = ui::createForm<U_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto>(
        *this, "F_DigitacaoPedidoCorteProduto", *this);
    MostraERecarrega(*this, corte, [this] { RecarregaAposCorte(); });
}

}  // namespace U_DigitacaoPedidoDetalhe
