#pragma once
// Unicode-aware pieces of the text functions (ICU underneath). Oracle counts characters, not
// bytes, in SUBSTR, INSTR, LENGTH, LPAD and LIKE, and folds case over all of Unicode.
// Texts are UTF-8; a byte that is not valid UTF-8 reads as U+FFFD.

#include <string>
#include <string_view>

namespace erpdb::functions::unicode {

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
// Oracle's INITCAP: the first letter of each word upper case, the others lower case; words are
// runs of letters and digits.
std::string initCap(std::string_view utf8);

}  // namespace erpdb::functions::unicode
