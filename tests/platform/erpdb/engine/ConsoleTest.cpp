// The console erpdb-sql as a user runs it: a demo database, statements from -e and standard
// input, rows as tab-separated text, errors as one line and a failing exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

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

TEST(ConsoleTest, RefusesPasswordsOnTheCommandLine) {
    TestDatabase db;
    ConsoleRun r =
        console(db.folder(), {"--db", db.folder().string(), "--password", TestDatabase::kPassword});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace erpdb::testing
