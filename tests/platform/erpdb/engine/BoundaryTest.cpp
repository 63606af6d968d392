// What an ordinary account can reach through the engine: the Oracle subset, never SQLite itself
// nor the engine's own tables; a refused statement changes nothing on disk.

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

namespace fs = std::filesystem;

// Every database file of the folder with its bytes, the write-ahead logs included (the
// shared-memory indexes are left out: every reader marks its place in them).
std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".db-shm") continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

struct Hostile {
    const char* sql;
    const char* error;  // the whole error text, or its "ORA-nnnnn" start when it ends in ':'
};

const Hostile kHostile[] = {
    // Pointer games of the FTS3 tokenizer, and the virtual table that would use it.
    {"SELECT fts3_tokenizer('simple', CAST('AAAAAAAA' AS BLOB)) FROM DUAL",
     "ORA-00904: \"FTS3_TOKENIZER\": invalid identifier"},
    {"CREATE VIRTUAL TABLE QUARN.FT USING fts3(a, tokenize=simple)",
     "ORA-01031: insufficient privileges"},
    // DDL of any kind.
    // clang-format off
    {"DROP TRIGGER dual_stays_one_row_i", "ORA-01031: insufficient privileges"},
    {"CREATE VIEW QUARN.V_X AS SELECT DUMMY FROM DUAL", "ORA-01031: insufficient privileges"},
    {"DROP TABLE DUAL", "ORA-01031: insufficient privileges"},
    {"ALTER TABLE DUAL ADD COLUMN X NUMBER", "ORA-01031: insufficient privileges"},
    {"CREATE TABLE QUARN.T_X (A NUMBER)", "ORA-01031: insufficient privileges"},
    // clang-format on
    {"CREATE INDEX QUARN.I_X ON CONFIG_QUARN (LIMITE_ITENS_PEDIDO)",
     "ORA-01031: insufficient privileges"},
    // clang-format off
    {"DROP TABLE QUARN_VEN.T_ENGINE_ITEM", "ORA-01031: insufficient privileges"},
    // SQLite's catalogue and introspection.
    {"SELECT * FROM sqlite_master", "ORA-01031: insufficient privileges"},
    {"SELECT COUNT(*) FROM sqlite_schema", "ORA-01031: insufficient privileges"},
    {"SELECT * FROM QUARN_VEN.sqlite_master", "ORA-00942:"},  // no schema holds one
    {"SELECT * FROM pragma_database_list", "ORA-01031: insufficient privileges"},
    {"SELECT * FROM pragma_table_info('DUAL')", "ORA-00900:"},
    {"SELECT * FROM dbstat", "ORA-01031: insufficient privileges"},
    {"SELECT * FROM sqlite_stmt", "ORA-01031: insufficient privileges"},
    {"SELECT * FROM json_each('[1]')", "ORA-00900:"},
    {"SELECT * FROM json_each", "ORA-01031: insufficient privileges"},
    // SQLite's own functions.
    {"SELECT LENGTH(zeroblob(999999999)) FROM DUAL", "ORA-00904: \"ZEROBLOB\": invalid identifier"},
    {"SELECT randomblob(8) FROM DUAL", "ORA-00904: \"RANDOMBLOB\": invalid identifier"},
    {"SELECT printf('%s', 'x') FROM DUAL", "ORA-00904: \"PRINTF\": invalid identifier"},
    {"SELECT sqlite_version() FROM DUAL", "ORA-00904: \"SQLITE_VERSION\": invalid identifier"},
    {"SELECT load_extension('x') FROM DUAL", "ORA-00904: \"LOAD_EXTENSION\": invalid identifier"},
    // The engine's own tables, read and written.
    {"SELECT * FROM quarn_settings", "ORA-01031: insufficient privileges"},
    {"SELECT COUNT(*) FROM quarn_temp_tables", "ORA-01031: insufficient privileges"},
    // clang-format on
    {"INSERT INTO quarn_settings (key, value) VALUES ('clock', 1)",
     "ORA-01031: insufficient privileges"},
    {"UPDATE quarn_settings SET value = 1", "ORA-01031: insufficient privileges"},
    {"DELETE FROM quarn_settings", "ORA-01031: insufficient privileges"},
    {"INSERT INTO quarn_temp_tables (name, table_name, create_sql, delete_on_commit) VALUES "
     "('QUARN.X', 'X', 'CREATE TEMP TABLE X (A); ATTACH ''x'' AS X', 0)",
     "ORA-01031: insufficient privileges"},
    // clang-format off
    {"UPDATE quarn_temp_tables SET create_sql = 'x'", "ORA-01031: insufficient privileges"},
    {"DELETE FROM quarn_temp_tables", "ORA-01031: insufficient privileges"},
    {"INSERT INTO DUAL VALUES ('Y')", "ORA-01031: insufficient privileges"},
    {"DELETE FROM DUAL", "ORA-01031: insufficient privileges"},
    // clang-format on
    // The accounts and sequences live in files no session's handle opens.
    {"INSERT INTO accounts (uid, name, salt, hash, iterations) VALUES (1, 'X', 'a', 'b', 1)",
     "ORA-00942:"},
    // clang-format off
    {"UPDATE sequences SET next_value = 1", "ORA-00942:"},
    // Files and pragmas are not Oracle SQL at all.
    {"ATTACH DATABASE 'x.db' AS X", "ORA-00900:"},
    {"PRAGMA writable_schema = 1", "ORA-00900:"},
    // clang-format on
};

