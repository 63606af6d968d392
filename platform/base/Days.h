#pragma once
// Dates as the ERP database stores them: a REAL count of days since 1899-12-30 00:00, the
// fraction being the time of day (0.5 = noon). Day numbers run on continuously before that
// origin (-1.25 = 1899-12-29 06:00), so `date + 1` and `d1 - d2` are plain arithmetic.
// The calendar is the proleptic Gregorian one; years run from 1 to 9999.
//
// Error rule: the functions that can fail throw ValueError (ValueError.h).

#include <cstdint>

namespace base {

inline constexpr double kMillisecondsPerDay = 86400000.0;

struct CivilDateTime {
    int year = 1899;
    int month = 12;  // 1..12
    int day = 30;    // 1..last day of the month
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// True when `year` is a Gregorian leap year.
bool isLeapYear(int year);

// Days of `month` (1..12) in `year`.
int daysInMonth(int year, int month);

// True when the fields name an existing day and time (years 1..9999).
bool isValid(const CivilDateTime& value);

// Whole days from 1899-12-30 to the given day. REQUIRES: a valid date.
std::int64_t dayNumber(int year, int month, int day);

// The stored form of `value`. REQUIRES: isValid(value).
double toDays(const CivilDateTime& value);

// The civil date and time of a stored value, rounded to the nearest millisecond.
// Throws ValueError (kYearOutOfRange) when the value lies outside years 1..9999 or is not finite.
CivilDateTime fromDays(double days);

// The machine's local date and time now, to the millisecond.
CivilDateTime localNow();

// Day of the week, 1 = Sunday .. 7 = Saturday (the day numbering Brazilian sessions use).
int dayOfWeek(double days);

// Same day in the month `months` later; the last day of a month, or a day that the target month
// lacks, gives the last day of the target month. The time is kept.
// Throws ValueError (kYearOutOfRange) when the result leaves years 1..9999, however large `months`
// is.
double addMonths(double days, std::int64_t months);

// The last day of the month of `days`, time kept.
double lastDay(double days);

// Months from `earlier` to `later`: whole months when both days are the same day of the month or
// both are last days; otherwise the difference in days over 31, time included.
double monthsBetween(double later, double earlier);

}  // namespace base
