// QUARN.PKG_ERRO.MENSAGEM_ERRO, called the way the error window calls it, on raw texts and
// on the texts of real engine failures.

#include <gtest/gtest.h>

#include "DemoDatabase.h"

namespace erpdb {
namespace {

// Passes error texts to the wording function and compares the sentence that the user would read.
// The texts come from two sources: a fixed table of raw messages, and the what() of errors that
// the engine raises for bad statements, which mensagemDoErro catches. Both end in mensagem, which
// runs the function in a SELECT on the test's own demo connection. The engine cases also rely on
// rows and column definitions of the shared demo database.
class PkgErroTest : public testing::SharedDemoDatabaseTest {
  protected:
    // The raw text goes in as a bind, so its quotes and line breaks need no escaping. A null
    // result becomes "<null>" so that it can be compared as a string.
    std::string mensagem(const Value& raw) {
        Result r = connection->execute("select quarn.pkg_erro.mensagem_erro(:1) mensagem from dual",
                                       {{"1", raw}});
        // The alias is written in lower case in the query but comes back in upper case, as with
        // any unquoted Oracle name.
        EXPECT_EQ(r.columns.at(0).name, "MENSAGEM");
        return r.rows.at(0).at(0).isNull() ? "<null>" : r.rows.at(0).at(0).asText();
    }

    // The wording of the error that `sql` raises on the test connection.
    std::string mensagemDoErro(const std::string& sql) {
        // Only the engine's Error is turned into a wording; another exception type leaves the
        // function and fails the test.
        try {
            connection->execute(sql);
        } catch (const Error& e) {
            return mensagem(Value(e.what()));
        }
        // A statement that unexpectedly succeeds is recorded as a failure here, and the empty
        // string returned next matches no expected sentence.
        ADD_FAILURE() << "no error from: " << sql;
        return {};
    }

