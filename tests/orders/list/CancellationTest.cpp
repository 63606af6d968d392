// Cancelling an order from the list: the refusals, the route planner's question, the motive
// dialog and the list reopened on the same order.
#include <gtest/gtest.h>

#include "orders/list/U_DigitacaoPedidoCancelamento.h"
#include "tests/orders/list/ListCommandsFixture.h"

namespace {

using orders::testing::ListCommandsTest;
using U_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento;
using ui::MessageKind;
using ui::ModalResult;

// Compared with the text on the screen, so the space before the question mark belongs to it.
constexpr const char* kPergunta = "Deseja cancelar o pedido selecionado ?";

// Opens the order list on a chosen order and scripts the dialogs that follow the cancel button.
// Expectations are queued before the click that sets them off, and results are read from the
// order's row in the database.
class Cancellation : public ListCommandsTest {
  protected:
    void SetUp() override {
        ListCommandsTest::SetUp();
        // Motive 1 is there to be left out: escolheMotivo expects the dialog to offer only the
        // other two.
        exec("INSERT INTO QUARN_VEN.MOTIVO_CANCELAMENTO VALUES (1, 'Outro sistema')");
        exec("INSERT INTO QUARN_VEN.MOTIVO_CANCELAMENTO VALUES (2, 'Desistência do cliente')");
        exec("INSERT INTO QUARN_VEN.MOTIVO_CANCELAMENTO VALUES (3, 'Sem estoque')");
    }
    void foca(int seq) {
        abre();
        // A failed ASSERT ends foca but not the test that called it, which would go on with
        // whatever row the list stands on.
        ASSERT_TRUE(lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(seq)));
    }
    std::string situacao(int seq) {
        return conn()
            .execute("SELECT SITUACAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                     std::to_string(seq))
            .rows.at(0)
            .at(0)
            .asText();
    }
    void nota(int seq, const char* situacaoNota) {
        // Static, so the numbers go on rising over all tests of the process and no two invoices
        // share a key. The first call writes key 1 with invoice 701, the second key 2 with 702.
        static int numero = 0;
        ++numero;
        exec(
            "INSERT INTO QUARN_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
            "SEQUENCIAL_PEDIDO, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (" +
            std::to_string(numero) + ", 1, " + std::to_string(seq) + ", " +
            std::to_string(700 + numero) + ", 'NF', '1', '" + situacaoNota + "')");
    }
    // The dialog opens; the user picks `motivo` (none: leaves it blank) and confirms.
    void escolheMotivo(const std::string& motivo, bool confirma = true) {
        // The script runs later, when the button is clicked and this function has already
        // returned. It therefore captures by value: a reference to `motivo` would by then point to
        // a dead argument.
        user.expectModal<TF_DigitacaoPedidoCancelamento>(
            "F_DigitacaoPedidoCancelamento", [=, this](TF_DigitacaoPedidoCancelamento& f) {
                std::vector<std::string> oferecidos;
                for (const auto& [chave, texto] : f.cmbMotivo->items()) oferecidos.push_back(texto);
                // The blank entry comes first and is what stays chosen when the user picks
                // nothing.
                EXPECT_EQ(oferecidos,
                          (std::vector<std::string>{" ", "Desistência do cliente", "Sem estoque"}));
                if (!motivo.empty()) user.choose(*f.cmbMotivo, motivo);
                if (confirma) user.click(*f.btnConfirmar);
                // A refused confirmation leaves the dialog open with no result. Leaving it by the
                // exit button then keeps the modal loop from waiting for ever.
                if (f.modalResult() == ModalResult::None) user.click(*f.B_Sair);
            });
    }
};

TEST_F(Cancellation, AMotiveCancelsTheOrderAndTheListStaysOnIt) {
    foca(3);
    // The list is reopened after the cancellation; the row number kept here shows that it returns
    // to the same place and not to the first row.
    const int linha = lista->MainTable.recNo();
    user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
    escolheMotivo("Sem estoque");
    user.click(*lista->B_Cancela);
    EXPECT_EQ(situacao(3), "C");
    const auto r = conn().execute(
        "SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO FROM QUARN_VEN.PEDIDO "
        "WHERE SEQUENCIAL_PEDIDO = 3");
    // The order stores the motive's key, 3 for "Sem estoque", and not its text.
    EXPECT_EQ(r.rows.at(0).at(0).asText(), "3");
    EXPECT_EQ(r.rows.at(0).at(1).asText(), "TESTER");
    EXPECT_EQ(lista->MainTable.fieldByName("SEQUENCIAL_PEDIDO").asInteger(), 3);
    EXPECT_EQ(lista->MainTable.recNo(), linha);
    EXPECT_EQ(lista->MainTable.fieldByName("SITUACAO_PED").asString(), "Cancelado");
    // An order already cancelled cannot be cancelled again, so the button goes off as soon as the
    // list shows the new situation.
    EXPECT_FALSE(lista->B_Cancela->isEnabled());
}

// Each case stops at a later step of the same path: the first question, the linked bulletin, the
// open invoice, the planner's question and the missing motive. As none may change anything, order
// 1 can serve twice.
TEST_F(Cancellation, RefusalsLeaveTheOrderUnchanged) {
    exec(
        "INSERT INTO QUARN_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_PEDIDO_REFATURADO, "
        "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 55, 2)");
    // An invoice in situation 'I' blocks the cancellation, while one in 'C' merely adds a
    // question, as the next test shows.
    nota(3, "I");
    exec("INSERT INTO QUARN_VEN.RETORNO_ROTEIRIZADOR_PEDIDO VALUES (1, 42, 4, 1)");
    struct Case {
        int seq;
        // A function and not a ready list, so that each order's messages are queued only when its
        // turn comes and cannot be mixed with those of another case.
        std::function<void()> roteiro;
    } cases[] = {
        {1, [&] { user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::No); }},
        {2,
         [&] {
             user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
             user.expectMessage(MessageKind::Warning,
                                "Não é possivel Cancelar o Pedido 2, ele esta vinculado ao "
                                "Boletim de Ocorrencia 55");
         }},
        {3,
         [&] {
             user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
             user.expectMessage(MessageKind::Warning,
                                "É necessário cancelar a(s) nota(s) referente(s) a este pedido! ");
         }},
        {4,
         [&] {
             user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
             user.expectMessage(MessageKind::Confirmation,
                                "O pedido que está tentando cancelar está vinculado ao "
                                "roteirizador 42, deseja realmente cancelar o pedido?",
                                ModalResult::No);
         }},
        {1,
         [&] {
             user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
             escolheMotivo("");
             user.expectMessage(MessageKind::Warning,
                                "É Necessário Informar o Motivo de Cancelamento!");
         }},
    };
    abre();
    for (const Case& c : cases) {
        ASSERT_TRUE(lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(c.seq)));
        c.roteiro();
        user.click(*lista->B_Cancela);
        // Nothing left pending means that every scripted message did appear; the unchanged
        // situation alone would not show why the order was refused.
        EXPECT_EQ(user.pending(), 0u) << c.seq;
        EXPECT_EQ(situacao(c.seq), "E") << c.seq;
    }
}

