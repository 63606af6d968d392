/*
 * Opens an in-memory SQLite connection whose Oracle functions get their session values from a
 * FunctionContext with fixed answers, and turns a query's single value into a tagged string for
 * tests to compare. The constructor fills the context before registering the functions with its
 * address, so context and connection live and end together. In eval an SQL error becomes part of
 * the returned text, while in exec it fails the running test.
 */
#include "FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>

#include "platform/erpdb/functions/DateTime.h"

namespace erpdb::functions::testing {

FunctionDb::FunctionDb() {
    context_.sysdate = [] { return toDays({2024, 3, 15, 10, 30, 0, 0}); };
    context_.user = [] { return std::string("VENDAS01"); };
    context_.uid = [] { return std::int64_t{42}; };
    context_.sysContext = [](std::string_view nameSpace,
                             std::string_view key) -> std::optional<std::string> {
        if (nameSpace != "USERENV") return std::nullopt;
        if (key == "SESSION_USER") return "VENDAS01";
        if (key == "OS_USER") return "joão";
        return std::nullopt;
    };
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("cannot open SQLite");
    // Takes the member's address, so a context assigned later through context() reaches functions
    // already registered.
    registerOracleFunctions(db_, &context_);
}

FunctionDb::~FunctionDb() {
    // sqlite3_close refuses while a statement is open, so callers finalize theirs first.
    sqlite3_close(db_);
}

std::string FunctionDb::eval(const std::string& expression) {
    const std::string sql = "SELECT " + expression;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return "E:" + std::string(sqlite3_errmsg(db_));
    std::string result;
    const int rc = sqlite3_step(stmt);
    // Errors raised inside a function arrive here, at the step. The message is copied before
    // sqlite3_finalize.
    if (rc != SQLITE_ROW) {
        result = "E:" + std::string(sqlite3_errmsg(db_));
    } else {
        switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_NULL:
                result = "NULL";
                break;
            case SQLITE_INTEGER:
                result = "I:" + std::to_string(sqlite3_column_int64(stmt, 0));
                break;
            case SQLITE_FLOAT: {
                char buffer[64];
                const auto end =
                    std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(stmt, 0))
                        .ptr;
                result = "R:" + std::string(buffer, end);
                break;
            }
            default:
                result =
                    "T:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    return result;
}

void FunctionDb::exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    // A failed ASSERT only leaves exec; the calling test runs on.
    ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql;
}

}  // namespace erpdb::functions::testing
