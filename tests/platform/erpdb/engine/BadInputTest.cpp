// Bad input gives a clear Oracle-like error, no crash and no partial change.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

// Feeds the engine faulty SQL, values out of range, wrong binds, failing writes and closed
// handles, and compares the errors with Oracle's texts. T_ENGINE starts with four rows, so a count
// of 4 after a refusal shows that no row was added or lost. Statements go through prepare, bind,
// step and reset, and the tests also leave that path to see what is refused. Tests that close a
// connection open a second one, because the fixture's own must stay usable for the checks that
// follow.
class BadInputTest : public EngineTest {};

TEST_F(BadInputTest, RefusedStatementsNameTheFault) {
    struct Case {
        const char* id;
        const char* sql;
        const char* prefix;  // the error text begins with this
    };
    // Where a column is given, it points at the fault: in the unterminated case "SELECT " takes
    // seven characters, so the opening quote is at column 8. The two-statements case carries a
    // DELETE that must not run.
    const Case cases[] = {
        {"outer-join",
         "SELECT E.ID FROM QUARN_VEN.T_ENGINE E, QUARN_VEN.T_ENGINE_ITEM I WHERE I.ID_ENGINE(+) = "
         "E.ID",
         "ORA-00900: invalid SQL statement: line 1, column "},
        {"unterminated", "SELECT 'abc FROM DUAL",
         "ORA-00900: invalid SQL statement: line 1, column 8"},
        {"garbage", "SELEKT * FROM DUAL", "ORA-00900: invalid SQL statement"},
        {"no-table", "SELECT * FROM QUARN_VEN.NAO_EXISTE",
         "ORA-00942: table or view does not exist"},
        {"no-column", "SELECT NAO_EXISTE FROM QUARN_VEN.T_ENGINE",
         "ORA-00904: \"NAO_EXISTE\": invalid identifier"},
        {"empty", "   ", "ORA-00900: invalid SQL statement"},
        {"dual-stays", "DELETE FROM DUAL", "ORA-01031: insufficient privileges"},
        {"two-statements", "SELECT 1 FROM DUAL; DELETE QUARN_VEN.T_ENGINE",
         "ORA-00900: invalid SQL statement: line 1"},
        {"block-syntax", "BEGIN QUARN_VEN.PKG_TESTE.DOBRO(1) END;",
         "ORA-00900: invalid SQL statement: line 1"},
        {"divide-by-zero", "UPDATE QUARN_VEN.T_ENGINE SET VALOR = 1 / 0",
         "ORA-01476: divisor is equal to zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string e = errorOf(c.sql);
        // Searching backwards from position 0 can match only at the start, so 0 means the error
        // begins with the prefix; the rest of the text may vary.
        EXPECT_EQ(e.rfind(c.prefix, 0), 0u) << e;
    }
    // Four rows left show that the DELETE behind the semicolon did not run.
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 4);
}

// Values out of NUMBER's or the calendar's range give Oracle's errors wherever they arise: in
// a function, in SQLite's own arithmetic (read back) or in a block.
TEST_F(BadInputTest, OverflowingValuesGiveOraclesErrors) {
    const std::string overflow = "ORA-01426: numeric overflow";
    EXPECT_EQ(errorOf("SELECT POWER(2, 10000) FROM DUAL"), overflow);
    // 1e308 * 10 already exceeds the largest double, about 1.8e308, so the function receives an
    // argument that is out of range.
    EXPECT_EQ(errorOf("SELECT SQRT(1e308*10) FROM DUAL"), overflow);
    EXPECT_EQ(errorOf("SELECT MOD(1e308*10, 3) FROM DUAL"), overflow);
    EXPECT_EQ(errorOf("SELECT 1e308 * 10 FROM DUAL"), overflow);
    EXPECT_EQ(errorOf("SELECT TO_NUMBER('1e400') FROM DUAL"), overflow);
    // The value is bound as text, so the overflow arises only when it is read as a number for the
    // comparison with VALOR.
    EXPECT_EQ(errorOf("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE VALOR = :v", {{"v", "1e400"}}),
              overflow);
    EXPECT_EQ(errorOf("BEGIN :x := 1e308 * 10; END;", {{"x", Value()}}), overflow);
    // The month count is the largest 64-bit integer, so adding the current date's months to it
    // without a check would overflow before the year could be tested.
    EXPECT_EQ(errorOf("SELECT ADD_MONTHS(SYSDATE, 9223372036854775807) FROM DUAL"),
              "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // 4000 characters and one more make 4001, one past the limit for a joined string.
    EXPECT_EQ(errorOf("SELECT RPAD('a', 4000, 'a') || 'b' FROM DUAL"),
              "ORA-01489: result of string concatenation is too long");
}

TEST_F(BadInputTest, WrongBindNamesAndCounts) {
    EXPECT_EQ(errorOf("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :id", {{"outro", 1}}),
              "ORA-01036: illegal variable name/number: outro");
    // The bind was written :id but is reported in upper case.
    EXPECT_EQ(errorOf("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :id"),
              "ORA-01008: not all variables bound: :ID");
    auto st = conn().prepare("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :1");
    // Positions start at 1 and this statement has one bind, so both 2 and 0 are outside.
    EXPECT_THROW(st->bind(2, Value(1)), Error);
    EXPECT_THROW(st->bind(0, Value(1)), Error);
    st->bind(1, Value(1));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->value(0), Value("Ana"));
    // Columns count from 0, unlike binds. The only column is 0, and asking for another throws
    // std::out_of_range, not Error.
    EXPECT_THROW(st->value(1), std::out_of_range);
    // Rebinding and rerunning after reset.
    st->reset();
    st->bind(":1", Value(4));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->value(0), Value("Zé"));
    EXPECT_FALSE(st->step());
    st->reset();
    // The value 4 bound earlier must be gone, so the next step is refused instead of running with
    // it.
    st->clearBindings();
    EXPECT_THROW(st->step(), Error);
}

