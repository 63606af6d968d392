// formatNumber() and parseNumber() of NlsFormat.h.
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "platform/erpdb/functions/Decimal.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions {
namespace {

// Serves reading as well as writing: parseNumber() upper-cases a character and takes its index in
// this table as the digit's value.
constexpr std::string_view kHexUpper = "0123456789ABCDEF";
constexpr std::string_view kHexLower = "0123456789abcdef";

// A mask has one sign style at most. Default keeps a leading position that is blank or holds a
// minus.
enum class SignStyle { Default, LeadingS, TrailingS, TrailingMinus, Brackets };

// A parsed number format model.
struct NumberMask {
    bool fillMode = false;     // FM
    bool textMinimum = false;  // TM, TM9, TME
    SignStyle sign = SignStyle::Default;
    bool dollar = false;         // $
    bool localCurrency = false;  // L
    bool blankZero = false;      // B
    bool scientific = false;     // EEEE
    // Counts the zeros before the first X too, so "00XX" gives 4.
    int hexDigits = 0;           // X count (hexadecimal model)
    bool hexLower = false;
    bool hexZeroPad = false;
    // Digits after V are stored here as well: "9V99" gives "999" with a shift of 2.
    std::string integerPart;  // '9', '0', ',' or 'G', left to right
    bool hasDecimal = false;
    char decimalMark = '.';    // '.' or 'D'
    std::string fractionPart;  // '9' or '0'
    int shift = 0;             // digits after V
};

// `word` must be in upper case, since just the mask's side is folded. The mask is shortened on a
// match and left alone otherwise, so calls can be chained as alternatives.
bool takeNoCase(std::string_view& mask, std::string_view word) {
    if (mask.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(mask[i])) != word[i]) return false;
    mask.remove_prefix(word.size());
    return true;
}

// Consumes the mask from the left in stages: FM, TM, prefix elements, the digit pattern, EEEE,
// then the trailing sign and currency. A stage leaves what it does not know to the next, and
// anything remaining at the end makes the mask invalid.
NumberMask parseMask(std::string_view mask) {
    NumberMask m;
    const auto invalid = [] { return OracleError(ora::kInvalidNumberFormat); };
    if (takeNoCase(mask, "FM")) m.fillMode = true;
    if (takeNoCase(mask, "TM")) {
        // The variants after TM are accepted but not recorded, so TM, TM9 and TME format alike.
        if (!mask.empty() && (mask == "9" || mask == "e" || mask == "E")) mask.remove_prefix(1);
        if (!mask.empty()) throw invalid();
        m.textMinimum = true;
        return m;
    }
    // Prefix elements, in any order.
    for (bool more = true; more;) {
        // Passes repeat until one takes nothing, which is what makes the order free. The flag
        // tests stop an element from being taken twice here: the second S of "SS9" stays in the
        // mask and is rejected further down.
        more = false;
        if (m.sign == SignStyle::Default && takeNoCase(mask, "S"))
            m.sign = SignStyle::LeadingS, more = true;
        if (!m.dollar && takeNoCase(mask, "$")) m.dollar = true, more = true;
        if (!m.localCurrency && takeNoCase(mask, "L")) m.localCurrency = true, more = true;
        if (!m.blankZero && takeNoCase(mask, "B")) m.blankZero = true, more = true;
        if (!m.fillMode && takeNoCase(mask, "FM")) m.fillMode = true, more = true;
    }
    bool afterV = false;
    while (!mask.empty()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(mask.front())));
        if (c == '9' || c == '0') {
            // Zeros are allowed before the X positions but no digit after them.
            if (m.hexDigits > 0) {
                throw invalid();
            }
            if (afterV) {
                m.integerPart += c;
                ++m.shift;
            } else if (m.hasDecimal) {
                m.fractionPart += c;
            } else {
                m.integerPart += c;
            }
        } else if (c == ',' || c == 'G') {
            // A group mark needs a digit position to its left and may not stand among decimals or
            // after V.
            if (m.hasDecimal || afterV || m.integerPart.empty()) throw invalid();
            m.integerPart += c;
        } else if (c == '.' || c == 'D') {
            if (m.hasDecimal || afterV) throw invalid();
            m.hasDecimal = true;
            m.decimalMark = c;
        } else if (c == 'V') {
            if (m.hasDecimal || afterV) throw invalid();
            afterV = true;
        } else if (c == 'X') {
            if (m.hasDecimal || afterV) throw invalid();
            if (m.hexDigits == 0) {
                // The pattern gathered so far must be nothing but zeros. They turn into
                // hexadecimal positions and ask for zero padding, then the pattern is cleared so
                // that the decimal layout has no part in it.
                m.hexZeroPad = m.integerPart.find('0') != std::string::npos;
                if (m.integerPart.find_first_not_of('0') != std::string::npos) throw invalid();
                m.hexDigits = static_cast<int>(m.integerPart.size());
                m.integerPart.clear();
            }
            // Each X sets this again, so the case of the last one decides for the whole number.
            m.hexLower = mask.front() == 'x';
            ++m.hexDigits;
        } else if (c == '$') {
            m.dollar = true;
        } else {
            // Not a pattern character; the suffix stage below decides whether it is a known
            // element.
            break;
        }
        mask.remove_prefix(1);
    }
    if (takeNoCase(mask, "EEEE")) m.scientific = true;
    // Skipped when a leading S was read, so a mask with two signs such as "S99MI" keeps its MI and
    // fails the leftover test.
    if (m.sign == SignStyle::Default) {
        if (takeNoCase(mask, "MI"))
            m.sign = SignStyle::TrailingMinus;
        else if (takeNoCase(mask, "PR"))
            m.sign = SignStyle::Brackets;
        else if (takeNoCase(mask, "S"))
            m.sign = SignStyle::TrailingS;
    }
    if (!m.localCurrency && takeNoCase(mask, "L")) m.localCurrency = true;
    // isNumberFormat() relies on this to tell date masks apart: "YYYY" passes through the stages
    // untouched and is refused here.
    if (!mask.empty()) throw invalid();
    if (m.scientific &&
        (m.integerPart.find_first_of(",G") != std::string::npos || m.shift > 0 || m.hexDigits > 0))
        throw invalid();
    // A mask without a digit position is refused. This also rules out "MI" and "D", which read as
    // a trailing minus and a decimal mark but are date elements when they stand alone.
    if (m.integerPart.empty() && m.fractionPart.empty() && m.hexDigits == 0) throw invalid();
    return m;
}

