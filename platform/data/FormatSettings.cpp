/*
 * Converts numbers, dates and money amounts to text and back under a FormatSettings object, by
 * default the one shared by the process. Number masks are split into sections, one is chosen by
 * the sign of the value, and that section is scanned for its placeholders before the digits are
 * laid out. Date masks are instead walked from left to right, each run of a code letter being
 * replaced as it is met. The parsers report bad text by returning false, whereas formatting a date
 * outside the calendar's range throws.
 */
#include "platform/data/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "platform/base/Days.h"
#include "platform/data/Error.h"

namespace data {
namespace {

constexpr const char* kLongMonths[] = {"janeiro",  "fevereiro", "março",    "abril",
                                       "maio",     "junho",     "julho",    "agosto",
                                       "setembro", "outubro",   "novembro", "dezembro"};
constexpr const char* kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
// Starts with Sunday, as kShortDays does; formatDateTime indexes both with the same zero-based
// weekday.
constexpr const char* kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                     "quinta-feira", "sexta-feira",   "sábado"};
constexpr const char* kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// Changes ASCII letters only and ignores the locale, so the bytes of accented UTF-8 characters
// pass through untouched.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

std::string twoDigits(int v) {
    if (v >= 0 && v < 100)
        return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Splits a number mask into sections at ';' outside quotes.
std::vector<std::string> sections(std::string_view mask) {
    // Starts with one empty section, so callers can use element 0 even for an empty mask. Quotes
    // are kept in the sections because formatSection interprets them again. "a;;b" gives three
    // sections, the middle one empty.
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

std::string groupDigits(const std::string& digits, char separator) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Counts the digits still to come, so groups line up from the right: in "1234567" a
        // separator goes in before i = 1 (6 left) and i = 4 (3 left), giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// 10^n exactly, as pow(10, n) gives it.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A whole number's digits as "%.0f" writes them; below 10^18 without printf's float machinery.
std::string wholeDigits(double whole) {
    // The bound keeps the cast within the range of uint64_t; converting a larger or negative
    // double would be undefined.
    if (whole >= 0 && whole < 1e18) {
        char buf[24];
        const auto end =
            std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(whole)).ptr;
        return std::string(buf, end);
    }
    // Large enough for the biggest finite double, which has 309 digits before the point.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

// Formats |value| with one section of a number mask (no sign handling here).
std::string formatSection(const std::string& mask, double value, const FormatSettings& fs) {
    // The scan only collects counts and literals. Text before the first placeholder becomes the
    // prefix, text after it the suffix; no digit is produced until the whole mask has been read.
    std::string prefix, suffix;
    int intZeros = 0, decimals = 0, decZeros = 0;
    bool grouping = false, seenPoint = false, seenDigit = false;
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                (seenDigit ? suffix : prefix) += c;
            continue;
        }
        switch (c) {
            case '"':
            case '\'':
                quote = c;
                break;
            case '0':
            case '#':
                seenDigit = true;
                if (!suffix.empty()) break;  // literals between placeholders are dropped
                if (seenPoint) {
                    ++decimals;
                    // Remembers the position of the last '0' among the decimals, the number of
                    // places that must stay: "0.0##" gives decimals = 3 and decZeros = 1.
                    if (c == '0') decZeros = decimals;
                } else if (c == '0') {
                    ++intZeros;
                }
                break;
            case ',':
                if (!seenPoint) grouping = true;
                break;
            case '.':
                seenPoint = true;
                break;
            default:
                (seenDigit ? suffix : prefix) += c;
        }
    }
    // A section without placeholders is plain text, such as the "zero" in "#,##0;(#,##0);zero".
    if (!seenDigit) return prefix + suffix;
    // Half away from zero on the decimal value, not on the binary one.
    const double scale = decimals < static_cast<int>(std::size(kPowersOfTen))
                             ? kPowersOfTen[decimals]
                             : std::pow(10.0, decimals);
    // The small nudge makes up for decimals that binary cannot hold: 1.005 * 100 comes out just
    // under 100.5 and would round to 100, but with 1e-9 added it rounds to 101, shown as "1,01"
    // under "0.00".
    double scaled = std::round(value * scale + (value >= 0 ? 1e-9 : -1e-9));
    std::string digits = wholeDigits(scaled);
    // Guarantees at least one digit before the decimals, so the two substr calls stay in range:
    // 0.05 with two decimals has the digits "5", padded to "005" and split into "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    std::string intPart = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fracPart = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    // Drops zeros that only '#' places asked for: 1.5 under "0.0##" has the fraction "500", cut to
    // "5", while 1 keeps a single "0".
    while (static_cast<int>(fracPart.size()) > decZeros && !fracPart.empty() &&
           fracPart.back() == '0')
        fracPart.pop_back();
    // Leading zeros only as many as the mask asks for.
    while (intPart.size() > 1 && intPart[0] == '0' && static_cast<int>(intPart.size()) > intZeros)
        intPart.erase(0, 1);
    // Without a '0' before the point a zero integer part vanishes, so 0.5 under "#.##" becomes
    // ",5". The loop below pads the other way: 7 under "000" becomes "007".
    if (intPart == "0" && intZeros == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < intZeros) intPart.insert(0, 1, '0');
    // Grouping follows the padding so that added zeros are grouped too: 7 under "0,000" gives
    // "0.007".
    if (grouping) intPart = groupDigits(intPart, fs.thousandSeparator);
    std::string out = prefix + intPart;
    if (!fracPart.empty()) out += fs.decimalSeparator + fracPart;
    // Keeps a zero visible when the mask has only '#' places and both parts came out empty.
    if (intPart.empty() && fracPart.empty()) out += '0';
    return out + suffix;
}

}  // namespace

