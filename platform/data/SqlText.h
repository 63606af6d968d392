#pragma once
// The SQL of a query or update statement kept as a list of lines, as screens edit it: lines are
// added, inserted, deleted and searched for markers ("/* Clausula WHERE */"). Every change
// calls the owner's change hook (a query closes and re-reads its parameters).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class SqlText {
  public:
    SqlText() = default;
    // `onChanged` runs after every change of the text (not owned data; may be empty).
    explicit SqlText(std::function<void()> onChanged) : onChanged_(std::move(onChanged)) {}
    SqlText(const SqlText&) = delete;
    SqlText& operator=(const SqlText&) = delete;

    int count() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    // REQUIRES: 0 <= index < count(); throws data::Error otherwise.
    const std::string& line(int index) const;
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines joined with '\n' (no newline after the last).
    std::string text() const;

    // Replaces the whole text; splits at "\r\n", '\n' and '\r'.
    void setText(std::string_view text);
    void setLines(std::vector<std::string> lines);
    // Copies another SQL text's lines.
    void assign(const SqlText& other) { setLines(other.lines_); }
    void add(std::string line);
    // REQUIRES: 0 <= index <= count().
    void insert(int index, std::string line);
    // REQUIRES: 0 <= index < count().
    void remove(int index);
    void setLine(int index, std::string line);
    void clear();

    // The first (last) line index at or after `from` whose text contains `needle`
    // (case-sensitive), or -1.
    int indexOf(std::string_view needle, int from = 0) const;
    int lastIndexOf(std::string_view needle, int from = 0) const;
    // True when the whole text contains `needle`.
    bool contains(std::string_view needle) const;

  private:
    void changed();
    std::vector<std::string> lines_;
    std::function<void()> onChanged_;
};

}  // namespace data
