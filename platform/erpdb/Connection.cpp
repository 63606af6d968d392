/*
 * Logs sessions on to a folder's database, runs Oracle SQL in them and controls their
 * transactions. A logon checks the account and then builds one session state, which the connection
 * shares with the statements it prepares. SQL text is translated through a cache shared by the
 * folder's sessions, prepared on SQLite, bound and stepped; the execute variants wrap that path
 * and differ in what they accept and return. Statements for repeated text are lent out and come
 * back to a per-session store when the lease ends. Transaction calls act on SQLite's autocommit
 * state, while hooks count the transactions that end.
 */
#include "platform/erpdb/Connection.h"

#include <pwd.h>
#include <unistd.h>

#include <set>

#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ColumnChecks.h"
#include "platform/erpdb/detail/ConnectionState.h"
#include "platform/erpdb/detail/JobQueue.h"
#include "platform/erpdb/detail/Passwords.h"
#include "platform/erpdb/detail/Text.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb {

using detail::ConnectionState;

namespace {

[[noreturn]] void logonDenied() {
    throw Error(code::kLogonDenied, "invalid username/password; logon denied");
}

std::string machineName() {
    // The buffer starts zeroed and its last byte is held back from gethostname, so the name is
    // terminated even when it is cut short.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

std::string operatingSystemUser() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    // The call can succeed and still find no entry, hence the test of `found`. Without an entry,
    // or with one too large for the buffer, the numeric id is returned as text, such as "1000".
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        return found->pw_name;
    return std::to_string(::geteuid());
}

// Answers a context lookup, or nullopt for an unknown namespace or key. Names are compared
// exactly, so they must arrive in upper case.
std::optional<std::string> sysContext(ConnectionState* c, std::string_view ns,
                                      std::string_view key) {
    if (ns != "USERENV") return std::nullopt;
    if (key == "SESSION_USER" || key == "CURRENT_USER" || key == "CURRENT_SCHEMA")
        return c->session.user;
    if (key == "SESSION_USERID" || key == "CURRENT_USERID") return std::to_string(c->session.uid);
    if (key == "DB_NAME" || key == "INSTANCE_NAME") return std::string("QUARN");
    if (key == "NLS_DATE_FORMAT") return c->session.nlsDateFormat;
    if (key == "LANGUAGE") return std::string("BRAZILIAN PORTUGUESE_BRAZIL.AL32UTF8");
    // The stand-in's server and client run on one machine: both hosts are its name, and the
    // operating-system user is the one running the process.
    if (key == "SERVER_HOST" || key == "HOST") return machineName();
    if (key == "OS_USER") return operatingSystemUser();
    return std::nullopt;
}

// "ora_call('A.B.C')" -> "A.B.C", "ora_nextval('A.S')" -> "A.S.NEXTVAL": an unaliased routine
// call without arguments or sequence value is named as the statement wrote it.
std::string pseudoColumnName(const std::string& name) {
    struct Form {
        std::string_view prefix;
        std::string_view suffix;
    };
    static constexpr Form kForms[] = {
        {"ora_call('", ""}, {"ora_nextval('", ".NEXTVAL"}, {"ora_currval('", ".CURRVAL"}};
    for (const Form& f : kForms) {
        if (name.size() > f.prefix.size() + 2 && name.compare(0, f.prefix.size(), f.prefix) == 0 &&
            name.compare(name.size() - 2, 2, "')") == 0) {
            // For "ora_nextval('A.S')" the prefix takes 13 of 18 characters and the ending 2,
            // which leaves the 3 of "A.S".
            std::string inner = name.substr(f.prefix.size(), name.size() - f.prefix.size() - 2);
            // A quote left inside means more than one plain literal, as in ora_call('A.B', 'x');
            // such a name is returned unchanged.
            if (inner.find('\'') == std::string::npos) return inner + std::string(f.suffix);
        }
    }
    return name;
}

}  // namespace

Connection::Connection(std::shared_ptr<ConnectionState> state) : state_(std::move(state)) {
    // The state points back at this object. A Connection can be neither copied nor moved, so its
    // address holds for its whole life.
    state_->owner = this;
}