FormatSettings& formatSettings() {
    // Built on the first call, so the settings can also be used while other static objects are
    // being initialised.
    static FormatSettings settings;
    return settings;
}

std::string floatToText(double value, const FormatSettings& fs) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Fifteen significant digits, written as printf's "%.15g" writes them.
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out(buf, written.ptr);
    for (char& c : out) {
        if (c == '.') c = fs.decimalSeparator;
        if (c == 'e') c = 'E';
    }
    // Negative zero, and only that, prints as "-0"; users should see a plain zero.
    if (out == "-0") out = "0";
    return out;
}

// Use out only when the result is true: for "12abc" the number 12 may already have been stored
// before the trailing text is noticed.
bool textToFloat(std::string_view text, double& out, const FormatSettings& fs) {
    std::size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return false;
    std::size_t e = text.find_last_not_of(" \t");
    std::string t(text.substr(b, e - b + 1));
    // std::from_chars does not accept a leading plus sign, so it is removed here.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    const bool hasSep = t.find(fs.decimalSeparator) != std::string::npos;
    for (char& c : t) {
        if (c == fs.decimalSeparator)
            c = '.';
        else if (c == '.' && hasSep && fs.decimalSeparator != '.')
            return false;
    }
    // std::from_chars would accept words such as "inf" and "nan"; requiring a digit refuses them.
    if (t.empty() || t.find_first_of("0123456789") == std::string::npos) return false;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    // The whole text must be consumed, and a number too large for a double, such as "1e999", also
    // fails.
    return res.ec == std::errc() && res.ptr == t.data() + t.size();
}

bool textToDateTime(std::string_view text, DateTime& out, const FormatSettings& fs) {
    // Order of day, month and year as the short date format writes them.
    std::string order;
    for (char c : fs.shortDateFormat) {
        const char l = lower(c);
        // Only the first appearance of each letter counts, so "yyyy-mm-dd" becomes "ymd".
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
    }
    if (order.size() != 3) order = "dmy";
    std::size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ') ++pos;
    };
    // Reads at most maxDigits digits from pos, moves pos past them and returns how many there
    // were, with 0 meaning none. The limit also keeps value from overflowing.
    auto number = [&](int maxDigits, int& value) {
        const std::size_t start = pos;
        value = 0;
        while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) &&
               text[pos] >= '0' && text[pos] <= '9')
            value = value * 10 + (text[pos++] - '0');
        return pos > start ? static_cast<int>(pos - start) : 0;
    };
    skipBlanks();
    int parts[3] = {0, 0, 0};
    int yearDigits = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // The usual separators are accepted besides the configured one, so "31-12-2024" is
            // read as well as "31/12/2024".
            if (pos >= text.size() || (text[pos] != fs.dateSeparator && text[pos] != '/' &&
                                       text[pos] != '-' && text[pos] != '.'))
                return false;
            ++pos;
        }
        const int n = number(order[i] == 'y' ? 4 : 2, parts[i]);
        if (n == 0) return false;
        if (order[i] == 'y') yearDigits = n;
    }
    base::CivilDateTime c;
    for (int i = 0; i < 3; ++i) {
        if (order[i] == 'd') c.day = parts[i];
        if (order[i] == 'm') c.month = parts[i];
        if (order[i] == 'y') c.year = parts[i];
    }
    // The number of digits typed decides, not the value: "49" becomes 2049 and "50" becomes 1950,
    // while "0049" stays year 49.
    if (yearDigits <= 2) c.year += c.year < 50 ? 2000 : 1900;
    c.hour = c.minute = c.second = 0;
    skipBlanks();
    // The time is optional, but an hour needs its minutes: "25/12/2024 8" is refused, "25/12/2024
    // 8:30" is read with zero seconds.
    if (pos < text.size()) {
        if (number(2, c.hour) == 0) return false;
        if (pos >= text.size() || (text[pos] != fs.timeSeparator && text[pos] != ':')) return false;
        ++pos;
        if (number(2, c.minute) == 0) return false;
        if (pos < text.size() && (text[pos] == fs.timeSeparator || text[pos] == ':')) {
            ++pos;
            if (number(2, c.second) == 0) return false;
        }
        skipBlanks();
        if (pos != text.size()) return false;
    }
    // Digit counts alone would let 31/02 through, so the calendar check comes before out is
    // written.
    if (!base::isValid(c)) return false;
    out = DateTime{base::toDays(c)};
    return true;
}