// Group marks are not counted, so "9,999" has 4 positions although it is 5 characters wide.
int digitPositions(const std::string& pattern) {
    int count = 0;
    for (char c : pattern) count += (c == '9' || c == '0');
    return count;
}

// The integer part of `d` laid out over the mask's integer pattern; leading positions blank.
std::string layoutInteger(const Decimal& d, const NumberMask& m, const NlsSettings& nls) {
    // The decimal's exponent is the number of digits before its point: 12.5 has 2, and 0.05 has
    // -1, which counts as none here.
    const int integerDigits = d.exponent > 0 ? d.exponent : 0;
    const std::size_t firstZero = m.integerPart.find('0');
    // `place` is the power of ten of the current position and reaches 0 at the units.
    int place = digitPositions(m.integerPart) - 1;
    std::string out;
    bool started = false;
    for (std::size_t i = 0; i < m.integerPart.size(); ++i) {
        const char c = m.integerPart[i];
        if (c == ',' || c == 'G') {
            // A group mark to the left of the first digit is blanked to hold the column: 12 under
            // "9,999" becomes three blanks and "12".
            out += started ? (c == 'G' ? nls.groupSeparator : ',') : ' ';
            continue;
        }
        // From the first 0 of the mask onward a digit is written even beyond the number's own: 5
        // under "9099" gives a blank and "005".
        const bool forced = firstZero != std::string::npos && i >= firstZero;
        if (place < integerDigits || forced) {
            out += d.digitAt(place);
            started = true;
        } else if (place == 0 && m.fractionPart.empty()) {
            out += '0';  // a zero integer part shows as "0" when no decimals follow
            started = true;
        } else {
            out += ' ';
        }
        --place;
    }
    return out;
}

std::string layoutFraction(const Decimal& d, const NumberMask& m) {
    std::string out;
    for (std::size_t i = 0; i < m.fractionPart.size(); ++i)
        out += d.digitAt(-static_cast<int>(i) - 1);
    // FM drops trailing zeros under a 9 and stops at the first mask 0: 1.5 under FM9.99 keeps "5",
    // under FM9.90 it keeps "50". Output and pattern have the same length here, so one index
    // serves both.
    if (m.fillMode) {
        std::size_t keep = out.size();
        while (keep > 0 && out[keep - 1] == '0' && m.fractionPart[keep - 1] == '9') --keep;
        out.resize(keep);
    }
    return out;
}

