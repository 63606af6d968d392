#include "platform/erpdb/detail/Native.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/erpdb/Database.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb::detail {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string after(std::string_view s, std::string_view prefix) {
    return std::string(s.substr(prefix.size()));
}

// "EMPRESA.RAZAO_SOCIAL" -> ("EMPRESA"."RAZAO_SOCIAL")
std::string quotedColumns(std::string_view list) {
    std::string out;
    std::string part;
    auto flush = [&] {
        if (!out.empty() && out.back() != '(') out += ".";
        out += "\"" + part + "\"";
        part.clear();
    };
    out = "(";
    for (char c : list) {
        if (c == '.') {
            flush();
        } else if (c != ' ') {
            part += c;
        }
    }
    flush();
    return out + ")";
}

// "UNIQUE constraint failed: QUARN_VEN.PEDIDO.ID" -> "... PEDIDO.ID": the schemas' tables are
// stored as "SCHEMA.TABLE"; the constraint texts name the table alone, as they always did.
std::string withoutSchemas(std::string_view message) {
    std::string out;
    std::size_t i = 0;
    while (i < message.size()) {
        const bool atItem = i == 0 || message[i - 1] == ' ' || message[i - 1] == ',';
        bool skipped = false;
        for (std::string_view schema : kSchemas) {
            if (atItem && message.substr(i, schema.size()) == schema &&
                message.substr(i + schema.size(), 1) == ".") {
                i += schema.size() + 1;
                skipped = true;
                break;
            }
        }
        if (!skipped) out += message[i++];
    }
    return out;
}

}  // namespace

SqlVerb verbOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    std::string word;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) word += text[i++];
    word = base::asciiUpper(word);
    if (word == "INSERT") return SqlVerb::Insert;
    if (word == "UPDATE") return SqlVerb::Update;
    if (word == "DELETE") return SqlVerb::Delete;
    return SqlVerb::Other;
}

Error mapSqliteError(int rc, std::string_view message, SqlVerb verb) {
    // An error raised by our own functions or routines travels through SQLite as its text.
    if (startsWith(message, "ORA-") && message.size() > 11 && message[9] == ':') {
        int code = -std::atoi(std::string(message.substr(4, 5)).c_str());
        return Error(code, std::string(message.substr(11)));
    }
    int primary = rc & 0xff;
    if (primary == SQLITE_CONSTRAINT) {
        const std::string bare = withoutSchemas(message);
        message = bare;
        if (startsWith(message, "UNIQUE constraint failed: ")) {
            return Error(code::kUniqueViolated, "unique constraint (" +
                                                    after(message, "UNIQUE constraint failed: ") +
                                                    ") violated");
        }
        if (startsWith(message, "NOT NULL constraint failed: ")) {
            std::string cols = quotedColumns(
                message.substr(std::string_view("NOT NULL constraint failed: ").size()));
            if (verb == SqlVerb::Update) return Error(-1407, "cannot update " + cols + " to NULL");
            return Error(code::kNullInsert, "cannot insert NULL into " + cols);
        }
        if (rc == SQLITE_CONSTRAINT_FOREIGNKEY ||
            startsWith(message, "FOREIGN KEY constraint failed")) {
            if (verb == SqlVerb::Delete)
                return Error(code::kChildExists,
                             "integrity constraint violated - child record found");
            return Error(code::kParentMissing,
                         "integrity constraint violated - parent key not found");
        }
        if (startsWith(message, "CHECK constraint failed: ")) {
            return Error(-2290, "check constraint (" + after(message, "CHECK constraint failed: ") +
                                    ") violated");
        }
        return Error(code::kUniqueViolated, std::string(message));
    }
    if (startsWith(message, "no such table: ")) {
        return Error(code::kTableMissing,
                     "table or view does not exist: " + after(message, "no such table: "));
    }
    if (startsWith(message, "no such column: ")) {
        return Error(
            code::kInvalidIdentifier,
            "\"" + base::asciiUpper(after(message, "no such column: ")) + "\": invalid identifier");
    }
    if (startsWith(message, "no such function: ")) {
        return Error(code::kInvalidIdentifier,
                     "\"" + base::asciiUpper(after(message, "no such function: ")) +
                         "\": invalid identifier");
    }
    // A connection that still reads an older snapshot cannot write on top of it; waiting would
    // not help, so it fails at once, as Oracle fails a serializable transaction.
    if (rc == SQLITE_BUSY_SNAPSHOT)
        return Error(-8177, "can't serialize access for this transaction");
    if (primary == SQLITE_BUSY)
        return Error(-30006, "resource busy; acquire with WAIT timeout expired");
    if (primary == SQLITE_LOCKED) {
        return Error(-54, "resource busy and acquire with NOWAIT specified or timeout expired");
    }
    if (primary == SQLITE_AUTH) return Error(-1031, "insufficient privileges");
    if (primary == SQLITE_ERROR) {
        return Error(code::kInvalidSql, "invalid SQL statement: " + std::string(message));
    }
    if (primary == SQLITE_RANGE) return Error(code::kBadBind, "illegal variable name/number");
    if (primary == SQLITE_TOOBIG) return Error(-1489, "result of string concatenation is too long");
    return Error(code::kEngine, "internal error: " + std::string(message));
}

