#pragma once
// The one error rule of the Oracle function layer: the pure helpers (DateTime.h, NlsFormat.h)
// throw OracleError, a base::ValueError like the errors of the base library's day numbers and
// decimals, each carrying Oracle's own message text ("ORA-01722: invalid number"); the SQLite
// functions registered by registerOracleFunctions() turn it into a SQLite function error with the
// same text, so the engine passes it through to the error window unchanged.

#include <string>

#include "platform/base/ValueError.h"

namespace erpdb::functions {

class OracleError : public base::ValueError {
  public:
    // `message` is the full text, code included ("ORA-01843: not a valid month").
    explicit OracleError(const std::string& message) : base::ValueError(message) {}
};

// Oracle's message texts, each with its code.
namespace ora {
inline constexpr const char* kInvalidNumber = "ORA-01722: invalid number";
inline constexpr const char* kNonNumeric =
    "ORA-01858: a non-numeric character was found where a numeric was expected";
inline constexpr const char* kInvalidMonth = "ORA-01843: not a valid month";
inline constexpr const char* kInvalidDay =
    "ORA-01847: day of month must be between 1 and last day of month";
inline constexpr const char* kDateFormatNotRecognized = "ORA-01821: date format not recognized";
inline constexpr const char* kFormatEndsBeforeInput =
    "ORA-01830: date format picture ends before converting entire input string";
inline constexpr const char* kNotLongEnough =
    "ORA-01840: input value not long enough for date format";
inline constexpr const char* kInvalidYear = base::kYearOutOfRange;
inline constexpr const char* kInvalidHour = "ORA-01850: hour must be between 0 and 23";
inline constexpr const char* kInvalidHour12 = "ORA-01849: hour must be between 1 and 12";
inline constexpr const char* kInvalidMinute = "ORA-01851: minutes must be between 0 and 59";
inline constexpr const char* kInvalidSecond = "ORA-01852: seconds must be between 0 and 59";
inline constexpr const char* kInvalidDayOfYear =
    "ORA-01848: day of year must be between 1 and 365 (366 for leap year)";
inline constexpr const char* kDateNotValidForMonth =
    "ORA-01839: date not valid for month specified";
inline constexpr const char* kInvalidDayOfWeek = "ORA-01846: not a valid day of the week";
inline constexpr const char* kInvalidDayName = "ORA-01846: not a valid day of the week";
inline constexpr const char* kInvalidSecondsInDay =
    "ORA-01853: seconds in day must be between 0 and 86399";
inline constexpr const char* kAmPmRequired = "ORA-01855: AM/A.M. or PM/P.M. required";
inline constexpr const char* kLiteralMismatch = "ORA-01861: literal does not match format string";
inline constexpr const char* kInvalidNumberFormat = "ORA-01481: invalid number format model";
inline constexpr const char* kInvalidNlsParameter =
    "ORA-12702: invalid NLS parameter string used in SQL function";
inline constexpr const char* kEscapeLength =
    "ORA-01425: escape character must be character string of length 1";
inline constexpr const char* kEscapeFollower =
    "ORA-01424: missing or illegal character following the escape character";
inline constexpr const char* kNumericOverflow = base::kNumericOverflow;
inline constexpr const char* kConcatenationTooLong =
    "ORA-01489: result of string concatenation is too long";
inline constexpr const char* kDivisorIsZero = "ORA-01476: divisor is equal to zero";
inline constexpr const char* kWrongArguments = "ORA-00909: invalid number of arguments";
inline constexpr const char* kInvalidCharacter = "ORA-00911: invalid character";
inline constexpr const char* kBufferTooSmall =
    "ORA-06502: PL/SQL: numeric or value error: character string buffer too small";
inline constexpr const char* kCharacterToNumber =
    "ORA-06502: PL/SQL: numeric or value error: character to number conversion error";
inline constexpr const char* kValueError = "ORA-06502: PL/SQL: numeric or value error";
}  // namespace ora

}  // namespace erpdb::functions
