#include "platform/host/Desktop.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/host/PluginHost.h"

namespace host {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Qt reads its own options from the arguments it is given ("-plugin", "-style", with one dash
// or two): the host's "--plugin FILE" would be taken for a Qt plug-in to load. The application
// gets the program's name only.
class QtDesktop final : public Desktop {
  public:
    explicit QtDesktop(const char* program)
        : name_(program), arguments_{name_.data(), nullptr}, application_(count_, arguments_) {}
    void run() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                QApplication::exec();
                return;
            }
        }
    }

  private:
    std::string name_;
    int count_ = 1;
    char* arguments_[2];
    QApplication application_;
};

// Qt keeps per-session files under the runtime directory a login session sets up, and warns when
// there is none (a display started without a login). The host then makes a private one, unique
// to this run (mode 0700, so no other user can plant files in it), and removes it at the end.
class RuntimeDirectory {
  public:
    RuntimeDirectory() {
        if (!environment("XDG_RUNTIME_DIR").empty()) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "erp-host-runtime-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;  // Qt falls back and says so
        made_ = pattern;
        ::setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
    }
    ~RuntimeDirectory() {
        if (made_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(made_, ignored);
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

  private:
    std::string made_;
};

class DesktopSession final : public Desktop {
  public:
    explicit DesktopSession(const char* program) : application_(program) {}
    void run() override { application_.run(); }

  private:
    RuntimeDirectory runtime_;  // before the application, which reads it
    QtDesktop application_;
};

}  // namespace

std::unique_ptr<Desktop> Desktop::start(const char* program) {
    // Qt ends the process when it cannot reach a display: say so first.
    const std::string platform = environment("QT_QPA_PLATFORM");
    if (platform.empty() && environment("DISPLAY").empty() &&
        environment("WAYLAND_DISPLAY").empty())
        throw HostError("--desktop needs a display (DISPLAY or WAYLAND_DISPLAY), and none is set");
    ::setenv("QUARN_DESKTOP", "1", 1);
    return std::make_unique<DesktopSession>(program);
}

}  // namespace host
