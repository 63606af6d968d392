#pragma once
// A connection to a stand-in ERP database: one logged-on session that runs Oracle SQL.
//
// Error rule: every method throws erpdb::Error (Error.h) with an Oracle-like text; nothing fails
// silently. Every method of a closed connection, and of a statement whose connection was closed,
// throws ORA-03114 ("not connected to ORACLE").
//
// Transactions: outside begin() each statement (and each anonymous block) commits on its own
// (autocommit). begin() opens an explicit transaction that lasts until commit() or rollback()
// (or a COMMIT / ROLLBACK statement, also inside a block). A failing statement or block leaves
// no change of its own behind and leaves the transaction open (statement-level atomicity).
//
// Threads: a connection and its statements are used by one thread at a time.
//
// Locking: the ERP schemas share one SQLite file with a write-ahead log (Database.h). Readers
// take no lock that delays a writer: a statement reads a snapshot of the data as of its first
// step and keeps reading it while others commit. Every statement of a connection shares one
// snapshot while any of them is unfinished, so read query rows to the end (or reset the
// statement): a connection that writes while one of its statements still reads an older snapshot
// fails at once with "ORA-08177: can't serialize access for this transaction". Writers queue for
// the one write lock and take it when they start: begin() takes it at once, and so does an
// anonymous block that writes (DML or a routine call) outside a transaction, so a transaction
// never starts writing from a stale snapshot. A transaction keeps other writers waiting until it
// ends. A connection waits for the write lock up to its lock wait (Database::setLockWait,
// kDefaultLockWait), then fails with "ORA-30006: resource busy; acquire with WAIT timeout
// expired". A commit is synced to disk before it returns.
//
// The raw `Connection*` is the engine handle that a host passes to the plug-ins (DBSync): the
// plug-in runs on that connection and never owns it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erpdb/Database.h"
#include "platform/erpdb/Error.h"
#include "platform/erpdb/RoutineRegistry.h"
#include "platform/erpdb/Session.h"
#include "platform/erpdb/Value.h"

struct sqlite3;

namespace erpdb {

namespace detail {
struct ConnectionState;
struct StatementState;
}  // namespace detail

enum class StatementKind { Query, Dml, Block, SetRole, Commit, Rollback, Other };

// A bind by name: "EMPRESA" or ":EMPRESA" (case-insensitive); positional binds are named by
// their number ("1" or ":1").
struct Bind {
    std::string name;
    Value value;
};
using Binds = std::vector<Bind>;

struct ResultColumn {
    std::string name;
    ColumnType type;  // as Statement::columnType gives it
};

struct Result {
    std::vector<ResultColumn> columns;     // queries only
    std::vector<std::vector<Value>> rows;  // queries only
    std::int64_t rowsAffected = 0;         // DML: rows changed; blocks: SQL%ROWCOUNT at the end
    Binds binds;  // every bind of the statement after it ran (blocks: OUT values written back)
};

class Statement {
  public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    StatementKind kind() const;
    // The Oracle text the statement was prepared from.
    const std::string& sql() const;

    // Distinct bind names in order of first appearance, upper-case, without ':' (":1" is "1").
    const std::vector<std::string>& bindNames() const;

    // Sets a bind by name (with or without ':', case-insensitive) or by 1-based position among
    // bindNames(). Throws ORA-01036 for an unknown name or a position out of range. A text bound
    // against a DATE or NUMBER column converts under the session's NLS settings when it runs.
    void bind(std::string_view name, Value value);
    void bind(int position, Value value);
    // The same, declaring the bind's type as an Oracle client does: a result column that is the
    // bind (or an expression over it, as NVL(:d, SYSDATE)) takes it. The forms above declare
    // none (ColumnKind::Unknown).
    void bind(std::string_view name, Value value, ColumnKind declared);
    // Forgets all bind values and declared types; running before binding them again throws
    // ORA-01008.
    void clearBindings();
    // The current value of a bind: what was bound, or what a block wrote to an OUT bind.
    // Throws ORA-01036 for an unknown name.
    const Value& bindValue(std::string_view name) const;

