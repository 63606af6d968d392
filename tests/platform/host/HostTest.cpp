#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/erpdb/Connection.h"
#include "platform/host/PluginHost.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace {

using erpdb::testing::TestDatabase;

TEST(PluginHost, SessionRowsReplaceTheOldOnesInOrder) {
    TestDatabase db;
    auto& conn = db.connection();
    conn.execute(
        "INSERT INTO quarn.quarn_session (name, c_value, n_value) VALUES ('*BDE*STALE', 'x', 1)");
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
    EXPECT_EQ(lines, (std::vector<std::string>{"*BDE*LANGUAGE=3", "*BDE*SERVER NAME=srv",
                                               "*BDE*USER NAME=U", "*BDE*PASSWORD=p",
                                               "*BDE*DEFAULT COMPANY=1", "*BDE*ENABLE BCD=FALSE"}));
}

TEST(PluginHost, MissingLibraryOrExportIsAHostError) {
    EXPECT_THROW(host::Plugin::load("/nonexistent/K.so"), host::HostError);
    auto plugin = host::Plugin::load(QUARN_PLUGIN_FILE);
    EXPECT_THROW(plugin->openScreen("Ex_F_ConsultaEstoqueVendas", true), host::HostError);
}

// dlsym also finds what the plug-in's libraries define (the C library's exit, the engine's
// SQLite); the host sees only the plug-in's own functions, and opens only its screen exports and
// prints only through its print exports.
TEST(PluginHost, OnlyThePluginsOwnExportsAreReached) {
    auto plugin = host::Plugin::load(QUARN_PLUGIN_FILE);
    for (const char* own : {"DBSync", "LibExit", "Ex_F_DigitacaoPedido"})
        EXPECT_NE(plugin->symbol(own), nullptr) << own;
    for (const char* foreign : {"exit", "malloc", "system", "sqlite3_exec", "Ex_F_Nada"})
        EXPECT_EQ(plugin->symbol(foreign), nullptr) << foreign;
    for (const char* notAScreen : {"exit", "DBSync", "LibExit", "Ex_F_", "Ex_F_Nada"})
        EXPECT_THROW(plugin->openScreen(notAScreen, false), host::HostError) << notAScreen;
    for (const char* print :
         {"ex_impressao_guia_transito_trisdel", "ex_ImpressaoGuiaTransitoPelquin"})
        EXPECT_EQ(reinterpret_cast<void*>(plugin->printExport(print)), plugin->symbol(print))
            << print;
    for (const char* notAPrint :
         {"exit", "DBSync", "Ex_F_DigitacaoPedido", "ex_impressao", "ex_Impressao_Nada"})
        EXPECT_THROW(plugin->printExport(notAPrint), host::HostError) << notAPrint;
}

struct Outcome {
    int status = -1;  // the exit status; -1 when the program did not exit (a signal ended it)
    std::string output;
};

// Runs a shell command line with stderr joined to stdout.
Outcome run(const std::string& command) {
    Outcome result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int raw = ::pclose(pipe);
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    return result;
}

// A host that leaves without LibExit, by unloading the library or by ending the process while
// it is loaded, frees nothing twice and reads nothing freed (the sanitizers end the driver
// otherwise) and leaks nothing.
TEST(PluginUnload, WithoutLibExitTouchesNoFreedMemory) {
    TestDatabase db;
    for (const char* ending : {"dlclose", "exit"}) {
        SCOPED_TRACE(ending);
        const Outcome r =
            run(std::string("ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ") +
                "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 " + QUARN_UNLOAD_DRIVER + " " +
                QUARN_PLUGIN_FILE + " " + db.folder().string() + " " + TestDatabase::kUser + " " +
                TestDatabase::kPassword + " " + ending);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
    }
}

std::string erpHost(const std::filesystem::path& folder, const std::string& more = "") {
    return std::string(QUARN_ERP_HOST) + " --db '" + folder.string() + "' " + more;
}

