// The payment-link client and its connector against a fake checkout service on 127.0.0.1: the
// requests it sends, what it writes to the order and its history, and the call log.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "integration/Cielo.API.Checkout.h"
#include "integration/VantorixCheckout.API.Conn.h"
#include "tests/integration/IntegrationTest.h"

namespace {

using Cielo::API::Checkout::TCieloCheckout;
using VantorixCheckout::API::Conn::TVantorixCheckoutConn;
using web::testing::closeWithoutAnswer;
using web::testing::respond;

// The canned answer to creating or querying a link. Its price is in cents, so 15000 matches the
// order's 150.00, and its expiration carries a -03:00 offset, which the creation test expects to
// find stored as 13:00.
constexpr const char* kLink =
    "{\"id\":\"L1\",\"shortUrl\":\"https://x/"
    "a\",\"price\":15000,\"expirationDate\":\"2024-05-01T10:00:00-03:00\"}";

// Gives the tests one order, 501, with a single item of 10 x 15 = 150, billed through API 7, which
// points at the fake service. The tests call the client with key 501 and then check both the
// requests the service received and the rows left in the database.
class CheckoutTest : public integration_test::IntegrationTest {
  protected:
    void SetUp() override {
        // The limit is set through a static function, so it outlives the fixture object; TearDown
        // sets it back to zero. The short value keeps a call that gets no answer from holding up
        // the run.
        TVantorixCheckoutConn::testing_defineTempoLimite(std::chrono::milliseconds(1500));
        // Three details here carry weight in later tests: the URL ends in a slash and must still
        // give "/api/links", the user has blanks around it that must not reach the Basic header,
        // and the token is valid for another day, so no token call happens unless a test changes
        // VALIDADE_TOKEN.
        exec(
            "INSERT INTO QUARN_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, "
            "TOKEN, VALIDADE_TOKEN) "
            "VALUES (7, 'Checkout', '" +
            service.url() + "/api/', ' cliente-id ', 'segredo-api', 'T0', SYSDATE + 1)");
        // Pairs a resource name with its path below the API URL; the path is kept in the
        // STORED_PROCEDURE column. "links" thus becomes "/api/links". Deleting a row disables that
        // operation, as ResourcesNotEnabledSendAndWriteNothing does.
        const char* recursos[][2] = {{"Token", "oauth/token"},
                                     // clang-format off
                                 {"CriarLinkPagamento", "links"},
                                 {"AtualizarLinkPagamento", "links"},
                                 {"ExcluirLinkPagamento", "links"},
                                 {"ConsultarLinkPagamento", "links"},
                                 {"ConsultarPagamentoIDLink", "links"},
                                 {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                                 {"CapturarTransacao", "orders"},
                                     // clang-format on
                                     {"CancelarTransacao", "orders"}};
        // Ids run from 1 to 9 in array order, which makes Token resource 1.
        // AFailingLogWriteLeavesTheOutcome uses that id for the log row it inserts.
        int id = 1;
        for (auto& r : recursos) {
            exec(
                "INSERT INTO QUARN_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                "ID_INTEGRACAO_API, NOME_RECURSO, "
                "STORED_PROCEDURE) VALUES (" +
                std::to_string(id++) + ", 7, '" + r[0] + "', '" + r[1] + "')");
        }
        // Species 2 is the one order 501 uses. Species 3 below differs in its integration type, 2
        // instead of 1, and exists so that the guard test can switch the order to a species the
        // client refuses.
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (2, 'Cartão', 'CT', 1, 7)");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (3, 'Boleto', 'BL', 2, 7)");
        // The description is longer than the 20 characters that reach the link's text, where it
        // ends at "Resfr". The net weight of 1.5 does not show in the request: the item below is
        // sold by 'K', and its quantity of 10 is sent as 10000.
        exec(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "PESO_LIQUIDO, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (1, 'P1', 'Picanha Bovina Resfriada Especial', 1.5, "
            "'KG')");
        // The key 501 and the number 9001 are different on purpose of the checks: callers pass the
        // key, while the request body shows the number, as in "Pedido (9001)".
        exec(
            "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "DATA_EMISSAO, SITUACAO, "
            "ID_ESPECIE_COBRANCA, VALOR, DATA_ENTREGA) VALUES (501, '9001', 1, SYSDATE, 'E', 2, "
            "150, SYSDATE + 2)");
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (1, 501, 1, 'K', 10, 15)");
    }
    // Clears the time limit before the base class tears down, so that the static setting does not
    // leak into tests outside this fixture.
    void TearDown() override {
        TVantorixCheckoutConn::testing_defineTempoLimite(std::chrono::milliseconds(0));
        IntegrationTest::TearDown();
    }
    // A committed link with its history row (amount sent 150) and the checkout order number.
    void comLink(const std::string& idLink = "L1", const std::string& orderNumber = "O-1") {
        // Both arguments are pasted into the SQL as they are, so they must not contain a single
        // quote. An empty orderNumber is written as NULL, the state of an order whose payment has
        // not been seen yet.
        exec("UPDATE QUARN_VEN.PEDIDO SET ID_LINK = '" + idLink +
             "', URL_LINK = 'https://x/a', CARTAO_SITUACAO = 'P', "
             "ORDER_NUMBER_LINK = " +
             (orderNumber.empty() ? std::string("NULL") : "'" + orderNumber + "'") +
             " WHERE SEQUENCIAL_PEDIDO = 501");
        // This row counts in later assertions: after comLink, a history count of 1 means the
        // operation under test wrote nothing. Its validity lies five days ahead, so the
        // authorisation is current unless a test moves it back.
        exec(
            "INSERT INTO QUARN_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
            "SEQUENCIAL_PEDIDO, OPERACAO, "
            "VALOR, STATUS, VIGENCIA_AUTORIZACAO) VALUES "
            "(QUARN_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 501, 'A', 150, 1, SYSDATE + 5)");
    }
    // Takes any SQL expression over the order's columns, not just a name. Oracle joins NULL as
    // empty text, so an expected value such as "E P " with its trailing blank means that the last
    // column is NULL.
    std::string pedido(const std::string& coluna) {
        return outra("SELECT " + coluna + " FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 501");
    }
    // Takes the newest row by highest id, which relies on ids coming from the growing sequence.
    // With an empty table the subquery yields NULL and no row matches.
    std::string ultimoHistorico(const std::string& colunas) {
        return outra(
            "SELECT " + colunas +
            " FROM QUARN_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO = "
            "(SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM "
            "QUARN_VEN.HISTORICO_TRANSACAO_CARTAO)");
    }
    // Counts the whole table without filtering by order, which is enough because the fixture has a
    // single order.
    int historicos() {
        return contagem("SELECT COUNT(*) FROM QUARN_VEN.HISTORICO_TRANSACAO_CARTAO");
    }
};

TEST_F(CheckoutTest, CreatingALinkPostsTheBodyAndRecordsTheLinkCommitted) {
    service.route("POST", "/api/links", respond(201, kLink));
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().CriarLinkPagamento("501", retorno), "OK");
    // The out parameter receives the service's body unchanged, while the return value carries the
    // outcome.
    EXPECT_EQ(retorno, kLink);
    const auto got = service.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].header("Authorization"), "Bearer T0");
    EXPECT_EQ(got[0].header("Content-Type"), "application/json");
    // The whole body is compared as text, so field order and padding matter. Price is 150 x 100 =
    // 15000 and weight is 10 x 1000 = 10000, both sent as strings; the description keeps 20
    // characters of the product name and writes numbers with a decimal comma.
    EXPECT_EQ(
        got[0].body,
        "{\"Type\":\"Asset\",\"name\":\"Pedido (9001)\",\"description\":\"Picanha Bovina Resfr -   "
        "  10,000(KG) - "
        "   R$150,00|\",\"showDescription\":\"true\",\"price\":\"15000\",\"weight\":\"10000\","
        "\"shipping\":{\"type\":\"Free\"},\"SoftDescriptor\":\"Pedido9001\"}");
    // Seen by another session: the connector committed on its own.
    EXPECT_EQ(pedido("ID_LINK || ' ' || URL_LINK || ' ' || SITUACAO || ' ' || CARTAO_SITUACAO || ' "
                     "' || PERCENTUAL_PRE_AUTORIZACAO"),
              "L1 https://x/a E P 100");
    // The link's expiration, 10:00 at -03:00, is stored as 13:00, that is, converted to UTC. The
    // amount goes back to 150 from the order's side of the cents conversion.
    EXPECT_EQ(
        ultimoHistorico(
            "OPERACAO || ' ' || STATUS || ' ' || VALOR || ' ' || LINK_PREAUTORIZACAO || ' ' || "
            "TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI')"),
        "A 1 150 https://x/a 01/05/2024 13:00");
    EXPECT_EQ(
        outra("SELECT URL_LINK FROM QUARN_VEN.NOTIFICACAO_LINK_PGTO WHERE SEQUENCIAL_PEDIDO = 501"),
        "https://x/a");
    // The log key is the order's key, not its number. RESOLVE_INTEGRACAO is 0 after a success; the
    // failures in EachHttpOutcomeIsLoggedAndNoSecretReachesTheLog leave 1.
    EXPECT_EQ(outra("SELECT IDENTIFICADOR || '|' || CHAVE || '|' || SITUACAO || '|' || "
                    "RESOLVE_INTEGRACAO FROM QUARN_MAT.INTEGRACAO_LOG"),
              "INCLUSÃO|501|Integração Concluida|0");
    EXPECT_EQ(outra("SELECT ULTIMA_MENSAGEM FROM QUARN_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = "
                    "'CriarLinkPagamento'"),
              "Integração OK");
}

