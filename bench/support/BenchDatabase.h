// The database of a benchmark program: a fresh folder under the temporary directory, the session
// that fills it and the data layer's database over that session, all closed and removed at exit.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Value.h"

namespace bench {

// The day number of a calendar date, as the engine stores dates.
double dia(int year, int month, int day);

// A dataset parameter's value as the engine binds it.
erpdb::Value valorDoParametro(const data::Param& p);

struct BenchDatabase {
    std::filesystem::path folder;
    std::unique_ptr<erpdb::Connection> connection;
    data::Database database{"Data_Base"};

    // An empty folder named after the program and its process; nothing is created in it yet.
    explicit BenchDatabase(std::string_view name);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    // The ERP's own schema, the engine's clock pinned at noon of `today`, logged on as BENCH.
    void createErp(double today);
    // The given schema only, logged on as BENCH.
    void createWithSchema(std::string_view ddl, std::string_view sourceName);
    // The demo database, logged on as its DEMO user.
    void createDemo();
    // Chooses the session's company (as the ERP does at log-on) and hands the session to the
    // data layer.
    void selectCompanyAndAdopt(int company);
};

}  // namespace bench
