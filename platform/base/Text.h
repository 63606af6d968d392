#pragma once
// Text helpers. The utf8 ones count characters, not bytes, and fold case over all of Unicode
// (ICU underneath), as the database's text functions do; texts are UTF-8 and a byte that is not
// valid UTF-8 reads as U+FFFD. The ASCII ones are for identifiers and for the screens whose
// search keys change only the letters a to z, leaving accented letters as typed.

#include <string>
#include <string_view>

namespace base {

// Upper case of the letters a to z only: "ação" gives "AçãO".
std::string asciiUpper(std::string_view text);

// Without leading and trailing blanks (space, tab, carriage return, line feed).
std::string trim(std::string_view text);
// The same, as a view into `text` for lookups that should not copy. The view is valid while
// `text` is: never keep it from a temporary string.
std::string_view trimmedView(std::string_view text);
// Without leading and trailing spaces only: a tab or line break at either end stays.
std::string trimSpaces(std::string_view text);
// Without leading and trailing spaces and control characters (every byte up to ' '): under it a
// memo holding only a line break is empty.
std::string trimSpacesAndControls(std::string_view text);

namespace utf8 {

std::u32string toCodePoints(std::string_view utf8);
std::string toUtf8(std::u32string_view codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

// Number of code points.
std::size_t length(std::string_view utf8);
// Bytes taken by the first `count` code points (all of `utf8` when it has fewer).
std::size_t prefixBytes(std::string_view utf8, std::size_t count);

// Full case mapping (root locale): "ß" upper-cases to "SS", "Ç" lower-cases to "ç".
std::string toUpper(std::string_view utf8);
std::string toLower(std::string_view utf8);
// The first letter of each word upper case, the others lower case (the database's INITCAP);
// words are runs of letters and digits.
std::string initCap(std::string_view utf8);

}  // namespace utf8
}  // namespace base
