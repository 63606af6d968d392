// A process killed (kill -9) at a random moment while it writes: every file passes SQLite's
// integrity check, no block or script is partly there, and every commit that returned is there.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/erpdb/TestDatabase.h"

// Handed to posix_spawn so that the console inherits the password variable set by the script test.
extern char** environ;

namespace erpdb::testing {
namespace {

namespace fs = std::filesystem;

// Trials per kind (blocks, console scripts): 120 kills in all.
constexpr int kTrials = 60;
// The order matters: idsPerTable returns its sets in this order, and the script test picks a table
// by row % 3.
constexpr const char* kTables[] = {"QUARN.T_QUEDA", "QUARN_VEN.T_QUEDA", "QUARN_FIN.T_QUEDA"};

// One database serves all trials of a test, so damage done by an early kill is still there for the
// later trials and the final checks. IDs must therefore not repeat between trials, as they are
// primary keys.
class CrashTest : public ::testing::Test {
  protected:
    CrashTest() {
        std::string ddl;
        for (const char* table : kTables)
            ddl += std::string("CREATE TABLE ") + table +
                   " (ID NUMBER(10) PRIMARY KEY, TEXTO VARCHAR2(200));";
        Database::applySchema(db_.folder(), ddl, "crash-test.sql");
    }

    // The IDs of each table, read by the fixture's session (its statements end, so it reads the
    // latest commits).
    std::vector<std::set<std::int64_t>> idsPerTable() {
        std::vector<std::set<std::int64_t>> out;
        for (const char* table : kTables) {
            std::set<std::int64_t> ids;
            for (const auto& row :
                 db_.connection().execute(std::string("SELECT ID FROM ") + table).rows)
                ids.insert(row.at(0).asInteger());
            out.push_back(std::move(ids));
        }
        return out;
    }

    void expectEveryFileIntact() const {
        for (const char* file : {"erp.db", "sequences.db", "accounts.db"}) {
            sqlite3* raw = nullptr;
            // Without the CREATE flag a missing file fails to open, instead of being made anew and
            // passing the check as an empty database.
            ASSERT_EQ(sqlite3_open_v2((db_.folder() / file).c_str(), &raw, SQLITE_OPEN_READWRITE,
                                      nullptr),
                      SQLITE_OK);
            // Waits up to five seconds for a lock held by another connection instead of failing at
            // once.
            sqlite3_busy_timeout(raw, 5000);
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &q, nullptr);
            ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
            // An intact file gives the single row "ok"; otherwise the first row describes a
            // problem and appears in the failure.
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok") << file;
            sqlite3_finalize(q);
            sqlite3_close(raw);
        }
    }

