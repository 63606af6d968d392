// Oracle statements through the engine, each with the rows it must give. Every case runs inside
// a transaction that is rolled back afterwards, so cases do not see each other's changes.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

// Runs Oracle SQL through the engine and compares what comes back with written-out rows. Most of
// the work is a table of cases that one test walks through, giving each case a transaction that it
// rolls back at the end. The remaining tests look at what a table of rows cannot show: column
// names and types, views of the current row, sequences, temporary tables and the pinned clock.
// Several of them open a second session beside conn() to tell what is shared from what is private.
struct SqlCase {
    // Shown in the trace of a failing case, so it should be unique within the table.
    const char* id;
    const char* sql;
    // One string per row, with columns joined by '|', text in single quotes and NULL written bare:
    // the row (3, 'a', NULL) reads 3|'a'|NULL. Rows are compared in order, so a query giving
    // several rows needs an ORDER BY to be dependable.
    std::vector<std::string> expected;
    // Names match without regard to case or a leading colon: {"ID", 3} fills :id and {":2", 4}
    // fills :2. One entry serves a name that the statement uses twice, as :x in bind-3.
    Binds binds = {};
    // For DML: the query whose rows are compared instead.
    const char* check = nullptr;
};

// 2024-01-31 = 45322, 2024-02-29 = 45351, 2023-12-31 = 45291, SYSDATE = 2024-03-15 10:30.
const SqlCase kCases[] = {
    // DUAL, pseudo-columns, schema-qualified names
    // clang-format off
    {"dual-1", "SELECT 1 + 1 AS N FROM DUAL", {"2"}},
    {"dual-2", "select dummy from dual", {"'X'"}},
    {"pseudo-1", "SELECT SYSDATE FROM DUAL", {"45366.4375"}},
    // clang-format on
    {"pseudo-2",
     "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL",
     {"'15/03/2024 10:30:00'"}},
    // clang-format off
    {"pseudo-3", "SELECT USER, UID FROM DUAL", {"'TESTER'|100"}},
    {"pseudo-4", "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE ROWID IS NOT NULL", {"4"}},
    {"pseudo-5", "SELECT SYS_CONTEXT('USERENV', 'SESSION_USER') FROM DUAL", {"'TESTER'"}},
    // ORDER BY with Oracle's NULL placement
    {"order-1", "SELECT ID FROM QUARN_VEN.T_ENGINE ORDER BY VALOR", {"3", "4", "1", "2"}},
    {"order-2", "SELECT ID FROM QUARN_VEN.T_ENGINE ORDER BY VALOR DESC", {"2", "1", "4", "3"}},
    // clang-format on
    {"order-3",
     "SELECT ID FROM QUARN_VEN.T_ENGINE ORDER BY VALOR NULLS FIRST",
     {"2", "3", "4", "1"}},
    {"order-4",
     "SELECT ID FROM QUARN_VEN.T_ENGINE ORDER BY DATA DESC NULLS LAST",
     // clang-format off
     {"2", "1", "4", "3"}},
    // NULL rules: '' is NULL, NULL concatenates as empty
    {"null-1", "SELECT NVL('', 'vazio') FROM DUAL", {"'vazio'"}},
    {"null-2", "SELECT 'a' || NULL || 'b' FROM DUAL", {"'ab'"}},
    {"null-3", "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE '' IS NULL", {"4"}},
    {"null-4", "SELECT NULL || NULL FROM DUAL", {"NULL"}},
    {"null-5", "SELECT 1 + 2 || 'x' FROM DUAL", {"'3x'"}},
    {"null-6", "SELECT ID FROM QUARN_VEN.T_ENGINE WHERE VALOR <> 0 ORDER BY ID", {"1", "3"}},
    {"null-7", "SELECT LENGTH(''), NVL(LENGTH(''), 0) FROM DUAL", {"NULL|0"}},
    // clang-format on
    // Set operations, inline views, joins, windows
    {"set-1",
     "SELECT ID FROM QUARN_VEN.T_ENGINE MINUS SELECT 2 FROM DUAL ORDER BY 1",
     {"1", "3", "4"}},
    {"view-1",
     "SELECT * FROM (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID < 3) ORDER BY ID",
     {"1", "2"}},
    {"join-1",
     "SELECT COUNT(I.ID), COUNT(*) FROM QUARN_VEN.T_ENGINE E LEFT JOIN QUARN_VEN.T_ENGINE_ITEM I "
     "ON I.ID_ENGINE = E.ID",
     {"0|4"}},
    {"window-1",
     "SELECT ID, COUNT(1) OVER (PARTITION BY TRUNC(DATA, 'YYYY')) FROM QUARN_VEN.T_ENGINE ORDER BY "
     "ID",
     // clang-format off
     {"1|2", "2|2", "3|1", "4|1"}},
    // Binds, comments, quoted identifiers, predicates
    {"bind-1", "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :id", {"'Ângela'"}, {{"ID", 3}}},
    // clang-format on
    {"bind-2",
     "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :1 OR ID = :2 ORDER BY ID",
     {"'Ana'", "'Zé'"},
     {{"1", 1}, {":2", 4}}},
    {"bind-3",
     "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE ID >= :x AND ID <= :x + 1",
     {"2"},
     {{"x", 2}}},
    {"bind-4",
     "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE ID IN (:a, :b)",
     {"2"},
     {{"a", 1}, {"b", 2}}},
    {"comment-1",
     "SELECT /*PRG# 0263*/ COUNT(*) -- linha\n FROM QUARN_VEN.T_ENGINE /* fim */",
     {"4"}},
    // clang-format off
    {"quoted-1", "SELECT \"NOME\" FROM QUARN_VEN.T_ENGINE WHERE ID = 1", {"'Ana'"}},
    {"pred-1", "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE ID BETWEEN 2 AND 3", {"2"}},
    {"pred-2", "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE 1 = 0", {"0"}},
    // LIKE is case-sensitive; UPPER/LOWER fold all of Unicode
    {"like-1", "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE NOME LIKE 'a%'", {"0"}},
    {"like-2", "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE NOME LIKE 'A%'", {"'Ana'"}},
    {"like-3", "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE UPPER(NOME) LIKE 'Â%'", {"'Ângela'"}},
    {"like-4", "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE NOME LIKE '_é'", {"'Zé'"}},
    // clang-format on
    {"like-5",
     "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE UPPER(NOME) LIKE UPPER(:p) ORDER BY ID",
     {"'Ana'", "'Ângela'"},
     {{"p", "%a"}}},
    {"upper-1",
     "SELECT UPPER('ação é ü'), LOWER('ÂNGELA ÇÃ') FROM DUAL",
     {"'AÇÃO É Ü'|'ângela çã'"}},
    // Oracle functions
    {"fn-nvl2",
     "SELECT NVL2(VALOR, 'tem', 'sem') FROM QUARN_VEN.T_ENGINE ORDER BY ID",
     {"'tem'", "'sem'", "'tem'", "'tem'"}},
    {"fn-decode-1",
     "SELECT DECODE(ID, 1, 'um', 2, 'dois', 'outro') FROM QUARN_VEN.T_ENGINE ORDER BY ID",
     // clang-format off
     {"'um'", "'dois'", "'outro'", "'outro'"}},
    {"fn-decode-2", "SELECT DECODE(NULL, NULL, 'igual', 'diferente') FROM DUAL", {"'igual'"}},
    {"fn-coalesce", "SELECT COALESCE(NULL, '', 'c') FROM DUAL", {"'c'"}},
    {"fn-trunc-1", "SELECT TRUNC(-2.7), TRUNC(12.345, 2) FROM DUAL", {"-2|12.34"}},
    {"fn-trunc-2", "SELECT TRUNC(DATA) FROM QUARN_VEN.T_ENGINE WHERE ID = 2", {"45351"}},
    {"fn-round", "SELECT ROUND(2.5), ROUND(-2.5), ROUND(15.75, 1) FROM DUAL", {"3|-3|15.8"}},
    // clang-format on
    {"fn-to_char-1",
     "SELECT TO_CHAR(7, '09'), TO_CHAR(42, '000'), TO_CHAR(1234.5, 'FM9G990D00') FROM DUAL",
     {"' 07'|' 042'|'1.234,50'"}},
    {"fn-to_char-3",
     "SELECT TO_CHAR(42, '000000'), TO_CHAR(1234.5, '9G990D00') FROM DUAL",
     {"' 000042'|' 1.234,50'"}},
    {"fn-to_char-2",
     "SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM QUARN_VEN.T_ENGINE WHERE ID = 1",
     {"'31/01/2024'"}},
    {"fn-to_date",
     "SELECT TO_DATE('01/03/2024', 'DD/MM/YYYY') - TO_DATE('29/02/2024', 'DD/MM/YYYY'), "
     "TO_NUMBER('1,5') FROM DUAL",
     {"1|1.5"}},
    {"fn-pad",
     "SELECT LPAD('7', 3, '0'), RPAD('ab', 4, '*'), LPAD('abcdef', 3) FROM DUAL",
     {"'007'|'ab**'|'abc'"}},
    {"fn-text",
     "SELECT INSTR('banana', 'an', 1, 2), SUBSTR('Ângela', 2, 3), LENGTH('Zé'), SUBSTR('abc', -2) "
     "FROM DUAL",
     {"4|'nge'|2|'bc'"}},
    {"fn-trim", "SELECT TRIM('  x  '), LTRIM('xxa', 'x'), RTRIM('a  ') FROM DUAL", {"'x'|'a'|'a'"}},
    {"fn-replace",
     "SELECT REPLACE('a-b-c', '-', ''), TRANSLATE('ação', 'çã', 'ca') FROM DUAL",
     {"'abc'|'acao'"}},
    {"fn-months",
     "SELECT ADD_MONTHS(DATA, 1), LAST_DAY(DATA) FROM QUARN_VEN.T_ENGINE WHERE ID = 1",
     {"45351|45322"}},
    {"fn-months_between",
     "SELECT MONTHS_BETWEEN(TO_DATE('31/03/2024', 'DD/MM/YYYY'), TO_DATE('29/02/2024', "
     "'DD/MM/YYYY')) FROM DUAL",
     {"1"}},
    {"fn-greatest",
     "SELECT GREATEST(1, 3, 2), LEAST('b', 'a'), GREATEST(1, NULL) FROM DUAL",
     {"3|'a'|NULL"}},
    {"fn-math",
     "SELECT MOD(10, 3), MOD(-10, 3), ABS(-2.5), CEIL(1.2), FLOOR(-1.2), SIGN(-3) FROM DUAL",
     {"1|-1|2.5|2|-2|-1"}},
    // clang-format off
    {"fn-chr", "SELECT CHR(65) FROM DUAL", {"'A'"}},
    // Division is NUMBER division, not SQLite's integer one
    {"div-1", "SELECT 7 / 2, 6 / 3, 1 + 9 / 3 * 2, -7 / 2 FROM DUAL", {"3.5|2|7|-3.5"}},
    {"div-2", "SELECT 1 / NULL, TO_CHAR(SYSDATE + 1 / 24, 'HH24:MI') FROM DUAL", {"NULL|'11:30'"}},
    {"date-1", "SELECT DATA + 1 FROM QUARN_VEN.T_ENGINE WHERE ID = 4", {"45292"}},
    // Server routines in expressions and as table functions
    {"call-1", "SELECT QUARN_VEN.PKG_TESTE.DOBRO(21) FROM DUAL", {"42"}},
    {"call-2", "SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID = QUARN_VEN.PKG_TESTE.DOBRO(1)", {"2"}},
    {"call-3", "SELECT QUARN_VEN.PKG_TESTE.CONSTANTE FROM DUAL", {"7"}},
    // clang-format on
    {"table-1",
     "SELECT N, TEXTO FROM TABLE(QUARN_VEN.PKG_TESTE.LINHAS(2)) ORDER BY N",
     {"1|'linha 1'", "2|'linha 2'"}},
    {"table-2", "SELECT COUNT(*) FROM TABLE(QUARN_VEN.PKG_TESTE.LINHAS(:n))", {"3"}, {{"n", 3}}},
    // DML, checked by a query afterwards
    {"dml-1",
     "DELETE QUARN_VEN.T_ENGINE WHERE ID = 4",
     {"3"},
     {},
     "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE"},
    {"dml-2",
     "UPDATE QUARN_VEN.T_ENGINE SET VALOR = VALOR * 2 WHERE ID = 1",
     {"21"},
     {},
     "SELECT VALOR FROM QUARN_VEN.T_ENGINE WHERE ID = 1"},
    {"dml-3",
     "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, DATA) VALUES (5, 'Eva', SYSDATE)",
     {"5|45366.4375"},
     {},
     "SELECT ID, DATA FROM QUARN_VEN.T_ENGINE WHERE NOME = 'Eva'"},
    {"dml-4",
     "INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 3)",
     {"'Ângela'"},
     {},
     "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE "
     "CHAVE = 2)"},
    {"dml-5",
     "UPDATE QUARN_VEN.T_ENGINE SET NOME = NOME || '' WHERE ID = 1",
     {"'Ana'"},
     {},
     "SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = 1"},
    // Cursor FOR loops: binds in the cursor and in the body, the walked table updated, nesting
    {"for-1",
     "BEGIN FOR r IN (SELECT ID, VALOR FROM QUARN_VEN.T_ENGINE WHERE ID <= :ate) LOOP "
     "UPDATE QUARN_VEN.T_ENGINE SET NOME = :prefixo || r.ID WHERE ID = r.ID; END LOOP; END;",
     {"1|'n1'", "2|'n2'", "3|'Ângela'"},
     {{"ate", 2}, {"prefixo", "n"}},
     "SELECT ID, NOME FROM QUARN_VEN.T_ENGINE WHERE ID <= 3 ORDER BY ID"},
    {"for-2",
     "BEGIN FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE) LOOP "
     "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (r.ID + 10, 'copia'); END LOOP; END;",
     {"8"},
     {},
     "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE"},
    {"for-3",
     "BEGIN FOR a IN (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID < 3) LOOP "
     "FOR b IN (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID > a.ID AND ID < 4) LOOP "
     "INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (7, a.ID * 10 + b.ID); END LOOP; "
     "END LOOP; END;",
     {"12", "13", "23"},
     {},
     "SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 7 ORDER BY NUMERO"},
    {"for-4",
     "BEGIN FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID > 99) LOOP "
     "DELETE QUARN_VEN.T_ENGINE; END LOOP; END;",
     {"4"},
     {},
     "SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE"},
};

