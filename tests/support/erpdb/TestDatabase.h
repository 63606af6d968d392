#pragma once
// A fresh stand-in database for a test: a temporary folder with the built-in schema, an account
// TESTER granted the role QUARN_USER, and the clock pinned to 2024-03-15 10:30:00 (a Friday).
// The folder and everything in it are removed when the fixture goes.
//
//   erpdb::testing::TestDatabase db;                   // schema only
//   erpdb::testing::TestDatabase db({.demoSeed = true}); // plus the demo seed
//   auto& conn = db.connection();                      // one connection as TESTER, kept open
//   auto other = db.connect();                         // a further session as TESTER
//
// Header-only so that any test program can use it by including it.

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/Days.h"
#include "platform/erpdb/Connection.h"

namespace erpdb::testing {

// Days since 1899-12-30 of a civil date and time.
inline double days(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    base::CivilDateTime c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    return base::toDays(c);
}

class TestDatabase {
  public:
    static constexpr const char* kUser = "TESTER";
    static constexpr const char* kPassword = "tester-password";
    static constexpr const char* kRole = "QUARN_USER";
    static constexpr const char* kRolePassword = "role-password";

    struct Options {
        bool demoSeed = false;  // also load the demo seed (companies, users, customers, orders)
        std::optional<double> clock = days(2024, 3, 15, 10, 30, 0);  // nullopt: the system clock
    };

    TestDatabase() : TestDatabase(Options{}) {}
    explicit TestDatabase(Options options) : folder_(freshFolder()) {
        // Building the schema and hashing the passwords costs more than copying the files, so each
        // program builds every kind of database once and copies it for each fixture.
        std::filesystem::copy(templateFolder(options.demoSeed), folder_,
                              std::filesystem::copy_options::recursive);
        Database::pinClock(folder_, options.clock);
    }

    ~TestDatabase() {
        connection_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Drops a schema's table straight in the database file, behind every session's back
    // (sessions may not run DDL), so that a test can make a later statement fail on a missing
    // table.
    void testing_dropTable(const std::string& schema, const std::string& table) const {
        sqlite3* raw = nullptr;
        const std::string file = (folder_ / "erp.db").string();
        const bool opened =
            sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        if (opened) sqlite3_busy_timeout(raw, 5000);
        const std::string sql = "DROP TABLE \"" + schema + "." + table + "\"";
        const bool dropped =
            opened && sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        const std::string error = raw != nullptr ? sqlite3_errmsg(raw) : "out of memory";
        sqlite3_close(raw);
        if (!dropped)
            throw std::runtime_error("testing_dropTable " + schema + "." + table + ": " + error);
    }

    // A new session as TESTER; owned by the caller.
    std::unique_ptr<Connection> connect() const {
        return Connection::open(folder_, kUser, kPassword);
    }

    // The fixture's own session as TESTER, opened on first use and kept until the fixture goes.
    Connection& connection() {
        if (!connection_) connection_ = connect();
        return *connection_;
    }

    // Moves the database's clock (every session of it sees the change at once).
    void pinClock(double daysSince18991230) const {
        Database::pinClock(folder_, daysSince18991230);
    }

  private:
    static std::filesystem::path freshFolder() {
        static std::atomic<int> counter{0};
        auto folder =
            std::filesystem::temp_directory_path() /
            ("erpdb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        return folder;
    }

    // The database every fixture of this kind starts from; removed when the program ends.
    static const std::filesystem::path& templateFolder(bool demoSeed) {
        struct Templates {
            std::mutex mutex;
            std::map<bool, std::filesystem::path> folders;
            ~Templates() {
                std::error_code ignored;
                for (const auto& [seed, folder] : folders)
                    std::filesystem::remove_all(folder, ignored);
            }
        };
        static Templates templates;
        std::lock_guard lock(templates.mutex);
        auto it = templates.folders.find(demoSeed);
        if (it != templates.folders.end()) return it->second;
        auto folder = freshFolder();
        Database::create(folder);
        Database::applyBuiltInSchema(folder);
        Database::createRole(folder, kRole, kRolePassword);
        Database::createAccount(folder, kUser, kPassword);
        Database::grantRole(folder, kRole, kUser);
        if (demoSeed) Database::loadDemoSeed(folder);
        return templates.folders.emplace(demoSeed, folder).first->second;
    }

    std::filesystem::path folder_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace erpdb::testing