std::string formatFloat(std::string_view mask, double value, const FormatSettings& fs) {
    if (mask.empty()) return floatToText(value, fs);
    const auto parts = sections(mask);
    if (value == 0.0 && parts.size() >= 3 && !parts[2].empty())
        return formatSection(parts[2], 0.0, fs);
    // The section receives the magnitude and has to show the sign itself: -1234 under
    // "#,##0;(#,##0)" gives "(1.234)".
    if (value < 0 && parts.size() >= 2 && !parts[1].empty())
        return formatSection(parts[1], -value, fs);
    std::string out = formatSection(parts[0], std::fabs(value), fs);
    // The sign is decided on the rounded text, so -0.001 under "0.00" gives "0,00" without a
    // minus.
    if (value < 0 && out.find_first_of("123456789") != std::string::npos) out.insert(0, 1, '-');
    return out;
}

std::string formatDateTime(std::string_view mask, DateTime value, const FormatSettings& fs) {
    base::CivilDateTime c;
    try {
        c = base::fromDays(value.days);
    } catch (const std::exception&) {
        throw Error("date-time value out of range: " + floatToText(value.days, fs));
    }
    // The name tables start at 0 with Sunday, hence the subtraction from a day number that starts
    // at 1.
    const int weekday = base::dayOfWeek(value.days) - 1;
    std::string out;
    // Tells whether "m" or "mm" means minutes: set by an hour code and cleared by a day, month or
    // year code. In "dd/mm/yyyy hh:mm" the first "mm" is the month and the second the minutes.
    bool afterHour = false;
    std::size_t i = 0;
    auto run = [&](char ch) {
        std::size_t n = 0;
        while (i + n < mask.size() && lower(mask[i + n]) == ch) ++n;
        return n;
    };
    while (i < mask.size()) {
        const char ch = mask[i];
        const char l = lower(ch);
        if (ch == '"' || ch == '\'') {
            const std::size_t end = mask.find(ch, i + 1);
            // An unclosed quote copies the rest of the mask; i then ends beyond the mask, which
            // the loop condition tolerates.
            const std::size_t stop = end == std::string_view::npos ? mask.size() : end;
            out.append(mask.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        std::size_t n =
            (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'z')
                ? run(l)
                : 0;
        switch (l) {
            case 'y':
                out += n <= 2 ? twoDigits(c.year % 100) : std::to_string(c.year);
                break;
            case 'm':
                if (afterHour && n <= 2) {
                    out += n == 1 ? std::to_string(c.minute) : twoDigits(c.minute);
                } else if (n >= 4) {
                    out += kLongMonths[c.month - 1];
                } else if (n == 3) {
                    out += kShortMonths[c.month - 1];
                } else {
                    out += n == 1 ? std::to_string(c.month) : twoDigits(c.month);
                }
                break;
            case 'd':
                if (n >= 4)
                    out += kLongDays[weekday];
                else if (n == 3)
                    out += kShortDays[weekday];
                else
                    out += n == 1 ? std::to_string(c.day) : twoDigits(c.day);
                break;
            case 'h':
                out += n == 1 ? std::to_string(c.hour) : twoDigits(c.hour);
                break;
            case 'n':
                out += n == 1 ? std::to_string(c.minute) : twoDigits(c.minute);
                break;
            case 's':
                out += n == 1 ? std::to_string(c.second) : twoDigits(c.second);
                break;
            case 'z': {
                char buf[8];
                std::snprintf(buf, sizeof buf, n >= 3 ? "%03d" : "%d", c.millisecond);
                out += buf;
                break;
            }
            case '/':
                out += fs.dateSeparator;
                break;
            case ':':
                out += fs.timeSeparator;
                break;
            default:
                out += ch;
        }
        if (l == 'h')
            afterHour = true;
        else if (l == 'm' || l == 'd' || l == 'y')
            afterHour = false;
        // Characters that are no code letter have n = 0 and still have to advance by one, or the
        // loop would not end.
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string formatCurrency(double value, int decimals, const FormatSettings& fs) {
    const std::string mask =
        decimals > 0 ? "#,##0." + std::string(static_cast<std::size_t>(decimals), '0') : "#,##0";
    // The magnitude is formatted first so that the minus can stand before the currency sign:
    // -1234.5 with two decimals gives "-R$ 1.234,50". An amount that rounds to zero gets no minus.
    const std::string amount = formatFloat(mask, value < 0 ? -value : value, fs);
    return (value < 0 && amount.find_first_not_of("0,.") != std::string::npos ? "-" : "") +
           fs.currencyString + " " + amount;
}

}  // namespace data
