// Saving the order from the order form: save and close, save and start a new order, leave, the
// close query, and the two checks that run before each of them (the species' minimum order
// value and the customer's purchase-order number).

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using framework::ConsultaAberta;

// The question of saving: an order that no load list holds may be closed with it. An order the
// automatic close has just closed is not asked about again.
bool perguntaFechar(data::Field& romaneio, data::Field& fechado) {
    // The dialog stands last in the chain, so it appears just when the load list is null and
    // FECHADO is not 1; otherwise the answer is false with nothing shown.
    return romaneio.isNull() && fechado.value().toIntegerOrZero() != 1 &&
           ui::messageDlg("Fechar o pedido?", ui::MessageKind::Confirmation, ui::Buttons::YesNo) ==
               ui::ModalResult::Yes;
}

}  // namespace

bool TF_DigitacaoPedidoDetalhe::EditandoCabecalho() const {
    return MainTable->state() == data::DatasetState::Edit ||
           MainTable->state() == data::DatasetState::Insert;
}

// Returning normally lets the caller go on, while a refusal leaves through ui::abort. The outcome
// is also left in exibeMensagem, permiteFechar and qtd_item_expedido, which the first lines reset
// because the early returns below skip the final assignments.
void TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimoEspecie() {
    qtd_item_expedido = 0;
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0) return;

    auto expedidos = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.ITEM_PEDIDO\n"
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = "
        "0",
        {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()}});
    // COUNT yields one row even when nothing matches, so the field is read without an emptiness
    // test.
    qtd_item_expedido = expedidos->fieldByName("QTDE").asInteger();

    auto minimo = ConsultaAberta(
        "SELECT PEDIDO_MINIMO FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES\n"
        " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = "
        ":REPRESENTANTE",
        {{"ID_ESPECIE_COBRANCA", Campo("ID_ESPECIE_COBRANCA").value()},
         {"REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()}});
    const bool semItens = !Q_Item_Pedido.isActive() || Q_Item_Pedido.isEmpty();
    // No minimum on record, or no items, ends the check here unless the count above found
    // something. With a count of 2 the code goes on and takes the else branch below, since the
    // refusal requires a count of 0.
    if ((minimo->isEmpty() || semItens) && qtd_item_expedido == 0) return;

    const double pedidoMinimo =
        minimo->isEmpty() ? 0 : minimo->fieldByName("PEDIDO_MINIMO").value().toFloatOrZero();
    const double total =
        semItens ? 0
                 : Q_Item_Pedido.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").value().toFloatOrZero();
    // A minimum of 500.00 against a total of 320.00 is refused, while a total of exactly 500.00
    // passes. GravandoPedido or FechandoPedido must be set before the call, or a low total goes
    // through to the else branch.
    if (pedidoMinimo > total && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const std::string mensagem = "O Valor do pedido está abaixo do valor mínimo ( " +
                                     data::formatFloat("##,###,##0.00", pedidoMinimo) +
                                     " ) para a Espécie Pagamento ( " +
                                     Campo("ID_ESPECIE_COBRANCA").asString() + " )!";
        if (!sair) {
            ui::messageDlg(mensagem, ui::MessageKind::Error, ui::Buttons::OK);
            // The flags are cleared before the abort because the abort also skips the caller's own
            // resetting of GravandoPedido.
            GravandoPedido = permiteFechar = FechandoPedido = false;
            ui::abort();
        }
        if (ui::messageDlg(mensagem + "\rDeseja continuar digitando o pedido?",
                           ui::MessageKind::Error, ui::Buttons::OKCancel) == ui::ModalResult::OK) {
            // OK means the user stays and keeps typing, so sair is taken back too; otherwise the
            // next check would still treat the form as being left. Any other answer falls through
            // to deleting the items and letting the form close.
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            ui::abort();
        }
        ExcluiItensPedido();
        permiteFechar = true;
        FechandoPedido = false;
    } else {
        // While leaving, a header under edit is not saved here; FormCloseQuery turns exibeMensagem
        // back on for it instead.
        if (EditandoCabecalho() && !sair) {
            Grava();
            Altera();
        }
        permiteFechar = true;
    }
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::ExcluiItensPedido() {
    framework::ExecutaSql(SqlPedidoDetalhe::Q_ExcluirPedido,
                          {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()}});
    // The delete goes straight to the database, so the open dataset has to be read again to match
    // it.
    Q_Item_Pedido.close();
    Q_Item_Pedido.open();
}

void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente() {
    // When the number is not required or there are no items, sair and permiteFechar keep the
    // values the earlier check gave them.
    if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido.isActive() || Q_Item_Pedido.isEmpty())
        return;
    const std::string pedidoCliente = Campo("PEDIDO_CLIENTE").asString();
    // "S/N" counts as not filled in, the same as an empty field.
    if (pedidoCliente.empty() || pedidoCliente == "S/N") {
        ui::messageDlg(
            "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!",
            ui::MessageKind::Error, ui::Buttons::OK);
        GravandoPedido = sair = permiteFechar = false;
        ui::abort();
    }
    sair = true;
    permiteFechar = true;
}

// Both checks come before the closing question and the inherited save, so an abort in either
// leaves those steps undone and the form open.
void TF_DigitacaoPedidoDetalhe::B_GravaClick(ui::Component* Sender) {
    if (Q_ItemDistribuicaoRede.state() == data::DatasetState::Edit) Q_ItemDistribuicaoRede.post();
    // Set ahead of the checks because the minimum value is enforced just while saving or closing.
    GravandoPedido = true;
    ValidaPedidoMinimoEspecie();
    ValidaPedidoCliente();
    ValidaFecharAutomatico();
    // FECHADO is read after ValidaFecharAutomatico, so an order closed by that call is already
    // seen as closed here.
    if (perguntaFechar(Campo("SEQUENCIAL_ROMANEIO"), Campo("FECHADO"))) FechaPedido();
    TF_DetailGrid5::B_GravaClick(Sender);
    close();
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(ui::Component* Sender) {
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->setEnabled(true);
    GravandoPedido = true;
    ValidaPedidoMinimoEspecie();
    ValidaPedidoCliente();
    Lista().MarcaAlteracao(false);
    // The cast gives both branches of the conditional a common pointer type.
    ui::Control* foco =
        vFiltro_digitacao_pedido == "R" ? static_cast<ui::Control*>(DBEdit1) : dbEquipeVenda;
    if (foco->canFocus()) foco->setFocus();
    // With items present this is 0 while the inherited handler runs; it goes back to 1 right after
    // it.
    realiza_consulta = Q_Item_Pedido.isActive() && !Q_Item_Pedido.isEmpty() ? 0 : 1;
    AtualizaBotaoFechar();
    ValidaFecharAutomatico();
    if (perguntaFechar(Campo("SEQUENCIAL_ROMANEIO"), Campo("FECHADO"))) FechaPedido();
    TF_DetailGrid5::B_NovoClick(Sender);
    realiza_consulta = 1;
    GravandoPedido = false;
    Lista().MarcaNovo(true);
    Lista().MarcaAlteracao(false);
    vExecutouAtualizacaoLimiteCredCliente = false;
}

void TF_DigitacaoPedidoDetalhe::B_SairClick(ui::Component* Sender) {
    GravandoPedido = false;
    // Set before the inherited handler, so that a total below the minimum leads to the question of
    // going on typing instead of a plain refusal.
    sair = true;
    TF_DetailGrid5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhe::FormCloseQuery(ui::Component*, ui::CloseQuery& CanClose) {
    sair = true;
    GravandoPedido = true;
    // An order already closed skips the checks and questions; permiteFechar alone decides whether
    // the form may go.
    if (Campo("FECHADO").value().toIntegerOrZero() == 1) {
        CanClose = permiteFechar ? ui::CloseQuery::Allow : ui::CloseQuery::Refuse;
        return;
    }
    // Either check refuses by aborting, which keeps the form open; both run before the question
    // below.
    ValidaPedidoMinimoEspecie();
    ValidaPedidoCliente();
    // A header still being edited gets the save-or-discard question of the form's close.
    if (EditandoCabecalho()) exibeMensagem = true;

    if (Origem() != "BO" || !Q_Item_Pedido.isActive() || Q_Item_Pedido.isEmpty()) return;
    // An item edit in progress is dropped first, so the walk starts from a dataset that is not
    // being edited.
    if (Q_Item_Pedido.state() == data::DatasetState::Edit ||
        Q_Item_Pedido.state() == data::DatasetState::Insert)
        Q_Item_Pedido.cancel();
    // The first item priced at zero or less, null included, settles the matter. With prices 12.50,
    // 0 and 0 the user is asked once, at the second row. Yes deletes the order and leaves CanClose
    // as it came in; No keeps the form open.
    for (Q_Item_Pedido.first(); !Q_Item_Pedido.eof(); Q_Item_Pedido.next()) {
        if (Q_Item_Pedido.fieldByName("valor_unitario").value().toFloatOrZero() > 0) continue;
        if (ui::messageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu "
                           "pedido será excluído. "
                           "Deseja continuar?",
                           ui::MessageKind::Confirmation,
                           ui::Buttons::YesNo) == ui::ModalResult::Yes) {
            ExcluiPedidoBoletim();
        } else {
            CanClose = ui::CloseQuery::Refuse;
        }
        return;
    }
}

void TF_DigitacaoPedidoDetalhe::ExcluiPedidoBoletim() {
    framework::ExecutaSql(SqlPedidoDetalhe::ExcluiPedidoBoletim,
                          {{"SEQUENCIAL_PEDIDO", Campo("SEQUENCIAL_PEDIDO").value()}});
    // The header row is gone: nothing of it is left to save.
    MainTable->cancel();
    // Overrides the true that FormCloseQuery sets for a header under edit.
    exibeMensagem = false;
}

}  // namespace U_DigitacaoPedidoDetalhe
