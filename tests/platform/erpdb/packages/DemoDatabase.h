#pragma once
// The demo database for the package tests: the shared test database (clock pinned to
// 2024-03-15 10:30) with the demo seed loaded under that clock, and the accounts the seed
// expects, DEMO and SUPERVISOR.

#include <gtest/gtest.h>

#include <memory>

#include "platform/erpdb/Connection.h"
#include "support/erpdb/TestDatabase.h"

namespace erpdb::testing {

class DemoDatabase {
  public:
    // Throws erpdb::Error when the schema or the seed fails to load.
    DemoDatabase();

    const std::filesystem::path& folder() const { return db_.folder(); }

    // A new session as DEMO / as SUPERVISOR; owned by the caller.
    std::unique_ptr<Connection> openDemo() const;
    std::unique_ptr<Connection> openSupervisor() const;

    // The day the clock is pinned to, at midnight.
    static double today() { return days(2024, 3, 15); }

  private:
    TestDatabase db_;
};

// A test suite whose tests share one DemoDatabase (creating one costs seconds under the
// sanitizers). Tests must leave nothing behind that another test of the suite reads.
class SharedDemoDatabaseTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { shared_ = std::make_unique<DemoDatabase>(); }
    static void TearDownTestSuite() { shared_.reset(); }
    static DemoDatabase& db() { return *shared_; }

  private:
    static inline std::unique_ptr<DemoDatabase> shared_;
};

}  // namespace erpdb::testing
