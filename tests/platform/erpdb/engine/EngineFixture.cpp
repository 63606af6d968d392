/*
 * Builds the known data the engine tests start from and turns results into text they can compare.
 * The constructor applies the schema to the database folder first, then inserts the rows through
 * the session, which needs the tables in place. Helpers run their SQL on that same session, so
 * they see its uncommitted work and its current settings. The test routines are absent until a
 * test calls addTestRoutines.
 */
#include "EngineFixture.h"

namespace erpdb::testing {

// The separator goes before every value but the first, so a one-column row has none. A statement
// that returns no rows, such as an UPDATE, gives an empty vector.
std::vector<std::string> rowsOf(const Result& r) {
    std::vector<std::string> out;
    for (const auto& row : r.rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + toDebugString(row[i]);
        out.push_back(line);
    }
    return out;
}

EngineTest::EngineTest() {
    Database::applySchema(db_.folder(), R"(
    CREATE TABLE QUARN_VEN.T_ENGINE (
      ID    NUMBER(5) NOT NULL PRIMARY KEY,
      NOME  VARCHAR2(30) NOT NULL,
      VALOR NUMBER(15,2),
      DATA  DATE);
    CREATE TABLE QUARN_VEN.T_ENGINE_ITEM (
      ID        NUMBER(5) NOT NULL PRIMARY KEY,
      ID_ENGINE NUMBER(5) REFERENCES T_ENGINE (ID));
    CREATE SEQUENCE QUARN_VEN.SQ_ENGINE START WITH 10 INCREMENT BY 1;
  )",
                          "engine-test.sql");
    auto& c = conn();
    c.execute(
        "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR, DATA) VALUES (1, 'Ana', 10.5, "
        "TO_DATE('31/01/2024', 'DD/MM/YYYY'))");
    // Noon makes this date a fractional day count, 45351.5, so it does not equal plain 29/02/2024.
    c.execute(
        "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR, DATA) VALUES (2, 'bruno', NULL, "
        "TO_DATE('29/02/2024 12:00', 'DD/MM/YYYY HH24:MI'))");
    c.execute(
        "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR, DATA) VALUES (3, 'Ângela', -2.25, NULL)");
    c.execute(
        "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR, DATA) VALUES (4, 'Zé', 0, "
        "TO_DATE('31/12/2023', 'DD/MM/YYYY'))");
}

// Only Error is turned into text; any other exception reaches the test. A statement that succeeds
// keeps its effects and returns the empty string.
std::string EngineTest::errorOf(const std::string& sql, const Binds& binds) {
    try {
        conn().execute(sql, binds);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

void EngineTest::addTestRoutines() {
    auto& r = conn().routines();
    // Registered in lower case although SQL calls it in upper case, so the lookup has to ignore
    // case.
    r.addFunction(
        "quarn_ven.pkg_teste.dobro", {in("P_VALOR")},
        [](RoutineContext&, const Arguments& a) { return Value(a["P_VALOR"].asDouble() * 2); });
    r.addFunction("QUARN_VEN.PKG_TESTE.CONSTANTE", {},
                  [](RoutineContext&, const Arguments&) { return Value(7); });
    r.addTableFunction("QUARN_VEN.PKG_TESTE.LINHAS", {in("P_QTDE")}, {"N", "TEXTO"},
                       [](RoutineContext&, const Arguments& a) {
                           TableRows rows;
                           // Zero or a negative P_QTDE gives no rows; 2 gives (1, 'linha 1') and
                           // (2, 'linha 2').
                           for (std::int64_t i = 1; i <= a.at(0).asInteger(); ++i) {
                               rows.push_back({Value(i), Value("linha " + std::to_string(i))});
                           }
                           return rows;
                       });
    r.addProcedure("QUARN_VEN.PKG_TESTE.FALHA", {in("P_TEXTO")},
                   [](RoutineContext& ctx, Arguments& a) {
                       // The caller sees this as ORA-20001 followed by the text.
                       ctx.raiseApplicationError(-20001, a["P_TEXTO"].asText());
                   });
    r.addProcedure("QUARN_VEN.PKG_TESTE.SOMA",
                   {in("P_A"), inDefault("P_B", Value(10)), out("P_SOMA")},
                   [](RoutineContext&, Arguments& a) {
                       // With P_B left out, P_A = 5 gives 15.
                       a.setOut("P_SOMA", Value(a["P_A"].asInteger() + a["P_B"].asInteger()));
                   });
    r.addProcedure("QUARN_VEN.PKG_TESTE.GRAVA", {in("P_ID")},
                   [](RoutineContext& ctx, Arguments& a) {
                       // Inserts through the calling session, so the row belongs to that session's
                       // transaction. NOME is filled because the column refuses NULL.
                       ctx.connection().execute(
                           "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (:id, 'gravado')",
                           {{"id", a["P_ID"]}});
                   });
}

std::int64_t EngineTest::count(const std::string& table) {
    // COUNT(*) returns one row even for an empty table, so the first cell exists.
    return conn().execute("SELECT COUNT(*) FROM " + table).rows.at(0).at(0).asInteger();
}

}  // namespace erpdb::testing