Error lastError(sqlite3* db, int rc, SqlVerb verb) {
    return mapSqliteError(rc, sqlite3_errmsg(db), verb);
}

namespace {

// Creates `file` empty with mode 0600 when it is missing; an existing file is left as it is.
// SQLite would create a missing -wal or -shm file itself, with the process's umask applied to
// the mode of the database file; made here first, neither is ever readable by another user
// (and the umask, shared by every thread, is never touched).
void createCompanionFile(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw Error(code::kEngine, "cannot create " + file + ": " + std::strerror(errno));
    ::close(fd);
}

// SQLite counts every allocation for its memory statistics under one process-wide lock; the
// engine reads none of them, and a search over many rows allocates for every row. Set once,
// before SQLite starts (it refuses the setting afterwards, leaving the count on).
void leaveMemoryStatisticsOff() {
    static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)once;
}

}  // namespace

DbPtr openFile(const std::string& path, bool create) {
    leaveMemoryStatisticsOff();
    struct stat existing {};
    if (create || ::stat(path.c_str(), &existing) == 0) {
        createCompanionFile(path + "-wal");
        createCompanionFile(path + "-shm");
    }
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        throw Error(code::kEngine,
                    "cannot open database file " + path + ": " +
                        (raw ? std::string(sqlite3_errmsg(raw)) : std::string(sqlite3_errstr(rc))));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);
    // Write-ahead log: readers read a snapshot and never hold a writer back. FULL syncs the log
    // at every commit, so a commit that returned survives a killed process and a power loss.
    // Checkpoints stay automatic (passive: they copy what no reader still needs and wait for
    // nobody).
    exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    return db;
}

void exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw mapSqliteError(rc, msg, verbOf(sql));
    }
}

StmtPtr prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &raw, &tail);
    if (rc != SQLITE_OK) throw lastError(db, rc, verbOf(sql));
    if (raw == nullptr)
        throw Error(code::kInvalidSql, "invalid SQL statement: the text holds no statement");
    StmtPtr stmt(raw);
    // A second statement in the text would otherwise be dropped without a word.
    for (const char* p = tail; p != nullptr && p < sql.data() + sql.size(); ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
            throw Error(code::kInvalidSql,
                        "invalid SQL statement: only one statement may be given at a time");
        }
    }
    return stmt;
}

void bindValue(sqlite3_stmt* stmt, int index, const Value& v) {
    int rc = SQLITE_OK;
    switch (v.type()) {
        case ValueType::Null:
            rc = sqlite3_bind_null(stmt, index);
            break;
        case ValueType::Integer:
            rc = sqlite3_bind_int64(stmt, index, v.integer());
            break;
        case ValueType::Real:
            rc = sqlite3_bind_double(stmt, index, v.real());
            break;
        case ValueType::Text:
            rc = sqlite3_bind_text64(stmt, index, v.text().data(), v.text().size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case ValueType::Blob: {
            const auto& b = v.blob().bytes;
            rc = sqlite3_bind_blob64(stmt, index,
                                     b.empty() ? "" : static_cast<const void*>(b.data()), b.size(),
                                     SQLITE_TRANSIENT);
            break;
        }
    }
    if (rc != SQLITE_OK) throw lastError(sqlite3_db_handle(stmt), rc);
}

Value argumentValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return Value(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
            Blob b;
            if (p != nullptr) b.bytes.assign(p, p + sqlite3_value_bytes(v));
            return Value(std::move(b));
        }
        default:
            return Value();
    }
}

void resultValue(sqlite3_context* ctx, const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            sqlite3_result_null(ctx);
            break;
        case ValueType::Integer:
            sqlite3_result_int64(ctx, v.integer());
            break;
        case ValueType::Real:
            sqlite3_result_double(ctx, v.real());
            break;
        case ValueType::Text:
            // Oracle has no empty text: what a routine gives as "" reaches SQL as NULL.
            if (v.text().empty()) {
                sqlite3_result_null(ctx);
            } else {
                sqlite3_result_text64(ctx, v.text().data(), v.text().size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8);
            }
            break;
        case ValueType::Blob: {
            const auto& b = v.blob().bytes;
            sqlite3_result_blob64(ctx, b.empty() ? "" : static_cast<const void*>(b.data()),
                                  b.size(), SQLITE_TRANSIENT);
            break;
        }
    }
}

}  // namespace erpdb::detail
