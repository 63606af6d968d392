#pragma once
// Small text helpers of the dataset layer: ASCII case folding for names (field, parameter and
// database names are ASCII identifiers), trimming and list splitting.

#include <string>
#include <string_view>
#include <vector>

namespace data::detail {

// Compares without regard to ASCII case.
bool iequals(std::string_view a, std::string_view b);
std::string toUpperAscii(std::string_view text);
std::string_view trim(std::string_view text);
// Splits "A;B; C" into trimmed, non-empty parts.
std::vector<std::string> splitNames(std::string_view list, char separator = ';');

}  // namespace data::detail
