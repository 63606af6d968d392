// Values and their text forms under the library's format settings.
#include <gtest/gtest.h>

#include "platform/data/Error.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Variant.h"

namespace data {
namespace {

// Checks the text, number and date forms of Variant values, and the masks that format floats,
// currency and dates. The expected strings write a comma for decimals, a period between thousands
// and the day before the month, so every table here depends on those settings. Dates are built by
// reading text through textToDateTime, which a later test also checks directly, so a fault in that
// reader shows up in several tests at once. Table cases carry an id that is printed when a
// comparison fails.
DateTime date(int y, int m, int d, double fraction = 0.0) {
    DateTime out;
    EXPECT_TRUE(
        textToDateTime(std::to_string(d) + "/" + std::to_string(m) + "/" + std::to_string(y), out));
    // The time is a fraction of a day: 0.5 is noon and 0.25 is 06:00.
    out.days += fraction;
    return out;
}

TEST(Variant, TextFormsFollowTheFormatSettings) {
    // The time part appears only when there is one, as text-7 and text-8 show. The integer in
    // text-10 is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // print a last digit of 2.
    struct Case {
        const char* id;
        Variant value;
        const char* text;
    } cases[] = {
        // clang-format off
      {"text-1", Variant::null(), ""},
      {"text-2", Variant(), ""},
      {"text-3", Variant(1500), "1500"},
      {"text-4", Variant(1.5), "1,5"},
      {"text-5", Variant(0.1), "0,1"},
      {"text-6", Variant(Currency::fromDouble(12.345)), "12,345"},
      {"text-7", Variant(date(2024, 3, 5)), "05/03/2024"},
      {"text-8", Variant(date(2024, 3, 5, 0.5)), "05/03/2024 12:00:00"},
      {"text-9", Variant(true), "True"},
      {"text-10", Variant(std::int64_t{9007199254740993}), "9007199254740993"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toText(), c.text) << c.id;
}

TEST(Variant, ConversionsReadTextAndRefuseWhatDoesNotFit) {
    EXPECT_EQ(Variant("12").toInteger(), 12);
    EXPECT_DOUBLE_EQ(Variant("1,25").toFloat(), 1.25);
    EXPECT_DOUBLE_EQ(Variant("1.25").toFloat(), 1.25);  // a period is read when there is no comma
    EXPECT_EQ(Variant(2.5).toInteger(), 2);             // half to even
    EXPECT_EQ(Variant(3.5).toInteger(), 4);
    EXPECT_EQ(Variant("05/03/2024").toDateTime(), date(2024, 3, 5));
    // Six hours are 6 / 24 = 0.25 of a day, which binary holds exactly, so comparing for equality
    // works.
    EXPECT_EQ(Variant("05/03/2024 06:00").toDateTime(), date(2024, 3, 5, 0.25));
    EXPECT_TRUE(Variant("TRUE").toBoolean());
    EXPECT_THROW(Variant("abc").toInteger(), Error);
    // The form is right but February has no 31st, so the calendar is checked as well as the
    // pattern.
    EXPECT_THROW(Variant("31/02/2024").toDateTime(), Error);
    EXPECT_THROW(Variant::null().toFloat(), Error);
    // 1e12 is above 2147483647, the largest 32-bit integer, and must be refused, not wrapped.
    EXPECT_THROW(Variant(1e12).toInteger(), Error);
    try {
        Variant("abc").toFloat();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "cannot convert Text 'abc' to Float");
    }
}

TEST(Variant, NoValueCountsAsZeroWhereTheScreensAskForIt) {
    struct Row {
        const char* id;
        Variant value;
        double number;
        std::int32_t integer;
        const char* wholeText;
    };
    const Row rows[] = {
        // clang-format off
      {"empty", Variant(), 0, 0, "0"},
      {"null", Variant::null(), 0, 0, "0"},
      {"text", Variant("12,5"), 12.5, 12, "13"},  // a tie: half to even, or away from zero
      {"tie", Variant(2.5), 2.5, 2, "3"},
      {"negative tie", Variant(-2.5), -2.5, -2, "-3"},
      {"integer", Variant(7), 7, 7, "7"},
        // clang-format on
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(r.value.toFloatOrZero(), r.number) << r.id;
        EXPECT_EQ(r.value.toIntegerOrZero(), r.integer) << r.id;
        EXPECT_EQ(r.value.toWholeNumberText(), r.wholeText) << r.id;
        // Null and empty count as zero only in the calls above; their plain text stays blank
        // instead of "0".
        if (r.value.isNullOrEmpty()) {
            EXPECT_EQ(r.value.toText(), "") << r.id;
        }
    }
    EXPECT_THROW(Variant("abc").toFloatOrZero(), Error)
        << "a text that is no number is still refused";
    EXPECT_THROW(Variant("").toIntegerOrZero(), Error) << "an empty text is a value, not null";
}

TEST(Variant, EqualityComparesValuesAcrossNumericKinds) {
    EXPECT_EQ(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant(std::int64_t{7}), Variant(7));
    EXPECT_EQ(Variant::null(), Variant());
    EXPECT_FALSE(Variant::null() == Variant(0));
    EXPECT_FALSE(Variant("1") == Variant(1));
    // With true, case is ignored for accented letters too: folding only ASCII would leave "ç" and
    // "Ç" different.
    EXPECT_EQ(compareVariants(Variant("ação"), Variant("AÇÃO"), true), 0);
    EXPECT_NE(compareVariants(Variant("ação"), Variant("AÇÃO"), false), 0);
    // Null sorts before a negative number. Were it taken as 0, it would come after -5.
    EXPECT_LT(compareVariants(Variant::null(), Variant(-5)), 0);
}

TEST(Variant, CopiesAndMovesOwnTheirTextsAndBlobs) {
    // Forty bytes exceed the 14 that fit inline, so the copies and moves below also cover text
    // held outside the value.
    const std::string longText(40, 'x');
    Variant a(longText), shortText("catorze letras");  // 14 bytes: the longest inline text
    Variant b = a;
    Variant c = std::move(b);
    EXPECT_TRUE(b.isEmpty());
    // A short text replaces a long one here; c, which came from a copy of a, must keep its own 40
    // bytes.
    a = shortText;
    EXPECT_EQ(a.text(), "catorze letras");
    EXPECT_EQ(c.text(), longText);
    Variant& same = c;
    // The assignment must not release the old text before reading it, as source and target are one
    // object.
    c = same;  // assignment to itself
    EXPECT_EQ(c.text(), longText);
    // The length is given because the first byte is zero; without it the string would end before
    // its first byte.
    Variant blob = Variant::blob(std::string("\0\1\2", 3));
    Variant copy = blob;
    blob = Variant(7);
    EXPECT_EQ(copy.bytes(), (Bytes{0, 1, 2}));
    EXPECT_EQ(blob.toInteger(), 7);
    std::vector<Variant> row(3, Variant(longText));
    // Growing the vector may move its elements to new storage, so row[2] is read afterwards to
    // show that its text survived.
    row.emplace_back("ação");
    EXPECT_EQ(row[2].toText(), longText);
    EXPECT_EQ(row[3].toText(), "ação");
    // text() demands a value that is already text, whereas toText() converts.
    EXPECT_THROW(Variant(1).text(), Error);
}

TEST(FormatSettings, NumberMasks) {
    // Masks write a comma for thousands and a period for decimals, and the output swaps them.
    // Sections split by semicolons serve positive, negative and zero values, and the negative
    // section supplies its own sign: -1500 gives "(1.500)". In mask-4 the double nearest 2.005
    // lies just below it, so rounding the binary value would give "2,00".
    struct Case {
        const char* id;
        const char* mask;
        double value;
        const char* text;
    } cases[] = {
        // clang-format off
      {"mask-1", "##,###,##0.00", 1234567.891, "1.234.567,89"},
      {"mask-2", "##,###,##0.00", 0, "0,00"},
      {"mask-3", "##,###,##0.0000", -12.5, "-12,5000"},
      {"mask-4", "0.##", 2.005, "2,01"},  // half away from zero on the decimal value
      {"mask-5", "#,##0;(#,##0);zero", -1500, "(1.500)"},
      {"mask-6", "#,##0;(#,##0);zero", 0, "zero"},
      {"mask-7", "000", 7, "007"},
      {"mask-8", "R$ #,##0.00", 10, "R$ 10,00"},
      {"mask-9", "", 0.5, "0,5"},
      {"mask-10", "#.##", 0.004, "0"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(formatFloat(c.mask, c.value), c.text) << c.id;
}

TEST(FormatSettings, CurrencyAmounts) {
    EXPECT_EQ(formatCurrency(11, 4), "R$ 11,0000");
    EXPECT_EQ(formatCurrency(1234.5, 2), "R$ 1.234,50");
    EXPECT_EQ(formatCurrency(-2, 2), "-R$ 2,00");
    // The amount rounds to zero at two places, and the minus sign must go with it.
    EXPECT_EQ(formatCurrency(-0.001, 2), "R$ 0,00");
    EXPECT_EQ(formatCurrency(7.5, 0), "R$ 8");
}

TEST(FormatSettings, DateMasksAndReading) {
    // 13:05:07 is 47107 seconds of 86400, a fraction that binary cannot hold exactly, so cutting
    // off instead of rounding could show second 06.
    const DateTime d = date(2024, 1, 9, (13 * 3600 + 5 * 60 + 7) / 86400.0);
    EXPECT_EQ(formatDateTime("dd/mm/yyyy hh:nn:ss", d), "09/01/2024 13:05:07");
    EXPECT_EQ(formatDateTime("d/m/yy", d), "9/1/24");
    EXPECT_EQ(formatDateTime("hh:mm", d), "13:05");  // mm after hh is minutes
    EXPECT_EQ(formatDateTime("dd 'de' mmmm", d), "09 de janeiro");
    DateTime out;
    // A two-digit year is accepted, and 24 is read as 2024.
    EXPECT_TRUE(textToDateTime("9/1/24", out));
    EXPECT_EQ(out, date(2024, 1, 9));
    EXPECT_FALSE(textToDateTime("2024-01-09", out));
    EXPECT_FALSE(textToDateTime("09/01/2024 25:00", out));
    EXPECT_FALSE(textToDateTime("", out));
}

}  // namespace
}  // namespace data
