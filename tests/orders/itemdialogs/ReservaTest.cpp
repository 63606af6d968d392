// Reservations of pallets and boxes for an item, as the user makes them from the item form: what
// the pickers list and search, what the ticks reserve, what another session took first, and what
// the item form shows afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "orders/editing/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/editing/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "tests/orders/itemdialogs/ItemDialogFixture.h"

namespace {

using orders::testing::ItemDialogTest;
using U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto;
using U_DigitacaoPedidoDetalheReserva::TF_DigitacaoPedidoDetalheReserva;
using U_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa;
using U_DigitacaoPedidoDetalheReservaPallet::TF_DigitacaoPedidoDetalheReservaPallet;
using ui::MessageKind;
using ui::ModalResult;

// Base for the pallet and box tests. It lays a small stock under the item dialog fixture and
// offers helpers that work the pickers through the simulated user, then read the reservation
// tables straight from the database, so that screen and stored rows are checked apart from each
// other.
class Reserva : public ItemDialogTest {
  protected:
    // Every row written here is one that both pickers offer. A test that wants something hidden
    // changes these rows before it opens the item form.
    void SetUp() override {
        ItemDialogTest::SetUp();
        // Zero incubation lets every box be offered whatever its production date; the incubation
        // cases further down put 24 or 6 hours back.
        exec("UPDATE QUARN_VEN.PRODUTO SET PRINCIPAL = 1, TEMPO_INCUBACAO = 0");
        exec(
            "INSERT INTO QUARN_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME) VALUES "
            "(90, 1, 'Câmaras')");
        // The last column must be 0: a chamber flagged 1 takes its pallets and their boxes out of
        // both pickers.
        exec(
            "INSERT INTO QUARN_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, "
            "NAO_DISPONIVEL_VENDA) VALUES (1, 'C1', 'Congelados', 0)");
        exec(
            "INSERT INTO QUARN_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, "
            "CODIGO_ALMOXARIFADO, ID_CAMARA, DESCRICAO) VALUES (1, 90, 1, 'R1-A')");
        // Pallets 112, 120 and 300 with 3 boxes of product 3 each.
        int caixa = 500;
        // The box number is declared outside both loops and keeps rising, so ids never repeat:
        // 500-502 lie on pallet 112, 503-505 on 120 and 506-508 on 300. The tests below name boxes
        // by these ids, so changing the order or the count here changes what they mean.
        for (int pallet : {112, 120, 300}) {
            // Situation 'C' is offered. The parameterized cases show that 'E' hides the pallet
            // while 'I' does not.
            exec(
                "INSERT INTO QUARN_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) "
                "VALUES (" +
                std::to_string(pallet) + ", 'C', 1)");
            // EXPEDIDO and CANCELADO are written as 0, and setting CANCELADO to 1 is enough to
            // hide a box.
            for (int i = 0; i < 3; ++i, ++caixa)
                exec(
                    "INSERT INTO QUARN_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, "
                    "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, DATA_PRODUCAO, EXPEDIDO, CANCELADO, "
                    "ID_PALLET) VALUES (" +
                    std::to_string(caixa) + ", 0, 3, 'CX" + std::to_string(caixa) +
                    "', DATE '2024-03-01', 0, 0, " + std::to_string(pallet) + ")");
        }
    }

    // Writes the reservation straight into the table, past the form and its checks, as work done
    // earlier or by another session. USUARIO_RESERVA stays unset, which is how a test can tell
    // these rows from those the picker wrote. The pallet need not be one that SetUp created: 999
    // is used just to take up quantity.
    void reservaPallet(int item, int pallet, int quantidade) {
        exec(
            "INSERT INTO QUARN_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, "
            "QUANTIDADE_RESERVADA) VALUES (" +
            std::to_string(item) + ", " + std::to_string(pallet) + ", " +
            std::to_string(quantidade) + ")");
    }

