// The demo's card order 132 cancelled from the order list by the headless scripted user, against
// a fake checkout service on 127.0.0.1 in place of the demo's checkout integration: the list's
// cancellation consults the payments of the order's own payment link, voids the payment found,
// deletes the link, and the order ends cancelled.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "orders/list/U_DigitacaoPedidoCancelamento.h"
#include "tests/orders/CheckoutClient.h"
#include "tests/orders/demo/DemoOrderFixture.h"
#include "tests/support/web/FakeHttpService.h"

namespace orders::testing {
namespace {

using U_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento;
using ui::MessageKind;
using ui::ModalResult;
using web::testing::respond;

class DemoCardCancellation : public DemoOrderTest {
  protected:
    void SetUp() override {
        DemoOrderTest::SetUp();
        // The checkout client connects on its own with the library's data module's parameters.
        database->detach();
        database.reset();
        checkout.emplace(app, db.folder(), *session, "DEMO", kDemoPassword);
        // The integration 1 the demo's card species names, on the fake service.
        CheckoutClient::integracao(*session, 1, service.url(),
                                   {{"ConsultarPagamentoIDLink", "links"},
                                    {"CancelarTransacao", "orders"},
                                    {"ExcluirLinkPagamento", "links"}});
    }
    void TearDown() override {
        checkout.reset();
        DemoOrderTest::TearDown();
    }

    std::vector<std::string> chamadas() {
        std::vector<std::string> r;
        for (const auto& req : service.requests()) r.push_back(req.method + " " + req.target);
        return r;
    }

    web::testing::FakeHttpService service;
    std::optional<CheckoutClient> checkout;
};

TEST_F(DemoCardCancellation, TheListCancelsTheCardOrderThroughItsPaymentLink) {
    service.route("GET", "/api/links/demo-link-132/payments",
                  respond(200, R"({"productId":"demo-link-132","orders":[{"orderNumber":"ON132",)"
                               R"("payment":{"createdDate":"2026-01-05T10:00:00","status":"Paid",)"
                               R"("price":38940}}]})"));
    service.route("PUT", "/api/orders/ON132/void", respond(200, R"({"status":10})"));
    service.route("DELETE", "/api/links/demo-link-132", respond(204));

    abreLista();
    user.type(*lista->Word_Search, "132");
    user.click(*lista->B_Localiza);
    ASSERT_EQ(lista->MainTable.recordCount(), 1);
    EXPECT_EQ(lista->MainTable.fieldByName("DESCRICAO_CARTAO_SITUACAO").asString(),
              "Aguardando Aprovação Financeira");
    ASSERT_TRUE(lista->B_Cancela->isEnabled());

    user.expectMessage(MessageKind::Confirmation, "Deseja cancelar o pedido selecionado ?",
                       ModalResult::Yes);
    user.expectModal<TF_DigitacaoPedidoCancelamento>(
        "F_DigitacaoPedidoCancelamento", [this](TF_DigitacaoPedidoCancelamento& f) {
            user.choose(*f.cmbMotivo, "Desistência do cliente");
            user.click(*f.btnConfirmar);
        });
    user.click(*lista->B_Cancela);
    EXPECT_EQ(user.pending(), 0u);

    EXPECT_EQ(chamadas(), (std::vector<std::string>{"GET /api/links/demo-link-132/payments",
                                                    "PUT /api/orders/ON132/void",
                                                    "DELETE /api/links/demo-link-132"}));
    EXPECT_EQ(lido("SELECT SITUACAO || ' ' || SEQUENCIAL_MOTIVO_CANCELAMENTO || ' ' || "
                   "ORDER_NUMBER_LINK || ' ' || NVL(ID_LINK, '-') FROM QUARN_VEN.PEDIDO "
                   "WHERE SEQUENCIAL_PEDIDO = 32"),
              "C 2 ON132 -");
    EXPECT_EQ(lista->MainTable.fieldByName("SITUACAO").asString(), "C")
        << "the list reopened on the cancelled order";
}

}  // namespace
}  // namespace orders::testing
