#pragma once
// Engine-internal state of a connection and of a statement. Connection and Statement are thin
// handles over these; the block interpreter, the SQL functions of the engine and the table
// function modules work on them directly.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/detail/Authorizer.h"
#include "platform/erpdb/detail/Native.h"
#include "platform/erpdb/functions/OracleFunctions.h"
#include "platform/erpdb/sql/Translator.h"

namespace erpdb::detail {

// A session-private table: created in each connection's `temp` schema when it opens.
struct TempTable {
    std::string qualifiedName;  // "QUARN.CLAUSULA_IN"
    std::string table;          // "CLAUSULA_IN"
    std::string createSql;      // CREATE TEMP TABLE ... as SQLite takes it
    bool deleteOnCommit = false;
};

// What all connections of one database folder share: the translation cache (keyed by the set
// of session-private tables) and those tables' definitions.
struct DatabaseShared {
    std::vector<TempTable> tempTables;
    std::unique_ptr<sql::TranslationCache> cache;
};

// The shared state of `folder` as its catalogue stands now (one object per folder and catalogue
// version; a schema change gives connections opened afterwards a fresh one).
std::shared_ptr<DatabaseShared> sharedFor(const std::filesystem::path& folder, sqlite3* catalogue);

// A translated statement or expression prepared on SQLite, with the target type of each bind.
struct PreparedSql {
    StmtPtr stmt;
    std::vector<sql::Bind> binds;       // ?K is binds[K-1]
    std::vector<ColumnType> bindTypes;  // DATE / NUMBER target of each bind (Unknown: none)
    SqlVerb verb = SqlVerb::Other;
    // The text calls a routine (ora_call) or reads a table function: it may write, as that
    // routine does.
    bool runsRoutines = false;
    // The text, or a view it reads, calls a function (which may read the session's NLS
    // settings).
    bool callsFunctions = false;
    // A block's cursor: its column names upper-cased, read at its first run.
    std::shared_ptr<const std::vector<std::string>> cursorColumns;
};

struct StatementState;

// The statements and expressions of one block translation prepared on a connection, kept from
// one run of the block to the next (whichever Statement runs that text).
struct BlockSql {
    // Keeps the translation, and so the addresses of its SqlText keys, alive.
    std::shared_ptr<const sql::TranslateResult> translation;
    std::map<const sql::SqlText*, PreparedSql> prepared;
    // A run of the block uses `prepared` now (a routine it calls that runs the same block
    // prepares its own).
    bool running = false;
    std::uint64_t lastUse = 0;
};

struct ConnectionState {
    Connection* owner = nullptr;
    // What the session's SQL may reach on `db`; declared before it so that it outlives the
    // handle that calls it.
    Authorizer authorizer;
    DbPtr db;
    DbPtr sequences;  // sequences.db, opened on first NEXTVAL
    // How long a statement waits for another session's lock before ORA-30006.
    int lockWaitMs = 0;
    // Counts the ends of transactions (SQLite's commit and rollback hooks).
    std::uint64_t transactionEnds = 0;
    StmtPtr clockQuery;
    std::filesystem::path folder;
    std::shared_ptr<DatabaseShared> shared;
    Session session;
    RoutineRegistry routines;
    std::set<std::string> registeredModules;
    std::size_t registeredRoutineVersion = static_cast<std::size_t>(-1);
    functions::FunctionContext functions;
    std::set<StatementState*> statements;
    // table key ("TEMP.CLAUSULA_IN") -> column name -> type
    std::map<std::string, std::map<std::string, ColumnType>> columnTypes;
    int failCountdown = 0;
    int blockDepth = 0;
    // Grows with every COMMIT and ROLLBACK of the whole transaction; a running block compares it
    // to know that its savepoint went with the transaction.
    std::uint64_t transactionEpoch = 0;
    // Declared after `db`, so that their statements are finalized before it closes.
    std::map<const sql::TranslateResult*, BlockSql> blockSql;
    std::uint64_t blockRuns = 0;
    std::map<std::string, StmtPtr, std::less<>> commands;
    // Connection::cachedStatement's idle statements by Oracle text; a lent one is out of the map
    // until its lease ends. Emptied by close(): its statements keep this state alive.
    std::map<std::string, std::vector<std::unique_ptr<Statement>>, std::less<>> idleStatements;