    // Ticks the picker's row of `chave` as the user's click on its check box does.
    void marca(TF_DigitacaoPedidoDetalheReserva& d, const char* campo, const std::string& chave) {
        // The edit runs inside the user's action on the grid view, so whatever follows a user
        // action there also follows this tick. The dataset must be put in edit before the value is
        // set, and the post makes the tick count.
        user.act(d.cxGridSelecaoView, [&] {
            // A failed ASSERT returns from this lambda only: the row is not edited and the test is
            // marked failed, but the code after marca still runs.
            ASSERT_TRUE(d.Q_Selecao.locate(campo, data::Variant(chave)));
            d.Q_Selecao.edit();
            d.Q_Selecao.fieldByName("SELECIONADO").setValue(1.0);
            d.Q_Selecao.post();
        });
    }

    // Reads through the grid view and not the dataset, so the result has the rows, the order and
    // the text that the user sees. The field must have a column in the view, since the pointer is
    // dereferenced unchecked.
    std::vector<std::string> coluna(TF_DigitacaoPedidoDetalheReserva& d, const char* campo) {
        std::vector<std::string> v;
        ui::GridColumn& c = *d.cxGridSelecaoView->columnByFieldName(campo);
        for (int r = 0; r < d.cxGridSelecaoView->rowCount(); ++r)
            v.push_back(d.cxGridSelecaoView->displayText(r, c));
        return v;
    }

    // Opens a picker from the item form and runs the script inside it. The dialog type has to be
    // given explicitly: it cannot be deduced from a lambda, and it is also what gives the scripts'
    // `auto&` parameter its type.
    template <class Dialogo>
    void noPicker(ui::SpeedButton& botao, const char* nome,
                  const std::function<void(Dialogo&)>& script) {
        // The expectation comes before the click because the modal dialog opens, runs its script
        // and closes while the click is still being handled.
        user.expectModal<Dialogo>(nome, script);
        user.click(botao);
    }

    // Flattens a reservation table into one text so that a single comparison covers values, order
    // and number of rows. Each value is followed by a space and each row by "| ", with "-" for
    // null: pallet 999 with quantity 6 and no user gives "999 6 - | ".
    std::string reservas(const char* tabela, const char* colunas) {
        // Sorting by the first selected column makes the text repeatable, so callers put the
        // pallet or box id first.
        auto r = conn().execute(std::string("SELECT ") + colunas + " FROM QUARN_VEN." + tabela +
                                " ORDER BY 1");
        std::string s;
        for (auto& l : r.rows) {
            for (auto& v : l) s += (v.isNull() ? std::string("-") : v.asText()) + " ";
            s += "| ";
        }
        return s;
    }
};

// The item asks for 10 and has 6, so 4 are lacking. Pallet 112 gives its 3 boxes, 120 gives just
// the 1 still needed, and 300, though ticked, gets no row because nothing is left to reserve.
TEST_F(Reserva, PalletsReserveWhatTheItemLacksInTheirOrder) {
    reservaPallet(1, 999, 6);  // 6 of the 10 units already reserved
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        EXPECT_EQ(i.lbTotalItemValor->caption(), "10");
        // A lacking quantity below ten is padded to two digits, while zero is shown as a single
        // "0", as the check after the picker expects.
        EXPECT_EQ(i.lbFaltamValor->caption(), "04");
        noPicker<TF_DigitacaoPedidoDetalheReservaPallet>(
            *i.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](auto& d) {
                EXPECT_EQ(d.caption(), "Detalhe - Seleção de Pallet");
                EXPECT_EQ(coluna(d, "ID_PALLET"), (std::vector<std::string>{"112", "120", "300"}));
                // The quantity is the number of boxes that SetUp put on each pallet, and it is the
                // most a pallet can contribute.
                EXPECT_EQ(coluna(d, "QUANTIDADE"), (std::vector<std::string>{"3", "3", "3"}));
                for (const char* p : {"112", "120", "300"}) marca(d, "ID_PALLET", p);
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir os Pallet's selecionados na reserva?",
                                   ModalResult::No);
                // Answering No must also keep the ticks: the second click below reserves the
                // pallets without any of them being ticked again.
                user.click(*d.B_Grava);
                EXPECT_TRUE(d.isVisible()) << "No leaves the picker open";
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir os Pallet's selecionados na reserva?",
                                   ModalResult::Yes);
                user.click(*d.B_Grava);
            });
        EXPECT_EQ(i.lbFaltamValor->caption(), "0");
        // The grid holds the earlier reservation of 999 together with the new rows of 112 and 120.
        EXPECT_EQ(i.grdReservaPallet->rowTexts().size(), 3u);
        sai(i);
    });
    // The picker records the logged user on its own rows; the row written by the helper keeps a
    // null user.
    EXPECT_EQ(reservas("ITEM_RESERVA_PALLET", "ID_PALLET, QUANTIDADE_RESERVADA, USUARIO_RESERVA"),
              "112 3 TESTER | 120 1 TESTER | 999 6 - | ");
}

