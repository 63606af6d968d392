#pragma once
// The library's format settings: how values turn into text and back when no display format is
// given (Variant conversions, Field::asString, text binds). One set per process copy of the
// library, changed only from the main thread.
//
// Display formats use the platform's masks:
// - numbers ("##,###,##0.00", "0.0000", "#,##0;(#,##0);zero"): '0' a digit always shown, '#'
//   a digit shown when significant, ',' anywhere in the integer part switches on grouping, '.'
//   the decimal point, up to three ';'-separated sections (positive; negative; zero), text in
//   quotes copied as it stands. The output uses the settings' separators.
// - dates ("dd/mm/yyyy", "dd/mm/yyyy hh:nn:ss", "hh:nn"): d, dd, m, mm, mmm, mmmm, yy, yyyy,
//   h, hh, n, nn, s, ss, z, zzz, "/" (date separator), ":" (time separator), quoted text.

#include <string>
#include <string_view>

#include "platform/data/Variant.h"

namespace data {

struct FormatSettings {
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longTimeFormat = "hh:nn:ss";
    char dateSeparator = '/';
    char timeSeparator = ':';
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    // Written before money amounts, with a blank ("R$ 1.234,50").
    std::string currencyString = "R$";
};

// The settings in force. The reference stays valid for the life of the process.
FormatSettings& formatSettings();

// Formats `value` with a number mask (see above). Rounds half away from zero.
std::string formatFloat(std::string_view mask, double value,
                        const FormatSettings& fs = formatSettings());

// A money amount with `decimals` places and grouping: "R$ 1.234,5000"; a negative amount
// starts with "-" ("-R$ 2,00"). Rounds half away from zero.
std::string formatCurrency(double value, int decimals, const FormatSettings& fs = formatSettings());

// Formats a date-time with a date mask (see above). Throws data::Error for a value outside
// years 1..9999.
std::string formatDateTime(std::string_view mask, DateTime value,
                           const FormatSettings& fs = formatSettings());

// The default text of a number: up to 15 significant digits, no grouping, the settings'
// decimal separator ("1,5", "12", "0,1").
std::string floatToText(double value, const FormatSettings& fs = formatSettings());

// Reads a number written with the settings' decimal separator (a '.' is also accepted when the
// separator is ',' and the text has no ','); optional sign and surrounding blanks; no grouping.
// Returns false when the text is no number.
bool textToFloat(std::string_view text, double& out, const FormatSettings& fs = formatSettings());

// Reads "dd/mm/yyyy", "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss" (day, month and year order of
// the short date format; two-digit years are 19xx from 50, 20xx below). Returns false when the
// text is no date.
bool textToDateTime(std::string_view text, DateTime& out,
                    const FormatSettings& fs = formatSettings());

}  // namespace data
