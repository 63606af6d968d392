// The table price a release departs from and the user's release bands, on the stand-in.
#include <gtest/gtest.h>

#include "orders/pricerelease/RegrasLiberacaoPreco.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using liberacao_preco::Faixa;

// Fixture for the price and band rules: two price tables with a line of product 7 each, two
// payment conditions and the employee TESTER. No release band is seeded, so a test that needs one
// adds it through faixa().
class RegrasLiberacaoPreco : public framework::testing::FrameworkTest {
  protected:
    void exec(const std::string& sql) { conn().execute(sql); }
    // Table 1 prices by unit; table 2 varies with the quantity sold.
    void SetUp() override {
        FrameworkTest::SetUp();
        // The line rows added below are the same for both tables, so a price that differs between
        // them comes from VARIACAO_UNIDADE_VENDIDA: NULL leaves discount and quantity bands out, 1
        // brings them in.
        for (const char* valores :
             {"1, 1, 10, 'Unitária', 'CA', NULL", "2, 1, 20, 'Por quantidade', 'CA', 1"})
            exec(std::string(
                     "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
                     "NUMERO_TABELA, DESCRICAO, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA) VALUES (") +
                 valores + ")");
        // The third band has the value -9 but no end. Were it applied, 10 less 10 % less 9 would
        // give 0, so a wrong choice of band shows at once.
        for (int tabela : {1, 2})
            exec(
                "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE_MINIMA, VENDA_LIBERADA, PRECO_TABELA, DESCONTO, "
                "PERMITE_DESCONTO, PRECO_CUSTO, FAIXA1, FAIXA2, FAIXA3, VLR_DESCONTO_FAIXA, "
                "VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3) VALUES (" +
                std::to_string(tabela) +
                ", 7, NULL, 0, 10, 10, 1, 6, 100, 200, NULL, -0.5, -1, -9)");
        for (const char* valores : {"1, 5, 3.333, 2, NULL", "1, 6, 3.333, 1, 1.5"})
            exec(
                std::string("INSERT INTO QUARN_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
                            "SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, PRECISAO, LIMITE_DESCONTO) "
                            "VALUES (") +
                valores + ")");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME) "
            "VALUES (1, 'TESTER', 'Tester')");
    }
    // Writes the band and its link to the user under the same id, so the calls of one test use
    // different ids. Type "P" makes the limits percentages, "V" amounts of money.
    void faixa(int id, double minimo, double maximo, const char* tipo) {
        exec("INSERT INTO QUARN_VEN.FAIXA_LIBERACAO_PRECO VALUES (" + std::to_string(id) + ", " +
             std::to_string(minimo) + ", " + std::to_string(maximo) + ", '" + tipo + "')");
        // TESTER is stored with blanks around it, so the tests that find a band also show that the
        // lookup matches the name without them.
        exec("INSERT INTO QUARN_VEN.FAIXA_LIBERACAO_PRECO_USER VALUES (" + std::to_string(id) +
             ", " + std::to_string(id) + ", ' TESTER ')");
    }

    framework::Consultas consultas;
};

// Traced for table 2: 10 less 10 % is 9; the first band takes off another 0.5 and gives 8.5, the
// second takes off 1 and gives 8.
TEST_F(RegrasLiberacaoPreco, TheTablePriceFollowsTheDiscountQuantityBandsAndCondition) {
    struct Case {
        int tabela;
        data::Variant condicao;
        double quantidade;
        double preco;
    } cases[] = {
        {1, data::Variant::null(), 0, 10},   // off quantity tables the line's discount is not taken
        {2, data::Variant::null(), 0, 8.5},  // 10 less 10 %, first band
        {2, data::Variant::null(), 100, 8.5},  // a band's end belongs to it
        {2, data::Variant::null(), 100.5, 8},  // second band
        {2, data::Variant::null(), 900,
         8},               // no third end: the second band holds every quantity on
        {1, 5, 0, 10.33},  // surcharge rounded to the condition's precision
        {1, 6, 0, 10.1},   // 10 + 0.3 (3.333 % at one place) - 0.2 (1.5 %)
        {1, 9, 0, 10},     // a condition without a row changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tabela) + " " + c.condicao.toText() + " " +
                     std::to_string(c.quantidade));
        auto preco =
            liberacao_preco::BuscaPrecoTabela(consultas, c.tabela, 7, c.condicao, c.quantidade);
        ASSERT_TRUE(preco);
        EXPECT_NEAR(preco->preco, c.preco, 1e-9);
        EXPECT_EQ(preco->precoCusto, 6);
        EXPECT_EQ(preco->vendaLiberada.toFloat(), 0);
    }
    // Product 8 has no line in table 1: the answer is empty, not a price of 0.
    EXPECT_FALSE(liberacao_preco::BuscaPrecoTabela(consultas, 1, 8, data::Variant::null(), 0));
}

