// Oracle's text functions. Positions and lengths count characters (Unicode code points), a
// result that would be the empty text is NULL, and a NULL argument gives NULL except where
// Oracle says otherwise (REPLACE, concatenation).
//
// A text in SQL holds at most kMaxSqlText characters (PL/SQL's own || allows kMaxPlsqlText).
// At the limit each function does what Oracle's does, and none builds a longer intermediate:
//   ||, CONCAT, REPLACE      ORA-01489 when the result would pass the limit
//   LPAD, RPAD               the result is cut at the limit
//   UPPER, LOWER, INITCAP    the result is cut at the limit (only special casings lengthen a text)
//   TRANSLATE, SUBSTR, TRIM  never longer than their text argument
#include <algorithm>
#include <string>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/FunctionCall.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::detail {
namespace {

using base::utf8::toCodePoints;
using base::utf8::toUtf8;

void length(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    call.resultInteger(static_cast<std::int64_t>(base::utf8::length(call.text(0))));
}

// SUBSTR(s, position [, length]): position 0 counts as 1, a negative one counts from the end.
void substr(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    const std::u32string s = toCodePoints(call.text(0));
    const auto size = static_cast<std::int64_t>(s.size());
    std::int64_t start = call.integer(1);
    if (start == 0) start = 1;
    if (start < 0) start += size + 1;
    if (start < 1 || start > size) return call.resultNull();
    std::int64_t count = size - start + 1;
    if (call.count() == 3) {
        const std::int64_t wanted = call.integer(2);
        if (wanted < 1) return call.resultNull();
        count = std::min(count, wanted);
    }
    call.resultText(toUtf8(std::u32string_view(s).substr(static_cast<std::size_t>(start - 1),
                                                         static_cast<std::size_t>(count))));
}

// INSTR(s, sub [, position [, occurrence]]): a negative position searches backward from that
// many characters before the end.
void instr(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    const std::u32string s = toCodePoints(call.text(0));
    const std::u32string sub = toCodePoints(call.text(1));
    const std::int64_t position = call.count() >= 3 ? call.integer(2) : 1;
    const std::int64_t occurrence = call.count() == 4 ? call.integer(3) : 1;
    if (occurrence < 1) throwOutOfRange(call.text(3));
    if (position == 0) return call.resultInteger(0);
    const auto size = static_cast<std::int64_t>(s.size());
    const auto subSize = static_cast<std::int64_t>(sub.size());
    std::int64_t found = 0;
    if (position > 0) {
        for (std::int64_t i = position - 1; i + subSize <= size; ++i) {
            if (s.compare(static_cast<std::size_t>(i), sub.size(), sub) == 0 &&
                ++found == occurrence)
                return call.resultInteger(i + 1);
        }
    } else {
        for (std::int64_t i = std::min(size + position, size - subSize); i >= 0; --i) {
            if (s.compare(static_cast<std::size_t>(i), sub.size(), sub) == 0 &&
                ++found == occurrence)
                return call.resultInteger(i + 1);
        }
    }
    call.resultInteger(0);
}

// LPAD/RPAD(s, n [, pad]): the result has exactly n characters; s is cut when longer.
void pad(const Call& call, bool left) {
    if (call.anyNull()) return call.resultNull();
    const std::int64_t wanted = call.integer(1);
    if (wanted < 1) return call.resultNull();
    std::u32string s = toCodePoints(call.text(0));
    const std::u32string fill = call.count() == 3 ? toCodePoints(call.text(2)) : U" ";
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(wanted, kMaxSqlText));
    if (s.size() >= n) return call.resultText(toUtf8(std::u32string_view(s).substr(0, n)));
    std::u32string padding;
    while (padding.size() < n - s.size()) padding += fill;
    padding.resize(n - s.size());
    call.resultText(toUtf8(left ? padding + s : s + padding));
}

void lpad(const Call& call) {
    pad(call, true);
}
void rpad(const Call& call) {
    pad(call, false);
}

// `text` cut after `limit` characters.
std::string_view cutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    return text.substr(0, base::utf8::prefixBytes(text, limit));
}

void upper(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    call.resultText(cutAt(base::utf8::toUpper(call.text(0)), kMaxSqlText));
}

void lower(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    call.resultText(cutAt(base::utf8::toLower(call.text(0)), kMaxSqlText));
}

void initcap(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    call.resultText(cutAt(base::utf8::initCap(call.text(0)), kMaxSqlText));
}

