// The three sales routines the order query calls, as the query relies on them.
#include <gtest/gtest.h>

#include "tests/orders/list/OrderListFixture.h"

namespace {

using orders::testing::OrderListTest;

// Adds one helper to the order list fixture, so that each test can call a routine as a bare SQL
// expression and check its value.
class SalesRoutines : public OrderListTest {
  protected:
    // DUAL yields one row, so the first cell is the expression's value. The text is spliced in
    // unquoted, which lets callers pass NULL or SYSDATE as arguments.
    erpdb::Value um(const std::string& expressao) {
        return conn().execute("SELECT " + expressao + " V FROM DUAL").rows.at(0).at(0);
    }
};

TEST_F(SalesRoutines, CustomerNameFollowsTheCompanysChoice) {
    exec(
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (9, "
        "109, 'Sem Fantasia Ltda')");
    exec(
        "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (109, 9, "
        "'Sem Fantasia Ltda')");
    // The second argument picks the name. For customer 101, 1 gives the company name while 2 and 3
    // give the shorter one. Customer 109 was inserted without a short name, so 2 falls back to the
    // full name.
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        // clang-format off
      {"QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(101, 1)", "Mercado Bom Preço Ltda"},
      {"QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(101, 2)", "Bom Preço"},
      {"QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(101, 3)", "Bom Preço"},
      {"QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(109, 2)", "Sem Fantasia Ltda"},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_EQ(um(c.call).asText(), c.expected) << c.call;
    // An unknown customer and a null code both give null, not an error.
    EXPECT_TRUE(um("QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(999, 1)").isNull());
    EXPECT_TRUE(um("QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(NULL, 1)").isNull());
}

TEST_F(SalesRoutines, MixFactorIsTheQuantityAndNullCountsZero) {
    EXPECT_EQ(um("QUARN_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(2, 1, 12.5)").asDouble(), 12.5);
    EXPECT_EQ(um("QUARN_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(2, 1, NULL)").asDouble(), 0);
}

TEST_F(SalesRoutines, WaitingItemsHaveARequestAndNoGrant) {
    pedido(1);
    item(1);
    item(1);
    item(1);
    // The log gives item 1 a single row with LIBERACAO 0, and item 2 a 0 followed by a 1.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (1, 1, 0)");
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (2, 2, 0)");
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (3, 2, 1)");
    const std::string chamada =
        "QUARN_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(%, 1, 1, 101, 1, SYSDATE, 1, 201, 1, "
        "NULL, NULL)";
    // Each call works on a fresh copy of the template, because the replacement uses up the only %
    // mark.
    auto com = [&](const char* pedido) {
        std::string c = chamada;
        c.replace(c.find('%'), 1, pedido);
        return um(c).asInteger();
    };
    EXPECT_EQ(com("1"), 1);
    EXPECT_EQ(com("2"), 0);
    // A null first argument gives 0, not null.
    EXPECT_EQ(com("NULL"), 0);
}

TEST_F(SalesRoutines, AverageWeightIsThePositionsWeightOverTheirQuantity) {
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, PESO_ESTOQUE, "
        "QUANTIDADE_ESTOQUE) VALUES (1, 10, 77, 30, 10)");
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, PESO_ESTOQUE, "
        "QUANTIDADE_ESTOQUE) VALUES (1, 20, 77, 10, 10)");
    exec(
        "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
        "SEQUENCIAL_PRODUTO, PESO_ESTOQUE, "
        "QUANTIDADE_ESTOQUE) VALUES (1, 30, 78, 5, 0)");
    // Position 10 alone gives 30 / 10 = 3. With a null warehouse both positions of product 77
    // count: (30 + 10) / (10 + 10) = 2.
    EXPECT_DOUBLE_EQ(um("QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(77, 1, SYSDATE, 10)").asDouble(),
                     3.0);
    EXPECT_DOUBLE_EQ(um("QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(77, 1, SYSDATE, NULL)").asDouble(),
                     2.0);
    // The result is null when the quantity adds up to 0 (product 78), when the company has no
    // position (company 2) and when the product is null.
    for (const char* semPeso : {"QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(78, 1, SYSDATE, NULL)",
                                "QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(77, 2, SYSDATE, NULL)",
                                "QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(NULL, 1, SYSDATE, NULL)"})
        EXPECT_TRUE(um(semPeso).isNull()) << semPeso;
}

}  // namespace
