// The stand-in's side of price releases: the release row keeps its maker, the permitted
// companies, and a saved release reaching the price line of a sale and the count of items
// waiting for a release.
#include <gtest/gtest.h>

#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::days;

// GoogleTest builds a new fixture object for each test, so every test has its own `db` member, and
// the fixed ids used below (releases 1 to 5, items 50 and 51) can repeat between tests.
class LiberacaoPrecoBanco : public ::testing::Test {
  protected:
    erpdb::Connection& conn() { return db.connection(); }
    void exec(const std::string& sql) { conn().execute(sql); }
    // Takes the first column of the first row through at(), so the query has to return a row. A
    // null column comes back as a value, not as a missing row.
    erpdb::Value valor(const std::string& sql, erpdb::Binds binds = {}) {
        return conn().execute(sql, binds).rows.at(0).at(0);
    }
    // A release of product 7 on table 1 for customer 101 and agent 201 in company 1.
    void liberacao(int id, const std::string& data, const std::string& item = "NULL",
                   const std::string& condicao = "NULL", const std::string& dataFinal = "NULL",
                   double preco = 8) {
        // The string arguments are pasted into the statement as SQL, so callers pass whole
        // expressions such as `DATE '2024-03-15'`, `50` or the default `NULL`. USUARIO is not in
        // the column list.
        exec(
            "INSERT INTO QUARN_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, "
            "DATA_VENCIMENTO_FINAL, SEQUENCIAL_ITEM_PEDIDO) VALUES (" +
            std::to_string(id) + ", 1, 101, 201, 1, " + condicao + ", 7, " + std::to_string(preco) +
            ", " + data + ", " + dataFinal + ", " + item + ")");
    }
    // The released price of the sale's line: product 7, table 1, company 1, customer 101,
    // agent 201, condition 3, the date, item 50.
    double precoLiberado(double data) {
        // The item argument is always 50, so a release tied to item 50 can match here. The date is
        // bound as a number and may carry a time of day.
        return valor(
                   "SELECT PRECO_LIBERADO FROM TABLE(QUARN_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO("
                   "1, 7, 1, 101, 3, :D, NULL, NULL, 201, NULL, NULL, 0, 0, 50, NULL))",
                   {{"D", erpdb::Value(data)}})
            .asDouble();
    }

    erpdb::testing::TestDatabase db;
};

TEST_F(LiberacaoPrecoBanco, ANewReleaseKeepsTheSessionUser) {
    liberacao(1, "DATE '2024-03-15'");
    // `liberacao` never names a user, so TESTER can only have been filled in on the database side.
    EXPECT_EQ(valor("SELECT USUARIO FROM QUARN_VEN.LIBERACAO_PRECO").asText(), "TESTER");
}

TEST_F(LiberacaoPrecoBanco, OnlyThePermittedCompaniesArePermitted) {
    exec("INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)");
    EXPECT_EQ(valor("SELECT QUARN.PERMISSAO_EMPRESA(1) FROM DUAL").asInteger(), 1);
    EXPECT_EQ(valor("SELECT QUARN.PERMISSAO_EMPRESA(2) FROM DUAL").asInteger(), 0);
    // A null company is answered with 0, not with null, so callers can compare the result
    // directly.
    EXPECT_EQ(valor("SELECT QUARN.PERMISSAO_EMPRESA(NULL) FROM DUAL").asInteger(), 0);
}

TEST_F(LiberacaoPrecoBanco, AMatchingReleaseGivesTheSaleItsReleasedPrice) {
    // The price line starts with PRECO_LIBERADO 0, which is also what the sale reads below
    // whenever no release matches.
    exec(
        "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "VENDA_LIBERADA, PRECO_TABELA, PRECO_LIBERADO) VALUES (1, 7, 1, 10, 0)");
    EXPECT_EQ(precoLiberado(days(2024, 3, 15)), 0);
    liberacao(1, "DATE '2024-03-14'");               // another day
    liberacao(2, "DATE '2024-03-15'", "NULL", "4");  // another condition
    EXPECT_EQ(precoLiberado(days(2024, 3, 15, 9)), 0);
    // The null condition is what lets this release match the sale's condition 3, where release 2
    // with condition 4 did not. Its plain date also matches a sale later on the same day.
    liberacao(3, "DATE '2024-03-15'", "NULL", "NULL", "NULL", 9);
    EXPECT_EQ(precoLiberado(days(2024, 3, 15, 9)), 9);
    // Releases 3 and 4 both match now, and the result moves from 9 to 8.5.
    liberacao(4, "DATE '2024-03-15'", "50", "3", "NULL", 8.5);  // made for the item: it comes first
    EXPECT_EQ(precoLiberado(days(2024, 3, 15, 9)), 8.5);
    // The final date belongs to the period: 31 March still gives 7 and 1 April falls back to 0.
    // Releases 3 and 4 have no final date and count for 15 March only.
    liberacao(5, "DATE '2024-03-20'", "NULL", "NULL", "DATE '2024-03-31'", 7);  // a period
    EXPECT_EQ(precoLiberado(days(2024, 3, 31)), 7);
    EXPECT_EQ(precoLiberado(days(2024, 4, 1)), 0);
}

TEST_F(LiberacaoPrecoBanco, AnItemStopsWaitingOnceAReleaseIsGranted) {
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (50, 9, 7)");
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (51, 9, 8)");
    // A log row with LIBERACAO 0 for each item makes both count as waiting, so the first count is
    // 2.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (1, 50, 0)");
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (2, 51, 0)");
    // The query runs again on every call, so the same call shows the effect of each insert between
    // the checks: 2, still 2, then 1, then 0.
    const auto aguardando = [&] {
        return valor(
                   "SELECT QUARN_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(9, 1, 1, 101, 3, "
                   ":D, NULL, 201, NULL, NULL, NULL) FROM DUAL",
                   {{"D", erpdb::Value(days(2024, 3, 15, 9))}})
            .asInteger();
    };
    EXPECT_EQ(aguardando(), 2);
    liberacao(1, "DATE '2024-03-16'");  // for another day: both still wait
    EXPECT_EQ(aguardando(), 2);
    liberacao(2, "DATE '2024-03-15'");  // product 7's release
    EXPECT_EQ(aguardando(), 1);
    // Item 51 stops waiting through its log alone: a newer row with LIBERACAO 1 outweighs the
    // earlier 0, although product 8 has no release row.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOG (ID_ITEM_PEDIDO_LOG, SEQUENCIAL_ITEM_PEDIDO, "
        "LIBERACAO) VALUES (3, 51, 1)");
    EXPECT_EQ(aguardando(), 0);
}

}  // namespace