class SqlCasesTest : public EngineTest {};

TEST_F(SqlCasesTest, EachStatementGivesItsRows) {
    // The call-* and table-* cases use PKG_TESTE, so its routines must be registered before the
    // loop starts.
    addTestRoutines();
    for (const SqlCase& c : kCases) {
        SCOPED_TRACE(c.id);
        // Opened for queries as well as DML, so that a case needs no mark saying which it is. A
        // case must not COMMIT, since the rollback below could then no longer undo it.
        conn().begin();
        try {
            // Blocks go through the same call as plain statements. Take for-3: a walks 1 and 2, b
            // walks the IDs above a and below 4, and a * 10 + b gives 12, 13 and 23. In for-2 the
            // loop inserts into the table it walks and still adds just four rows, so 4 becomes 8.
            Result r = conn().execute(c.sql, c.binds);
            // The check query runs on the same connection before the rollback, so it sees the
            // uncommitted change. For dml-2 it reads 21, twice the seeded 10.5.
            auto got = c.check ? rows(c.check) : rowsOf(r);
            EXPECT_EQ(got, c.expected) << c.sql;
        } catch (const std::exception& e) {
            // Recorded without leaving the loop, so one case that throws does not hide the results
            // of those after it.
            ADD_FAILURE() << c.sql << "\n  raised: " << e.what();
        }
        // Placed after the try block so that it also runs when the case threw. Otherwise the next
        // begin() would meet a transaction that is still open, and later cases would see this
        // one's rows.
        conn().rollback();
    }
}

