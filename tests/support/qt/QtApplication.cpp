#include "tests/support/qt/QtApplication.h"

#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <string>

namespace ui::qt::testing {

namespace {

// The offscreen platform with one screen of the size a clerk's desktop has (1366x768), so that
// forms designed for it open at their designed size and not clipped to the platform's default.
// The file is this process's own and is removed once Qt has read it.
std::filesystem::path offscreenScreens() {
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() /
        ("quarn-offscreen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(config) << R"({"windowFrameMargins": false, "screens": [{"name": "Offscreen",)"
                          << R"( "x": 0, "y": 0, "width": 1366, "height": 768,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    return config;
}

}  // namespace

QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        const std::filesystem::path screens = offscreenScreens();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str());
        auto* made = new QApplication(argc, argv);
        std::error_code ignored;
        std::filesystem::remove(screens, ignored);
        return made;
    }();
    return *application;
}

void settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

}  // namespace ui::qt::testing
