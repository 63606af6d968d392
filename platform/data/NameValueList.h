#pragma once
// A list of "NAME=value" lines: a connection's parameter list. Names compare without regard to
// case; the order of lines is kept; a line without '=' is a name with an empty value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class NameValueList {
  public:
    NameValueList() = default;
    explicit NameValueList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    int count() const { return static_cast<int>(lines_.size()); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Replaces every line.
    void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    void clear() { lines_.clear(); }

    bool contains(std::string_view name) const;
    // The value of the first line of that name; std::nullopt when there is none.
    std::optional<std::string> find(std::string_view name) const;
    // The value, or "" when there is none.
    std::string value(std::string_view name) const;
    // Replaces the value of the first line of that name, or appends "NAME=value".
    void setValue(std::string_view name, std::string_view value);
    // Removes every line of that name.
    void remove(std::string_view name);

    // REQUIRES: 0 <= index < count().
    std::string nameAt(int index) const;
    std::string valueAt(int index) const;

  private:
    int indexOf(std::string_view name) const;
    std::vector<std::string> lines_;
};

}  // namespace data