// --open calls a screen export the plug-in itself defines, or nothing: a name of another library
// (the C library's exit crashed the host), another export of the plug-in, or an unknown name
// ends the host with status 1 and the reason, after the plug-in was shut down.
TEST(ErpHost, OpensOnlyTheLibrarysOwnScreens) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        // clang-format off
        {"exit", "exit is not a screen export"},
        {"DBSync", "DBSync is not a screen export"},
        {"LibExit", "LibExit is not a screen export"},
        {"Ex_F_ConsultaEstoqueVendas", "K20417_PV30611.so has no export Ex_F_ConsultaEstoqueVendas"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(
            erpHost(folder, std::string("--plugin ") + QUARN_PLUGIN_FILE + " --open " + c.name));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(std::string("erp-host: ") + c.reason), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("called "), std::string::npos) << r.output;
    }
}

// A desktop run writes nothing of Qt's own to standard error: the host's "--plugin FILE" is not
// taken for a Qt plug-in to load, and without a login session's runtime directory the host
// gives Qt a private one (and removes it).
TEST(ErpHost, TheDesktopRunsQuietly) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const Outcome r =
        run("env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen " +
            erpHost(folder, std::string("--plugin ") + QUARN_PLUGIN_FILE + " --desktop"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("loaded "), std::string::npos) << r.output;
    for (const char* noise : {"No such plugin", "XDG_RUNTIME_DIR", "QStandardPaths"})
        EXPECT_EQ(r.output.find(noise), std::string::npos) << r.output;
}

// --desktop on a machine without a display says so and ends with status 1 before loading
// anything; headless (the default) runs there as always.
TEST(ErpHost, TheDesktopWithoutADisplayIsAnError) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const Outcome desktop =
        run(noDisplay + erpHost(folder, std::string("--plugin ") + QUARN_PLUGIN_FILE +
                                            " --open Ex_F_DigitacaoPedido --desktop"));
    EXPECT_EQ(desktop.status, 1) << desktop.output;
    EXPECT_NE(desktop.output.find("erp-host: --desktop"), std::string::npos)
        << desktop.output;  // needs a display
    EXPECT_EQ(desktop.output.find("loaded "), std::string::npos) << desktop.output;
    const Outcome headless =
        run(noDisplay + erpHost(folder, std::string("--plugin ") + QUARN_PLUGIN_FILE +
                                            " --open Ex_F_DigitacaoPedido"));
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("called Ex_F_DigitacaoPedido"), std::string::npos)
        << headless.output;
}