TEST_F(CheckoutTest, GuardsRefuseBeforeAnyRequest) {
    // One refused call per row. The rows share one database and are not reset in between, so what
    // a preparo changes is still there for the rows after it, and reordering them changes what
    // they test.
    struct Linha {
        // Besides labelling a failure, the id selects the extra preparation in the loop: renaming
        // "amounts" or "no-link" without changing the comparisons there would silently skip it.
        const char* id;
        std::string preparo;
        std::string pedido;
        int operacao;  // 0 create, 1 delete link, 2 capture, 3 void, 4 order-number query
        std::string mensagem;
    } linhas[] = {
        {"no-order", "", "999", 0, "Pedido não foi encontrado, Verifique."},
        {"not-a-number", "", "abc", 0, "Pedido não foi encontrado, Verifique."},
        {"species", "UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3", "501", 0,
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        {"no-link", "", "501", 1, "ID Link Checkout Cielo não localizado, Verifique."},
        {"no-order-number", "UPDATE QUARN_VEN.PEDIDO SET ID_LINK = 'L1'", "501", 4,
         "Order Number Link não gerado para o pedido, Verifique."},
        {"cancelled",
         "UPDATE QUARN_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'O-1', CARTAO_SITUACAO = 'C'", "501", 3,
         "A Transação já está cancelado no sistema Cielo, Verifique."},
        {"amounts",
         "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR) VALUES (1, 200)", "501",
         2,
         "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
         "Crédito, Verifique."},
    };
    // Ties order 501 to receivable title 1 before that title exists. The title arrives with the
    // "amounts" row, where its 200 stands against an order of 150.
    exec(
        "INSERT INTO QUARN_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_TITULO_RECEBER, "
        "SEQUENCIAL_PEDIDO) VALUES (1, 501)");
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.id);
        if (!l.preparo.empty()) exec(l.preparo);
        // The preceding row left the order cancelled. Setting it back to 'P' lets the capture get
        // as far as comparing amounts; preparo is already taken by the INSERT of the title.
        if (std::string(l.id) == "amounts")
            exec("UPDATE QUARN_VEN.PEDIDO SET CARTAO_SITUACAO = 'P', ID_ESPECIE_COBRANCA = 2");
        // Undoes the species 3 set by the row before, so that the refusal comes from the missing
        // link and not from the species again.
        if (std::string(l.id) == "no-link")
            exec("UPDATE QUARN_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2");
        std::string retorno;
        TCieloCheckout c;
        std::string resultado;
        switch (l.operacao) {
            case 0:
                resultado = c.CriarLinkPagamento(l.pedido, retorno);
                break;
            case 1:
                resultado = c.ExcluirLinkPagamento(l.pedido, retorno);
                break;
            case 2:
                resultado = c.CapturarTransacao(l.pedido, retorno);
                break;
            case 3:
                resultado = c.CancelarTransacao(l.pedido, retorno);
                break;
            default:
                resultado = c.ConsultarPagamentoCheckoutOrderNumber(l.pedido, retorno);
                break;
        }
        EXPECT_EQ(resultado, l.mensagem);
        // A refusal is reported through the return value alone; the out parameter stays empty
        // because there is no answer from the service to hand over.
        EXPECT_EQ(retorno, "");
    }
    // Checked once after the loop, so a single request or history row from one of the seven cases
    // is enough to fail the test.
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(historicos(), 0);
}