Connection::~Connection() {
    close();
}

std::unique_ptr<Connection> Connection::open(const std::filesystem::path& folder,
                                             std::string_view user, std::string_view password) {
    if (!Database::exists(folder)) logonDenied();
    std::string name = base::asciiUpper(user);
    auto account = detail::findAccount(folder, name);
    if (!account) {
        // Hash anyway, so that the time taken does not tell a missing account from a wrong
        // password.
        static const detail::PasswordHash kDecoy = detail::hashPassword("decoy");
        detail::verifyPassword(password, kDecoy);
        logonDenied();
    }
    if (!detail::verifyPassword(password, account->password)) logonDenied();
    return openSession(folder, name, account->uid);
}

std::unique_ptr<Connection> Connection::openForAdministration(const std::filesystem::path& folder) {
    return openSession(folder, "SYS", 0);
}

// Builds a ready session without checking any account; callers must have settled that. The order
// of the steps matters, since later ones use what earlier ones registered or created.
std::unique_ptr<Connection> Connection::openSession(const std::filesystem::path& folder,
                                                    std::string name, std::int64_t uid) {
    auto state = std::make_shared<ConnectionState>();
    state->folder = folder;
    state->db = detail::openCatalogue(folder);
    sqlite3* db = state->db.get();
    state->lockWaitMs = detail::lockWaitSetting(db);
    sqlite3_busy_timeout(db, state->lockWaitMs);
    state->session.user = name;
    state->session.uid = uid;
    // The callbacks hold a plain pointer because they are stored in the state itself; a shared_ptr
    // here would form a cycle that keeps the state alive for good.
    ConnectionState* raw = state.get();
    state->functions.sysdate = [raw] { return raw->sysdate(); };
    state->functions.user = [raw] { return raw->session.user; };
    state->functions.uid = [raw] { return raw->session.uid; };
    state->functions.sysContext = [raw](std::string_view ns, std::string_view key) {
        return sysContext(raw, ns, key);
    };
    state->syncFunctions();
    // What the engine registers is what a session may call: the difference of the handle's
    // function list before and after.
    std::set<std::string> builtIn = detail::functionRegistrations(db);
    functions::registerOracleFunctions(db, &state->functions);
    detail::registerEngineFunctions(*state);
    std::set<std::string> engineFunctions;
    for (const std::string& key : detail::functionRegistrations(db)) {
        // A key holds the function's name before the slash. Only the name is kept, so several
        // registrations of one name become a single entry.
        if (!builtIn.count(key)) engineFunctions.insert(key.substr(0, key.find('/')));
    }
    state->shared = detail::sharedFor(folder, db);
    // SQLite's temporary tables belong to one connection, so each session creates its own. All of
    // them exist before the next loop puts triggers on them.
    for (const auto& t : state->shared->tempTables) detail::createSessionTable(db, t.createSql);
    for (const auto& t : state->shared->tempTables) detail::installTempColumnChecks(db, t);
    // Installed after the session tables and their triggers, so that the SQL creating them does
    // not run under the session's restrictions.
    state->authorizer.install(db, engineFunctions, detail::catalogueTables(db));
    // This hook and the rollback hook raise the same counter, which transactionToken() returns.
    // Autocommitted statements that write pass through here too, so they also change the token.
    sqlite3_commit_hook(
        db,
        [](void* p) {
            ++static_cast<detail::ConnectionState*>(p)->transactionEnds;
            return 0;  // the commit goes on
        },
        state.get());
    sqlite3_rollback_hook(
        db, [](void* p) { ++static_cast<detail::ConnectionState*>(p)->transactionEnds; },
        state.get());
    packages::registerAll(state->routines);
    detail::registerJobQueue(*state);
    state->syncRoutines();
    return std::unique_ptr<Connection>(new Connection(std::move(state)));
}

bool Connection::isOpen() const {
    return state_->isOpen();
}

void Connection::close() {
    state_->close();
}

