#pragma once
// The desktop's programs that outputs are handed to: the system printer (CUPS `lp`) and the
// desktop's file opener (`xdg-open`). Both are started with an argument vector, never through a
// shell, so a file name cannot change what runs. The programs are looked up in PATH and get the
// process's environment without its QUARN_* variables (which may carry secrets).

#include <filesystem>
#include <string>
#include <vector>

namespace print {

// Runs `program` with `arguments` and waits for it. Throws PrintError naming the program when it
// cannot be started or exits with a non-zero status.
void runProgram(const std::string& program, const std::vector<std::string>& arguments);

// Sends a PDF file to the system's default printer (or `printer` when given): lp [-d printer] --
// file.
void printFile(const std::filesystem::path& file, const std::string& printer = {});

// Opens a file with the desktop's opener: xdg-open file.
void openWithDesktop(const std::filesystem::path& file);

}  // namespace print