TEST_F(CheckoutTest, CaptureAndVoidSendTheInvoicedAmountWhenItDiffers) {
    comLink();
    service.route("PUT", "/api/orders/O-1/capture", respond(200, "{\"status\":2}"));
    service.route("PUT", "/api/orders/O-1/void", respond(200, "{\"status\":1}"));
    std::string retorno;
    // With no receivable title linked to the order, the capture goes out without an amount and the
    // history takes the 150 that was sent with the link.
    EXPECT_EQ(TCieloCheckout().CapturarTransacao("501", retorno), "OK");
    EXPECT_EQ(service.requests().back().target, "/api/orders/O-1/capture");
    EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || VALOR"), "V 2 150");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "A");

    // From here on the invoice is 120 while 150 was sent. The difference makes the client add the
    // amount in cents, 120 x 100 = 12000, and record 120 in the history.
    exec("INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR) VALUES (1, 120)");
    exec(
        "INSERT INTO QUARN_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_TITULO_RECEBER, "
        "SEQUENCIAL_PEDIDO) VALUES (1, 501)");
    // Puts an 'A' row of 150 on top of the 'V' row left by the first capture, so that the newest
    // history entry is again an authorisation. The order itself stays at 'A' in CARTAO_SITUACAO,
    // which does not stop a second capture.
    exec(
        "INSERT INTO QUARN_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
        "SEQUENCIAL_PEDIDO, OPERACAO, "
        "VALOR, STATUS) VALUES (QUARN_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 501, 'A', 150, "
        "1)");
    service.route("PUT", "/api/orders/O-1/capture", respond(200, "{\"status\":2}"));
    retorno.clear();
    EXPECT_EQ(TCieloCheckout().CapturarTransacao("501", retorno), "OK");
    EXPECT_EQ(service.requests().back().target, "/api/orders/O-1/capture?amount=12000");
    EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || VALOR"), "V 2 120");

    // A void answered "processing" is recorded as cancelled; the amount sent is the invoice's.
    exec(
        "INSERT INTO QUARN_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
        "SEQUENCIAL_PEDIDO, OPERACAO, "
        "VALOR, STATUS) VALUES (QUARN_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 501, 'A', 150, "
        "1)");
    retorno.clear();
    EXPECT_EQ(TCieloCheckout().CancelarTransacao("501", retorno), "OK");
    EXPECT_EQ(service.requests().back().target, "/api/orders/O-1/void?amount=12000");
    EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || VALOR"), "C 1 120");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "C");
}