TEST_F(RegrasLiberacaoPreco, NoBandOrAnUnknownPreviousPriceGivesNone) {
    EXPECT_EQ(liberacao_preco::VerificaFaixa(consultas, 100.0, 90).faixa, Faixa::Nenhuma);
    // Wide enough that a Nenhuma from here on comes from the previous price, null or 0, and not
    // from the lack of a band.
    faixa(1, 0, 50, "P");
    for (const data::Variant& anterior : {data::Variant::null(), data::Variant(0.0)}) {
        const auto v = liberacao_preco::VerificaFaixa(consultas, anterior, -1);
        EXPECT_EQ(v.faixa, Faixa::Nenhuma);
        EXPECT_EQ(v.mensagem, "Usuário não tem permissão para liberação de preço.");
        EXPECT_EQ(liberacao_preco::VerificaFaixaPlanilha(consultas, anterior, -1).faixa,
                  Faixa::Nenhuma);
    }
    EXPECT_TRUE(liberacao_preco::ExigeFaixa(data::Variant::null(), 5));
    EXPECT_TRUE(liberacao_preco::ExigeFaixa(10.0, 9.99));
    EXPECT_FALSE(liberacao_preco::ExigeFaixa(10.0, 10));
}

// The discount is taken as a percentage of the previous price and rounded to two places before it
// meets the bands, so no value can fall between the ends 5 and 5.01. Releasing 89.994 from 100 is
// 10.006 %, rounded to 10.01, past the last end.
TEST_F(RegrasLiberacaoPreco, TheFirstHoldingBandDecidesAtTwoPlaces) {
    faixa(1, 0, 5, "P");
    faixa(2, 5.01, 10, "P");
    struct Case {
        double liberado;
        Faixa faixa;
        const char* mensagem;
    } cases[] = {
        {90, Faixa::Dentro, ""},
        {89.996, Faixa::Dentro, ""},  // 10.004 % rounds to 10.00
        {89.994, Faixa::Fora, "Usuário não tem permissão de liberação de preço de 10,01%"},
        {94.995, Faixa::Dentro, ""},  // 5.005 % rounds to the even 5.00: the first band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liberado);
        const auto v = liberacao_preco::VerificaFaixa(consultas, 100.0, c.liberado);
        EXPECT_EQ(v.faixa, c.faixa);
        EXPECT_EQ(v.mensagem, c.mensagem);
    }
}

// Here the difference itself is rounded to cents and compared: 10 to 8.995 is 1.005, which goes to
// the even 1.00 and still fits; 10 to 8.99 is 1.01 and does not.
TEST_F(RegrasLiberacaoPreco, AValueBandMeasuresCentsAndNamesTheReleasedPrice) {
    faixa(1, 0, 1, "V");
    EXPECT_EQ(liberacao_preco::VerificaFaixa(consultas, 10.0, 9).faixa, Faixa::Dentro);
    EXPECT_EQ(liberacao_preco::VerificaFaixa(consultas, 10.0, 8.995).faixa, Faixa::Dentro);
    const auto fora = liberacao_preco::VerificaFaixa(consultas, 10.0, 8.99);
    EXPECT_EQ(fora.faixa, Faixa::Fora);
    EXPECT_EQ(fora.mensagem, "Usuário não tem permissão de liberação de preço de R$ 8,9900");
}

TEST_F(RegrasLiberacaoPreco, OverlapsAndGapsBetweenTheRecordFormAndTheSheet) {
    faixa(1, 0, 5, "P");
    faixa(2, 7, 10, "P");
    faixa(3, 6, 8, "P");  // overlaps the second band: either holding lets the release pass
    // 9 % is past the end of the third band, 8, but inside the second, 7 to 10.
    EXPECT_EQ(liberacao_preco::VerificaFaixa(consultas, 100.0, 91).faixa, Faixa::Dentro);
    // 5.5 % lies in the gap: the record form refuses it, the sheet joins the bands and passes it.
    EXPECT_EQ(liberacao_preco::VerificaFaixa(consultas, 100.0, 94.5).faixa, Faixa::Fora);
    EXPECT_EQ(liberacao_preco::VerificaFaixaPlanilha(consultas, 100.0, 94.5).faixa, Faixa::Dentro);
    // A value band with a higher minimum is the sheet's last group: it alone decides.
    faixa(4, 0.5, 2, "V");
    // The difference is now read as 5.50 in money, over the value band's 2, although the joined
    // percentage bands would still take 5.5 %.
    EXPECT_EQ(liberacao_preco::VerificaFaixaPlanilha(consultas, 100.0, 94.5).faixa, Faixa::Fora);
    EXPECT_EQ(liberacao_preco::VerificaFaixaPlanilha(consultas, 100.0, 94.5).mensagem,
              "Usuário não tem permissão de liberação de preço de R$ 94,5000");
    EXPECT_EQ(liberacao_preco::VerificaFaixaPlanilha(consultas, 10.0, 9).faixa, Faixa::Dentro);
}

// The same consultas object serves both calls with an UPDATE between them, so an answer kept from
// the first call would fail the second check.
TEST_F(RegrasLiberacaoPreco, TheRightToReleaseOutsideTheBandsIsReadAfresh) {
    EXPECT_FALSE(liberacao_preco::PermiteForaDaFaixa(consultas));
    exec("UPDATE QUARN_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = 1");
    EXPECT_TRUE(liberacao_preco::PermiteForaDaFaixa(consultas));
}

}  // namespace
