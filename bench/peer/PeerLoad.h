// Copies what a statement reads from the engine into PostgreSQL: the tables it names, created
// from the engine's schema scripts (types mapped, keys and indexes kept, foreign keys left out:
// the copy only reads), their rows, then ANALYZE.
#pragma once

#include <libpq-fe.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/erpdb/Connection.h"

namespace peer {

// Runs `sql` on `pg`; throws std::runtime_error with PostgreSQL's message when it fails.
void run(PGconn* pg, const std::string& sql);

// The tables ("SCHEMA.TABLE", upper-case) an Oracle statement names.
std::set<std::string> tablesNamed(std::string_view oracleSql);

// Creates the schemas and `tables` in PostgreSQL as the schema scripts in `schemaFolder` define
// them and copies their rows from `engine`.
void copyTables(erpdb::Connection& engine, PGconn* pg, const std::filesystem::path& schemaFolder,
                const std::set<std::string>& tables);

}  // namespace peer
