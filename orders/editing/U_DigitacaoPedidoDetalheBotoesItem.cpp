// The items toolbar's add, change and delete buttons: each saves the header first when it is
// being edited, runs one record-edit call of the item form on Q_Item_Pedido, and then reopens
// the items; an add that leaves items locks the agent and the customer.
//
// What stays true: while a handler runs its button's click is detached (a second click does
// nothing); the item form exists only inside the handler, and whatever fails, the handler is
// attached again, the item form freed and the items reopened.

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/base/Text.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;

}  // namespace

// Adiciona2 and Exclui2 run the same handlers as B_Adiciona and B_Exclui, and those handlers test
// the enabled state of the B_ button whichever of the two was clicked.
void TF_DigitacaoPedidoDetalhe::LigaBotoesItem() {
    B_Adiciona->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaClick);
    B_Altera->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_AlteraClick);
    B_Exclui->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_ExcluiClick);
    Adiciona2->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaClick);
    Exclui2->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::B_ExcluiClick);
    // A double click on an item goes through the change handler, so a disabled B_Altera also keeps
    // the double click from editing the item.
    cxGridItensDBTableView1->onCellDblClick.set(
        [this](ui::Component* s, int, ui::GridColumn&) { B_AlteraClick(s); });
}

void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    // Closed first so that the open runs again with the order key the header holds now.
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido.open();
}

void TF_DigitacaoPedidoDetalhe::ComFormularioItem(ui::SpeedButton& botao,
                                                  const std::function<void()>& acao) {
    // The handler is kept before the click is cleared, because libera puts this same copy back.
    const ui::NotifyEvent::Handler clique = botao.onClick.handler();
    botao.onClick.clear();
    auto& item =
        ui::createForm<TF_DigitacaoPedidoDetalheProduto>(*this, "F_DigitacaoPedidoDetalheProduto");
    F_DigitacaoPedidoDetalheProduto = &item;
    FormularioItem = &item;
    // Both pointers are cleared before the form is destroyed, so nothing can follow them to a dead
    // form. ReabreItens comes last: if the open fails, the click is already attached again and the
    // form is gone.
    auto libera = [&] {
        botao.onClick.set(clique);
        F_DigitacaoPedidoDetalheProduto = nullptr;
        FormularioItem = nullptr;
        destroyComponent(item);
        ReabreItens();
    };
    try {
        acao();
    } catch (...) {
        // The same cleanup runs on failure, and the error then goes on to the caller.
        libera();
        throw;
    }
    libera();
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(ui::Component*) {
    if (Lista().QtdeNegociadaMixProduto()) {
        // This check stands before ComFormularioItem, so a stopped add has no form or click to
        // restore. The text is trimmed first: " 0 " becomes "0" and is refused like a blank one.
        const std::string prevista = base::trimSpaces(edtQuantidadePrevista->text());
        if (prevista.empty() || prevista == "0") {
            ui::messageDlg("Por favor Informe a Quantidade Prevista, não pode ser 0",
                           ui::MessageKind::Information, ui::Buttons::OK);
            ui::abort();
        }
    }
    Visualiza_Descontos();
    ComFormularioItem(*B_Adiciona, [this] {
        // A disabled button skips only the edit; the form is still made and freed, and Q_Peso is
        // still reopened.
        if (B_Adiciona->isEnabled()) {
            if (Inserindo() || MainTable->state() == data::DatasetState::Edit) {
                // Set before Grava because the order list's header events read it through
                // ModificandoItem: false here for an add, true in B_AlteraClick.
                modifica_item = false;
                Grava();
                Altera();
            }
            // Drops item changes still pending in the query, so that NovoRegistro does not start
            // on top of them.
            Q_Item_Pedido.cancelUpdates();
            F_DigitacaoPedidoDetalheProduto->NovoRegistro(Q_Item_Pedido);
        }
        Q_Peso.close();
        Q_Peso.open();
    });
    // Runs after ComFormularioItem because it judges by the item rows that were just reopened.
    AtualizaAgenteCliente();
}

void TF_DigitacaoPedidoDetalhe::AtualizaAgenteCliente() {
    // A closed query counts as an order without items, and isEmpty is asked only of an open one.
    const bool temItens = Q_Item_Pedido.isActive() && !Q_Item_Pedido.isEmpty();
    for (ui::DBEdit* e : {DBEdit1, DBEdit4}) {
        e->setEnabled(!temItens);
        e->setColor(temItens ? ui::colors::Menu : ui::colors::Window);
    }
    if (temItens) {
        b_representante->setEnabled(false);
        B_Cliente->setEnabled(false);
        realiza_consulta = 0;
        return;
    }
    B_Cliente->setEnabled(true);
    // The agent search closes only for filter "E" with vRepresentanteDigitando set and a type
    // other than "S" or "G". Filter "R" leaves it open for every type; filter "E" with type "S"
    // does too.
    b_representante->setEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) ||
                                vTipoRepresentante == "S" || vTipoRepresentante == "G");
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick(ui::Component*) {
    // Without items there is no record to edit, so only realiza_consulta is set and no form is
    // made.
    if (Q_Item_Pedido.isEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    ComFormularioItem(*B_Altera, [this] {
        if (B_Altera->isEnabled()) {
            if (Inserindo() || MainTable->state() == data::DatasetState::Edit) {
                modifica_item = true;
                // A refused alterarPedido throws the header edits away instead of saving them; in
                // both cases Altera runs before the item is changed.
                if (alterarPedido()) {
                    Grava();
                } else {
                    MainTable->cancel();
                }
                Altera();
            }
            F_DigitacaoPedidoDetalheProduto->AlteraRegistro(Q_Item_Pedido);
            ReabreItens();
        }
        Q_Peso.close();
        Q_Peso.open();
    });
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(ui::Component*) {
    if (Q_Item_Pedido.isEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    ComFormularioItem(*B_Exclui, [this] {
        if (B_Exclui->isEnabled()) {
            if (Inserindo() || MainTable->state() == data::DatasetState::Edit) {
                // The header is saved without touching modifica_item, which keeps the value the
                // last add or change gave it.
                Grava();
                Altera();
            }
            int retorno = 0;
            F_DigitacaoPedidoDetalheProduto->ExcluiRegistro(Q_Item_Pedido, true, retorno);
            ReabreItens();
        }
        Q_Peso.close();
        Q_Peso.open();
    });
}

}  // namespace U_DigitacaoPedidoDetalhe