TEST_F(SqlCasesTest, ColumnsCarryNamesAndDeclaredTypes) {
    addTestRoutines();
    // Names and types are read from the prepared statement without a step, so they have to be
    // known before any row is fetched. NEXTVAL is in the list for its column name.
    auto st = conn().prepare(
        "SELECT ID, NOME, VALOR, DATA, SYSDATE, 1 + 1 AS SOMA, QUARN_VEN.PKG_TESTE.CONSTANTE, "
        "QUARN_VEN.SQ_ENGINE.NEXTVAL FROM QUARN_VEN.T_ENGINE");
    // ASSERT, because the lines below read columns by index up to 7.
    ASSERT_EQ(st->columnCount(), 8);
    // A column without an alias is named by its text in the query, also for a routine call or a
    // sequence, whatever the engine runs in its place. Column 5 shows that an alias wins over the
    // expression 1 + 1.
    EXPECT_EQ(st->columnName(6), "QUARN_VEN.PKG_TESTE.CONSTANTE");
    EXPECT_EQ(st->columnName(7), "QUARN_VEN.SQ_ENGINE.NEXTVAL");
    EXPECT_EQ(st->columnName(0), "ID");
    EXPECT_EQ(st->columnName(4), "SYSDATE");
    EXPECT_EQ(st->columnName(5), "SOMA");
    EXPECT_EQ(st->columnType(0).kind, ColumnKind::Integer);
    // A text column carries its length, 30, while a decimal one leaves that place at 0 and carries
    // precision 15 and scale 2.
    EXPECT_EQ(st->columnType(1), (ColumnType{ColumnKind::Text, 30, 0, 0}));
    EXPECT_EQ(st->columnType(2), (ColumnType{ColumnKind::Decimal, 0, 15, 2}));
    EXPECT_EQ(st->columnType(3).kind, ColumnKind::Date);
    EXPECT_EQ(st->columnType(4).kind, ColumnKind::Date);
    // A computed number is a Decimal with zeros for length, precision and scale, as there is no
    // declaration to take them from.
    EXPECT_EQ(st->columnType(5), (ColumnType{ColumnKind::Decimal, 0, 0, 0}));
    // The function was registered without a result type, so its column has none to report before a
    // row is read.
    EXPECT_EQ(st->columnType(6).kind, ColumnKind::Unknown);
}

