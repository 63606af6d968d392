// formatDate() and parseDate() of NlsFormat.h.
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/DateMask.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions {
namespace {

using datemask::Element;
using datemask::Token;

// Links the J element to day counts in both directions: formatDate() adds it and assemble()
// subtracts it. Day 45292 (2024-01-01) is Julian day 2460311.
constexpr double kJulianOfOrigin = 2415019;  // Julian day number of 1899-12-30
constexpr const char* kRoman[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                  "VII", "VIII", "IX",  "X",  "XI", "XII"};

// Zeros are added to the digits alone and the sign goes in front, so -5 at width 2 gives "-05". A
// value with more digits than the width is kept whole. In fill mode no zeros are added: 7 gives
// "7" instead of "07".
std::string padded(std::int64_t value, int width, bool fillMode) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (!fillMode && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// The width counts characters, not bytes, so names with accented letters still line up. "May" at
// width 9 gets six trailing blanks; in fill mode it gets none.
std::string padName(std::string name, std::size_t width, bool fillMode) {
    if (!fillMode) {
        const std::size_t length = base::utf8::length(name);
        if (length < width) name.append(width - length, ' ');
    }
    return name;
}

// Counts from 1, hence the + 1 after the subtraction: 1 March is day 61 in 2024 and day 60 in
// 2023.
int dayOfYear(const CivilDateTime& c) {
    return static_cast<int>(dayNumber(c.year, c.month, c.day) - dayNumber(c.year, 1, 1)) + 1;
}

// An ISO week belongs to the year that holds its Thursday, so the date is moved to the Thursday of
// its week (Monday to Sunday) before weeks are counted. 2021-01-01 is a Friday (iso 5) and moves
// back one day to 2020-12-31, day 366, which gives 365 / 7 + 1 = week 53.
int isoWeek(double day) {
    const int weekday = dayOfWeek(day);              // Sunday = 1
    const int iso = weekday == 1 ? 7 : weekday - 1;  // Monday = 1
    const double thursday = std::floor(day) + (4 - iso);
    return (dayOfYear(fromDays(thursday)) - 1) / 7 + 1;
}

}  // namespace

namespace {

// The mask's tokens, the last mask's kept per thread (a query formats every row with one mask).
const std::vector<Token>& tokensOf(std::string_view mask) {
    thread_local std::string lastMask;
    thread_local std::optional<std::vector<Token>> last;
    if (!last || mask != lastMask) {
        // If tokenize() throws, the cache stays empty and the next call parses its mask again,
        // whatever that mask is.
        last.reset();
        last = datemask::tokenize(mask);
        lastMask = mask;
    }
    // The reference holds only until the next call on this thread with another mask, which
    // replaces the vector.
    return *last;
}

}  // namespace

// Splits the day count into calendar parts once, then appends the text of each token in mask
// order. The weekday comes separately from the day count, numbered from Sunday = 1, so the name
// arrays are indexed with weekday - 1.
std::string formatDate(double days, std::string_view mask, const NlsSettings& nls) {
    const std::vector<Token>& tokens = tokensOf(mask);
    const CivilDateTime c = fromDays(days);
    const datemask::Names& names = datemask::namesFor(nls.dateLanguage);
    const int weekday = dayOfWeek(days);
    // Each Fm token flips this, so it affects only the elements after it and a second one turns
    // padding on again. For 5 March at width 2, the elements Fm, Dd, Fm, Mm give "5" and then
    // "03".
    bool fm = false;
    std::string out;
    for (const Token& t : tokens) {
        const int w = datemask::width(t.element);
        switch (t.element) {
            case Element::Literal:
                out += t.literal;
                break;
            case Element::Fm:
                fm = !fm;
                break;
            case Element::Fx:
                break;
            case Element::Syyyy:
                // Outside fill mode a blank precedes the year, in the place of a sign: 2024
                // becomes " 2024".
                out += (fm ? "" : " ") + padded(c.year, w, fm);
                break;
            case Element::Yyyy:
            // The RR rule matters only when reading; in output RRRR equals YYYY, and RR equals YY.
            case Element::Rrrr:
                out += padded(c.year, w, fm);
                break;
            case Element::Yyy:
                out += padded(c.year % 1000, w, fm);
                break;
            case Element::Yy:
            case Element::Rr:
                out += padded(c.year % 100, w, fm);
                break;
            case Element::Y:
                out += padded(c.year % 10, w, fm);
                break;
            case Element::Mm:
                out += padded(c.month, w, fm);
                break;
            case Element::Mon:
                // Short names are not padded, unlike the full names of MONTH and DAY.
                out += datemask::applyCase(names.monthsShort[c.month - 1], t.letterCase);
                break;
            case Element::Month:
                out += padName(datemask::applyCase(names.months[c.month - 1], t.letterCase),
                               names.monthWidth, fm);
                break;
            case Element::Rm:
                // Four is the length of VIII, the longest numeral.
                out += padName(datemask::applyCase(kRoman[c.month - 1], t.letterCase), 4, fm);
                break;
            case Element::Dd:
                out += padded(c.day, w, fm);
                break;
            case Element::Ddd:
                out += padded(dayOfYear(c), w, fm);
                break;
            case Element::D:
                out += padded(weekday, w, fm);
                break;
            case Element::Day:
                out += padName(datemask::applyCase(names.days[weekday - 1], t.letterCase),
                               names.dayWidth, fm);
                break;
            case Element::Dy:
                out += datemask::applyCase(names.daysShort[weekday - 1], t.letterCase);
                break;
            case Element::Hh:
            case Element::Hh12:
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                out += padded(c.hour % 12 == 0 ? 12 : c.hour % 12, w, fm);
                break;
            case Element::Hh24:
                out += padded(c.hour, w, fm);
                break;
            case Element::Mi:
                out += padded(c.minute, w, fm);
                break;
            case Element::Ss:
                out += padded(c.second, w, fm);
                break;
            case Element::Sssss:
                // Seconds since midnight: 13:01:05 gives (780 + 1) * 60 + 5 = 46865.
                out += padded((c.hour * 60 + c.minute) * 60 + c.second, w, fm);
                break;
            case Element::Am:
                out += datemask::applyCase(c.hour < 12 ? "AM" : "PM", t.letterCase);
                break;
            case Element::AmDots:
                out += datemask::applyCase(c.hour < 12 ? "A.M." : "P.M.", t.letterCase);
                break;
            case Element::Q:
                out += padded((c.month - 1) / 3 + 1, w, fm);
                break;
            case Element::Ww:
                // These weeks run from 1 January whatever its weekday: days 1 to 7 are week 1 and
                // day 8 starts week 2. W counts the same way from the first of the month; only IW
                // follows calendar weeks.
                out += padded((dayOfYear(c) - 1) / 7 + 1, w, fm);
                break;
            case Element::W:
                out += padded((c.day - 1) / 7 + 1, w, fm);
                break;
            case Element::Iw:
                out += padded(isoWeek(days), w, fm);
                break;
            case Element::J:
                // floor() drops the time of day, so every moment of a date gives the same Julian
                // number.
                out += padded(static_cast<std::int64_t>(std::floor(days) + kJulianOfOrigin), w, fm);
                break;
        }
    }
    return out;
}

std::string formatDate(double days, const NlsSettings& nls) {
    return formatDate(days, nls.dateFormat, nls);
}

namespace {

// Reads a date text against the tokens of a mask, the way Oracle's non-FX mode does.
class DateReader {
  public:
    // The reader keeps a view of the text, so the text must outlive it. The current time is split
    // up once, to supply the year and month digits that the text leaves out.
    DateReader(std::string_view text, const NlsSettings& nls, double now)
        : text_(text), names_(datemask::namesFor(nls.dateLanguage)), now_(fromDays(now)) {}

    // A text may end before its mask does: the remaining tokens are skipped and assemble() fills
    // in their parts. Under YYYY-MM-DD, "2024-05" gives 1 May 2024. The reverse, text left after
    // the last token, is an error, apart from trailing spaces.
    double read(const std::vector<Token>& tokens) {
        for (const Token& t : tokens) {
            if (atEnd()) break;
            readToken(t);
        }
        skipSpaces();
        if (!atEnd()) throw OracleError(ora::kFormatEndsBeforeInput);
        return assemble();
    }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(text_[pos_]); }
    void skipSpaces() {
        while (!atEnd() && std::isspace(peek())) ++pos_;
    }

    // Up to `maxDigits` digits; a letter where digits are due is ORA-01858.
    std::optional<std::int64_t> number(int maxDigits) {
        skipSpaces();
        // With nothing left but spaces the result is empty, and the callers then leave their field
        // unset instead of storing 0.
        if (atEnd()) return std::nullopt;
        if (!std::isdigit(peek())) throw OracleError(ora::kNonNumeric);
        std::int64_t value = 0;
        int count = 0;
        // The digit limit lets a text without separators be split by its mask: "20240517" under
        // YYYYMMDD reads as 2024, 05 and 17. Callers ask for at most seven digits, so the value
        // cannot overflow.
        while (!atEnd() && std::isdigit(peek()) && count < maxDigits) {
            value = value * 10 + (peek() - '0');
            ++pos_;
            ++count;
        }
        return value;
    }

    // Index of the name in `list` that the text starts with (longest first), else -1.
    int name(const char* const* list, int count) {
        skipSpaces();
        const std::string rest = base::utf8::toUpper(text_.substr(pos_));
        // The longest match must win because some names begin with others: "VIII" also starts with
        // V, VI and VII, and taking V would leave "III" unread. Without a match only leading
        // spaces have been passed, so the caller can try another list from the same place.
        int best = -1;
        std::size_t bestLength = 0;
        for (int i = 0; i < count; ++i) {
            const std::string_view candidate = list[i];
            if (rest.compare(0, candidate.size(), candidate) == 0 &&
                candidate.size() > bestLength) {
                best = i;
                bestLength = candidate.size();
            }
        }
        if (best >= 0) {
            // Upper-casing may change byte lengths; advance over the same number of code points.
            const std::size_t points = base::utf8::length(list[best]);
            // pos_ is a byte offset into the original text, so the matched characters are cut from
            // that text and measured in UTF-8 bytes.
            const std::u32string original = base::utf8::toCodePoints(text_.substr(pos_));
            pos_ += base::utf8::toUtf8(std::u32string_view(original).substr(0, points)).size();
        }
        return best;
    }

    // Tries the form the mask names first, then the other one: under MONTH, "JAN" matches no full
    // English name and is then found among the short ones. Returns 1 to 12.
    int monthName(bool full) {
        int month = name(full ? names_.months : names_.monthsShort, 12);
        if (month < 0) month = name(full ? names_.monthsShort : names_.months, 12);
        if (month < 0) throw OracleError(ora::kInvalidMonth);
        return month + 1;
    }

    // Each case consumes its part of the text and at most stores it in a field; nothing is
    // combined here. Checks that need several parts, such as the day against the month's length,
    // wait for assemble(), because the year or month may come later in the mask.
    void readToken(const Token& t) {
        switch (t.element) {
            case Element::Fm:
            case Element::Fx:
                return;
            case Element::Literal: {
                // Punctuation and spaces of the mask match any run of punctuation or spaces (or
                // none); a quoted literal must appear as written.
                const bool punctuation = t.literal.size() == 1 &&
                                         !std::isalnum(static_cast<unsigned char>(t.literal[0]));
                // Bytes from 0x80 up end the run: they belong to multi-byte UTF-8 characters,
                // which may begin a month or day name.
                if (punctuation) {
                    while (!atEnd() && !std::isalnum(peek()) && peek() < 0x80) ++pos_;
                    return;
                }
                // Letter case is ignored here, but spaces before the literal are not skipped.
                const std::string want = base::utf8::toUpper(t.literal);
                const std::string got = base::utf8::toUpper(text_.substr(pos_, t.literal.size()));
                if (got != want) throw OracleError(ora::kLiteralMismatch);
                pos_ += t.literal.size();
                return;
            }
            case Element::Syyyy:
            case Element::Yyyy:
            case Element::Rrrr: {
                skipSpaces();
                bool negative = false;
                if (!atEnd() && (peek() == '-' || peek() == '+') && t.element == Element::Syyyy) {
                    // The sign is consumed so that a negative year reaches the year error below,
                    // instead of failing in number() as a non-digit.
                    negative = peek() == '-';
                    ++pos_;
                }
                // Under YYYY a short year is taken as written: "24" is the year 24, with no
                // century added.
                const auto v = number(4);
                if (!v) return;
                if (negative) throw OracleError(ora::kInvalidYear);
                // RRRR given two digits follows the RR rule.
                year_ = (t.element == Element::Rrrr && *v < 100) ? rrYear(static_cast<int>(*v))
                                                                 : static_cast<int>(*v);
                return;
            }
            case Element::Yyy:
                // The missing leading digit comes from the current year: in 2024, "998" becomes
                // 2998. Y does the same with the decade, so "7" becomes 2027.
                if (auto v = number(3)) year_ = now_.year / 1000 * 1000 + static_cast<int>(*v);
                return;
            case Element::Yy:
                // Up to four digits are accepted, and from 100 up they count as the whole year:
                // "1999" stays 1999. Smaller values get the current century, so in 2024 "99" is
                // 2099, where RR gives 1999.
                if (auto v = number(4))
                    year_ = *v >= 100 ? static_cast<int>(*v)
                                      : now_.year / 100 * 100 + static_cast<int>(*v);
                return;
            case Element::Rr:
                if (auto v = number(4))
                    year_ = *v >= 100 ? static_cast<int>(*v) : rrYear(static_cast<int>(*v));
                return;
            case Element::Y:
                if (auto v = number(1)) year_ = now_.year / 10 * 10 + static_cast<int>(*v);
                return;
            case Element::Mm:
                if (auto v = number(2)) {
                    if (*v < 1 || *v > 12) throw OracleError(ora::kInvalidMonth);
                    month_ = static_cast<int>(*v);
                }
                return;
            case Element::Mon:
            case Element::Month:
                month_ = monthName(t.element == Element::Month);
                return;
            case Element::Rm: {
                const int m = name(kRoman, 12);
                if (m < 0) throw OracleError(ora::kInvalidMonth);
                month_ = m + 1;
                return;
            }
            case Element::Dd:
                if (auto v = number(2)) {
                    if (*v < 1 || *v > 31) throw OracleError(ora::kInvalidDay);
                    day_ = static_cast<int>(*v);
                }
                return;
            case Element::Ddd:
                if (auto v = number(3)) {
                    // 366 passes here for any year; assemble() refuses it once the year is known
                    // not to be a leap year.
                    if (*v < 1 || *v > 366) throw OracleError(ora::kInvalidDayOfYear);
                    dayOfYear_ = static_cast<int>(*v);
                }
                return;
            case Element::D:
                // The digit is consumed and its range checked, but it sets no field. Day names
                // below are handled the same way.
                if (auto v = number(1); v && (*v < 1 || *v > 7))
                    throw OracleError(ora::kInvalidDayOfWeek);
                return;
            case Element::Day:
            case Element::Dy:
                if (name(t.element == Element::Day ? names_.days : names_.daysShort, 7) < 0 &&
                    name(t.element == Element::Day ? names_.daysShort : names_.days, 7) < 0)
                    throw OracleError(ora::kInvalidDayName);
                return;
            case Element::Hh:
            case Element::Hh12:
                if (auto v = number(2)) {
                    if (*v < 1 || *v > 12) throw OracleError(ora::kInvalidHour12);
                    hour_ = static_cast<int>(*v);
                    // The hour is stored as read, because the AM or PM mark may come later in the
                    // mask; this flag tells assemble() to convert it.
                    twelveHour_ = true;
                }
                return;
            case Element::Hh24:
                if (auto v = number(2)) {
                    // No lower bound is needed, as number() reads no sign.
                    if (*v > 23) throw OracleError(ora::kInvalidHour);
                    hour_ = static_cast<int>(*v);
                }
                return;
            case Element::Mi:
                if (auto v = number(2)) {
                    if (*v > 59) throw OracleError(ora::kInvalidMinute);
                    minute_ = static_cast<int>(*v);
                }
                return;
            case Element::Ss:
                if (auto v = number(2)) {
                    if (*v > 59) throw OracleError(ora::kInvalidSecond);
                    second_ = static_cast<int>(*v);
                }
                return;
            case Element::Sssss:
                if (auto v = number(5)) {
                    if (*v > 86399) throw OracleError(ora::kInvalidSecondsInDay);
                    // Fills the same fields as HH24, MI and SS, so when a mask has both, the later
                    // element wins. 46865 gives 13, 1 and 5.
                    hour_ = static_cast<int>(*v / 3600);
                    minute_ = static_cast<int>(*v / 60 % 60);
                    second_ = static_cast<int>(*v % 60);
                }
                return;
            case Element::Am:
            case Element::AmDots: {
                skipSpaces();
                const std::string rest =
                    base::utf8::toUpper(text_.substr(pos_, t.element == Element::Am ? 2 : 4));
                if (rest == "AM" || rest == "A.M.")
                    pm_ = false;
                else if (rest == "PM" || rest == "P.M.")
                    pm_ = true;
                else
                    throw OracleError(ora::kAmPmRequired);
                // Moves by what was actually matched, since a text that ends in "PM" is also
                // accepted under the dotted form.
                pos_ += rest.size();
                return;
            }
            case Element::J:
                if (auto v = number(7)) julian_ = *v;
                return;
            case Element::Q:
            case Element::Ww:
            case Element::W:
            case Element::Iw:
                // Oracle does not read these elements back into a date.
                throw OracleError(ora::kDateFormatNotRecognized);
        }
    }

    // Picks the century from the halves that the two digits and the current year fall in. In 2024,
    // 49 gives 2049 and 50 gives 1950; in 2075, 10 gives 2110 and 80 gives 2080. Callers pass only
    // 0 to 99.
    int rrYear(int twoDigits) const {
        const int century = now_.year / 100 * 100;
        const int current = now_.year % 100;
        if (twoDigits < 50) return current < 50 ? century + twoDigits : century + 100 + twoDigits;
        return current < 50 ? century - 100 + twoDigits : century + twoDigits;
    }

    // Builds the date from the most complete source given: a Julian day replaces year, month and
    // day, and a day of the year replaces month and day. Otherwise a missing year or month comes
    // from the current date and a missing day is 1. A missing time is midnight, not the current
    // time.
    double assemble() const {
        CivilDateTime c;
        if (julian_) {
            c = fromDays(static_cast<double>(*julian_) - kJulianOfOrigin);
        } else {
            c.year = year_.value_or(now_.year);
            if (c.year < 1 || c.year > 9999) throw OracleError(ora::kInvalidYear);
            if (dayOfYear_) {
                if (*dayOfYear_ > (isLeapYear(c.year) ? 366 : 365))
                    throw OracleError(ora::kInvalidDayOfYear);
                // Day 1 is 1 January itself, hence the - 1: day 60 of 2024 is 29 February.
                c = fromDays(static_cast<double>(dayNumber(c.year, 1, 1) + *dayOfYear_ - 1));
            } else {
                c.month = month_.value_or(now_.month);
                c.day = day_.value_or(1);
                // A day past the month's end is refused, not carried into the next month. This
                // also holds for a month taken from the current date: "31" under DD fails in June.
                if (c.day > daysInMonth(c.year, c.month))
                    throw OracleError(ora::kDateNotValidForMonth);
            }
        }
        c.hour = hour_.value_or(0);
        // On the 12-hour clock 12 counts as 0 before PM adds its twelve hours: 12 AM is 0, 12 PM
        // is 12 and 1 PM is 13. An hour from HH24 gains twelve only when below 12, so 15 with PM
        // stays 15.
        if (twelveHour_)
            c.hour = c.hour % 12 + (pm_ ? 12 : 0);
        else if (pm_ && c.hour < 12)
            c.hour += 12;
        c.minute = minute_.value_or(0);
        c.second = second_.value_or(0);
        c.millisecond = 0;
        return toDays(c);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    const datemask::Names& names_;
    CivilDateTime now_;
    // Empty means the text did not give the part, which differs from a given 0 and lets assemble()
    // choose its default.
    std::optional<int> year_, month_, day_, dayOfYear_, hour_, minute_, second_;
    std::optional<std::int64_t> julian_;
    bool twelveHour_ = false;
    // Without a mark the hour counts as AM, so "12:30" under HH:MI is half past midnight.
    bool pm_ = false;
};

}  // namespace

// The reader carries its position and the parts found so far, so each call uses a new one. The
// mask is tokenized anew on each call, apart from the cache formatDate() uses.
double parseDate(std::string_view text, std::string_view mask, const NlsSettings& nls, double now) {
    const std::vector<Token> tokens = datemask::tokenize(mask);
    return DateReader(text, nls, now).read(tokens);
}

// Reads by the session's own date format; fitDate() relies on this for texts written to DATE
// columns.
double parseDate(std::string_view text, const NlsSettings& nls, double now) {
    return parseDate(text, nls.dateFormat, nls, now);
}

}  // namespace erpdb::functions
