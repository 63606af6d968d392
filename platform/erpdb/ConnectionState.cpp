// Connection-level machinery shared by statements, blocks and the engine's SQL functions.

#include "platform/erpdb/detail/ConnectionState.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <mutex>

#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/Text.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::detail {

void ConnectionState::throwNotConnected() {
    throw Error(code::kNotConnected, "not connected to ORACLE");
}

void ConnectionState::throwInjectedFault() {
    throw Error(code::kEngine, "injected fault");
}

// Gives the current date as a day count. A non-null 'clock' row in quarn_settings takes
// precedence; otherwise the local time is used.
double ConnectionState::sysdate() {
    checkOpen();
    Authorizer::EngineScope engine(authorizer);
    // Prepared on first use and kept for later calls, so each call has to rewind it before
    // stepping.
    if (!clockQuery)
        clockQuery = prepare(db.get(), "SELECT value FROM main.quarn_settings WHERE key = 'clock'");
    sqlite3_stmt* q = clockQuery.get();
    sqlite3_reset(q);
    int rc = sqlite3_step(q);
    std::optional<double> pinned;
    if (rc == SQLITE_ROW && sqlite3_column_type(q, 0) != SQLITE_NULL)
        pinned = sqlite3_column_double(q, 0);
    // The value has been copied into `pinned` by now. Resetting ends the read, so the cached
    // statement does not keep a read transaction open between calls.
    sqlite3_reset(q);
    // SQLITE_DONE means there is no 'clock' row. That is no error and leads to the local clock,
    // just as a NULL value does.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw lastError(db.get(), rc);
    if (pinned) return *pinned;
    functions::CivilDateTime c = functions::localNow();
    c.millisecond = 0;  // SYSDATE keeps whole seconds
    return functions::toDays(c);
}

// Registers the table functions again when the routine set's version has moved since the last
// pass. The new version is recorded only after the loop, so a registration that throws leaves the
// old number and the next call tries again.
void ConnectionState::syncRoutines() {
    if (registeredRoutineVersion == routines.version()) return;
    for (const Routine* r : routines.all()) {
        if (r->kind == RoutineKind::TableFunction) registerTableFunction(*this, r->name);
    }
    registeredRoutineVersion = routines.version();
}

void ConnectionState::afterCommit() {
    for (const auto& t : shared->tempTables) {
        if (t.deleteOnCommit) exec(db.get(), "DELETE FROM temp." + quoteIdentifier(t.table));
    }
}