// Views of the current row (one column or the whole row) read what value() reads, for every
// kind a column holds.
TEST_F(SqlCasesTest, ViewsOfTheCurrentRowReadWhatValuesRead) {
    auto st =
        conn().prepare("SELECT ID, NOME, VALOR, DATA, :b AS B FROM QUARN_VEN.T_ENGINE ORDER BY ID");
    // The bytes include a zero and a value outside ASCII, so code that treated a blob as
    // zero-terminated text would be caught.
    st->bind(":b", Value(Blob{{0x00, 0xff, 0x41}}));
    // row has exactly one place per column of the query; tooLong has one more, for the size check
    // inside the loop.
    ValueView row[5], tooLong[6];
    EXPECT_THROW(st->view(0), Error);  // no row before the first step
    EXPECT_THROW(st->viewRow(row), Error);
    std::vector<std::string> names;
    while (st->step()) {
        st->viewRow(row);
        for (int c = 0; c < st->columnCount(); ++c) {
            SCOPED_TRACE(c);
            // The single view, the value and the entry of the whole-row view must agree. This runs
            // over integer, text, decimal, date and blob columns, with NULL among them: VALOR is
            // NULL in row 2 and DATA in row 3.
            EXPECT_EQ(st->view(c).toValue(), st->value(c));
            EXPECT_EQ(row[c].toValue(), st->value(c));
        }
        // The array's length has to equal the column count. Six places for five columns are
        // refused, although the row would fit.
        EXPECT_THROW(st->viewRow(tooLong), std::out_of_range);
        // Copied into a string of its own, because a view merely refers to the current row and the
        // next step moves on from it.
        names.emplace_back(st->view(1).bytes);
        EXPECT_EQ(st->view(4).type, ValueType::Blob);
        // The length 3 has to be given: the literal starts with a zero byte, so a string_view
        // built from the pointer alone would be empty.
        EXPECT_EQ(st->view(4).bytes, std::string_view("\0\xff\x41", 3));
        // Columns count from 0, so 5 is the first index past the end.
        EXPECT_THROW(st->view(5), std::out_of_range);
        EXPECT_THROW(st->view(-1), std::out_of_range);
    }
    // Four names in ID order show that taking views does not disturb the stepping.
    EXPECT_EQ(names, (std::vector<std::string>{"Ana", "bruno", "Ângela", "Zé"}));
    EXPECT_THROW(st->view(0), Error);  // past the last row
}

