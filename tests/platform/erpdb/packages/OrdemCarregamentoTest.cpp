// The load lists' server routines: an order's weight and the moves in the loading sequence.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/erpdb/TestDatabase.h"

namespace erpdb {
namespace {

// Drives the weight function and the loading-sequence procedures with SQL against a database that
// belongs to one test, since gtest builds a new fixture, and with it a new `db`, for each test. A
// test first inserts its own orders and items through exec and pedido, then calls the routine. The
// outcome is read back as text through texto or ordens, so one string comparison covers a value or
// the whole sequence.
class OrdemCarregamentoTest : public ::testing::Test {
  protected:
    void exec(const std::string& sql) { db.connection().execute(sql); }
    std::string texto(const std::string& sql) {
        const Value v = db.connection().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    // Order `seq` of list 5 with loading order `ordem`.
    void pedido(int seq, int ordem) {
        exec(
            "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "DATA_EMISSAO, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
            "VALUES (" +
            std::to_string(seq) + ", '" + std::to_string(seq) + "', 1, SYSDATE, 'E', 101, 5, " +
            std::to_string(ordem) + ")");
    }
    // "pedido:ordem" of list 5 by order number.
    std::string ordens() {
        std::string r;
        // The query has no filter on the list, so a test may insert only orders of list 5. Sorting
        // by order number keeps each order at a fixed place in the string; a move changes only the
        // figures after the colons.
        for (const auto& row : db.connection()
                                   .execute("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM "
                                            "QUARN_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO")
                                   .rows)
            r += row[0].asText() + ":" + row[1].asText() + " ";
        return r;
    }
    // The routine's name is pasted into the block because a bind can carry a value but not an
    // identifier. R is fixed at 5, the list that pedido inserts into.
    void move(const char* rotina, int pedido) {
        db.connection().executeBlock(
            std::string("BEGIN QUARN_VEN.PKG_PEDIDO.") + rotina + "(:R, :P); END;",
            {{"R", 5}, {"P", pedido}});
    }
    testing::TestDatabase db;
};

TEST_F(OrdemCarregamentoTest, TheWeightCountsWeightItemsByQuantityAndUnitItemsByGrossWeight) {
    exec(
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "PESO_BRUTO) VALUES (1, 'P1', 'Caixa', 2.5)");
    exec(
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES "
        "(2, 'P2', 'Sem peso')");
    pedido(1, 0);
    // Order 2 stays without items, to show that an empty sum comes out as 0 and not as null.
    pedido(2, 0);
    const char* item =
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE) VALUES ";
    exec(std::string(item) + "(1, 1, 1, 'U', 4)");     // 4 boxes of 2.5 kg
    exec(std::string(item) + "(2, 1, 1, 'P', 12.3)");  // 12.3 kg
    exec(std::string(item) + "(3, 1, 2, 'U', 7)");     // no gross weight: 0
    exec(std::string(item) + "(4, 1, 1, 'P', NULL)");  // no quantity: 0
    // 4 x 2.5 = 10 plus 12.3 gives 22.3. The 'P' item's quantity is already a weight; multiplying
    // it by the product's 2.5 would give 30.75 instead.
    EXPECT_EQ(texto("SELECT QUARN_VEN.CALCULA_PESO_ITENS_PEDIDO(1) FROM DUAL"), "22.3");
    EXPECT_EQ(texto("SELECT QUARN_VEN.CALCULA_PESO_ITENS_PEDIDO(2) FROM DUAL"), "0") << "no items";
}

TEST_F(OrdemCarregamentoTest, AnOrderSwapsPlacesWithItsNeighbourInTheLoadingSequence) {
    pedido(1, 1);
    pedido(2, 2);
    pedido(3, 3);
    // Order 2 stands at place 2 and trades with order 1 at place 1; order 3 must keep its place.
    move("ADIANTA_ORDEM_CARREGAMENTO", 2);
    EXPECT_EQ(ordens(), "1:2 2:1 3:3 ");
    move("ADIANTA_ORDEM_CARREGAMENTO", 2);
    EXPECT_EQ(ordens(), "1:2 2:1 3:3 ") << "the first stays";
    // Order 1 is now at place 2, so its next neighbour is order 3 at place 3, whatever the order
    // numbers suggest.
    move("RETARDA_ORDEM_CARREGAMENTO", 1);
    EXPECT_EQ(ordens(), "1:3 2:1 3:2 ");
    move("RETARDA_ORDEM_CARREGAMENTO", 1);
    EXPECT_EQ(ordens(), "1:3 2:1 3:2 ") << "the last stays";
    move("RETARDA_ORDEM_CARREGAMENTO", 9);
    EXPECT_EQ(ordens(), "1:3 2:1 3:2 ") << "an order not in the list";
}

}  // namespace
}  // namespace erpdb