TEST_F(Reserva, AFullyReservedItemTakesNoPalletAndMoreThanItsQuantityShowsNothingLacking) {
    // 12 reserved against 10 asked would leave -2, which the label has to show as "0".
    reservaPallet(1, 999, 12);
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        EXPECT_EQ(i.lbFaltamValor->caption(), "0");
        noPicker<TF_DigitacaoPedidoDetalheReservaPallet>(
            *i.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](auto& d) {
                // The picker still opens, lists pallets and accepts the tick; it is on saving that
                // a lacking quantity of zero or less leads to no insert. No message beyond the
                // confirmation is expected.
                marca(d, "ID_PALLET", "112");
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir os Pallet's selecionados na reserva?",
                                   ModalResult::Yes);
                user.click(*d.B_Grava);
            });
        sai(i);
    });
    EXPECT_EQ(reservas("ITEM_RESERVA_PALLET", "ID_PALLET"), "999 | ");
}

// Unlike pallets, ticked boxes are reserved one by one without regard to what is lacking: the item
// asks for 2, and all 3 ticked boxes get a row.
TEST_F(Reserva, BoxesAreNotCappedByTheItemsQuantity) {
    exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = 2");
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        noPicker<TF_DigitacaoPedidoDetalheReservaCaixa>(
            *i.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](auto& d) {
                EXPECT_EQ(d.caption(), "Detalhe - Seleção de Caixas");
                // All three pallets are free, so their 3 x 3 boxes are listed.
                EXPECT_EQ(coluna(d, "NUMERO_CAIXA").size(), 9u);
                for (const char* c : {"500", "501", "502"}) marca(d, "ID_LOTE_ENTRADA", c);
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir as Caixas selecionados na reserva?",
                                   ModalResult::Yes);
                user.click(*d.B_Grava);
            });
        // 2 asked less 3 reserved is -1, again shown as "0".
        EXPECT_EQ(i.lbFaltamValor->caption(), "0");
        EXPECT_EQ(i.grdReservaCaixa->rowTexts().size(), 3u);
        sai(i);
    });
    EXPECT_EQ(reservas("ITEM_RESERVA_CAIXA", "ID_LOTE_ENTRADA, SEQUENCIAL_ITEM_PEDIDO"),
              "500 1 | 501 1 | 502 1 | ");
}

// Covers the two ways of narrowing the list, the search box and the grid's column filter, and
// checks that ticking all rows respects the filter.
TEST_F(Reserva, TheSearchAndSelectAllMeetOnlyTheRowsShown) {
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        noPicker<TF_DigitacaoPedidoDetalheReservaPallet>(
            *i.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](auto& d) {
                // The line break works as the Enter key and starts the search without the button.
                // The text matches anywhere in the id: "12" is found in 112 and in 120, but not in
                // 300.
                user.type(*d.Word_Search, "12\n");
                EXPECT_EQ(coluna(d, "ID_PALLET"), (std::vector<std::string>{"112", "120"}));
                // The quote is matched as plain text. No pallet id contains it, so the list comes
                // back empty, with neither an SQL error nor the whole list.
                user.type(*d.Word_Search, "' OR 1=1 --");
                user.click(*d.B_Pesquisa);
                EXPECT_TRUE(coluna(d, "ID_PALLET").empty()) << "the text is a bound pattern";
                // An empty search text puts no limit on the list, so all three pallets return.
                digita(*d.Word_Search, "");
                user.click(*d.B_Pesquisa);
                EXPECT_EQ(coluna(d, "ID_PALLET").size(), 3u);
                // With the filter on, 300 is the only row shown when all are selected. The filter
                // is lifted before the ticks are read, since otherwise the two hidden rows could
                // not be checked.
                user.filter(*d.cxGridSelecaoView->columnByFieldName("ID_PALLET"), {"300"});
                user.click(*d.b_SelecionarTodos);
                user.filter(*d.cxGridSelecaoView->columnByFieldName("ID_PALLET"), {});
                EXPECT_EQ(coluna(d, "SELECIONADO"), (std::vector<std::string>{"0", "0", "1"}));
                user.click(*d.b_DesmarcarTodos);
                EXPECT_EQ(coluna(d, "SELECIONADO"), (std::vector<std::string>{"0", "0", "0"}));
                // Leaves without saving, so no confirmation is scripted here.
                user.click(*d.B_Sair);
            });
        sai(i);
    });
}

