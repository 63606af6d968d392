// Sessions at work at the same time: readers never hold a writer back and read the snapshot of
// their statement's start; writers wait for each other's write lock instead of failing, up to
// their lock wait, and then fail with Oracle's lock-timeout text.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// What session A is doing while session B runs an UPDATE and a COMMIT.
enum class Holding { FinishedStatements, AStatementReadPartWay, AnOpenWriteTransaction };

TEST_F(ConcurrencyTest, ReadersNeverHoldAWriterBackAndReadTheirSnapshot) {
    constexpr auto kWait = std::chrono::milliseconds(400);
    const struct {
        Holding a;
        bool bWaits;
    } cases[] = {{Holding::FinishedStatements, false},
                 {Holding::AStatementReadPartWay, false},
                 {Holding::AnOpenWriteTransaction, true}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        const std::string name = "round " + std::to_string(++round);
        auto a = db_.connect();
        auto b = db_.connect();
        b->setLockWait(kWait);
        // A's screen: its rows read (statements done, one kept prepared for the next search).
        auto search = a->prepare("SELECT ID, NOME FROM QUARN_VEN.T_ENGINE ORDER BY ID");
        while (search->step()) {
        }
        std::vector<std::string> seenPartWay;
        if (c.a == Holding::AStatementReadPartWay) {
            search->reset();
            ASSERT_TRUE(search->step());
            seenPartWay.push_back(search->value(1).asText());
        }
        if (c.a == Holding::AnOpenWriteTransaction) {
            a->begin();
            a->execute("UPDATE QUARN_VEN.T_ENGINE SET VALOR = 1 WHERE ID = 4");
        }

        const auto started = std::chrono::steady_clock::now();
        std::string error;
        try {
            b->begin();
            b->execute("UPDATE QUARN_VEN.T_ENGINE SET NOME = :n WHERE ID = 2",
                       {{"n", Value(name)}});
            b->commit();
        } catch (const Error& e) {
            error = e.what();
        }
        const auto took = std::chrono::steady_clock::now() - started;
        if (c.bWaits) {
            EXPECT_EQ(error, "ORA-30006: resource busy; acquire with WAIT timeout expired");
            EXPECT_GE(took, kWait);
            a->rollback();
            b->execute("UPDATE QUARN_VEN.T_ENGINE SET NOME = :n WHERE ID = 2",
                       {{"n", Value(name)}});
        } else {
            EXPECT_EQ(error, "");
            EXPECT_LT(took, std::chrono::milliseconds(500));
        }
        if (c.a == Holding::AStatementReadPartWay) {
            // Still reading its snapshot: B's commit is not in it, and A cannot write on it.
            while (search->step()) seenPartWay.push_back(search->value(1).asText());
            EXPECT_NE(seenPartWay.at(1), name);
            search->reset();
        }
        // None of A's statements reads any more: A sees B's row and saves on top of it.
        EXPECT_EQ(rowsOf(a->execute("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = 2")),
                  std::vector<std::string>{"'" + name + "'"});
        a->execute("UPDATE QUARN_VEN.T_ENGINE SET VALOR = :r WHERE ID = 3", {{"r", Value(round)}});
        EXPECT_EQ(rows("SELECT VALOR FROM QUARN_VEN.T_ENGINE WHERE ID = 3"),
                  std::vector<std::string>{std::to_string(round)});
    }
}

// A session whose statement still reads an older snapshot cannot write on top of it: it fails at
// once (waiting would not help), and succeeds once that statement is done.
TEST_F(ConcurrencyTest, AWriteFromAnOutdatedSnapshotFailsAtOnce) {
    auto a = db_.connect();
    auto b = db_.connect();
    auto reading = a->prepare("SELECT ID FROM QUARN_VEN.T_ENGINE ORDER BY ID");
    ASSERT_TRUE(reading->step());
    b->execute("UPDATE QUARN_VEN.T_ENGINE SET NOME = 'b' WHERE ID = 2");
    const auto started = std::chrono::steady_clock::now();
    try {
        a->execute("UPDATE QUARN_VEN.T_ENGINE SET NOME = 'a' WHERE ID = 1");
        ADD_FAILURE() << "a write on an outdated snapshot went through";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ORA-08177: can't serialize access for this transaction");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    reading->reset();
    a->execute("UPDATE QUARN_VEN.T_ENGINE SET NOME = 'a' WHERE ID = 1");
    EXPECT_EQ(rows("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID <= 2 ORDER BY ID"),
              (std::vector<std::string>{"'a'", "'b'"}));
}

}  // namespace
}  // namespace erpdb::testing
