/*
 * Runs one translated statement on its connection and hands out its rows. Bind values and their
 * declared kinds are collected by index; the first step() starts the run according to the
 * statement's kind, and further steps fetch rows. The fields started, done and hasRow in
 * StatementState carry the run between calls: columns can be read only while hasRow is set, and a
 * finished statement does nothing more until reset(). Column types come from the declared columns
 * or, failing that, from types worked out once and kept until a bind's declared kind changes.
 */
#include <algorithm>

#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ConnectionState.h"
#include "platform/erpdb/detail/ResultTypes.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb {

using detail::StatementState;

Statement::Statement(std::unique_ptr<StatementState> state) : state_(std::move(state)) {}

// The connection keeps a raw pointer to the state, so it is erased there while the state still
// exists. A Statement that holds no state has nothing to undo.
Statement::~Statement() {
    if (state_) {
        state_->conn->statements.erase(state_.get());
        state_->release();
    }
}

StatementKind Statement::kind() const {
    return state_->kind;
}
const std::string& Statement::sql() const {
    return state_->oracleSql;
}
const std::vector<std::string>& Statement::bindNames() const {
    return state_->bindNames;
}

namespace {

// The index of the bind `name` names; ORA-01036 when none.
std::size_t bindIndex(const StatementState& st, std::string_view name) {
    st.connection();
    const int i = st.indexOfBind(name);
    if (i < 0) throw Error(code::kBadBind, "illegal variable name/number: " + std::string(name));
    return static_cast<std::size_t>(i);
}

// A query that calls no function and no routine: its run reads none of the session's settings.
bool isPlainQuery(const StatementState& st) {
    return st.kind == StatementKind::Query && !st.prepared->callsFunctions &&
           !st.prepared->runsRoutines;
}

}  // namespace

void Statement::bind(std::string_view name, Value value) {
    setBind(bindIndex(*state_, name), std::move(value), ColumnKind::Unknown);
}

void Statement::bind(std::string_view name, Value value, ColumnKind declared) {
    setBind(bindIndex(*state_, name), std::move(value), declared);
}

void Statement::bind(int position, Value value) {
    state_->connection();
    // Positions count from 1: with three binds, 1 to 3 are accepted and position 3 fills index 2.
    if (position < 1 || position > static_cast<int>(state_->bindNames.size())) {
        throw Error(code::kBadBind,
                    "illegal variable name/number: position " + std::to_string(position));
    }
    setBind(static_cast<std::size_t>(position - 1), std::move(value), ColumnKind::Unknown);
}

// Values reach SQLite only when a run starts, so a bind made between two rows takes effect after
// reset() and the next step().
void Statement::setBind(std::size_t index, Value&& value, ColumnKind declared) {
    state_->bindValues[index] = std::move(value);
    declareBind(index, declared);
}

void Statement::declareBind(std::size_t index, ColumnKind declared) {
    // Expression types are worked out from the bind kinds, so a changed kind drops them. Rebinding
    // with the same kind in a loop keeps them. A bind() without a kind declares Unknown and so
    // replaces a kind given earlier.
    if (state_->bindKinds[index] == declared) return;
    state_->bindKinds[index] = declared;
    state_->expressionTypes.reset();
}

void Statement::clearBindings() {
    state_->connection();
    for (auto& v : state_->bindValues) v.reset();
    for (std::size_t i = 0; i < state_->bindKinds.size(); ++i) declareBind(i, ColumnKind::Unknown);
}

const Value& Statement::bindValue(std::string_view name) const {
    // Static because a reference is returned: a bind that has no value yet reads as this null.
    static const Value kNull;
    const auto& v = state_->bindValues[bindIndex(*state_, name)];
    return v ? *v : kNull;
}

