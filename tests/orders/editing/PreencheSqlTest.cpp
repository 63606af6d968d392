// The placeholders of the item form's statements: values written by the form's own routines,
// optional clauses kept or dropped, and the mistakes of a template refused.

#include <gtest/gtest.h>

#include <stdexcept>

#include "orders/editing/PreencheSql.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "platform/base/Days.h"

namespace {

using U_DigitacaoPedidoDetalheProduto::PreencheSql;
using U_DigitacaoPedidoDetalheProduto::Trecho;

// Each value kind has its own Trecho maker, and the expected text shows the literal it turns into.
TEST(PreencheSql, ValuesAreWrittenAsTheSearchTextsWriteThem) {
    // Numero writes a whole number and rounds it: 1234.6 gives 1235, where cutting the fraction
    // would give 1234.
    EXPECT_EQ(PreencheSql("A = {{N}}", {{"N", Trecho::Numero(1234.6)}}), "A = 1235");
    // A quote typed by the user stays inside the literal.
    EXPECT_EQ(PreencheSql("A = {{T}}", {{"T", Trecho::Texto("X' OR '1'='1")}}),
              "A = 'X'' OR ''1''=''1'");
    // A null date becomes the bare word NULL, with neither quotes nor TO_DATE around it.
    EXPECT_EQ(PreencheSql("{{D}}", {{"D", Trecho::Data(data::Variant::null())}}), "NULL");
    // The 0.75 added to the day number is 18:00. The expected literal has only the day, so the
    // time part must not reach the SQL.
    const data::Variant dia(
        data::DateTime{static_cast<double>(base::dayNumber(2026, 3, 9)) + 0.75});
    EXPECT_EQ(PreencheSql("{{D}}", {{"D", Trecho::Data(dia)}}),
              "TO_DATE('09/03/2026', 'DD/MM/YYYY')");
}

// A clause runs from {{#NAME}} to {{/NAME}} and is kept or dropped as a whole, with the spaces
// inside it.
TEST(PreencheSql, OptionalClausesAreKeptOrDroppedWithTheirPlaceholders) {
    const char* modelo = "S{{#C}} AND C = {{C}}{{/C}}{{#N}} AND N = :N{{/N}} ORDER BY 1\n";
    // C gets a value, which both keeps its clause and fills {{C}}. N gets Clausula(true), which
    // only keeps the text, so the bind :N stays for the query to fill. The template's final line
    // break is not in the result.
    EXPECT_EQ(PreencheSql(modelo, {{"C", Trecho::Numero(7)}, {"N", Trecho::Clausula(true)}}),
              "S AND C = 7 AND N = :N ORDER BY 1");
    // Each clause begins with its own space, so dropping both leaves a single space before ORDER
    // BY.
    EXPECT_EQ(PreencheSql(modelo, {{"C", Trecho::Clausula(false)}, {"N", Trecho::Clausula(false)}}),
              "S ORDER BY 1");
}

TEST(PreencheSql, MistakesOfTheTemplateOrTheCallThrow) {
    // One argument is passed per row. With comValor it is N with the number 1; without it, X as a
    // kept clause, which has no text to put in place of {{X}}.
    struct Caso {
        const char* modelo;
        bool comValor;
    };
    // clang-format off
    const Caso casos[] = {
        {"A = {{X}}", false},           // no value for X
        {"A = {{N}} {{X}}", true},      // X not given
        {"A", true},                    // N given, never used
        {"A{{#N}} B", true},            // clause not closed
        {"A{{/N}}", true},              // clause closed without being opened
        {"A = {{N", true},              // placeholder not closed
    };
    // clang-format on
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        const Trecho trecho = caso.comValor ? Trecho::Numero(1) : Trecho::Clausula(true);
        // The mistakes lie in the template or the call, not in the data, hence logic_error. In the
        // rows with comValor the argument N is itself valid, so what throws is the template or its
        // mismatch with N.
        EXPECT_THROW(PreencheSql(caso.modelo, {{caso.comValor ? "N" : "X", trecho}}),
                     std::logic_error);
    }
}

// A missing placeholder and an unused argument both throw, so a call that does not throw proves
// that the names in the statement and in the call are the same set.
TEST(PreencheSql, TheItemFormsStatementsFillWithEveryClause) {
    const Trecho sim = Trecho::Clausula(true);
    const Trecho nao = Trecho::Clausula(false);
    // With both clauses dropped the whole text is compared, which also shows that the remaining
    // conditions still join into one WHERE.
    EXPECT_EQ(
        PreencheSql(SqlPedidoDetalhe::ProdutoNaTabelaPreco, {{"CONDICAO", nao}, {"NOTA", nao}}),
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.ITEM_PRECO IP, QUARN_VEN.PRODUTO P WHERE "
        "IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :CODIGO AND "
        "IP.SEQUENCIAL_TABELA_PRECO = :TABELA");
    EXPECT_NO_THROW(
        PreencheSql(SqlPedidoDetalhe::ProdutoNaTabelaPreco, {{"CONDICAO", sim}, {"NOTA", sim}}));
    // Here the clause names carry numbers, so each one fills its text as well as keeping it.
    EXPECT_NO_THROW(PreencheSql(SqlPedidoDetalhe::PesquisaProdutoDaTabela,
                                {{"REPRESENTANTE", Trecho::Numero(1)},
                                 {"TABELA", Trecho::Numero(2)},
                                 {"CONDICAO", Trecho::Numero(3)},
                                 {"NOTA", Trecho::Numero(4)}}));
    EXPECT_NO_THROW(PreencheSql(SqlPedidoDetalhe::PesquisaUnidadeFaturamento,
                                {{"PRODUTO", Trecho::Texto("P")}}));
    EXPECT_NO_THROW(
        PreencheSql(SqlPedidoDetalhe::PesquisaOrdemVenda, {{"PRODUTO", Trecho::Numero(1)}}));
    // EMISSAO is given as a null date on purpose: it must fill as NULL, not be taken for a value
    // that was left out.
    EXPECT_NO_THROW(PreencheSql(SqlPedidoDetalhe::PesquisaCampanhaFifo,
                                {{"EMPRESA", Trecho::Numero(1)},
                                 {"EMISSAO", Trecho::Data(data::Variant::null())},
                                 {"PRODUTO", Trecho::Texto("P")}}));
}

}  // namespace
