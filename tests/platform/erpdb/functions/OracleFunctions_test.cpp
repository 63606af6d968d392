// Oracle's value, number and text functions run as real SQL on a raw SQLite connection.
#include <gtest/gtest.h>

#include <span>

#include "FunctionTestSupport.h"
#include "platform/erpdb/functions/ColumnFunctions.h"

namespace erpdb::functions::testing {
namespace {

// Runs a whole table on one connection. eval returns an error as text and EXPECT_EQ does not stop
// the loop, so a failing case leaves the later ones running, and a case that must fail is written
// like the others, with "E:" and the message as its expected value.
void expectCases(std::span<const Case> cases) {
    FunctionDb db;
    for (const Case& c : cases)
        EXPECT_EQ(db.eval(c.expression), c.expected) << c.id << ": " << c.expression;
}

// An empty string counts as NULL throughout, so COALESCE(NULL, '', 3, 4) passes over '' and gives
// 3. DECODE walks its search and result pairs in order: with 2 it tries 1, then 2, and takes
// 'dois'. An unpaired last argument is the default, and without one a miss gives NULL, as decode-3
// shows. Unlike the SQL = operator, DECODE lets NULL match NULL (decode-4).
TEST(OracleFunctions, NullHandlingAndChoices) {
    // The first argument's type decides how the others are compared. DECODE(1, '1', ...) reads '1'
    // as a number and matches, while 'x' cannot be read and raises ORA-01722. GREATEST('3', '10')
    // compares text, where '3' sorts after '1'; GREATEST(1, '2,5') compares numbers and reads the
    // decimal comma, giving 2.5.
    const Case cases[] = {
        // clang-format off
      {"nvl-1", "NVL(NULL, 5)", "I:5"},
      {"nvl-2", "NVL('', 'x')", "T:x"},
      {"nvl-3", "NVL('a', 'x')", "T:a"},
      {"nvl2-1", "NVL2(NULL, 'a', 'b')", "T:b"},
      {"nvl2-2", "NVL2(0, 'a', 'b')", "T:a"},
      {"coalesce-1", "COALESCE(NULL, '', 3, 4)", "I:3"},
      {"coalesce-2", "COALESCE(NULL, '')", "NULL"},
      {"nullif-1", "NULLIF(1, 1.0)", "NULL"},
      {"nullif-2", "NULLIF('a', 'b')", "T:a"},
      {"decode-1", "DECODE(2, 1, 'um', 2, 'dois', 'outro')", "T:dois"},
      {"decode-2", "DECODE(3, 1, 'um', 2, 'dois', 'outro')", "T:outro"},
      {"decode-3", "DECODE(3, 1, 'um')", "NULL"},
      {"decode-4", "DECODE(NULL, 1, 'um', NULL, 'nulo', 'outro')", "T:nulo"},
      {"decode-5", "DECODE(1, '1', 'texto lido como número')", "T:texto lido como número"},
      {"decode-6", "DECODE('A', 'a', 1, 'A', 2)", "I:2"},
      {"decode-7", "DECODE(1, 'x', 'y')", "E:ORA-01722: invalid number"},
      {"decode-8", "DECODE(1, 2)", "E:ORA-00909: invalid number of arguments"},
      {"greatest-1", "GREATEST(3, 10, 7)", "I:10"},
      {"greatest-2", "GREATEST('3', '10')", "T:3"},
      {"greatest-3", "GREATEST(1, NULL, 3)", "NULL"},
      {"greatest-4", "GREATEST(1, '2,5')", "R:2.5"},
      {"least-1", "LEAST(2.5, 1, 3)", "I:1"},
      {"least-2", "LEAST('b', 'a', 'c')", "T:a"},
        // clang-format on
    };
    expectCases(cases);
}

TEST(OracleFunctions, NumbersKeepIntegersAndRoundHalfAwayFromZero) {
    // A negative second argument works left of the decimal point: TRUNC(1234, -2) is 1200. MOD
    // takes the sign of its first argument, so -11 by 4 leaves -3, and a zero divisor returns the
    // first argument. The smallest 64-bit integer by -1 needs care because that remainder is
    // undefined in C++. TO_NUMBER reads a decimal comma unless its third argument changes the
    // characters, and accepts a group dot only where the mask has G. 12345678901234567 lies above
    // 2^53, so a detour through double would change its last digit.
    const Case cases[] = {
        // clang-format off
      {"trunc-1", "TRUNC(5.7)", "I:5"},
      {"trunc-2", "TRUNC(-5.7)", "I:-5"},
      {"trunc-3", "TRUNC(5.789, 2)", "R:5.78"},
      {"trunc-4", "TRUNC(1234, -2)", "I:1200"},
      {"trunc-5", "TRUNC('5,7')", "I:5"},
      {"trunc-6", "TRUNC(NULL)", "NULL"},
      {"trunc-7", "TRUNC(10.12349, 4)", "R:10.1234"},
      {"round-1", "ROUND(2.5)", "I:3"},
      {"round-2", "ROUND(-2.5)", "I:-3"},
      {"round-3", "ROUND(2.675, 2)", "R:2.68"},
      {"round-4", "ROUND(1250, -2)", "I:1300"},
      {"round-5", "ROUND(1.005, 2)", "R:1.01"},
      {"round-6", "ROUND(0.1 + 0.2, 20)", "R:0.3"},
      {"round-7", "ROUND(9.995, 2)", "I:10"},
      {"round-8", "ROUND(NULL, 2)", "NULL"},
      {"mod-1", "MOD(11, 4)", "I:3"},
      {"mod-2", "MOD(-11, 4)", "I:-3"},
      {"mod-3", "MOD(11, 0)", "I:11"},
      {"mod-4", "MOD(5.5, 2)", "R:1.5"},
      {"mod-5", "MOD(0.3, 0.1)", "I:0"},
      {"mod-6", "MOD(-9223372036854775808, -1)", "I:0"},
      {"abs-1", "ABS(-3)", "I:3"},
      {"abs-2", "ABS(-2.5)", "R:2.5"},
      {"abs-3", "ABS('-1,5')", "R:1.5"},
      {"ceil-1", "CEIL(2.1)", "I:3"},
      {"ceil-2", "CEIL(-2.1)", "I:-2"},
      {"ceil-3", "CEIL(0.1 * 3 * 10)", "I:3"},
      {"floor-1", "FLOOR(-2.1)", "I:-3"},
      {"floor-2", "FLOOR(2)", "I:2"},
      {"sign-1", "SIGN(-0.5)", "I:-1"},
      {"sign-2", "SIGN(0)", "I:0"},
      {"power-1", "POWER(2, 10)", "I:1024"},
      {"power-2", "POWER(-8, 0.5)", "E:ORA-01428: argument '-8' is out of range"},
      {"sqrt-1", "SQRT(-1)", "E:ORA-01428: argument '-1' is out of range"},
      {"sqrt-2", "SQRT(2.25)", "R:1.5"},
      {"to_number-1", "TO_NUMBER('1.234,56', '9G999D99')", "R:1234.56"},
      {"to_number-2", "TO_NUMBER('12,5')", "R:12.5"},
      {"to_number-3", "TO_NUMBER('12.5')", "E:ORA-01722: invalid number"},
      {"to_number-4", "TO_NUMBER(' -7 ')", "I:-7"},
      {"to_number-5", "TO_NUMBER('abc')", "E:ORA-01722: invalid number"},
      {"to_number-6", "TO_NUMBER('1,5E3')", "I:1500"},
      {"to_number-7", "TO_NUMBER('12.5', '99D9', 'NLS_NUMERIC_CHARACTERS=''.,''')", "R:12.5"},
      {"to_number-8", "TO_NUMBER('1.234,5', '999D9')", "E:ORA-01722: invalid number"},
      {"to_number-9", "TO_NUMBER('12345678901234567')", "I:12345678901234567"},
      {"to_number-10", "TO_NUMBER(7.5)", "R:7.5"},
      {"to_number-12", "TO_NUMBER('ff', 'XX')", "I:255"},
      {"to_number-13", "TO_NUMBER('-1.234,5', 'S9G999D9')", "R:-1234.5"},
        // clang-format on
        {"to_number-11", "TO_NUMBER('1', '9', 'NLS_SORT=BINARY')",
         "E:ORA-12702: invalid NLS parameter string used in SQL function"},
    };
    expectCases(cases);
}

// Positions and lengths count characters, not UTF-8 bytes: 'ação' has length 4, and RPAD to 6 adds
// two asterisks. Numbers are turned into text first, with a decimal comma, so 1.5 has length 3 and
// ora_concat('a', 1.5) gives 'a1,5'. In concat-4 the space in '( 05)' is the place the mask '09'
// keeps for a sign. A result with no characters left is NULL, as in REPLACE('aaa', 'a').
TEST(OracleFunctions, TextFunctionsCountCharactersAndTreatEmptyAsNull) {
    // SUBSTR treats start 0 as 1 and counts a negative start from the end: -2 in 'ABCDEF' begins
    // at E, while -5 in 'ABC' falls before the text and gives NULL. Fractions are cut, so 1.9 acts
    // as 1. INSTR with a negative start searches backwards: -3 in 'banana' is position 4, where
    // 'an' is found first, and the second occurrence is at 2. TRANSLATE pairs characters by
    // position, so 'çã' to 'ca' maps ç to c and ã to a.
    const Case cases[] = {
        // clang-format off
      {"length-1", "LENGTH('ação')", "I:4"},
      {"length-2", "LENGTH('')", "NULL"},
      {"length-3", "LENGTH(1.5)", "I:3"},
      {"substr-1", "SUBSTR('ABCDEF', 2, 3)", "T:BCD"},
      {"substr-2", "SUBSTR('ABCDEF', -2)", "T:EF"},
      {"substr-3", "SUBSTR('ABC', 5)", "NULL"},
      {"substr-4", "SUBSTR('ABC', 0, 2)", "T:AB"},
      {"substr-5", "SUBSTR('ação', 2, 2)", "T:çã"},
      {"substr-6", "SUBSTR('ABC', 2, 0)", "NULL"},
      {"substr-7", "SUBSTR('ABC', -5)", "NULL"},
      {"substr-8", "SUBSTR(12345, 2, 2)", "T:23"},
      {"substr-9", "SUBSTR('ABC', 1.9, 1.9)", "T:A"},
      {"instr-1", "INSTR('banana', 'an')", "I:2"},
      {"instr-2", "INSTR('banana', 'an', 1, 2)", "I:4"},
      {"instr-3", "INSTR('banana', 'an', -1)", "I:4"},
      {"instr-4", "INSTR('banana', 'an', -3, 2)", "I:2"},
      {"instr-5", "INSTR('banana', 'x')", "I:0"},
      {"instr-6", "INSTR('ação', 'ã')", "I:3"},
      {"instr-7", "INSTR('banana', 'a', 1, 0)", "E:ORA-01428: argument '0' is out of range"},
      {"instr-8", "INSTR('banana', '')", "NULL"},
      {"lpad-1", "LPAD('7', 3, '0')", "T:007"},
      {"lpad-2", "LPAD('abcdef', 3)", "T:abc"},
      {"lpad-3", "LPAD('x', 5, 'ab')", "T:ababx"},
      {"lpad-4", "LPAD('x', 0)", "NULL"},
      {"lpad-5", "LPAD(7, 3, '0')", "T:007"},
      {"rpad-1", "RPAD('ação', 6, '*')", "T:ação**"},
      {"rpad-2", "SUBSTR(RPAD(NVL(NULL, ' '), 22, ' '), 1, 22)", "T:                      "},
      {"upper-1", "UPPER('ação é')", "T:AÇÃO É"},
      {"upper-2", "UPPER('straße')", "T:STRASSE"},
      {"lower-1", "LOWER('ÇÃO Ω')", "T:ção ω"},
      {"initcap-1", "INITCAP('joão da SILVA-neto')", "T:João Da Silva-Neto"},
      {"trim-1", "TRIM('  a b  ')", "T:a b"},
      {"trim-2", "TRIM('   ')", "NULL"},
      {"ltrim-1", "LTRIM('xxaxx', 'x')", "T:axx"},
      {"rtrim-1", "RTRIM('12300', '0')", "T:123"},
      {"rtrim-2", "RTRIM('ab  ')", "T:ab"},
      {"replace-1", "REPLACE('banana', 'a', 'o')", "T:bonono"},
      {"replace-2", "REPLACE('banana', 'a')", "T:bnn"},
      {"replace-3", "REPLACE('aaa', 'a')", "NULL"},
      {"replace-4", "REPLACE('abc', NULL, 'x')", "T:abc"},
      {"replace-5", "REPLACE('1.234', '.', '')", "T:1234"},
      {"translate-1", "TRANSLATE('ação', 'çã', 'ca')", "T:acao"},
      {"translate-2", "TRANSLATE('a-b', '-x', '_')", "T:a_b"},
      {"translate-3", "TRANSLATE('a-b', '-', '')", "NULL"},
      {"chr-1", "CHR(65)", "T:A"},
      {"chr-2", "CHR(231)", "T:ç"},
      {"chr-3", "LENGTH(CHR(13) || CHR(10))", "I:2"},
      {"ascii-1", "ASCII('A')", "I:65"},
      {"concat-1", "ora_concat(NULL, 'x')", "T:x"},
      {"concat-2", "ora_concat(NULL, '')", "NULL"},
      {"concat-3", "ora_concat('a', 1.5)", "T:a1,5"},
      {"concat-4", "ora_concat(ora_concat('(', TO_CHAR(5, '09')), ')')", "T:( 05)"},
      {"concat-5", "ora_concat(0.25, NULL)", "T:,25"},
      {"concat-6", "CONCAT(NULL, 'x')", "T:x"},
        // clang-format on
    };
    expectCases(cases);
}

// SQLite's built-in LIKE ignores the case of ASCII letters and would give 1 for like-1, so that
// case also shows the replacement is in use. An underscore stands for one code point, which is why
// it matches the two-byte ç. An empty pattern is NULL and makes the result NULL.
TEST(OracleFunctions, LikeIsCaseSensitiveOverCodePointsWithEscape) {
    // The doubled backslashes are C++ escapes; SQL sees one. In like-15 the first X fits '%X_' but
    // leaves 'Xc' over, so the match has to go back and let % reach the second X. Like-17 must
    // give up after such retries. An escape character at the end of the pattern has nothing to
    // escape and is an error.
    const Case cases[] = {
        // clang-format off
      {"like-1", "'ABC' LIKE 'a%'", "I:0"},
      {"like-2", "'ABC' LIKE 'A%'", "I:1"},
      {"like-3", "'ação' LIKE 'a_ão'", "I:1"},
      {"like-4", "'ação' LIKE 'A%'", "I:0"},
      {"like-5", "'abc' LIKE '%b%'", "I:1"},
      {"like-6", "'abc' NOT LIKE 'A%'", "I:1"},
      {"like-7", "'10%' LIKE '10\\%' ESCAPE '\\'", "I:1"},
      {"like-8", "'100' LIKE '10\\%' ESCAPE '\\'", "I:0"},
      {"like-9", "'a_c' LIKE 'a\\_c' ESCAPE '\\'", "I:1"},
      {"like-10", "'abc' LIKE 'a\\_c' ESCAPE '\\'", "I:0"},
      {"like-11", "NULL LIKE 'a'", "NULL"},
      {"like-12", "'a' LIKE ''", "NULL"},
      {"like-13", "'a' LIKE 'a\\' ESCAPE '\\'", "E:ORA-01424: missing or illegal character following the escape character"},
      {"like-14", "'a' LIKE 'a' ESCAPE 'xy'", "E:ORA-01425: escape character must be character string of length 1"},
      {"like-15", "'aXbXc' LIKE '%X_'", "I:1"},
      {"like-16", "'mississippi' LIKE 'm%ss%pi'", "I:1"},
      {"like-17", "'mississippi' LIKE 'm%ss%pix'", "I:0"},
        // clang-format on
    };
    expectCases(cases);
}

// The fixture compares the namespace and key with upper-case literals, so session-3 passes only if
// SYS_CONTEXT upper-cases both before asking the context. The optional third argument limits the
// length of the answer: 3 cuts 'VENDAS01' to 'VEN'.
TEST(OracleFunctions, SessionValuesComeFromTheContext) {
    const Case cases[] = {
        // clang-format off
      {"session-1", "ora_user()", "T:VENDAS01"},
      {"session-2", "ora_uid()", "I:42"},
      {"session-3", "SYS_CONTEXT('userenv', 'os_user')", "T:joão"},
      {"session-4", "SYS_CONTEXT('USERENV', 'HOST')", "NULL"},
      {"session-5", "SYS_CONTEXT('USERENV', 'SESSION_USER', 3)", "T:VEN"},
        // clang-format on
    };
    expectCases(cases);

    // The functions were registered before this assignment and hold the context's address, so they
    // see the default context from here on. They must cope with a session that supplies no values.
    FunctionDb bare;
    bare.context() = FunctionContext{};
    EXPECT_EQ(bare.eval("ora_user()"), "NULL") << "session-6";
    EXPECT_EQ(bare.eval("SYS_CONTEXT('USERENV', 'HOST')"), "NULL") << "session-7";
    // Day 45366 is 2024-03-15, so 45000 is 2023-03-15. Any machine whose clock is past that day
    // satisfies the check.
    EXPECT_EQ(bare.eval("ora_sysdate() > 45000"), "I:1") << "session-8: the local clock stands in";
}

// Functions work on stored rows as well as on literals, and a text function's empty result is
// NULL, so IS NULL finds it.
TEST(OracleFunctions, RowsOfATable) {
    FunctionDb db;
    db.exec(
        "CREATE TABLE cliente(codigo INTEGER, nome TEXT, limite REAL);"
        "INSERT INTO cliente VALUES (1, 'José', 1500.5), (2, '', NULL), (3, 'Ana', 0);");
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db.handle(),
                           "SELECT codigo, NVL(nome, '-'), TO_CHAR(NVL(limite, 0), 'FM9G990D00'), "
                           "REPLACE(nome, nome) IS NULL FROM cliente ORDER BY codigo",
                           -1, &stmt, nullptr),
        SQLITE_OK);
    // Columns are joined with "|" and rows closed with ";", so a single comparison covers values,
    // row count and order; ORDER BY makes that order certain.
    std::string rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < 4; ++i) {
            // sqlite3_column_text returns a null pointer for NULL, which cannot be appended. The
            // query keeps NULL out: codigo is filled in each row, NVL covers nome and limite, and
            // IS NULL yields 0 or 1. For 'José', REPLACE(nome, nome) removes the whole text and
            // the check gives 1; for the empty name it gives 1 as well.
            rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            rows += i == 3 ? ";" : "|";
        }
    }
    sqlite3_finalize(stmt);
    EXPECT_EQ(rows, "1|José|1.500,50|1;2|-|0,00|1;3|Ana|0,00|1;");
}