// A statement bound by name on every run finds each bind however the caller spells it, one
// spelling after another, and still refuses a name it lacks.
TEST_F(BadInputTest, BindNamesInAnySpellingReachTheirBindOnEveryRun) {
    auto st = conn().prepare(
        "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID >= :minimo AND ID <= :maximo ORDER BY ID");
    // The first two fields are the names that low and high are bound under. In the second run low
    // = 4 goes to MAXIMO and high = 2 to minimo, so the range is 2 to 4 and "bruno" comes first.
    const struct {
        const char* minimo;
        const char* maximo;
        int low, high;
        const char* first;
    } runs[] = {{":minimo", ":maximo", 1, 1, "Ana"},
                {"MAXIMO", "minimo", 4, 2, "bruno"},  // the names swapped: bound the other way
                {":Minimo", "MaXimo", 3, 4, "Ângela"},
                {":minimo", ":maximo", 4, 4, "Zé"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.first);
        // The previous run took one row and may have more waiting, so the statement is reset
        // before it is bound again.
        st->reset();
        st->bind(run.minimo, Value(run.low));
        st->bind(run.maximo, Value(run.high));
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->value(0), Value(run.first));
        // The start of a name is not enough to match it. This refusal comes in the middle of a run
        // and must not spoil the next one.
        EXPECT_THROW(st->bind(":minim", Value(1)), Error);
    }
}

TEST_F(BadInputTest, FailingDmlChangesNothing) {
    // The third row breaks NOT NULL: the two before it must not stay.
    EXPECT_EQ(
        errorOf(
            "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) "
            "SELECT 100 + ID, CASE WHEN ID = 3 THEN NULL ELSE NOME END FROM QUARN_VEN.T_ENGINE"),
        "ORA-01400: cannot insert NULL into (\"T_ENGINE\".\"NOME\")");
    // Had the first two rows stayed, the count would be 6.
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 4);
}

TEST_F(BadInputTest, ClosedHandleGivesAClearErrorEverywhere) {
    auto other = db_.connect();
    auto st = other->prepare("SELECT ID FROM QUARN_VEN.T_ENGINE");
    // A row is current before the close, so the later failure of value(0) comes from the closed
    // connection and not from a missing row.
    ASSERT_TRUE(st->step());
    other->close();
    EXPECT_FALSE(other->isOpen());
    const std::string closed = "ORA-03114: not connected to ORACLE";
    // Fails both when the call raises nothing and when the error has another text.
    auto expectClosed = [&](const char* what, const std::function<void()>& f) {
        SCOPED_TRACE(what);
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), closed);
        }
    };
    expectClosed("prepare", [&] { other->prepare("SELECT 1 FROM DUAL"); });
    expectClosed("execute", [&] { other->execute("SELECT 1 FROM DUAL"); });
    expectClosed("begin", [&] { other->begin(); });
    expectClosed("commit", [&] { other->commit(); });
    expectClosed("session", [&] { other->session(); });
    expectClosed("step", [&] { st->step(); });
    expectClosed("value", [&] { st->value(0); });
    // The statement has no binds at all, yet the closed connection must be reported ahead of the
    // wrong position.
    expectClosed("bind", [&] { st->bind(1, Value(1)); });
    // Closing a second time must not throw.
    EXPECT_NO_THROW(other->close());
}

TEST_F(BadInputTest, ClosingRollsBackTheOpenTransaction) {
    auto other = db_.connect();
    other->begin();
    other->execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (60, 'x')");
    // Dropping the connection with its transaction open must undo row 60; otherwise the count
    // below would be 5.
    other.reset();
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 4);
}

TEST_F(BadInputTest, BrokenSchemaScriptLeavesNothing) {
    std::string e;
    try {
        // Statements 1 and 2 are valid and the third creates the same table again, so the failure
        // comes after work that must be undone.
        Database::applySchema(db_.folder(),
                              "CREATE TABLE QUARN_VEN.T_NOVA (ID NUMBER(5));\n"
                              "CREATE SEQUENCE QUARN_VEN.SQ_NOVA;\n"
                              "CREATE TABLE QUARN_VEN.T_NOVA (ID NUMBER(5));",
                              "nova.sql");
    } catch (const Error& err) {
        e = err.what();
    }
    EXPECT_EQ(e.rfind("ORA-00900: nova.sql: statement 3 (line 3): ", 0), 0u) << e;
    // A new connection looks for both the table and the sequence, so what it sees does not depend
    // on a session opened before the script ran.
    auto fresh = db_.connect();
    EXPECT_THROW(fresh->execute("SELECT * FROM QUARN_VEN.T_NOVA"), Error);
    EXPECT_THROW(fresh->execute("SELECT QUARN_VEN.SQ_NOVA.NEXTVAL FROM DUAL"), Error);
}

}  // namespace
}  // namespace erpdb::testing
