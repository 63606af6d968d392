// The files of a database folder: private to their owner, never half-made, never taken for a
// database when a file was cut to nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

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

TEST(DatabaseFilesTest, ANewDatabaseIsReadableByItsOwnerOnly) {
    Scratch scratch;
    ::mode_t old = ::umask(022);  // the usual umask, which would leave files readable by all
    fs::path plain = scratch.folder / "plain";
    Database::create(plain);
    Database::applyBuiltInSchema(plain);
    Database::createAccount(plain, "DONO", "senha-do-dono");
    fs::path demo = scratch.folder / "sub" / "demo";
    Database::createDemo(demo);
    ::umask(old);
    for (const fs::path& folder : {plain, demo}) {
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
        int files = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            EXPECT_EQ(modeOf(e.path()), 0600u) << e.path();
            ++files;
        }
        EXPECT_GE(files, 13) << folder;  // catalogue, accounts, sequences and ten schemas
    }
    EXPECT_EQ(modeOf(plain / "accounts.db"), 0600u);
    EXPECT_EQ(modeOf(demo / "demo-credentials"), 0600u);
}

TEST(DatabaseFilesTest, ABuildingFolderLeftByAKilledRunIsRemovedByTheNextCreation) {
    Scratch scratch;
    fs::path target = scratch.folder / "demo";
    // 999999999 is above any process id the system hands out: that run is gone.
    fs::path abandoned = scratch.folder / "demo.building-999999999";
    fs::create_directories(abandoned);
    std::ofstream(abandoned / "catalogue.db") << "half";
    fs::path unrelated = scratch.folder / "demo.building-notes";
    fs::create_directories(unrelated);
    Database::createDemo(target);
    EXPECT_TRUE(Database::exists(target));
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(unrelated));
}

TEST(DatabaseFilesTest, AnEmptySchemaFileIsRefusedClearly) {
    TestDatabase db;
    fs::resize_file(db.folder() / "QUARN_VEN.db", 0);
    try {
        db.connect();
        ADD_FAILURE() << "a database with an empty schema file was opened";
    } catch (const Error& e) {
        std::string text = e.what();
        EXPECT_NE(text.find("QUARN_VEN.db is empty (0 bytes)"), std::string::npos) << text;
    }
    EXPECT_EQ(fs::file_size(db.folder() / "QUARN_VEN.db"), 0u);
}

}  // namespace
}  // namespace erpdb::testing