std::unique_ptr<Statement> Connection::prepare(std::string_view oracleSql) {
    ConnectionState& c = *state_;
    c.checkOpen();
    // Picks up routines added through routines() since the last call, before the text is
    // translated and prepared.
    c.syncRoutines();
    auto st = std::make_unique<detail::StatementState>();
    st->conn = state_;
    st->oracleSql = std::string(oracleSql);
    st->translation = c.shared->cache->translate(oracleSql);
    const sql::TranslateResult& t = *st->translation;
    if (!t.ok()) throw Error(code::kInvalidSql, "invalid SQL statement: " + t.error->message);
    // A plain cast between two enums: StatementKind must keep the same values as the translator's
    // kind.
    st->kind = static_cast<StatementKind>(t.kind);
    // DDL belongs to the schema scripts (Database::applySchema); no session runs any. Refused
    // before SQLite reads it, whatever names it gives.
    if (st->kind == StatementKind::Other) throw Error(-1031, "insufficient privileges");
    for (const auto& b : t.binds) st->bindNames.push_back(b.name);
    st->bindValues.resize(st->bindNames.size());
    st->bindKinds.resize(st->bindNames.size(), ColumnKind::Unknown);
    // Queries and DML get their SQLite statement here. Blocks, SET ROLE, COMMIT and ROLLBACK leave
    // `prepared` unset and have no result columns.
    if (st->kind == StatementKind::Query || st->kind == StatementKind::Dml ||
        st->kind == StatementKind::Other) {
        st->prepared = c.prepareSql(t.sqlite, t.binds);
        sqlite3_stmt* s = st->prepared->stmt.get();
        int n = sqlite3_column_count(s);
        for (int i = 0; i < n; ++i) {
            std::string name = sqlite3_column_name(s, i);
            // An unaliased pseudo-column is named as the statement wrote it, not as translated.
            if (name == "ora_sysdate()") name = "SYSDATE";
            if (name == "ora_user()") name = "USER";
            if (name == "ora_uid()") name = "UID";
            name = pseudoColumnName(name);
            // Plain names are reported in upper case, as Oracle does; other names, such as the
            // text of an expression, keep their spelling.
            if (detail::isPlainIdentifier(name)) name = base::asciiUpper(name);
            st->columnNames.push_back(std::move(name));
            // SQLite gives null instead of a declared type when the column is an expression; that
            // goes in as empty text.
            const char* decl = sqlite3_column_decltype(s, i);
            st->columnTypes.push_back(columnTypeFromDeclared(decl ? decl : ""));
        }
    } else if (st->kind == StatementKind::Block && !t.block) {
        throw Error(code::kInvalidSql, "invalid SQL statement: the block could not be read");
    }
    // The session keeps a raw pointer to the statement's state. It is entered after the steps that
    // can refuse the text, so a failed prepare leaves no entry behind.
    c.statements.insert(st.get());
    return std::unique_ptr<Statement>(new Statement(std::move(st)));
}

namespace {

// Runs `st` with `binds` to the end, collecting what Connection::execute returns.
Result runCollecting(Statement* st, const Binds& binds) {
    for (const auto& b : binds) st->bind(b.name, b.value);
    Result r;
    const int columns = st->columnCount();
    r.columns.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) r.columns.push_back({st->columnName(i), st->columnType(i)});
    // One set of views serves all rows. They point into the current row, so each is turned into a
    // Value of its own before the next step.
    std::vector<ValueView> views(r.columns.size());
    while (st->step()) {
        st->viewRow(views);
        std::vector<Value> row;
        row.reserve(views.size());
        for (const ValueView& v : views) row.push_back(v.toValue());
        r.rows.push_back(std::move(row));
    }
    // Read after the run has ended, because a block sets its row count and its OUT binds while it
    // runs.
    r.rowsAffected = st->rowsAffected();
    for (const auto& name : st->bindNames()) r.binds.push_back({name, st->bindValue(name)});
    return r;
}

// Texts the statement cache keeps at most; past it, statements of new texts are not kept. The
// engine's routines run a few dozen.
constexpr std::size_t kCachedTexts = 256;
// Idle statements kept per text: as deep as routines running one text usually nest.
constexpr std::size_t kIdlePerText = 4;

}  // namespace