// SQLite lets these functions replace its built-ins of the same names; that must hold inside
// views too (their text is parsed again each time the schema loads), since the schema may
// define views over Oracle expressions.
TEST(OracleFunctions, ReplaceSqliteBuiltinsInViews) {
    FunctionDb db;
    // Several columns tell the two sets of functions apart: SQLite's own would give 1 for the
    // LIKE, 0 for LENGTH(''), an empty text for the COALESCE and 3.0 for ROUND(2.5).
    db.exec(
        "CREATE VIEW v AS SELECT SUBSTR('ação', 2, 2) AS s, 'ABC' LIKE 'a%' AS l, LENGTH('') AS n, "
        "COALESCE('', 'x') AS c, ROUND(2.5) AS r, TRIM('  ') AS t, REPLACE('aa', 'a') AS e");
    // eval only puts SELECT in front, so the expression may carry its own FROM. The || here is
    // SQLite's operator, which yields NULL if either side is NULL; without IFNULL one NULL column
    // would blank the whole result.
    EXPECT_EQ(db.eval("s || '|' || l || '|' || IFNULL(n, 'null') || '|' || c || '|' || r || '|' || "
                      "IFNULL(t, 'null') || '|' || IFNULL(e, 'null') FROM v"),
              "T:çã|0|null|x|3|null|null");
}

