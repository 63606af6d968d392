// Option texts of the registrations: [ReturnName="X"], [Namespace="u", ArrayItemName="x"] and
// [ArrayItemName="x"]. The inner quotation marks are part of the text.
#pragma once

#include <string>
#include <string_view>

namespace web::soap {

// The value of `key` in `optionText` (Namespace="u" gives "u" for key Namespace), or an empty
// string when the key is absent or its value is not closed.
std::string optionValue(std::string_view optionText, std::string_view key);

std::string returnNameOption(std::string_view returnName);  // [ReturnName="X"]
// [Namespace="u", ArrayItemName="x"], leaving out an empty part; empty when both are empty.
std::string paramOption(std::string_view ns, std::string_view itemName);
std::string itemNameOption(std::string_view itemName);  // [ArrayItemName="x"]

}  // namespace web::soap
