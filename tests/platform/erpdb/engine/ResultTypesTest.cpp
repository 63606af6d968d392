// Result columns that are expressions are typed as Oracle types them: a date for NVL and its
// kin over dates, for date arithmetic and the date functions; a number for a date difference and
// other arithmetic; the type a caller declared for a bind; through subqueries, WITH and compound
// selects. What the text does not tell stays unknown.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

using K = ColumnKind;

class ResultTypesTest : public EngineTest {
  protected:
    std::vector<ColumnKind> kinds(Statement& st) {
        std::vector<ColumnKind> out;
        for (int i = 0; i < st.columnCount(); ++i) out.push_back(st.columnType(i).kind);
        return out;
    }
    std::vector<ColumnKind> kinds(const std::string& sql) { return kinds(*conn().prepare(sql)); }
};

TEST_F(ResultTypesTest, ExpressionsTakeOraclesTypes) {
    addTestRoutines();
    struct Case {
        const char* sql;
        std::vector<ColumnKind> expected;
    } cases[] = {
        {"SELECT NVL(DATA, SYSDATE), NVL(VALOR, 0), NVL(NOME, 'x') FROM QUARN_VEN.T_ENGINE",
         {K::Date, K::Decimal, K::Unknown}},
        {"SELECT NVL2(NOME, DATA, NULL), COALESCE(NULL, DATA), DECODE(ID, 1, DATA), DECODE(ID, 1, "
         "NULL, DATA) "
         "FROM QUARN_VEN.T_ENGINE",
         {K::Date, K::Date, K::Date, K::Date}},
        {"SELECT CASE WHEN ID = 1 THEN NULL ELSE E.DATA END, GREATEST(DATA, SYSDATE), "
         "LEAST(E.DATA, DATE '2024-01-01'), (E.DATA) FROM QUARN_VEN.T_ENGINE E",
         {K::Date, K::Date, K::Date, K::Date}},
        {"SELECT TRUNC(DATA), TRUNC(VALOR), ROUND(DATA, 'MM'), ADD_MONTHS(DATA, 1), "
         "LAST_DAY(DATA), "
         "TO_DATE('01/02/2024', 'DD/MM/YYYY'), SYSDATE, CAST(VALOR AS DATE) FROM "
         "QUARN_VEN.T_ENGINE",
         {K::Date, K::Decimal, K::Date, K::Date, K::Date, K::Date, K::Date, K::Date}},
        {"SELECT DATA + 1, 1 + DATA, DATA - 1.5, DATA - DATA, SYSDATE - DATA, VALOR * 2, -VALOR, 1 "
         "+ 1 "
         "FROM QUARN_VEN.T_ENGINE",
         {K::Date, K::Date, K::Date, K::Decimal, K::Decimal, K::Decimal, K::Decimal, K::Decimal}},
        {"SELECT (SELECT MAX(DATA) FROM QUARN_VEN.T_ENGINE), MIN(DATA), MAX(DATA) OVER (), "
         "COUNT(*) "
         "FROM QUARN_VEN.T_ENGINE",
         {K::Date, K::Date, K::Date, K::Decimal}},
        // A bare name in a join is looked up in every table of the FROM.
        {"SELECT NVL(DATA, SYSDATE) FROM QUARN_VEN.T_ENGINE E JOIN QUARN_VEN.T_ENGINE_ITEM I ON "
         "I.ID_ENGINE = E.ID",
         {K::Date}},
        // Subqueries hand their expressions' types on, also through stars.
        {"SELECT Z.* FROM (SELECT Y.*, Y.CRIACAO + 1 SEGUINTE FROM (SELECT NVL(DATA, SYSDATE) "
         "CRIACAO, "
         "DATA - DATA DIAS FROM QUARN_VEN.T_ENGINE) Y) Z",
         {K::Date, K::Decimal, K::Date}},
        // A star over a table: the expressions before it count from the front, those after it
        // from the back; SQLite types the table's own columns.
        {"SELECT X.*, X.CRIACAO + 1 FROM (SELECT E.*, NVL(E.DATA, SYSDATE) CRIACAO FROM "
         "QUARN_VEN.T_ENGINE E) X",
         {K::Integer, K::Text, K::Decimal, K::Date, K::Date, K::Date}},
        {"SELECT NVL(X.DATA, SYSDATE) FROM (SELECT * FROM QUARN_VEN.T_ENGINE) X", {K::Date}},
        // Between two such stars nothing tells which expression stands where.
        {"SELECT SYSDATE, A.*, SYSDATE MEIO, B.*, SYSDATE FROM QUARN_VEN.T_ENGINE A CROSS JOIN "
         "QUARN_VEN.T_ENGINE B",
         {K::Date, K::Integer, K::Text, K::Decimal, K::Date, K::Unknown, K::Integer, K::Text,
          K::Decimal, K::Date, K::Date}},
        // A compound select: a NULL of the first member lets the next member decide.
        {"SELECT NULL D, 1 N FROM DUAL UNION ALL SELECT DATA, ID FROM QUARN_VEN.T_ENGINE",
         {K::Date, K::Decimal}},
        {"WITH P AS (SELECT ID, NVL(DATA, SYSDATE) QUANDO FROM QUARN_VEN.T_ENGINE) "
         "SELECT P.QUANDO, QUANDO - 1 FROM P",
         {K::Date, K::Date}},
        // Routine calls, concatenations and texts tell nothing.
        {"SELECT QUARN_VEN.PKG_TESTE.DOBRO(ID), NOME || 'x', TO_CHAR(DATA), NVL(NULL, NULL) FROM "
         "QUARN_VEN.T_ENGINE",
         {K::Unknown, K::Unknown, K::Unknown, K::Unknown}},
    };
    for (const auto& c : cases) EXPECT_EQ(kinds(c.sql), c.expected) << c.sql;
}

TEST_F(ResultTypesTest, ABindIsTypedAsItsCallerDeclaresIt) {
    auto st = conn().prepare("SELECT :D D, NVL(:D, SYSDATE) QUANDO, :N + 1 N, :T T FROM DUAL");
    EXPECT_EQ(kinds(*st), (std::vector{K::Unknown, K::Unknown, K::Unknown, K::Unknown}))
        << "nothing declared yet";
    st->bind("D", Value(45366.5), ColumnKind::Date);
    st->bind("N", Value(std::int64_t{2}), ColumnKind::Integer);
    st->bind("T", Value("texto"), ColumnKind::Text);
    ASSERT_TRUE(st->step());
    EXPECT_EQ(kinds(*st), (std::vector{K::Date, K::Date, K::Decimal, K::Unknown}));
    st->reset();
    st->bind("D", Value(45366.5));
    EXPECT_EQ(st->columnType(0).kind, K::Unknown) << "a bind without a declared type declares none";
    st->bind("D", Value(45366.5), ColumnKind::Date);
    st->clearBindings();
    EXPECT_EQ(st->columnType(0).kind, K::Unknown);
}

}  // namespace
}  // namespace erpdb::testing
