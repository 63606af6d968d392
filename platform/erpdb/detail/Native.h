#pragma once
// Engine-internal helpers over the SQLite C API: owning handles, plain execution, and the
// mapping of SQLite failures to Oracle-like errors.

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "platform/erpdb/Error.h"
#include "platform/erpdb/Value.h"

namespace erpdb::detail {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbDeleter>;

// What kind of statement failed, so that constraint errors read as Oracle words them.
enum class SqlVerb { Other, Insert, Update, Delete };
SqlVerb verbOf(std::string_view sqliteText);

// The Oracle-like error for SQLite result `rc` with message `message`:
// a message that already starts "ORA-nnnnn: " keeps its code and text; constraint failures
// become ORA-00001 / ORA-01400 / ORA-01407 / ORA-02290 / ORA-02291 / ORA-02292; missing tables
// ORA-00942; missing columns and functions ORA-00904; syntax errors ORA-00900;
// a lock wait that ran out ORA-30006; a write from an outdated snapshot ORA-08177; a table locked
// by the same handle ORA-00054; a refusal of the authorizer ORA-01031.
Error mapSqliteError(int rc, std::string_view message, SqlVerb verb = SqlVerb::Other);

// The mapped error of the connection's last failure.
Error lastError(sqlite3* db, int rc, SqlVerb verb = SqlVerb::Other);

// Opens a SQLite file (created when `create`) in write-ahead-log mode with full syncs, foreign
// keys on and a busy timeout; its -wal and -shm files are created 0600 first. Throws erpdb::Error
// (ORA-00600 naming the file) on failure.
DbPtr openFile(const std::string& path, bool create);

// Runs SQL text (one or more statements, no binds). Throws the mapped error.
void exec(sqlite3* db, const std::string& sql);

// Prepares one statement. Throws the mapped error.
StmtPtr prepare(sqlite3* db, std::string_view sql);

// Binds a Value to parameter `index` (1-based).
void bindValue(sqlite3_stmt* stmt, int index, const Value& v);

// Reads result column `index` (0-based) of the current row without copying; a text or blob view
// stays valid until the statement steps or resets. Inline: it runs once per value read.
// It takes the column's sqlite3_value once and reads its type and content from it, instead of
// one column call per property. SQLite calls that value unprotected: reading it is safe only while
// no other thread uses the connection, which holds as a connection is opened
// SQLITE_OPEN_NOMUTEX and used by one thread.
inline ValueView columnView(sqlite3_stmt* stmt, int index) {
    sqlite3_value* v = sqlite3_column_value(stmt, index);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return {ValueType::Integer, static_cast<std::int64_t>(sqlite3_value_int64(v)), 0, {}};
        case SQLITE_FLOAT: {
            // SQLite's arithmetic overflows to infinity where Oracle's raises its error.
            const double d = sqlite3_value_double(v);
            if (!std::isfinite(d)) throw Error(-1426, "numeric overflow");
            return {ValueType::Real, 0, d, {}};
        }
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return {ValueType::Text, 0, 0,
                    std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))};
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
            const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
            return {ValueType::Blob, 0, 0, n ? std::string_view(p, n) : std::string_view()};
        }
        default:
            return {};
    }
}

// Reads result column `index` (0-based) of the current row as an owning Value.
inline Value columnValue(sqlite3_stmt* stmt, int index) {
    return columnView(stmt, index).toValue();
}

// Reads a function argument.
Value argumentValue(sqlite3_value* v);

// Sets a function result (an empty text gives NULL, as Oracle has no empty text).
void resultValue(sqlite3_context* ctx, const Value& v);

}  // namespace erpdb::detail
