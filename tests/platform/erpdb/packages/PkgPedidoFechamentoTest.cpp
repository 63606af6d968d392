// The order routines of the order form's close: the server check, the store-chain distribution
// and its undoing.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/erpdb/TestDatabase.h"

namespace erpdb {
namespace {

// Takes one order through the steps around its closing: the check for missing or invalid items,
// the split into one order per store, and the removal of those orders. SetUp inserts only product
// 3 and the open order 1 with number 77, and each test adds the items it needs. The split depends
// on the order's situation, so the test must approve the order between its two calls. Results are
// read back as text, with null shown as "(null)".
class PkgPedidoFechamentoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        exec(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
            "(3, 'P3', 'Linguiça')");
        exec(
            "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "DATA_EMISSAO, SITUACAO, "
            "CODIGO_CLIENTE) VALUES (1, '77', 1, SYSDATE, 'E', 101)");
    }
    void exec(const std::string& sql) { db.connection().execute(sql); }
    std::string texto(const std::string& sql) {
        const Value v = db.connection().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    // The item always belongs to order 1 and product 3. The values are pasted in as SQL text, so
    // the default label is the keyword NULL and a real one needs its own quotes.
    void item(int seq, const std::string& quantidade, const std::string& valor,
              const std::string& rotulo = "NULL") {
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, "
            "VALOR_UNITARIO, ROTULO) VALUES (" +
            std::to_string(seq) + ", 1, 3, " + quantidade + ", " + valor + ", " + rotulo + ")");
    }
    testing::TestDatabase db;
};

TEST_F(PkgPedidoFechamentoTest,
       TheCheckNamesTheFirstItemWithoutQuantityOrPriceOrAnOrderWithoutItems) {
    const std::string valida = "SELECT QUARN_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(1) FROM DUAL";
    EXPECT_EQ(texto(valida), "O pedido não possui itens.");
    // The quantity of 0 would also break the quantity rule, so the unchanged message shows that a
    // cancelled item is skipped by both checks.
    item(1, "0", "10", "'CANCELADO'");  // cancelled items do not count
    EXPECT_EQ(texto(valida), "O pedido não possui itens.");
    item(2, "5", "10");
    // Null is the check's answer for an order without faults.
    EXPECT_EQ(texto(valida), "(null)");
    // The second update puts the quantity back to 5, so the price alone is at fault. A null price
    // gets the same message as a value of zero or less.
    for (const char* ruim :
         {"UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = -1 WHERE SEQUENCIAL_ITEM_PEDIDO = 2",
          "UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE = 5, VALOR_UNITARIO = NULL "
          "WHERE SEQUENCIAL_ITEM_PEDIDO = 2"}) {
        exec(ruim);
        EXPECT_EQ(
            texto(valida),
            "O produto P3 do pedido está com quantidade ou valor unitário menor ou igual a zero.")
            << ruim;
    }
}

TEST_F(PkgPedidoFechamentoTest, AnApprovedOrderIsDistributedPerStoreAndTheUndoDeletesTheOrders) {
    item(1, "10", "50");
    item(2, "6", "20");
    // Each row spreads one item over numbered pairs of store and quantity. Item 1 splits its 10
    // into 4 for store 201 and 6 for 202; store 203 has 0 and must get no order.
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2, "
        "CODIGO_CLIENTE_3, "
        "QUANTIDADE_3) VALUES (1, 1, 1, 201, 4, 202, 6, 203, 0)");
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) "
        "VALUES (2, 1, 2, 201, 6, 202, 0)");
    const std::string gera = "BEGIN QUARN_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(1); END;";
    db.connection().executeBlock(gera, {});  // typed, not approved: nothing
    EXPECT_EQ(texto("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO"), "1");

    // The same call that did nothing for situation E must now create the store orders.
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'A'");
    db.connection().executeBlock(gera, {});
    auto r = db.connection().execute(
        "SELECT P.NUMERO_PEDIDO || ' ' || P.CODIGO_CLIENTE || ' ' || P.SITUACAO || P.FECHADO || ' "
        "' || I.QUANTIDADE || 'x' || "
        "I.VALOR_UNITARIO FROM QUARN_VEN.PEDIDO P JOIN QUARN_VEN.ITEM_PEDIDO I ON "
        "I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 1 ORDER BY P.NUMERO_PEDIDO, I.VALOR_UNITARIO");
    std::vector<std::string> linhas;
    for (const auto& row : r.rows) linhas.push_back(row[0].asText());
    // Store 201 gets a single order, 77-1, with its share of both items, while 202 gets 77-2 with
    // item 1 only, as its share of item 2 is 0. The sort by price puts 6x20 before 4x50.
    EXPECT_EQ(linhas, (std::vector<std::string>{"77-1 201 A1 6x20", "77-1 201 A1 4x50",
                                                "77-2 202 A1 6x50"}));
    // The original order moves to situation C once its quantities are in the store orders.
    EXPECT_EQ(texto("SELECT SITUACAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1"), "C");

    // The undo must remove the two store orders and their three items, and leave the original
    // order with its own two items.
    db.connection().executeBlock("BEGIN QUARN_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(1); END;",
                                 {});
    EXPECT_EQ(texto("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO"), "1");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO"), "2");
}

}  // namespace
}  // namespace erpdb