    bool isOpen() const { return db != nullptr; }
    // Throws ORA-03114 when closed.
    void checkOpen() const {
        if (!isOpen()) throwNotConnected();
    }
    [[noreturn]] static void throwNotConnected();
    // Counts one statement step for fault injection; throws the injected fault when due, and
    // ORA-03114 when closed.
    void countStatement() {
        checkOpen();
        if (failCountdown > 0 && --failCountdown == 0) throwInjectedFault();
    }
    [[noreturn]] static void throwInjectedFault();
    // Copies the session's NLS settings into what the Oracle functions read.
    void syncFunctions() {
        auto& nls = functions.nls;
        if (nls.dateFormat != session.nlsDateFormat) nls.dateFormat = session.nlsDateFormat;
        nls.decimalSeparator = session.decimalSeparator();
        nls.groupSeparator = session.groupSeparator();
    }
    // SYSDATE: the pinned clock of the database, else the local clock.
    double sysdate();
    // Registers the table-function modules of routines added since the last call.
    void syncRoutines();
    // Runs the bookkeeping that follows a COMMIT (session-private tables ON COMMIT DELETE ROWS).
    void afterCommit();
    // Prepares a translated text and resolves its binds' target columns.
    PreparedSql prepareSql(const std::string& sqliteText, const std::vector<sql::Bind>& binds);
    // Binds values for a run. `valueOf` returns the value of a bind name, or nullptr when unset
    // (ORA-01008). Texts bound against DATE/NUMBER columns convert under the session's NLS; an
    // empty text binds as NULL (Oracle has no empty text).
    void bindForRun(PreparedSql& p, const std::function<const Value*(const std::string&)>& valueOf);
    // The same with the values given in the order of p.binds (a statement's own bind list).
    void bindForRun(PreparedSql& p, const std::vector<std::optional<Value>>& values);
    // Binds ?(i+1) from `v` (nullptr: not bound, ORA-01008).
    void bindOne(PreparedSql& p, std::size_t i, const Value* v) {
        if (v != nullptr && v->type() != ValueType::Text) {
            bindValue(p.stmt.get(), static_cast<int>(i + 1), *v);
        } else {
            bindConverting(p, i, v);
        }
    }
    // bindOne for a text (`v` of type Text) or a missing value (nullptr).
    void bindConverting(PreparedSql& p, std::size_t i, const Value* v);
    // Column type of a table's column; Unknown when either is not found.
    ColumnType columnType(const std::string& schema, const std::string& table,
                          const std::string& column);
    // The prepared SQL of a block's translation (no session changes the schema: DDL is refused).
    // The least recently used of the sets not running goes beyond a few dozen.
    BlockSql& blockSqlOf(const std::shared_ptr<const sql::TranslateResult>& translation);
    // Runs one of the engine's fixed commands ("SAVEPOINT quarn_block_0", "RELEASE ...",
    // "BEGIN IMMEDIATE", "COMMIT"): prepared on its first run and kept. Throws the mapped error.
    void runCommand(std::string_view sql);
    // Closes everything; statements turn invalid.
    void close() noexcept;
};

// The state behind one Statement.
struct StatementState {
    std::shared_ptr<ConnectionState> conn;
    std::string oracleSql;
    std::shared_ptr<const sql::TranslateResult> translation;
    StatementKind kind = StatementKind::Other;
    std::vector<std::string> bindNames;
    // Each bind's name as the caller last wrote it (":id"), so that a statement bound by name on
    // every run finds its bind by one comparison; empty until then.
    mutable std::vector<std::string> bindSpellings;
    std::vector<std::optional<Value>> bindValues;
    std::vector<ColumnKind> bindKinds;    // the type the caller declared for each bind
    std::optional<PreparedSql> prepared;  // Query, Dml, Other
    std::vector<std::string> columnNames;
    std::vector<ColumnType> columnTypes;  // as SQLite declares them (plain columns only)
    // The types of the columns SQLite does not declare, once asked for; they depend on the
    // binds' declared types, so binding forgets them.
    std::optional<std::vector<ColumnType>> expressionTypes;
    bool started = false;
    bool done = false;
    bool hasRow = false;
    std::int64_t rowsAffected = 0;

    // Throws ORA-03114 when the connection closed.
    ConnectionState& connection() const {
        conn->checkOpen();
        return *conn;
    }
    // The index of the bind `name` names (with or without ':', case-insensitive); -1 when none.
    int indexOfBind(std::string_view name) const;
    // Releases SQLite resources (the connection is closing).
    void release() noexcept;

  private:
    // indexOfBind without the caller's spellings.
    int indexOfBindName(std::string_view name) const;
};

// Runs an anonymous block (BlockRunner.cpp). Throws erpdb::Error; on failure the block's own
// changes are undone and work it committed stays committed.
void runBlock(StatementState& st);

// Registers the engine's SQL functions (ora_call, ora_nextval, ora_currval) on the connection.
void registerEngineFunctions(ConnectionState& conn);

// Registers one eponymous virtual table per table function ("TF$A$B$C").
void registerTableFunction(ConnectionState& conn, const std::string& routineName);

// Runs a routine of the registry for a SQL call or a block call.
Value callFunction(ConnectionState& conn, const Routine& routine, std::vector<Value> args);

}  // namespace erpdb::detail
