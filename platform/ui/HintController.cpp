/*
 * Keeps the current hint as plain state for others to read; hiding clears it but leaves the count
 * alone.
 */
#include "platform/ui/HintController.h"

#include "platform/ui/Kinds.h"

namespace ui {

const ClassInfo& HintStyleController::classInfo() const {
    return kinds::TcxHintStyleController;
}

void HintStyleController::showHint(int x, int y, std::string text) {
    shown_ = ShownHint{std::move(text), x, y};
    ++shows_;
}

void HintStyleController::hideHint() {
    shown_.reset();
}

}  // namespace ui