TEST_F(Cancellation, AnInvoicedOrderWithOnlyCancelledInvoicesAsksTwice) {
    nota(2, "C");
    foca(2);
    // Checked with ASSERT because the second question depends on the order counting as invoiced;
    // without that the rest of the test would prove nothing.
    ASSERT_EQ(lista->MainTable.fieldByName("CONDICAO_PEDIDO").asString(), "FATURADO");
    user.expectMessage(MessageKind::Confirmation, kPergunta, ModalResult::Yes);
    user.expectMessage(MessageKind::Confirmation, "Confirma o cancelamento do pedido?",
                       ModalResult::Yes);
    escolheMotivo("Desistência do cliente");
    user.click(*lista->B_Cancela);
    EXPECT_EQ(situacao(2), "C");
}

// The right is withdrawn after the list has opened, so the button still reflects the old one. The
// handler has to check the right again by itself and return without asking anything.
TEST_F(Cancellation, AStaleButtonDoesNothing) {
    foca(1);
    funcionario("CANCELAR_PEDIDO = 0");
    // Calls the handler directly, so the outcome does not depend on whether the button would still
    // accept a click.
    user.act(lista, [&] { lista->B_CancelaClick(lista->B_Cancela); });
    EXPECT_EQ(situacao(1), "E");
}

}  // namespace
