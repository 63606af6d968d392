#pragma once
// Text forms of dates and numbers under a session's NLS settings, as Oracle's TO_CHAR, TO_DATE
// and TO_NUMBER and its implicit conversions produce and read them. Pure helpers: the SQLite
// functions, the engine (text bound against a DATE or NUMBER column) and the dataset layer use
// the same code, so a value reads back as it was shown.
//
// Error rule: parsing and bad format models throw OracleError (OracleError.h) with Oracle's text.

#include <cstdint>
#include <string>
#include <string_view>

namespace erpdb::functions {

// A session's NLS settings. The ERP's sessions are Brazilian: day-first dates, decimal comma,
// Portuguese month and day names.
struct NlsSettings {
    std::string dateFormat = "DD/MM/YYYY";  // NLS_DATE_FORMAT: implicit date <-> text
    char decimalSeparator = ',';            // NLS_NUMERIC_CHARACTERS, first character ('D')
    char groupSeparator = '.';              // NLS_NUMERIC_CHARACTERS, second character ('G')
    std::string dateLanguage =
        "BRAZILIAN PORTUGUESE";   // NLS_DATE_LANGUAGE, or "AMERICAN"/"ENGLISH"
    std::string currency = "R$";  // NLS_CURRENCY ('L')
};

// --- Dates -----------------------------------------------------------------------------------

// TO_CHAR(date, mask). Elements: SYYYY, YYYY, YYY, YY, Y, RRRR, RR, MM, RM, MON, MONTH, DD, DDD, D,
// DAY, DY, HH, HH12, HH24, MI, SS, SSSSS, AM/PM/A.M./P.M., Q, WW, W, IW, J, FM (toggles padding),
// "quoted literals" and punctuation (/ - , . ; : space) copied as they stand. Names follow the
// case of the element (MONTH, Month, month) and `nls.dateLanguage`; without FM, MONTH and DAY
// are padded to the longest name of the language.
// Throws OracleError (ORA-01821) for an unknown element.
std::string formatDate(double days, std::string_view mask, const NlsSettings& nls);

// TO_CHAR(date) and the implicit conversion: formatDate(days, nls.dateFormat, nls).
std::string formatDate(double days, const NlsSettings& nls);

// TO_DATE(text, mask), with Oracle's lenient reading: punctuation in the text may differ from
// the mask's, numbers may have fewer digits than the element allows, and the input may end
// before the mask does (fields not given keep their defaults: first day of the current month of
// `now`'s year/month, midnight). `now` is the session's SYSDATE, which supplies those defaults.
// Throws OracleError: ORA-01858 (letters where digits are due), ORA-01843 (bad month),
// ORA-01847 (bad day), ORA-01850/01849/01851/01852 (bad time), ORA-01830 (text left over),
// ORA-01861 (literal mismatch), ORA-01821 (bad mask), ORA-01841 (bad year).
double parseDate(std::string_view text, std::string_view mask, const NlsSettings& nls, double now);

// TO_DATE(text) and the implicit conversion: parseDate(text, nls.dateFormat, nls, now).
double parseDate(std::string_view text, const NlsSettings& nls, double now);

// --- Numbers ---------------------------------------------------------------------------------

// TO_CHAR(number, mask). Elements: 9, 0, ',' and '.' (literal group/decimal marks), G and D
// (the session's marks), S (leading or trailing sign), MI (trailing minus), PR (<negative>),
// $ and L (currency), B (blank for zero), FM (no padding), EEEE (scientific), V (shift), X
// (hexadecimal of a non-negative integer), TM (as formatNumber without a mask). Without FM the
// result keeps a leading position for the sign (TO_CHAR(5, '09') is " 05"). Rounds half away
// from zero on the decimal value (a double counts with 15 significant digits).
// A value that does not fit gives '#' characters, one more than the mask's digits, as Oracle.
// Throws OracleError (ORA-01481) for an invalid model.
std::string formatNumber(double value, std::string_view mask, const NlsSettings& nls);
std::string formatNumber(std::int64_t value, std::string_view mask, const NlsSettings& nls);

// True when `mask` is a number format model (TO_CHAR then formats a number), false when it is
// none (then it is taken as a date format model).
bool isNumberFormat(std::string_view mask);

// TO_CHAR(number) and the implicit conversion: the shortest text that reads back as the same
// value, with the session's decimal mark and no group marks; Oracle drops the zero before the
// mark (0.5 -> ",5", -0.5 -> "-,5"); beyond 40 digits it switches to scientific notation.
std::string formatNumber(double value, const NlsSettings& nls);
std::string formatNumber(std::int64_t value, const NlsSettings& nls);

// A number read from text: integral values that fit in 64 bits stay exact in `integer`.
struct ParsedNumber {
    bool isInteger = false;
    std::int64_t integer = 0;  // valid when isInteger
    double real = 0.0;         // always valid (the same value as a double)
};

// TO_NUMBER(text) and the implicit conversion: optional spaces around, optional sign, digits
// with at most one session decimal mark, optional exponent (1,5E3). Group marks and the other
// mark are not allowed ("1.5" is not a number in a decimal-comma session, as in Oracle).
// Throws OracleError (ORA-01722) for anything else, including the empty text, and ORA-01426 for
// a number beyond NUMBER's range (1E126 and above); one below 1E-130 reads as 0.
ParsedNumber parseNumber(std::string_view text, const NlsSettings& nls);

// TO_NUMBER(text, mask): reads the text as the mask's TO_CHAR would have written it
// (group marks, currency, sign positions). Throws OracleError (ORA-01722) when it does not match.
ParsedNumber parseNumber(std::string_view text, std::string_view mask, const NlsSettings& nls);

}  // namespace erpdb::functions