// A database folder the host cannot read is an error naming it; nothing is created in its place.
// As root the host runs without the capabilities that override file modes, so a folder of mode
// 000 is unreadable to it while the build tree (owned by root, of any mode) stays readable.
TEST(ErpHost, AnUnreadableDatabaseFolderIsAnErrorNamingIt) {
    TestDatabase scratch;
    const auto locked = scratch.folder() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const std::string withoutModeOverride =
        ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search " : "";
    const std::filesystem::path underAFile = scratch.folder() / "erp.db" / "db";
    struct Case {
        std::filesystem::path folder;
        std::string prefix;
        const char* reason;
    };
    const Case cases[] = {
        // clang-format off
        {locked, withoutModeOverride, "Permission denied"},
        {locked / "db", withoutModeOverride, "Permission denied"},
        {underAFile, "", "Not a directory"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const Outcome r = run(c.prefix + erpHost(c.folder));
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("erp-host: cannot read the database folder " + c.folder.string() +
                                ": " + c.reason),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("created"), std::string::npos) << r.output;
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

// The main job: the host on a fresh folder creates the demo database, loads the library, hands
// over the session and unloads it, saying what it did.
TEST(ErpHost, RunsTheLibraryOnAFreshDemoDatabase) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const auto transcript = scratch.folder() / "transcript.txt";
    const std::string command = std::string(QUARN_ERP_HOST) + " --db " + folder.string() +
                                " --plugin " + QUARN_PLUGIN_FILE +
                                " --open Ex_F_DigitacaoPedido --transcript " + transcript.string() +
                                " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    EXPECT_EQ(::pclose(pipe), 0) << output;
    for (const char* step :
         {"created demo database", "logged on as DEMO", "loaded K20417_PV30611.so",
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

// Opens the order list modally through the host on a fresh demo database, the scripted user
// answering as `answers` says; gives the transcript (the host must end with status 0).
std::string scriptedOrderList(const TestDatabase& scratch, const std::string& answers,
                              const std::string& hostOptions = "") {
    const auto answersFile = scratch.folder() / "answers.txt";
    const auto transcript = scratch.folder() / "transcript.txt";
    std::ofstream(answersFile) << answers;
    const Outcome r =
        run(erpHost(scratch.folder() / "demo",
                    hostOptions + " --plugin " + QUARN_PLUGIN_FILE +
                        " --open Ex_F_DigitacaoPedido --modal --answers " + answersFile.string() +
                        " --transcript " + transcript.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(transcript);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The main job's script: the user searches the list and opens today's demo order in the order
// form, which shows its number, customer and agent; then leaves both.
TEST(ErpHost, TheScriptedUserOpensTheDemoOrder) {
    TestDatabase scratch;
    const std::string t =
        scriptedOrderList(scratch, "click:B_Localiza\nclick:B_Altera\nCancel\nCancel\n");
    for (const char* line : {"click B_Localiza\n", "click B_Altera\n",
                             "form F_DigitacaoPedidoDetalhe class=TF_DigitacaoPedidoDetalhe "
                             "caption=\"Detalhe Pedido\"\n",
                             "  DBText13 \"120\"\n", "  DBText2 \"Supermercado Bom Preço Ltda\"\n",
                             "form-end F_DigitacaoPedidoDetalhe result=Cancel\n",
                             "form-end F_DigitacaoPedido result=Cancel\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
}

// The main job's credit request: in today's demo order the user asks for a new credit limit of
// its customer; the built library saves the request with the order's origin.
TEST(ErpHost, TheScriptedUserAsksACreditLimitOnTheDemoOrder) {
    TestDatabase scratch;
    const std::string t = scriptedOrderList(scratch,
                                            "click:B_Localiza\nclick:B_Altera\nclick:B_"
                                            "SolicitaCredito\nclick:B_Grava\nCancel\nCancel\n");
    for (const char* line :
         {"click B_SolicitaCredito\n",
          "form F_Solicita_Alteracao_Limite_Credito_Detalhe "
          "class=TF_Solicita_Alteracao_Limite_Credito_Detalhe caption=\"Detalhes Solicitação de "
          "Limite de Crédito\"\n",
          "click B_Grava\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    const auto folder = scratch.folder() / "demo";
    auto connection =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    const auto rows = connection
                          ->execute(
                              "SELECT ORIGEM, SITUACAO, USUARIO, CODIGO_CLIENTE "
                              "FROM QUARN_FIN.LIMITE_SOLICITACAO")
                          .rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at(0).asText(), "PD");
    EXPECT_EQ(rows.front().at(1).asText(), "P");
    EXPECT_EQ(rows.front().at(2).asText(), "DEMO");
    EXPECT_EQ(rows.front().at(3).asInteger(), 101);
}

// The whole road through the built library: the user opens today's open demo order and closes
// it (the header saved with its checks, the duplicate-delivery question answered Yes at each
// save, the close block run); the database then holds the order closed.
TEST(ErpHost, TheScriptedUserClosesTheDemoOrder) {
    TestDatabase scratch;
    const std::string t = scriptedOrderList(
        scratch,
        "click:B_Localiza\nclick:B_Altera\nclick:B_FecharPedido\nYes\nYes\nYes\nCancel\nCancel\n");
    EXPECT_NE(t.find("click B_FecharPedido\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    EXPECT_EQ(t.find("(unscripted)"), std::string::npos) << t;
    const auto folder = scratch.folder() / "demo";
    auto connection =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    const auto rows = connection
                          ->execute(
                              "SELECT FECHADO FROM QUARN_VEN.PEDIDO WHERE NUMERO_PEDIDO = '120' "
                              "AND CODIGO_EMPRESA = 1")
                          .rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().front().asInteger(), 1);
}

// A load list through the built library: in company 1 (loading order) the user opens the load
// list screen from the list, adds every order to a new list and releases it to expedition.
TEST(ErpHost, TheScriptedUserLoadsEveryOrderAndReleasesTheList) {
    TestDatabase scratch;
    const std::string t = scriptedOrderList(scratch,
                                            "click:B_Localiza\nclick:B_Carregamento\nclick:b_"
                                            "Adiciona_Todos\nYes\nclick:b_Enviar\nclick:B_"
                                            "Sair\nCancel\n");
    for (const char* line : {"form F_AdicionaPedidoRomaneioCarregamento class=TF_Single_Form5 "
                             "caption=\"-\"\n",
                             "click b_Adiciona_Todos\n", "click b_Enviar\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    EXPECT_EQ(t.find("(unscripted)"), std::string::npos) << t;
    const auto folder = scratch.folder() / "demo";
    auto connection =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    const auto rows =
        connection
            ->execute(
                "SELECT R.EXPEDIDO, R.CODIGO_EMPRESA, (SELECT COUNT(*) FROM QUARN_VEN.PEDIDO P "
                "WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) FROM QUARN_VEN.ROMANEIO R "
                "WHERE USUARIO_VISTO = 'DEMO'")
            .rows;
    ASSERT_EQ(rows.size(), 1u) << "one list";
    EXPECT_EQ(rows.front().at(0).asInteger(), 1);
    EXPECT_EQ(rows.front().at(1).asInteger(), 1);
    EXPECT_GT(rows.front().at(2).asInteger(), 0) << "the period's demo orders are on it";
}

// The main job through the built library: the user starts a new order, types its agent and its
// customer; the customer's exit fills every other header field, saves the header and opens the
// item form for the first item, which the user leaves.
TEST(ErpHost, TheScriptedUserTypesANewOrderFromAgentToFirstItem) {
    TestDatabase scratch;
    const std::string t = scriptedOrderList(
        scratch,
        "click:B_Novo\ntype:DBEdit1=201\ntype:DBEdit4=103\nCancel\nNo\nCancel\nNo\nCancel\n");
    for (const char* line : {"type DBEdit1 \"201\"\n", "type DBEdit4 \"103\"\n",
                             "form F_DigitacaoPedidoDetalheProduto"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    const auto folder = scratch.folder() / "demo";
    auto connection =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    const auto rows =
        connection
            ->execute(
                "SELECT SEQUENCIAL_CATEGORIA_PEDIDO || '/' || SEQUENCIAL_TABELA_PRECO "
                "|| '/' || SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || "
                "ID_ESPECIE_COBRANCA FROM QUARN_VEN.PEDIDO WHERE CODIGO_CLIENTE = 103")
            .rows;
    ASSERT_EQ(rows.size(), 1u) << t;
    EXPECT_EQ(rows.front().front().asText(), "1/1/1/1");
}

// The main job through the built library: the user opens the demo store-chain order, whose
// distribution tab lists its items, then "Destinos", which lists the chain's stores with the two
// the order distributes to ticked, and the cut list; then leaves them all.
TEST(ErpHost, TheScriptedUserOpensTheDemoChainOrdersDestinations) {
    TestDatabase scratch;
    const std::string t = scriptedOrderList(
        scratch,
        "type:Word_Search=130\nclick:B_Localiza\nclick:B_Altera\nclick:btnDestinos\n"
        "Cancel\nclick:btnListaCortesProdutos\nCancel\nCancel\nCancel\n");
    for (const char* line :
         {"  cxGridDistribuicaoRedeDBBTV row 1: Produto=\"1001\" Descrição=\"Picanha Bovina "
          "Resfriada\"",
          "form F_DigitacaoPedidoDetalhesRedeLojas class=TF_Single_Form5 caption=\"Redes Lojas\"\n",
          "  cxGridRedesLojasDBTV row 1: SELECIONADO=\"1\" Código=\"111\"",
          "  cxGridRedesLojasDBTV row 2: SELECIONADO=\"1\" Código=\"112\"",
          "  cxGridRedesLojasDBTV row 4: SELECIONADO=\"0\" Código=\"113\"",
          "form-end F_DigitacaoPedidoDetalhesRedeLojas result=Cancel\n",
          "form F_DigitacaoPedidoListaCortesProdutos class=TF_Single_Form5 caption=\"Lista de "
          "Cortes de Produtos\"\n",
          "form-end F_DigitacaoPedidoDetalhe result=Cancel\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    EXPECT_EQ(t.find("(unscripted)"), std::string::npos) << t;
}

// The main job through the built library: in company 2, which makes cuts, the user opens today's
// demo order with pending cuts and its cut list, which shows the cuts still to be recovered.
TEST(ErpHost, TheScriptedUserListsTheDemoOrdersPendingCuts) {
    TestDatabase scratch;
    const std::string t =
        scriptedOrderList(scratch,
                          "type:Word_Search=131\nclick:B_Localiza\nclick:B_"
                          "Altera\nclick:btnListaCortesProdutos\nCancel\nCancel\nCancel\n",
                          "--company 2");
    for (const char* line :
         {"click btnListaCortesProdutos\n",
          "form F_DigitacaoPedidoListaCortesProdutos class=TF_Single_Form5 caption=\"Lista de "
          "Cortes de Produtos\"\n",
          "  cxGridPendentesDBBandedTableView1 row 1: ...=\"0\" Código=\"1002\" "
          "Descrição=\"Alcatra Bovina Resfriada\" Pedido=\"131\" Qtde=\"0\" KG=\"10,500\" "
          "Unid.=\"KG\" Vlr. Unit.=\"42,5000\" Vlr. Total Item=\"446,25\"",
          "  cxGridPendentesDBBandedTableView1 row 2: ...=\"0\" Código=\"2001\" "
          "Descrição=\"Linguiça Toscana 5 kg\" Pedido=\"131\" Qtde=\"6\" KG=\"0,000\" "
          "Unid.=\"UN\" Vlr. Unit.=\"89,0000\" Vlr. Total Item=\"534,00\"",
          "form-end F_DigitacaoPedidoListaCortesProdutos result=Cancel\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    EXPECT_EQ(t.find("(unscripted)"), std::string::npos) << t;
}

// The text of a file as it stands now ("" when missing).
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits (up to a minute) until `file` holds `text`.
bool waitFor(const std::filesystem::path& file, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (contentOf(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Two clerks on one database: the first keeps the order list open, searching and opening
// today's demo order again and again; meanwhile the second closes that order and saves it. The
// second's save goes through (an open screen holds no lock), and the first clerk's next search
// shows the order closed.
TEST(ErpHost, TwoHostsOnOneDatabaseTheSecondSavesWhileTheFirstHasTheListOpen) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    erpdb::Database::createDemo(folder);
    const auto firstAnswers = scratch.folder() / "first-answers.txt";
    const auto firstTranscript = scratch.folder() / "first-transcript.txt";
    {
        std::ofstream out(firstAnswers);
        for (int round = 0; round < 5000; ++round)
            out << "click:B_Localiza\nclick:B_Altera\nCancel\n";
    }
    const std::string firstCommand = erpHost(
        folder, std::string("--plugin ") + QUARN_PLUGIN_FILE +
                    " --open Ex_F_DigitacaoPedido --modal --answers " + firstAnswers.string() +
                    " --transcript " + firstTranscript.string() + " > /dev/null 2>&1");
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + firstCommand).c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string before = "txtSituacaoPedido \"Incompleto\"";
    const bool listOpen = waitFor(firstTranscript, before);
    EXPECT_TRUE(listOpen) << contentOf(firstTranscript);

    const auto secondAnswers = scratch.folder() / "second-answers.txt";
    const auto secondTranscript = scratch.folder() / "second-transcript.txt";
    std::ofstream(secondAnswers) << "click:B_Localiza\nclick:B_Altera\nclick:B_"
                                    "FecharPedido\nYes\nYes\nYes\nCancel\nCancel\n";
    const Outcome second = run(
        erpHost(folder, std::string("--plugin ") + QUARN_PLUGIN_FILE +
                            " --open Ex_F_DigitacaoPedido --modal --answers " +
                            secondAnswers.string() + " --transcript " + secondTranscript.string()));
    EXPECT_EQ(second.status, 0) << second.output;
    const std::string saved = contentOf(secondTranscript);
    EXPECT_NE(saved.find("click B_FecharPedido\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("form F_Erro"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("(unscripted)"), std::string::npos) << saved;

    EXPECT_TRUE(waitFor(firstTranscript, "txtSituacaoPedido \"Pendente\""))
        << "the first clerk's searches never showed the closed order";
    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the first host ended before the second saved";
    EXPECT_EQ(contentOf(firstTranscript).find("form F_Erro"), std::string::npos);

    auto connection =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    const auto rows = connection
                          ->execute(
                              "SELECT FECHADO FROM QUARN_VEN.PEDIDO WHERE NUMERO_PEDIDO = '120' "
                              "AND CODIGO_EMPRESA = 1")
                          .rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().front().asInteger(), 1);
}

// --print: a demo order's guide through the library's export, written where --pdf says; a
// failed print (the stand-alone guide on the certificate form) makes the host say so and end
// with status 1.
TEST(ErpHost, PrintsADemoOrdersGuideToAPdf) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const auto pdf = scratch.folder() / "guia.pdf";
    const auto run = [&](const std::string& exportName, int expectedStatus) {
        const std::string command = std::string(QUARN_ERP_HOST) + " --db " + folder.string() +
                                    " --plugin " + QUARN_PLUGIN_FILE + " --print " + exportName +
                                    " --orders 5 --pdf " + pdf.string() + " --transcript " +
                                    (scratch.folder() / "t.txt").string() + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char buffer[512];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        const int status = pipe == nullptr ? -1 : ::pclose(pipe);
        EXPECT_EQ(WEXITSTATUS(status), expectedStatus) << output;
        return output;
    };
    const std::string printed = run("ex_ImpressaoGuiaTransitoPelquin", 0);
    EXPECT_NE(printed.find("ex_ImpressaoGuiaTransitoPelquin: printed 1 page(s) to " + pdf.string()),
              std::string::npos)
        << printed;
    EXPECT_TRUE(std::filesystem::exists(pdf));
    const std::string failed = run("ex_impressao_guia_transito_avulso_kolvane", 1);
    EXPECT_NE(
        failed.find(
            "print failed: TF_CertificadoInspecao: componente Q_Certificado_Avulsa não encontrado"),
        std::string::npos)
        << failed;
}

// The main job's order print: the user marks today's two demo orders, prints the "Venda" layout
// to a PDF through the print dialog's print to a file, and both orders are on its page, marked
// printed in the database.
TEST(ErpHost, TheScriptedUserPrintsTodaysOrdersToAPdf) {
    TestDatabase scratch;
    const auto pdf = scratch.folder() / "pedidos.pdf";
    const std::string t = scriptedOrderList(
        scratch,
        "click:B_Localiza\nclick:b_SelecionarTodos\nclick:B_Print\nclick:B_Imprime\n"
        "print:file:" +
            pdf.string() + "\nCancel\nCancel\n");
    EXPECT_NE(t.find("print title=\"Impressão de Pedidos\" answer=file"), std::string::npos) << t;
    EXPECT_EQ(t.find("form F_Erro"), std::string::npos) << t;
    ASSERT_TRUE(std::filesystem::exists(pdf)) << t;
    std::string text;
    {
        FILE* pipe = ::popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r");
        char buffer[512];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            text += buffer;
        if (pipe != nullptr) ::pclose(pipe);
    }
    for (const char* expected : {"Pedidos de Venda", "105", "120", "Linguiça Toscana 5 kg"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    const auto folder = scratch.folder() / "demo";
    auto session =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    const auto printed = session->execute(
        "SELECT NUMERO_PEDIDO FROM QUARN_VEN.PEDIDO WHERE IMPRESSO = 1 ORDER BY 1");
    ASSERT_EQ(printed.rows.size(), 2u);
    EXPECT_EQ(printed.rows[0].at(0).asText(), "105");
    EXPECT_EQ(printed.rows[1].at(0).asText(), "120");
}

// Input the host cannot use ends it with a message and status 2 (the command line) or 1 (what
// the plug-in offers), never with a signal: numbers past the largest the database holds, a
// print of anything but the plug-in's own print exports, an answers file that cannot be read
// (the plug-in, unable to start without it, is then never loaded).
TEST(ErpHost, BadInputEndsWithAMessageAndAStatus) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const std::string plugin = std::string(" --plugin ") + QUARN_PLUGIN_FILE;
    const std::string tooLarge = "99999999999999999999";
    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        // clang-format off
        {"--print ex_ImpressaoGuiaTransitoPelquin --orders 5," + tooLarge, 2, "--orders takes order numbers"},
        {"--print ex_ImpressaoGuiaTransitoPelquin --orders 5 --document " + tooLarge, 2, "--document takes one number"},
        {plugin + " --print DBSync --orders 5", 1, "DBSync is not a print export (ex_impressao... or ex_Impressao...)"},
        {plugin + " --print exit --orders 5", 1, "exit is not a print export"},
        {plugin + " --print Ex_F_DigitacaoPedido --orders 5", 1, "Ex_F_DigitacaoPedido is not a print export"},
        {plugin + " --print ex_impressao --orders 5", 1, "ex_impressao is not a print export"},
        {plugin + " --print ex_impressao_nada --orders 5", 1, "K20417_PV30611.so has no export ex_impressao_nada"},
        // clang-format on
        {plugin + " --open Ex_F_DigitacaoPedido --answers " +
             (scratch.folder() / "missing.txt").string(),
         2,
         "cannot read the answers file " + (scratch.folder() / "missing.txt").string() +
             ": No such file or directory"},
        {plugin + " --open Ex_F_DigitacaoPedido --answers " + scratch.folder().string(), 2,
         "cannot read the answers file " + scratch.folder().string() + ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome r = run(erpHost(folder, c.arguments));
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find("erp-host: " + c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("called "), std::string::npos) << r.output;
    }
    const Outcome unreadable =
        run(erpHost(folder, plugin + " --answers " + scratch.folder().string()));
    EXPECT_EQ(unreadable.output.find("loaded "), std::string::npos) << unreadable.output;
}

// The demo's entry lots as "TIPO_DOCUMENTO NUMERO_DOCUMENTO" lines, in key order.
std::string lotStamps(const std::filesystem::path& folder) {
    auto connection =
        erpdb::Connection::open(folder, "DEMO", erpdb::Database::readDemoPassword(folder));
    std::string stamps;
    for (const auto& row :
         connection
             ->execute("SELECT NVL(TIPO_DOCUMENTO, '-') || ' ' || NVL(NUMERO_DOCUMENTO, 0) "
                       "FROM QUARN_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")
             .rows)
        stamps += row.at(0).asText() + "\n";
    return stamps;
}

// A guide whose PDF cannot be written changes nothing: a path where no file can be created is
// refused before the export runs, and pages that cannot take the path's name (a folder stands
// there) leave the lots as they were; no stray file is left beside the path. Written, the
// same guide stamps its lots.
TEST(ErpHost, APrintWhoseOutputCannotBeWrittenChangesNothing) {
    TestDatabase scratch;
    const auto folder = scratch.folder() / "demo";
    const auto outputs = scratch.folder() / "out";
    std::filesystem::create_directories(outputs / "taken.pdf");
    const auto print = [&](const std::filesystem::path& pdf) {
        return run(erpHost(
            folder,
            std::string("--plugin ") + QUARN_PLUGIN_FILE +
                " --print ex_ImpressaoGuiaTransitoPelquin --orders 5 --document 77 --pdf '" +
                pdf.string() + "' --transcript " + (scratch.folder() / "t.txt").string()));
    };
    ASSERT_EQ(run(erpHost(folder)).status, 0);
    const std::string before = lotStamps(folder);
    ASSERT_EQ(before.find("G 77"), std::string::npos) << before;

    struct Case {
        std::filesystem::path pdf;
        const char* reason;
    };
    const Case cases[] = {
        {scratch.folder() / "missing" / "guia.pdf", "No such file or directory"},
        {outputs / "taken.pdf", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdf.string());
        const Outcome r = print(c.pdf);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("erp-host: cannot write " + c.pdf.string() + ": " + c.reason),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(lotStamps(folder), before);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outputs), {}), 1)
        << "only the folder in the way";

    const Outcome written = print(outputs / "guia.pdf");
    EXPECT_EQ(written.status, 0) << written.output;
    EXPECT_TRUE(std::filesystem::exists(outputs / "guia.pdf"));
    EXPECT_NE(lotStamps(folder).find("G 77"), std::string::npos) << lotStamps(folder);
}

}  // namespace
