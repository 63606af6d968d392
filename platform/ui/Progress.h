// Progress bar, rich text that keeps each line's colour and style, and the spin edit.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Edits.h"

namespace ui {

// TProgressBar: a position between min and max (clamped to them).
class ProgressBar : public Control {
  public:
    const ClassInfo& classInfo() const override;
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    void setMin(int v);
    void setMax(int v);
    void setPosition(int v);
    // Moves the position by `step` (StepBy).
    void stepBy(int step) { setPosition(position_ + step); }

  private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

enum class TextStyle { Plain, Bold, Italic, Underline };

// One line of a rich text with the colour and style it was written in.
struct RichLine {
    std::string text;
    Color color = colors::Black;
    TextStyle style = TextStyle::Plain;
    friend bool operator==(const RichLine&, const RichLine&) = default;
};

// TRichEdit: lines of text, each keeping the colour and style in force when it was appended.
// text() is the lines joined with "\r\n"; change the text through these methods only.
class RichEdit : public Control {
  public:
    const ClassInfo& classInfo() const override;
    const std::vector<RichLine>& richLines() const { return lines_; }
    std::vector<std::string> lines() const;
    // Appends a line at the end in `color` and `style`.
    void appendLine(std::string line, Color color, TextStyle style = TextStyle::Plain);
    // Replaces every line by `text` (split at line breaks) in black, plain.
    void replaceText(const std::string& text);
    void clear();

  private:
    void syncText();
    std::vector<RichLine> lines_;
};

// TcxSpinEdit: an integer edit; the text follows the value. Without bounds (both 0) any value
// is kept.
class SpinEdit : public Edit {
  public:
    const ClassInfo& classInfo() const override;
    int value() const;
    void setValue(int v);
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    void setBounds(int min, int max) { min_ = min, max_ = max; }

  private:
    int min_ = 0;
    int max_ = 0;
};

}  // namespace ui