    // Runs the statement on its first call after prepare/reset, then advances.
    // Query: true while a row is available (read it with value()); false at the end.
    // Other kinds: runs the whole statement and returns false.
    // Throws ORA-01008 when a bind was never set. A failure before the run begins (a bind that
    // does not convert, a missing bind) fails again on the next step; after a failure during the
    // run, step() returns false until reset().
    bool step();
    // Runs to the end (the rows of a query are read and dropped).
    void execute();
    // Back to before the first step; bind values stay.
    void reset();

    // Result columns of a query (0 for other kinds); 0-based indexes.
    // REQUIRES: index < columnCount(). Throws std::out_of_range otherwise.
    int columnCount() const;
    const std::string& columnName(int index) const;
    // The type Oracle gives the column: a plain column's declared type; for an expression, what
    // its text tells under Oracle's rules (NVL, NVL2, COALESCE, DECODE, CASE, GREATEST, LEAST,
    // MIN and MAX keep their arguments' type; TRUNC and ROUND of a date, ADD_MONTHS, LAST_DAY,
    // NEXT_DAY, TO_DATE, SYSDATE and date +/- number are dates; date - date and arithmetic are
    // numbers, ColumnKind::Decimal), with the binds' declared types; Unknown when it tells
    // nothing (a routine call, a concatenation).
    ColumnType columnType(int index) const;
    // The value of the current row. Without a current row (the last step() did not return
    // true): ORA-01403.
    Value value(int index) const;
    // The same value without copying a text or blob: the view's bytes point into the current row
    // and stay valid until the next step() or reset() (or the statement's end). Same errors as
    // value(). For readers that convert every value anyway (the dataset layer).
    ValueView view(int index) const;
    // Views of the first row.size() columns of the current row at once, as view(0), view(1), ...
    // would give them; one call per row for readers that take every column. Same errors as
    // view(): std::out_of_range when row.size() > columnCount(), ORA-01403 without a current row.
    void viewRow(std::span<ValueView> row) const;

    // Rows changed by the last run (DML; blocks: SQL%ROWCOUNT at its end).
    std::int64_t rowsAffected() const;

  private:
    friend class Connection;
    explicit Statement(std::unique_ptr<detail::StatementState> state);
    // Sets bind `index` to `value`, declared as `declared`.
    void setBind(std::size_t index, Value&& value, ColumnKind declared);
    // Sets what the caller declared for bind `index`; the typed result columns follow it.
    void declareBind(std::size_t index, ColumnKind declared);
    std::unique_ptr<detail::StatementState> state_;
};

// A statement lent from the session's cache (Connection::cachedStatement): the caller has it
// alone until the lease ends, when it goes back reset, its binds forgotten.
// An empty one (default-constructed, moved from or reset) holds none.
class CachedStatement {
  public:
    CachedStatement() = default;
    CachedStatement(CachedStatement&& other) noexcept = default;
    // Gives back what this one held, then takes `other`'s.
    CachedStatement& operator=(CachedStatement&& other) noexcept;
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;
    ~CachedStatement() { reset(); }

    // Ends the lease now.
    void reset() noexcept;
    explicit operator bool() const { return statement_ != nullptr; }
    Statement* get() const { return statement_.get(); }
    Statement& operator*() const { return *statement_; }
    Statement* operator->() const { return statement_.get(); }

  private:
    friend class Connection;
    explicit CachedStatement(std::unique_ptr<Statement> statement)
        : statement_(std::move(statement)) {}
    std::unique_ptr<Statement> statement_;
};

class Connection {
  public:
    // Logs on to the database in `folder` as `user` (case-insensitive). Wrong user or password,
    // or a folder without a database: "ORA-01017: invalid username/password; logon denied" (the
    // same text in every case, so the answer tells nothing about which part was wrong).
    static std::unique_ptr<Connection> open(const std::filesystem::path& folder,
                                            std::string_view user, std::string_view password);

    // Closes the connection; an open transaction is rolled back.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const;
    // Rolls back an open transaction and closes. Statements of this connection stay valid objects
    // but throw ORA-03114. Closing twice is no error.
    void close();

    // Translates (once per distinct text, cached per database) and prepares an Oracle statement,
    // a SET ROLE, COMMIT or ROLLBACK, or an anonymous block. The statement belongs to the caller
    // and must not outlive the Connection object. Throws ORA-00900 naming the position of a
    // refused construct, ORA-00942 for an unknown table, ORA-00904 for an unknown column or
    // routine or a function that is not Oracle's, ORA-01031 for DDL and for what lies outside
    // the ERP schemas (SQLite's catalogue, the engine's own tables).
    std::unique_ptr<Statement> prepare(std::string_view oracleSql);

