#include "tests/support/qt/QtApplication.h"

#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <string>

namespace ui::qt::testing {

QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        // One screen of a clerk's size (the platform's own is 800 x 600), so a window opens at
        // its designed size or maximised as on a person's desktop.
        const std::filesystem::path screens =
            std::filesystem::temp_directory_path() /
            ("quarn-offscreen-" + std::to_string(::getpid()) + ".json");
        std::ofstream(screens) << R"({"screens": [{"name": "tela", "x": 0, "y": 0, )"
                               << R"("width": 1366, "height": 768, "logicalDpi": 96, "dpr": 1}]})";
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
