// Closing a card order from the order form against a fake checkout service on 127.0.0.1: which
// species reach the service, the wrapped error, one live link after a refused close (also with
// the deletion resource disabled), a paid link kept; and the order's transaction history.
#include <gtest/gtest.h>

#include <optional>

#include "orders/editing/U_HistoricoTransacaoPagamento.h"
#include "tests/orders/CheckoutClient.h"
#include "tests/orders/editing/OrderFormFixture.h"
#include "tests/support/web/FakeHttpService.h"

namespace {

using orders::testing::CheckoutClient;
using orders::testing::Colunas;
using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using U_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento;
using ui::MessageKind;
using ui::ModalResult;
using web::testing::respond;

// The id is pasted unescaped into both the id and the shortUrl, so it must be plain text. Tests
// read it back from ID_LINK to tell which reply an order stored.
std::string link(const std::string& id) {
    return "{\"id\":\"" + id + "\",\"shortUrl\":\"https://x/" + id + "\",\"price\":50000}";
}

// Fixture for closing card orders. The service and the checkout client live as long as one test;
// the client is optional because it needs the database that the base SetUp creates.
class CartaoPedido : public OrderFormTest {
  protected:
    // The order matters: base setup, release of the fixture's own data module, checkout client,
    // integration and species rows, and last the order list, so that it opens on finished data.
    void SetUp() override {
        OrderFormTest::SetUp();
        // The link client connects on its own with the library's data module's parameters.
        database->detach();
        database.reset();
        checkout.emplace(app, db.folder(), db.connection(), erpdb::testing::TestDatabase::kUser,
                         erpdb::testing::TestDatabase::kPassword);
        // Integration 7 is the one the species below point to. Creation and deletion share the
        // path "links", so the tests see them as POST /api/links and DELETE /api/links/<id>.
        CheckoutClient::integracao(
            conn(), 7, service.url(),
            {{"CriarLinkPagamento", "links"}, {"ExcluirLinkPagamento", "links"}});
        // 2 card, integrated; 3 card, not integrated; 4 another type with the integration set.
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (2, 'Cartão', 'CT', 1, 7)");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (3, 'Cartão manual', 'CT', 2, 7)");
        exec(
            "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (4, 'Boleto online', 'BL', 1, 7)");
        // Agent 202 is the one pedidoCartao puts on its orders. Species 1 is not inserted here, so
        // the loop counts on the base setup for it.
        for (int especie = 1; especie <= 4; ++especie)
            exec(
                "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
                "ID_ESPECIE_COBRANCA) VALUES (202, " +
                std::to_string(especie) + ")");
        // Has to come before the next line, which replaces a handler on this list's table.
        abreLista();
        lista->MainTable.beforePost = [](data::Dataset&) {};  // the header's checks are not carried
    }
    // Undoes SetUp in reverse: the client goes first, while the application and database it was
    // built from still exist.
    void TearDown() override {
        checkout.reset();
        OrderFormTest::TearDown();
    }

    // An open order of agent 202 (species without a minimum) with one item of 500.
    void pedidoCartao(int seq, int especie, const Colunas& valores = {}) {
        // Defaults that `valores` may replace or extend by column name. Values are SQL literals,
        // so text brings its own quotes, as in "'L9'".
        Colunas c{{"FECHADO", "0"},
                  {"CODIGO_REPRESENTANTE", "202"},
                  {"ID_ESPECIE_COBRANCA", std::to_string(especie)},
                  {"VALOR", "500"}};
        for (const auto& [k, v] : valores) c[k] = v;
        pedido(seq, c);
        item(seq);
    }
    // Closes the order with the close button; `erro`: the error the user is shown instead.
    void fecha(int seq, const std::string& erro = {}) {
        // The expected message is registered before the click that raises it. A refused close
        // leaves modalResult at None with the form still open, so B_Sair is needed to leave it;
        // after a successful close there is nothing more to click. `erro` may be just a part of
        // the message.
        abrePedido(std::to_string(seq), [&](TF_DigitacaoPedidoDetalhe& f) {
            if (!erro.empty())
                user.expectMessage(MessageKind::Error, erro, ModalResult::OK,
                                   ui::testing::Match::Contains);
            user.click(*f.B_FecharPedido);
            if (f.modalResult() == ModalResult::None) user.click(*f.B_Sair);
        });
    }
    // `nome` is pasted into the SELECT, so it can be an expression such as "FECHADO || ' ' ||
    // ID_LINK". A missing order and a NULL both come back as "".
    std::string coluna(int seq, const std::string& nome) {
        auto r = conn().execute(
            "SELECT " + nome + " FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", seq}});
        return r.rows.empty() || r.rows[0][0].isNull() ? "" : r.rows[0][0].asText();
    }
    // Requests as "METHOD target" in the order the service logged them; bodies are left out of the
    // comparison.
    std::vector<std::string> pedidos() {
        std::vector<std::string> r;
        for (const auto& req : service.requests()) r.push_back(req.method + " " + req.target);
        return r;
    }

    // Declared before the client, so it is destroyed after it.
    web::testing::FakeHttpService service;
    std::optional<CheckoutClient> checkout;
};