TEST_F(CheckoutTest, CaptureNotAcceptedWritesNothing) {
    comLink();
    const int antes = historicos();
    // Status codes that a capture must not take as success, with the text each one yields. Code 2
    // is the accepted one, used in the test above; 1 is refused here although a void accepts it.
    // Codes 1 and 6 share a text.
    const std::pair<int, const char*> casos[] = {
        {1, "Transação em processamento"}, {3, "Transação não autorizada"},
        {4, "Transação expirada"},         {5, "Transação cancelada pelo logista"},
        {6, "Transação em processamento"}, {8, "Transação cancelada pelo cliente"}};
    for (const auto& [codigo, texto] : casos) {
        SCOPED_TRACE(codigo);
        // The path is the same in each round, so the answer is set again before the call to carry
        // the next code.
        service.answerAlways("PUT", "/api/orders/O-1/capture",
                             respond(200, "{\"status\":" + std::to_string(codigo) + "}"));
        std::string retorno;
        EXPECT_EQ(TCieloCheckout().CapturarTransacao("501", retorno),
                  std::string("Erro ao capturar a transação: ") + texto);
    }
    // The comparison is with the count before the loop, so it covers the six refusals together;
    // the order likewise still has the 'P' that comLink gave it.
    EXPECT_EQ(historicos(), antes);
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "P");
}

TEST_F(CheckoutTest, PaymentsOfTheLinkFollowTheEventTable) {
    // Maps a payment status to what it must leave behind. For example, "Denied" gives "C R O-9" on
    // the order and "C 3 150" in the history. The statuses come in mixed case because the lookup
    // ignores the case of plain letters.
    struct Caso {
        const char* status;
        const char* pedido;     // SITUACAO CARTAO_SITUACAO ORDER_NUMBER_LINK
        const char* historico;  // OPERACAO STATUS VALOR, "" when nothing is written
    } casos[] = {
        // clang-format off
      {"Paid", "A A O-9", "P 2 150"},      {"AUTHORIZED", "A A O-9", "P 7 150"}, {"Denied", "C R O-9", "C 3 150"},
      {"expired", "C C O-9", "C 4 150"},   {"Voided", "C C O-9", "C 5 150"},     {"Chargeback", "C C O-9", "C 8 150"},
      {"pEnDiNg", "E P ", ""},             {"Not Finished", "E P ", ""},         {"não finalizado", "E P ", ""},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // The previous round may have closed the order and added history, so both are put back.
        // Passing an empty order number to comLink leaves ORDER_NUMBER_LINK NULL, and an O-9 found
        // afterwards can only have come from the answer.
        exec("DELETE FROM QUARN_VEN.HISTORICO_TRANSACAO_CARTAO");
        exec(
            "UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'E', CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK "
            "= NULL");
        comLink("L1", "");
        service.answerAlways(
            "GET", "/api/links/L1/payments",
            respond(
                200,
                std::string("{\"productId\":\"P\",\"orders\":[{\"orderNumber\":\"O-9\",\"payment\":"
                            "{\"createdDate\":\"2024-03-14T09:00:00-03:00\",\"status\":\"") +
                    c.status + "\",\"price\":15000}}]}"));
        std::string retorno;
        EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("501", retorno), "OK");
        // The key is asked for in lower case while the answer spells it "orderNumber": the lookup
        // ignores case. This holds for the pending statuses too, where the number is in the answer
        // but is not stored on the order.
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, "ordernumber"), "O-9");
        EXPECT_EQ(pedido("SITUACAO || ' ' || CARTAO_SITUACAO || ' ' || ORDER_NUMBER_LINK"),
                  c.pedido);
        if (*c.historico == '\0') {
            // The one row is the one comLink inserted.
            EXPECT_EQ(historicos(), 1);
        } else {
            EXPECT_EQ(historicos(), 2);
            EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || VALOR"), c.historico);
            // The event date comes from createdDate, converted from 09:00 at -03:00 to 12:00 UTC.
            EXPECT_EQ(ultimoHistorico("TO_CHAR(DATA_EVENTO, 'DD/MM/YYYY HH24:MI')"),
                      "14/03/2024 12:00");
        }
    }
}