// Gives true while there is a row to read. Blocks, SET ROLE, COMMIT and ROLLBACK do all their work
// in the first call and give false.
bool Statement::step() {
    StatementState& st = *state_;
    detail::ConnectionState& c = st.connection();
    // SQLite would start a finished statement over if it were stepped again, and an INSERT would
    // write twice. A run that failed in sqlite3_step is done as well and needs reset() before a
    // retry.
    if (st.done) return false;
    if (!st.started) {
        // Marked started only once the run has really begun: a failure before that (a bind that
        // does not convert, an injected fault) fails again on the next step instead of running
        // with half the binds set.
        st.rowsAffected = 0;
        c.countStatement();
        // Only a query can skip this: an insert may call ora_sysdate() or ora_user() through a
        // column default even when its text names no function.
        if (!isPlainQuery(st)) c.syncFunctions();
        switch (st.kind) {
            case StatementKind::Query:
            case StatementKind::Dml:
            case StatementKind::Other:
                // The statement's bind list is the translation's, in the same order.
                c.bindForRun(*st.prepared, st.bindValues);
                st.started = true;
                break;
            case StatementKind::Block:
                detail::runBlock(st);
                st.started = st.done = true;
                return false;
            case StatementKind::SetRole: {
                const auto& t = *st.translation;
                // Comes before the assignment so that a refused role throws and leaves the session
                // with the role it had.
                detail::checkRole(c.folder, t.role, t.password, c.session.user);
                c.session.role = t.role;
                st.started = st.done = true;
                return false;
            }
            case StatementKind::Commit:
                c.owner->commit();
                st.started = st.done = true;
                return false;
            case StatementKind::Rollback:
                c.owner->rollback();
                st.started = st.done = true;
                return false;
        }
    }
    sqlite3_stmt* s = st.prepared->stmt.get();
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        st.hasRow = true;
        return true;
    }
    st.hasRow = false;
    st.done = true;
    if (rc == SQLITE_DONE) {
        // SQLite keeps this count per connection, not per statement, so it is read at once, before
        // another write replaces it.
        if (st.kind == StatementKind::Dml) st.rowsAffected = sqlite3_changes64(c.db.get());
        return false;
    }
    // The error is built from the connection's handle first; the reset then ends the failed run.
    Error e = detail::lastError(c.db.get(), rc, st.prepared->verb);
    sqlite3_reset(s);
    throw e;
}

void Statement::execute() {
    while (step()) {
    }
}

// Readies the statement for another run. The bind values and kinds stay; clearBindings() is what
// empties them.
void Statement::reset() {
    StatementState& st = *state_;
    st.connection();
    if (st.prepared) {
        sqlite3_reset(st.prepared->stmt.get());
    }
    st.started = false;
    st.done = false;
    st.hasRow = false;
}

int Statement::columnCount() const {
    state_->connection();
    return static_cast<int>(state_->columnNames.size());
}

const std::string& Statement::columnName(int index) const {
    state_->connection();
    return state_->columnNames.at(static_cast<std::size_t>(index));
}

// A kind known from the declared column wins. Otherwise the types of all columns are worked out
// together on the first request and reused.
ColumnType Statement::columnType(int index) const {
    StatementState& st = *state_;
    detail::ConnectionState& c = st.connection();
    const ColumnType& declared = st.columnTypes.at(static_cast<std::size_t>(index));
    if (declared.kind != ColumnKind::Unknown) return declared;
    if (!st.expressionTypes) {
        const auto& sessionTables = c.shared->cache->options().sessionTables;
        const detail::TableColumnType tableColumn = [&](const std::string& table,
                                                        const std::string& column) {
            // The name splits at its first dot: "QUARN.T" is looked up as table T in schema QUARN,
            // or in TEMP when it is a session table. A name without a dot gets a default
            // ColumnType.
            const std::size_t dot = table.find('.');
            if (dot == std::string::npos) return ColumnType{};
            // A session-private table lives in temp whatever schema the text names.
            const std::string schema =
                sessionTables.count(table) != 0 ? "TEMP" : table.substr(0, dot);
            return c.columnType(schema, table.substr(dot + 1), column);
        };
        st.expressionTypes = detail::expressionTypes(st.translation->typing, st.columnTypes.size(),
                                                     tableColumn, st.bindKinds);
    }
    return (*st.expressionTypes)[static_cast<std::size_t>(index)];
}

// Copies text and blob bytes, so the result outlives the row, which a view does not.
Value Statement::value(int index) const {
    return view(index).toValue();
}

namespace {

// The statement's SQLite handle, positioned on a row whose columns [first, first + count) are
// read. Throws as Statement::view documents, naming the first column that is not there.
sqlite3_stmt* rowToRead(const StatementState& st, int first, std::size_t count) {
    const std::size_t columns = st.columnNames.size();
    if (first < 0 || static_cast<std::size_t>(first) + count > columns) {
        st.connection();
        // With three columns, reading five from 0 names index 3, the first one missing; reading
        // index 7 names 7.
        const auto missing = first < 0 ? first : std::max(first, static_cast<int>(columns));
        throw std::out_of_range("column index " + std::to_string(missing) + " out of range");
    }
    // Closing the connection clears hasRow, so a row here means an open connection.
    if (!st.hasRow) {
        st.connection();
        throw Error(code::kNoDataFound, "no data found");
    }
    return st.prepared->stmt.get();
}

}  // namespace

ValueView Statement::view(int index) const {
    return detail::columnView(rowToRead(*state_, index, 1), index);
}

// A span shorter than the row takes the leading columns. One that is too long throws before any
// element is written.
void Statement::viewRow(std::span<ValueView> row) const {
    sqlite3_stmt* s = rowToRead(*state_, 0, row.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = detail::columnView(s, static_cast<int>(i));
}

// Keeps the last run's count through reset(); it returns to 0 when the next run starts.
std::int64_t Statement::rowsAffected() const {
    state_->connection();
    return state_->rowsAffected;
}

}  // namespace erpdb
