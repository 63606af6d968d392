// Cancelling a card-paid order from the list against a fake checkout service on 127.0.0.1: the
// consult, the void and the link's deletion, each refusal with its wrapped text and a retry, and
// the species that never reach the service.
#include <gtest/gtest.h>

#include <optional>

#include "orders/list/U_DigitacaoPedidoCancelamento.h"
#include "tests/orders/CheckoutClient.h"
#include "tests/orders/list/ListCommandsFixture.h"
#include "tests/support/web/FakeHttpService.h"

namespace {

using orders::testing::CheckoutClient;
using orders::testing::ListCommandsTest;
using U_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento;
using ui::MessageKind;
using ui::ModalResult;
using web::testing::respond;

// The consult's answer for link L1: one paid order, ON1. That number is what the void request must
// carry in its path, so it ties this text to the routes in the tests.
constexpr const char* kPagamentos =
    R"({"productId":"L1","orders":[{"orderNumber":"ON1","payment":)"
    R"({"createdDate":"2024-03-15T10:00:00","status":"Paid","price":50000}}]})";

// Runs the cancellation against a local HTTP service whose answers each test sets beforehand, and
// compares the requests it received, in order, with the ones expected.
class CardCancellation : public ListCommandsTest {
  protected:
    void SetUp() override {
        ListCommandsTest::SetUp();
        // The checkout client connects on its own with the library's data module's parameters.
        database->detach();
        // The fixture's own data module must be gone before the client below brings up its own on
        // the same application.
        database.reset();
        checkout.emplace(app, db.folder(), db.connection(), erpdb::testing::TestDatabase::kUser,
                         erpdb::testing::TestDatabase::kPassword);
        // Points integration 7 at the fake service and ties each action to its path, which is why
        // consult and deletion arrive under /api/links and the void under /api/orders.
        CheckoutClient::integracao(conn(), 7, service.url(),
                                   {{"ConsultarPagamentoIDLink", "links"},
                                    {"CancelarTransacao", "orders"},
                                    {"ExcluirLinkPagamento", "links"}});
        // 2: card, integrated; 3: card, not integrated.
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (2, 'Cartão', 'CT', 1, 7)");
        // Differs from species 2 in TIPO_INTEGRACAO_API and description only and names the same
        // integration, so it is that type that keeps the service from being called.
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (3, 'Cartão manual', 'CT', 2, 7)");
        exec("INSERT INTO QUARN_VEN.MOTIVO_CANCELAMENTO VALUES (2, 'Desistência do cliente')");
        exec(
            "UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2, VALOR = 500, ID_LINK = 'L1' "
            "WHERE SEQUENCIAL_PEDIDO = 1");
    }
    void TearDown() override {
        // The client was built on the fixture's application and database, so it has to go before
        // the base class takes those down.
        checkout.reset();
        ListCommandsTest::TearDown();
    }

