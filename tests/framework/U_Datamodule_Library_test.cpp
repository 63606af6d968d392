/*
 * Exercises the library's data module: the connection it opens itself, a connection it adopts from
 * a host, its translation file and its deployment settings. The settings arrive through
 * environment variables, so a test that needs another value sets it before create(). The lookup
 * functions of U_QUARN are given no connection; they reach the module's Database1 on their own,
 * and the first query is what makes it connect. The last test loads the settings directly, without
 * a module.
 */
#include "framework/U_Datamodule_Library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "framework/ConfiguracaoImplantacao.h"
#include "framework/U_QUARN.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace {

using U_Datamodule_Library::TDataModule_Library;

// The data module in a folder standing for the host program's, with the deployment settings
// in the environment.
class DataModuleTest : public ui::testing::UiTest {
  protected:
    // The configuration path names a file that is not created here, so the remaining variables
    // supply the settings.
    void SetUp() override {
        ::setenv("QUARN_LIBRARY_CONFIG", (db.folder() / "absent.conf").c_str(), 1);
        ::setenv("QUARN_SERVER_NAME", db.folder().c_str(), 1);
        ::setenv("QUARN_USER_NAME", erpdb::testing::TestDatabase::kUser, 1);
        ::setenv("QUARN_PASSWORD", erpdb::testing::TestDatabase::kPassword, 1);
        ::setenv("QUARN_ROLE_PASSWORD", erpdb::testing::TestDatabase::kRolePassword, 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process; a variable left behind would reach the
        // tests that run later.
        for (const char* name : {"QUARN_LIBRARY_CONFIG", "QUARN_SERVER_NAME", "QUARN_USER_NAME",
                                 "QUARN_PASSWORD", "QUARN_ROLE_PASSWORD"})
            ::unsetenv(name);
        UiTest::TearDown();
    }
    // The create handler is called by hand, with the module as its own sender. The application
    // holds the module, so the reference is valid until destroyComponent.
    TDataModule_Library& create() {
        auto& modulo = app.create<TDataModule_Library>("DataModule_Library", db.folder());
        modulo.DataModuleCreate(&modulo);
        return modulo;
    }
    erpdb::testing::TestDatabase db;
};

TEST_F(DataModuleTest, OwnConnectionRunsTheConnectSetUp) {
    struct Case {
        const char* id;
        std::optional<std::string> company;
        std::int64_t expected;
    } cases[] = {
        {"company-12", "12", 12}, {"company-none", std::nullopt, 1}, {"company-x", "x", 1}};
    // The set-up runs on connecting, so each case needs a new module that has not connected yet. A
    // missing company and one that is not a number, "x", both end as company 1.
    for (const Case& c : cases) {
        TDataModule_Library& modulo = create();
        if (c.company)
            modulo.Database1.params().setValue("DEFAULT COMPANY", *c.company);
        else
            modulo.Database1.params().remove("DEFAULT COMPANY");
        EXPECT_EQ(U_QUARN::EmpresaAtual().toInt64(), c.expected)
            << c.id;  // the first query connects
        EXPECT_EQ(modulo.Database1.connection().session().role, "QUARN_USER") << c.id;
        app.destroyComponent(modulo);
    }
}

TEST_F(DataModuleTest, RolePasswordThatIsNoPasswordIsRefused) {
    ::setenv("QUARN_ROLE_PASSWORD", "x\"; DROP", 1);
    // The value set above holds a quote and a semicolon, which could end a quoted password inside
    // a statement, so it must be refused before use.
    TDataModule_Library& modulo = create();
    EXPECT_THROW(U_QUARN::UsuarioAtual(), std::runtime_error);
    // A failed set-up must not leave a connection open without its role.
    EXPECT_FALSE(modulo.Database1.isConnected());
}

// An adopted session is used as the host left it: company null and role empty, where the module's
// own connection would have set both. The unique_ptr in the test remains the owner of the
// connection.
TEST_F(DataModuleTest, AdoptingRunsNoConnectSetUp) {
    TDataModule_Library& modulo = create();
    auto host = db.connect();
    modulo.Database1.adopt(host.get());
    EXPECT_TRUE(U_QUARN::EmpresaAtual().isNull());
    EXPECT_EQ(host->session().role, "");
}

TEST_F(DataModuleTest, TranslationFileBesideTheProgram) {
    TDataModule_Library& semArquivo = create();
    EXPECT_FALSE(semArquivo.cxLocalizer.Active());
    app.destroyComponent(semArquivo);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next module looks for it.
    std::ofstream(db.folder() / "traducaodevexpress.ini")
        << "[1033]\nsGridNoData=<No data>\n[1046]\nsGridNoData=<Sem dados>\n";
    TDataModule_Library& modulo =
        app.create<TDataModule_Library>("DataModule_Library2", db.folder());
    modulo.DataModuleCreate(&modulo);
    EXPECT_TRUE(modulo.cxLocalizer.Active());
    // Both language sections define this key; the text from section 1046 must win over that from
    // 1033. A key found in neither falls back to the text passed in.
    EXPECT_EQ(modulo.cxLocalizer.Text("sGridNoData", "<No data to display>"), "<Sem dados>");
    EXPECT_EQ(modulo.cxLocalizer.Text("sOther", "built-in"), "built-in");
}

TEST_F(DataModuleTest, ConfigurationFileMustBePrivate) {
    ::unsetenv("QUARN_ROLE_PASSWORD");
    const auto arquivo = db.folder() / "library.conf";
    std::ofstream(arquivo) << "ROLE PASSWORD=segredo\n";
    // The owner may read the file, but so may the group, and that one extra bit is enough for
    // refusal.
    std::filesystem::permissions(
        arquivo, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ::setenv("QUARN_LIBRARY_CONFIG", arquivo.c_str(), 1);
    try {
        create();
        ADD_FAILURE() << "an open configuration file was accepted";
    } catch (const std::runtime_error& e) {
        // The message may end up on screen or in a log, so it must not repeat the password from
        // the file.
        EXPECT_EQ(std::string(e.what()).find("segredo"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST(ConfiguracaoImplantacao, PostalCodeAndCheckoutSettingsFromTheFileAndTheEnvironment) {
    erpdb::testing::TestDatabase db;
    const auto arquivo = db.folder() / "library.conf";
    std::ofstream(arquivo)
        << "CEP HOST=https://cep.example\nCEP HASHAUT=do-arquivo\nCEP TIMEOUT MS=2500\n"
           "CHECKOUT TIMEOUT MS=nada\n";
    // Owner-only permissions are needed here, since a file that others can read is refused.
    std::filesystem::permissions(
        arquivo, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ::setenv("QUARN_LIBRARY_CONFIG", arquivo.c_str(), 1);
    ::setenv("QUARN_CEP_HASHAUT", "do-ambiente", 1);
    // The settings are read once into c, so both variables can be removed before the checks; no
    // fixture would clear them afterwards.
    const framework::ConfiguracaoImplantacao c = framework::ConfiguracaoImplantacao::carrega();
    ::unsetenv("QUARN_LIBRARY_CONFIG");
    ::unsetenv("QUARN_CEP_HASHAUT");
    EXPECT_EQ(c.hostCep, "https://cep.example");
    EXPECT_EQ(c.pHashAut, "do-ambiente");  // the environment wins
    EXPECT_EQ(c.tempoLimiteCepMs, 2500);
    EXPECT_EQ(c.tempoLimiteCheckoutMs, 30000);  // not a number: the default stays
}

}  // namespace
