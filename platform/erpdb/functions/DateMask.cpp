/*
 * Splits a date format mask into tokens and supplies what goes with them: digit widths, month and
 * day names in Portuguese or English, and letter case. tokenize() scans the mask left to right
 * against one table of spellings and keeps with each element the case it was written in, which
 * applyCase() can then give to a name taken from namesFor(). A mask that cannot be matched to its
 * end raises an OracleError, so a caller does not get a partial list. The shared state is
 * constant: the tables and two Names objects built on first use.
 */
#include "platform/erpdb/functions/DateMask.h"

#include <array>
#include <cctype>
#include <cstring>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::datemask {
namespace {

// The text must be upper case, because startsWithNoCase() raises only the mask's letters before
// comparing.
struct Spelling {
    const char* text;
    Element element;
};

// Longest spellings first, so "MONTH" wins over "MON" and "DDD" over "DD".
constexpr std::array<Spelling, 33> kSpellings{{
    // clang-format off
    {"SSSSS", Element::Sssss}, {"SYYYY", Element::Syyyy}, {"MONTH", Element::Month},
    {"HH24", Element::Hh24},   {"HH12", Element::Hh12},   {"YYYY", Element::Yyyy},
    {"RRRR", Element::Rrrr},   {"A.M.", Element::AmDots}, {"P.M.", Element::AmDots},
    {"DDD", Element::Ddd},     {"DAY", Element::Day},     {"MON", Element::Mon},
    {"YYY", Element::Yyy},     {"DY", Element::Dy},       {"DD", Element::Dd},
    {"MM", Element::Mm},       {"MI", Element::Mi},       {"HH", Element::Hh},
    {"SS", Element::Ss},       {"YY", Element::Yy},       {"RR", Element::Rr},
    {"RM", Element::Rm},       {"AM", Element::Am},       {"PM", Element::Am},
    {"WW", Element::Ww},       {"IW", Element::Iw},       {"FM", Element::Fm},
    {"FX", Element::Fx},       {"D", Element::D},         {"Y", Element::Y},
    {"Q", Element::Q},         {"W", Element::W},         {"J", Element::J},
    // clang-format on
}};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Only the first two bytes decide: "month" is Lower, "Month" is Capitalized, "MONTH" and "MOnth"
// are Upper. In "A.M." the second byte is a dot, so it counts as Upper. `written` must not be
// empty.
Case caseOf(std::string_view written) {
    const auto first = static_cast<unsigned char>(written[0]);
    if (std::islower(first)) return Case::Lower;
    if (written.size() > 1 && std::islower(static_cast<unsigned char>(written[1])))
        return Case::Capitalized;
    return Case::Upper;
}

// Entries run in calendar order, so month m is at index m - 1. The upper-case spelling matters,
// since applyCase() returns it untouched for Case::Upper.
constexpr const char* kPtMonths[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                     "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                     "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
constexpr const char* kPtMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                          "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
constexpr const char* kPtDays[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                   "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
constexpr const char* kPtDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
constexpr const char* kEnMonths[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                     "MAY",       "JUNE",     "JULY",     "AUGUST",
                                     "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
constexpr const char* kEnMonthsShort[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* kEnDays[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                   "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr const char* kEnDaysShort[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// Counts characters, not bytes: "MARÇO" is 5 although its UTF-8 form takes 6 bytes.
std::size_t widest(const char* const* names, std::size_t count) {
    std::size_t result = 0;
    for (std::size_t i = 0; i < count; ++i) result = std::max(result, base::utf8::length(names[i]));
    return result;
}

}  // namespace

// "DD/MM/YYYY" becomes Dd, "/", Mm, "/", Yyyy. An empty mask gives an empty list. Every pass
// either moves i forward or throws, which is what ends the loop.
std::vector<Token> tokenize(std::string_view mask) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < mask.size()) {
        const char c = mask[i];
        // Quoted text is copied as written, without the quotes and with no escape for a quote
        // inside it. A pair of quotes with nothing between them still gives a Literal, with empty
        // text.
        if (c == '"') {
            const std::size_t end = mask.find('"', i + 1);
            if (end == std::string_view::npos) throw OracleError(ora::kDateFormatNotRecognized);
            tokens.push_back(
                {Element::Literal, std::string(mask.substr(i + 1, end - i - 1)), Case::Upper});
            i = end + 1;
            continue;
        }
        // strchr() also finds the terminating zero of its search string, so without the first test
        // a zero byte in the mask would pass as punctuation.
        if (c != '\0' && std::strchr("/-,.;: ", c) != nullptr) {
            tokens.push_back({Element::Literal, std::string(1, c), Case::Upper});
            ++i;
            continue;
        }
        bool matched = false;
        // The first hit wins, which is why the table order matters: "HH24" must be tried before
        // "HH", or "24" would be left over and rejected. "DDDD" reads as DDD followed by D.
        for (const Spelling& s : kSpellings) {
            if (startsWithNoCase(mask.substr(i), s.text)) {
                // Only the matched part is passed on, so each element has its own case: in "Day
                // MON" the first is Capitalized and the second Upper.
                tokens.push_back({s.element, {}, caseOf(mask.substr(i, std::strlen(s.text)))});
                i += std::strlen(s.text);
                matched = true;
                break;
            }
        }
        if (!matched) throw OracleError(ora::kDateFormatNotRecognized);
    }
    return tokens;
}

// SYYYY gives 4 because the sign is not a digit. Names, AM/PM, RM, FM, FX and literals fall to the
// default.
int width(Element element) {
    switch (element) {
        case Element::Syyyy:
        case Element::Yyyy:
        case Element::Rrrr:
            return 4;
        case Element::Yyy:
        case Element::Ddd:
            return 3;
        case Element::Yy:
        case Element::Rr:
        case Element::Mm:
        case Element::Dd:
        case Element::Hh:
        case Element::Hh12:
        case Element::Hh24:
        case Element::Mi:
        case Element::Ss:
        case Element::Ww:
        case Element::Iw:
            return 2;
        case Element::Y:
        case Element::D:
        case Element::Q:
        case Element::W:
            return 1;
        case Element::Sssss:
            return 5;
        case Element::J:
            return 7;
        default:
            return 0;
    }
}

const Names& namesFor(std::string_view dateLanguage) {
    // Function-local statics are initialized once, even with concurrent first calls, and live
    // until the program ends, so callers may keep the returned reference.
    static const Names kPortuguese{kPtMonths,    kPtMonthsShort,        kPtDays,
                                   kPtDaysShort, widest(kPtMonths, 12), widest(kPtDays, 7)};
    static const Names kEnglish{kEnMonths,    kEnMonthsShort,        kEnDays,
                                kEnDaysShort, widest(kEnMonths, 12), widest(kEnDays, 7)};
    // Oracle's language names are ASCII.
    const std::string language = base::asciiUpper(dateLanguage);
    return language.find("PORTUGUESE") != std::string::npos ? kPortuguese : kEnglish;
}

std::string applyCase(std::string_view upperName, Case letterCase) {
    switch (letterCase) {
        case Case::Upper:
            return std::string(upperName);
        case Case::Lower:
            return base::utf8::toLower(upperName);
        // Works on code points so that an accented letter is never cut in two: "SÁBADO" is lowered
        // to "sábado", then its first letter is raised, giving "Sábado". "SEGUNDA-FEIRA" becomes
        // "Segunda-feira", with the part after the hyphen left lower.
        case Case::Capitalized: {
            std::u32string points = base::utf8::toCodePoints(base::utf8::toLower(upperName));
            std::string result = base::utf8::toUpper(base::utf8::toUtf8(points.substr(0, 1)));
            // substr(1) on an empty view would throw std::out_of_range, so an empty name starts at
            // 0 and stays empty.
            result +=
                base::utf8::toUtf8(std::u32string_view(points).substr(points.empty() ? 0 : 1));
            return result;
        }
    }
    return std::string(upperName);
}

}  // namespace erpdb::functions::datemask
