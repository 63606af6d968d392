// Day numbers since 1899-12-30 and the calendar rules built on them.
#include "platform/base/Days.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/ValueError.h"

namespace base {
namespace {

// Each row is checked both ways, and the way back is compared down to the hour. Time runs forward
// below zero too: 18:00 on 29 December is six hours before day 0, hence -0.25. 1 March 1900 is 2 +
// 31 + 28 = 61, so 1900 has no 29 February.
TEST(Days, DayNumbersMatchTheStoredForm) {
    struct Row {
        const char* id;
        CivilDateTime civil;
        double days;
    };
    const Row rows[] = {
        // clang-format off
      {"days-1", {1899, 12, 30, 0, 0, 0, 0}, 0},
      {"days-2", {1899, 12, 29, 18, 0, 0, 0}, -0.25},
      {"days-3", {1900, 3, 1, 0, 0, 0, 0}, 61},
      {"days-4", {2024, 3, 15, 12, 0, 0, 0}, 45366.5},
      {"days-5", {1, 1, 1, 0, 0, 0, 0}, -693593},
      {"days-6", {9999, 12, 31, 0, 0, 0, 0}, 2958465},
        // clang-format on
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(toDays(r.civil), r.days) << r.id;
        const CivilDateTime back = fromDays(r.days);
        EXPECT_EQ(back.year, r.civil.year) << r.id;
        EXPECT_EQ(back.month, r.civil.month) << r.id;
        EXPECT_EQ(back.day, r.civil.day) << r.id;
        EXPECT_EQ(back.hour, r.civil.hour) << r.id;
    }
    EXPECT_EQ(dayOfWeek(45366), 6) << "days-7: 2024-03-15 is a Friday";
    // -1 % 7 is -1 in C++, so a day before the epoch needs its remainder brought back into range
    // to give 6.
    EXPECT_EQ(dayOfWeek(-1), 6) << "days-8: 1899-12-29 is a Friday";
}

TEST(Days, TimeRoundsToTheMillisecondAcrossMidnight) {
    // 23:59:59.9999 rounds to the next midnight, not to 24:00:00.
    const CivilDateTime c = fromDays(45366 + 0.99999999999);
    // Day 45366 is the 15th; the carry out of the time must reach the date.
    EXPECT_EQ(c.day, 16);
    EXPECT_EQ(c.hour, 0);
}

TEST(Days, OutOfRangeValuesFail) {
    EXPECT_THROW(fromDays(1e12), ValueError);
    // NaN compares false with every bound, so a plain less-or-greater range check would let it
    // through.
    EXPECT_THROW(fromDays(std::nan("")), ValueError);
    EXPECT_THROW(addMonths(toDays({9999, 12, 1, 0, 0, 0, 0}), 1), ValueError);
    try {
        fromDays(1e12);
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(),
                     "ORA-01841: (full) year must be between -4713 and +9999, and not be 0")
            << "the database's own text, so the screens and the engine report the same words";
    }
}

}  // namespace
}  // namespace base