// An answer nested 100,000 deep (600 kB) before its orders: the lookup walks all of it without
// taking the process down, finding a number at the bottom or after it.
TEST_F(CheckoutTest, OrderNumberIsFoundInAnAnswerNested100000Deep) {
    comLink("L1", "");
    // Wraps fundo, the members of the innermost object, in 100,000 levels. A level costs five
    // characters to open and one to close, which gives the 600,000 bytes checked below. The
    // "extra" member stands before "orders", so the lookup meets the nested part first.
    const auto resposta = [](const std::string& fundo) {
        std::string abre, fecha;
        for (int i = 0; i < 100'000; ++i) abre += "{\"a\":", fecha += "}";
        return "{\"extra\":" + abre + "{" + fundo + "}" + fecha +
               ",\"productId\":\"P\",\"orders\":[{\"orderNumber\":\"O-9\",\"payment\":{"
               "\"createdDate\":"
               "\"2024-03-14T09:00:00-03:00\",\"status\":\"Pending\",\"price\":15000}}]}";
    };
    // An innermost object with no number, or with an empty one, does not end the search, which
    // goes on to O-9 in "orders". A non-empty number at the bottom wins because it is met first.
    const struct {
        std::string fundo, esperado;
    } casos[] = {
        {"", "O-9"}, {"\"orderNumber\":\"\"", "O-9"}, {"\"orderNumber\":\"FUNDO\"", "FUNDO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fundo);
        service.answerAlways("GET", "/api/links/L1/payments", respond(200, resposta(c.fundo)));
        std::string retorno;
        // The status in the answer is "Pending", which changes neither order nor history, so the
        // rounds need no reset in between.
        ASSERT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("501", retorno), "OK");
        EXPECT_GT(retorno.size(), 600'000u);
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, "orderNumber"), c.esperado);
    }
}

// A payment status that is no text but an array nested 100,000 deep is an unknown status: the
// order and its history stay as they were, and the process stays up.
TEST_F(CheckoutTest, AStatusNested100000DeepIsAnUnknownStatus) {
    comLink("L1", "");
    // Brackets only, 100,000 opening and as many closing. It is inserted without quotes, so the
    // JSON is valid and the status really is an array and not a string.
    const std::string status = std::string(100'000, '[') + std::string(100'000, ']');
    service.answerAlways(
        "GET", "/api/links/L1/payments",
        respond(200,
                "{\"productId\":\"P\",\"orders\":[{\"orderNumber\":\"O-9\",\"payment\":{"
                "\"createdDate\":\"2024-03-14T09:00:00-03:00\",\"status\":" +
                    status + ",\"price\":15000}}]}"));
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("501", retorno), "OK");
    // The trailing blank shows that O-9 was not stored either: an unknown status leaves the order
    // number alone, just as a pending one does.
    EXPECT_EQ(pedido("SITUACAO || ' ' || CARTAO_SITUACAO || ' ' || ORDER_NUMBER_LINK"), "E P ");
    EXPECT_EQ(historicos(), 1);
}

