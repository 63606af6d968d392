#pragma once
// The types of a query's result columns that SQLite cannot report (expressions, and columns of
// subqueries that are expressions), resolved from the translation's type rules
// (sql/ResultTyping.h) against the catalogue and the types the caller declared for the binds.
//
// SQLite reports the declared type of a plain column itself; this fills in the others as Oracle
// would type them: a date for NVL over dates, a number for a date difference. A star over a
// table stands for columns whose number the text does not tell: the columns before the first
// such star are matched from the front, those after the last one from the back, and any between
// two of them stay untyped.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/erpdb/Value.h"
#include "platform/erpdb/sql/ResultTyping.h"

namespace erpdb::detail {

// The declared type of column `column` of table "SCHEMA.TABLE"; ColumnKind::Unknown when the
// table has no such column.
using TableColumnType =
    std::function<ColumnType(const std::string& table, const std::string& column)>;

// One type per result column (`count` of them): ColumnKind::Date for a date, Decimal for a
// number, Unknown where the rules decide nothing. `bindKinds[i]` is what the caller declared for
// bind i (Unknown when it declared nothing).
std::vector<ColumnType> expressionTypes(const sql::ResultTyping& typing, std::size_t count,
                                        const TableColumnType& tableColumn,
                                        std::span<const ColumnKind> bindKinds);

}  // namespace erpdb::detail
