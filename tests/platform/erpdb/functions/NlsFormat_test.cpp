// The NLS text forms that the engine and the dataset layer reuse: what one side writes the other
// reads back, and bad input fails with Oracle's error.
#include "platform/erpdb/functions/NlsFormat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions {
namespace {

const double kNow = toDays({2024, 3, 15, 10, 30, 0, 0});

TEST(NlsFormat, NumbersReadBackAsWritten) {
    const NlsSettings nls;
    const double reals[] = {0.5,       -0.5, 1234.5678, -98765.4321, 1e-7, 123456789012.25,
                            0.1 + 0.2, 1e45, -2.5e-40};
    for (double v : reals) {
        const std::string text = formatNumber(v, nls);
        const ParsedNumber back = parseNumber(text, nls);
        EXPECT_NEAR(back.real, v, std::fabs(v) * 1e-14) << "nls-number-1: " << text;
    }
    const std::int64_t integers[] = {0, 7, -7, 9007199254740993, INT64_MIN, INT64_MAX};
    for (std::int64_t v : integers) {
        const ParsedNumber back = parseNumber(formatNumber(v, nls), nls);
        EXPECT_TRUE(back.isInteger) << "nls-number-2: " << v;
        EXPECT_EQ(back.integer, v) << "nls-number-2";
    }
    EXPECT_EQ(formatNumber(1e45, nls), "1E+45") << "nls-number-3";
    EXPECT_EQ(formatNumber(1234.5, "FM9G999D00", nls), "1.234,50") << "nls-number-4";
    const ParsedNumber masked = parseNumber("R$ 1.234,50-", "L9G999D99MI", nls);
    EXPECT_DOUBLE_EQ(masked.real, -1234.5) << "nls-number-5";
}

TEST(NlsFormat, BadNumbersFailWithOraclesError) {
    const NlsSettings nls;
    for (const char* text : {"", " ", "1.5", "1,2,3", "--1", "1e", "12a", "1.234", "+"}) {
        try {
            parseNumber(text, nls);
            ADD_FAILURE() << "nls-number-bad: '" << text << "' was read";
        } catch (const OracleError& e) {
            EXPECT_STREQ(e.what(), "ORA-01722: invalid number") << text;
        }
    }
    EXPECT_THROW(formatNumber(1.0, "99Z", nls), OracleError) << "nls-number-bad-mask";
    EXPECT_TRUE(isNumberFormat("FM9G999D00")) << "nls-mask-1";
    EXPECT_TRUE(isNumberFormat("09")) << "nls-mask-2";
    EXPECT_FALSE(isNumberFormat("DD/MM/YYYY")) << "nls-mask-3";
    EXPECT_FALSE(isNumberFormat("D")) << "nls-mask-4";
}

// Every eleventh day from 1900 to 2100 (all months and weekdays come round), at a time that is not
// a whole number of days, formats and reads back to the same value.
TEST(NlsFormat, DatesReadBackAsWritten) {
    const NlsSettings nls;
    const double first = toDays({1900, 1, 1, 0, 0, 0, 0});
    const double last = toDays({2100, 12, 31, 0, 0, 0, 0});
    for (double day = first; day <= last; day += 11) {
        const double value = day + (13 * 3600 + 7 * 60 + 59) / 86400.0;
        const std::string text = formatDate(value, "DD/MM/YYYY HH24:MI:SS", nls);
        ASSERT_NEAR(parseDate(text, "DD/MM/YYYY HH24:MI:SS", nls, kNow), value, 1e-9)
            << "nls-date-1: " << text;
        const std::string named = formatDate(value, "DD MONTH YYYY", nls);
        ASSERT_EQ(parseDate(named, "DD MONTH YYYY", nls, kNow), day) << "nls-date-2: " << named;
    }
    EXPECT_EQ(formatDate(kNow, nls), "15/03/2024") << "nls-date-3";
    EXPECT_EQ(parseDate("15/03/2024", nls, kNow), 45366) << "nls-date-4";
}

}  // namespace
}  // namespace erpdb::functions
