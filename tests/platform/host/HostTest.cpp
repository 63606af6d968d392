#include "platform/host/PluginHost.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::TestDatabase;

TEST(PluginHost, SessionRowsReplaceTheOldOnesInOrder) {
    TestDatabase db;
    auto& conn = db.connection();
    conn.execute("INSERT INTO quarn.quarn_session (name, c_value, n_value) VALUES ('*BDE*STALE', 'x', 1)");
    host::SessionParameters p;
    p.language = "3";
    p.serverName = "srv";
    p.userName = "U";
    p.password = "p";
    p.extra = {{"ENABLE BCD", "FALSE"}};
    host::writeSessionRows(conn, p);
    auto rows = conn.execute("SELECT name, c_value FROM quarn.quarn_session ORDER BY n_value").rows;
    std::vector<std::string> lines;
    for (auto& row : rows) lines.push_back(row[0].asText() + "=" + row[1].asText());
    EXPECT_EQ(lines, (std::vector<std::string>{"*BDE*LANGUAGE=3", "*BDE*SERVER NAME=srv", "*BDE*USER NAME=U",
                                               "*BDE*PASSWORD=p", "*BDE*DEFAULT COMPANY=1", "*BDE*ENABLE BCD=FALSE"}));
}

TEST(PluginHost, MissingLibraryOrExportIsAHostError) {
    EXPECT_THROW(host::Plugin::load("/nonexistent/K.so"), host::HostError);
    auto plugin = host::Plugin::load(QUARN_PLUGIN_FILE);
    EXPECT_THROW(plugin->openScreen("Ex_F_ConsultaEstoqueVendas", true), host::HostError);
}

// The main job: the host on a fresh folder creates the demo database, loads the library, hands
// over the session and unloads it, saying what it did.
TEST(ErpHost, RunsTheLibraryOnAFreshDemoDatabase) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const auto transcript = scratch.folder() / "transcript.txt";
    const std::string command = std::string(QUARN_ERP_HOST) + " --db " + folder.string() + " --plugin " +
                                QUARN_PLUGIN_FILE + " --open Ex_F_DigitacaoPedido --transcript " +
                                transcript.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    EXPECT_EQ(::pclose(pipe), 0) << output;
    for (const char* step : {"created demo database", "logged on as DEMO", "loaded K20417_PV30611.so",
                             "DBSync done; session rows left: 0", "called Ex_F_DigitacaoPedido", "LibExit done",
                             "unloaded K20417_PV30611.so"})
        EXPECT_NE(output.find(step), std::string::npos) << step << "\n" << output;
    std::ifstream in(transcript);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("note DBSync language=1"), std::string::npos) << text.str();
    const std::string password = erpdb::Database::readDemoPassword(folder);
    EXPECT_EQ(output.find(password), std::string::npos);
    EXPECT_EQ(text.str().find(password), std::string::npos);
}

// --print: a demo order's guide through the library's export, written where --pdf says; an
// export without its layout makes the host say so and end with status 1.
TEST(ErpHost, PrintsADemoOrdersGuideToAPdf) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const auto pdf = scratch.folder() / "guia.pdf";
    const auto run = [&](const std::string& exportName, int expectedStatus) {
        const std::string command = std::string(QUARN_ERP_HOST) + " --db " + folder.string() + " --plugin " +
                                    QUARN_PLUGIN_FILE + " --print " + exportName + " --orders 5 --pdf " +
                                    pdf.string() + " --transcript " + (scratch.folder() / "t.txt").string() +
                                    " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        const int status = pipe == nullptr ? -1 : ::pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), expectedStatus) << output;
        return output;
    };
    const std::string printed = run("ex_ImpressaoGuiaTransitoPelquin", 0);
    EXPECT_NE(printed.find("ex_ImpressaoGuiaTransitoPelquin: printed 1 page(s) to " + pdf.string()), std::string::npos)
        << printed;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    const std::string failed = run("ex_impressao_guia_transito_belvanza", 1);
    EXPECT_NE(failed.find("print failed: Impressão não disponível nesta versão da biblioteca: "
                          "ex_impressao_guia_transito_belvanza"),
              std::string::npos)
        << failed;
}

}  // namespace
