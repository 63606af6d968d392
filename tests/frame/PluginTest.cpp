// The library as the host sees it: loaded with dlopen, given the host's session through
// DBSync, asked for its screen, unloaded. The library's dialogs are answered and recorded by its
// headless interaction, which reads QUARN_HEADLESS_* from the environment when it loads.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/host/CertificateForm.h"
#include "platform/host/PluginHost.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::days;
using erpdb::testing::TestDatabase;

// Searched for in the transcript as it stands, so it has to match the library's own message
// character for character, accents included.
constexpr const char* kClockWarning =
    "Data/hora do servidor é muito diferente do computador local.";
constexpr const char* kOrderList =
    "form F_DigitacaoPedido class=TF_DigitacaoPedido caption=\"Digitação Pedido Venda\"";
const double kLocal = days(2024, 3, 15, 10, 30, 0);
// Times here are doubles counted in days, so a second is 1/86400 and three hours are 3/24 = 0.125.
const double kOneSecond = 1.0 / 86400.0;

// The 38 print entry points, as the host binds them.
const char* const kPrintExports[] = {
    "ex_impressao_certificado_sanitario_avulso_kolvane",
    "ex_impressao_certificado_sanitario_trisdel",
    "ex_impressao_certificado_sanitario_trisdelnorte",
    "ex_impressao_certificado_sanitario_kolvane",
    "ex_impressao_certificado_sanitario_pelquin",
    "ex_impressao_certificado_sanitario_zandoro",
    "ex_impressao_certificado_sanitario_zandoro_brisca",
    "ex_impressao_certificado_sanitario_zandoro_tolmira",
    "ex_ImpressaoCertificadoSanitarioZandoroGantelo",
    "ex_impressao_certificado_sanitario_merovan",
    "ex_impressao_certificado_sanitario_merovan_tulvest",
    "ex_impressao_certificado_sanitario_varnesk",
    "ex_impressao_certificado_sanitario_selvino",
    "ex_impressao_certificado_sanitario_dravena",
    "ex_impressao_certificado_sanitario_coriban",
    "ex_impressao_certificado_sanitario_fenwald",
    "ex_impressao_certificado_sanitario_hadrelbeef",
    "ex_impressao_certificado_sanitario_pordax_alimentos",
    "ex_impressao_guia_transito_avulso_kolvane",
    "ex_impressao_guia_transito_trisdel",
    "ex_impressao_guia_transito_trisdelnorte",
    "ex_impressao_guia_transito_ostrel",
    "ex_impressao_guia_transito_kolvanebeef",
    "ex_ImpressaoGuiaTransitoPelquin",
    "ex_impressao_guia_transito_belvanza",
    "ex_impressao_guia_transito_zandoro",
    "ex_impressao_guia_transito_zandoro_brisca",
    "ex_ImpressaoGuiaTransitoZandoroGantelo",
    "ex_impressao_guia_transito_tesmaro",
    "ex_impressao_guia_transito_merovan",
    "ex_impressao_guia_transito_merovan_tulvest",
    "ex_ImpressaoGuiaTransitoQuiloma",
    "ex_impressao_guia_transito_quiloma_ambrell",
    "ex_impressao_guia_transito_gantelo",
    "ex_impressao_guia_transito_dravena",
    "ex_impressao_guia_transito_fenwald",
    "ex_impressao_guia_transito_hadrelbeef",
    "ex_impressao_guia_transito_pordax_alimentos",
};