// The column checks run in the engine's triggers even where the schema is not trusted (only
// functions registered as innocuous may run there).
TEST(OracleFunctions, ColumnChecksRunInTriggersOfAnUntrustedSchema) {
    FunctionDb db;
    // Describes two columns: NOME, a text of at most 3 characters, and VALOR, a number of
    // precision 5 and scale 2. The result is placed between single quotes in the trigger below, so
    // it must not contain one.
    const std::string description =
        describeColumns("QUARN_VEN", "T",
                        {{CheckedColumn::Kind::Text, "NOME", 3, 0, 0},
                         {CheckedColumn::Kind::Number, "VALOR", 0, 5, 2}});
    // With this setting off, SQLite refuses functions in triggers and views unless they are
    // registered as innocuous, so a missing flag makes the inserts below fail.
    db.exec("PRAGMA trusted_schema = OFF");
    db.exec("CREATE TABLE t (NOME, VALOR)");
    // ora_column_fit plays two parts in the WHEN clause: it raises an error if a value cannot fit,
    // and a result above 0 lets the trigger body run. The body then stores what ora_column_value
    // returns for column 2, counted from 1.
    db.exec("CREATE TRIGGER t_i AFTER INSERT ON t WHEN ora_column_fit('" + description +
            "', NEW.NOME, NEW.VALOR) > 0 BEGIN UPDATE t SET VALOR = ora_column_value('" +
            description + "', 2, VALOR) WHERE rowid = NEW.rowid; END");
    db.exec("INSERT INTO t VALUES ('abc', '1,005')");
    // The text '1,005' is read with a decimal comma and rounded to two places, away from zero. The
    // column has no declared type, so without the trigger's update it would still hold the text.
    EXPECT_EQ(db.eval("VALOR FROM t"), "R:1.01");
    // Calls SQLite directly because db.exec would fail the test on the expected error. The message
    // has to be read before another call on this connection replaces it.
    sqlite3_exec(db.handle(), "INSERT INTO t VALUES ('abcd', 1)", nullptr, nullptr, nullptr);
    EXPECT_STREQ(sqlite3_errmsg(db.handle()),
                 "ORA-12899: value too large for column \"QUARN_VEN\".\"T\".\"NOME\" (actual: 4, "
                 "maximum: 3)");
    // The error raised in the trigger also undoes its INSERT, so only the first row remains.
    EXPECT_EQ(db.eval("COUNT(*) FROM t"), "I:1");
    // A description the engine never writes is refused, whatever it says.
    for (const char* bad :
         {"N2147483647.-2147483648 A", "N5 A", "T-1 A", "Tx A", "X1 A", "D1 A", "N99999.0 A"})
        EXPECT_EQ(db.eval("ora_column_fit('x' || char(10) || '" + std::string(bad) + "', 1)"),
                  "E:ORA-00909: invalid number of arguments")
            << bad;
    // The description has one column but two values follow; the counts must agree.
    EXPECT_EQ(db.eval("ora_column_fit('x' || char(10) || 'T5 A', 1, 2)"),
              "E:ORA-00909: invalid number of arguments");
    // Column 2 is past the end of a one-column description.
    EXPECT_EQ(db.eval("ora_column_value('x' || char(10) || 'T5 A', 2, 'a')"),
              "E:ORA-00909: invalid number of arguments");
}

