/*
 * Keeps each entry as one text line and splits it at the first '=' whenever a name or value is
 * asked for. Lookups by name go through indexOf, a scan from the front, so the first of several
 * equal names wins. remove tests every line itself, so it takes duplicates too.
 */
#include "platform/data/NameValueList.h"

#include "platform/data/detail/Text.h"

namespace data {

int NameValueList::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i)
        if (detail::iequals(nameAt(i), name)) return i;
    return -1;
}

std::string NameValueList::nameAt(int index) const {
    const std::string& line = lines_.at(static_cast<std::size_t>(index));
    return line.substr(0, line.find('='));
}

std::string NameValueList::valueAt(int index) const {
    const std::string& line = lines_.at(static_cast<std::size_t>(index));
    const auto eq = line.find('=');
    // Only the first '=' splits: "A=b=c" gives "b=c".
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

bool NameValueList::contains(std::string_view name) const {
    return indexOf(name) >= 0;
}

std::optional<std::string> NameValueList::find(std::string_view name) const {
    const int i = indexOf(name);
    if (i < 0) return std::nullopt;
    return valueAt(i);
}

std::string NameValueList::value(std::string_view name) const {
    return find(name).value_or(std::string());
}

// A replaced line keeps its stored spelling of the name: "Path=a" set through "PATH" to "b"
// becomes "Path=b".
void NameValueList::setValue(std::string_view name, std::string_view value) {
    const int i = indexOf(name);
    std::string line = std::string(name) + "=" + std::string(value);
    if (i < 0)
        lines_.push_back(std::move(line));
    else
        lines_[static_cast<std::size_t>(i)] = nameAt(i) + "=" + std::string(value);
}

void NameValueList::remove(std::string_view name) {
    // Runs backwards so that an erase shifts only lines already tested.
    for (int i = count() - 1; i >= 0; --i)
        if (detail::iequals(nameAt(i), name)) lines_.erase(lines_.begin() + i);
}

}  // namespace data