// The fixture prepares the environment but loads nothing: each test calls load() itself, so a test
// can still change a variable before the library reads it.
class PluginTest : public ::testing::Test {
  protected:
    void SetUp() override {
        transcript_ = db_.folder() / "transcript.txt";
        ::setenv("QUARN_HEADLESS_TRANSCRIPT", transcript_.c_str(), 1);
        ::setenv("QUARN_HEADLESS_LOCAL_CLOCK", std::to_string(kLocal).c_str(), 1);
        ::unsetenv("QUARN_HEADLESS_ANSWERS");
        // The local clock goes through text: pin the exact value the library reads back.
        local_ = std::strtod(std::to_string(kLocal).c_str(), nullptr);
    }
    // QUARN_HEADLESS_ANSWERS is not cleared here. The one test that sets it unsets it again, and
    // SetUp clears it in any case before the next test.
    void TearDown() override {
        ::unsetenv("QUARN_HEADLESS_TRANSCRIPT");
        ::unsetenv("QUARN_HEADLESS_LOCAL_CLOCK");
    }

    // A loaded library with the host session it runs on.
    struct Loaded {
        std::unique_ptr<host::Plugin> plugin;
        std::unique_ptr<erpdb::Connection> conn;
        host::Plugin* operator->() const { return plugin.get(); }
        // The session is closed while the library is still loaded. Resetting an empty pointer does
        // nothing, so a test may release either member earlier and in another order.
        ~Loaded() {
            conn.reset();
            plugin.reset();
        }
    };
    // Braces evaluate from left to right, so the library is loaded before the session opens.
    // Loaded can be neither copied nor moved (it has its own destructor and holds unique_ptrs);
    // returning it unnamed builds it directly in the caller's variable.
    Loaded load() { return Loaded{host::Plugin::load(QUARN_PLUGIN_FILE), db_.connect()}; }

    host::SessionParameters parameters(std::string language = "1") {
        host::SessionParameters p;
        p.language = std::move(language);
        // The test database's folder serves as the server name, which leads the library to the
        // same database as the host's session.
        p.serverName = db_.folder().string();
        p.userName = TestDatabase::kUser;
        p.password = TestDatabase::kPassword;
        return p;
    }

