// The console erpdb-sql as a user runs it: a demo database, statements from -e and standard
// input, rows as tab-separated text, errors as one line and a failing exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/erpdb/TestDatabase.h"

extern char** environ;

namespace erpdb::testing {
namespace {

struct ConsoleRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the console with `args`, feeding `input` on standard input.
ConsoleRun console(const std::filesystem::path& work, std::vector<std::string> args,
                   const std::string& input = "") {
    auto inPath = work / "stdin.txt", outPath = work / "stdout.txt", errPath = work / "stderr.txt";
    std::ofstream(inPath) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    args.insert(args.begin(), QUARN_ERPDB_SQL_CONSOLE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ConsoleRun r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

TEST(ConsoleTest, CreatesTheDemoAndRunsStatementsAsTheDemoUser) {
    TestDatabase scratch;
    std::string demo = (scratch.folder() / "demo").string();
    unsetenv("QUARN_DB_PASSWORD");
    ConsoleRun r = console(scratch.folder(),
                           {"--create-demo", demo, "--user", "DEMO", "-e",
                            "SELECT COUNT(*) AS EMPRESAS FROM QUARN_FIS.EMPRESA WHERE 1 = 0"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "EMPRESAS\n0\n");
    // A second run reuses the database.
    r = console(scratch.folder(),
                {"--create-demo", demo, "-e", "SELECT USER, 'a\tb' AS T FROM DUAL"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "USER\tT\nDEMO\ta\\tb\n");
}

TEST(ConsoleTest, ReadsScriptsWithBlocksFromStandardInputAndStopsAtTheFirstError) {
    TestDatabase db;
    setenv("QUARN_DB_PASSWORD", TestDatabase::kPassword, 1);
    ConsoleRun r =
        console(db.folder(), {"--db", db.folder().string(), "--user", "tester"},
                "INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10);\n"
                "BEGIN\n  INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 20);\nEND;\n/\n"
                "SELECT NUMERO FROM QUARN.CLAUSULA_IN ORDER BY 1;\n"
                "SELECT * FROM QUARN.NAO_EXISTE;\n"
                "SELECT 1 FROM DUAL;\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "NUMERO\n10\n20\n");
    EXPECT_EQ(r.err,
              "erpdb-sql: line 7: ORA-00942: table or view does not exist: QUARN.NAO_EXISTE\n");

    setenv("QUARN_DB_PASSWORD", "wrong", 1);
    r = console(db.folder(),
                {"--db", db.folder().string(), "--user", "tester", "-e", "SELECT 1 FROM DUAL"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "erpdb-sql: ORA-01017: invalid username/password; logon denied\n");
    unsetenv("QUARN_DB_PASSWORD");
}

std::int64_t countOf(TestDatabase& db, const std::string& table) {
    return db.connect()->execute("SELECT COUNT(*) FROM " + table).rows.at(0).at(0).asInteger();
}

TEST(ConsoleTest, StatementsStayInOneTransactionUntilCommitOrRollback) {
    TestDatabase db({.demoSeed = true});
    const std::int64_t itens = countOf(db, "QUARN_VEN.ITEM_PEDIDO");
    ASSERT_GT(itens, 0);
    setenv("QUARN_DB_PASSWORD", TestDatabase::kPassword, 1);
    std::vector<std::string> login = {"--db", db.folder().string(), "--user", "tester"};

    // DELETE then ROLLBACK keeps the rows, and the statements between see the transaction.
    ConsoleRun r = console(db.folder(), login,
                           "DELETE FROM QUARN_VEN.ITEM_PEDIDO;\n"
                           "SELECT COUNT(*) AS N FROM QUARN_VEN.ITEM_PEDIDO;\n"
                           "ROLLBACK;\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "N\n0\n");
    EXPECT_EQ(countOf(db, "QUARN_VEN.ITEM_PEDIDO"), itens);

    // An error ends the run and takes back what was not committed; a COMMIT before it stays.
    const std::int64_t configs = countOf(db, "QUARN.CONFIG_QUARN");
    r = console(db.folder(), login,
                "INSERT INTO QUARN.CONFIG_QUARN (LIMITE_ITENS_PEDIDO) VALUES (1);\n"
                "COMMIT;\n"
                "INSERT INTO QUARN.CONFIG_QUARN (LIMITE_ITENS_PEDIDO) VALUES (2);\n"
                "SELECT * FROM QUARN.NAO_EXISTE;\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(countOf(db, "QUARN.CONFIG_QUARN"), configs + 1);

    // A normal end commits.
    r = console(db.folder(), login,
                "INSERT INTO QUARN.CONFIG_QUARN (LIMITE_ITENS_PEDIDO) VALUES (3);\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countOf(db, "QUARN.CONFIG_QUARN"), configs + 2);
    unsetenv("QUARN_DB_PASSWORD");
}

// True while another connection holds the database's write lock.
bool writeLockHeld(const std::filesystem::path& folder) {
    sqlite3* probe = nullptr;
    sqlite3_open_v2((folder / "erp.db").c_str(), &probe, SQLITE_OPEN_READWRITE, nullptr);
    const bool held =
        sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_BUSY;
    sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(probe);
    return held;
}

TEST(ConsoleTest, AScriptKilledBeforeItsEndLeavesNothing) {
    TestDatabase db({.demoSeed = true});
    const std::int64_t itens = countOf(db, "QUARN_VEN.ITEM_PEDIDO");
    // Another session holds the sequence file, so the script stops at NEXTVAL after its DELETE
    // until it is killed there.
    sqlite3* sequences = nullptr;
    ASSERT_EQ(sqlite3_open((db.folder() / "sequences.db").c_str(), &sequences), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(sequences, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto inPath = db.folder() / "script.sql";
    std::ofstream(inPath) << "DELETE FROM QUARN_VEN.ITEM_PEDIDO;\n"
                             "SELECT QUARN_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL;\n";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {QUARN_ERPDB_SQL_CONSOLE, "--db", db.folder().string(),
                                     "--user", "tester"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("QUARN_DB_PASSWORD", TestDatabase::kPassword, 1);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("QUARN_DB_PASSWORD");

    // The script's transaction holds the write lock from its first statement; then it waits at
    // NEXTVAL.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!writeLockHeld(db.folder()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(writeLockHeld(db.folder()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    sqlite3_exec(sequences, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(sequences);

    EXPECT_EQ(countOf(db, "QUARN_VEN.ITEM_PEDIDO"), itens);
}

TEST(ConsoleTest, RefusesPasswordsOnTheCommandLine) {
    TestDatabase db;
    ConsoleRun r =
        console(db.folder(), {"--db", db.folder().string(), "--password", TestDatabase::kPassword});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace erpdb::testing
