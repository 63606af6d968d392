// Moving an order to another company from the list: the refusals, the dialog's labels and
// companies, No, the move done by the database, and a refused move that commits nothing.
#include <gtest/gtest.h>

#include "orders/list/U_DigitacaoPedidoMover.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using U_DigitacaoPedidoMover::TF_DigitacaoPedidoMover;
using ui::MessageKind;
using ui::ModalResult;

// Drives the list's move button with scripted answers and then counts orders in the database to
// see what really happened. A click does not return until its dialogs are closed, so the expected
// messages and the dialog's handler are queued before it, and the handler runs inside the click.
// The list keeps the rows it loaded when it opened, so changing an order before or after that
// decides whether the list or the database refuses the move.
constexpr const char* kConfirma =
    "O Pedido 1001 será cancelado na Empresa 1 e será movido para a Empresa 2. Confirma a "
    "operação?";

class MoveOrder : public ListCommandsTest {
  protected:
    // Opens the list on the first call and reuses it afterwards, then puts its cursor on the order
    // that the button will act on. A failed ASSERT_TRUE leaves just this helper, not the calling
    // test.
    void foca(int seq) {
        if (lista == nullptr) abre();
        ASSERT_TRUE(lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(seq)));
    }
    // Counts in the table itself, across companies, whatever the list is showing. The argument is
    // pasted in as the WHERE condition.
    long long conta(const std::string& onde) {
        return conn()
            .execute("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO WHERE " + onde)
            .rows.at(0)
            .at(0)
            .asInteger();
    }
};

TEST_F(MoveOrder, AnOrderOnALoadListCancelledOrOpenIsRefused) {
    // The three rows are changed before the loop opens the list, so it loads them in their
    // refusing state: on load list 77, cancelled, and open.
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 77 WHERE SEQUENCIAL_PEDIDO = 2");
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 3");
    exec("UPDATE QUARN_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 4");
    const std::pair<int, const char*> cases[] = {
        {2,
         "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio "
         "77! Por favor verifique."},
        {3,
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por "
         "favor verifique."},
        {4,
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor "
         "verifique."},
    };
    for (const auto& [seq, aviso] : cases) {
        foca(seq);
        user.expectMessage(MessageKind::Warning, aviso);
        user.click(*lista->B_MoverPedido);
        // Nothing left pending means that the warning did come up. No dialog was queued, since the
        // refusal has to come before it opens.
        EXPECT_EQ(user.pending(), 0u) << seq;
    }
}

TEST_F(MoveOrder, TheDialogShowsTheOrderAndOffersTheOtherCompanies) {
    foca(1);
    user.expectModal<TF_DigitacaoPedidoMover>(
        "F_DigitacaoPedidoMover", [this](TF_DigitacaoPedidoMover& f) {
            EXPECT_EQ(f.caption(), "Mover Pedido");
            EXPECT_EQ(f.txtEmpresa->caption(), "1 - ( 01) Frigorífico Um");
            EXPECT_EQ(f.txtPedido->caption(), "1001");
            EXPECT_EQ(f.txtCliente->caption(), "101 - Bom Preço");
            EXPECT_EQ(f.txtCategoria->caption(), "1 - Venda");
            std::vector<std::string> empresas;
            for (const auto& [chave, texto] : f.ComboEmpresa->items()) empresas.push_back(texto);
            // Company 1, which owns the order, is not offered. With one company left, the combo
            // already has it selected, so the tests can confirm without choosing.
            EXPECT_EQ(empresas, (std::vector<std::string>{"( 02) Distribuidora Dois"}));
            EXPECT_EQ(f.ComboEmpresa->keyValue().toInteger(), 2);
            EXPECT_LT(f.B_Confirmar->left(), f.B_Sair->left());
            user.click(*f.B_Confirmar);  // No: the dialog stays
            EXPECT_EQ(f.modalResult(), ModalResult::None);
            user.click(*f.B_Sair);
        });
    // Queued after the dialog but answered inside its handler, at the click on B_Confirmar.
    user.expectMessage(MessageKind::Confirmation, kConfirma, ModalResult::No);
    user.click(*lista->B_MoverPedido);
    EXPECT_EQ(conta("CODIGO_EMPRESA = 2"), 0);
}

TEST_F(MoveOrder, ConfirmedTheOrderMovesAndTheListStillShowsIt) {
    foca(1);
    user.expectModal<TF_DigitacaoPedidoMover>(
        "F_DigitacaoPedidoMover",
        [this](TF_DigitacaoPedidoMover& f) { user.click(*f.B_Confirmar); });
    user.expectMessage(MessageKind::Confirmation, kConfirma, ModalResult::Yes);
    user.click(*lista->B_MoverPedido);
    // Moving does not change the order's company. Order 1 stays in company 1 as cancelled, and a
    // new order with situation 'E', holding the one item, appears in company 2.
    EXPECT_EQ(conta("SEQUENCIAL_PEDIDO = 1 AND SITUACAO = 'C'"), 1);
    EXPECT_EQ(conta("CODIGO_EMPRESA = 2 AND SITUACAO = 'E'"), 1);
    EXPECT_EQ(
        conn()
            .execute("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO I JOIN QUARN_VEN.PEDIDO P "
                     "ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE P.CODIGO_EMPRESA = 2")
            .rows.at(0)
            .at(0)
            .asInteger(),
        1);
    EXPECT_EQ(lista->MainTable.fieldByName("NUMERO_PEDIDO").asString(), "1001")
        << "the list is not searched again";
}

TEST_F(MoveOrder, ARefusedMoveCommitsNothingAndTheDialogStays) {
    foca(1);
    // Runs after foca has loaded the list, which still holds the order as closed. The dialog
    // therefore opens, and the refusal comes from the database once the move is confirmed.
    exec("UPDATE QUARN_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 1");  // reopened since
    user.expectModal<TF_DigitacaoPedidoMover>("F_DigitacaoPedidoMover",
                                              [this](TF_DigitacaoPedidoMover& f) {
                                                  user.click(*f.B_Confirmar);
                                                  EXPECT_EQ(f.modalResult(), ModalResult::None);
                                                  user.click(*f.B_Sair);
                                              });
    user.expectMessage(MessageKind::Confirmation, kConfirma, ModalResult::Yes);
    // Matched by a part of the text, so whatever else the error message carries does not matter.
    user.expectMessage(MessageKind::Error, "Pedido aberto.", ModalResult::OK,
                       ui::testing::Match::Contains);
    user.click(*lista->B_MoverPedido);
    // Drops anything uncommitted on this connection, so the two counts below would find just what
    // the refused move had committed.
    conn().execute("ROLLBACK");
    EXPECT_EQ(conta("SITUACAO = 'C'"), 0);
    EXPECT_EQ(conta("CODIGO_EMPRESA = 2"), 0);
}

}  // namespace