class BoundaryTest : public EngineTest {};

TEST_F(BoundaryTest, HostileStatementsAreRefusedAndChangeNothing) {
    auto& c = conn();
    c.execute("SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE");  // the session is fully set up
    const auto before = filesOf(db_.folder());
    for (const Hostile& h : kHostile) {
        std::string error = errorOf(h.sql);
        std::string expected = h.error;
        if (expected.back() == ':') {
            EXPECT_EQ(error.substr(0, expected.size()), expected) << h.sql << "\n" << error;
        } else {
            EXPECT_EQ(error, expected) << h.sql;
        }
        // The same through a block.
        std::string inBlock = std::string("BEGIN ") + h.sql + "; END;";
        EXPECT_NE(errorOf(inBlock), "") << inBlock;
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(filesOf(db_.folder()), before);
    EXPECT_EQ(rows("SELECT DUMMY, TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI') FROM DUAL"),
              std::vector<std::string>{"'X'|'15/03/2024 10:30'"});
    // A later logon is as before: its session-private tables and nothing else.
    auto later = db_.connect();
    EXPECT_EQ(rowsOf(later->execute("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN")),
              std::vector<std::string>{"0"});
}

TEST_F(BoundaryTest, WhatTheEngineRegistersAndOracleSqlNeedsStillRuns) {
    addTestRoutines();
    EXPECT_EQ(rows("SELECT COUNT(*), SUM(ID), MIN(NOME), MAX(VALOR), AVG(ID) FROM "
                   "QUARN_VEN.T_ENGINE"),
              std::vector<std::string>{"4|10|'Ana'|10.5|2.5"});
    EXPECT_EQ(rows("SELECT ID, ROW_NUMBER() OVER (ORDER BY ID DESC), LAG(ID) OVER (ORDER BY ID) "
                   "FROM QUARN_VEN.T_ENGINE WHERE ID <= 2 ORDER BY ID"),
              (std::vector<std::string>{"1|2|NULL", "2|1|1"}));
    EXPECT_EQ(rows("SELECT NVL(NULL, 'a') || UPPER('b'), QUARN_VEN.PKG_TESTE.DOBRO(21), "
                   "QUARN_VEN.SQ_ENGINE.NEXTVAL FROM DUAL"),
              std::vector<std::string>{"'aB'|42|10"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM TABLE(QUARN_VEN.PKG_TESTE.LINHAS(3))"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE NOME LIKE 'A%'"),
              std::vector<std::string>{"1"});
}

// A definition stored in the catalogue (by an older engine, or by hand) runs at every logon:
// only one CREATE TEMP TABLE statement is accepted from it.
TEST(BoundaryStoredDefinitionTest, OnlyOneCreateTempTableRunsAtLogon) {
    const char* kTampered[] = {
        "CREATE TEMP TABLE X_T (A); ATTACH 'other.db' AS OTHER",
        "CREATE TEMP TRIGGER X_T AFTER INSERT ON DUAL BEGIN SELECT 1; END",
        "CREATE TEMP TABLE X_T AS SELECT * FROM main.quarn_settings",
        "ATTACH 'other.db' AS OTHER",
        "CREATE TABLE QUARN.X_T (A)",
    };
    for (const char* text : kTampered) {
        TestDatabase db;
        {
            sqlite3* raw = nullptr;
            sqlite3_open((db.folder() / "erp.db").c_str(), &raw);
            std::string sql =
                "INSERT INTO quarn_temp_tables (name, table_name, create_sql, delete_on_commit) "
                "VALUES ('QUARN.X_T', 'X_T', ?1, 0)";
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(raw, sql.c_str(), -1, &s, nullptr);
            sqlite3_bind_text(s, 1, text, -1, SQLITE_STATIC);
            ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_finalize(s);
            sqlite3_close(raw);
        }
        try {
            db.connect();
            ADD_FAILURE() << "logon ran " << text;
        } catch (const Error& e) {
            // Refused as no privilege, or as a text that is not one statement.
            EXPECT_TRUE(e.code() == -1031 || e.code() == code::kInvalidSql)
                << text << ": " << e.what();
        }
        EXPECT_FALSE(fs::exists(db.folder() / "other.db")) << text;
    }
}

}  // namespace
}  // namespace erpdb::testing
