// The files of a database folder: private to their owner, never half-made, never taken for a
// database when a file was cut to nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "support/erpdb/TestDatabase.h"

namespace erpdb::testing {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// A scratch folder removed at the end of the test.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("erpdb-files-" + std::to_string(::getpid()));
    Scratch() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The write-ahead logs and their shared-memory indexes hold the newest data: they are private
// too, also when SQLite made them again after the last session closed.
TEST(DatabaseFilesTest, ANewDatabaseIsReadableByItsOwnerOnly) {
    Scratch scratch;
    ::mode_t old = ::umask(022);  // the usual umask, which would leave files readable by all
    fs::path plain = scratch.folder / "plain";
    Database::create(plain);
    Database::applyBuiltInSchema(plain);
    Database::createAccount(plain, "DONO", "senha-do-dono");
    fs::path demo = scratch.folder / "sub" / "demo";
    Database::createDemo(demo);
    std::vector<std::unique_ptr<Connection>> open;
    for (const fs::path& folder : {plain, demo}) {
        for (int logon = 0; logon < 2; ++logon) {  // the second after the files went at close
            auto session = folder == plain
                               ? Connection::open(plain, "DONO", "senha-do-dono")
                               : Connection::open(demo, "DEMO", Database::readDemoPassword(demo));
            session->execute("UPDATE QUARN.CONFIG_QUARN SET LIMITE_ITENS_PEDIDO = 7");
            session->execute("SELECT QUARN.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL");
            if (logon == 1) open.push_back(std::move(session));
        }
    }
    ::umask(old);
    for (const fs::path& folder : {plain, demo}) {
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
        for (const char* file : {"erp.db", "erp.db-wal", "erp.db-shm", "accounts.db",
                                 "sequences.db", "sequences.db-wal", "sequences.db-shm"})
            EXPECT_TRUE(fs::exists(folder / file)) << folder / file;
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(modeOf(e.path()), 0600u) << e.path();
    }
    EXPECT_EQ(modeOf(demo / "demo-credentials"), 0600u);
}

TEST(DatabaseFilesTest, ABuildingFolderLeftByAKilledRunIsRemovedByTheNextCreation) {
    Scratch scratch;
    fs::path target = scratch.folder / "demo";
    // 999999999 is above any process id the system hands out: that run is gone.
    fs::path abandoned = scratch.folder / "demo.building-999999999";
    fs::create_directories(abandoned);
    std::ofstream(abandoned / "erp.db") << "half";
    fs::path unrelated = scratch.folder / "demo.building-notes";
    fs::create_directories(unrelated);
    Database::createDemo(target);
    EXPECT_TRUE(Database::exists(target));
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST(DatabaseFilesTest, AnEmptyDatabaseFileIsRefusedClearly) {
    TestDatabase db;
    fs::resize_file(db.folder() / "erp.db", 0);
    try {
        db.connect();
        ADD_FAILURE() << "a database with an empty database file was opened";
    } catch (const Error& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("erp.db is empty (0 bytes)"), std::string::npos) << text;
    }
    EXPECT_EQ(fs::file_size(db.folder() / "erp.db"), 0u);
}

// A folder of the earlier layout (a catalogue file with a file per schema) is never opened nor
// built over: every entry point names the folder and how to make a new database.
TEST(DatabaseFilesTest, AFolderOfTheEarlierLayoutIsRefusedNamingIt) {
    Scratch scratch;
    const fs::path earlier = scratch.folder / "earlier";
    fs::create_directories(earlier);
    for (const char* file :
         {"catalogue.db", "accounts.db", "sequences.db", "QUARN.db", "QUARN_VEN.db"})
        std::ofstream(earlier / file) << "SQLite format 3";
    const std::function<void()> entries[] = {
        [&] { Database::exists(earlier); },
        [&] { Connection::open(earlier, "DEMO", "x"); },
        [&] { Database::createDemo(earlier); },
        [&] { Database::create(earlier); },
    };
    for (const auto& entry : entries) {
        try {
            entry();
            ADD_FAILURE() << "a folder of the earlier layout was taken";
        } catch (const Error& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(earlier.string()), std::string::npos) << text;
            EXPECT_NE(text.find("erpdb-sql --create-demo"), std::string::npos) << text;
        }
    }
    EXPECT_FALSE(fs::exists(earlier / "erp.db"));
    EXPECT_EQ(fs::file_size(earlier / "QUARN_VEN.db"), std::string("SQLite format 3").size());
}

}  // namespace
}  // namespace erpdb::testing
