/*
 * Converts between civil dates and day counts, and does calendar arithmetic on those counts.
 * Conversions pass through a count from 1970-01-01, which dayNumber and fromDays shift to the
 * 1899-12-30 origin. addMonths, lastDay and monthsBetween split a value with fromDays, work on
 * year, month and day, and take the time from the value's own fraction. They also inherit its
 * range check, so a value outside years 1 to 9999 throws before any arithmetic.
 */
#include "platform/base/Days.h"

#include <cmath>
#include <ctime>

#include "platform/base/ValueError.h"

namespace base {
namespace {

// Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm), proleptic Gregorian.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous one and a leap
    // day falls at the very end, where it shifts no other month.
    y -= m <= 2;
    // An era is 400 years, always 146097 days. Subtracting 399 first turns truncating division
    // into floor, which keeps yoe within 0..399 for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * mp + 2) / 5 gives the days before a month: December is 9, so
    // 1379 / 5 = 275, and the 30th is day 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days already passed, so that dividing by 365 gives the year within the
    // era even on its last day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Undoes the March-based year: January and February go back to the following civil year.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// 1899-12-30 counted from 1970-01-01. A constant, so that other files' static initialisers may
// already convert dates.
constexpr std::int64_t kOriginFromUnix = daysFromCivil(1899, 12, 30);

}  // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    return kDays[month - 1];
}

// The month is checked before daysInMonth is called, because that function uses it as an array
// index.
bool isValid(const CivilDateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= daysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 &&
           v.minute <= 59 && v.second >= 0 && v.second <= 59 && v.millisecond >= 0 &&
           v.millisecond <= 999;
}

std::int64_t dayNumber(int year, int month, int day) {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
           kOriginFromUnix;
}

// The time is added forward even before the origin: 1899-12-29 06:00 is -1 + 0.25 = -0.75.
double toDays(const CivilDateTime& v) {
    const double ms = ((v.hour * 60.0 + v.minute) * 60.0 + v.second) * 1000.0 + v.millisecond;
    return static_cast<double>(dayNumber(v.year, v.month, v.day)) + ms / kMillisecondsPerDay;
}

CivilDateTime fromDays(double days) {
    // 0001-01-01 and 10000-01-01 as day numbers.
    static const double kFirst = static_cast<double>(dayNumber(1, 1, 1));
    static const double kEnd = static_cast<double>(dayNumber(9999, 12, 31)) + 1;
    if (!std::isfinite(days) || days < kFirst || days >= kEnd) throw ValueError(kYearOutOfRange);
    // Floor, not truncation, so the fraction is a forward time of day for negative values too:
    // -0.75 splits into day -1 and 0.25.
    double whole = std::floor(days);
    auto ms = static_cast<std::int64_t>(std::llround((days - whole) * kMillisecondsPerDay));
    // A fraction within half a millisecond of midnight rounds to a full day, which would read as
    // hour 24. It is carried into the next day, and the end of the calendar is checked again.
    if (ms >= static_cast<std::int64_t>(kMillisecondsPerDay)) {
        whole += 1;
        ms -= static_cast<std::int64_t>(kMillisecondsPerDay);
        if (whole >= kEnd) throw ValueError(kYearOutOfRange);
    }
    CivilDateTime c;
    civilFromDays(static_cast<std::int64_t>(whole) + kOriginFromUnix, c.year, c.month, c.day);
    c.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    c.second = static_cast<int>(ms % 60);
    ms /= 60;
    c.minute = static_cast<int>(ms % 60);
    c.hour = static_cast<int>(ms / 60);
    return c;
}

int dayOfWeek(double days) {
    // 1899-12-30 was a Saturday (7).
    const auto d = static_cast<std::int64_t>(std::floor(days));
    // The second + 7 and % 7 lift the negative remainders of days before the origin. Day 0 gives 6
    // + 1 = 7, day 1 gives 1 and day -1 gives 6.
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

double addMonths(double days, std::int64_t months) {
    const CivilDateTime c = fromDays(days);
    const double time = days - std::floor(days);
    // Any count beyond the span of the calendar's years leaves it, whatever the start; checked
    // first so that the sum below cannot overflow.
    constexpr std::int64_t kMonthsInCalendar = 9999 * 12;
    if (months > kMonthsInCalendar || months < -kMonthsInCalendar)
        throw ValueError(kYearOutOfRange);
    // Months are counted from year 0, with January as 0: January 2024 plus 1 is 24288 + 1 = 24289,
    // which splits into year 2024 and month 2.
    const std::int64_t index = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    const auto year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
    const auto month = static_cast<int>(index - static_cast<std::int64_t>(year) * 12) + 1;
    if (year < 1 || year > 9999) throw ValueError(kYearOutOfRange);
    const int last = daysInMonth(year, month);
    // Month ends stick in both directions: 31 January 2024 plus one month is 29 February, and 29
    // February plus one month is 31 March.
    const int day = (c.day == daysInMonth(c.year, c.month) || c.day > last) ? last : c.day;
    return static_cast<double>(dayNumber(year, month, day)) + time;
}

double lastDay(double days) {
    const CivilDateTime c = fromDays(days);
    return static_cast<double>(dayNumber(c.year, c.month, daysInMonth(c.year, c.month))) +
           (days - std::floor(days));
}

double monthsBetween(double later, double earlier) {
    const CivilDateTime a = fromDays(later);
    const CivilDateTime b = fromDays(earlier);
    const double whole = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool aLast = a.day == daysInMonth(a.year, a.month);
    const bool bLast = b.day == daysInMonth(b.year, b.month);
    // Here the time of day is ignored, so equal days give a whole number even when the hours
    // differ.
    if (a.day == b.day || (aLast && bLast)) return whole;
    const double aTime = later - std::floor(later);
    const double bTime = earlier - std::floor(earlier);
    // The day difference may be negative: from 29 February to 1 March 2024 is 1 + (1 - 29) / 31,
    // about 0.097. Swapped arguments give a negative result.
    return whole + ((a.day - b.day) + (aTime - bTime)) / 31.0;
}

CivilDateTime localNow() {
    std::timespec now{};
    // Seconds and milliseconds come from this single clock reading, so they cannot straddle a
    // second boundary.
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    CivilDateTime c;
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
    c.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    return c;
}

}  // namespace base
