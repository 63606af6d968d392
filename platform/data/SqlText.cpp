/*
 * Edits a list of lines and reports each change to the owner. The mutators update lines_ first and
 * call changed last, because the hook may read the text back, as Query does when it rebuilds its
 * parameters. Index checks come before the edit, so a bad index throws with the lines untouched
 * and the hook not called.
 */
#include "platform/data/SqlText.h"

#include "platform/data/Error.h"

namespace data {

void SqlText::changed() {
    if (onChanged_) onChanged_();
}

const std::string& SqlText::line(int index) const {
    if (index < 0 || index >= count())
        throw Error("SQL line index out of range: " + std::to_string(index));
    return lines_[static_cast<std::size_t>(index)];
}

std::string SqlText::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines_[i];
    }
    return out;
}

void SqlText::setText(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool any = !text.empty();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // A final line break ends its line without starting another: "a\r\nb\n" gives "a" and "b",
    // while "a\n\nb" keeps its blank middle line. Testing any first keeps back() off an empty
    // text.
    if (any && !(text.back() == '\n' || text.back() == '\r')) lines.push_back(std::move(current));
    setLines(std::move(lines));
}

void SqlText::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    changed();
}

void SqlText::add(std::string line) {
    lines_.push_back(std::move(line));
    changed();
}

void SqlText::insert(int index, std::string line) {
    if (index < 0 || index > count())
        throw Error("SQL line index out of range: " + std::to_string(index));
    lines_.insert(lines_.begin() + index, std::move(line));
    changed();
}

void SqlText::remove(int index) {
    // Called only for its range check, which throws.
    line(index);
    lines_.erase(lines_.begin() + index);
    changed();
}

void SqlText::setLine(int index, std::string text) {
    line(index);
    lines_[static_cast<std::size_t>(index)] = std::move(text);
    changed();
}

void SqlText::clear() {
    lines_.clear();
    changed();
}

int SqlText::indexOf(std::string_view needle, int from) const {
    for (int i = from < 0 ? 0 : from; i < count(); ++i)
        if (lines_[static_cast<std::size_t>(i)].find(needle) != std::string::npos) return i;
    return -1;
}

int SqlText::lastIndexOf(std::string_view needle, int from) const {
    // from is the lower bound, not the start: the scan runs from the last line down to it.
    for (int i = count() - 1; i >= (from < 0 ? 0 : from); --i)
        if (lines_[static_cast<std::size_t>(i)].find(needle) != std::string::npos) return i;
    return -1;
}

bool SqlText::contains(std::string_view needle) const {
    // Searches the joined text, so a needle holding '\n' can match across two lines, while indexOf
    // looks within one line at a time.
    return text().find(needle) != std::string::npos;
}

}  // namespace data