TEST_F(CheckoutTest, PaymentByOrderNumberFollowsTheEventTable) {
    // Same idea as the table for links, with other results: a paid or authorised payment is
    // recorded with operation 'F' instead of 'P', and SITUACAO stays 'E' whatever the status.
    struct Caso {
        const char* status;
        const char* cartao;     // CARTAO_SITUACAO after the answer
        const char* historico;  // OPERACAO STATUS VALOR BANDEIRA CODIGO_AUTORIZACAO; "" when
                                // nothing is written
    } casos[] = {
        // clang-format off
      {"Paid", "A", "F 2 149,9 Visa A1"},   {"Authorized", "A", "F 7 149,9 Visa A1"},
      {"Denied", "R", "C 3 149,9 Visa A1"}, {"Chargeback", "C", "C 8 149,9 Visa A1"},
      {"Pending", "P", ""},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        exec("DELETE FROM QUARN_VEN.HISTORICO_TRANSACAO_CARTAO");
        exec("UPDATE QUARN_VEN.PEDIDO SET CARTAO_SITUACAO = NULL");
        comLink();
        exec("UPDATE QUARN_VEN.PEDIDO SET CARTAO_SITUACAO = 'P'");
        // The amount is taken from the cart item's unitPrice, 14990 cents, giving 149.9. It
        // differs from the order's 150 on purpose of the check: a row built from the order's own
        // value would fail.
        service.answerAlways(
            "GET", "/api/orders/O-1",
            respond(200,
                    std::string("{\"cart\":{\"items\":[{\"unitPrice\":14990}]},\"payment\":{"
                                "\"createdDate\":\"2024-03-14T09:00:00-03:00\",\"finishedDate\":"
                                "\"2024-03-14T10:00:00Z\",\"status\":\"") +
                        c.status + "\",\"authorizationCode\":\"A1\",\"brand\":\"Visa\"}}"));
        std::string retorno;
        EXPECT_EQ(TCieloCheckout().ConsultarPagamentoCheckoutOrderNumber("501", retorno), "OK");
        EXPECT_EQ(pedido("CARTAO_SITUACAO || ' ' || SITUACAO"), std::string(c.cartao) + " E");
        if (*c.historico == '\0') {
            EXPECT_EQ(historicos(), 1);
        } else {
            EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || TO_CHAR(VALOR) || ' ' "
                                      "|| BANDEIRA || ' ' || "
                                      "CODIGO_AUTORIZACAO"),
                      c.historico);
            // The validity is finishedDate plus 15 days: 14/03 10:00 UTC becomes 29/03 10:00.
            // Counting from createdDate would give 12:00 instead.
            EXPECT_EQ(ultimoHistorico("TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI')"),
                      "29/03/2024 10:00");
        }
    }
    // A cart without items leaves no amount: the row cannot be written.
    service.answerAlways(
        "GET", "/api/orders/O-1",
        respond(200,
                "{\"cart\":{\"items\":[]},\"payment\":{\"createdDate\":\"2024-03-14T09:00:00Z\","
                "\"finishedDate\":\"2024-03-14T10:00:00Z\",\"status\":\"Paid\"}}"));
    const int antes = historicos();
    std::string retorno;
    // Requires just that the call does not report success, without fixing the text. The count that
    // follows shows that no partial history row is left behind.
    EXPECT_NE(TCieloCheckout().ConsultarPagamentoCheckoutOrderNumber("501", retorno), "OK");
    EXPECT_EQ(historicos(), antes);
}

TEST_F(CheckoutTest, ExpiredAuthorizationTurnsAnEmpty404IntoAnExpiredPayment) {
    comLink("L1", "O-1");
    // Moves the end of the authorisation to yesterday. That date is what separates the two halves
    // of this test, since the service's answer is an empty 404 in both.
    exec("UPDATE QUARN_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE - 1");
    service.route("GET", "/api/links/L1/payments", respond(404));
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("501", retorno), "OK");
    // The service sent no body, so the client makes up an answer with status EXPIRED and processes
    // it like a real one. It holds no order number, and the O-1 already on the order is kept; the
    // history amount is 0.
    EXPECT_NE(retorno.find("\"status\":\"EXPIRED\""), std::string::npos);
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(retorno, "orderNumber"), "");
    EXPECT_EQ(pedido("SITUACAO || ' ' || CARTAO_SITUACAO || ' ' || ORDER_NUMBER_LINK"), "C C O-1");
    EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || VALOR"), "C 4 0");
    // The log keeps what really happened, a client-side failure with no returned JSON, even though
    // the call itself reported "OK".
    EXPECT_EQ(
        outra(
            "SELECT SITUACAO || '|' || NVL(JSON_RETORNO, '(vazio)') FROM QUARN_MAT.INTEGRACAO_LOG"),
        "Integração Pendente (Cliente)|(vazio)");

    // With the authorisation still current the same answer is a failure.
    exec("UPDATE QUARN_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE + 1");
    retorno.clear();
    // With an empty body nothing follows "Erro ao executar ". The errorCode "404" is no clue to
    // the HTTP status: a 500 and a dropped connection produce the same code in
    // EachHttpOutcomeIsLoggedAndNoSecretReachesTheLog.
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink("501", retorno),
              "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar \"}");
}