// Values that overflow a NUMBER or leave the calendar give Oracle's error; none may crash or
// overflow inside the engine (run under the sanitizers). 1e308 * 10 is SQLite's own overflow
// to infinity, which any function reading it reports as Oracle would have at the product.
TEST(OracleFunctions, OverflowsGiveOraclesErrors) {
    constexpr const char* kOverflow = "E:ORA-01426: numeric overflow";
    constexpr const char* kBadYear =
        "E:ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
    // The numeric limit lies well inside a double's range: POWER(10, 125) is returned, POWER(10,
    // 126) is refused although a double could hold it. Results too small to represent become 0,
    // not an error. For add_months-last-year, 95709 months are 7975 years and 9 months, which
    // takes March 2024 to December 9999; one more month would leave the calendar. In
    // date-plus-huge SQLite does the addition itself, so TO_CHAR is the one to report the bad
    // year.
    const Case cases[] = {
        // clang-format off
      {"power-overflow", "POWER(2, 10000)", kOverflow},
      {"power-beyond-number", "POWER(10, 126)", kOverflow},
      {"power-largest", "POWER(10, 125)", "R:1e+125"},
      {"power-underflow", "POWER(0.5, 10000)", "I:0"},
      {"sqrt-infinite", "SQRT(1e308 * 10)", kOverflow},
      {"mod-infinite", "MOD(1e308 * 10, 3)", kOverflow},
      {"mod-huge-quotient", "MOD(1e300, 1e-300)", kOverflow},
      {"abs-infinite", "ABS(-1e308 * 10)", kOverflow},
      {"round-infinite", "ROUND(1e308 * 10, 2)", kOverflow},
      {"trunc-infinite", "TRUNC(-1e308 * 10)", kOverflow},
      {"ceil-infinite", "CEIL(1e308 * 10)", kOverflow},
      {"sign-infinite", "SIGN(1e308 * 10)", kOverflow},
      {"divide-overflow", "ora_div(1e300, 1e-300)", kOverflow},
      {"to_char-infinite", "TO_CHAR(1e308 * 10)", kOverflow},
      {"to_char-mask-infinite", "TO_CHAR(1e308 * 10, '999')", kOverflow},
      {"concat-infinite", "ora_concat('a', 1e308 * 10)", kOverflow},
      {"to_number-1e400", "TO_NUMBER('1e400')", kOverflow},
      {"to_number-minus-1e400", "TO_NUMBER('-1e400')", kOverflow},
      {"to_number-1e126", "TO_NUMBER('1e126')", kOverflow},
      {"to_number-largest", "TO_NUMBER('9,99E125')", "R:9.99e+125"},
      {"to_number-tiny", "TO_NUMBER('1e-400')", "I:0"},
      {"to_number-long-digits", "TO_NUMBER(RPAD('9', 200, '9'))", kOverflow},
      {"add_months-max", "ADD_MONTHS(ora_sysdate(), 9223372036854775807)", kBadYear},
      {"add_months-min", "ADD_MONTHS(ora_sysdate(), -9223372036854775808)", kBadYear},
      {"add_months-real", "ADD_MONTHS(ora_sysdate(), 1e300)", kBadYear},
      {"add_months-infinite", "ADD_MONTHS(ora_sysdate(), 1e308 * 10)", kOverflow},
      {"add_months-last-year", "TO_CHAR(ADD_MONTHS(ora_sysdate(), 95709), 'DD/MM/YYYY')", "T:15/12/9999"},
      {"date-plus-huge", "TO_CHAR(ora_sysdate() + 1e300, 'DD/MM/YYYY')", kBadYear},
      {"trunc-huge-date", "TRUNC(ora_sysdate() + 1e300, 'MM')", kBadYear},
      {"last_day-huge", "LAST_DAY(1e300)", kBadYear},
      {"months_between-huge", "MONTHS_BETWEEN(1e300, 0)", kBadYear},
      {"to_date-huge", "TO_DATE(-1e300)", kBadYear},
      {"chr-huge", "CHR(1e300)", "E:ORA-01428: argument '1E+300' is out of range"},
        // clang-format on
    };
    expectCases(cases);
}

