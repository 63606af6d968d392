#pragma once
// A file that appears whole or not at all: its content goes first to a temporary file beside
// the target, which takes the target's name only once the content is complete. Creating the
// temporary file up front tells, before any work is done, whether the target's folder takes a
// new file.

#include <filesystem>

namespace host {

class PendingFile {
  public:
    // Creates the temporary file (readable as a plain new file would be). Throws HostError
    // "cannot write TARGET: reason" when it cannot be created.
    explicit PendingFile(std::filesystem::path target);
    // Removes the temporary file unless it became the target.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Where the content is to be written until it is complete.
    const std::filesystem::path& temporary() const { return temporary_; }
    // Gives the temporary file the target's name, replacing a file of that name. Throws
    // HostError "cannot write TARGET: reason" when it cannot (the target is a folder, say).
    void putInPlace();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool inPlace_ = false;
};

}  // namespace host
