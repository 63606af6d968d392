/*
 * Keeps displayed state in step with stored values for three controls. The progress bar re-clamps
 * its position on each range change, the rich edit rebuilds its joined text after each change of
 * lines, and the spin edit stores its number only as text, parsed on demand.
 */
#include "platform/ui/Progress.h"

#include <algorithm>
#include <charconv>

#include "platform/ui/Kinds.h"
#include "platform/ui/Observer.h"

namespace ui {

const ClassInfo& ProgressBar::classInfo() const {
    return kinds::TProgressBar;
}

void ProgressBar::setMin(int v) {
    min_ = v;
    // Keeps min_ <= max_, which std::clamp requires: from 0..100, setMin(150) gives 150..150 and
    // moves the position to 150.
    if (max_ < min_) max_ = min_;
    setPosition(position_);
}

void ProgressBar::setMax(int v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setPosition(position_);
}

void ProgressBar::setPosition(int v) {
    position_ = std::clamp(v, min_, max_);
    notifyChange(*this, Change::Property);
}

const ClassInfo& RichEdit::classInfo() const {
    return kinds::TRichEdit;
}

std::vector<std::string> RichEdit::lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const RichLine& l : lines_) out.push_back(l.text);
    return out;
}

void RichEdit::appendLine(std::string line, Color color, TextStyle style) {
    lines_.push_back(RichLine{std::move(line), color, style});
    syncText();
}

void RichEdit::replaceText(const std::string& text) {
    lines_.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Drops the empty piece after a final line break, so "a\r\nb\n" gives two lines; an empty
        // text still gives one empty line, because start is 0.
        if (end == std::string::npos && line.empty() && start == text.size() && start != 0) break;
        lines_.push_back(RichLine{std::move(line), colors::Black, TextStyle::Plain});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    syncText();
}

void RichEdit::clear() {
    lines_.clear();
    syncText();
}

void RichEdit::syncText() {
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) joined += (i ? "\r\n" : "") + lines_[i].text;
    Control::setText(joined);
}

const ClassInfo& SpinEdit::classInfo() const {
    return kinds::TcxSpinEdit;
}

int SpinEdit::value() const {
    const std::string t = text();
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must parse: "12a", an empty text or an overflowing number gives 0.
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

void SpinEdit::setValue(int v) {
    if (min_ != 0 || max_ != 0) v = std::clamp(v, min_, max_);
    setText(std::to_string(v));
}

}  // namespace ui
