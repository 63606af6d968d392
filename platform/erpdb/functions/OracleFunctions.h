#pragma once
// Oracle's SQL functions registered on a SQLite connection, with Oracle's semantics:
// '' is NULL (a text function whose result would be empty returns NULL), NULL propagates,
// integral results stay SQLite integers (TRUNC(5.7) = 5), dates are REAL days since 1899-12-30
// (DateTime.h), and texts given where a date or number is due convert under the session's NLS
// settings, as Oracle's implicit conversion does.
//
// Registered names: NVL, NVL2, DECODE, COALESCE, NULLIF, TRUNC, ROUND, TO_CHAR, TO_DATE,
// TO_NUMBER, LPAD, RPAD, INSTR, SUBSTR, LENGTH, UPPER, LOWER, INITCAP, TRIM, LTRIM, RTRIM,
// REPLACE, TRANSLATE, CONCAT, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN, GREATEST, LEAST, MOD, ABS,
// CEIL, FLOOR, SIGN, POWER, SQRT, CHR, ASCII, SYS_CONTEXT, LIKE (2 and 3 arguments:
// case-sensitive, over Unicode code points, with ESCAPE), the translator's targets ora_concat(a,
// b), ora_plsql_concat(a, b), ora_sysdate(), ora_user(), ora_uid(), and the column checks of the
// engine's triggers, ora_column_fit and ora_column_value (ColumnFunctions.h). See
// FunctionNames.h for names that SQLite cannot take.
//
// The functions that read only their arguments and the NLS settings are registered as
// deterministic (SQLite may evaluate a constant call once per statement); the NLS settings may
// change between statements, so none of them belongs in an index expression or a CHECK.
//
// Error rule: a function that fails raises a SQLite function error whose text is Oracle's
// ("ORA-01722: invalid number"), so sqlite3_errmsg() carries it to the engine unchanged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/erpdb/functions/NlsFormat.h"

struct sqlite3;

namespace erpdb::functions {

// The session state the functions read. Owned by the engine's connection; it must outlive the
// sqlite3 handle it is registered on, and may be changed between statements (NLS settings, user).
struct FunctionContext {
    NlsSettings nls;
    // SYSDATE in days since 1899-12-30. When empty, the local clock is used.
    std::function<double()> sysdate;
    // USER: the session's user name. When empty, USER is NULL.
    std::function<std::string()> user;
    // UID: the session's user id. When empty, UID is NULL.
    std::function<std::int64_t()> uid;
    // SYS_CONTEXT(nameSpace, key), both upper-cased before the call. An empty optional means
    // "no value" (NULL). When the member itself is empty, every SYS_CONTEXT call is NULL.
    std::function<std::optional<std::string>(std::string_view nameSpace, std::string_view key)>
        sysContext;
};

// Registers every function on `db`. REQUIRES: `db` open, `context` not null and outliving `db`
// (the functions keep the pointer). Throws std::runtime_error when SQLite refuses a registration.
void registerOracleFunctions(sqlite3* db, FunctionContext* context);

}  // namespace erpdb::functions
