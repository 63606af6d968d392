// The filter dialog as a list screen uses it: the user writes criteria, confirms, and the list
// reopens narrowed (or stays as it was, with a message). The list here reads the key table with
// its own parameter, behind the markers, sorted by a title click.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/C_FiltroGlobal2.h"
#include "framework/dialogs/MarcadoresSQL.h"
#include "tests/framework/dialogs/DialogTest.h"

namespace {

using C_FiltroGlobal2::TF_FiltroGlobal2;
using ui::MessageKind;

// One row of the criteria grid, as the texts the user picks or types. `escreve` skips an empty
// `conector`, `valor1` or `valor2`, which leaves that control as the new row started it; `campo`
// and `operador` are chosen for each row, so they must name items of their combo boxes.
struct Criterio {
    std::string conector;
    std::string campo;
    std::string operador;
    std::string valor1;
    std::string valor2;
};

// Every test starts with the seeded rows and an open `lista`. `filtra` runs a dialog over that
// same query object, which the dialog rewrites in place, so the outcome is read back from `lista`
// through its SQL, its parameters and `numeros`.
class FiltroTest : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        // CHAVE 8 repeats the name ANA on purpose: a filter that dropped the list's own condition
        // would also return NUMERO 9. The doubled apostrophe is SQL quoting, so the stored name is
        // O'NEIL, and the null date of NUMERO 4 is what NULO looks for.
        const char* rows[] = {
            "7, 1, TO_DATE('01/02/2024', 'DD/MM/YYYY'), 'ANA'",
            "7, 2, TO_DATE('15/02/2024', 'DD/MM/YYYY'), 'O''NEIL'",
            "7, 3, TO_DATE('01/03/2024', 'DD/MM/YYYY'), 'BRUNO'",
            "7, 4, NULL, 'MARIA'",
            "8, 9, NULL, 'ANA'",
        };
        for (const char* r : rows)
            exec(std::string(
                     "INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (") +
                 r + ")");
        SetUpLista();
    }

    // The list's query as the list screen creates it, open.
    void SetUpLista() {
        // A new object on each call, so no filter, sort or parameter of an earlier run is left in
        // the query.
        lista = std::make_unique<data::Query>();
        lista->setName("MainTable");
        lista->setDatabase(&Data_Base);
        lista->sql().setLines(
            {"SELECT /*PRG# 0000*/ * FROM (",
             "SELECT CHAVE, NUMERO, DATA, CARACTER FROM QUARN.CLAUSULA_IN WHERE CHAVE = :CHAVE",
             ")", std::string(MarcadoresSQL::ClausulaWhere),
             std::string(MarcadoresSQL::ClausulaOrderBy), "ORDER BY \"NUMERO\""});
        lista->paramByName("CHAVE").setAsInteger(7);
        lista->open();
    }

    // Reads the open result from the first row to the end, in the list's sort order, so an
    // expected vector checks the order as well as the rows. The cursor is left at the end.
    std::vector<std::string> numeros() {
        std::vector<std::string> out;
        for (lista->first(); !lista->eof(); lista->next())
            out.push_back(lista->fieldByName("NUMERO").asString());
        return out;
    }

    // Writes the criteria as the user does: the navigator's Insert puts a new row above the
    // current one, so the rows are entered from the last to the first.
    void escreve(TF_FiltroGlobal2& f, const std::vector<Criterio>& criterios) {
        for (auto it = criterios.rbegin(); it != criterios.rend(); ++it) {
            user.click(*f.DBNavigator1Insert);
            // A first criterion has no connector of its own. Its row still shows the default "E",
            // but that word does not reach the SQL.
            if (!it->conector.empty()) user.choose(*f.DBComboBox3, it->conector);
            user.choose(*f.DBComboBox1, it->campo);
            // The operator has to come before the values: `DBEdit2` is read-only unless ENTRE is
            // chosen, so a second value typed earlier would not be accepted.
            user.choose(*f.DBComboBox2, it->operador);
            if (!it->valor1.empty()) user.type(*f.DBEdit1, it->valor1);
            if (!it->valor2.empty()) user.type(*f.DBEdit2, it->valor2);
        }
    }

    // Runs one filter with `criterios`, confirmed with OK; `mensagem` is the error it must show.
    // Returns the dialog's OK.
    bool filtra(const std::vector<Criterio>& criterios, const std::string& mensagem = {}) {
        // A new dialog for each run, so the criteria of an earlier run are not on screen when the
        // next ones are written.
        auto f = ui::makeForm<TF_FiltroGlobal2>("F_FiltroGlobal2");
        // The script and the expected message are registered before `Filtro`, because that call
        // shows the dialog and returns only when it is closed.
        user.expectModal<TF_FiltroGlobal2>("F_FiltroGlobal2", [&](TF_FiltroGlobal2& d) {
            escreve(d, criterios);
            user.click(*d.B_OK);
        });
        if (!mensagem.empty()) user.expectMessage(MessageKind::Error, mensagem);
        f->Filtro(*lista);
        // Copied here because the trial query is reached through `f`, which is destroyed when this
        // method returns.
        ultimoTeste = f->QryTeste().sql().text();
        return f->OK;
    }

    std::unique_ptr<data::Query> lista;
    // The SQL of the trial statement from the last `filtra`, kept for the test that checks its
    // brackets.
    std::string ultimoTeste;
};