// TRIM/LTRIM/RTRIM(s [, set]): removes the characters of `set` (a space by default).
void trimSides(const Call& call, bool leading, bool trailing) {
    if (call.anyNull()) return call.resultNull();
    const std::u32string s = toCodePoints(call.text(0));
    const std::u32string set = call.count() == 2 ? toCodePoints(call.text(1)) : U" ";
    std::size_t begin = 0, end = s.size();
    if (leading)
        while (begin < end && set.find(s[begin]) != std::u32string::npos) ++begin;
    if (trailing)
        while (end > begin && set.find(s[end - 1]) != std::u32string::npos) --end;
    call.resultText(toUtf8(std::u32string_view(s).substr(begin, end - begin)));
}

void trim(const Call& call) {
    trimSides(call, true, true);
}
void ltrim(const Call& call) {
    trimSides(call, true, false);
}
void rtrim(const Call& call) {
    trimSides(call, false, true);
}

// REPLACE(s, search [, replacement]): a NULL search leaves s; a NULL replacement removes.
void replace(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    const std::string s = call.text(0);
    if (call.isNull(1)) return call.resultText(s);
    const std::string search = call.text(1);
    const std::string replacement =
        call.count() == 3 && !call.isNull(2) ? call.text(2) : std::string();
    // The result's length is known before it is built: a text that would pass the limit is never
    // made (nested REPLACEs would otherwise multiply it).
    std::size_t occurrences = 0;
    for (std::size_t at = s.find(search); at != std::string::npos;
         at = s.find(search, at + search.size()))
        ++occurrences;
    if (occurrences == 0) return call.resultText(s);
    const std::size_t searchLength = base::utf8::length(search);
    const std::size_t replacementLength = base::utf8::length(replacement);
    const std::size_t length = base::utf8::length(s);
    if (replacementLength > searchLength &&
        (replacementLength - searchLength) >
            (kMaxSqlText - std::min(length, kMaxSqlText)) / occurrences)
        throw OracleError(ora::kConcatenationTooLong);
    std::string out;
    out.reserve(s.size() - occurrences * search.size() + occurrences * replacement.size());
    std::size_t from = 0;
    for (std::size_t at = s.find(search); at != std::string::npos; at = s.find(search, from)) {
        out.append(s, from, at - from);
        out += replacement;
        from = at + search.size();
    }
    out.append(s, from);
    call.resultText(out);
}

// TRANSLATE(s, from, to): each character of `from` becomes the one at the same place in `to`,
// or disappears when `to` is shorter.
void translate(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    const std::u32string s = toCodePoints(call.text(0));
    const std::u32string from = toCodePoints(call.text(1));
    const std::u32string to = toCodePoints(call.text(2));
    std::u32string out;
    for (char32_t c : s) {
        const std::size_t at = from.find(c);
        if (at == std::u32string::npos)
            out += c;
        else if (at < to.size())
            out += to[at];
    }
    call.resultText(toUtf8(out));
}

// CHR(n): the character of code n; codes up to 255 read as Latin-1 (CHR(13), CHR(231) = 'ç'),
// larger ones as the bytes of a UTF-8 sequence, as Oracle gives them on a UTF-8 database.
void chr(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    const std::int64_t n = call.integer(0);
    if (n < 0 || n > 0xFFFFFFFFLL) throwOutOfRange(call.text(0));
    std::string out;
    if (n < 256) {
        base::utf8::appendUtf8(out, static_cast<char32_t>(n));
    } else {
        for (int shift = 24; shift >= 0; shift -= 8) {
            const auto byte = static_cast<char>((n >> shift) & 0xFF);
            if (!out.empty() || byte != 0) out += byte;
        }
    }
    call.resultText(out);
}

// ASCII(s): the code point of the first character.
void ascii(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    call.resultInteger(static_cast<std::int64_t>(toCodePoints(call.text(0)).front()));
}

// a || b: NULL counts as the empty text; the result of two empty operands is NULL. ORA-01489
// when the result would pass `limit` characters.
void concatUpTo(const Call& call, std::size_t limit) {
    std::string numberA, numberB;
    const std::string_view a = call.isNull(0) ? std::string_view() : call.textView(0, numberA);
    const std::string_view b = call.isNull(1) ? std::string_view() : call.textView(1, numberB);
    // Characters are never more than bytes: only a long result needs counting.
    if (a.size() + b.size() > limit && base::utf8::length(a) + base::utf8::length(b) > limit)
        throw OracleError(ora::kConcatenationTooLong);
    call.resultJoined(a, b);
}

