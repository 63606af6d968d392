// The customer's credit routines: the limit, the debt and the pending orders of a customer, the
// due dates of a payment condition, and the refresh of the replicated credit history.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/erpdb/TestDatabase.h"

namespace erpdb {
namespace {

// Checks the credit figures of a small fixed set of customers, receivables and orders that SetUp
// inserts before each test. The plain functions are called inside a SELECT and compared as text
// through texto, where null shows as "(null)" and so differs from 0. The history refresh runs as a
// block with an output bind, through atualiza, and its row is then read from the table. The
// expected amounts all derive from the rows in SetUp, so a change there changes them too.
class PkgClienteCreditoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Customer 102 has no limit, which gives the null case, and a debt of 999 that would show
        // up in 101's figure if the sum were not kept to one customer.
        for (const char* sql : {
                 "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, "
                 "LIMITE_CREDITO) "
                 "VALUES (101, 1, 'Mercado', 1000)",
                 "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES "
                 "(102, 2, 'Açougue')",
                 "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE) "
                 "VALUES (1, 300, 101)",
                 "INSERT INTO QUARN_FIN.TITULO_RECEBER (ID_TITULO_RECEBER, VALOR, CODIGO_CLIENTE) "
                 "VALUES (2, 999, 102)",
             })
            exec(sql);
        // Pending for 101: order 1 (open) only, without its cancelled item: 10 x 50.
        pedido(1, 101, "E");
        item(1, 1, "10", "50", "NULL");
        // Counting this cancelled item would add 5 x 10 and turn the expected 500 into 550.
        item(2, 1, "5", "10", "'CANCELADO'");
        // Orders 2 and 3 are in other situations and order 4 belongs to another customer. Each
        // carries 100, so counting one of them by mistake changes the total.
        pedido(2, 101, "F");
        item(3, 2, "1", "100", "NULL");
        pedido(3, 101, "C");
        item(4, 3, "1", "100", "NULL");
        pedido(4, 102, "E");
        item(5, 4, "1", "100", "NULL");
    }
    void exec(const std::string& sql) { db.connection().execute(sql); }
    void pedido(int seq, int cliente, const char* situacao) {
        exec(
            "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "DATA_EMISSAO, SITUACAO, "
            "CODIGO_CLIENTE) VALUES (" +
            std::to_string(seq) + ", 'P', 1, SYSDATE, '" + situacao + "', " +
            std::to_string(cliente) + ")");
    }
    // The last three arguments are pasted in as SQL text: a null is written NULL, and a label must
    // bring its own quotes, as in 'CANCELADO'.
    void item(int seq, int pedido, const char* quantidade, const char* unitario,
              const char* rotulo) {
        exec(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, VALOR_UNITARIO, ROTULO) VALUES (" +
            std::to_string(seq) + ", " + std::to_string(pedido) + ", 1, " + quantidade + ", " +
            unitario + ", " + rotulo + ")");
    }
    std::string texto(const std::string& sql) {
        const Value v = db.connection().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    // Runs the refresh for `cliente`; returns P_ATUALIZOU.
    std::string atualiza(int cliente) {
        // A starts at 0 and is the routine's output. Its new value is in the returned binds, not
        // in the list passed in.
        const Binds b = db.connection().executeBlock(
            "BEGIN QUARN_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(:C, :A, 1); END;",
            {{"C", cliente}, {"A", Value(0)}});
        for (const Bind& x : b)
            if (x.name == "A" || x.name == ":A") return x.value.asText();
        // No expected value is "?", so a missing output bind fails the comparison instead of
        // passing as 0.
        return "?";
    }
    testing::TestDatabase db;
};

TEST_F(PkgClienteCreditoTest, LimitDebtAndPendingOrdersOfACustomer) {
    EXPECT_EQ(texto("SELECT QUARN_FIN.PKG_CLIENTE.LIMITE_CREDITO(101) FROM DUAL"), "1000");
    // A customer without a limit gives null, which stays distinct from a limit of 0; the debt and
    // pending sums of an unknown customer do give 0.
    EXPECT_EQ(texto("SELECT QUARN_FIN.PKG_CLIENTE.LIMITE_CREDITO(102) FROM DUAL"), "(null)");
    EXPECT_EQ(texto("SELECT QUARN_FIN.PKG_CLIENTE.VALOR_DEBITO(101) FROM DUAL"), "300");
    EXPECT_EQ(texto("SELECT QUARN_FIN.PKG_CLIENTE.VALOR_DEBITO(999) FROM DUAL"), "0");
    EXPECT_EQ(texto("SELECT QUARN_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(101, 0, 0) FROM DUAL"), "500");
    EXPECT_EQ(texto("SELECT QUARN_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(999, 0, 0) FROM DUAL"), "0");
}

TEST_F(PkgClienteCreditoTest, DueDatesOfAPaymentCondition) {
    // Instalment 2 goes in before instalment 1, so the expected text also proves that the routine
    // sorts the dates and does not follow insertion order.
    exec(
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "NUMERO_PARCELA, DIAS) "
        "VALUES (1, 2, 45)");
    exec(
        "INSERT INTO QUARN_VEN.PARCELA_CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "NUMERO_PARCELA, DIAS) "
        "VALUES (1, 1, 15)");
    // 1 April plus 15 days is 16 April, and plus 45 days is 16 May.
    EXPECT_EQ(
        texto("SELECT QUARN_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(DATE '2024-04-01', 1, 1) FROM DUAL"),
        "16/04/2024 - 16/05/2024");
    // The test database's today is 15 March 2024, so the same 15 and 45 days give 30 March and 29
    // April.
    EXPECT_EQ(texto("SELECT QUARN_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(NULL, 1, 1) FROM DUAL"),
              "30/03/2024 - 29/04/2024")
        << "from today without a delivery date";
    // Condition 9 has no instalments, so there is no date to list and the result is null.
    EXPECT_EQ(
        texto("SELECT QUARN_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(DATE '2024-04-01', 9, 1) FROM DUAL"),
        "(null)");
}

TEST_F(PkgClienteCreditoTest, TheHistoryRefreshWritesTheLocalFiguresInTheCallersTransaction) {
    EXPECT_EQ(atualiza(101), "1");
    // The total debt is 300 + 500 = 800 and the available credit 1000 - 800 = 200. The time in the
    // note matches to the second only because the server clock is pinned.
    EXPECT_EQ(texto("SELECT VALOR_CREDITO_TOTAL || ' ' || VALOR_DEBITO_FINANCEIRO || ' ' || "
                    "VALOR_DEBITO_PEDIDOS_PENDENTES || ' ' || VALOR_DEBITO_TOTAL || ' ' || "
                    "VALOR_DISPONIVEL || ' ' || "
                    "SITUACAO_ATUALIZACAO || ' ' || OBSERVACAO_ATUALIZACAO FROM "
                    "QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL"),
              "1000 300 500 800 200 1 ATUALIZADO EM 15/03/2024 10:30:00");
    // An unknown customer writes nothing.
    EXPECT_EQ(atualiza(999), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL"), "1");
    // The caller's rollback takes the row with it.
    db.connection().begin();
    // The refresh reports success inside the open transaction. If it committed on its own, the row
    // would outlive the rollback and the count below would be 2.
    EXPECT_EQ(atualiza(102), "1");
    db.connection().rollback();
    EXPECT_EQ(texto("SELECT COUNT(*) FROM QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL"), "1");
}

}  // namespace
}  // namespace erpdb
