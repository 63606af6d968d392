// What the side-by-side with PostgreSQL changes in the order list's search before PostgreSQL
// (with orafce) runs it, and only that: binds written as literals, the three-part routine names
// as the SQL functions the peer defines (SCHEMA.PKG.FUNC -> SCHEMA.PKG__FUNC), DECODE as CASE
// (orafce's takes neither more than three pairs nor numbers of mixed types), USER as the
// session's user and TO_CHAR's NLS argument dropped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/erpdb/Value.h"

namespace peer {

struct LiteralBind {
    std::string name;  // upper-case, without ':'
    erpdb::Value value;
    bool isDate = false;  // a day number written as a timestamp
};

// A day number (days since 1899-12-30) as "YYYY-MM-DD HH:MM:SS".
std::string timestampText(double days);

std::string toPostgres(std::string_view oracleSql, const std::vector<LiteralBind>& binds,
                       std::string_view user);

}  // namespace peer