// The picker's list can be out of date by the time the user saves. Saving must look at the
// reservations again, skip what has been taken, name it in one warning and still reserve the rest.
TEST_F(Reserva, WhatAnotherSessionReservedFirstIsNamedAndNotReservedTwice) {
    // The competing reservation needs an item of its own, so that the last check can tell by item
    // number who holds each pallet and box.
    pedido(2);
    item(2);  // item 2, of another order
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        noPicker<TF_DigitacaoPedidoDetalheReservaPallet>(
            *i.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](auto& d) {
                marca(d, "ID_PALLET", "112");
                marca(d, "ID_PALLET", "120");
                // Inserted after the picker has loaded and 112 is ticked, so the row is still on
                // the screen although the pallet is gone. Inserted earlier, the pallet would not
                // be listed and the check on saving would go untested.
                reservaPallet(2, 112, 3);  // meanwhile, elsewhere
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir os Pallet's selecionados na reserva?",
                                   ModalResult::Yes);
                // The warning comes after the confirmation and lists only 112; pallet 120 was
                // still free and is reserved.
                user.expectMessage(MessageKind::Warning,
                                   "Atenção! Já reservado(s), não incluído(s): 112");
                user.click(*d.B_Grava);
            });
        noPicker<TF_DigitacaoPedidoDetalheReservaCaixa>(
            *i.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](auto& d) {
                // A reserved pallet takes its boxes out of this picker, whoever holds it: 112
                // belongs to item 2 and 120 to item 1 by now, which leaves just the boxes of
                // pallet 300.
                EXPECT_EQ(coluna(d, "NUMERO_CAIXA"),
                          (std::vector<std::string>{"CX506", "CX507", "CX508"}));
                marca(d, "ID_LOTE_ENTRADA", "506");
                marca(d, "ID_LOTE_ENTRADA", "507");
                // The same race as with the pallets, now for a single box while the picker is
                // open.
                exec(
                    "INSERT INTO QUARN_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, "
                    "ID_LOTE_ENTRADA) VALUES (2, 507)");
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir as Caixas selecionados na reserva?",
                                   ModalResult::Yes);
                // The warning names the box by its number, CX507, which the user sees in the list,
                // and not by its id 507.
                user.expectMessage(MessageKind::Warning,
                                   "Atenção! Já reservado(s), não incluído(s): CX507");
                user.click(*d.B_Grava);
            });
        sai(i);
    });
    // One row for each pallet shows that the late save neither replaced nor doubled the other
    // item's reservation.
    EXPECT_EQ(reservas("ITEM_RESERVA_PALLET", "ID_PALLET, SEQUENCIAL_ITEM_PEDIDO"),
              "112 2 | 120 1 | ");
    EXPECT_EQ(reservas("ITEM_RESERVA_CAIXA", "ID_LOTE_ENTRADA, SEQUENCIAL_ITEM_PEDIDO"),
              "506 1 | 507 2 | ");
}

// Starts with 10 - 3 - 3 = 4 lacking; after one deletion 10 - 3 = 7 are lacking. No row is picked
// by hand, so the deletion falls on the one the grid stands on, pallet 112.
TEST_F(Reserva, DeletingAsksAndRemovesTheCurrentReservation) {
    reservaPallet(1, 112, 3);
    reservaPallet(1, 120, 3);
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        EXPECT_EQ(i.lbFaltamValor->caption(), "04");
        user.expectMessage(MessageKind::Confirmation, "Deseja excluir o Pallet da reserva?",
                           ModalResult::No);
        // If the answer No deleted anything, the second click would take the other pallet too, and
        // the checks on the label and on the table would both fail.
        user.click(*i.btnExcluiReservaPallet);
        user.expectMessage(MessageKind::Confirmation, "Deseja excluir o Pallet da reserva?",
                           ModalResult::Yes);
        user.click(*i.btnExcluiReservaPallet);
        EXPECT_EQ(i.lbFaltamValor->caption(), "07");
        sai(i);
    });
    EXPECT_EQ(reservas("ITEM_RESERVA_PALLET", "ID_PALLET"), "120 | ");
}