// Places `mark` just before the first non-blank character, over a blank when there is one.
void floatBefore(std::string& body, const std::string& mark) {
    // For an all-blank body the position is its end, so the mark lands in the last columns.
    const std::size_t first = body.find_first_not_of(' ');
    const std::size_t at = first == std::string::npos ? body.size() : first;
    // Overwriting blanks keeps the width: "$" on "  12" gives " $12". When there are too few
    // blanks the text grows: "R$" on " 12" gives " R$12".
    if (at >= mark.size())
        body.replace(at - mark.size(), mark.size(), mark);
    else
        body.insert(at, mark);
}

std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string scientificBody(Decimal d, const NumberMask& m, const NlsSettings& nls, bool& overflow) {
    int exponent = 0;
    if (!d.isZero()) {
        // The exponent is moved out of the decimal so that one digit stays before the mark, and
        // rounding to the mask's decimals then acts on the mantissa.
        exponent = d.exponent - 1;
        d.exponent = 1;
        d.round(static_cast<int>(m.fractionPart.size()));
        // Rounding can carry into a second integer digit: 9.96 under "9.9EEEE" becomes 10.0, which
        // is brought back to 1.0 with the power raised to 1, giving "1.0E+01".
        if (d.exponent == 2) {
            d.exponent = 1;
            ++exponent;
        }
    }
    std::string out(1, d.digitAt(0));
    if (m.hasDecimal) out += m.decimalMark == 'D' ? nls.decimalSeparator : '.';
    for (std::size_t i = 0; i < m.fractionPart.size(); ++i)
        out += d.digitAt(-static_cast<int>(i) - 1);
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() > 3) overflow = true;
    // The power is written with at least two digits, and one of more than three is an overflow.
    if (e.size() < 2) e.insert(0, 1, '0');
    return out + e;
}

// The mask read, the last one kept per thread (formatted once per row, mostly with one mask).
const NumberMask& readMask(std::string_view maskText) {
    // Both variables belong to the thread, so no lock is needed.
    thread_local std::string lastText;
    thread_local std::optional<NumberMask> last;
    if (!last || maskText != lastText) {
        last.reset();
        last = parseMask(maskText);
        // The key is stored after the parse succeeds. If parseMask() throws, `last` stays empty
        // and the next call parses again whatever its text.
        lastText = maskText;
    }
    // The reference holds until this thread reads a different mask, so a caller must not keep it
    // across another masked format.
    return *last;
}

