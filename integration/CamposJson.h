// The member lookup the card-payment client makes in the provider's answers.
#pragma once

#include <string>

namespace CamposJson {

// The value (as text) of the first member named `value` (blanks trimmed, case ignored),
// searched depth first through nested objects and the first element of arrays; a matched empty
// value lets the search go on after the member that led into its object. The text is first
// made ASCII (every other character becomes "?"). "" when there is none, the text is no JSON
// object, or an array on the way is empty or holds no object. Never throws.
std::string Procura(const std::string& json, const std::string& value);

}  // namespace CamposJson
