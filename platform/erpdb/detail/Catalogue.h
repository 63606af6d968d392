#pragma once
// Engine-internal: the files of a database folder, the catalogue every connection opens as its
// main database, and the account store.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/erpdb/detail/Native.h"
#include "platform/erpdb/detail/Passwords.h"

namespace erpdb::detail {

std::filesystem::path cataloguePath(const std::filesystem::path& folder);
std::filesystem::path accountsPath(const std::filesystem::path& folder);
std::filesystem::path sequencesPath(const std::filesystem::path& folder);
std::filesystem::path schemaPath(const std::filesystem::path& folder, std::string_view schema);

// Opens the catalogue with the ten schema files attached under their names.
DbPtr openCatalogue(const std::filesystem::path& folder);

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