struct Caso {
    const char* id;
    std::vector<Criterio> criterios;
    std::vector<std::string> numeros;
};

TEST_F(FiltroTest, CriteriaNarrowTheListWithBoundValues) {
    // Some cases pin down an edge. ENTRE includes both ends, so the rows of 01/02 and 15/02 are
    // found. MAIOR IGUAL with 2.5 gives 3 and 4; a value cut to 2 would also give 2. DENTRO splits
    // at commas, ignores blanks, and takes texts with or without quotes. In "e", FINALIZADO A
    // gives 1 and 4, and NUMERO above 1 leaves 4.
    const std::vector<Caso> casos = {
        // clang-format off
      {"igual-apostrofo", {{"", "CARACTER", "IGUAL", "O'NEIL", ""}}, {"2"}},
      {"contendo", {{"", "CARACTER", "CONTENDO", "AR", ""}}, {"4"}},
      {"iniciado", {{"", "CARACTER", "INICIADO", "B", ""}}, {"3"}},
      {"finalizado", {{"", "CARACTER", "FINALIZADO", "A", ""}}, {"1", "4"}},
      {"dentro-numeros", {{"", "NUMERO", "DENTRO", "1, 2,3", ""}}, {"1", "2", "3"}},
      {"dentro-textos-entre-aspas", {{"", "CARACTER", "DENTRO", "'ANA', BRUNO", ""}}, {"1", "3"}},
      {"entre-datas", {{"", "DATA", "ENTRE", "01/02/2024", "15/02/2024"}}, {"1", "2"}},
      {"maior", {{"", "NUMERO", "MAIOR", "2", ""}}, {"3", "4"}},
      {"maior-igual-decimal", {{"", "NUMERO", "MAIOR IGUAL", "2.5", ""}}, {"3", "4"}},
      {"menor", {{"", "NUMERO", "MENOR", "2", ""}}, {"1"}},
      {"menor-igual", {{"", "NUMERO", "MENOR IGUAL", "2", ""}}, {"1", "2"}},
      {"diferente", {{"", "NUMERO", "DIFERENTE", "2", ""}}, {"1", "3", "4"}},
      {"nulo", {{"", "DATA", "NULO", "", ""}}, {"4"}},
      {"e", {{"", "CARACTER", "FINALIZADO", "A", ""}, {"E", "NUMERO", "MAIOR", "1", ""}}, {"4"}},
      {"ou", {{"", "NUMERO", "IGUAL", "1", ""}, {"OU", "NUMERO", "IGUAL", "3", ""}}, {"1", "3"}},
        // clang-format on
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // The filter of the previous case stays in the query's SQL, so each case starts from a new
        // list.
        SetUpLista();
        EXPECT_TRUE(filtra(c.criterios));
        EXPECT_TRUE(lista->isActive());
        EXPECT_EQ(numeros(), c.numeros);
        // The list's own parameter kept its value (CHAVE 8's row never shows).
        EXPECT_EQ(lista->paramByName("CHAVE").asInteger(), 7);
    }
}

