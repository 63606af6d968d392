// Texts bound against DATE and NUMBER columns convert under the session's NLS settings, as
// Oracle's implicit conversion does; other texts stay texts.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

class ConversionTest : public EngineTest {};

// The session starts with day-first dates and a decimal comma, which is why 1234,56 comes back as
// 1234.56.
TEST_F(ConversionTest, TextBindsConvertToTheColumnsType) {
    conn().execute(
        "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR, DATA) VALUES (:id, :nome, :valor, :data)",
        {{"id", "7"}, {"nome", "0123"}, {"valor", "1234,56"}, {"data", "05/03/2024"}});
    // NOME keeps its leading zero because its column is text, while the text 7 matches the number
    // 7. Dates show as day counts: 05/03/2024 read day first is 5 March, 45356, four days after 1
    // March at 45352.
    EXPECT_EQ(rows("SELECT ID, NOME, VALOR, DATA FROM QUARN_VEN.T_ENGINE WHERE ID = 7"),
              std::vector<std::string>{"7|'0123'|1234.56|45356"});
    // Comparisons: qualified, aliased and bare column references.
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE DATA = :d", {{"d", "31/01/2024"}}),
              std::vector<std::string>{"1"});
    // The upper bound is inclusive, so row 1, at midnight on 31 January, still matches. Row 4
    // falls one day before the lower bound, and row 3 has no date to compare.
    EXPECT_EQ(
        rows("SELECT E.ID FROM QUARN_VEN.T_ENGINE E WHERE E.DATA BETWEEN :a AND :b ORDER BY E.ID",
             {{"a", "01/01/2024"}, {"b", "31/01/2024"}}),
        std::vector<std::string>{"1"});
    // Of the fixture's values only -2.25 lies below -1.5, and row 2's NULL never satisfies a
    // comparison.
    EXPECT_EQ(
        rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE QUARN_VEN.T_ENGINE.VALOR < :v ORDER BY ID",
             {{"v", "-1,5"}}),
        std::vector<std::string>{"3"});
    EXPECT_EQ(rows("UPDATE QUARN_VEN.T_ENGINE SET VALOR = :v WHERE ID = :id",
                   {{"v", "2,5"}, {"id", "1"}}),
              std::vector<std::string>{});
    EXPECT_EQ(rows("SELECT VALOR FROM QUARN_VEN.T_ENGINE WHERE ID = 1"),
              std::vector<std::string>{"2.5"});
}

TEST_F(ConversionTest, KeyTableValuesGoThroughTheSessionFormats) {
    // The bind is called DADOS in both inserts, so its target type has to come from its place in
    // the VALUES list, not from its name.
    conn().execute("INSERT INTO QUARN.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , :DADOS )",
                   {{"CHAVE", 2}, {"DADOS", "29/02/2024"}});
    conn().execute("INSERT INTO QUARN.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
                   {{"CHAVE", 2}, {"DADOS", "1500"}});
    // NULLS FIRST fixes the order, putting the date row ahead of the number row.
    EXPECT_EQ(rows("SELECT NUMERO, DATA FROM QUARN.CLAUSULA_IN ORDER BY NUMERO NULLS FIRST"),
              (std::vector<std::string>{"NULL|45351", "1500|NULL"}));
}

TEST_F(ConversionTest, SessionFormatsDecideAndBadTextsAreRefused) {
    conn().session().nlsDateFormat = "YYYY-MM-DD";
    conn().session().nlsNumericCharacters = ".,";
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR, DATA) VALUES (8, 'x', :v, :d)",
                   {{"v", "3.25"}, {"d", "2024-03-01"}});
    EXPECT_EQ(rows("SELECT VALOR, DATA FROM QUARN_VEN.T_ENGINE WHERE ID = 8"),
              std::vector<std::string>{"3.25|45352"});
    EXPECT_EQ(errorOf("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR) VALUES (9, 'x', :v)",
                      {{"v", "abc"}}),
              "ORA-01722: invalid number");
    // This text fits neither the session's format nor the calendar, so only the presence of an
    // error is checked.
    EXPECT_NE(errorOf("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, DATA) VALUES (9, 'x', :d)",
                      {{"d", "31/02/2024"}}),
              "");
    // The fixture's four rows plus row 8 make five; neither refused insert of ID 9 left a row.
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 5);
}

TEST_F(ConversionTest, AStatementWhoseBindFailsDoesNotRunOnTheNextStep) {
    auto st =
        conn().prepare("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR) VALUES (:id, 'x', :v)");
    st->bind("id", Value(9));
    st->bind("v", Value("abc"));
    // The bad text is accepted by bind and refused at the first step. The second step must fail as
    // well, or the insert would run without a valid value for VALOR.
    EXPECT_THROW(st->step(), Error);
    EXPECT_THROW(st->step(), Error);
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 4);
    st->reset();
    // Only v is bound again, so finding the row under ID 9 also shows that reset keeps the earlier
    // id bind.
    st->bind("v", Value("1,5"));
    st->execute();
    EXPECT_EQ(rows("SELECT VALOR FROM QUARN_VEN.T_ENGINE WHERE ID = 9"),
              std::vector<std::string>{"1.5"});
}

TEST_F(ConversionTest, EmptyTextBindsAreNull) {
    // Oracle treats an empty string as NULL, so DUAL's single row passes the filter and the count
    // is 1.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DUAL WHERE :t IS NULL", {{"t", ""}}),
              std::vector<std::string>{"1"});
}

// A kept query writes numbers on every run under the session's separators as they stand then.
TEST_F(ConversionTest, AKeptQueryFollowsTheSessionsNumericCharacters) {
    auto st = conn().prepare("SELECT TO_CHAR(VALOR) FROM QUARN_VEN.T_ENGINE WHERE ID = 1");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->value(0), Value("10,5"));
    st->reset();
    // The setting changes between two runs of one prepared statement, so a separator fixed at
    // prepare time would still give 10,5 below.
    conn().session().nlsNumericCharacters = ".,";
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->value(0), Value("10.5"));
}

}  // namespace
}  // namespace erpdb::testing
