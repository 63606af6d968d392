// The fixture of the framework's in-process tests: a fresh stand-in database whose session the
// library's connection Data_Base has adopted (as after DBSync), an application and the scripted
// user.
#pragma once

#include "platform/data/Database.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace framework::testing {

class FrameworkTest : public ui::testing::UiTest {
  protected:
    void SetUp() override { database.adopt(&db.connection()); }

    erpdb::Connection& conn() { return db.connection(); }
    std::int64_t count(const std::string& sql) {
        return conn().execute(sql).rows.at(0).at(0).asInteger();
    }

    erpdb::testing::TestDatabase db;
    data::Database database{"Data_Base"};
};

}  // namespace framework::testing