namespace {

// Starts with one empty part, so the result is never empty and callers may use back(). "A.B" gives
// "A" and "B"; an empty string gives one empty part.
std::vector<std::string> splitDots(const std::string& s) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace

// Loads the types of a whole table on the first question about it and answers later ones from
// `columnTypes`. Column names are stored upper-case and compared exactly, so `column` must arrive
// upper-case. An unknown column gives a default ColumnType, which callers read as Unknown.
ColumnType ConnectionState::columnType(const std::string& schema, const std::string& table,
                                       const std::string& column) {
    std::string key = schema + "." + table;
    auto it = columnTypes.find(key);
    if (it == columnTypes.end()) {
        std::map<std::string, ColumnType> cols;
        Authorizer::EngineScope engine(authorizer);
        const TableLocation where = locateTable(schema, table);
        StmtPtr q = prepare(db.get(), "SELECT name, type FROM pragma_table_info(?1, ?2)");
        sqlite3_bind_text(q.get(), 1, where.table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q.get(), 2, where.database.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
            cols[base::asciiUpper(name ? name : "")] = columnTypeFromDeclared(type ? type : "");
        }
        it = columnTypes.emplace(key, std::move(cols)).first;
    }
    auto c = it->second.find(column);
    return c == it->second.end() ? ColumnType{} : c->second;
}

// Compiles the statement and works out a type for the binds that carry a column hint. The tables
// come from the authorizer, which logs them while SQLite compiles the text; the hints can
// therefore be resolved only after prepare() has returned.
PreparedSql ConnectionState::prepareSql(const std::string& sqliteText,
                                        const std::vector<sql::Bind>& binds) {
    checkOpen();
    PreparedSql p;
    Authorizer::TableLog log;
    bool anyHint = false;
    for (const auto& b : binds) anyHint = anyHint || !b.columnHint.empty();
    if (anyHint) authorizer.logTables(&log);
    // Drops a refusal left by an earlier statement, so that one found in the catch block belongs
    // to this prepare.
    authorizer.takeRefusal();
    const std::uint64_t functionUses = authorizer.functionUses();
    try {
        p.stmt = prepare(db.get(), sqliteText);
    } catch (...) {
        // `log` is a local variable, so the authorizer must let go of it before the exception
        // leaves this function.
        authorizer.logTables(nullptr);
        // A refusal recorded by the authorizer says more than SQLite's general error, so it is
        // thrown in its place.
        if (auto refusal = authorizer.takeRefusal()) throw *refusal;
        throw;
    }
    authorizer.logTables(nullptr);
    // The counter is compared with its value from before the prepare; any difference means this
    // text used a function.
    p.callsFunctions = authorizer.functionUses() != functionUses;
    p.binds = binds;
    p.verb = verbOf(sqliteText);
    p.runsRoutines = sqliteText.find("ora_call(") != std::string::npos ||
                     sqliteText.find("TF$") != std::string::npos;
    p.bindTypes.resize(binds.size());
    for (std::size_t i = 0; i < binds.size(); ++i) {
        const std::string& hint = binds[i].columnHint;
        if (hint.empty()) continue;
        auto parts = splitDots(base::asciiUpper(hint));
        const std::string& column = parts.back();
        ColumnType found;
        bool conflict = false;
        // The first table with a known type for the column decides. Further tables of the same
        // kind change nothing, while a different kind marks a conflict: if ID is an Integer in one
        // table and a Date in another, the bind gets no type.
        auto consider = [&](const std::string& schema, const std::string& table) {
            ColumnType t = columnType(schema, table, column);
            if (t.kind == ColumnKind::Unknown) return;
            if (found.kind == ColumnKind::Unknown) {
                found = t;
            } else if (found.kind != t.kind) {
                conflict = true;
            }
        };
        // Only the last three parts count: in "S.T.C" the schema is S, the table T and the column
        // C.
        if (parts.size() >= 3) {
            std::string schema = parts[parts.size() - 3];
            const std::string& table = parts[parts.size() - 2];
            // A session-private table lives in temp whatever schema the text names.
            bool inTemp = log.count({"TEMP", table}) > 0;
            consider(inTemp ? "TEMP" : schema, table);
        } else if (parts.size() == 2 && std::any_of(log.begin(), log.end(), [&](const auto& t) {
                       return t.second == parts[0];
                   })) {
            for (const auto& [schema, table] : log) {
                if (table == parts[0]) consider(schema, table);
            }
        } else {
            // An alias or no qualifier: the column of the tables the statement uses.
            for (const auto& [schema, table] : log) consider(schema, table);
        }
        // After a conflict the entry keeps its default type, and bindConverting then binds the
        // value without parsing it.
        if (!conflict) p.bindTypes[i] = found;
    }
    return p;
}

void ConnectionState::bindForRun(PreparedSql& p,
                                 const std::function<const Value*(const std::string&)>& valueOf) {
    for (std::size_t i = 0; i < p.binds.size(); ++i) bindOne(p, i, valueOf(p.binds[i].name));
}

void ConnectionState::bindForRun(PreparedSql& p, const std::vector<std::optional<Value>>& values) {
    for (std::size_t i = 0; i < p.binds.size(); ++i) {
        // A missing or empty entry is passed as a null pointer, the mark of an unbound variable in
        // bindConverting.
        bindOne(p, i, i < values.size() && values[i] ? &*values[i] : nullptr);
    }
}

// Binds one value, first parsing its text when the target column is a date or a number. Conversion
// follows the session's NLS settings, hence the syncFunctions() call before each parse.
void ConnectionState::bindConverting(PreparedSql& p, std::size_t i, const Value* v) {
    sqlite3_stmt* s = p.stmt.get();
    if (v == nullptr)
        throw Error(code::kNotAllBound, "not all variables bound: :" + p.binds[i].name);
    // SQLite numbers parameters from 1 while `binds` counts from 0, so bind 0 becomes parameter 1.
    int index = static_cast<int>(i + 1);
    const std::string& text = v->text();
    // As in Oracle, an empty string is NULL, whatever the column type.
    if (text.empty()) {
        sqlite3_bind_null(s, index);
        return;
    }
    ColumnKind target = p.bindTypes[i].kind;
    try {
        if (target == ColumnKind::Date) {
            syncFunctions();
            sqlite3_bind_double(s, index, functions::parseDate(text, functions.nls, sysdate()));
            return;
        }
        if (target == ColumnKind::Integer || target == ColumnKind::Decimal) {
            syncFunctions();
            auto n = functions::parseNumber(text, functions.nls);
            // Whole numbers stay 64-bit integers because a double is exact only up to 2^53;
            // 9007199254740993 would otherwise be rounded.
            if (n.isInteger) {
                sqlite3_bind_int64(s, index, n.integer);
            } else {
                sqlite3_bind_double(s, index, n.real);
            }
            return;
        }
    } catch (const base::ValueError& e) {
        // Parse failures go through the mapping used for SQLite errors, so callers see them as the
        // same Error type.
        throw mapSqliteError(SQLITE_ERROR, e.what());
    }
    bindValue(s, index, *v);
}

// Finds or creates the set of prepared statements kept for one translated block and marks it as
// most recently used.
BlockSql& ConnectionState::blockSqlOf(
    const std::shared_ptr<const sql::TranslateResult>& translation) {
    constexpr std::size_t kKept = 64;
    auto it = blockSql.find(translation.get());
    if (it == blockSql.end()) {
        // When 64 sets are kept, the one with the smallest `lastUse` makes room. Sets of running
        // blocks are passed over because those blocks still point at them; if all are running,
        // nothing is dropped and the map grows past 64.
        if (blockSql.size() >= kKept) {
            auto oldest = blockSql.end();
            for (auto i = blockSql.begin(); i != blockSql.end(); ++i) {
                if (!i->second.running &&
                    (oldest == blockSql.end() || i->second.lastUse < oldest->second.lastUse))
                    oldest = i;
            }
            if (oldest != blockSql.end()) blockSql.erase(oldest);
        }
        it = blockSql.emplace(translation.get(), BlockSql{}).first;
        // The map key is the translation's address. Holding the shared pointer keeps that address
        // from being reused by another translation while the entry exists.
        it->second.translation = translation;
    }
    BlockSql& found = it->second;
    found.lastUse = ++blockRuns;
    return found;
}

// Runs a command that returns no rows, keeping its prepared statement under the exact text. Even
// SQLITE_ROW counts as a failure here.
void ConnectionState::runCommand(std::string_view sql) {
    checkOpen();
    auto it = commands.find(sql);
    if (it == commands.end()) it = commands.emplace(std::string(sql), prepare(db.get(), sql)).first;
    sqlite3_stmt* s = it->second.get();
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        // The error is captured before the reset, while the connection still describes the failed
        // step. The reset is needed on this path too, since the statement stays cached.
        Error e = lastError(db.get(), rc);
        sqlite3_reset(s);
        throw e;
    }
    sqlite3_reset(s);
}

