#pragma once
// The fixture of the integration tests: a fresh stand-in database adopted by the library's data
// module (as the host's session is after DBSync, with its SERVER NAME, USER NAME and PASSWORD),
// the role password in the deployment settings, a fake HTTP service on 127.0.0.1, and helpers
// that run statements on the host's session and read from a separate session.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/U_Datamodule_Library.h"
#include "platform/data/Query.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"
#include "tests/support/web/FakeHttpService.h"

namespace integration_test {

class IntegrationTest : public ui::testing::UiTest {
  protected:
    using TestDatabase = erpdb::testing::TestDatabase;

    IntegrationTest() {
        ::setenv("QUARN_LIBRARY_CONFIG", (db.folder() / "absent.conf").c_str(), 1);
        ::setenv("QUARN_ROLE_PASSWORD", TestDatabase::kRolePassword, 1);
        modulo = &app.create<U_Datamodule_Library::TDataModule_Library>("DataModule_Library",
                                                                        db.folder());
        U_Datamodule_Library::DataModule_Library = modulo;
        modulo->Database1.adopt(&db.connection());
        modulo->Database1.params().setLines(
            {"SERVER NAME=" + db.folder().string(), std::string("USER NAME=") + TestDatabase::kUser,
             std::string("PASSWORD=") + TestDatabase::kPassword, "LANGUAGE=1"});
        exec("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(1); END;");
    }
    void TearDown() override {
        modulo->Database1.detach();
        U_Datamodule_Library::DataModule_Library = nullptr;
        ::unsetenv("QUARN_LIBRARY_CONFIG");
        ::unsetenv("QUARN_ROLE_PASSWORD");
        UiTest::TearDown();
    }

    // Runs a statement with no result on the host's session (autocommit).
    void exec(const std::string& sql) {
        data::Query q;
        q.setDatabase(&modulo->Database1);
        q.sql().setText(sql);
        q.execSql();
    }
    // The first column of the first row of `sql` read on a separate session ("" when no row).
    std::string outra(const std::string& sql) {
        auto other = db.connect();
        auto r = other->execute(sql);
        if (r.rows.empty() || r.rows.front().front().isNull()) return {};
        return r.rows.front().front().asText();
    }
    int contagem(const std::string& sql) { return std::stoi(outra(sql)); }

    TestDatabase db;
    U_Datamodule_Library::TDataModule_Library* modulo = nullptr;
    web::testing::FakeHttpService service;
};

}  // namespace integration_test
