#pragma once
// The desktop user for code that must not see Qt: whether a desktop can be shown, and the
// interaction that shows everything in windows (QtInteraction).

#include <memory>

#include "platform/ui/Interaction.h"

namespace ui::qt {

// True when a QApplication runs in this process (the host made one for --desktop).
bool desktopRunning();
// The desktop interaction. REQUIRES: desktopRunning().
std::unique_ptr<Interaction> makeDesktopInteraction();

}  // namespace ui::qt
