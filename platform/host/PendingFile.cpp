#include "platform/host/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/host/PluginHost.h"

namespace host {
namespace {

[[noreturn]] void cannotWrite(const std::filesystem::path& target, int reason) {
    throw HostError("cannot write " + target.string() + ": " + std::strerror(reason));
}

// The mode a file created with 0666 would get: mkstemp makes its file 0600, which would leave
// the finished file less readable than one written directly. Reading the mask sets it, so it
// is put back at once (the host creates files from its main thread only).
mode_t plainFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.filename().empty()) cannotWrite(target_, EISDIR);
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) cannotWrite(target_, errno);
    temporary_ = pattern;
    const bool moded = ::fchmod(descriptor, plainFileMode()) == 0;
    const int reason = errno;
    ::close(descriptor);
    if (!moded) {
        std::filesystem::remove(temporary_);
        cannotWrite(target_, reason);
    }
}

PendingFile::~PendingFile() {
    if (inPlace_) return;
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

void PendingFile::putInPlace() {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) cannotWrite(target_, errno);
    inPlace_ = true;
}

}  // namespace host
