// Text helpers and their named variants: where two screens differ on purpose, both behaviours.
#include "platform/base/Text.h"

#include <gtest/gtest.h>

namespace base {
namespace {

// The ASCII form changes a to z and leaves the bytes of ç and ã alone. The Unicode form can change
// the number of characters: "straße" has six and "STRASSE" seven.
TEST(Text, UpperCaseAsciiOnlyOrOverAllOfUnicode) {
    struct Row {
        const char* text;
        const char* ascii;
        const char* unicode;
    };
    const Row rows[] = {
        // clang-format off
      {"", "", ""},
      {"abc xyz 09_$", "ABC XYZ 09_$", "ABC XYZ 09_$"},
      {"ação", "AçãO", "AÇÃO"},
      {"straße", "STRAßE", "STRASSE"},
        // clang-format on
    };
    for (const Row& r : rows) {
        EXPECT_EQ(asciiUpper(r.text), r.ascii) << r.text;
        EXPECT_EQ(utf8::toUpper(r.text), r.unicode) << r.text;
    }
}

// The variants differ in what counts as blank at the ends; inner blanks stay. trim() takes spaces,
// tabs, CR and LF but stops at \v and \x01, which trimSpacesAndControls() removes as well.
TEST(Text, TrimBlanksSpacesOnlyOrControlsToo) {
    struct Row {
        const char* text;
        const char* blanks;
        const char* spaces;
        const char* controls;
    };
    const Row rows[] = {
        // clang-format off
      {"", "", "", ""},
      {"   ", "", "", ""},
      {" a b ", "a b", "a b", "a b"},
      {"\t\r\n a \n", "a", "\t\r\n a \n", "a"},
      {" \tx\t ", "x", "\tx\t", "x"},
      {"\v a\x01", "\v a\x01", "\v a\x01", "a"},
      {"\xC3\xA1 ", "\xC3\xA1", "\xC3\xA1", "\xC3\xA1"},  // bytes above 0x7F are text
        // clang-format on
    };
    for (const Row& r : rows) {
        EXPECT_EQ(trim(r.text), r.blanks) << '[' << r.text << ']';
        EXPECT_EQ(trimmedView(r.text), r.blanks) << '[' << r.text << ']';
        EXPECT_EQ(trimSpaces(r.text), r.spaces) << '[' << r.text << ']';
        EXPECT_EQ(trimSpacesAndControls(r.text), r.controls) << '[' << r.text << ']';
    }
}

TEST(Text, Utf8CountsCharactersAndReplacesBadBytes) {
    EXPECT_EQ(utf8::length("ação"), 4u);
    // The first three characters take 1 + 2 + 2 bytes, so the cut falls between characters.
    EXPECT_EQ(utf8::prefixBytes("ação", 3), 5u);
    // 0xFF cannot occur in UTF-8; it becomes U+FFFD, encoded EF BF BD, instead of being dropped.
    EXPECT_EQ(utf8::toUtf8(utf8::toCodePoints("a\xff")), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace base