    // Reads the whole file anew on each call, so a string taken earlier does not grow with later
    // notes. A missing file gives an empty string, on which every "not found" check passes; such
    // checks mean something only beside one that expects text.
    std::string transcript() const {
        std::ifstream in(transcript_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Counts only the rows addressed to the library. In LIKE the asterisks are plain characters
    // and only % is a wildcard, so a name such as OTHER is left out.
    static std::int64_t sessionRows(erpdb::Connection& conn) {
        return conn.execute("SELECT COUNT(*) N FROM quarn.quarn_session WHERE name LIKE '*BDE*%'")
            .rows.at(0)
            .at(0)
            .asInteger();
    }

    TestDatabase db_;
    std::filesystem::path transcript_;
    // The local clock after its trip through text. std::to_string keeps six decimals, a step of
    // 0.000001 day or about 0.09 s, so the clock cases are computed from this value and not from
    // kLocal.
    double local_ = 0;
};

TEST_F(PluginTest, DBSyncAdoptsTheSessionRowsInOrderAndDeletesThem) {
    auto plugin = load();
    auto& conn = *plugin.conn;
    host::writeSessionRows(conn, parameters("3"));
    // A row the host numbered first although it was written last: lines follow n_value.
    conn.execute(
        "INSERT INTO quarn.quarn_session (name, c_value, n_value) VALUES ('*BDE*ENABLE BCD', "
        "'FALSE', 0)");
    // Without the *BDE* mark in its name this row is not the library's, so it must outlive DBSync.
    conn.execute(
        "INSERT INTO quarn.quarn_session (name, c_value, n_value) VALUES ('OTHER', 'kept', 9)");
    plugin->dbSync(conn);

    // All the marked rows are gone, the late ENABLE BCD included; the count of 1 that follows is
    // the OTHER row.
    EXPECT_EQ(sessionRows(conn), 0);
    EXPECT_EQ(
        conn.execute("SELECT COUNT(*) N FROM quarn.quarn_session").rows.at(0).at(0).asInteger(), 1)
        << "rows not meant for the library stay";
    const std::string text = transcript();
    // ENABLE BCD comes first because its n_value is 0, although it was inserted last. The names
    // appear without their *BDE* mark, and OTHER is absent from the list.
    EXPECT_NE(
        text.find(
            "note DBSync language=3 parameters=ENABLE BCD,LANGUAGE,SERVER NAME,USER NAME,PASSWORD,"
            "DEFAULT COMPANY"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find(TestDatabase::kPassword), std::string::npos)
        << "the password is never written";
}

// Only 2 and 3 switch the language in these cases. Text that is no number, a number out of range
// and a missing row all end as 1.
TEST_F(PluginTest, LanguageFallsBackToPortuguese) {
    struct Case {
        const char* id;
        std::optional<std::string> language;
        int expected;
    } cases[] = {{"lang-3", "3", 3},
                 {"lang-2", "2", 2},
                 {"lang-x", "x", 1},
                 {"lang-7", "7", 1},
                 {"lang-none", {}, 1}};
    for (const Case& c : cases) {
        // The old transcript goes first, or the note of an earlier case could satisfy the search
        // of this one.
        std::filesystem::remove(transcript_);
        // Declared inside the loop, so each case gets its own load and no language can carry over
        // from the case before.
        auto plugin = load();
        auto& conn = *plugin.conn;
        host::writeSessionRows(conn, parameters(c.language.value_or("")));
        // The row is written and then deleted, so this case tests an absent row and not one with
        // an empty value.
        if (!c.language)
            conn.execute("DELETE FROM quarn.quarn_session WHERE name = '*BDE*LANGUAGE'");
        plugin->dbSync(conn);
        EXPECT_NE(transcript().find("note DBSync language=" + std::to_string(c.expected)),
                  std::string::npos)
            << c.id << "\n"
            << transcript();
    }
}

// The limit is inclusive and works in both directions: a difference of 0.125 day is accepted,
// while one second more, ahead or behind, is refused. The library is loaded once and only the
// server clock moves between the cases.
TEST_F(PluginTest, ModalScreenChecksTheServerClockAtExactlyThreeHours) {
    auto plugin = load();
    auto& conn = *plugin.conn;
    host::writeSessionRows(conn, parameters());
    plugin->dbSync(conn);
    struct Case {
        const char* id;
        double server;
        bool refused;
    } cases[] = {
        // clang-format off
        {"clock-ahead-exact", local_ + 0.125, false},
        {"clock-behind-exact", local_ - 0.125, false},
        {"clock-ahead-1s", local_ + 0.125 + kOneSecond, true},
        {"clock-behind-1s", local_ - 0.125 - kOneSecond, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Each case must see only what its own screen wrote, since the checks below look for
        // absent text as well as present text.
        std::filesystem::remove(transcript_);
        // The clock is pinned before the screen opens because the comparison is made during that
        // call.
        db_.pinClock(c.server);
        plugin->openScreen("Ex_F_DigitacaoPedido", true);
        const std::string text = transcript();
        // Compares two booleans, so one line covers both outcomes: the warning must be there when
        // the case is refused and must be missing when it is not.
        EXPECT_EQ(text.find(std::string("message Warning caption=\"Atenção\" text=\"") +
                            kClockWarning) != std::string::npos,
                  c.refused)
            << c.id << "\n"
            << text;
        // Past the clock check the order list is shown; either way it is freed afterwards.
        EXPECT_EQ(text.find(kOrderList) != std::string::npos, !c.refused) << c.id << "\n" << text;
        // A refusal is a warning message, not an error, so the error window stays closed in every
        // case.
        EXPECT_EQ(text.find("form F_Erro"), std::string::npos) << c.id << "\n" << text;
        // The newline is part of the search: it tells the screen's own release from the line
        // "freed by LibExit", which would mean the form had been left behind.
        EXPECT_NE(text.find("note F_DigitacaoPedido freed\n"), std::string::npos) << c.id << "\n"
                                                                                  << text;
    }
}

TEST_F(PluginTest, NonModalScreenNeverComparesClocks) {
    auto plugin = load();
    auto& conn = *plugin.conn;
    host::writeSessionRows(conn, parameters());
    plugin->dbSync(conn);
    // A full day apart, eight times the three-hour limit, so a comparison made by mistake could
    // not pass unnoticed.
    db_.pinClock(local_ + 1.0);
    plugin->openScreen("Ex_F_DigitacaoPedido", false);
    std::string text = transcript();
    EXPECT_EQ(text.find(kClockWarning), std::string::npos) << text;
    EXPECT_NE(text.find("note F_DigitacaoPedido created"), std::string::npos) << text;
    // Searched without the newline, so it rules out a release of either kind before LibExit.
    EXPECT_EQ(text.find("F_DigitacaoPedido freed"), std::string::npos) << "a non-modal list stays\n"
                                                                       << text;
    // LibExit is what releases a list that was left open; the transcript has to be read again to
    // see that note.
    plugin->libExit();
    text = transcript();
    EXPECT_NE(text.find("note F_DigitacaoPedido freed by LibExit\n"), std::string::npos) << text;
}

TEST_F(PluginTest, LibExitThenANewLoadCreatesFreshSingletons) {
    // The library is unloaded at the end of each round, when plugin goes out of scope. This
    // matters because dlopen on a library that is still loaded only raises its reference count and
    // runs no initialization again.
    for (int round = 0; round < 2; ++round) {
        auto plugin = load();
        auto& conn = *plugin.conn;
        host::writeSessionRows(conn, parameters());
        plugin->dbSync(conn);
        plugin->openScreen("Ex_F_DigitacaoPedido", true);
        plugin->libExit();
    }
    // The transcript is not removed between the rounds, so it holds the notes of both loads in
    // order.
    const std::string text = transcript();
    std::vector<std::string> notes;
    std::istringstream lines(text);
    // Keeps the first word after "note ", so "note LibInit F_PesquisaGlobal ..." becomes
    // "LibInit". If no space follows, the length wraps to a huge number and substr takes the rest
    // of the line.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("note ", 0) == 0) notes.push_back(line.substr(5, line.find(' ', 5) - 5));
    // Six notes a round. F_DigitacaoPedido stands twice in each because the form notes its
    // creation and its release.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"SOAP", "LibInit", "DBSync", "F_DigitacaoPedido",
                                        "F_DigitacaoPedido", "LibExit", "SOAP", "LibInit", "DBSync",
                                        "F_DigitacaoPedido", "F_DigitacaoPedido", "LibExit"}))
        << "each load registers the SOAP units before its main block";
    EXPECT_NE(text.find("note SOAP units registered\n"), std::string::npos) << text;
    EXPECT_NE(text.find("note LibInit F_PesquisaGlobal F_PesquisaGlobal2 F_PesquisaGlobal5 "
                        "F_PesquisaGlobalXE F_Erro "
                        "DataModule_Library\n"),
              std::string::npos)
        << "the singletons in their order of creation\n"
        << text;
    // Each load showed its own list: the second one worked after the first was freed.
    std::size_t first = text.find(kOrderList);
    ASSERT_NE(first, std::string::npos);
    // Starting one character past the first hit makes this a search for a second, separate list.
    EXPECT_NE(text.find(kOrderList, first + 1), std::string::npos);
}

TEST_F(PluginTest, TheHostKeepsUsingItsSessionAfterTheLibraryIsUnloaded) {
    // The library translated and cached statements on the host's session; the engine is shared
    // by the host and the library, so nothing of it points into the unloaded library's code.
    auto plugin = load();
    auto& conn = *plugin.conn;
    host::writeSessionRows(conn, parameters());
    plugin->dbSync(conn);
    plugin->openScreen("Ex_F_DigitacaoPedido", true);
    plugin->libExit();
    // Here the library goes before the session, the reverse of what Loaded's destructor does,
    // since the point is to use the session after the unload.
    plugin.plugin.reset();
    EXPECT_EQ(sessionRows(conn), 0);
    // Runs a statement on the surviving session; a pointer left into the unloaded code could make
    // this call, or the closing below it, crash.
    conn.execute("SELECT quarn.pkg_erro.mensagem_erro('ORA-20001: teste') mensagem FROM dual");
    plugin.conn.reset();
}

// A library whose start failed (its answers file cannot be read) has no application: each
// export then does nothing but say why (on standard error, there being no error window), a
// print fails with that reason, and the host goes on to LibExit and the unload.
TEST_F(PluginTest, WithoutItsApplicationTheLibraryRunsNoExport) {
    const std::string reason = "A biblioteca não foi iniciada (sem aplicação).";
    ::setenv("QUARN_HEADLESS_ANSWERS", (db_.folder() / "missing.txt").c_str(), 1);
    ::testing::internal::CaptureStderr();
    {
        // The inner block ends the library's life before the captured text is read, so errors
        // written while unloading are captured too.
        auto plugin = load();
        auto& conn = *plugin.conn;
        host::writeSessionRows(conn, parameters());
        plugin->dbSync(conn);
        // The five are LANGUAGE, SERVER NAME, USER NAME, PASSWORD and DEFAULT COMPANY: DBSync
        // returned before it read or deleted anything.
        EXPECT_EQ(sessionRows(conn), 5) << "the session rows stay for a library that can take them";
        plugin->openScreen("Ex_F_DigitacaoPedido", true);
        host::CertificateForm form(conn);
        plugin->printExport("ex_ImpressaoGuiaTransitoPelquin")(
            static_cast<print::PrintForm*>(&form));
        EXPECT_EQ(form.outcome(), print::PrintOutcome::Failed);
        EXPECT_EQ(form.outcomeText(), reason);
        // The print was refused before the layout sent anything to the printer, so no half-drawn
        // page is left.
        EXPECT_TRUE(form.RDprint1().calls().empty());
        plugin->libExit();
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ::unsetenv("QUARN_HEADLESS_ANSWERS");
    EXPECT_NE(errors.find("K20417_PV30611: cannot read the answers file "), std::string::npos)
        << errors;
    const std::string refused = "K20417_PV30611: " + reason + "\n";
    const std::size_t first = errors.find(refused);
    ASSERT_NE(first, std::string::npos) << errors;
    // Two refusals are required on standard error. The print's own reason is checked on the form,
    // which has an outcome to carry it.
    EXPECT_NE(errors.find(refused, first + 1), std::string::npos) << "DBSync and the screen\n"
                                                                  << errors;
    // Not a single note was written, not even LibInit.
    EXPECT_EQ(transcript().find("note "), std::string::npos) << transcript();
}

TEST_F(PluginTest, OnlyTheExportsOfTheLibraryAreVisible) {
    // Option -D lists the dynamic symbols and --defined-only drops those the library merely
    // imports, leaving the names another program can look up.
    const std::string command = std::string("nm -D --defined-only ") + QUARN_PLUGIN_FILE;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, kind, name;
        // A line counts only if it has address, kind and name. The kind is ignored, so an exported
        // variable or a weak symbol would also show up as an unexpected name.
        if (fields >> address >> kind >> name) exported.insert(name);
    }
    // pclose returns the command's exit status; a failed nm stops the test here instead of
    // appearing as missing exports.
    ASSERT_EQ(::pclose(pipe), 0);
    std::set<std::string> expected = {"DBSync", "Ex_F_DigitacaoPedido", "LibExit"};
    expected.insert(std::begin(kPrintExports), std::end(kPrintExports));
    // 3 + 38 = 41. A name repeated in kPrintExports would vanish in the set without notice, and
    // this count exposes it.
    EXPECT_EQ(expected.size(), 41u);
    // Equality works both ways: a lost export fails, and so does any extra symbol that becomes
    // visible.
    EXPECT_EQ(exported, expected);
}

}  // namespace
