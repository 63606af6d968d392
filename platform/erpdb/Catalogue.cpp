#include "platform/erpdb/detail/Catalogue.h"

#include <algorithm>

#include "platform/erpdb/Database.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb::detail {

std::filesystem::path databasePath(const std::filesystem::path& folder) {
    return folder / "erp.db";
}
std::filesystem::path accountsPath(const std::filesystem::path& folder) {
    return folder / "accounts.db";
}
std::filesystem::path sequencesPath(const std::filesystem::path& folder) {
    return folder / "sequences.db";
}

bool isEarlierLayout(const std::filesystem::path& folder) {
    std::error_code ec;
    return !std::filesystem::exists(databasePath(folder), ec) &&
           std::filesystem::exists(folder / "catalogue.db", ec);
}

std::string storedTableName(std::string_view schema, std::string_view table) {
    return std::string(schema) + "." + std::string(table);
}

TableLocation locateTable(const std::string& schema, const std::string& table) {
    if (base::asciiUpper(schema) == "TEMP") return {"temp", table};
    return {"main", storedTableName(schema, table)};
}

bool isSchemaTable(std::string_view storedName, std::string_view* schema, std::string_view* table) {
    const auto dot = storedName.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string owner = base::asciiUpper(storedName.substr(0, dot));
    if (std::find(kSchemas.begin(), kSchemas.end(), owner) == kSchemas.end()) return false;
    if (schema != nullptr) *schema = storedName.substr(0, dot);
    if (table != nullptr) *table = storedName.substr(dot + 1);
    return true;
}

namespace {

// SQLite takes an empty file for an empty database: a database file cut to nothing would open as
// a database without tables. Refused with a clear error instead.
void requireContent(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw Error(code::kEngine, "the database file " + file.string() + " is missing");
    if (size == 0)
        throw Error(code::kEngine, "the database file " + file.string() +
                                       " is empty (0 bytes): the database is "
                                       "damaged; restore the folder from a backup");
}

}  // namespace

DbPtr openCatalogue(const std::filesystem::path& folder) {
    requireContent(databasePath(folder));
    DbPtr db = openFile(databasePath(folder).string(), false);
    // Session-private tables (the session hand-over rows with their password, the key table)
    // live in memory, so they never reach a file on disk.
    exec(db.get(), "PRAGMA temp_store = MEMORY");
    // Reads map the file instead of copying each page through a read call into the session's
    // own small page cache: a search over a large table reads its pages at memory speed, and
    // every session shares the one copy the system keeps.
    exec(db.get(), "PRAGMA mmap_size = 1073741824");
    // No SQL on this handle may write SQLite's own structures, trust functions or virtual tables
    // named by a schema object, set an FTS3 tokenizer pointer, or attach another file.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 0);
    return db;
}

std::set<std::string> catalogueTables(sqlite3* catalogue) {
    std::set<std::string> out;
    StmtPtr q = prepare(
        catalogue,
        "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT IN ('DUAL', ?1)");
    sqlite3_bind_text(q.get(), 1, kJobTable, -1, SQLITE_STATIC);
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        if (!isSchemaTable(name)) out.insert(name);
    }
    return out;
}

int clampedLockWait(std::chrono::milliseconds wait) {
    constexpr std::chrono::milliseconds kMost{24LL * 3600 * 1000};
    return static_cast<int>(std::clamp(wait, std::chrono::milliseconds{0}, kMost).count());
}

int lockWaitSetting(sqlite3* catalogue) {
    StmtPtr q =
        prepare(catalogue, "SELECT value FROM main.quarn_settings WHERE key = 'lock_wait_ms'");
    if (sqlite3_step(q.get()) == SQLITE_ROW && sqlite3_column_type(q.get(), 0) != SQLITE_NULL)
        return clampedLockWait(std::chrono::milliseconds(sqlite3_column_int64(q.get(), 0)));
    return clampedLockWait(kDefaultLockWait);
}

namespace {

std::vector<std::uint8_t> blobColumn(sqlite3_stmt* s, int i) {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, i));
    return p ? std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(s, i))
             : std::vector<std::uint8_t>{};
}

PasswordHash hashColumns(sqlite3_stmt* s, int first) {
    PasswordHash h;
    h.salt = blobColumn(s, first);
    h.hash = blobColumn(s, first + 1);
    h.iterations = sqlite3_column_int(s, first + 2);
    return h;
}

}  // namespace

std::optional<Account> findAccount(const std::filesystem::path& folder, const std::string& user) {
    std::error_code ec;
    if (!std::filesystem::exists(accountsPath(folder), ec)) return std::nullopt;
    DbPtr db = openFile(accountsPath(folder).string(), false);
    StmtPtr q =
        prepare(db.get(), "SELECT uid, salt, hash, iterations FROM accounts WHERE name = ?1");
    sqlite3_bind_text(q.get(), 1, user.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q.get()) != SQLITE_ROW) return std::nullopt;
    Account a;
    a.uid = sqlite3_column_int64(q.get(), 0);
    a.password = hashColumns(q.get(), 1);
    return a;
}

void checkRole(const std::filesystem::path& folder, const std::string& role,
               std::string_view password, const std::string& user) {
    DbPtr db = openFile(accountsPath(folder).string(), false);
    StmtPtr q = prepare(
        db.get(),
        "SELECT r.salt, r.hash, r.iterations FROM roles r JOIN role_grants g ON g.role = r.name "
        "WHERE r.name = ?1 AND g.account = ?2");
    sqlite3_bind_text(q.get(), 1, role.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q.get(), 2, user.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q.get()) != SQLITE_ROW) {
        throw Error(-1924, "role '" + role + "' not granted or does not exist");
    }
    if (!verifyPassword(password, hashColumns(q.get(), 0))) {
        throw Error(code::kRoleDenied, "missing or invalid password for role '" + role + "'");
    }
}

}  // namespace erpdb::detail