    std::unique_ptr<Connection> connection = db().openDemo();
};

// One row of the table: the id appears only in the failure message, raw is the input and expected
// the exact sentence.
struct Case {
    const char* id;
    const char* raw;
    const char* expected;
};

TEST_F(PkgErroTest, MapsRawTexts) {
    // Application errors lose their code and the ORA-06512 call stack but keep their own line
    // breaks. Known codes get a fixed sentence, filled from the text where it names something: in
    // erro-1.19 the last quoted name gives UF, and actual and maximum give 3 and 2. When the first
    // code has no wording, a later one decides, as in erro-1.15. Texts with no usable code, or
    // with nothing after it, come back unchanged.
    const Case cases[] = {
        {"erro-1.1 application text", "ORA-20001: Pedido bloqueado para alteração",
         "Pedido bloqueado para alteração"},
        {"erro-1.2 application text before its call stack",
         "ORA-20001: Cliente inativo!\nORA-06512: at \"QUARN_VEN.PKG_PEDIDO\", line 12\nORA-06512: "
         "at line 1",
         "Cliente inativo!"},
        {"erro-1.3 application text spanning lines",
         "ORA-20005: Linha um\nLinha dois\nORA-06512: at line 1", "Linha um\nLinha dois"},
        {"erro-1.4 driver words before the code",
         "General SQL error.\nORA-20001: Limite de crédito excedido", "Limite de crédito excedido"},
        {"erro-1.5 unique key", "ORA-00001: unique constraint (QUARN_VEN.PK_PEDIDO) violated",
         "Já existe um registro com esta chave. Verifique os dados informados."},
        {"erro-1.6 required column",
         "ORA-01400: cannot insert NULL into (\"QUARN_VEN\".\"PEDIDO\".\"NUMERO_PEDIDO\")",
         "O campo NUMERO_PEDIDO é obrigatório e não foi informado."},
        {"erro-1.7 required column on update",
         "ORA-01407: cannot update (\"QUARN_RH\".\"FUNCIONARIO\".\"NOME\") to NULL",
         "O campo NOME é obrigatório e não foi informado."},
        {"erro-1.8 required column unnamed", "ORA-01400: cannot insert NULL",
         "Um campo obrigatório não foi informado."},
        {"erro-1.9 parent missing",
         "ORA-02291: integrity constraint (QUARN_VEN.FK_ITEM_PEDIDO) violated - parent key not "
         "found",
         "O registro relacionado não foi encontrado. Verifique o código informado."},
        {"erro-1.10 children exist",
         "ORA-02292: integrity constraint (QUARN_VEN.FK_ITEM_PEDIDO) violated - child record found",
         "O registro não pode ser excluído ou alterado porque existem registros dependentes dele."},
        {"erro-1.11 no data", "ORA-01403: no data found", "Nenhum registro encontrado."},
        {"erro-1.12 too many rows",
         "ORA-01422: exact fetch returns more than requested number of rows",
         "A consulta retornou mais de um registro quando apenas um era esperado."},
        {"erro-1.13 logon", "ORA-01017: invalid username/password; logon denied",
         "Usuário ou senha inválidos."},
        {"erro-1.14 unknown code passes through", "ORA-00942: table or view does not exist",
         "ORA-00942: table or view does not exist"},
        {"erro-1.15 unmapped wrapper, mapped cause",
         "ORA-06550: line 1, column 7:\nORA-01403: no data found", "Nenhum registro encontrado."},
        {"erro-1.16 no code", "Access violation at address 0040A1B2",
         "Access violation at address 0040A1B2"},
        {"erro-1.17 empty application text", "ORA-20001: ", "ORA-20001: "},
        {"erro-1.18 truncated code", "falhou: ORA-200", "falhou: ORA-200"},
        {"erro-1.19 text too long",
         "ORA-12899: value too large for column \"QUARN_VEN\".\"ENTIDADE\".\"UF\" (actual: 3, "
         "maximum: 2)",
         "O valor informado para o campo UF é maior que o permitido. Informados 3 caracteres; "
         "máximo 2."},
        {"erro-1.20 text too long unnamed", "ORA-12899: value too large for column",
         "O valor informado é maior que o permitido para o campo."},
        {"erro-1.21 too many digits",
         "ORA-01438: value larger than specified precision allowed for this column",
         "O valor informado tem mais dígitos do que o campo permite."},
        {"erro-1.22 not a number", "ORA-01722: invalid number",
         "O valor informado não é um número válido."},
        {"erro-1.23 overflow", "ORA-01426: numeric overflow",
         "O resultado do cálculo é grande demais para ser guardado."},
        {"erro-1.24 concatenation", "ORA-01489: result of string concatenation is too long",
         "O texto resultante passa do limite de 4000 caracteres."},
        {"erro-1.25 not a date",
         "ORA-01858: a non-numeric character was found where a numeric was expected",
         "A data informada não é válida."},
        {"erro-1.26 year out of range",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0",
         "A data informada não é válida."},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every case that is wrong, each by its
    // id.
    for (const Case& c : cases) {
        EXPECT_EQ(mensagem(Value(c.raw)), c.expected) << c.id;
    }
    EXPECT_EQ(mensagem(Value::null()), "<null>");
}

TEST_F(PkgErroTest, WordsTheEngineOwnErrors) {
    // This needs company 1 to be in the demo seed already; otherwise the insert would succeed and
    // leave a row in the database.
    EXPECT_EQ(mensagemDoErro("INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)"),
              "Já existe um registro com esta chave. Verifique os dados informados.");
    // Only the key is given, so the insert stops at a required column without a value, and the
    // engine's message must name RAZAO_SOCIAL for the wording to show it.
    EXPECT_EQ(mensagemDoErro("INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (9)"),
              "O campo RAZAO_SOCIAL é obrigatório e não foi informado.");
    // 'SPX' has 3 characters for a column of 2. The engine has to report the column and both
    // sizes, because the sentence is built from them.
    EXPECT_EQ(mensagemDoErro("UPDATE QUARN_VEN.ENTIDADE SET UF = 'SPX'"),
              "O valor informado para o campo UF é maior que o permitido. Informados 3 caracteres; "
              "máximo 2.");
    EXPECT_EQ(mensagemDoErro("UPDATE QUARN_VEN.ENTIDADE SET ATIVA = 'sim'"),
              "O valor informado não é um número válido.");

    // The procedure is registered on this connection before the block below calls it. It stands
    // for a business rule that refuses an action with its own text, which must reach the user
    // without the -20001 code.
    connection->routines().addProcedure(
        "QUARN_TESTE.PKG_BLOQUEIO.VALIDA", {}, [](RoutineContext& ctx, Arguments&) {
            ctx.raiseApplicationError(-20001, "Pedido já faturado, alteração não permitida!");
        });
    EXPECT_EQ(mensagemDoErro("BEGIN QUARN_TESTE.PKG_BLOQUEIO.VALIDA; END;"),
              "Pedido já faturado, alteração não permitida!");

    try {
        Connection::open(db().folder(), "DEMO", "not-the-password");
        ADD_FAILURE() << "logon with a wrong password succeeded";
    } catch (const Error& e) {
        // The failed logon yields no connection, so its text is worded through the one the fixture
        // already holds.
        EXPECT_EQ(mensagem(Value(e.what())), "Usuário ou senha inválidos.");
    }
}

}  // namespace
}  // namespace erpdb