TEST_F(FiltroTest, OrCriteriaAreBracketedSoTheTrialCoversThemAll) {
    ASSERT_TRUE(
        filtra({{"", "NUMERO", "DENTRO", "1, 2,3", ""}, {"OU", "CARACTER", "IGUAL", "ANA", ""}}));
    const auto& l = lista->sql().lines();
    // Parameters are numbered across all criteria, one for each value: the three values of DENTRO
    // take FILTRO_1 to FILTRO_3, so the second criterion gets FILTRO_4.
    const std::vector<std::string> esperado = {
        std::string(MarcadoresSQL::ClausulaWhere),
        "WHERE (",
        "  \"NUMERO\" IN (:FILTRO_1, :FILTRO_2, :FILTRO_3)",
        "OR  \"CARACTER\" = :FILTRO_4",
        ")",
        std::string(MarcadoresSQL::ClausulaOrderBy),
        "ORDER BY \"NUMERO\"",
    };
    EXPECT_EQ(std::vector<std::string>(l.begin() + 3, l.end()), esperado);
    // The values of a numeric column are bound as numbers, so the database does not compare them
    // as text.
    EXPECT_EQ(lista->paramByName("FILTRO_3").dataType(), data::FieldType::Float);
    EXPECT_EQ(lista->paramByName("FILTRO_4").asString(), "ANA");
    // The trial adds a condition that is false for every row, so it checks the statement without
    // fetching any. AND binds tighter than OR: without the brackets, `A OR B AND 1 = 0` would
    // still return the rows of A, here 1, 2 and 3.
    EXPECT_NE(ultimoTeste.find(")\nAND 1 = 0"), std::string::npos) << ultimoTeste;
    EXPECT_EQ(numeros(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(FiltroTest, RefusedCriteriaLeaveTheListAsItWas) {
    struct Recusa {
        const char* id;
        Criterio criterio;
        const char* mensagem;
    };
    // 31/02/2024 has the right shape but is no calendar day, and it stands in the second value, so
    // both ends of ENTRE are checked. CONTENDO needs a text column. "1,5" is refused for a numeric
    // column, where "2.5" is accepted.
    const std::vector<Recusa> casos = {
        {"data-invalida",
         {"", "DATA", "ENTRE", "01/02/2024", "31/02/2024"},
         "Data Inválida!\r\nFormato válido : DD/MM/AAAA"},
        {"data-em-outro-formato",
         {"", "DATA", "IGUAL", "2024-02-01", ""},
         "Data Inválida!\r\nFormato válido : DD/MM/AAAA"},
        {"like-em-numero", {"", "NUMERO", "CONTENDO", "1", ""}, "Erro no Critério de Seleção!"},
        {"numero-invalido", {"", "NUMERO", "IGUAL", "1,5", ""}, "Erro no Critério de Seleção!"},
    };
    // Taken once for all cases: the list is not rebuilt between them, so a change left by one
    // refusal would also show in the next.
    const std::string antes = lista->sql().text();
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(filtra({c.criterio}, c.mensagem));
        EXPECT_TRUE(lista->isActive());
        EXPECT_EQ(lista->sql().text(), antes);
        EXPECT_EQ(numeros(), (std::vector<std::string>{"1", "2", "3", "4"}));
    }
}

TEST_F(FiltroTest, FilteringTwiceKeepsOneMarkerTheLatestConditionsAndTheSort) {
    ASSERT_TRUE(filtra({{"", "CARACTER", "FINALIZADO", "A", ""}}));
    // This changes only the SQL text, so the list has to be opened again to show the new order.
    MarcadoresSQL::OrdenaPorCampo(lista->sql(), "CARACTER",
                                  MarcadoresSQL::RegraWhere::AcrescentaSeAusente);
    lista->open();
    EXPECT_EQ(numeros(), (std::vector<std::string>{"1", "4"}));

    ASSERT_TRUE(filtra({{"", "NUMERO", "MENOR", "4", ""}}));
    const std::string sql = lista->sql().text();
    EXPECT_EQ(std::count(lista->sql().lines().begin(), lista->sql().lines().end(),
                         std::string(MarcadoresSQL::ClausulaWhere)),
              1);
    EXPECT_EQ(sql.find("FINALIZADO"), std::string::npos);
    EXPECT_EQ(lista->sql().lines().back(), "ORDER BY \"CARACTER\"");
    EXPECT_EQ(numeros(), (std::vector<std::string>{"1", "3", "2"}));  // ANA, BRUNO, O'NEIL

    // No criteria: the list goes back to its unfiltered statement, still sorted.
    ASSERT_TRUE(filtra({}));
    // All four rows in the order of CARACTER: ANA, BRUNO, MARIA, O'NEIL.
    EXPECT_EQ(numeros(), (std::vector<std::string>{"1", "3", "4", "2"}));
    EXPECT_EQ(lista->sql().text().find("WHERE ("), std::string::npos);
}

TEST_F(FiltroTest, CancelChangesNothingAndNewRowsStartWithDefaults) {
    const std::string antes = lista->sql().text();
    // Built by hand instead of through `filtra`, which always confirms with OK.
    auto f = ui::makeForm<TF_FiltroGlobal2>("F_FiltroGlobal2");
    user.expectModal<TF_FiltroGlobal2>("F_FiltroGlobal2", [&](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.caption(), "Filtro");
        EXPECT_EQ(d.DBComboBox1->items(),
                  (std::vector<std::string>{"CHAVE", "NUMERO", "DATA", "CARACTER"}));
        user.click(*d.DBNavigator1Insert);
        EXPECT_EQ(d.DBComboBox3->text(), "E");
        EXPECT_EQ(d.DBComboBox1->text(), "CHAVE");
        EXPECT_EQ(d.DBComboBox2->text(), "IGUAL");
        // The second value is open only for ENTRE; NULO closes the first and empties both.
        user.type(*d.DBEdit1, "5");
        user.click(*d.DBEdit2);
        EXPECT_TRUE(d.DBEdit2->isReadOnly());
        user.choose(*d.DBComboBox2, "ENTRE");
        user.click(*d.DBEdit2);
        EXPECT_FALSE(d.DBEdit2->isReadOnly());
        // Gives the second value some content, so that the check after NULO proves it was emptied.
        user.type(*d.DBEdit2, "9");
        user.choose(*d.DBComboBox2, "NULO");
        user.click(*d.DBEdit1);
        EXPECT_TRUE(d.DBEdit1->isReadOnly());
        EXPECT_EQ(d.DBEdit1->text(), "");
        EXPECT_EQ(d.DBEdit2->text(), "");
        user.click(*d.B_Cancela);
    });
    f->Filtro(*lista);
    EXPECT_FALSE(f->OK);
    EXPECT_EQ(lista->sql().text(), antes);
    EXPECT_TRUE(f->ParametersValues.isEmpty());
}

}  // namespace
