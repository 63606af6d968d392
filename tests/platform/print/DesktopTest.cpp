#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/Desktop.h"
#include "platform/print/Page.h"

namespace {

namespace fs = std::filesystem;

// Puts fake `xdg-open` and `lp` programs first in PATH; each writes its arguments, one per line,
// to a file, so the test sees exactly the argument vector it was given.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("desktop-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        for (const char* program : {"xdg-open", "lp"}) {
            const fs::path script = folder_ / program;
            std::ofstream(script)
                << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                << (folder_ / (std::string(program) + ".args")).string() << "'\n";
            fs::permissions(script, fs::perms::owner_all);
        }
        const fs::path failing = folder_ / "falha";
        std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
        fs::permissions(failing, fs::perms::owner_all);
        // Copied into a string because setenv may invalidate the pointer getenv returned. The old
        // value stays behind the fake folder, so ordinary tools such as `env` are still found.
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(folder_);
    }
    // Gives an empty text when the program never ran, since its file is then absent.
    std::string arguments(const std::string& program) const {
        std::ifstream in(folder_ / (program + ".args"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::string oldPath_;
};

TEST_F(DesktopTest, FileNamesReachTheProgramAsOneArgumentEach) {
    // A shell would split this at the blanks, end the command at `;` and run `$(id)`; a split name
    // would show as several lines in the record.
    const fs::path tricky = "/tmp/relatório; rm -rf ~ $(id).xlsx";
    print::openWithDesktop(tricky);
    EXPECT_EQ(arguments("xdg-open"), tricky.string() + "\n");

    print::printFile("/tmp/a b.pdf", "Expedição");
    // `--` ends the options, so a file name that begins with a dash is still taken as a file.
    EXPECT_EQ(arguments("lp"), "-d\nExpedição\n--\n/tmp/a b.pdf\n");
}

TEST_F(DesktopTest, TheProgramsGetNoQuarnVariables) {
    // A fake opener that records its environment.
    const fs::path recorder = folder_ / "xdg-open";
    // Opening the stream truncates the script SetUp wrote, so this one replaces it for the test.
    std::ofstream(recorder) << "#!/bin/sh\nenv > '" << (folder_ / "xdg-open.env").string() << "'\n";
    fs::permissions(recorder, fs::perms::owner_all);
    setenv("QUARN_DB_PASSWORD", "segredo-do-banco", 1);
    setenv("QUARN_TEST_MARK", "x", 1);
    print::openWithDesktop("/tmp/a.pdf");
    unsetenv("QUARN_DB_PASSWORD");
    unsetenv("QUARN_TEST_MARK");
    std::ifstream in(folder_ / "xdg-open.env");
    std::stringstream env;
    env << in.rdbuf();
    EXPECT_EQ(env.str().find("QUARN_"), std::string::npos) << env.str();
    // Looks for the value too, which would reveal the password passed on under another name.
    EXPECT_EQ(env.str().find("segredo-do-banco"), std::string::npos);
    EXPECT_NE(env.str().find("PATH="), std::string::npos);  // the rest of the environment stays
}

TEST_F(DesktopTest, MissingOrFailingProgramIsAnError) {
    EXPECT_THROW(print::runProgram("no-such-program-anywhere", {}), print::PrintError);
    try {
        print::runProgram("falha", {});
        // FAIL records the failure and returns from the test; it throws no PrintError, so the
        // handler below cannot hide it.
        FAIL() << "a failing program must be reported";
    } catch (const print::PrintError& error) {
        EXPECT_NE(std::string(error.what()).find("exit status 3"), std::string::npos);
    }
}

}  // namespace