TEST_F(CheckoutTest, TokenRenewedWhenExpiredAndItsFailureStopsTheCall) {
    // A token without an expiry date counts as expired, so the next call has to fetch a new one
    // before its own request.
    exec("UPDATE QUARN_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL");
    comLink();
    service.route(
        "POST", "/api/oauth/token",
        respond(200, "{\"access_token\":\"T1\",\"token_type\":\"bearer\",\"expires_in\":3600}"));
    service.route("GET", "/api/links/L1", respond(200, kLink));
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().ConsultarLinkPagamento("501", retorno), "OK");
    // Two requests in a fixed order: the token call with Basic credentials, then the link query,
    // which must already carry T1 and not the stored T0. The new token and its expiry are also
    // saved for later calls.
    const auto got = service.requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].header("Authorization"),
              "Basic Y2xpZW50ZS1pZDpzZWdyZWRvLWFwaQ==");  // trimmed user
    EXPECT_EQ(got[1].header("Authorization"), "Bearer T1");
    EXPECT_EQ(outra("SELECT TOKEN || ' ' || TO_CHAR(VALIDADE_TOKEN, 'DD/MM/YYYY HH24:MI:SS') FROM "
                    "QUARN_MAT.INTEGRACAO_API"),
              "T1 15/03/2024 11:30:00");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_MAT.INTEGRACAO_LOG"),
              1);  // the token call is not logged

    exec("UPDATE QUARN_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = SYSDATE - 1");
    service.answerAlways("POST", "/api/oauth/token",
                         respond(401, "{\"error\":\"invalid_client\"}"));
    // Forgets the requests of the first half, so that a count of 1 below means the refused token
    // call was sent and the link query was not.
    service.clearRequests();
    retorno.clear();
    EXPECT_EQ(TCieloCheckout().ConsultarLinkPagamento("501", retorno),
              "Falha ao gerar novo token.");
    EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(CheckoutTest, EachHttpOutcomeIsLoggedAndNoSecretReachesTheLog) {
    comLink();
    std::string retorno;
    service.route("GET", "/api/links/L1", respond(500, "falhou"));
    EXPECT_EQ(
        TCieloCheckout().ConsultarLinkPagamento("501", retorno),
        "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar falhou\"}");
    // The raw body reaches the caller even on failure, while the return value wraps it in the
    // error JSON.
    EXPECT_EQ(retorno, "falhou");
    service.answerAlways("GET", "/api/links/L1", closeWithoutAnswer());
    retorno.clear();
    EXPECT_EQ(TCieloCheckout().ConsultarLinkPagamento("501", retorno),
              "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar \"}");
    // Log ids 1 and 2 follow the order of the two calls. A 500 is classed as a server failure and
    // a connection closed without an answer as unknown; both are marked with RESOLVE_INTEGRACAO 1.
    EXPECT_EQ(outra("SELECT SITUACAO || '/' || RESOLVE_INTEGRACAO FROM QUARN_MAT.INTEGRACAO_LOG "
                    "WHERE ID_INTEGRACAO_LOG = 1"),
              "Integração Pendente (Servidor)/1");
    EXPECT_EQ(outra("SELECT SITUACAO || '/' || RESOLVE_INTEGRACAO FROM QUARN_MAT.INTEGRACAO_LOG "
                    "WHERE ID_INTEGRACAO_LOG = 2"),
              "ERRO DESCONHECIDO/1");
    EXPECT_EQ(
        outra("SELECT MAX(MENSAGEM_RETORNO) FROM QUARN_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG "
              "= 1"),
        "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar falhou\"}");
    // Joins the text columns of both log rows so that one search per secret covers them. A new
    // text column in the log has to be added to this list to be covered.
    std::string tudo;
    for (int id : {1, 2})
        tudo += outra(
            "SELECT JSON_ENVIO || JSON_RETORNO || MENSAGEM_RETORNO || CHAVE || IDENTIFICADOR "
            "FROM QUARN_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_LOG = " +
            std::to_string(id));
    for (const char* segredo :
         {"segredo-api", "cliente-id", "T0", TestDatabase::kPassword, TestDatabase::kRolePassword})
        EXPECT_EQ(tudo.find(segredo), std::string::npos) << segredo;
}

TEST_F(CheckoutTest, ResourcesNotEnabledSendAndWriteNothing) {
    comLink();
    exec(
        "DELETE FROM QUARN_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO IN ('ExcluirLinkPagamento', "
        "'CriarLinkPagamento')");
    std::string retorno;
    // A resource without its row is skipped and still reported as "OK", so callers cannot conclude
    // from "OK" that something was sent. The link L1 survives the deletion call for the same
    // reason.
    EXPECT_EQ(TCieloCheckout().ExcluirLinkPagamento("501", retorno), "OK");
    EXPECT_EQ(TCieloCheckout().CriarLinkPagamento("501", retorno), "OK");
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(pedido("ID_LINK || ' ' || CARTAO_SITUACAO || ' ' || PERCENTUAL_PRE_AUTORIZACAO"),
              "L1 P 100");
    EXPECT_EQ(historicos(), 1);

    // An API without URL disables every resource.
    exec("UPDATE QUARN_MAT.INTEGRACAO_API SET URL = NULL");
    EXPECT_EQ(TCieloCheckout().ConsultarLinkPagamento("501", retorno), "OK");
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(CheckoutTest, TheLinkIdGoesAsOneSegmentAndTheDeletionClearsTheLink) {
    // Sent unescaped, this id would leave its place in the path: "links/a/../b?c" resolves to
    // "links/b" with a query "c". Escaping "/" as %2F and "?" as %3F keeps it a single segment;
    // the dots may stay.
    comLink("a/../b?c");
    service.route("DELETE", "/api/links/a%2F..%2Fb%3Fc", respond(204));
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().ExcluirLinkPagamento("501", retorno), "OK");
    ASSERT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(service.requests()[0].target, "/api/links/a%2F..%2Fb%3Fc");
    EXPECT_EQ(pedido("NVL(ID_LINK, '-') || ' ' || NVL(URL_LINK, '-') || ' ' || CARTAO_SITUACAO"),
              "- - C");
    // A deletion is recorded as cancelled with status 5 and no amount. The NVL turns that NULL
    // into '-', so that it cannot be confused with a stored 0, as the expired payment has.
    EXPECT_EQ(ultimoHistorico("OPERACAO || ' ' || STATUS || ' ' || NVL(TO_CHAR(VALOR), '-')"),
              "C 5 -");
    EXPECT_EQ(outra("SELECT IDENTIFICADOR FROM QUARN_MAT.INTEGRACAO_LOG"), "EXCLUSÃO");
}

