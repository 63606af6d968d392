/*
 * Truncates and rounds dates held as day counts with the time in the fraction. Both entry points
 * turn the unit text into a Unit and find the start of the period holding the date; roundDate()
 * then either keeps that start or moves to the next one. Years, quarters and months round by
 * calendar position, the shorter units by distance in milliseconds. No state is kept between
 * calls.
 */
#include "platform/erpdb/functions/DateTime.h"

#include <cmath>
#include <string>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions {
namespace {

using base::kMillisecondsPerDay;

enum class Unit { Year, Quarter, Month, Day, Week, IsoWeek, Hour, Minute };

// The whole text must match, in either case. DD, DDD and J mean the day itself, while DAY, DY and
// D mean the week that holds it.
Unit parseUnit(std::string_view text) {
    const std::string u = base::asciiUpper(text);
    if (u == "YYYY" || u == "YEAR" || u == "YY" || u == "Y" || u == "YYY" || u == "SYYYY" ||
        u == "RR" || u == "RRRR" || u == "SYEAR")
        return Unit::Year;
    if (u == "Q") return Unit::Quarter;
    if (u == "MM" || u == "MONTH" || u == "MON" || u == "RM") return Unit::Month;
    if (u == "DD" || u == "DDD" || u == "J") return Unit::Day;
    if (u == "DAY" || u == "DY" || u == "D") return Unit::Week;
    if (u == "IW") return Unit::IsoWeek;
    if (u == "HH" || u == "HH12" || u == "HH24") return Unit::Hour;
    if (u == "MI") return Unit::Minute;
    throw OracleError(ora::kDateFormatNotRecognized);
}

// Start of the period of `unit` that contains `days`.
double periodStart(double days, Unit unit) {
    // floor() rather than a cast, so dates before day 0 also go back to their own midnight: -0.25
    // gives -1, not 0.
    const double day = std::floor(days);
    CivilDateTime c = fromDays(day);
    switch (unit) {
        case Unit::Year:
            return static_cast<double>(dayNumber(c.year, 1, 1));
        case Unit::Quarter:
            // Integer division drops to the quarter's first month: August gives (8 - 1) / 3 * 3 +
            // 1 = 7, July.
            return static_cast<double>(dayNumber(c.year, (c.month - 1) / 3 * 3 + 1, 1));
        case Unit::Month:
            return static_cast<double>(dayNumber(c.year, c.month, 1));
        case Unit::Day:
            return day;
        case Unit::Week:
            // dayOfWeek() counts from Sunday as 1, so a Wednesday (4) goes back 3 days to Sunday.
            // The ISO case below takes it back (4 + 5) % 7 = 2 days, to Monday.
            return day - (dayOfWeek(day) - 1);
        case Unit::IsoWeek:
            return day - ((dayOfWeek(day) + 5) % 7);  // Monday starts the ISO week
        case Unit::Hour:
        case Unit::Minute: {
            const double step = unit == Unit::Hour ? 24.0 : 1440.0;
            // Work in whole milliseconds so 10:00 stored as 0.41666... does not fall to 09:59.
            const double ms = std::round((days - day) * kMillisecondsPerDay);
            // Milliseconds in one hour or minute. For 10:30 by hour, 37,800,000 / 3,600,000 =
            // 10.5, which floors to 10 and gives 10:00.
            const double per = kMillisecondsPerDay / step;
            return day + std::floor(ms / per) * per / kMillisecondsPerDay;
        }
    }
    return day;
}

// Start of the period that follows the one starting at `start`.
double nextPeriodStart(double start, Unit unit) {
    // `start` must come from periodStart(). For the calendar units it is then the first of a
    // month, so addMonths() lands on the first of another whatever the month lengths.
    switch (unit) {
        case Unit::Year:
            return addMonths(start, 12);
        case Unit::Quarter:
            return addMonths(start, 3);
        case Unit::Month:
            return addMonths(start, 1);
        case Unit::Day:
            return start + 1;
        case Unit::Week:
        case Unit::IsoWeek:
            return start + 7;
        case Unit::Hour:
            return start + 1.0 / 24.0;
        case Unit::Minute:
            return start + 1.0 / 1440.0;
    }
    return start;
}

}  // namespace

double truncDate(double days, std::string_view unit) {
    const Unit u = parseUnit(unit);
    return periodStart(days, u);
}

double roundDate(double days, std::string_view unitText) {
    const Unit unit = parseUnit(unitText);
    const double start = periodStart(days, unit);
    switch (unit) {
        case Unit::Year: {
            // Oracle rounds up from July 1st.
            const CivilDateTime c = fromDays(days);
            // The time of day plays no part: 30 June 2024 at 23:59 gives 1 January 2024, and 1
            // July gives 1 January 2025.
            return c.month >= 7 ? nextPeriodStart(start, unit) : start;
        }
        case Unit::Quarter: {
            // Up from the 16th day of the quarter's second month.
            const CivilDateTime c = fromDays(days);
            const int inQuarter = (c.month - 1) % 3;
            // May is the second month of its quarter (inQuarter 1), so 15 May goes back to 1 April
            // and 16 May on to 1 July.
            return (inQuarter > 1 || (inQuarter == 1 && c.day >= 16)) ? nextPeriodStart(start, unit)
                                                                      : start;
        }
        case Unit::Month: {
            const CivilDateTime c = fromDays(days);
            // The 16th is the limit whatever the month's length, so 16 February also moves on to 1
            // March.
            return c.day >= 16 ? nextPeriodStart(start, unit) : start;
        }
        // Days, both kinds of week, hours and minutes. Noon is 43,200,000 ms from either midnight,
        // and the tie goes to the next day. A Sunday-based week turns at noon on Wednesday.
        default: {
            const double next = nextPeriodStart(start, unit);
            // Compare in milliseconds so that exactly half way rounds up as Oracle does.
            const double toStart = std::round((days - start) * kMillisecondsPerDay);
            const double toNext = std::round((next - days) * kMillisecondsPerDay);
            return toStart >= toNext ? next : start;
        }
    }
}

}  // namespace erpdb::functions
