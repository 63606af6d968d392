// Refusals: every one is an error naming its position, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/erpdb/sql/Translator.h"

namespace erpdb::sql {
namespace {

// One statement that must be refused, with the exact message expected.
struct ErrorCase {
    const char* id;
    // Owned text rather than a pointer, because the deep-nesting cases build their SQL at run
    // time.
    std::string oracle;
    // Null when the exact position is left open; the test then looks only for the nesting message.
    const char* message;
};

TEST(TranslateErrorTest, RefusalsNameTheirPosition) {
    // Cases with a fixed message pin the wording and the column. Where a token is missing, the
    // error points at the token found instead: in "SELECT (1 FROM DUAL" that is FROM at column 11,
    // not the open parenthesis at column 8.
    const ErrorCase cases[] = {
        {"error-1 outer join", "SELECT 1 FROM T A, U B WHERE A.ID = B.ID(+)",
         "line 1, column 41: outer join operator (+) is not supported; write an ANSI join"},
        {"error-2 outer join with blanks inside", "SELECT 1 FROM T A, U B WHERE A.ID = B.ID ( + )",
         "line 1, column 42: outer join operator (+) is not supported; write an ANSI join"},
        {"error-3 unterminated string", "SELECT 'abc FROM DUAL",
         "line 1, column 8: unterminated string literal"},
        {"error-4 unterminated comment", "SELECT 1 /* x FROM DUAL",
         "line 1, column 10: unterminated comment"},
        {"error-5 unterminated quoted identifier", "SELECT \"A FROM DUAL",
         "line 1, column 8: unterminated quoted identifier"},
        {"error-6 unclosed parenthesis", "SELECT (1 FROM DUAL",
         "line 1, column 11: expected \")\" but found \"FROM\""},
        {"error-7 extra parenthesis", "SELECT 1 FROM DUAL)",
         "line 1, column 19: expected the end of the statement but found \")\""},
        {"error-8 position on a later line counts characters",
         "SELECT 'ã'\nFROM DUAL\nWHERE ROWNUM = 1",
         "line 3, column 7: ROWNUM is not supported; use FETCH FIRST n ROWS ONLY"},
        {"error-9 empty statement", "  ;", "line 1, column 3: empty statement"},
        {"error-10 one statement at a time", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL",
         "line 1, column 21: expected the end of the statement but found \"SELECT\""},
        {"error-11 colon without a name", "SELECT : FROM DUAL",
         "line 1, column 8: a colon must be followed by a bind name"},
        {"error-12 character outside the language", "SELECT ? FROM DUAL",
         "line 1, column 8: unexpected character"},
        {"error-13 hierarchical query", "SELECT A FROM T CONNECT BY PRIOR A = B",
         "line 1, column 17: hierarchical queries (CONNECT BY) are not supported"},
        {"error-14 named argument outside a block", "SELECT PKG.F(P => 1) FROM DUAL",
         "line 1, column 14: named arguments are supported only in procedure calls of anonymous "
         "blocks"},
        {"error-15 missing expression", "SELECT A FROM T WHERE",
         "line 1, column 22: expected an expression but found the end of the statement"},
        {"error-16 unknown statement", "GRANT SELECT ON T TO U",
         "line 1, column 1: expected a statement but found \"GRANT\""},
        {"error-17 TABLE() of a plain name", "SELECT * FROM TABLE(F(1))",
         "line 1, column 21: TABLE(...) takes a call of a package function"},
        {"error-18 quantified comparison without an IN form", "SELECT 1 FROM T WHERE A > ANY (1)",
         "line 1, column 27: only = ANY and <> ALL are supported among quantified comparisons"},
        {"error-19 long tokens are cut in the message",
         "SELECT 1 FROM DUAL WHERE 1 = 1 " + std::string(100, 'X'),
         "line 1, column 32: expected the end of the statement but found "
         "\"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX...\""},
        {"error-20 deep parentheses",
         "SELECT " + std::string(20000, '(') + "1" + std::string(20000, ')') + " FROM DUAL",
         nullptr},
        {"error-21 deep NOT",
         "SELECT 1 FROM DUAL WHERE " +
             [] {
                 std::string s;
                 // Repeats a prefix operator, which nests an expression without a single
                 // parenthesis, so the depth limit has to count NOT as well.
                 for (int i = 0; i < 20000; ++i) s += "NOT ";
                 return s + "1 = 1";
             }(),
         nullptr},
        {"error-22 deep subqueries",
         [] {
             std::string s;
             // Each round opens one subquery; the 5000 closing parentheses below balance them, so
             // depth is the sole reason to refuse.
             for (int i = 0; i < 5000; ++i) s += "SELECT * FROM (";
             return s + "SELECT 1 FROM DUAL" + std::string(5000, ')');
         }(),
         nullptr},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.id);
        const TranslateResult result = translate(c.oracle);
        // Guards the reads of result.error below, which holds a value only after a failure.
        ASSERT_FALSE(result.ok());
        if (c.message != nullptr) {
            EXPECT_EQ(result.error->message, c.message);
        } else {
            // Searched for as a substring because the message begins with a position that this
            // case does not fix.
            EXPECT_NE(result.error->message.find("statement nested too deeply"), std::string::npos)
                << result.error->message;
        }
        // A search that may start only at index 0 is a prefix test: the line and column fields
        // must agree with the position written in the message.
        EXPECT_EQ(
            result.error->message.rfind("line " + std::to_string(result.error->line) + ", column " +
                                            std::to_string(result.error->column) + ": ",
                                        0),
            0u);
        // Equality is allowed because an error can lie just past the last character, as with a
        // WHERE that ends the statement.
        EXPECT_LE(result.error->offset, c.oracle.size());
    }
}

TEST(TranslateErrorTest, NestingJustUnderTheLimitIsAccepted) {
    // The other side of the depth cases: 60 nested parentheses must still translate, so lowering
    // the limit too far breaks this test.
    const std::string sql =
        "SELECT " + std::string(60, '(') + "1" + std::string(60, ')') + " FROM DUAL";
    const TranslateResult result = translate(sql);
    // The message is streamed only when the assertion fails, so the absent error of a successful
    // result is not read.
    ASSERT_TRUE(result.ok()) << result.error->message;
}

TEST(TranslateErrorTest, SetRoleErrorsNeverShowThePassword) {
    // Each statement breaks at a different point: a word after the password, a second semicolon, a
    // missing BY and an unterminated literal. Other refusals quote the token they found, which
    // here would print the password.
    const char* cases[] = {
        "SET ROLE R IDENTIFIED BY hunter2 hunter3",
        "SET ROLE R IDENTIFIED BY hunter2;;",
        "SET ROLE R IDENTIFIED hunter2",
        "SET ROLE R IDENTIFIED BY 'hunter2",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        const TranslateResult result = translate(sql);
        ASSERT_FALSE(result.ok());
        // The shared stem catches either of the two words used as passwords.
        EXPECT_EQ(result.error->message.find("hunter"), std::string::npos) << result.error->message;
        // A password already read before the fault must not stay in the failed result.
        EXPECT_TRUE(result.password.empty());
    }
}

}  // namespace
}  // namespace erpdb::sql