Result Connection::execute(std::string_view oracleSql, const Binds& binds) {
    auto st = prepare(oracleSql);
    return runCollecting(st.get(), binds);
}

CachedStatement Connection::cachedStatement(std::string_view oracleSql) {
    ConnectionState& c = *state_;
    c.checkOpen();
    auto it = c.idleStatements.find(oracleSql);
    // An empty list means that every kept statement of this text is on loan, as when a routine
    // calls itself; the nested call then gets a newly prepared one.
    if (it == c.idleStatements.end() || it->second.empty())
        return CachedStatement(prepare(oracleSql));
    std::unique_ptr<Statement> st = std::move(it->second.back());
    it->second.pop_back();
    return CachedStatement(std::move(st));
}

Result Connection::executeCached(std::string_view oracleSql, const Binds& binds) {
    // The lease ends when this function returns or throws, so the statement is offered back even
    // after a failed run.
    CachedStatement st = cachedStatement(oracleSql);
    return runCollecting(st.operator->(), binds);
}

// Owns the statement from here on: each early return destroys it, and only the push_back keeps it.
// Being noexcept, it can be called from a destructor.
void Connection::giveBack(std::unique_ptr<Statement> statement) noexcept {
    ConnectionState& c = *statement->state_->conn;
    if (!c.isOpen()) return;
    try {
        auto it = c.idleStatements.find(statement->sql());
        if (it == c.idleStatements.end()) {
            // The limit applies to new texts only; a text already in the store still gets its
            // statements back when the store is full.
            if (c.idleStatements.size() >= kCachedTexts) return;
            it = c.idleStatements.try_emplace(statement->sql()).first;
        }
        if (it->second.size() >= kIdlePerText) return;
        // Reset first, because an unfinished query would go on holding its snapshot while idle.
        // With the binds cleared, a later borrower that misses one gets an error, not the previous
        // borrower's value.
        statement->reset();
        statement->clearBindings();
        it->second.push_back(std::move(statement));
    } catch (...) {
        // A statement that cannot be kept is not lent again; dropping it is enough.
    }
}

CachedStatement& CachedStatement::operator=(CachedStatement&& other) noexcept {
    // Without this test, assigning a lease to itself would give its statement back and leave it
    // empty.
    if (this != &other) {
        reset();
        statement_ = std::move(other.statement_);
    }
    return *this;
}

void CachedStatement::reset() noexcept {
    // The move empties the pointer, so a second reset, or the destructor after one, does nothing.
    if (statement_) Connection::giveBack(std::move(statement_));
}

std::vector<Value> Connection::selectInto(std::string_view oracleSql, const Binds& binds) {
    auto st = prepare(oracleSql);
    // Tested before anything runs, so a DML statement passed here by mistake changes no data.
    if (st->kind() != StatementKind::Query)
        throw Error(code::kInvalidSql, "invalid SQL statement: SELECT INTO needs a query");
    for (const auto& b : binds) st->bind(b.name, b.value);
    if (!st->step()) throw Error(code::kNoDataFound, "no data found");
    std::vector<Value> row;
    // The row is copied out before the second step below, which ends it. That step only tells
    // whether another row exists, so a large result is not read through.
    for (int i = 0; i < st->columnCount(); ++i) row.push_back(st->value(i));
    if (st->step())
        throw Error(code::kTooManyRows, "exact fetch returns more than requested number of rows");
    return row;
}

Binds Connection::executeBlock(std::string_view block, const Binds& binds) {
    auto st = prepare(block);
    if (st->kind() != StatementKind::Block)
        throw Error(code::kInvalidSql, "invalid SQL statement: not an anonymous block");
    for (const auto& b : binds) st->bind(b.name, b.value);
    // Binds are read back only after the block has run, and those it did not write keep the value
    // passed in.
    st->execute();
    Binds out;
    for (const auto& name : st->bindNames()) out.push_back({name, st->bindValue(name)});
    return out;
}

