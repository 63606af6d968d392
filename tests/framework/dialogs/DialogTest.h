#pragma once
// The fixture of the dialog tests: a fresh stand-in database adopted by the library's database
// "Data_Base" (as the host's session is after start-up), an application with the scripted user,
// and a helper that runs statements for the test's own seed and checks.

#include <gtest/gtest.h>

#include <string>

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace dialogs_test {

class DialogTest : public ui::testing::UiTest {
  protected:
    DialogTest() { Data_Base.adopt(&db.connection()); }
    ~DialogTest() override { Data_Base.detach(); }

    // Runs a statement with no result on the library's connection.
    void exec(const std::string& sql) {
        data::Query q;
        q.setDatabase(&Data_Base);
        q.sql().setText(sql);
        q.execSql();
    }
    // The first column of the first row of `sql`, as text ("" when there is no row).
    std::string scalar(const std::string& sql) {
        data::Query q;
        q.setDatabase(&Data_Base);
        q.sql().setText(sql);
        q.open();
        return q.isEmpty() ? std::string() : q.field(0).asString();
    }

    erpdb::testing::TestDatabase db;
    data::Database Data_Base{"Data_Base"};
};

}  // namespace dialogs_test
