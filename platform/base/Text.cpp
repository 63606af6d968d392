/*
 * Trims, changes case and measures text held as UTF-8. The trimming functions and asciiUpper work
 * on bytes, which is sound because the ASCII characters they look for never occur inside a
 * multi-byte sequence. The utf8 functions step through code points with ICU, and those that return
 * text put U+FFFD in place of malformed input instead of failing. Positions and counts there are
 * in code points, and prefixBytes turns such a count back into a byte offset.
 */
#include "platform/base/Text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace base {

std::string asciiUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only a to z change, whatever the locale; accented letters keep their bytes, so the
        // length stays the same.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

namespace {
std::string_view trimOf(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    // Text made only of blanks has no first character to keep and gives an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

// The result points into the caller's text and is valid only as long as that text; trim returns a
// copy instead.
std::string_view trimmedView(std::string_view text) {
    // Names looked up by the thousand come without blanks: those return as they are.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (!text.empty() && !blank(text.front()) && !blank(text.back())) return text;
    return trimOf(text, " \t\r\n");
}
std::string trim(std::string_view text) {
    return std::string(trimmedView(text));
}
std::string trimSpaces(std::string_view text) {
    return std::string(trimOf(text, " "));
}

std::string trimSpacesAndControls(std::string_view text) {
    // The cast matters where char is signed: bytes of accented letters would be negative there,
    // compare below a space and be trimmed away.
    const auto outside = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && outside(text[first])) ++first;
    while (end > first && outside(text[end - 1])) --end;
    return std::string(text.substr(first, end - first));
}

namespace utf8 {

std::u32string toCodePoints(std::string_view utf8) {
    std::u32string result;
    // The byte count is an upper bound, since each code point takes at least one byte.
    result.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto size = static_cast<std::int32_t>(utf8.size());
    std::int32_t i = 0;
    while (i < size) {
        UChar32 c = 0;
        // U8_NEXT moves i past what it reads, malformed bytes included, so the loop always ends; a
        // negative c marks a malformed sequence.
        U8_NEXT(bytes, i, size, c);
        result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return result;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    std::uint8_t buffer[U8_MAX_LENGTH];
    std::int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer, length, U8_MAX_LENGTH, static_cast<UChar32>(codePoint), error);
    // Surrogates and values above U+10FFFF have no UTF-8 form. The replacement character does, so
    // the recursion goes one level deep.
    if (error) {
        appendUtf8(out, U'\uFFFD');
        return;
    }
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::string toUtf8(std::u32string_view codePoints) {
    std::string result;
    result.reserve(codePoints.size());
    for (char32_t c : codePoints) appendUtf8(result, c);
    return result;
}

std::size_t length(std::string_view utf8) {
    std::size_t count = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto size = static_cast<std::int32_t>(utf8.size());
    std::int32_t i = 0;
    while (i < size) {
        UChar32 c = 0;
        // A malformed sequence counts as one, matching the replacement character that toCodePoints
        // would give it. "ação" has 6 bytes and length 4.
        U8_NEXT(bytes, i, size, c);
        ++count;
    }
    return count;
}

std::size_t prefixBytes(std::string_view utf8, std::size_t count) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto size = static_cast<std::int32_t>(utf8.size());
    std::int32_t i = 0;
    // Stops at whichever comes first, count or the end of the text, and never inside a well-formed
    // character: 2 characters of "ação" take 3 bytes.
    for (std::size_t taken = 0; taken < count && i < size; ++taken) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, size, c);
    }
    return static_cast<std::size_t>(i);
}

namespace {
icu::UnicodeString fromUtf8(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
}
std::string asUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}
}  // namespace

std::string toUpper(std::string_view utf8) {
    icu::UnicodeString text = fromUtf8(utf8);
    // The root locale keeps the result the same on every machine; a Turkish locale, for instance,
    // would map i to a dotted capital. The text can grow, as ß becomes SS.
    text.toUpper(icu::Locale::getRoot());
    return asUtf8(text);
}

std::string toLower(std::string_view utf8) {
    icu::UnicodeString text = fromUtf8(utf8);
    text.toLower(icu::Locale::getRoot());
    return asUtf8(text);
}

std::string initCap(std::string_view utf8) {
    std::string result;
    result.reserve(utf8.size());
    bool inWord = false;
    for (char32_t c : toCodePoints(utf8)) {
        const auto cp = static_cast<UChar32>(c);
        const bool wordChar = u_isalnum(cp);
        appendUtf8(result,
                   static_cast<char32_t>(wordChar ? (inWord ? u_tolower(cp) : u_totitle(cp)) : cp));
        inWord = wordChar;
    }
    return result;
}

}  // namespace utf8
}  // namespace base