// Rounds a copy of the value and lays its digits out unsigned in `body`. Overflow and the blank
// zero then return early with filler; otherwise the currency, the sign and FM trimming follow in
// that order.
std::string format(const Decimal& value, std::string_view maskText, const NlsSettings& nls) {
    const NumberMask& m = readMask(maskText);
    if (m.textMinimum) {
        return value.isZero() ? "0" : formatNumber(value.toDouble(), nls);
    }
    Decimal d = value;
    bool overflow = false;
    std::string body;
    // The columns of the pattern without sign and currency, used for the filler: "999.99" has 6,
    // so an overflow under it prints 7 '#' characters.
    const int width = static_cast<int>(m.integerPart.size() + m.fractionPart.size()) +
                      (m.hasDecimal ? 1 : 0) + m.hexDigits;
    if (m.hexDigits > 0) {
        d.round(0);
        const auto integer = d.toInteger();
        if (d.negative || !integer) {
            overflow = true;
        } else {
            const std::string_view digits = m.hexLower ? kHexLower : kHexUpper;
            auto u = static_cast<std::uint64_t>(*integer);
            // Digits come out lowest first and are put in front: 26 gives "A", then "1A". The test
            // at the end lets zero produce its one digit.
            do {
                body.insert(body.begin(), digits[u % 16]);
                u /= 16;
            } while (u != 0);
            // 255 needs two digits and overflows "X". A shorter number is padded on the left: 10
            // gives two blanks and "A" under "XXX", and "00A" under "00X".
            if (static_cast<int>(body.size()) > m.hexDigits)
                overflow = true;
            else
                body.insert(0, static_cast<std::size_t>(m.hexDigits) - body.size(),
                            m.hexZeroPad ? '0' : ' ');
        }
    } else if (m.scientific) {
        body = scientificBody(d, m, nls, overflow);
    } else {
        // V multiplies by a power of ten before rounding: 1.234 under "9V99" becomes 123.4 and
        // prints the digits 123.
        d.exponent += m.shift;
        d.round(static_cast<int>(m.fractionPart.size()));
        // Tested after rounding, which can add a digit: 99.96 under "99.9" becomes 100.0 and no
        // longer fits two integer positions.
        if ((d.exponent > 0 ? d.exponent : 0) > digitPositions(m.integerPart))
            overflow = true;
        else {
            std::string integer = layoutInteger(d, m, nls);
            const std::string fraction = layoutFraction(d, m);
            // Without this a zero under FM9.9, whose integer place is blank and whose decimal was
            // dropped, would print as a bare mark; it prints "0.".
            if (m.fillMode && trimBlanks(integer).empty() && fraction.empty()) integer = "0";
            body = integer;
            if (m.hasDecimal) body += m.decimalMark == 'D' ? nls.decimalSeparator : '.';
            body += fraction;
        }
    }
    // L wins when a mask has both L and $.
    const std::string currency = m.localCurrency ? nls.currency : (m.dollar ? "$" : "");
    const int signWidth = m.sign == SignStyle::Brackets ? 2 : 1;
    if (overflow)
        return std::string(static_cast<std::size_t>(width + signWidth) + currency.size(), '#');
    // Looks at the rounded value outside the scientific form, so 0.4 under "B9" is blank as well.
    // The blanks fill the same width as the overflow marks.
    if (m.blankZero && d.isZero()) {
        return m.fillMode ? std::string()
                          : std::string(
                                static_cast<std::size_t>(width + signWidth) + currency.size(), ' ');
    }
    // The currency goes on before the sign so that the sign ends up to its left: -5 under "$99"
    // becomes "$5" and then "-$5".
    if (!currency.empty()) floatBefore(body, currency);
    // A number rounded to zero loses its minus: -0.4 under "99" prints as 0.
    const bool negative = d.negative && !d.isZero();
    switch (m.sign) {
        case SignStyle::Default:
            // The added blank guarantees room for the minus, so the width does not depend on the
            // sign: -5 under "99" gives " -5" and 5 gives two blanks and "5".
            body.insert(0, 1, ' ');
            if (negative) floatBefore(body, "-");
            break;
        case SignStyle::LeadingS:
            body.insert(0, 1, ' ');
            floatBefore(body, negative ? "-" : "+");
            break;
        case SignStyle::TrailingS:
            body += negative ? '-' : '+';
            break;
        case SignStyle::TrailingMinus:
            // A number that is not negative gets a blank here to keep columns aligned.
            body += negative ? '-' : ' ';
            break;
        case SignStyle::Brackets:
            // The bracket floats next to the number: -5 under "99PR" gives " <5>", and 5 gives
            // blanks where the brackets would be.
            body.insert(0, 1, ' ');
            if (negative) {
                floatBefore(body, "<");
                body += '>';
            } else {
                body += ' ';
            }
            break;
    }
    return m.fillMode ? trimBlanks(body) : body;
}

std::string plain(const Decimal& d, const NlsSettings& nls) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const int digits = static_cast<int>(d.digits.size());
    const int exponent = d.exponent;
    // 1E39 has exponent 40 and is still written out; 1E40 has 41 and becomes "1E+40".
    if (exponent > 40 || exponent < -39) {
        // Too long written out: one digit, the mark, the rest, and the power of ten.
        out += d.digits[0];
        if (digits > 1) {
            out += nls.decimalSeparator;
            out += d.digits.substr(1);
        }
        // One digit stands before the mark, so the power is one less than the exponent: digits 15
        // with exponent 51 give 1,5E+50 in a decimal-comma session.
        const int power = exponent - 1;
        out += power < 0 ? "E-" : "E+";
        out += (std::abs(power) < 10 ? "0" : "") + std::to_string(std::abs(power));
        return out;
    }
    if (exponent <= 0) {
        // Oracle writes no zero before the mark: 0.5 is ",5".
        out += nls.decimalSeparator;
        // A negative exponent counts the zeros after the mark: 0.05 has digit 5 and exponent -1,
        // giving ",05".
        out.append(static_cast<std::size_t>(-exponent), '0');
        out += d.digits;
    } else if (digits <= exponent) {
        out += d.digits;
        // Restores the zeros the digit string does not hold: digits 12 with exponent 4 give 1200.
        out.append(static_cast<std::size_t>(exponent - digits), '0');
    } else {
        // The exponent says where the mark falls: digits 125 with exponent 2 split into 12 and 5.
        out += d.digits.substr(0, static_cast<std::size_t>(exponent));
        out += nls.decimalSeparator;
        out += d.digits.substr(static_cast<std::size_t>(exponent));
    }
    return out;
}

