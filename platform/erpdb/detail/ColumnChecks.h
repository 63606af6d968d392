#pragma once
// Engine-internal: the triggers that hold a table's declared column types on every write
// (INSERT and UPDATE, whoever writes: SQL, blocks, the dataset layer). The checks themselves are
// the Oracle functions ora_column_fit and ora_column_value (functions/ColumnFunctions.h); the
// triggers use nothing else.

#include <sqlite3.h>

#include <string>

namespace erpdb::detail {

// Creates, or renews after a change of its columns, the triggers of the table `schema`.`table`
// (stored in the one database file; detail/Catalogue.h). Error texts name the table so. A table
// without a checked column gets no trigger.
void installColumnChecks(sqlite3* db, const std::string& schema, const std::string& table);

struct TempTable;

// The same for a session-private table, in the connection's `temp` database.
void installTempColumnChecks(sqlite3* db, const TempTable& table);

}  // namespace erpdb::detail
