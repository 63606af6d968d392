#pragma once
// The one QApplication of a window-test program, on Qt's offscreen platform: windows are real
// widgets with real geometry and fonts, drawn into memory instead of onto a screen.

#include <QApplication>

namespace ui::qt::testing {

// Made on first use and kept to the end of the program (Qt allows one per process).
QApplication& qtApplication();

// Runs the event loop until nothing is left to do: posted events, deferred deletions and the
// timers that are already due.
void settle();

}  // namespace ui::qt::testing