// The pallets are inserted one after the other and an earlier one is not undone: when the second
// insert fails, 112 stays reserved. The item form must therefore reload even after an error, or it
// would go on showing 10 lacking instead of 7.
TEST_F(Reserva, AFailedPalletReservationStillRefreshesTheItemAndClosesThePicker) {
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        noPicker<TF_DigitacaoPedidoDetalheReservaPallet>(
            *i.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](auto& d) {
                marca(d, "ID_PALLET", "112");
                marca(d, "ID_PALLET", "120");
                user.expectMessage(MessageKind::Confirmation,
                                   "Deseja incluir os Pallet's selecionados na reserva?",
                                   ModalResult::Yes);
                // Matched by part of the text, so the dialog may put words of its own around the
                // database error.
                user.expectMessage(MessageKind::Error, "ORA-00600: injected fault", ModalResult::OK,
                                   ui::testing::Match::Contains);
                // Armed right before the click, because the count starts here: statements run
                // earlier by the ticks would otherwise use it up.
                conn().testing_failNthStatement(2);  // the second pallet's insert
                user.click(*d.B_Grava);
                // Set back to 0 so that the fault does not reach the statements that follow, such
                // as the final read of the table.
                conn().testing_failNthStatement(0);
            });
        // The script never leaves the picker by its exit button; getting here shows that the
        // failed save closed it.
        EXPECT_EQ(i.lbFaltamValor->caption(), "07");
        EXPECT_EQ(i.grdReservaPallet->rowTexts().size(), 1u);
        sai(i);
    });
    EXPECT_EQ(reservas("ITEM_RESERVA_PALLET", "ID_PALLET"), "112 | ");
}

// What keeps pallet 300 (boxes CX506-CX508) out of both pickers, or does not.
struct Candidata {
    // Becomes part of the test's name, so it must be unique among the cases.
    const char* id;
    // Run in this order on top of the stock from SetUp, before the item form opens.
    std::vector<const char*> sql;
    // Whether pallet 300 must still be offered; 112 and 120 are expected in every case.
    bool listada;
};

// GoogleTest finds the function through the namespace of its argument, so it must stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const Candidata& c, std::ostream* os) {
    *os << c.id;
}

// Reserva already derives from a test class, so the parameter comes in through the interface class
// and not through TestWithParam, which would bring in a second test base.
class CandidatasReserva : public Reserva, public ::testing::WithParamInterface<Candidata> {};

// Both pickers are checked against the same verdict: a rule that hides the pallet must hide its
// boxes as well, otherwise they could still be reserved one at a time.
TEST_P(CandidatasReserva, OnlyBoxesThatCanBeSoldAreOffered) {
    for (const char* sql : GetParam().sql) exec(sql);
    const std::vector<std::string> pallets = GetParam().listada
                                                 ? std::vector<std::string>{"112", "120", "300"}
                                                 : std::vector<std::string>{"112", "120"};
    noItem([&](TF_DigitacaoPedidoDetalheProduto& i) {
        noPicker<TF_DigitacaoPedidoDetalheReservaPallet>(
            *i.btnReservaPallet, "F_DigitacaoPedidoDetalheReservaPallet", [&](auto& d) {
                auto listados = coluna(d, "ID_PALLET");
                // The order of the list is not what is tested here, so it is sorted first. The ids
                // all have three digits, which makes text order the same as number order.
                std::sort(listados.begin(), listados.end());
                EXPECT_EQ(listados, pallets);
                user.click(*d.B_Sair);
            });
        noPicker<TF_DigitacaoPedidoDetalheReservaCaixa>(
            *i.btnReservaCaixa, "F_DigitacaoPedidoDetalheReservaCaixa", [&](auto& d) {
                // Three boxes lie on each pallet: 9 are expected when 300 is offered and 6 when it
                // is not.
                EXPECT_EQ(coluna(d, "NUMERO_CAIXA").size(), 3 * pallets.size());
                user.click(*d.B_Sair);
            });
        sai(i);
    });
}

