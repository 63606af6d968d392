// Sessions that write at the same time: each waits for the other's write lock instead of failing,
// up to its lock wait, and then fails with Oracle's lock-timeout text.

#include <thread>

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

class ConcurrencyTest : public EngineTest {};

// Reads the highest ID and writes the next one: two such blocks that ran interleaved would give
// a duplicate key, and a read lock upgraded too late a busy error.
constexpr const char* kReadThenWrite =
    "BEGIN\n"
    "  :n := (SELECT MAX(ID) FROM QUARN_VEN.T_ENGINE);\n"
    "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (:n + 1, 'escritor');\n"
    "END;";

TEST_F(ConcurrencyTest, TwoWritersOfReadThenWriteBlocksBothFinishEveryBlock) {
    constexpr int kBlocks = 200;
    auto writer = [this](std::vector<std::string>* errors) {
        auto c = db_.connect();
        for (int i = 0; i < kBlocks; ++i) {
            try {
                c->executeBlock(kReadThenWrite, {{"n", Value()}});
            } catch (const Error& e) {
                errors->push_back(e.what());
            }
        }
    };
    std::vector<std::string> first, second;
    std::thread a(writer, &first), b(writer, &second);
    a.join();
    b.join();
    EXPECT_EQ(first, std::vector<std::string>{});
    EXPECT_EQ(second, std::vector<std::string>{});
    EXPECT_EQ(rows("SELECT COUNT(*), MAX(ID) FROM QUARN_VEN.T_ENGINE"),
              std::vector<std::string>{"404|404"});
}

TEST_F(ConcurrencyTest, AWriterHeldLongerThanTheLockWaitGetsTheTimeoutText) {
    Database::setLockWait(db_.folder(), std::chrono::milliseconds(150));
    auto holder = db_.connect();
    auto waiter = db_.connect();
    holder->begin();  // takes the write lock at once
    holder->execute("SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE");
    auto started = std::chrono::steady_clock::now();
    try {
        waiter->executeBlock(kReadThenWrite, {{"n", Value()}});
        ADD_FAILURE() << "the waiting writer should have timed out";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ORA-30006: resource busy; acquire with WAIT timeout expired");
    }
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_FALSE(waiter->inTransaction());
    holder->rollback();
    // Once the holder is done the same block runs.
    waiter->executeBlock(kReadThenWrite, {{"n", Value()}});
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 5);
}

}  // namespace
}  // namespace erpdb::testing