// Gives up the prepared statements before the database handle, because sqlite3_close_v2 puts off
// the real close while unfinalized statements remain.
void ConnectionState::close() noexcept {
    // Their destructors take them out of `statements`, so they go first.
    idleStatements.clear();
    for (StatementState* st : statements) st->release();
    statements.clear();
    // A set a running block still points at stays, emptied, until the connection state goes.
    for (auto it = blockSql.begin(); it != blockSql.end();) {
        it->second.prepared.clear();
        it = it->second.running ? std::next(it) : blockSql.erase(it);
    }
    commands.clear();
    clockQuery.reset();
    sequences.reset();
    db.reset();  // sqlite3_close_v2 rolls back an open transaction
}

// Remembers the last spelling a caller used for a bind, so repeated lookups skip the name
// matching. With bind "ID", a first call with ":id" takes the slow path and stores ":id"; the next
// one matches in the first loop.
int StatementState::indexOfBind(std::string_view name) const {
    for (std::size_t i = 0; i < bindSpellings.size(); ++i) {
        if (bindSpellings[i] == name) return static_cast<int>(i);
    }
    const int found = indexOfBindName(name);
    if (found >= 0) {
        bindSpellings.resize(bindNames.size());
        bindSpellings[static_cast<std::size_t>(found)] = name;
    }
    return found;
}

