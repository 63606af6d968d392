#pragma once
// TcxHintStyleController: shows a hint text at a point of the screen on request, one at a time,
// until it is hidden or another is shown.

#include <optional>
#include <string>

#include "platform/ui/Component.h"

namespace ui {

struct ShownHint {
    std::string text;
    int x = 0;
    int y = 0;
};

class HintStyleController : public Component {
  public:
    const ClassInfo& classInfo() const override;

    // Shows `text` at (x, y), in place of any hint shown.
    void showHint(int x, int y, std::string text);
    void hideHint();
    // The hint on screen, if any.
    const std::optional<ShownHint>& shownHint() const { return shown_; }
    // How many times a hint was shown (a renderer draws each).
    long showCount() const { return shows_; }

  private:
    std::optional<ShownHint> shown_;
    long shows_ = 0;
};

}  // namespace ui
