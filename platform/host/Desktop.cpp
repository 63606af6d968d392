#include "platform/host/Desktop.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/host/PluginHost.h"

namespace host {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

class QtDesktop final : public Desktop {
  public:
    QtDesktop(int& argc, char** argv) : application_(argc, argv) {}
    void run() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                QApplication::exec();
                return;
            }
        }
    }

  private:
    QApplication application_;
};

}  // namespace

std::unique_ptr<Desktop> Desktop::start(int& argc, char** argv) {
    // Qt ends the process when it cannot reach a display: say so first.
    const std::string platform = environment("QT_QPA_PLATFORM");
    if (platform.empty() && environment("DISPLAY").empty() &&
        environment("WAYLAND_DISPLAY").empty())
        throw HostError("--desktop needs a display (DISPLAY or WAYLAND_DISPLAY), and none is set");
    ::setenv("QUARN_DESKTOP", "1", 1);
    return std::make_unique<QtDesktop>(argc, argv);
}

}  // namespace host
