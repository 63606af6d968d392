// Declared column types hold on every write, as Oracle's do: through SQL (literals, binds,
// INSERT ... SELECT, UPDATE), through blocks and on session-private tables. A refused write
// changes nothing.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

class ColumnTypesTest : public EngineTest {
  protected:
    ColumnTypesTest() {
        Database::applySchema(db_.folder(), R"(
    CREATE TABLE QUARN_VEN.T_TIPOS (
      ID      NUMBER(5) NOT NULL PRIMARY KEY,
      TEXTO   VARCHAR2(5),
      VALOR   NUMBER(5,2),
      INTEIRO NUMBER(3),
      LIVRE   NUMBER,
      DATA    DATE);
  )",
                              "column-types-test.sql");
    }
};

struct WriteCase {
    const char* id;
    const char* column;
    const char* value;     // SQL text of the value written
    const char* expected;  // the stored value (toDebugString), or the error
};

constexpr const char* kTooPrecise =
    "ORA-01438: value larger than specified precision allowed for this column";

TEST_F(ColumnTypesTest, WritesFitTheDeclaredTypeOrAreRefused) {
    const WriteCase cases[] = {
        {"text-fits", "TEXTO", "'abcde'", "'abcde'"},
        {"text-counts-characters", "TEXTO", "'ação!'", "'ação!'"},
        {"text-too-long", "TEXTO", "'abcdef'",
         "ORA-12899: value too large for column \"QUARN_VEN\".\"T_TIPOS\".\"TEXTO\" (actual: 6, "
         "maximum: 5)"},
        {"text-too-long-characters", "TEXTO", "'çççççç'",
         "ORA-12899: value too large for column \"QUARN_VEN\".\"T_TIPOS\".\"TEXTO\" (actual: 6, "
         "maximum: 5)"},
        {"text-from-number", "TEXTO", "12345", "'12345'"},
        {"text-from-long-number", "TEXTO", "123456",
         "ORA-12899: value too large for column \"QUARN_VEN\".\"T_TIPOS\".\"TEXTO\" (actual: 6, "
         "maximum: 5)"},
        // clang-format off
        {"scale-largest", "VALOR", "999.99", "999.99"},
        {"scale-smallest", "VALOR", "-999.99", "-999.99"},
        {"scale-rounds-down", "VALOR", "999.994", "999.99"},
        {"scale-rounds-half-up", "VALOR", "1.005", "1.01"},
        {"scale-rounds-to-zero", "VALOR", "0.001", "0"},
        {"scale-rounds-past-precision", "VALOR", "999.995", kTooPrecise},
        {"precision-integer", "VALOR", "1000", kTooPrecise},
        {"precision-negative", "VALOR", "-1000", kTooPrecise},
        {"number-from-text", "VALOR", "'12,345'", "12.35"},
        {"number-from-bad-text", "VALOR", "'12abc'", "ORA-01722: invalid number"},
        {"integer-largest", "INTEIRO", "999", "999"},
        {"integer-too-large", "INTEIRO", "1000", kTooPrecise},
        {"integer-rounds", "INTEIRO", "2.5", "3"},
        {"integer-rounds-negative", "INTEIRO", "-999.4", "-999"},
        {"integer-rounds-past-precision", "INTEIRO", "999.5", kTooPrecise},
        {"integer-from-text", "INTEIRO", "' 42 '", "42"},
        {"free-number-large", "LIVRE", "1e125", "1e+125"},
        {"free-number-overflow", "LIVRE", "1e308 * 10", "ORA-01426: numeric overflow"},
        {"free-number-keeps-decimals", "LIVRE", "1.23456789", "1.23456789"},
        {"date-from-text", "DATA", "'05/03/2024'", "45356"},
        {"date-from-number", "DATA", "45356.5", "45356.5"},
        // clang-format on
        {"date-from-bad-text", "DATA", "'abc'",
         "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"date-bad-day", "DATA", "'31/02/2024'", "ORA-01839: date not valid for month specified"},
        {"date-out-of-calendar", "DATA", "1e300",
         "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    };
    int id = 100;
    for (const WriteCase& c : cases) {
        const std::string column = c.column;
        const std::string key = std::to_string(++id);
        const std::string error = errorOf("INSERT INTO QUARN_VEN.T_TIPOS (ID, " + column +
                                          ") VALUES (" + key + ", " + c.value + ")");
        const std::vector<std::string> stored =
            rows("SELECT " + column + " FROM QUARN_VEN.T_TIPOS WHERE ID = " + key);
        if (std::string(c.expected).rfind("ORA-", 0) == 0) {
            EXPECT_EQ(error, c.expected) << c.id;
            EXPECT_TRUE(stored.empty()) << c.id << ": the refused row was written";
            continue;
        }
        EXPECT_EQ(error, "") << c.id;
        EXPECT_EQ(stored, std::vector<std::string>{c.expected}) << c.id;
        // An update to the same value holds the same way.
        EXPECT_EQ(errorOf("UPDATE QUARN_VEN.T_TIPOS SET " + column + " = " + c.value +
                          " WHERE ID = " + key),
                  "")
            << c.id;
        EXPECT_EQ(rows("SELECT " + column + " FROM QUARN_VEN.T_TIPOS WHERE ID = " + key),
                  std::vector<std::string>{c.expected})
            << c.id << " after an update";
    }
}

TEST_F(ColumnTypesTest, BindsAreHeldLikeLiterals) {
    const std::string insert =
        "INSERT INTO QUARN_VEN.T_TIPOS (ID, TEXTO, VALOR, DATA) VALUES (:id, :texto, :valor, "
        ":data)";
    EXPECT_EQ(errorOf(insert, {{"id", 1}, {"texto", "abcdef"}, {"valor", 1}, {"data", Value()}}),
              "ORA-12899: value too large for column \"QUARN_VEN\".\"T_TIPOS\".\"TEXTO\" (actual: "
              "6, maximum: 5)");
    EXPECT_EQ(errorOf(insert, {{"id", 1}, {"texto", "a"}, {"valor", "1e400"}, {"data", Value()}}),
              "ORA-01426: numeric overflow");
    EXPECT_EQ(errorOf(insert, {{"id", 1}, {"texto", "a"}, {"valor", 1000.0}, {"data", Value()}}),
              kTooPrecise);
    EXPECT_EQ(errorOf(insert, {{"id", 1}, {"texto", "a"}, {"valor", 1}, {"data", "32/01/2024"}}),
              "ORA-01847: day of month must be between 1 and last day of month");
    conn().execute(insert,
                   {{"id", 1}, {"texto", "ação"}, {"valor", 12.345}, {"data", "01/02/2024"}});
    EXPECT_EQ(rows("SELECT TEXTO, VALOR, DATA FROM QUARN_VEN.T_TIPOS"),
              std::vector<std::string>{"'ação'|12.35|45323"});
}

TEST_F(ColumnTypesTest, AStatementWithOneBadRowWritesNothing) {
    conn().execute("INSERT INTO QUARN_VEN.T_TIPOS (ID, TEXTO) VALUES (1, 'abc')");
    conn().execute("INSERT INTO QUARN_VEN.T_TIPOS (ID, TEXTO) VALUES (2, 'ab')");
    EXPECT_EQ(errorOf("UPDATE QUARN_VEN.T_TIPOS SET TEXTO = TEXTO || 'xyz'"),
              "ORA-12899: value too large for column \"QUARN_VEN\".\"T_TIPOS\".\"TEXTO\" (actual: "
              "6, maximum: 5)");
    EXPECT_EQ(errorOf("INSERT INTO QUARN_VEN.T_TIPOS (ID, VALOR) SELECT ID + 10, VALOR * 100 FROM "
                      "QUARN_VEN.T_ENGINE"),
              kTooPrecise);
    EXPECT_EQ(rows("SELECT ID, TEXTO FROM QUARN_VEN.T_TIPOS ORDER BY ID"),
              (std::vector<std::string>{"1|'abc'", "2|'ab'"}));
    // The engine's own tables hold too: T_ENGINE.NOME is VARCHAR2(30).
    EXPECT_EQ(errorOf("UPDATE QUARN_VEN.T_ENGINE SET NOME = RPAD(NOME, 31, '.') WHERE ID = 1"),
              "ORA-12899: value too large for column \"QUARN_VEN\".\"T_ENGINE\".\"NOME\" (actual: "
              "31, maximum: 30)");
}

TEST_F(ColumnTypesTest, BlocksAndSessionTablesAreHeldToo) {
    EXPECT_EQ(errorOf("BEGIN INSERT INTO QUARN_VEN.T_TIPOS (ID, TEXTO) VALUES (1, :t); END;",
                      {{"t", "abcdef"}}),
              "ORA-12899: value too large for column \"QUARN_VEN\".\"T_TIPOS\".\"TEXTO\" (actual: "
              "6, maximum: 5)");
    EXPECT_EQ(count("QUARN_VEN.T_TIPOS"), 0);
    // QUARN.CLAUSULA_IN: CHAVE NUMBER(10), NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(4000).
    EXPECT_EQ(errorOf("INSERT INTO QUARN.CLAUSULA_IN (CHAVE) VALUES (12345678901)"), kTooPrecise);
    EXPECT_EQ(errorOf("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, DATA) VALUES (1, 'amanhã')"),
              "ORA-01858: a non-numeric character was found where a numeric was expected");
    EXPECT_EQ(errorOf("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, CARACTER) VALUES (1, :c)",
                      {{"c", std::string(4001, 'x')}}),
              "ORA-12899: value too large for column \"QUARN\".\"CLAUSULA_IN\".\"CARACTER\" "
              "(actual: 4001, maximum: 4000)");
    conn().execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (1, '2,5', :c)",
                   {{"c", std::string(4000, 'x')}});
    EXPECT_EQ(rows("SELECT CHAVE, NUMERO, LENGTH(CARACTER) FROM QUARN.CLAUSULA_IN"),
              std::vector<std::string>{"1|2.5|4000"});
}

TEST_F(ColumnTypesTest, SchemaScriptsMakeTheChecksAndTheirRowsPassThem) {
    Database::applySchema(db_.folder(), R"(
    CREATE TABLE QUARN_VEN.T_SCRIPT (CODIGO VARCHAR2(2), FATOR NUMBER(3,1));
    INSERT INTO QUARN_VEN.T_SCRIPT (CODIGO, FATOR) VALUES ('SP', 1.25);
    ALTER TABLE QUARN_VEN.T_SCRIPT ADD COLUMN NOTA VARCHAR2(3);
    CREATE TABLE IF NOT EXISTS QUARN_VEN.T_SCRIPT (OUTRA NUMBER);
  )",
                          "script-rows.sql");
    EXPECT_EQ(rows("SELECT CODIGO, FATOR FROM QUARN_VEN.T_SCRIPT"),
              std::vector<std::string>{"'SP'|1.3"});
    // A column added later is checked too.
    EXPECT_EQ(errorOf("UPDATE QUARN_VEN.T_SCRIPT SET NOTA = 'ruim'"),
              "ORA-12899: value too large for column \"QUARN_VEN\".\"T_SCRIPT\".\"NOTA\" (actual: "
              "4, maximum: 3)");
    try {
        Database::applySchema(db_.folder(), R"(
    CREATE TABLE QUARN_VEN.T_SCRIPT_RUIM (CODIGO VARCHAR2(2));
    INSERT INTO QUARN_VEN.T_SCRIPT_RUIM (CODIGO) VALUES ('SPX');
  )",
                              "bad-rows.sql");
        ADD_FAILURE() << "a script row that does not fit was written";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-12899"), std::string::npos) << e.what();
    }
    EXPECT_NE(errorOf("SELECT * FROM QUARN_VEN.T_SCRIPT_RUIM"), "");
}

}  // namespace
}  // namespace erpdb::testing