    TestDatabase db_;
    // Seeded afresh, so each run of the tests kills at different moments.
    std::mt19937 random_{std::random_device{}()};
};

// A block that writes one row to each of the three schemas, committed on its own.
std::string blockFor(std::int64_t id) {
    std::string block = "BEGIN\n";
    for (const char* table : kTables)
        block += std::string("  INSERT INTO ") + table + " (ID, TEXTO) VALUES (" +
                 std::to_string(id) + ", RPAD('x', 150, 'y'));\n";
    return block + "END;";
}

// The child: runs blocks one after the other and writes each ID to `reported` once its commit
// has returned; killed by the parent, it never ends by itself.
[[noreturn]] void writeBlocksUntilKilled(const fs::path& folder, std::int64_t firstId,
                                         int reported) {
    // The child logs on for itself after the fork, because an SQLite connection must not be
    // carried across a fork.
    auto c = Connection::open(folder, TestDatabase::kUser, TestDatabase::kPassword);
    for (std::int64_t id = firstId;; ++id) {
        c->executeBlock(blockFor(id));
        // Reporting after the commit means the pipe may miss a committed ID but never names an
        // uncommitted one. _exit leaves without running the destructors and exit handlers copied
        // from the parent.
        if (::write(reported, &id, sizeof id) != sizeof id) ::_exit(2);
    }
}

TEST_F(CrashTest, BlocksKilledAtRandomMomentsLeaveNoPartAndLoseNoCommit) {
    // Collected over all trials and checked at the end, so a commit lost to a later crash is
    // noticed too.
    std::set<std::int64_t> committed;
    for (int trial = 0; trial < kTrials; ++trial) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        // Trial 3 starts at 300000, for example; a child would need 100000 commits to run into the
        // next trial's range.
        const std::int64_t firstId = trial * 100000LL;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            writeBlocksUntilKilled(db_.folder(), firstId, pipe[1]);
        }
        ::close(pipe[1]);
        std::int64_t id = 0;
        // Blocks until the first commit is reported, so the random delay starts with a child
        // already writing, not one still logging on. Since the parent has closed its own write
        // end, a child that dies early gives end of file here, not a hang.
        ASSERT_EQ(::read(pipe[0], &id, sizeof id), static_cast<ssize_t>(sizeof id));  // it writes
        committed.insert(id);
        std::this_thread::sleep_for(std::chrono::microseconds(random_() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Death by signal is required; a child that left through _exit(2) fails the trial.
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;
        // IDs reported before the kill are still in the pipe. With every write end closed, read
        // returns 0 once they are drained and the loop ends.
        while (::read(pipe[0], &id, sizeof id) == static_cast<ssize_t>(sizeof id))
            committed.insert(id);
        ::close(pipe[0]);
    }
    expectEveryFileIntact();
    const auto ids = idsPerTable();
    EXPECT_EQ(ids[0], ids[1]);  // no block is partly there
    EXPECT_EQ(ids[0], ids[2]);
    // Checked in one direction only: a block may have committed just before the kill without its
    // ID being reported.
    for (std::int64_t id : committed) {
        EXPECT_TRUE(ids[0].count(id)) << "a committed block is gone: " << id;
    }
}

TEST_F(CrashTest, ConsoleScriptsKilledAtRandomMomentsAreAllThereOrNotAtAll) {
    constexpr int kRows = 40;
    const fs::path script = db_.folder() / "script.sql";
    setenv("QUARN_DB_PASSWORD", TestDatabase::kPassword, 1);
    int whole = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        {
            // The inner scope closes the stream, so the whole script is on disk before the console
            // opens it.
            std::ofstream out(script);
            for (int row = 0; row < kRows; ++row) {
                // The 40 rows spread as 14, 13 and 13 over the three schemas, and the script has
                // no COMMIT between them. Trial 2 uses IDs 2000 to 2039.
                const char* table = kTables[row % 3];
                out << "INSERT INTO " << table << " (ID, TEXTO) VALUES (" << trial * 1000 + row
                    << ", RPAD('s', 150, 't'));\n";
            }
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The script becomes the console's standard input.
        posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {QUARN_ERPDB_SQL_CONSOLE, "--db", db_.folder().string(),
                                         "--user", TestDatabase::kUser};
        std::vector<char*> argv;
        // These pointers refer into the strings of args, which must stay unchanged until the
        // spawn; the list must end with a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The delay of up to 0.4 seconds includes the console's start, so a kill before the first
        // insert is a valid outcome.
        std::this_thread::sleep_for(std::chrono::microseconds(random_() % 400000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A console that ended before the kill stays a zombie until waitpid, so the signal does
        // not alter its exit status.
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        whole += finished ? 1 : 0;

        std::size_t present = 0;
        for (const auto& ids : idsPerTable()) {
            for (int row = 0; row < kRows; ++row) present += ids.count(trial * 1000 + row);
        }
        // A killed console may still have all 40 rows, if the kill came between its commit and its
        // exit.
        EXPECT_TRUE(present == 0 || present == static_cast<std::size_t>(kRows))
            << "trial " << trial << ": " << present << " rows of the script";
        if (finished) {
            EXPECT_EQ(present, static_cast<std::size_t>(kRows)) << "trial " << trial;
        }
    }
    unsetenv("QUARN_DB_PASSWORD");
    expectEveryFileIntact();
    // Printed rather than checked, because the number depends on the speed of the machine.
    std::cout << "scripts that finished before the kill: " << whole << " of " << kTrials << "\n";
}

}  // namespace
}  // namespace erpdb::testing
