/*
 * Converts UTF-8 text to Windows-1252, one byte per code point. Pure ASCII is copied as it is;
 * other text is decoded and passed through encode one code point at a time. The overload that
 * returns a string calls the one that fills the caller's string, which replaces the old content.
 */
#include "platform/print/TextEncoding.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/base/Text.h"

namespace print {
namespace {

// The code points that Windows-1252 places in 0x80..0x9F.
constexpr std::array<std::pair<char32_t, unsigned char>, 27> kHighBlock = {{
    // clang-format off
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
    {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
    {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
    {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
    {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
    {0x017E, 0x9E}, {0x0178, 0x9F},
    // clang-format on
}};

// ASCII and 0xA0 to 0xFF keep their value; the rest is looked up, so U+20AC becomes 0x80. A code
// point outside the table, including U+0080 to U+009F, becomes a question mark.
char encode(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (const auto& [unicode, byte] : kHighBlock) {
        if (unicode == code) return static_cast<char>(byte);
    }
    return '?';
}

}  // namespace

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    toWindows1252(utf8, out);
    return out;
}

void toWindows1252(std::string_view utf8, std::string& out) {
    // Plain ASCII, most texts of a print, is the same in both.
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.assign(utf8);
        return;
    }
    out.clear();
    for (const char32_t code : base::utf8::toCodePoints(utf8)) out.push_back(encode(code));
}

}  // namespace print