ParsedNumber toParsed(const Decimal& d) {
    ParsedNumber result;
    result.real = d.toDouble();
    if (result.real == 0) {
        // Zero, or a value too small for NUMBER, which Oracle stores as zero.
        result.isInteger = true;
        return result;
    }
    // Being whole depends on the value and not on how it was written, so "1,5E3" comes back as the
    // integer 1500.
    if (const auto integer = d.toInteger()) {
        result.isInteger = true;
        result.integer = *integer;
    }
    return result;
}

// Digits of a number text with an optional decimal mark; returns false when malformed.
bool readDigits(std::string_view& text, char decimalMark, char groupMark, std::string& digits,
                int& exponent, int& integerDigits, int& fractionDigits) {
    // The counters and `digits` are added to, so callers pass them in as zero and empty. Reading
    // stops at the first character that does not belong, which stays in `text` for the caller to
    // judge.
    bool mark = false;
    bool any = false;
    while (!text.empty()) {
        const char c = text.front();
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            any = true;
            (mark ? fractionDigits : integerDigits)++;
        } else if (c == decimalMark && !mark) {
            mark = true;
        } else if (groupMark != 0 && c == groupMark && !mark && any) {
            // group marks are only allowed between integer digits
        } else {
            break;
        }
        text.remove_prefix(1);
    }
    // Integer and decimal digits share one string, so the integer count places the point: "12,5"
    // gives digits 125 and exponent 2.
    exponent = integerDigits;
    return any;
}

}  // namespace

bool isNumberFormat(std::string_view mask) {
    // TO_CHAR asks once per row, mostly with one mask, and a date mask answers by an exception:
    // the last answer is kept per thread.
    thread_local std::string lastMask;
    thread_local bool lastAnswer = false;
    // Before the first call the remembered mask is empty and would match an empty argument, so
    // this flag says whether there is an answer at all.
    thread_local bool answered = false;
    if (answered && mask == lastMask) return lastAnswer;
    try {
        parseMask(mask);
        lastAnswer = true;
    } catch (const base::ValueError&) {
        lastAnswer = false;
    }
    lastMask = mask;
    answered = true;
    return lastAnswer;
}

std::string formatNumber(double value, std::string_view mask, const NlsSettings& nls) {
    // No mask can show an infinity or NaN, so they are an error here, while the overload without a
    // mask writes them as text.
    if (!std::isfinite(value)) throw OracleError(ora::kInvalidNumber);
    return format(Decimal::fromDouble(value), mask, nls);
}

std::string formatNumber(std::int64_t value, std::string_view mask, const NlsSettings& nls) {
    return format(Decimal::fromInteger(value), mask, nls);
}

std::string formatNumber(double value, const NlsSettings& nls) {
    if (std::isnan(value)) return "Nan";
    if (std::isinf(value)) return value > 0 ? "~" : "-~";
    return plain(Decimal::fromDouble(value), nls);
}

std::string formatNumber(std::int64_t value, const NlsSettings& nls) {
    return plain(Decimal::fromInteger(value), nls);
}

