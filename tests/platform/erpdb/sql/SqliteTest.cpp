// The translations are valid SQLite and keep Oracle's results where SQLite's defaults differ.
// The ora_* functions here are small test doubles with the documented meaning; the real ones
// belong to the engine.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/erpdb/sql/Translator.h"

namespace erpdb::sql {
namespace {

// Joins two values as Oracle does: NULL counts as an empty string, and an empty outcome becomes
// NULL. SQLite's own || would return NULL as soon as one side is NULL.
void concatNullAsEmpty(sqlite3_context* context, int, sqlite3_value** argv) {
    std::string out;
    for (int i = 0; i < 2; ++i) {
        if (sqlite3_value_type(argv[i]) != SQLITE_NULL)
            out += reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
    }
    if (out.empty()) {
        sqlite3_result_null(context);
    } else {
        sqlite3_result_text(context, out.c_str(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
    }
}

// Echoes the first argument, which for ora_call and ora_nextval is the routine or sequence name,
// so a test can see which name the translation passed on.
void firstArgumentName(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_result_value(context, argv[0]);
}

void constantText(sqlite3_context* context, int, sqlite3_value**) {
    // A null destructor tells SQLite that the text is static and need not be copied, which holds
    // for a literal.
    sqlite3_result_text(context, "TESTER", -1, nullptr);
}

// Each test runs against a new in-memory database. rows() takes Oracle text and translates it
// first; run() takes SQLite text as it is.
class SqliteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The schemas' tables as the engine stores them: one database, named "SCHEMA.TABLE".
        exec("CREATE TABLE \"QUARN.T\" (ID INTEGER, NOME TEXT, GRUPO INTEGER)");
        // Row 2 has a NULL name for the sorting and concatenation tests, and group 1 has two rows
        // against one in group 2 for the window count.
        exec("INSERT INTO \"QUARN.T\" VALUES (1, 'a', 1), (2, NULL, 1), (3, 'c', 2)");
        exec("CREATE TABLE \"QUARN.U\" (ID INTEGER)");
        exec("INSERT INTO \"QUARN.U\" VALUES (2)");
        exec("CREATE TEMP TABLE CLAUSULA_IN (VALOR INTEGER)");
        exec("INSERT INTO temp.CLAUSULA_IN VALUES (3)");
        exec("CREATE TABLE DUAL (DUMMY TEXT)");
        exec("INSERT INTO DUAL VALUES ('X')");
        // Functions belong to the connection, so they must be registered before a translated
        // statement that calls them is prepared.
        sqlite3_create_function(db_, "ora_concat", 2, SQLITE_UTF8, nullptr, concatNullAsEmpty,
                                nullptr, nullptr);
        sqlite3_create_function(db_, "ora_call", -1, SQLITE_UTF8, nullptr, firstArgumentName,
                                nullptr, nullptr);
        sqlite3_create_function(db_, "ora_nextval", 1, SQLITE_UTF8, nullptr, firstArgumentName,
                                nullptr, nullptr);
        sqlite3_create_function(db_, "ora_user", 0, SQLITE_UTF8, nullptr, constantText, nullptr,
                                nullptr);
        // Marks the table as a session table, so the translator points it at temp.CLAUSULA_IN,
        // created above, and not at "QUARN.CLAUSULA_IN", which does not exist here.
        options_.sessionTables.insert("QUARN.CLAUSULA_IN");
    }
    void TearDown() override { sqlite3_close(db_); }

    void exec(const std::string& sql) {
        char* message = nullptr;
        // A fatal check leaves only this function, so a caller carries on after a failed
        // statement.
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << message;
    }

    // Translates `oracle`, runs it with `binds` (?1..?N in order) and returns the rows, each
    // row's columns joined by "|", NULL written as "~".
    std::vector<std::string> rows(const std::string& oracle,
                                  const std::vector<std::string>& binds = {}) {
        const TranslateResult result = translate(oracle, options_);
        // The message is read only when the check fails; a good translation has no error to read.
        EXPECT_TRUE(result.ok()) << result.error->message;
        if (!result.ok()) return {};
        return run(result.sqlite, binds);
    }

    std::vector<std::string> run(const std::string& sqlite,
                                 const std::vector<std::string>& binds = {}) {
        sqlite3_stmt* statement = nullptr;
        const int prepared = sqlite3_prepare_v2(db_, sqlite.c_str(), -1, &statement, nullptr);
        EXPECT_EQ(prepared, SQLITE_OK) << sqlite << ": " << sqlite3_errmsg(db_);
        if (prepared != SQLITE_OK) return {};
        // SQLite numbers parameters from 1. Values are bound as text, and the column's affinity
        // turns "9" into a number where it is stored in or compared with an INTEGER column.
        for (std::size_t i = 0; i < binds.size(); ++i)
            sqlite3_bind_text(statement, static_cast<int>(i + 1), binds[i].c_str(), -1,
                              SQLITE_TRANSIENT);
        std::vector<std::string> out;
        // Stepping is also what carries out an INSERT, UPDATE or DELETE; these return no rows and
        // give an empty list.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                if (c > 0) row += '|';
                const unsigned char* text = sqlite3_column_text(statement, c);
                // sqlite3_column_text returns a null pointer for NULL, so "~" stays distinct from
                // an empty text.
                row += text == nullptr ? "~" : reinterpret_cast<const char*>(text);
            }
            out.push_back(row);
        }
        // The statement must be finalized before TearDown, because sqlite3_close refuses to close
        // a connection with open statements.
        sqlite3_finalize(statement);
        return out;
    }