// A second chamber that is itself for sale, so a case has to add one more change before pallet 300
// disappears.
constexpr const char* kCamara2 =
    "INSERT INTO QUARN_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA) "
    "VALUES (2, 'C2', 'Separação', 0)";
// Moves pallet 300 to the second chamber. To be run after kCamara2 and in this order, so that the
// chamber exists before its address and the address before the pallet points to it.
constexpr const char* kPallet300NaCamara2[] = {
    "INSERT INTO QUARN_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, "
    "ID_CAMARA, DESCRICAO) VALUES (2, 90, 2, 'S1')",
    "UPDATE QUARN_PCP.PALLET SET ID_ENDERECO_ALMOXARIFADO = 2 WHERE ID_PALLET = 300",
};

// Most refusals stand beside a near twin that is accepted, which pins the rule to one value: the
// second chamber alone does not hide the pallet, but its sale flag or its role as
// ID_CAMARA_SEPARACAO does, and an occurrence stops counting once DATA_ESTORNO is filled. The
// incubation time is changed for all products, yet 112 and 120 stay listed because their boxes
// keep the old production date.
INSTANTIATE_TEST_SUITE_P(
    Regras, CandidatasReserva,
    ::testing::Values(
        // Produced 12 hours ago: still incubating for 24 hours, done after 6.
        Candidata{"incubando",
                  {"UPDATE QUARN_VEN.PRODUTO SET TEMPO_INCUBACAO = 24",
                   "UPDATE QUARN_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = SYSDATE - 0.5 WHERE "
                   "ID_PALLET = 300"},
                  false},
        Candidata{"incubado",
                  {"UPDATE QUARN_VEN.PRODUTO SET TEMPO_INCUBACAO = 6",
                   "UPDATE QUARN_PCP.LOTE_ENTRADA SET DATA_PRODUCAO = SYSDATE - 0.5 WHERE "
                   "ID_PALLET = 300"},
                  true},
        Candidata{"camara fora de venda",
                  {kCamara2, kPallet300NaCamara2[0], kPallet300NaCamara2[1],
                   "UPDATE QUARN_MAT.CAMARA SET NAO_DISPONIVEL_VENDA = 1 WHERE ID_CAMARA = 2"},
                  false},
        Candidata{"camara de separacao",
                  {kCamara2, kPallet300NaCamara2[0], kPallet300NaCamara2[1],
                   "UPDATE QUARN_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 2"},
                  false},
        Candidata{"outra camara a venda",
                  {kCamara2, kPallet300NaCamara2[0], kPallet300NaCamara2[1]},
                  true},
        Candidata{"ocorrencia de separacao",
                  {"INSERT INTO QUARN_VEN.LOTE_SEPARACAO_OCORRENCIA "
                   "(ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET) VALUES (1, 300)"},
                  false},
        Candidata{"ocorrencia estornada",
                  {"INSERT INTO QUARN_VEN.LOTE_SEPARACAO_OCORRENCIA "
                   "(ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET, DATA_ESTORNO) VALUES (1, 300, "
                   "SYSDATE)"},
                  true},
        Candidata{"pallet expedido",
                  {"UPDATE QUARN_PCP.PALLET SET SITUACAO = 'E' WHERE ID_PALLET = 300"},
                  false},
        Candidata{"pallet em inventario",
                  {"UPDATE QUARN_PCP.PALLET SET SITUACAO = 'I' WHERE ID_PALLET = 300"},
                  true},
        Candidata{"caixas canceladas",
                  {"UPDATE QUARN_PCP.LOTE_ENTRADA SET CANCELADO = 1 WHERE ID_PALLET = 300"},
                  false}),
    [](const ::testing::TestParamInfo<Candidata>& i) {
        std::string nome = i.param.id;
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "pallet
        // expedido" becomes "pallet_expedido".
        std::replace(nome.begin(), nome.end(), ' ', '_');
        return nome;
    });

}  // namespace