TEST_F(SqlCasesTest, SequencesGiveNumbersPerCallAndCurrvalPerSession) {
    auto other = db_.connect();
    // Must come before the first NEXTVAL of this session, because CURRVAL has no value until then.
    EXPECT_EQ(errorOf("SELECT QUARN_VEN.SQ_ENGINE.CURRVAL FROM DUAL"),
              "ORA-08002: sequence QUARN_VEN.SQ_ENGINE.CURRVAL is not yet defined in this session");
    EXPECT_EQ(rows("SELECT QUARN_VEN.SQ_ENGINE.NEXTVAL FROM DUAL"), std::vector<std::string>{"10"});
    // The sequence itself is shared, so the second session gets the number after 10.
    EXPECT_EQ(rowsOf(other->execute("SELECT QUARN_VEN.SQ_ENGINE.NEXTVAL FROM DUAL")),
              std::vector<std::string>{"11"});
    // Still 10, although the sequence has moved on to 11: CURRVAL is the number this session drew
    // last, not the latest one given out.
    EXPECT_EQ(rows("SELECT QUARN_VEN.SQ_ENGINE.CURRVAL FROM DUAL"), std::vector<std::string>{"10"});
    // A number once given is not given back by a rollback.
    conn().begin();
    // Draws 12, and the result is dropped. After the rollback the next number is 13, so 12 stays a
    // gap.
    rows("SELECT QUARN_VEN.SQ_ENGINE.NEXTVAL FROM DUAL");
    conn().rollback();
    EXPECT_EQ(rows("SELECT QUARN_VEN.SQ_ENGINE.NEXTVAL FROM DUAL"), std::vector<std::string>{"13"});
    // One number per row.
    EXPECT_EQ(rows("SELECT QUARN_VEN.SQ_ENGINE.NEXTVAL FROM QUARN_VEN.T_ENGINE ORDER BY 1"),
              (std::vector<std::string>{"14", "15", "16", "17"}));
    // A sequence that does not exist has an error of its own, which names the sequence without the
    // .NEXTVAL.
    EXPECT_EQ(errorOf("SELECT QUARN_VEN.SQ_NADA.NEXTVAL FROM DUAL"),
              "ORA-02289: sequence does not exist: QUARN_VEN.SQ_NADA");
}

