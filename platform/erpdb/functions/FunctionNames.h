#pragma once
// Oracle functions that reach SQLite under another name.
//
// Every Oracle function of the stand-in is registered under its own name, overriding SQLite's
// built-in where both exist (SQLite lets an application function replace a built-in one, and
// COALESCE, LIKE, REPLACE, SUBSTR, ROUND, TRIM and the other built-ins are replaced this way).
// A function appears in this list only when SQLite cannot take an application function under
// the Oracle name; the translator then rewrites a call of `oracleName` into a call of
// `sqliteName`, matching the name case-insensitively.

#include <array>
#include <cstddef>
#include <string_view>

namespace erpdb::functions {

struct FunctionRename {
    std::string_view oracleName;  // upper case, as Oracle spells it
    std::string_view sqliteName;  // the name registered by registerOracleFunctions()
};

inline constexpr std::array<FunctionRename, 0> kRenamedFunctions{};

}  // namespace erpdb::functions