std::uint64_t Connection::transactionToken() const {
    return state_->transactionEnds;
}

void Connection::begin() {
    ConnectionState& c = *state_;
    c.checkOpen();
    // The write lock is taken now, not at the first write: a transaction that read first could
    // otherwise meet another writer's lock that it can neither wait for nor take (SQLite's
    // shared-to-reserved deadlock).
    if (sqlite3_get_autocommit(c.db.get())) c.runCommand("BEGIN IMMEDIATE");
}

void Connection::commit() {
    ConnectionState& c = *state_;
    c.checkOpen();
    if (!sqlite3_get_autocommit(c.db.get())) c.runCommand("COMMIT");
    // Raised on each successful call, even with no transaction open, unlike the counter kept by
    // the hooks. If COMMIT throws, neither this nor afterCommit() is reached.
    ++c.transactionEpoch;
    c.afterCommit();
}

void Connection::rollback() {
    ConnectionState& c = *state_;
    c.checkOpen();
    if (!sqlite3_get_autocommit(c.db.get())) c.runCommand("ROLLBACK");
    // The epoch moves on as in commit(), but afterCommit() is left out because nothing was
    // committed.
    ++c.transactionEpoch;
}

namespace {

// Shared by the three savepoint methods; `command` must end with a space because the name is
// appended directly.
void runSavepointCommand(ConnectionState& c, const char* command, std::string_view name) {
    c.checkOpen();
    // A savepoint name cannot be a bind, so it becomes part of the SQL text. Allowing plain
    // identifiers only keeps it a single name there.
    if (!detail::isPlainIdentifier(name))
        throw Error(code::kInvalidIdentifier, "invalid savepoint name");
    try {
        c.runCommand(std::string(command) + base::asciiUpper(name));
    } catch (const Error& e) {
        // The case is recognised by SQLite's wording in the error text; any other error passes on
        // unchanged.
        if (e.text().find("no such savepoint") != std::string::npos) {
            throw Error(-1086, "savepoint '" + base::asciiUpper(name) +
                                   "' never established in this session or is invalid");
        }
        throw;
    }
}

}  // namespace

void Connection::savepoint(std::string_view name) {
    runSavepointCommand(*state_, "SAVEPOINT ", name);
}

void Connection::rollbackToSavepoint(std::string_view name) {
    runSavepointCommand(*state_, "ROLLBACK TO ", name);
}

void Connection::releaseSavepoint(std::string_view name) {
    runSavepointCommand(*state_, "RELEASE ", name);
}

bool Connection::inTransaction() const {
    state_->checkOpen();
    // SQLite leaves autocommit mode while a transaction is open, including one started by a
    // savepoint.
    return !sqlite3_get_autocommit(state_->db.get());
}

Session& Connection::session() {
    state_->checkOpen();
    return state_->session;
}

const Session& Connection::session() const {
    state_->checkOpen();
    return state_->session;
}

RoutineRegistry& Connection::routines() {
    state_->checkOpen();
    return state_->routines;
}

// Reads stored state without an open check, so it also answers after close().
const std::filesystem::path& Connection::folder() const {
    return state_->folder;
}

sqlite3* Connection::nativeHandle() const {
    state_->checkOpen();
    return state_->db.get();
}

void Connection::setLockWait(std::chrono::milliseconds wait) {
    ConnectionState& c = *state_;
    c.checkOpen();
    // The clamped value is stored as well as applied, so the state and the handles agree on the
    // wait.
    c.lockWaitMs = detail::clampedLockWait(wait);
    sqlite3_busy_timeout(c.db.get(), c.lockWaitMs);
    // Sequences have a SQLite handle of their own with a separate timeout; it is skipped while
    // that handle is not there.
    if (c.sequences) sqlite3_busy_timeout(c.sequences.get(), c.lockWaitMs);
}

void Connection::testing_failNthStatement(int n) {
    state_->checkOpen();
    // A negative count is stored as 0, which means no fault.
    state_->failCountdown = n < 0 ? 0 : n;
}

}  // namespace erpdb
