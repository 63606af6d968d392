/*
 * Turns a live widget into a PNG on disk: pending events are settled first so that the picture
 * shows the finished layout, then the widget is grabbed and saved.
 */
#include "tests/support/qt/Screenshot.h"

#include <gtest/gtest.h>

#include <QPixmap>

#include "tests/support/qt/QtApplication.h"

namespace ui::qt::testing {

std::filesystem::path screenshotFolder() {
    const std::filesystem::path folder(QUARN_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path writeScreenshot(QWidget& window, std::string_view name) {
    settle();
    const std::filesystem::path file = screenshotFolder() / (std::string(name) + ".png");
    // The failure does not stop the test, so the path comes back even when no file was written.
    if (!window.grab().save(QString::fromStdString(file.string()), "PNG"))
        ADD_FAILURE() << "the picture " << file << " could not be written";
    return file;
}

}  // namespace ui::qt::testing