    sqlite3* db_ = nullptr;
    TranslateOptions options_;
};

using Rows = std::vector<std::string>;

TEST_F(SqliteTest, NullsSortAsInOracle) {
    // SQLite ranks NULL below all other values and Oracle above them, so without help from the
    // translation the first two orders would have the NULL at the other end.
    EXPECT_EQ(rows("SELECT NOME FROM QUARN.T ORDER BY NOME"), (Rows{"a", "c", "~"}));
    EXPECT_EQ(rows("SELECT NOME FROM QUARN.T ORDER BY NOME DESC"), (Rows{"~", "c", "a"}));
    EXPECT_EQ(rows("SELECT NOME FROM QUARN.T ORDER BY NOME NULLS FIRST"), (Rows{"~", "a", "c"}));
}

TEST_F(SqliteTest, ConcatenationAndEmptyString) {
    EXPECT_EQ(rows("SELECT 'x' || NOME || 'y' FROM QUARN.T ORDER BY ID"),
              (Rows{"xay", "xy", "xcy"}));
    // In Oracle '' is NULL and a comparison with NULL is never true, so no row counts, not even
    // the one whose name is NULL.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QUARN.T WHERE NOME = ''"), (Rows{"0"}));
    // || binds like - and runs left to right: ('2' || '0') - 1, not '2' || ('0' - 1).
    EXPECT_EQ(rows("SELECT '2' || '0' - 1, USER || '!' FROM DUAL"), (Rows{"19|TESTER!"}));
}

TEST_F(SqliteTest, StatementsRunAsTranslated) {
    EXPECT_EQ(rows("SELECT ID FROM QUARN.T MINUS SELECT ID FROM QUARN.U ORDER BY 1"),
              (Rows{"1", "3"}));
    EXPECT_EQ(rows("(SELECT ID FROM QUARN.T WHERE ID < 2) UNION ALL (SELECT ID FROM QUARN.U)"),
              (Rows{"1", "2"}));
    EXPECT_EQ(
        rows("SELECT T.ID, COUNT(1) OVER (PARTITION BY T.GRUPO) FROM QUARN.T T ORDER BY T.ID"),
        (Rows{"1|2", "2|2", "3|1"}));
    // :n is written twice but becomes a single parameter, so one value serves both comparisons.
    // "c" matches the name in row 3 and no ID.
    EXPECT_EQ(
        rows("SELECT QUARN.T.ID FROM QUARN.T WHERE QUARN.T.NOME = :n OR QUARN.T.ID = :n", {"c"}),
        (Rows{"3"}));
    // A package constant is fetched through ora_call just like a function, while NEXTVAL passes
    // only the sequence name, without the suffix.
    EXPECT_EQ(rows("SELECT QUARN.PKG.F(1), QUARN.SEQ.NEXTVAL, QUARN.PKG.CONST FROM DUAL"),
              (Rows{"QUARN.PKG.F|QUARN.SEQ|QUARN.PKG.CONST"}));
    EXPECT_EQ(rows("SELECT ID FROM QUARN.T ORDER BY ID DESC FETCH FIRST 2 ROWS ONLY"),
              (Rows{"3", "2"}));
    EXPECT_EQ(rows("SELECT X.ID FROM QUARN.T X JOIN QUARN.CLAUSULA_IN C ON C.VALOR = X.ID"),
              (Rows{"3"}));

    rows("UPDATE QUARN.T X SET X.NOME = 'z' WHERE X.ID = 1");
    // Oracle allows DELETE without FROM and SQLite does not, so the translation has to add it.
    rows("DELETE QUARN.T X WHERE X.ID = 2");
    rows("INSERT INTO QUARN.T (ID, NOME) VALUES (:1, '')", {"9"});
    // Row 1 was renamed, row 2 deleted, and row 9 stored NULL for its '' name, as Oracle would.
    EXPECT_EQ(rows("SELECT ID, NOME FROM QUARN.T ORDER BY ID"), (Rows{"1|z", "3|c", "9|~"}));
    rows("DELETE QUARN.CLAUSULA_IN");
    EXPECT_EQ(run("SELECT COUNT(*) FROM temp.CLAUSULA_IN"), (Rows{"0"}));
}

TEST_F(SqliteTest, TableFunctionShapeIsATableValuedCall) {
    // The engine registers TF$... as an eponymous virtual table; SQLite's json_each stands in for
    // one here to prove the translated call form is accepted.
    const TranslateResult result = translate("SELECT J.VALUE FROM TABLE(A.B(:j)) J ORDER BY 1");
    ASSERT_TRUE(result.ok());
    std::string sqlite = result.sqlite;
    // The quoted name is exactly 8 characters long, quotes included; only the name is swapped, and
    // the argument list stays as translated.
    sqlite.replace(sqlite.find("\"TF$A$B\""), 8, "\"json_each\"");
    // The array goes in as 2, 1 and comes out as 1, 2, so the ORDER BY ran on the rows the
    // function produced.
    EXPECT_EQ(run(sqlite, {"[2, 1]"}), (Rows{"1", "2"}));
}

}  // namespace
}  // namespace erpdb::sql
