#pragma once
// UTF-8 text to and from code points. Controls keep their text as UTF-8 and count caret and
// selection positions in code points, so "ação" has 4 positions.

#include <string>
#include <string_view>

namespace ui::utf8 {

// Decodes UTF-8; an invalid byte becomes U+FFFD and decoding goes on.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t ch);
// Number of code points.
std::size_t length(std::string_view text);

}  // namespace ui::utf8
