#pragma once
// Small text helpers of the dataset layer: ASCII case-insensitive comparison of names (field,
// parameter and database names are ASCII identifiers) and list splitting. Upper case and
// trimming are the base library's (platform/base/Text.h).

#include <string>
#include <string_view>
#include <vector>

namespace data::detail {

// Compares without regard to ASCII case.
bool iequals(std::string_view a, std::string_view b);
// Splits "A;B; C" into trimmed, non-empty parts.
std::vector<std::string> splitNames(std::string_view list, char separator = ';');

}  // namespace data::detail
