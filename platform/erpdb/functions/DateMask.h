#pragma once
// The elements of an Oracle date format model, shared by formatDate() and parseDate().

#include <string>
#include <string_view>
#include <vector>

namespace erpdb::functions::datemask {

enum class Element {
    Literal,
    Fm,
    Fx,
    Syyyy,
    Yyyy,
    Yyy,
    Yy,
    Y,
    Rrrr,
    Rr,
    Mm,
    Mon,
    Month,
    Rm,
    Dd,
    Ddd,
    D,
    Day,
    Dy,
    Hh,
    Hh12,
    Hh24,
    Mi,
    Ss,
    Sssss,
    Am,
    AmDots,
    Q,
    Ww,
    W,
    Iw,
    J,
};

enum class Case { Upper, Capitalized, Lower };

struct Token {
    Element element = Element::Literal;
    std::string literal;            // for Literal: the text to copy or match
    Case letterCase = Case::Upper;  // for names and AM/PM: the case the mask was written in
};

// Splits `mask` into tokens. Throws OracleError (ORA-01821) for an unknown element or an
// unterminated quoted literal.
std::vector<Token> tokenize(std::string_view mask);

// Most digits a numeric element reads or writes (0 for non-numeric elements).
int width(Element element);

// Month and day names in the session's date language, upper case.
struct Names {
    const char* const* months;       // 12 full names
    const char* const* monthsShort;  // 12 abbreviations
    const char* const* days;         // 7 full names, Sunday first
    const char* const* daysShort;    // 7 abbreviations
    std::size_t monthWidth;          // longest full month name, in characters
    std::size_t dayWidth;            // longest full day name, in characters
};
// Portuguese for "BRAZILIAN PORTUGUESE"/"PORTUGUESE", English for anything else.
const Names& namesFor(std::string_view dateLanguage);

// `upperName` written in `letterCase`.
std::string applyCase(std::string_view upperName, Case letterCase);

}  // namespace erpdb::functions::datemask