ParsedNumber parseNumber(std::string_view text, const NlsSettings& nls) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    int exponent = 0, integerDigits = 0, fractionDigits = 0;
    // Passing 0 as the group mark turns grouping off: in a decimal-comma session "1.500" stops at
    // the point and is rejected by the leftover test below.
    if (!readDigits(text, nls.decimalSeparator, 0, digits, exponent, integerDigits, fractionDigits))
        throw OracleError(ora::kInvalidNumber);
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        bool negativePower = false;
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            negativePower = text.front() == '-';
            text.remove_prefix(1);
        }
        // Three digits at most keep the power at 999 or less, so neither it nor the exponent sum
        // can overflow through it.
        if (text.empty() || text.size() > 3) throw OracleError(ora::kInvalidNumber);
        int power = 0;
        for (char c : text) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw OracleError(ora::kInvalidNumber);
            power = power * 10 + (c - '0');
        }
        // The loop read the characters without removing them, so the text is emptied for the
        // leftover test.
        text = {};
        exponent += negativePower ? -power : power;
    }
    if (!text.empty()) throw OracleError(ora::kInvalidNumber);
    return toParsed(Decimal::fromParts(negative, std::move(digits), exponent));
}

// Undoes format() from the outside in: blanks, sign, currency, then digits under the mask's marks.
// The mask limits how many digits may stand on either side of the decimal mark.
ParsedNumber parseNumber(std::string_view text, std::string_view maskText, const NlsSettings& nls) {
    const NumberMask m = parseMask(maskText);
    if (m.textMinimum) return parseNumber(text, nls);
    if (m.scientific) return parseNumber(text, nls);
    if (m.hexDigits > 0) {
        std::string_view t = text;
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        // Fifteen hexadecimal digits are 60 bits, so the sum below fits in a signed 64-bit
        // integer.
        if (t.empty() || static_cast<int>(t.size()) > m.hexDigits || t.size() > 15)
            throw OracleError(ora::kInvalidNumber);
        std::int64_t value = 0;
        for (char c : t) {
            const std::size_t digit =
                kHexUpper.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (digit == std::string_view::npos) throw OracleError(ora::kInvalidNumber);
            // For "1A" this runs 0 * 16 + 1 = 1, then 1 * 16 + 10 = 26.
            value = value * 16 + static_cast<std::int64_t>(digit);
        }
        return toParsed(Decimal::fromInteger(value));
    }
    std::string_view t = text;
    const auto skipSpaces = [&t] {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    };
    skipSpaces();
    bool negative = false;
    // Brackets mark negatives alone; a number without them goes on to the later tests and is read
    // as it stands.
    if (m.sign == SignStyle::Brackets && t.size() >= 2 && t.front() == '<' && t.back() == '>') {
        negative = true;
        t = t.substr(1, t.size() - 2);
    } else if ((m.sign == SignStyle::TrailingS || m.sign == SignStyle::TrailingMinus) &&
               !t.empty() && (t.back() == '-' || t.back() == '+')) {
        negative = t.back() == '-';
        t.remove_suffix(1);
    } else if (!t.empty() &&
               (t.front() == '-' || (t.front() == '+' && m.sign == SignStyle::LeadingS))) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Blanks may also stand between the sign and the number, so they are removed again once the
    // sign is gone.
    skipSpaces();
    const std::string currency = m.localCurrency ? nls.currency : (m.dollar ? "$" : "");
    // The currency is optional in the text even when the mask asks for it.
    if (!currency.empty() && t.substr(0, currency.size()) == currency) {
        t.remove_prefix(currency.size());
        skipSpaces();
    }
    const bool groups = m.integerPart.find_first_of(",G") != std::string::npos;
    // With both kinds of group mark in a mask, the session's mark is the one expected. A mask
    // without any leaves 0, which makes readDigits() stop at a group mark.
    const char groupMark =
        !groups ? 0 : (m.integerPart.find('G') != std::string::npos ? nls.groupSeparator : ',');
    const char decimalMark =
        !m.hasDecimal ? 0 : (m.decimalMark == 'D' ? nls.decimalSeparator : '.');
    std::string digits;
    int exponent = 0, integerDigits = 0, fractionDigits = 0;
    // The text must be used up completely. "1.234,5" under "9G999D9" in a decimal-comma session
    // gives digits 12345 with exponent 4, which is 1234.5.
    if (!readDigits(t, decimalMark, groupMark, digits, exponent, integerDigits, fractionDigits) ||
        !t.empty() || integerDigits > digitPositions(m.integerPart) ||
        fractionDigits > static_cast<int>(m.fractionPart.size()))
        throw OracleError(ora::kInvalidNumber);
    // Takes back the scaling of V: "123" under "9V99" has exponent 3, less the shift of 2, which
    // reads as 1.23.
    return toParsed(Decimal::fromParts(negative, std::move(digits), exponent - m.shift));
}

}  // namespace erpdb::functions
