// The order routines the payment-link client calls, the replication switch, the digit filter
// and the session texts the postal-code lookup sends.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/erpdb/TestDatabase.h"

namespace erpdb {
namespace {

// GoogleTest builds a new fixture, and with it a new TestDatabase object, for each test, so one
// test's orders are not there in the other.
class PkgPedidoTest : public ::testing::Test {
  protected:
    // Gives the first column of the first row as text. A NULL becomes "(null)" so it can be told
    // from real text, and at() throws if the query returns no row.
    std::string texto(const std::string& sql) {
        const Value v = db.connection().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    void bloco(const std::string& sql) { db.connection().executeBlock(sql, {}); }
    testing::TestDatabase db;
};

TEST_F(PkgPedidoTest, PreAuthorisationShareValueAndLinkNotice) {
    db.connection().execute(
        "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, SITUACAO, VALOR, "
        "URL_LINK) VALUES (1, '1', 1, SYSDATE, 'E', 250, 'https://x/1')");
    const std::string valor =
        "SELECT QUARN_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(1) FROM DUAL";
    // The INSERT leaves PERCENTUAL_PRE_AUTORIZACAO out, so there is no share yet and the value is
    // NULL rather than 0 or 250.
    EXPECT_EQ(texto(valor), "(null)");
    bloco("BEGIN QUARN_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(1); END;");
    EXPECT_EQ(texto("SELECT PERCENTUAL_PRE_AUTORIZACAO FROM QUARN_VEN.PEDIDO"), "100");
    EXPECT_EQ(texto(valor), "250");
    // With a share of 50 the value must be 250 * 50 / 100 = 125; 250 again would mean the next
    // call had reset the share to 100.
    db.connection().execute("UPDATE QUARN_VEN.PEDIDO SET PERCENTUAL_PRE_AUTORIZACAO = 50");
    bloco("BEGIN QUARN_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(1); END;");  // a share set
                                                                                 // before stays
    EXPECT_EQ(texto(valor), "125");
    // An order that does not exist yields NULL instead of an error.
    EXPECT_EQ(texto("SELECT QUARN_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(99) FROM DUAL"),
              "(null)");

    bloco("BEGIN QUARN_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(1); END;");
    // The expected minute is a constant, so this holds only while the database's clock stands at
    // 15/03/2024 10:30.
    EXPECT_EQ(texto("SELECT URL_LINK || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM "
                    "QUARN_VEN.NOTIFICACAO_LINK_PGTO"),
              "https://x/1 15/03/2024 10:30");
}

TEST_F(PkgPedidoTest, ReplicationSwitchDigitsAndSessionTexts) {
    const std::string modo = "SELECT QUARN.PKG_RPL.REPLICATION_MODE FROM DUAL";
    EXPECT_EQ(texto(modo), "0");
    bloco("BEGIN QUARN.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(texto(modo), "1");
    bloco("BEGIN QUARN.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    EXPECT_EQ(texto(modo), "0");

    EXPECT_EQ(texto("SELECT QUARN.SO_NUMERO('12.345.678/0001-99') FROM DUAL"), "12345678000199");
    // Removing every character leaves an empty string, which Oracle treats as NULL.
    EXPECT_EQ(texto("SELECT QUARN.SO_NUMERO('sem digitos') FROM DUAL"), "(null)");
    // The values differ from machine to machine, so only their presence is checked.
    for (const char* chave : {"SERVER_HOST", "HOST", "OS_USER"}) {
        SCOPED_TRACE(chave);
        EXPECT_NE(texto(std::string("SELECT SYS_CONTEXT('USERENV', '") + chave + "') FROM DUAL"),
                  "(null)");
    }
}

}  // namespace
}  // namespace erpdb