    // Reads one column of order 1, the only order used here; null and a missing row both give an
    // empty text.
    std::string coluna(const std::string& nome) {
        auto r =
            conn().execute("SELECT " + nome + " FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
        return r.rows.empty() || r.rows[0][0].isNull() ? "" : r.rows[0][0].asText();
    }
    // Gives every request in order of arrival. Comparing the whole list also shows that no further
    // call was made.
    std::vector<std::string> chamadas() {
        std::vector<std::string> r;
        for (const auto& req : service.requests()) r.push_back(req.method + " " + req.target);
        return r;
    }
    // Cancels order 1 with a motive; `erros`: the texts the service's refusals show, one per
    // confirmation (the user confirms again after each), before the dialog closes or the user
    // leaves it.
    void cancela(const std::vector<std::string>& erros = {}, bool desiste = false) {
        abre();
        ASSERT_TRUE(lista->MainTable.locate("SEQUENCIAL_PEDIDO", data::Variant(1)));
        user.expectMessage(MessageKind::Confirmation, "Deseja cancelar o pedido selecionado ?",
                           ModalResult::Yes);
        user.expectModal<TF_DigitacaoPedidoCancelamento>(
            "F_DigitacaoPedidoCancelamento", [=, this](TF_DigitacaoPedidoCancelamento& f) {
                user.choose(*f.cmbMotivo, "Desistência do cliente");
                // With n expected errors there are up to n + 1 confirmations: for one error the
                // first click is refused and the second goes through. With `desiste` the loop
                // stops after n clicks and the user leaves the dialog, so one error means a single
                // click.
                for (std::size_t i = 0; i <= erros.size() && f.modalResult() == ModalResult::None;
                     ++i) {
                    if (i == erros.size() && desiste) break;
                    user.click(*f.btnConfirmar);
                }
                if (f.modalResult() == ModalResult::None) user.click(*f.B_Sair);
            });
        for (const std::string& e : erros)
            user.expectMessage(MessageKind::Error, e, ModalResult::OK,
                               ui::testing::Match::Contains);
        user.click(*lista->B_Cancela);
    }

    web::testing::FakeHttpService service;
    std::optional<CheckoutClient> checkout;
};

// The full path: the consult finds ON1, the void uses it, and the link is deleted last. Only then
// does the order become 'C'.
TEST_F(CardCancellation, ConsultVoidAndDeleteThenTheOrderIsCancelled) {
    service.route("GET", "/api/links/L1/payments", respond(200, kPagamentos));
    service.route("PUT", "/api/orders/ON1/void", respond(200, R"({"status":10})"));
    service.route("DELETE", "/api/links/L1", respond(204));
    cancela();
    EXPECT_EQ(chamadas(),
              (std::vector<std::string>{"GET /api/links/L1/payments", "PUT /api/orders/ON1/void",
                                        "DELETE /api/links/L1"}));
    EXPECT_EQ(coluna("SITUACAO"), "C");
}

// A consult answered 404 is taken as no payment to void and not as an error, so the cancellation
// goes on to the link's deletion.
TEST_F(CardCancellation, AConsultAnswered404VoidsNothingDeletesTheLinkAndCancels) {
    service.route("GET", "/api/links/L1/payments", respond(404, R"({"message":"Not found"})"));
    service.route("DELETE", "/api/links/L1", respond(204));
    cancela();
    EXPECT_EQ(chamadas(),
              (std::vector<std::string>{"GET /api/links/L1/payments", "DELETE /api/links/L1"}));
    EXPECT_EQ(coluna("SITUACAO"), "C");
}

TEST_F(CardCancellation, ARefusedVoidKeepsTheDialogOpenAndARetryGoesOn) {
    // With the order number already stored, the consult is skipped; that is why no GET is routed
    // or expected.
    exec("UPDATE QUARN_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ON1' WHERE SEQUENCIAL_PEDIDO = 1");
    // Two answers for the same route are given in turn: the first void is refused with 400, the
    // retry gets 200.
    service.route("PUT", "/api/orders/ON1/void", respond(400, R"({"message":"Recusado"})"));
    service.route("PUT", "/api/orders/ON1/void", respond(200, R"({"status":10})"));
    service.route("DELETE", "/api/links/L1", respond(204));
    cancela({"Erro cancelamento Cielo (CancelarTransacao) \r"});
    EXPECT_EQ(chamadas(),
              (std::vector<std::string>{"PUT /api/orders/ON1/void", "PUT /api/orders/ON1/void",
                                        "DELETE /api/links/L1"}));
    EXPECT_EQ(coluna("SITUACAO"), "C");
}

// The stored card situation 'C' skips the void, so the deletion is the first and only call. When
// it fails the order must stay 'E', even though the dialog was confirmed with a valid motive.
TEST_F(CardCancellation, ARefusedDeletionLeavesTheOrderAsItWas) {
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ON1', CARTAO_SITUACAO = 'C' "
        "WHERE SEQUENCIAL_PEDIDO = 1");
    service.route("DELETE", "/api/links/L1", respond(500, R"({"message":"Falhou"})"));
    cancela({"Erro cancelamento Cielo(ExcluirLinkPagamento) \r"}, true);
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"DELETE /api/links/L1"}))
        << "an already voided payment is not voided again";
    EXPECT_EQ(coluna("SITUACAO"), "E");
}

// Two reasons for making no call, with different ends: species 3 leaves the order at 'E', while an
// integrated species without a link has nothing to undo at the service and cancels normally.
TEST_F(CardCancellation, NoLinkOrASpeciesNotIntegratedCallsNothing) {
    exec("UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_PEDIDO = 1");
    cancela();
    EXPECT_EQ(coluna("SITUACAO"), "E") << "not integrated: the dialog closes silently";
    exec(
        "UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2, ID_LINK = NULL "
        "WHERE SEQUENCIAL_PEDIDO = 1");
    // The first list was loaded before the update above. It is destroyed so that the second
    // cancellation starts from a newly opened one that reads the order as it is now.
    app.destroyComponent(*lista);
    cancela();
    EXPECT_EQ(coluna("SITUACAO"), "C");
    // Checked once at the end, so it covers both attempts.
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
