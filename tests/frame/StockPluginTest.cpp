// The second library (the stock query) as the host sees it: its exports, its load and unload,
// and the two libraries loaded side by side in one host process, each on its own session rows
// and with its own singletons and registries.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/erpdb/Connection.h"
#include "platform/host/PluginHost.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::days;
using erpdb::testing::TestDatabase;

const double kLocal = days(2024, 3, 15, 10, 30, 0);
constexpr const char* kLibInit =
    "note LibInit F_PesquisaGlobal F_PesquisaGlobal2 F_PesquisaGlobal5 F_PesquisaGlobal5Report "
    "F_Erro "
    "DataModule_Library\n";

class StockPluginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        transcript_ = db_.folder() / "transcript.txt";
        ::setenv("QUARN_HEADLESS_TRANSCRIPT", transcript_.c_str(), 1);
        ::setenv("QUARN_HEADLESS_LOCAL_CLOCK", std::to_string(kLocal).c_str(), 1);
        ::unsetenv("QUARN_HEADLESS_ANSWERS");
    }
    void TearDown() override {
        ::unsetenv("QUARN_HEADLESS_TRANSCRIPT");
        ::unsetenv("QUARN_HEADLESS_LOCAL_CLOCK");
    }

    host::SessionParameters parameters(std::string language = "1") {
        host::SessionParameters p;
        p.language = std::move(language);
        p.serverName = db_.folder().string();
        p.userName = TestDatabase::kUser;
        p.password = TestDatabase::kPassword;
        return p;
    }

    std::string transcript() const {
        std::ifstream in(transcript_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<std::string> notes(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("note ", 0) == 0) result.push_back(line.substr(5));
        return result;
    }

    static std::int64_t sessionRows(erpdb::Connection& conn) {
        return conn.execute("SELECT COUNT(*) N FROM quarn.quarn_session WHERE name LIKE '*BDE*%'")
            .rows.at(0)
            .at(0)
            .asInteger();
    }

    TestDatabase db_;
    std::filesystem::path transcript_;
};

TEST_F(StockPluginTest, ExportsExactlyTheThreeFunctions) {
    const std::string command = std::string("nm -D --defined-only ") + QUARN_STOCK_PLUGIN_FILE;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name) exported.insert(name);
    }
    ASSERT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(exported, (std::set<std::string>{"DBSync", "Ex_F_ConsultaEstoqueVendas", "LibExit"}));
}

TEST_F(StockPluginTest, EveryLoadRegistersTheSoapUnitsBeforeItsMainBlock) {
    auto conn = db_.connect();
    for (int round = 0; round < 2; ++round) {
        auto plugin = host::Plugin::load(QUARN_STOCK_PLUGIN_FILE);
        host::writeSessionRows(*conn, parameters("2"));
        plugin->dbSync(*conn);
        EXPECT_EQ(sessionRows(*conn), 0);
        plugin->libExit();
    }
    const std::vector<std::string> n = notes(transcript());
    ASSERT_EQ(n.size(), 8u) << transcript();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(n[4 * round], "SOAP units registered");
        EXPECT_EQ("note " + n[4 * round + 1] + "\n", kLibInit);
        EXPECT_EQ(n[4 * round + 2].rfind("DBSync language=2 ", 0), 0u) << n[4 * round + 2];
        EXPECT_EQ(n[4 * round + 3], "LibExit");
    }
}

// Both libraries in one host: each DBSync reads the rows the host wrote just before it, each
// library keeps its own singletons, and unloading one leaves the other working.
TEST_F(StockPluginTest, BothLibrariesInOneHostKeepTheirOwnSessionAndSingletons) {
    auto conn = db_.connect();
    auto first = host::Plugin::load(QUARN_PLUGIN_FILE);
    auto second = host::Plugin::load(QUARN_STOCK_PLUGIN_FILE);
    host::writeSessionRows(*conn, parameters("3"));
    first->dbSync(*conn);
    EXPECT_EQ(sessionRows(*conn), 0);
    host::writeSessionRows(*conn, parameters("2"));
    second->dbSync(*conn);
    EXPECT_EQ(sessionRows(*conn), 0);

    std::string text = transcript();
    EXPECT_NE(text.find("note DBSync language=3 "), std::string::npos) << text;
    EXPECT_NE(text.find("note DBSync language=2 "), std::string::npos) << text;
    EXPECT_NE(text.find(kLibInit), std::string::npos) << text;
    EXPECT_NE(text.find("F_PesquisaGlobalXE F_Erro"), std::string::npos) << text;

    first->libExit();
    first.reset();
    std::filesystem::remove(transcript_);
    host::writeSessionRows(*conn, parameters("1"));
    second->dbSync(*conn);
    second->libExit();
    text = transcript();
    EXPECT_NE(text.find("note DBSync language=1 "), std::string::npos) << text;
    EXPECT_NE(text.find("note LibExit"), std::string::npos) << text;
    EXPECT_EQ(text.find("form F_Erro"), std::string::npos) << text;
}

