#pragma once
// Oracle's date functions over the stored day numbers (platform/base/Days.h): TRUNC and ROUND
// by unit. They throw OracleError (OracleError.h) with Oracle's text; the day-number helpers
// throw base::ValueError, which OracleError derives from, with the same kind of text.

#include <string_view>

#include "platform/base/Days.h"

namespace erpdb::functions {

// The day-number helpers are the base library's; the engine names them here so its Oracle
// functions read as before.
using base::addMonths;
using base::CivilDateTime;
using base::dayNumber;
using base::dayOfWeek;
using base::daysInMonth;
using base::fromDays;
using base::isLeapYear;
using base::isValid;
using base::lastDay;
using base::localNow;
using base::monthsBetween;
using base::toDays;

// Oracle's TRUNC(date, unit) and ROUND(date, unit) for the units 'YYYY'/'YEAR'/'YY'/'Y',
// 'Q', 'MM'/'MONTH'/'MON', 'DD'/'DDD'/'J', 'DAY'/'DY'/'D' (week starting Sunday), 'IW',
// 'HH'/'HH24', 'MI' (case-insensitive). Throws OracleError (ORA-01821) for another unit.
double truncDate(double days, std::string_view unit);
double roundDate(double days, std::string_view unit);

}  // namespace erpdb::functions