void concat(const Call& call) {
    concatUpTo(call, kMaxSqlText);
}
void plsqlConcat(const Call& call) {
    concatUpTo(call, kMaxPlsqlText);
}

// `s LIKE pattern [ESCAPE e]`, arriving as like(pattern, s [, e]). Case-sensitive, '_' matches
// one character and '%' any run, over code points.
bool likeMatch(std::u32string_view s, std::u32string_view p, char32_t escape, bool hasEscape) {
    std::size_t si = 0, pi = 0;
    std::size_t starP = std::u32string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            char32_t pc = p[pi];
            if (hasEscape && pc == escape) {
                if (pi + 1 >= p.size() ||
                    (p[pi + 1] != U'%' && p[pi + 1] != U'_' && p[pi + 1] != escape))
                    throw OracleError(ora::kEscapeFollower);
                if (s[si] == p[pi + 1]) {
                    ++si;
                    pi += 2;
                    continue;
                }
            } else if (pc == U'%') {
                starP = ++pi;
                starS = si;
                continue;
            } else if (pc == U'_' || pc == s[si]) {
                ++si;
                ++pi;
                continue;
            }
        }
        if (starP == std::u32string_view::npos) return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == U'%') ++pi;
    if (pi < p.size() && hasEscape && p[pi] == escape &&
        (pi + 1 >= p.size() || (p[pi + 1] != U'%' && p[pi + 1] != U'_' && p[pi + 1] != escape)))
        throw OracleError(ora::kEscapeFollower);
    return pi == p.size();
}

void like(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    char32_t escape = 0;
    if (call.count() == 3) {
        const std::u32string e = toCodePoints(call.text(2));
        if (e.size() != 1) throw OracleError(ora::kEscapeLength);
        escape = e[0];
    }
    const std::u32string pattern = toCodePoints(call.text(0));
    const std::u32string s = toCodePoints(call.text(1));
    call.resultInteger(likeMatch(s, pattern, escape, call.count() == 3) ? 1 : 0);
}

}  // namespace

void registerTextFunctions(sqlite3* db, FunctionContext* session) {
    const Registration registrations[] = {
        // clang-format off
      {"length", 1, Purity::Deterministic, entry<length>},
      {"substr", 2, Purity::Deterministic, entry<substr>},
      {"substr", 3, Purity::Deterministic, entry<substr>},
      {"instr", 2, Purity::Deterministic, entry<instr>},
      {"instr", 3, Purity::Deterministic, entry<instr>},
      {"instr", 4, Purity::Deterministic, entry<instr>},
      {"lpad", 2, Purity::Deterministic, entry<lpad>},
      {"lpad", 3, Purity::Deterministic, entry<lpad>},
      {"rpad", 2, Purity::Deterministic, entry<rpad>},
      {"rpad", 3, Purity::Deterministic, entry<rpad>},
      {"upper", 1, Purity::Deterministic, entry<upper>},
      {"lower", 1, Purity::Deterministic, entry<lower>},
      {"initcap", 1, Purity::Deterministic, entry<initcap>},
      {"trim", 1, Purity::Deterministic, entry<trim>},
      {"trim", 2, Purity::Deterministic, entry<trim>},
      {"ltrim", 1, Purity::Deterministic, entry<ltrim>},
      {"ltrim", 2, Purity::Deterministic, entry<ltrim>},
      {"rtrim", 1, Purity::Deterministic, entry<rtrim>},
      {"rtrim", 2, Purity::Deterministic, entry<rtrim>},
      {"replace", 2, Purity::Deterministic, entry<replace>},
      {"replace", 3, Purity::Deterministic, entry<replace>},
      {"translate", 3, Purity::Deterministic, entry<translate>},
      {"chr", 1, Purity::Deterministic, entry<chr>},
      {"ascii", 1, Purity::Deterministic, entry<ascii>},
      {"ora_concat", 2, Purity::Deterministic, entry<concat>},
      {"concat", 2, Purity::Deterministic, entry<concat>},
      {"ora_plsql_concat", 2, Purity::Deterministic, entry<plsqlConcat>},
      {"like", 2, Purity::Deterministic, entry<like>},
      {"like", 3, Purity::Deterministic, entry<like>},
        // clang-format on
    };
    for (const Registration& r : registrations) add(db, session, r);
}

}  // namespace erpdb::functions::detail