// The screen through the library: a modal query checks the server clock and is freed when it
// closes; non-modal ones stay open, each call a new instance, and unloading frees them.
TEST_F(StockPluginTest, TheStockQueryOpensModalOrNotAndGoesWithTheLibrary) {
    const std::string form =
        "form F_ConsultaEstoqueVendas class=TF_ConsultaEstoqueVendas caption=\"Consulta de "
        "Estoque\"";
    auto conn = db_.connect();
    auto plugin = host::Plugin::load(QUARN_STOCK_PLUGIN_FILE);
    host::writeSessionRows(*conn, parameters());
    plugin->dbSync(*conn);

    db_.pinClock(kLocal + 0.125);
    plugin->openScreen("Ex_F_ConsultaEstoqueVendas", true);
    std::string text = transcript();
    EXPECT_NE(text.find(form), std::string::npos) << text;
    EXPECT_NE(text.find("form-end F_ConsultaEstoqueVendas"), std::string::npos) << text;
    EXPECT_EQ(text.find("form F_Erro"), std::string::npos) << text;

    std::filesystem::remove(transcript_);
    db_.pinClock(kLocal + 0.125 + 1.0 / 86400.0);
    plugin->openScreen("Ex_F_ConsultaEstoqueVendas", true);
    text = transcript();
    EXPECT_NE(text.find("Data/hora do servidor é muito diferente do computador local."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(form), std::string::npos) << "refused before showing\n" << text;

    // Two non-modal queries stay open; the clocks are not compared.
    std::filesystem::remove(transcript_);
    plugin->openScreen("Ex_F_ConsultaEstoqueVendas", false);
    plugin->openScreen("Ex_F_ConsultaEstoqueVendas", false);
    plugin->libExit();
    text = transcript();
    EXPECT_NE(
        text.find("note F_ConsultaEstoqueVendas created\nnote F_ConsultaEstoqueVendas_1 created\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("muito diferente"), std::string::npos) << text;
    EXPECT_EQ(text.find("form F_Erro"), std::string::npos) << text;
    EXPECT_NE(text.find("note LibExit"), std::string::npos) << text;
    plugin.reset();  // the open queries go with the library, their timers stopped first
    conn->execute("SELECT COUNT(*) FROM QUARN.CLAUSULA_IN");
}

// The stock library whose start failed (its answers file cannot be read) runs neither its
// DBSync nor its screen without an application; it says why, and unloads.
TEST_F(StockPluginTest, WithoutItsApplicationTheLibraryRunsNoExport) {
    ::setenv("QUARN_HEADLESS_ANSWERS", (db_.folder() / "missing.txt").c_str(), 1);
    ::testing::internal::CaptureStderr();
    {
        auto conn = db_.connect();
        auto plugin = host::Plugin::load(QUARN_STOCK_PLUGIN_FILE);
        host::writeSessionRows(*conn, parameters());
        plugin->dbSync(*conn);
        plugin->openScreen("Ex_F_ConsultaEstoqueVendas", false);
        plugin->libExit();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ::unsetenv("QUARN_HEADLESS_ANSWERS");
    const std::string refused =
        "K20417_PV30611_2: A biblioteca não foi iniciada (sem aplicação).\n";
    const std::size_t first = errors.find(refused);
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_NE(errors.find(refused, first + 1), std::string::npos) << "DBSync and the screen\n"
                                                                  << errors;
}

}  // namespace
