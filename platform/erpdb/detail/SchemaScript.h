#pragma once
// Engine-internal: applying a DDL script to a database folder (Database::applySchema).

#include <filesystem>
#include <string_view>

namespace erpdb::detail {

// Applies `ddl` in one transaction of the database file and one of the sequence file (the latter
// committed after the former). Throws erpdb::Error prefixed with `origin` and the statement's
// line; on failure nothing of the script stays.
void applySchemaScript(const std::filesystem::path& folder, std::string_view ddl,
                       std::string_view origin);

}  // namespace erpdb::detail
