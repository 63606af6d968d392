#pragma once
// Pictures of windows for people to look at: PNG files in the build tree's screenshots folder.

#include <QWidget>
#include <filesystem>
#include <string_view>

namespace ui::qt::testing {

// The folder the pictures go to (made when missing).
std::filesystem::path screenshotFolder();

// Draws `window` (with its children) into `<folder>/<name>.png` and returns the file's path;
// fails the test when the file cannot be written.
std::filesystem::path writeScreenshot(QWidget& window, std::string_view name);

}  // namespace ui::qt::testing
