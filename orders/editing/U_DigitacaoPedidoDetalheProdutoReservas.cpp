// The item form's reservations (group " Reservas " of "Critério Expedição"): the pallets and
// boxes reserved for the item, what it still lacks, and the pickers that reserve more.

#include <cmath>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/editing/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/editing/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

using U_DigitacaoPedidoDetalheReservaCaixa::F_DigitacaoPedidoDetalheReservaCaixa;
using U_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa;
using U_DigitacaoPedidoDetalheReservaPallet::F_DigitacaoPedidoDetalheReservaPallet;
using U_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet;

namespace {

// Pallets add up their reserved quantities, while each box row counts as 1. Pallets of 30 and 20
// plus three boxes give 53. NVL turns the sum over no pallets, which is null, into 0; without it
// the whole total would be null.
constexpr const char* kTotalReserva =
    "SELECT NVL((SELECT SUM(QUANTIDADE_RESERVADA) FROM QUARN_VEN.ITEM_RESERVA_PALLET WHERE "
    "SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido), 0) + (SELECT COUNT(*) FROM "
    "QUARN_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido) "
    "TOTAL_RESERVA FROM DUAL";

// Only prepares the query. It is opened later by AtualizaDadosReserva, once the item's key can be
// bound.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

// Builds the group's controls in code, so it must run before AtualizaDadosReserva writes to the
// two value labels. The layout is computed from the current size of gbReservas, which therefore
// has to be set beforehand.
void TF_DigitacaoPedidoDetalheProduto::MontaReservas() {
    consulta(Q_ReservaPallet, "Q_ReservaPallet", SqlPedidoDetalhe::Q_ReservaPallet);
    consulta(Q_ReservaCaixa, "Q_ReservaCaixa", SqlPedidoDetalhe::Q_ReservaCaixa);
    consulta(Q_Reserva, "Q_Reserva", kTotalReserva);

    ui::GroupBox& g = *gbReservas;
    auto rotulo = [this, &g](const char* nome, const char* legenda) {
        return &ui::add<ui::Label>(*this, nome).parent(g).caption(legenda).get();
    };
    auto botao = [this, &g](const char* nome, const char* dica) {
        return &ui::add<ui::SpeedButton>(*this, nome).parent(g).caption("+").hint(dica).get();
    };
    auto grade = [this, &g](const char* nome, data::DataSource& fonte) {
        ui::DBGrid* d = ui::add<ui::DBGrid>(*this, nome).parent(g);
        d->setDataSource(&fonte);
        // The lists are for display and for picking a row; reservations change only through the
        // buttons, which work outside the grid.
        d->setOption(ui::GridOption::Editing, false);
        d->setReadOnly(true);
        return d;
    };
    // The item's total and what is left to reserve on top; the pallets, then the boxes, each list
    // with its include and delete buttons on its left.
    rotulo("lbReservaTotalItem", "Total do Ítem:")->setBounds(8, 20, 80, 15);
    lbTotalItemValor = rotulo("lbTotalItemValor", "");
    lbTotalItemValor->setBounds(90, 20, 100, 15);
    rotulo("lbReservaFaltam", "Faltam:")->setBounds(200, 20, 50, 15);
    lbFaltamValor = rotulo("lbFaltamValor", "");
    lbFaltamValor->setBounds(252, 20, 100, 15);
    // Splits the height equally between the two lists. In a group 400 wide and 252 high each list
    // is 352 by 100: the pallets run from 40 to 140 and the boxes from 146 to 246, with 10 pixels
    // left on the right and 6 at the bottom.
    const int largura = g.width() - 48, altura = (g.height() - 52) / 2;
    grdReservaPallet = grade("grdReservaPallet", DS_ReservaPallet);
    grdReservaPallet->setBounds(38, 40, largura, altura);
    grdReservaPallet->addColumn("ID_PALLET", "Pallet");
    grdReservaPallet->addColumn("CAMARA_DESCRICAO", "Câmara");
    grdReservaPallet->addColumn("ENDERECO_DESCRICAO", "Endereço");
    grdReservaPallet->addColumn("QUANTIDADE", "Qtde.");
    grdReservaPallet->addColumn("QUANTIDADE_RESERVADA", "Reserva");
    btnReservaPallet = botao("btnReservaPallet", "Inclui Itens Pedido");
    btnExcluiReservaPallet = botao("btnExcluiReservaPallet", "Exclui Itens Pedido");
    btnReservaPallet->setBounds(8, 40, 23, 22);
    btnExcluiReservaPallet->setBounds(8, 66, 23, 22);
    grdReservaCaixa = grade("grdReservaCaixa", DS_ReservaCaixa);
    grdReservaCaixa->setBounds(38, 46 + altura, largura, altura);
    grdReservaCaixa->addColumn("ID_LOTE_ENTRADA", "Número Caixa");
    grdReservaCaixa->addColumn("ID_PALLET", "Pallet");
    grdReservaCaixa->addColumn("CAMARA_DESCRICAO", "Câmara");
    grdReservaCaixa->addColumn("ENDERECO_DESCRICAO", "Endereço");
    btnReservaCaixa = botao("btnReservaCaixa", "Inclui Itens Pedido");
    btnExcluiReservaCaixa = botao("btnExcluiReservaCaixa", "Exclui Itens Pedido");
    // Offsets by the list height so that the buttons line up with the top of the box grid, 26
    // pixels apart like the pallet pair.
    btnReservaCaixa->setBounds(8, 46 + altura, 23, 22);
    btnExcluiReservaCaixa->setBounds(8, 72 + altura, 23, 22);

    btnReservaPallet->onClick.set([this](ui::Component*) {
        AbreReserva<TF_DigitacaoPedidoDetalheReservaPallet>("F_DigitacaoPedidoDetalheReservaPallet",
                                                            F_DigitacaoPedidoDetalheReservaPallet);
    });
    btnReservaCaixa->onClick.set([this](ui::Component*) {
        AbreReserva<TF_DigitacaoPedidoDetalheReservaCaixa>("F_DigitacaoPedidoDetalheReservaCaixa",
                                                           F_DigitacaoPedidoDetalheReservaCaixa);
    });
    // Each delete handler passes the list, the statement and the key column as a set. The key
    // column must belong to both the list's query and the table in the statement, since its value
    // is bound to :CHAVE.
    btnExcluiReservaPallet->onClick.set([this](ui::Component*) {
        ExcluiReserva(Q_ReservaPallet, "Deseja excluir o Pallet da reserva?",
                      "DELETE FROM QUARN_VEN.ITEM_RESERVA_PALLET WHERE ID_ITEM_RESERVA_PALLET = "
                      ":CHAVE",
                      "ID_ITEM_RESERVA_PALLET");
    });
    btnExcluiReservaCaixa->onClick.set([this](ui::Component*) {
        ExcluiReserva(Q_ReservaCaixa, "Deseja excluir a Caixa da reserva?",
                      "DELETE FROM QUARN_VEN.ITEM_RESERVA_CAIXA WHERE ID_ITEM_RESERVA_CAIXA = "
                      ":CHAVE",
                      "ID_ITEM_RESERVA_CAIXA");
    });
}

// The template is defined in this source file, where the click handlers above instantiate it for
// the two dialogs. A call from another file with a further dialog type would not find this body.
template <class Dialogo>
void TF_DigitacaoPedidoDetalheProduto::AbreReserva(const char* nome, Dialogo*& variavel) {
    // Reservations are stored against SEQUENCIAL_ITEM_PEDIDO, so an item still being inserted is
    // saved before the dialog opens. If that save throws, no dialog is created.
    if (Inserindo()) GravaItemAntesDoDialogo();
    // Each click makes a dialog of its own, kept by the item form until it goes.
    Dialogo& dialogo = ui::createForm<Dialogo>(*this, nome, *this);
    // The global pointer is set before AbreSelecao, so code that reaches the dialog through it
    // already finds this one. The selection has to be loaded before showModal, which returns only
    // when the dialog is closed.
    variavel = &dialogo;
    dialogo.AbreSelecao();
    dialogo.showModal();
}

// Deletes the reservation on the current row of the given list, after the user confirms; any
// answer but Yes leaves everything as it was.
void TF_DigitacaoPedidoDetalheProduto::ExcluiReserva(data::Query& reservas, const char* pergunta,
                                                     const char* sql, const char* chave) {
    if (ui::messageDlg(pergunta, ui::MessageKind::Confirmation, ui::Buttons::YesNo) !=
        ui::ModalResult::Yes)
        return;
    // The row is deleted by a separate statement and not through the list's query, so the lists
    // and totals still show it until they are read again.
    framework::ExecutaSql(sql, {{"CHAVE", reservas.fieldByName(chave).value()}});
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    const data::Variant item = Item("SEQUENCIAL_ITEM_PEDIDO").value();
    // A new parameter value takes effect only on reopening, so each query is closed, bound to the
    // current item and opened again. Q_Reserva must be among them before TotalReservado is called
    // below.
    for (data::Query* q : {&Q_ReservaPallet, &Q_ReservaCaixa, &Q_Reserva}) {
        q->close();
        q->paramByName("sequencial_item_pedido").setValue(item);
        q->open();
    }
    const double quantidade = std::round(Item("QUANTIDADE").value().toFloatOrZero());
    const double falta = quantidade - std::round(TotalReservado());
    // Both amounts are rounded, so the difference is a whole number, and anything below 1 means
    // fully or over-reserved. An item of 20 with 12 reserved shows 08, while with 25 reserved it
    // shows 0 and not -5.
    lbFaltamValor->setCaption(falta < 1 ? "0" : data::formatFloat("00", falta));
    lbTotalItemValor->setCaption(data::formatFloat("00", quantidade));
}

// Reads the total fetched at the last opening of Q_Reserva, not the live one, so a reservation
// made since then counts only after AtualizaDadosReserva has run.
double TF_DigitacaoPedidoDetalheProduto::TotalReservado() {
    return Q_Reserva.fieldByName("TOTAL_RESERVA").value().toFloatOrZero();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
