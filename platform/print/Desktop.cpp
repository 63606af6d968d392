/*
 * Hands files to other programs and turns their failures into PrintError. printFile and
 * openWithDesktop only build argument lists. runProgram does the work: it starts the program with
 * a filtered environment and blocks until it ends.
 */
#include "platform/print/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/print/Page.h"

extern char** environ;

namespace print {

namespace {

// The process's environment without the QUARN_* variables (database password and other
// settings of this system): the desktop's programs have no business with them.
std::vector<char*> environmentForPrograms() {
    // Borrows pointers into environ without copying the strings, so the list holds only while the
    // environment stays unchanged.
    std::vector<char*> out;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        if (std::strncmp(*e, "QUARN_", 6) != 0) out.push_back(*e);
    }
    out.push_back(nullptr);
    return out;
}

}  // namespace

void runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<char*> env = environmentForPrograms();
    pid_t child = 0;
    const int started =
        posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), env.data());
    // posix_spawnp returns the error number itself, so errno is not read here.
    if (started != 0) throw PrintError("cannot start " + program + ": " + std::strerror(started));
    int status = 0;
    // A signal can interrupt the wait before the child is collected; only then is it repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw PrintError("lost track of " + program + ": " + std::strerror(errno));
    }
    // WEXITSTATUS has meaning only after a normal exit, so a child ended by a signal is reported
    // as killed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw PrintError(program + " failed (" +
                         (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                            : std::string("killed")) +
                         ")");
    }
}

void printFile(const std::filesystem::path& file, const std::string& printer) {
    std::vector<std::string> arguments;
    if (!printer.empty()) arguments = {"-d", printer};
    // Ends the options, so lp takes a name such as -d.pdf as a file.
    arguments.push_back("--");
    arguments.push_back(file.string());
    runProgram("lp", arguments);
}

void openWithDesktop(const std::filesystem::path& file) {
    runProgram("xdg-open", {file.string()});
}

}  // namespace print
