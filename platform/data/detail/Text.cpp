/*
 * Compares names without regard to ASCII case and splits name lists. Bytes outside a to z are left
 * alone, whatever the locale, so accented letters must match exactly.
 */
#include "platform/data/detail/Text.h"

#include "platform/base/Text.h"

namespace data::detail {
namespace {
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // names mostly come in the case they were kept in
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

std::vector<std::string> splitNames(std::string_view list, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(separator, start);
        if (end == std::string_view::npos) end = list.size();
        const auto part = base::trimmedView(list.substr(start, end - start));
        // Empty parts are dropped: "A; B;;" split at ';' gives A and B, and an empty list gives no
        // names.
        if (!part.empty()) out.emplace_back(part);
        start = end + 1;
    }
    return out;
}

}  // namespace data::detail
