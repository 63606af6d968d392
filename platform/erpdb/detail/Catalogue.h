#pragma once
// Engine-internal: the files of a database folder, the one database file every connection
// opens as its main database, and the account store.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/erpdb/detail/Native.h"
#include "platform/erpdb/detail/Passwords.h"

namespace erpdb::detail {

// The one database file: the catalogue (DUAL, settings, the pinned clock, the definitions of
// session-private tables, the job queue) and the tables of every ERP schema.
std::filesystem::path databasePath(const std::filesystem::path& folder);
std::filesystem::path accountsPath(const std::filesystem::path& folder);
std::filesystem::path sequencesPath(const std::filesystem::path& folder);

// True when the folder holds a database of the earlier layout (a catalogue file with one file
// per schema attached), which is no longer opened.
bool isEarlierLayout(const std::filesystem::path& folder);

// The name under which the table `table` of the ERP schema `schema` is stored in the one file:
// "QUARN_VEN.PEDIDO" (a single identifier that holds the dot; SQL quotes it).
std::string storedTableName(std::string_view schema, std::string_view table);

// Where SQLite keeps a table that statements name SCHEMA.TABLE: the SQLite database ("main", or
// "temp" when `schema` is TEMP, the session-private tables) and the table's name there.
struct TableLocation {
    std::string database;
    std::string table;
};
TableLocation locateTable(const std::string& schema, const std::string& table);

// True when `storedName` is the stored name of a table (or view or index) of an ERP schema
// ("QUARN_VEN.PEDIDO"); then `schema` and `table` (when given) receive its two parts.
bool isSchemaTable(std::string_view storedName, std::string_view* schema = nullptr,
                   std::string_view* table = nullptr);

// Opens the database file, hardened: defensive mode, untrusted schema, no FTS3 tokenizer
// pointers, no extension loading, no ATTACH.
DbPtr openCatalogue(const std::filesystem::path& folder);

// The job queue's table in the catalogue; sessions read it through the view DBA_JOBS and never
// write it.
inline constexpr const char* kJobTable = "JOB$";
inline constexpr const char* kJobView = "DBA_JOBS";

// The catalogue's own tables (settings, temporary-table definitions); DUAL, the job queue and
// the schemas' tables left out.
std::set<std::string> catalogueTables(sqlite3* catalogue);

// The lock wait a logon starts with: the folder's setting (Database::setLockWait), else
// kDefaultLockWait; in milliseconds, as sqlite3_busy_timeout takes it.
int lockWaitSetting(sqlite3* catalogue);
// A wait in milliseconds between 0 and one day.
int clampedLockWait(std::chrono::milliseconds wait);

struct Account {
    std::int64_t uid = 0;
    PasswordHash password;
};

// The account `user` (upper-case), or nothing.
std::optional<Account> findAccount(const std::filesystem::path& folder, const std::string& user);

// Checks SET ROLE: the role exists, the password matches and the role is granted to `user`.
// Throws ORA-01924 (not granted or missing) or ORA-01979 (wrong password); the texts never
// carry the password.
void checkRole(const std::filesystem::path& folder, const std::string& role,
               std::string_view password, const std::string& user);

}  // namespace erpdb::detail