// Each case closes an order of its own. Species 3 and 4 each miss one of the two conditions, card
// type and active integration, so just species 2 may cause a request.
TEST_F(CartaoPedido, OnlyAnIntegratedCardSpeciesCallsTheService) {
    service.route("POST", "/api/links", respond(201, link("L1")));
    struct Case {
        int especie;
        std::size_t chamadas;
    } cases[] = {{1, 0}, {3, 0}, {4, 0}, {2, 1}};
    int seq = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.especie);
        pedidoCartao(seq, c.especie);
        // The request log grows over the cases, so each one counts the difference.
        const std::size_t antes = service.requests().size();
        fecha(seq);
        EXPECT_EQ(service.requests().size() - antes, c.chamadas);
        EXPECT_EQ(coluna(seq, "FECHADO"), "1");
        ++seq;
    }
    // Species 2 is the last case, which makes its order number 4. The order keeps the id from the
    // reply, L1, with situation P.
    EXPECT_EQ(coluna(4, "ID_LINK || ' ' || CARTAO_SITUACAO"), "L1 P");
}

TEST_F(CartaoPedido, TheServicesFailureIsWrappedAndNothingIsClosed) {
    service.route("POST", "/api/links", respond(400, "{\"message\":\"Preço inválido\"}"));
    pedidoCartao(1, 2);
    // fecha looks for this text anywhere in the message; the checks below also pin it to the
    // start.
    fecha(1, "Erro ao comunicar com a Cielo \r");
    ASSERT_EQ(user.messages().size(), 1u);
    // rfind with position 0 can match at the start alone, so a result of 0 means the message
    // begins with this text.
    EXPECT_EQ(user.messages()[0].rfind("Erro ao comunicar com a Cielo \r", 0), 0u)
        << user.messages()[0];
    // A longer message proves that some detail follows the prefix, without fixing its wording.
    EXPECT_GT(user.messages()[0].size(), std::string("Erro ao comunicar com a Cielo \r").size());
    EXPECT_EQ(coluna(1, "FECHADO"), "0");
    EXPECT_EQ(coluna(1, "ID_LINK"), "");
}

// The first close gets link A and is then refused because of an item. The second close must either
// replace A with B or, when deletion is not available, go on using A.
TEST_F(CartaoPedido, ARefusedCloseThenASecondCloseLeaveOneLiveLink) {
    const char* recusa =
        "O produto P3 do pedido está com quantidade ou valor unitário menor ou igual a zero.";
    // The enabled round has to run first: the other one deletes the resource row and nothing puts
    // it back.
    for (bool exclusaoHabilitada : {true, false}) {
        SCOPED_TRACE(exclusaoHabilitada);
        const int seq = exclusaoHabilitada ? 1 : 2;
        // Leaves this round's requests alone in the log, so pedidos() can be compared whole.
        service.clearRequests();
        // Two replies are registered for the same POST. The checks below expect the first close to
        // store A and the second to store B.
        service.answerAlways("POST", "/api/links", respond(201, link("A" + std::to_string(seq))));
        service.route("POST", "/api/links", respond(201, link("B" + std::to_string(seq))));
        service.route("DELETE", "/api/links/A" + std::to_string(seq), respond(204));
        if (!exclusaoHabilitada)
            exec(
                "DELETE FROM QUARN_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = "
                "'ExcluirLinkPagamento'");
        pedidoCartao(seq, 2);
        // A unit value of zero is what gets the close refused. The link is requested before that
        // refusal, which is why the open order already holds A.
        exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0 WHERE SEQUENCIAL_PEDIDO = " +
             std::to_string(seq));
        fecha(seq, recusa);
        EXPECT_EQ(coluna(seq, "FECHADO || ' ' || ID_LINK"), "0 A" + std::to_string(seq))
            << "the link stays";

        // A positive unit value again, so the second close goes through.
        exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 50 WHERE SEQUENCIAL_PEDIDO = " +
             std::to_string(seq));
        fecha(seq);
        EXPECT_EQ(coluna(seq, "FECHADO"), "1");
        const std::string s = std::to_string(seq);
        if (exclusaoHabilitada) {
            // The first POST belongs to the refused close. A is deleted before B is requested, so
            // two links are never live together.
            EXPECT_EQ(pedidos(),
                      (std::vector<std::string>{"POST /api/links", "DELETE /api/links/A" + s,
                                                "POST /api/links"}));
            EXPECT_EQ(coluna(seq, "ID_LINK || ' ' || CARTAO_SITUACAO"), "B" + s + " P");
        } else {
            // The single POST is the one from the refused close. With no way to delete A, a new
            // link would leave two that the customer could pay.
            EXPECT_EQ(pedidos(), (std::vector<std::string>{"POST /api/links"}))
                << "the old link is kept, no second one";
            EXPECT_EQ(coluna(seq, "ID_LINK"), "A" + s);
        }
    }
}