// Accepts a name with or without its leading colon and in any letter case. An exact pass runs
// first because it is cheaper; -1 means there is no such bind.
int StatementState::indexOfBindName(std::string_view name) const {
    if (!name.empty() && name.front() == ':') name.remove_prefix(1);
    // Names are kept upper-case, as callers mostly give them.
    for (std::size_t i = 0; i < bindNames.size(); ++i) {
        if (bindNames[i] == name) return static_cast<int>(i);
    }
    auto sameIgnoringCase = [name](const std::string& bind) {
        return bind.size() == name.size() &&
               std::equal(bind.begin(), bind.end(), name.begin(), [](char a, char b) {
                   // Only the caller's character is folded, since the stored names are upper-case
                   // already.
                   return a == std::toupper(static_cast<unsigned char>(b));
               });
    };
    for (std::size_t i = 0; i < bindNames.size(); ++i) {
        if (sameIgnoringCase(bindNames[i])) return static_cast<int>(i);
    }
    return -1;
}

// Finalizes the prepared statement but leaves the StatementState itself to its owner, so close()
// can call this on statements that outlive the connection.
void StatementState::release() noexcept {
    prepared.reset();
    hasRow = false;
}

// Hands out one DatabaseShared per folder for as long as somebody holds it and the temporary table
// definitions stay the same.
std::shared_ptr<DatabaseShared> sharedFor(const std::filesystem::path& folder, sqlite3* catalogue) {
    std::vector<TempTable> temps;
    StmtPtr q = prepare(catalogue,
                        "SELECT name, table_name, create_sql, delete_on_commit FROM "
                        "main.quarn_temp_tables ORDER BY name");
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        TempTable t;
        t.qualifiedName = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        t.table = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
        t.createSql = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 2));
        t.deleteOnCommit = sqlite3_column_int(q.get(), 3) != 0;
        temps.push_back(std::move(t));
    }
    // A signature of the definitions, compared below to notice changes. The query's ORDER BY keeps
    // it the same for the same set of tables.
    std::string key;
    for (const auto& t : temps)
        key += t.qualifiedName + "\n" + t.createSql + "\n" + (t.deleteOnCommit ? "D" : "P") + "\n";
    std::error_code ec;
    // Resolves different spellings of the path, such as a relative one or a symbolic link, to one
    // key.
    std::string folderKey = std::filesystem::weakly_canonical(folder, ec).string();

    static std::mutex mutex;
    static std::map<std::string, std::pair<std::string, std::weak_ptr<DatabaseShared>>> byFolder;
    // Held from lookup to store, so two threads opening the same folder cannot each build an
    // object.
    std::lock_guard lock(mutex);
    auto& slot = byFolder[folderKey];
    // If the definitions have changed, a new object replaces the slot, while connections holding
    // the former one keep it.
    if (auto existing = slot.second.lock(); existing && slot.first == key) return existing;
    auto shared = std::make_shared<DatabaseShared>();
    sql::TranslateOptions options;
    for (const auto& t : temps) options.sessionTables.insert(t.qualifiedName);
    // The names were copied into `options` above, so the list can be moved here.
    shared->tempTables = std::move(temps);
    shared->cache = std::make_unique<sql::TranslationCache>(std::move(options));
    // The slot keeps only a weak pointer, so the object dies with its last user and a later call
    // builds a new one.
    slot = {key, shared};
    return shared;
}

}  // namespace erpdb::detail
