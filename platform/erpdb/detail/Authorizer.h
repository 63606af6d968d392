#pragma once
// What a session's SQL may reach on its SQLite handle: the Oracle subset and nothing of SQLite
// itself. Installed on every session connection with sqlite3_set_authorizer; SQLite asks it about
// every table, column, function and action while it prepares a statement.
//
// A session may read and write the tables of the ERP schemas and its session-private tables,
// read DUAL and the engine's table functions ("TF$..."), and call the functions the engine
// registered on the handle plus the SQLite aggregates and window functions that Oracle SQL names
// alike; the schema's own triggers and views (which no session can create) may call any function.
// The schemas' tables share the one database file with the catalogue; they are told apart by
// their stored names ("SCHEMA.TABLE" of a known schema).
// Everything else is refused: DDL of any kind, ATTACH/DETACH, PRAGMA, the catalogue's
// own tables (settings, the pinned clock, temporary-table definitions), sqlite_master and the
// other sqlite_* tables, eponymous virtual tables (pragma_*, dbstat, sqlite_stmt, json_each)
// and every function SQLite or its extensions bring (fts3_tokenizer, zeroblob, printf ...).
// A refused function reads as Oracle's unknown function (ORA-00904), anything else as
// "ORA-01031: insufficient privileges".
//
// The engine's own statements on the handle (the clock, column types, table-function set-up)
// run inside an EngineScope, which lets everything through.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/erpdb/Error.h"

namespace erpdb::detail {

// The functions registered on `db` now, one key per registration (name, arity, kind, encoding,
// built-in flag). Taken before and after the engine registers its own, the difference names
// exactly what the engine added.
std::set<std::string> functionRegistrations(sqlite3* db);

class Authorizer {
  public:
    // Tables read or written by the statements prepared while a log is set:
    // (upper-case database, upper-case table).
    using TableLog = std::set<std::pair<std::string, std::string>>;

    // Installs the authorizer on `db`. `engineFunctions` are the names the engine registered
    // (any case); `catalogueTables` the tables of the main database other than DUAL.
    void install(sqlite3* db, const std::set<std::string>& engineFunctions,
                 const std::set<std::string>& catalogueTables);

    // Lets the engine's own statements through while it lives (nests).
    class EngineScope {
      public:
        explicit EngineScope(Authorizer& a) : a_(a), previous_(a.engine_) { a_.engine_ = true; }
        ~EngineScope() { a_.engine_ = previous_; }
        EngineScope(const EngineScope&) = delete;
        EngineScope& operator=(const EngineScope&) = delete;

      private:
        Authorizer& a_;
        bool previous_;
    };

    // Records the tables of the statements prepared from now on into `log` (nullptr: stop); a
    // schema's table as (SCHEMA, TABLE), a session-private one as (TEMP, TABLE).
    void logTables(TableLog* log) { log_ = log; }

    // Counts the function calls met in the statements prepared so far, those of the views they
    // read included: a prepare that leaves it unchanged gave a statement that calls none.
    std::uint64_t functionUses() const { return functionUses_; }

    // The Oracle error of the last refusal since the last call, if any (then forgotten).
    std::optional<Error> takeRefusal();

  private:
    static int decide(void* self, int action, const char* a1, const char* a2, const char* db,
                      const char* inner);
    int decide(int action, const char* a1, const char* a2, const char* db);
    bool tableAllowed(const char* table, const char* db) const;
    bool writeAllowed(const char* table, const char* db) const;
    int refuse(Error e);

    bool engine_ = false;
    TableLog* log_ = nullptr;
    std::unordered_set<std::string> functions_;  // upper-case
    std::unordered_set<std::string> catalogue_;  // upper-case
    std::optional<Error> refusal_;
    std::uint64_t functionUses_ = 0;
};

// Creates a session-private table from a stored definition on `db`: the text must be one
// CREATE TEMP TABLE statement and nothing else (no other statement, no query, no trigger), or
// ORA-01031 is raised and nothing is created. Never run through sqlite3_exec. Sets no
// authorizer of its own after it returns (call it before Authorizer::install).
void createSessionTable(sqlite3* db, const std::string& createSql);

}  // namespace erpdb::detail