TEST_F(CheckoutTest, CredentialsGoOnlyOverHttpsOrToThisMachine) {
    comLink();
    exec("UPDATE QUARN_MAT.INTEGRACAO_API SET URL = 'http://checkout.example.com/api'");
    std::string retorno;
    // The refusal comes back in the same error JSON as a failed request and is logged as a server
    // failure, although its cause is the configured URL. The other tests use plain http as well,
    // but towards 127.0.0.1.
    EXPECT_EQ(TCieloCheckout().ConsultarLinkPagamento("501", retorno),
              "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"URL API não usa https.\"}");
    EXPECT_EQ(outra("SELECT SITUACAO FROM QUARN_MAT.INTEGRACAO_LOG"),
              "Integração Pendente (Servidor)");
}

TEST_F(CheckoutTest, AFailingLogWriteLeavesTheOutcome) {
    // The log's next key is taken already: the log insert fails, the operation does not.
    exec(
        "INSERT INTO QUARN_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, SITUACAO) "
        "VALUES (1, 1, 'antiga')");
    service.route("POST", "/api/links", respond(201, kLink));
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().CriarLinkPagamento("501", retorno), "OK");
    EXPECT_EQ(pedido("ID_LINK"), "L1");
    // The one row is the 'antiga' inserted above, which shows that the log write did fail while
    // the link was still stored. This depends on the log's keys starting at 1 for the test.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM QUARN_MAT.INTEGRACAO_LOG"), 1);
}

TEST_F(CheckoutTest, WithoutTheLibrarysDataModuleNothingConnects) {
    // The pointer is global, so it must be put back before the test ends. The check in between is
    // an EXPECT, which lets the function go on to the restoring line even when it fails; an ASSERT
    // would return early.
    U_Datamodule_Library::DataModule_Library = nullptr;
    std::string retorno;
    EXPECT_EQ(TCieloCheckout().CriarLinkPagamento("501", retorno),
              "Não foi possível conectar ao banco de dados.");
    U_Datamodule_Library::DataModule_Library = modulo;
    EXPECT_EQ(service.requestCount(), 0u);
}

// Uses plain TEST because these static functions work on their arguments and need neither the
// database nor the fake service.
TEST(CheckoutJson, FieldLookupAndStatusCodes) {
    // An empty value does not count as found: the search passes the nested "" and goes on to X1.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(
                  "{\"a\":{\"orderNumber\":\"\"},\"orderNumber\":\"X1\"}", "ordernumber"),
              "X1");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("{\"orders\":[{\"orderNumber\":\"O1\"}]}",
                                                  "orderNumber"),
              "O1");
    // An empty "orders" array settles the answer as empty, even though a number follows outside
    // it.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("{\"orders\":[],\"orderNumber\":\"O1\"}",
                                                  "orderNumber"),
              "");
    // Blanks around the key are ignored along with its case, and a number comes back as text.
    // Input that is not JSON, or whose root is an array, gives an empty string in the two checks
    // that follow, with no exception.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("{\" price \":150}", "PRICE"), "150");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("não é json", "x"), "");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString("[1]", "x"), "");
    // Case is ignored for plain letters, as "cAnCeLeD" shows, but not for the accented one: with
    // "ã" the status is unknown and gives 0, with "Ã" it gives 6. Code 0 is also the result for a
    // word outside the table.
    EXPECT_EQ(TCieloCheckout::RetornaCodigoStatusPagamento("Não Finalizado"), 0);
    EXPECT_EQ(TCieloCheckout::RetornaCodigoStatusPagamento("NÃO FINALIZADO"), 6);
    EXPECT_EQ(TCieloCheckout::RetornaCodigoStatusPagamento("cAnCeLeD"), 5);
    EXPECT_EQ(TCieloCheckout::RetornaCodigoStatusPagamento("outro"), 0);
}

}  // namespace
