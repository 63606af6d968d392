/*
 * Sets up an engine database in a folder of its own, logs a session on to it and removes both at
 * the end. A caller constructs the object, then runs one of the three create functions, each of
 * which finishes by opening `connection`. selectCompanyAndAdopt works through that session, so it
 * comes after them. The free functions turn dates and dataset parameters into values the engine
 * can bind.
 */
#include "bench/support/BenchDatabase.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/base/Days.h"
#include "platform/erpdb/Database.h"

namespace bench {

namespace {

constexpr const char* kUser = "BENCH";
constexpr const char* kPassword = "bench-password";

}  // namespace

double dia(int year, int month, int day) {
    base::CivilDateTime c;
    c.year = year;
    c.month = month;
    c.day = day;
    return base::toDays(c);
}

erpdb::Value valorDoParametro(const data::Param& p) {
    // Tested before the type, so a null parameter is bound as null whatever its type.
    if (p.isNull()) return erpdb::Value::null();
    switch (p.dataType()) {
        case data::FieldType::Date:
        case data::FieldType::DateTime:
            return erpdb::Value(p.asDateTime().days);
        case data::FieldType::Integer:
            return erpdb::Value(p.asInteger());
        case data::FieldType::Float:
            return erpdb::Value(p.asFloat());
        default:
            return erpdb::Value(p.asString());
    }
}

BenchDatabase::BenchDatabase(std::string_view name)
    : folder(std::filesystem::temp_directory_path() /
             (std::string(name) + "-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same number may have left; a missing folder is no
    // error.
    std::filesystem::remove_all(folder);
}

BenchDatabase::~BenchDatabase() {
    // The data layer holds only a raw pointer to the session, so it closes first; the folder goes
    // once nothing uses it.
    database.close();
    connection.reset();
    std::error_code ignored;
    // The error_code form does not throw, which a destructor must not do.
    std::filesystem::remove_all(folder, ignored);
}

void BenchDatabase::createErp(double today) {
    erpdb::Database::create(folder);
    erpdb::Database::applyBuiltInSchema(folder);
    erpdb::Database::createAccount(folder, kUser, kPassword);
    erpdb::Database::pinClock(folder, today + 0.5);
    connection = erpdb::Connection::open(folder, kUser, kPassword);
}

void BenchDatabase::createWithSchema(std::string_view ddl, std::string_view sourceName) {
    erpdb::Database::create(folder);
    erpdb::Database::applySchema(folder, ddl, sourceName);
    erpdb::Database::createAccount(folder, kUser, kPassword);
    connection = erpdb::Connection::open(folder, kUser, kPassword);
}

void BenchDatabase::createDemo() {
    erpdb::Database::createDemo(folder);
    connection = erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
}

void BenchDatabase::selectCompanyAndAdopt(int company) {
    connection->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;",
                             {{"E", erpdb::Value(company)}});
    database.adopt(connection.get());
}

}  // namespace bench
