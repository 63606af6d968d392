#pragma once
// Engine-internal: the files of a database folder, the catalogue every connection opens as its
// main database, and the account store.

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

std::filesystem::path cataloguePath(const std::filesystem::path& folder);
std::filesystem::path accountsPath(const std::filesystem::path& folder);
std::filesystem::path sequencesPath(const std::filesystem::path& folder);
std::filesystem::path schemaPath(const std::filesystem::path& folder, std::string_view schema);

// Opens the catalogue with the ten schema files attached under their names, hardened: defensive
// mode, untrusted schema, no FTS3 tokenizer pointers, no extension loading, no further ATTACH.
DbPtr openCatalogue(const std::filesystem::path& folder);

// The job queue's table in the catalogue; sessions read it through the view DBA_JOBS and never
// write it.
inline constexpr const char* kJobTable = "JOB$";
inline constexpr const char* kJobView = "DBA_JOBS";

// The catalogue's own tables (settings, temporary-table definitions), DUAL and the job queue
// left out.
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