TEST_F(SqlCasesTest, SessionPrivateTableIsPrivateToEachConnection) {
    auto other = db_.connect();
    conn().execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 1)");
    // The same CHAVE is used in both sessions on purpose: if the rows were shared, the counts and
    // numbers below would mix.
    other->execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 2)");
    other->execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 3)");
    EXPECT_EQ(rows("SELECT NUMERO FROM QUARN.CLAUSULA_IN"), std::vector<std::string>{"1"});
    EXPECT_EQ(rowsOf(other->execute("SELECT NUMERO FROM QUARN.CLAUSULA_IN ORDER BY 1")),
              (std::vector<std::string>{"2", "3"}));
    // Ends the second session, so that the third one would find its rows 2 and 3 if closing left
    // them behind.
    other.reset();
    auto third = db_.connect();
    EXPECT_EQ(rowsOf(third->execute("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN")),
              std::vector<std::string>{"0"});
}

TEST_F(SqlCasesTest, TemporaryTableOnCommitDeleteRowsEmptiesAtCommit) {
    // Two tables that differ just in their ON COMMIT clause, so any difference after the commit
    // comes from that clause. The session used below is opened once they exist.
    Database::applySchema(
        db_.folder(),
        "CREATE GLOBAL TEMPORARY TABLE QUARN_VEN.T_LOTE (N NUMBER(5)) ON COMMIT DELETE ROWS;\n"
        "CREATE GLOBAL TEMPORARY TABLE QUARN_VEN.T_GUARDA (N NUMBER(5)) ON COMMIT PRESERVE ROWS;");
    auto c = db_.connect();
    // Needed for the first count: outside a transaction the insert would commit by itself and
    // T_LOTE would be empty again at once.
    c->begin();
    c->execute("INSERT INTO QUARN_VEN.T_LOTE (N) VALUES (1)");
    c->execute("INSERT INTO QUARN_VEN.T_GUARDA (N) VALUES (1)");
    EXPECT_EQ(rowsOf(c->execute("SELECT COUNT(*) FROM QUARN_VEN.T_LOTE")),
              std::vector<std::string>{"1"});
    // The commit empties T_LOTE and leaves T_GUARDA with its row.
    c->commit();
    EXPECT_EQ(rowsOf(c->execute("SELECT COUNT(*) FROM QUARN_VEN.T_LOTE")),
              std::vector<std::string>{"0"});
    EXPECT_EQ(rowsOf(c->execute("SELECT COUNT(*) FROM QUARN_VEN.T_GUARDA")),
              std::vector<std::string>{"1"});
    // A COMMIT written inside a block has to empty the table just as commit() does, so row 2 is
    // gone when the block returns.
    c->executeBlock("BEGIN INSERT INTO QUARN_VEN.T_LOTE (N) VALUES (2); COMMIT; END;");
    EXPECT_EQ(rowsOf(c->execute("SELECT COUNT(*) FROM QUARN_VEN.T_LOTE")),
              std::vector<std::string>{"0"});
}

TEST_F(SqlCasesTest, PinnedClockIsReadByEverySessionAtOnce) {
    // Connected before the clock is pinned. A session that copied the time when it was opened
    // would still show the old one.
    auto other = db_.connect();
    db_.pinClock(days(2025, 1, 2, 8, 0, 0));
    EXPECT_EQ(rowsOf(other->execute("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI') FROM DUAL")),
              std::vector<std::string>{"'02/01/2025 08:00'"});
}

}  // namespace
}  // namespace erpdb::testing
