/*
 * Adds the Oracle functions to one SQLite connection, group by group, all sharing the caller's
 * context.
 */
#include "platform/erpdb/functions/OracleFunctions.h"

#include <stdexcept>

#include "platform/erpdb/functions/FunctionCall.h"

namespace erpdb::functions {

void registerOracleFunctions(sqlite3* db, FunctionContext* context) {
    if (db == nullptr || context == nullptr)
        throw std::invalid_argument("registerOracleFunctions: null argument");
    // An exception from one group skips the groups after it; those already registered stay on the
    // connection.
    detail::registerNullFunctions(db, context);
    detail::registerNumberFunctions(db, context);
    detail::registerTextFunctions(db, context);
    detail::registerDateFunctions(db, context);
    detail::registerColumnFunctions(db, context);
    detail::registerVariableFunctions(db, context);
}

}  // namespace erpdb::functions
