// The item form's save and close, the next item in the same showing, the end of typing (the
// unit price, the discount and the commission), and leaving.

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/ui/Application.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

namespace {

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(ui::Component* Sender) {
    if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    if (Gravou) return;
    if (Codigo_Produto->text().empty()) {
        ui::messageDlg("Informe os dados antes de gravar !", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        FocaEditAposMensagem();
        ui::abort();
    }
    validaQuantidadeExpIndireta();
    try {
        Valor_Total();
        Gravou = true;
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        if (!Codigo_Produto->text().empty()) Estoque_Vendas(Codigo_Produto->text());
        Gravou = false;
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(ui::Component* Sender) {
    if (Codigo_Produto->text().empty()) {
        if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
        return;
    }
    try {
        validaQuantidadeExpIndireta();
        Codigo_Produto->setEnabled(true);
        Valor_Total();
        if (Item("ID_CAMPANHA_FIFO").value().toFloatOrZero() == 0)
            PnlItemPedidoCampanhaFIFO->setVisible(false);
        Grava();
        Novo();
        Gravou = true;
        FormShow(Sender);
    } catch (const std::exception& e) {
        // A refusal has shown its message already; any other failure goes to the error window.
        // Either way the form stays on the unsaved item.
        if (dynamic_cast<const ui::Abort*>(&e) == nullptr)
            ui::Application::current().showException(e);
        if (!Codigo_Produto->text().empty()) Estoque_Vendas(Codigo_Produto->text());
        Gravou = false;
    }
}

void TF_DigitacaoPedidoDetalheProduto::Novo1Click(ui::Component*) {
    if (B_Novo->isEnabled()) B_Novo->click();
}

void TF_DigitacaoPedidoDetalheProduto::Grava1Click(ui::Component*) {
    if (B_Grava->isEnabled()) B_Grava->click();
}

void TF_DigitacaoPedidoDetalheProduto::NovoItemAposValor() {
    if (!Codigo_Produto->text().empty() && Codigo_Produto->isEnabled() && Inserindo())
        B_Novo->click();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(ui::Component*) {
    Valor_Total();
    if (Lista().Origem() == "BO" || DBEdit5->isVisible() || DBEdit1->isVisible()) return;
    if (Item("VALOR_UNITARIO").value().toFloatOrZero() > 0 &&
        Item("QUANTIDADE").value().toFloatOrZero() > 0 && !TabExportacao->tabVisible()) {
        if (B_Produto->isEnabled()) Codigo_Produto->setEnabled(true);
        if (Inserindo()) {
            NovoItemAposValor();
        } else {
            B_GravaClick(B_Grava);
        }
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit(ui::Component*) {
    Valor_Total();
    if (!DBEdit1->isVisible() && Item("VALOR_UNITARIO").value().toFloatOrZero() > 0) {
        Codigo_Produto->setEnabled(true);
        NovoItemAposValor();
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(ui::Component*) {
    Valor_Total();
    Codigo_Produto->setEnabled(true);
    NovoItemAposValor();
}

std::vector<std::string> TF_DigitacaoPedidoDetalheProduto::ValoresDoItem() const {
    std::vector<std::string> valores;
    const data::Query& itens = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
    if (!itens.isActive()) return valores;
    for (int i = 0; i < itens.fieldCount(); ++i) valores.push_back(itens.field(i).asString());
    return valores;
}

// What the showing wrote into the item (defaults, the unit's letter, the price) is not the
// user's: only a change since then is a typed item.
bool TF_DigitacaoPedidoDetalheProduto::ItemDigitado() const {
    return EmEdicao() && ValoresDoItem() != itemAoAbrir_;
}

// A modal form's close only ends the showing: its close event, which asks whether to save, would
// come after the pending changes below are dropped and find nothing to ask about. A typed item is
// asked about first, with the record form's question; Cancel keeps the form on it, and Yes saves
// it (a refused save keeps the form open too). The focused edit's exit is not run here: leaving
// the unit price would start the next item.
void TF_DigitacaoPedidoDetalheProduto::B_SairClick(ui::Component* Sender) {
    if (ItemDigitado()) {
        const ui::ModalResult resposta =
            ui::messageDlg(siLang_F_DetailGrid5->text("IDS_1"), ui::MessageKind::Confirmation,
                           ui::Buttons::YesNoCancel);
        if (resposta == ui::ModalResult::Cancel) return;
        if (resposta == ui::ModalResult::Yes) Grava();
    }
    TF_DetailGrid5::B_SairClick(Sender);
    data::Query& itens = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
    if (itens.isActive()) itens.cancelUpdates();
    close();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
