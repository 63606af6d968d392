// The marker rules that the search and filter dialogs and the form bases share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialogs/MarcadoresSQL.h"

namespace {

using MarcadoresSQL::RegraWhere;
using Linhas = std::vector<std::string>;

// Held as strings so that the cases below can put the markers in line lists and join them to other
// text.
const std::string W(MarcadoresSQL::ClausulaWhere);
const std::string O(MarcadoresSQL::ClausulaOrderBy);

struct Ordenacao {
    const char* id;
    Linhas antes;
    RegraWhere regra;
    Linhas depois;
};

TEST(MarcadoresSQL, TitleClickSortReplacesTheSortByRule) {
    // The field B"x is written as "B""x". A sort is replaced from its marker to the end, which is
    // why the DESC line goes too. Without a sort marker, AcrescentaSemOrderBy adds a WHERE marker
    // even if one is there, while AcrescentaSeAusente adds it only when it is missing. A marker on
    // the first line does not count as one.
    const std::vector<Ordenacao> casos = {
        {"search-replaces-last-sort",
         {"SELECT * FROM (", "q", ")", W, O, "ORDER BY \"A\""},
         RegraWhere::NuncaAcrescenta,
         {"SELECT * FROM (", "q", ")", W, O, "ORDER BY \"B\"\"x\""}},
        {"edit-adds-where-without-sort",
         {"SELECT A FROM T", W, "WHERE A = 1"},
         RegraWhere::AcrescentaSemOrderBy,
         {"SELECT A FROM T", W, "WHERE A = 1", W, O, "ORDER BY \"B\"\"x\""}},
        {"edit-replaces-sort",
         {"SELECT A FROM T", W, O, "ORDER BY \"A\"", "DESC"},
         RegraWhere::AcrescentaSemOrderBy,
         {"SELECT A FROM T", W, O, "ORDER BY \"B\"\"x\""}},
        {"edit-ignores-marker-on-first-line",
         {O + " SELECT A FROM T"},
         RegraWhere::AcrescentaSemOrderBy,
         {O + " SELECT A FROM T", W, O, "ORDER BY \"B\"\"x\""}},
        {"list-keeps-existing-where",
         {"SELECT A FROM T", W, "WHERE A = 1"},
         RegraWhere::AcrescentaSeAusente,
         {"SELECT A FROM T", W, "WHERE A = 1", O, "ORDER BY \"B\"\"x\""}},
        {"list-adds-missing-where",
         {"SELECT A FROM T"},
         RegraWhere::AcrescentaSeAusente,
         {"SELECT A FROM T", W, O, "ORDER BY \"B\"\"x\""}},
    };
    for (const Ordenacao& c : casos) {
        SCOPED_TRACE(c.id);
        data::SqlText sql;
        sql.setLines(c.antes);
        MarcadoresSQL::OrdenaPorCampo(sql, "B\"x", c.regra);
        EXPECT_EQ(sql.lines(), c.depois);
    }
}

TEST(MarcadoresSQL, ConditionReplacesThePreviousOneOnly) {
    data::SqlText sql;
    sql.setLines({"SELECT * FROM (", "q " + W, ")", W, O, "ORDER BY \"A\""});
    MarcadoresSQL::TrocaCondicao(sql, "WHERE \"A\" = :P");
    // The second call must remove the condition of the first, or two WHERE clauses would follow
    // each other.
    MarcadoresSQL::TrocaCondicao(sql, "WHERE \"B\" = :P");
    EXPECT_EQ(sql.lines(), (Linhas{"SELECT * FROM (", "q " + W, ")", W, "WHERE \"B\" = :P", O,
                                   "ORDER BY \"A\""}));

    data::SqlText semMarcador;
    // With no WHERE marker, both it and the condition go in before the sort, since WHERE has to
    // precede ORDER BY in SQL.
    semMarcador.setLines({"SELECT A FROM T", O, "ORDER BY \"A\""});
    MarcadoresSQL::TrocaCondicao(semMarcador, "WHERE \"A\" = :P");
    EXPECT_EQ(semMarcador.lines(),
              (Linhas{"SELECT A FROM T", W, "WHERE \"A\" = :P", O, "ORDER BY \"A\""}));
}

TEST(MarcadoresSQL, FilterCutKeepsTheQueryAndSetsTheSortAside) {
    // The conditions between the two markers end up in neither part, and the sort keeps its marker
    // so it can be put back.
    auto c = MarcadoresSQL::CortaFiltro(
        {"SELECT A FROM T", W, "WHERE \"A\" = :F1", "AND \"B\" = :F2", O, "ORDER BY \"A\""});
    EXPECT_EQ(c.consulta, (Linhas{"SELECT A FROM T"}));
    EXPECT_EQ(c.ordenacao, (Linhas{O, "ORDER BY \"A\""}));

    // A WHERE without a marker is the query's own and is not cut.
    c = MarcadoresSQL::CortaFiltro({"SELECT A FROM T", "WHERE X = 1"});
    EXPECT_EQ(c.consulta, (Linhas{"SELECT A FROM T", "WHERE X = 1"}));
    EXPECT_TRUE(c.ordenacao.empty());

    // A marker on the first line belongs to the caller's query.
    c = MarcadoresSQL::CortaFiltro({W + " SELECT A FROM T", "WHERE X = 1"});
    EXPECT_EQ(c.consulta.size(), 2u);
}

TEST(MarcadoresSQL, FieldNamesAreQuotedWithInnerQuotesDoubled) {
    EXPECT_EQ(MarcadoresSQL::NomeEntreAspas("NOME"), "\"NOME\"");
    // An inner quote would end the name early, so a"b becomes "a""b". Blanks and accented letters
    // pass unchanged.
    EXPECT_EQ(MarcadoresSQL::NomeEntreAspas("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(MarcadoresSQL::NomeEntreAspas("Razão Social"), "\"Razão Social\"");
}

}  // namespace
