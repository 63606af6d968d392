#pragma once
// A raw in-memory SQLite connection with the Oracle functions registered on a fixed session:
// SYSDATE 2024-03-15 10:30:00, user "VENDAS01", uid 42, Brazilian NLS.

#include <sqlite3.h>

#include <string>

#include "platform/erpdb/functions/OracleFunctions.h"

namespace erpdb::functions::testing {

class FunctionDb {
  public:
    FunctionDb();
    ~FunctionDb();
    FunctionDb(const FunctionDb&) = delete;
    FunctionDb& operator=(const FunctionDb&) = delete;

    // Runs "SELECT <expression>" and describes the single value: "NULL", "I:5", "R:5.5" (shortest
    // form), "T:text", or "E:<error message>".
    std::string eval(const std::string& expression);
    // Runs statements that return no rows; fails the test on an error.
    void exec(const std::string& sql);

    FunctionContext& context() { return context_; }
    sqlite3* handle() { return db_; }

  private:
    FunctionContext context_;
    sqlite3* db_ = nullptr;
};

// A row of a case table: `id` names the case in failures.
struct Case {
    const char* id;
    const char* expression;
    const char* expected;
};

}  // namespace erpdb::functions::testing