    // prepare + bind + run to the end, collecting rows. Throws ORA-01036 for a bind name the
    // statement lacks and ORA-01008 for a bind it needs that `binds` lacks.
    Result execute(std::string_view oracleSql, const Binds& binds = {});
    // prepare() kept per session for text the engine runs again and again (its routines, called
    // once per row of a query): the first lease of a text prepares it, later ones reuse it.
    // While a lease is held its statement is handed to nobody else, so a routine that runs its
    // own text again through a nested call gets a statement of its own. The cache goes with the
    // session (close()).
    CachedStatement cachedStatement(std::string_view oracleSql);
    // execute() on a cached statement: the binds are set afresh on every call.
    Result executeCached(std::string_view oracleSql, const Binds& binds = {});

    // SELECT ... INTO: runs a query that must give exactly one row and returns that row.
    // No row: ORA-01403 "no data found"; more than one: ORA-01422 "exact fetch returns more than
    // requested number of rows".
    std::vector<Value> selectInto(std::string_view oracleSql, const Binds& binds = {});

    // execute() for an anonymous block; returns the binds after the block (OUT values included).
    // Throws ORA-00900 when the text is not a block.
    Binds executeBlock(std::string_view block, const Binds& binds = {});

    // Explicit transactions. begin() inside a transaction and commit()/rollback() outside one
    // are no errors (as Oracle's COMMIT without work).
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    // Changes whenever a transaction of this connection ends (commit or rollback, also of a
    // single statement outside a transaction): work done under the same token while
    // inTransaction() stayed true belongs to one transaction.
    std::uint64_t transactionToken() const;

    // Savepoints inside the current transaction, for callers that must undo part of it (a cached
    // update's apply). savepoint() outside a transaction starts one, which releasing that
    // savepoint commits. `name` must be a plain identifier (letters, digits, '_'); an unknown
    // name throws ORA-01086 ("savepoint never established").
    void savepoint(std::string_view name);
    // Undoes the work done since the savepoint; the savepoint stays.
    void rollbackToSavepoint(std::string_view name);
    // Forgets the savepoint (and those opened after it), keeping the work.
    void releaseSavepoint(std::string_view name);

    // This connection's session state (user, company, role, NLS, package variables).
    Session& session();
    const Session& session() const;

    // Server routines callable from this connection: every package of the ERP schema, plus any a
    // caller adds (added routines are usable by statements prepared afterwards).
    RoutineRegistry& routines();

    // The database folder this connection is logged on to.
    const std::filesystem::path& folder() const;

    // The SQLite handle underneath (main = the one database file; a schema's table is stored as
    // "SCHEMA.TABLE"). For the engine's own parts (functions, benchmarks); SQL run on it bypasses
    // translation, not the session's authorizer (what a session may reach: see
    // detail/Authorizer.h).
    sqlite3* nativeHandle() const;

    // How long this session waits for another session's lock before ORA-30006 (clamped to
    // 0 .. one day); a logon starts with the folder's setting.
    void setLockWait(std::chrono::milliseconds wait);

    // Test-only fault injection: the n-th statement step that this connection runs from now on
    // (1 = the next one; statements inside blocks and routines count) fails with
    // "ORA-00600: injected fault" before touching data. 0 switches it off.
    void testing_failNthStatement(int n);

  private:
    friend class Statement;
    friend class Database;
    friend class CachedStatement;
    // Takes back a lent statement: reset, binds forgotten, kept for the next lease of its text
    // (dropped once the session closed or the cache is full).
    static void giveBack(std::unique_ptr<Statement> statement) noexcept;
    explicit Connection(std::shared_ptr<detail::ConnectionState> state);
    // Opens a session for the engine's own administration (schema scripts, demo seed) without an
    // account check; reachable only from Database, which works on the folder's files anyway.
    static std::unique_ptr<Connection> openForAdministration(const std::filesystem::path& folder);
    static std::unique_ptr<Connection> openSession(const std::filesystem::path& folder,
                                                   std::string user, std::int64_t uid);
    std::shared_ptr<detail::ConnectionState> state_;
};

}  // namespace erpdb