// The order starts with link L9 in situation A. Closing it must neither call the service nor touch
// those two columns.
TEST_F(CartaoPedido, APaidLinkIsKept) {
    pedidoCartao(1, 2, {{"ID_LINK", "'L9'"}, {"CARTAO_SITUACAO", "'A'"}});
    fecha(1);
    EXPECT_EQ(service.requests().size(), 0u);
    EXPECT_EQ(coluna(1, "FECHADO || ' ' || ID_LINK || ' ' || CARTAO_SITUACAO"), "1 L9 A");
}

// Nine transactions go to order 1 and none to order 2, so the second look also proves that the
// history is limited to its order.
TEST_F(CartaoPedido, TheHistoryShowsTheTransactionsWithTheirTextsOldestFirst) {
    exec(
        "INSERT INTO QUARN_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES "
        "('51', 'Saldo insuficiente')");
    pedidoCartao(1, 2);
    pedidoCartao(2, 2);
    // `motivo` is a piece of SQL, either NULL or a quoted code; '51' is the one given a meaning
    // above.
    struct Linha {
        const char* operacao;
        int status;
        const char* motivo;
    } linhas[] = {{"A", 1, "NULL"}, {"P", 2, "NULL"}, {"V", 3, "'51'"},
                  {"F", 4, "NULL"}, {"C", 5, "NULL"}, {"X", 6, "NULL"},
                  {"A", 7, "NULL"}, {"A", 8, "NULL"}, {"A", 0, "NULL"}};
    // The first row gets 9 March and the ninth 1 March. DATA_EVENTO is the same in all rows, so
    // the expected order can come from DATA but not from the event date or the order of insertion.
    int dia = 9;
    for (const Linha& l : linhas) {
        exec(
            "INSERT INTO QUARN_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
            "SEQUENCIAL_PEDIDO, OPERACAO, "
            "DATA, DATA_EVENTO, STATUS, VALOR, MOTIVO) VALUES "
            "(QUARN_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 1, '" +
            std::string(l.operacao) + "', DATE '2024-03-" + std::to_string(dia) +
            "', DATE '2024-03-01', " + std::to_string(l.status) + ", 1234.5, " + l.motivo + ")");
        --dia;  // written newest first
    }
    // Opens the history from order `numero`, runs `verifica` in it and closes both screens. The
    // modal is announced before the click that opens it.
    auto historico = [&](const std::string& numero,
                         std::function<void(TF_HistoricoTransacaoPagamento&)> verifica) {
        abrePedido(numero, [&](TF_DigitacaoPedidoDetalhe& f) {
            ASSERT_TRUE(f.pnlSituacaoPagamento->isVisible());
            EXPECT_EQ(f.btnSituacaoPagamento->hint(),
                      "Consultar Histórico das Transações de Pagamento");
            user.expectModal<TF_HistoricoTransacaoPagamento>(
                "F_HistoricoTransacaoPagamento", [&](TF_HistoricoTransacaoPagamento& h) {
                    verifica(h);
                    user.click(*h.B_Sair);
                });
            user.click(*f.btnSituacaoPagamento);
            user.click(*f.B_Sair);
        });
    };
    historico("1", [&](TF_HistoricoTransacaoPagamento& h) {
        EXPECT_EQ(h.caption(), "Histórico Transação Pagamento");
        ui::GridTableView& v = *h.cxGridTransacaoDBTableView1;
        std::vector<std::string> titulos;
        for (int i = 0; i < v.columnCount(); ++i) titulos.push_back(v.column(i).caption());
        EXPECT_EQ(titulos, (std::vector<std::string>{"Operação", "Data", "Data Evento", "Vigência",
                                                     "Valor", "Status", "Motivo"}));
        ASSERT_EQ(v.rowCount(), 9);
        std::vector<std::string> linhasVistas;
        // Columns 0, 5 and 6 are Operação, Status and Motivo.
        for (int r = 0; r < v.rowCount(); ++r)
            linhasVistas.push_back(v.displayText(r, v.column(0)) + "|" +
                                   v.displayText(r, v.column(5)) + "|" +
                                   v.displayText(r, v.column(6)));
        // The reverse of `linhas`: the row with status 0, written last, comes first. Status 0 and
        // 8 both read Chargeback, and operation X has no text, so its first part is empty.
        EXPECT_EQ(linhasVistas,
                  (std::vector<std::string>{
                      "Pré-Autorização Crédito|Chargeback|", "Pré-Autorização Crédito|Chargeback|",
                      "Pré-Autorização Crédito|Autorizado|", "|Não Finalizado|",
                      "Cancelamento|Cancelado|", "Consulta Faturamento|Expirado|",
                      "Captura de Valor|Negado|Saldo insuficiente",
                      "Consulta Pré-Autorização|Pago|", "Pré-Autorização Crédito|Pendente|"}));
        // The stored 1234.5 is shown with a point for thousands, a comma and two decimals.
        EXPECT_EQ(v.displayText(0, v.column(4)), "1.234,50");
    });
    // An order without transactions still offers the button, and its history opens with an empty
    // grid.
    historico("2", [&](TF_HistoricoTransacaoPagamento& h) {
        EXPECT_EQ(h.cxGridTransacaoDBTableView1->rowCount(), 0);
    });
}

}  // namespace