// A text in SQL holds 4000 characters. What each function does at the limit:
//   ||, REPLACE            ORA-01489 (the oversized text is never built)
//   LPAD, RPAD             cut at 4000
//   UPPER, LOWER, INITCAP  cut at 4000
//   TRANSLATE              never longer than its text
// A block's own || (ora_plsql_concat) allows PL/SQL's 32767.
TEST(OracleFunctions, TextsStopAtOraclesLimit) {
    constexpr const char* kTooLong = "E:ORA-01489: result of string concatenation is too long";
    // Limits count characters: 3000 ç and 1000 ã fit although they take 8000 bytes in UTF-8. A
    // number counts by its text, so 3999 characters plus 12 make 4001 and fail. REPLACE doubles
    // 2000 characters to exactly 4000, but 2001 would become 4002. In replace-nested the innermost
    // call already reaches 40000, so it fails before the outer two could multiply that to 4
    // million. UPPER turns each ß into SS, so 4000 of them would become 8000 and are cut, where
    // REPLACE would raise an error.
    const Case cases[] = {
        // clang-format off
      {"concat-at-limit", "LENGTH(ora_concat(RPAD('a', 3999, 'a'), 'b'))", "I:4000"},
      {"concat-past-limit", "ora_concat(RPAD('a', 4000, 'a'), 'b')", kTooLong},
      {"concat-number-past-limit", "ora_concat(RPAD('a', 3999, 'a'), 12)", kTooLong},
      {"concat-counts-characters", "LENGTH(ora_concat(RPAD('ç', 3000, 'ç'), RPAD('ã', 1000, 'ã')))", "I:4000"},
      {"concat-function-past-limit", "CONCAT(RPAD('a', 4000, 'a'), 'b')", kTooLong},
      {"concat-null-at-limit", "LENGTH(ora_concat(RPAD('a', 4000, 'a'), NULL))", "I:4000"},
      {"plsql-concat", "LENGTH(ora_plsql_concat(RPAD('a', 4000, 'a'), RPAD('b', 4000, 'b')))", "I:8000"},
        // clang-format on
        {"plsql-concat-past-limit",
         "ora_plsql_concat(ora_plsql_concat(REPLACE(RPAD('a', 4000, 'a'), 'a', 'bbbbbbbb'), "
         "RPAD('c', 4000, 'c')), "
         "RPAD('d', 768, 'd'))",
         kTooLong},
        // clang-format off
      {"replace-at-limit", "LENGTH(REPLACE(RPAD('a', 2000, 'a'), 'a', 'aa'))", "I:4000"},
      {"replace-past-limit", "REPLACE(RPAD('a', 2001, 'a'), 'a', 'aa')", kTooLong},
      {"replace-same-length", "LENGTH(REPLACE(RPAD('a', 4000, 'a'), 'a', 'ç'))", "I:4000"},
      {"replace-shrinks", "LENGTH(REPLACE(RPAD('a', 4000, 'a'), 'aa', 'b'))", "I:2000"},
        // clang-format on
        {"replace-nested",
         "REPLACE(REPLACE(REPLACE(RPAD('x', 4000, 'x'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), "
         "'x', 'xxxxxxxxxx')",
         kTooLong},
        // clang-format off
      {"rpad-cut", "LENGTH(RPAD('a', 5000, 'b'))", "I:4000"},
      {"lpad-cut", "LENGTH(LPAD('a', 9223372036854775807, 'b'))", "I:4000"},
      {"upper-cut", "LENGTH(UPPER(RPAD('ß', 4000, 'ß')))", "I:4000"},
      {"upper-grows-within", "UPPER(ora_concat('ß', 'a'))", "T:SSA"},
      {"lower-at-limit", "LENGTH(LOWER(RPAD('A', 4000, 'A')))", "I:4000"},
      {"initcap-at-limit", "LENGTH(INITCAP(RPAD('a', 4000, 'a')))", "I:4000"},
      {"translate-at-limit", "LENGTH(TRANSLATE(RPAD('a', 4000, 'a'), 'a', 'ç'))", "I:4000"},
        // clang-format on
    };
    expectCases(cases);
}

}  // namespace
}  // namespace erpdb::functions::testing
