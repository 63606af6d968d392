/*
 * Turns an Oracle statement into PostgreSQL text by scanning characters, without building a syntax
 * tree. One pass replaces binds, routine names and USER; its output then goes through a pass for
 * DECODE and another for TO_CHAR. Each pass steps over quoted literals and comments with the same
 * helper, so text inside them is copied unchanged, including bind values the first pass has just
 * written as literals. No state is kept between calls, and a bind without a value or a call
 * without its closing parenthesis throws std::runtime_error.
 */
#include "bench/peer/OracleToPostgres.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace peer {

namespace {

// The dot is not a word character, so callers that want dotted names must accept it themselves.
// The cast matters because isalnum is undefined for negative char values.
bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$' || c == '#';
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The index just past the quoted literal or comment starting at `i`, or `i` when none starts.
std::size_t skipQuotedOrComment(std::string_view sql, std::size_t i) {
    if (sql[i] == '\'') {
        for (std::size_t j = i + 1; j < sql.size(); ++j) {
            if (sql[j] != '\'') continue;
            // A doubled quote is an escaped quote and stays inside the literal: for 'a''b'
            // starting at 0 the result is 6. An unterminated literal runs to the end of the text.
            if (j + 1 < sql.size() && sql[j + 1] == '\'') {
                ++j;
                continue;
            }
            return j + 1;
        }
        return sql.size();
    }
    if (sql.compare(i, 2, "/*") == 0) {
        const std::size_t end = sql.find("*/", i + 2);
        return end == std::string_view::npos ? sql.size() : end + 2;
    }
    if (sql.compare(i, 2, "--") == 0) {
        const std::size_t end = sql.find('\n', i);
        // The newline is not part of the comment, so the caller still copies it and the following
        // line stays outside the comment.
        return end == std::string_view::npos ? sql.size() : end;
    }
    return i;
}

std::string literalOf(const LiteralBind& bind) {
    const erpdb::Value& v = bind.value;
    // Null is tested first so that a null date also becomes NULL, and isDate before isNumber
    // because a date's value is itself a number.
    if (v.isNull()) return "NULL";
    if (bind.isDate) return "TIMESTAMP '" + timestampText(v.asDouble()) + "'";
    if (v.isNumber()) return v.asText();
    std::string quoted = "'";
    // Quotes are doubled so the literal stays closed: O'Neil becomes 'O''Neil'.
    for (char c : v.asText()) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Binds, USER and the routine names, word by word outside literals and comments.
std::string replaceWords(std::string_view sql, const std::vector<LiteralBind>& binds,
                         std::string_view user) {
    std::string out;
    for (std::size_t i = 0; i < sql.size();) {
        const std::size_t skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.append(sql.substr(i, skipped - i));
            i = skipped;
            continue;
        }
        if (sql[i] == ':' && i + 1 < sql.size() && isWordChar(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < sql.size() && isWordChar(sql[j])) ++j;
            // Bind names match in any case because LiteralBind holds them in upper case; a bind
            // used several times is written out at each place.
            const std::string name = upper(sql.substr(i + 1, j - i - 1));
            bool found = false;
            for (const auto& b : binds) {
                if (b.name != name) continue;
                out += literalOf(b);
                found = true;
                break;
            }
            if (!found) throw std::runtime_error("no value for bind :" + name);
            i = j;
            continue;
        }
        if (!isWordChar(sql[i]) || (i > 0 && isWordChar(sql[i - 1]))) {
            out += sql[i++];
            continue;
        }
        // Takes the whole dotted name as one word, so T.USER is never mistaken for USER. Numbers
        // such as 1.5 also come through here and are copied as they stand.
        std::size_t j = i;
        // A dotted name: SCHEMA.TABLE.COLUMN or SCHEMA.PKG.FUNC(
        while (j < sql.size() && (isWordChar(sql[j]) || sql[j] == '.')) ++j;
        std::string word(sql.substr(i, j - i));
        const std::string u = upper(word);
        std::size_t k = j;
        while (k < sql.size() && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
        const bool call = k < sql.size() && sql[k] == '(';
        const std::size_t first = u.find('.');
        const std::size_t second = first == std::string::npos ? first : u.find('.', first + 1);
        // Only a call with exactly two dots is renamed: a.pkg.f(x) becomes A.PKG__F(x), while a
        // three-part column name has no parenthesis after it and is kept.
        if (call && second != std::string::npos && u.find('.', second + 1) == std::string::npos) {
            out += u.substr(0, second) + "__" + u.substr(second + 1);
        } else if (u == "USER" && (i == 0 || sql[i - 1] != '.') && !call) {
            out += "'" + std::string(user) + "'";
        } else {
            out += word;
        }
        i = j;
    }
    return out;
}

// The arguments of the call whose '(' is at `open`, split at top-level commas; `close` is set to
// the index of its ')'.
std::vector<std::string> argumentsOf(std::string_view sql, std::size_t open, std::size_t& close) {
    std::vector<std::string> args;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i < sql.size();) {
        const std::size_t skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        const char c = sql[i];
        if (c == '(') ++depth;
        // At depth 0 this parenthesis closes the call itself; otherwise the decrement leaves an
        // inner one. So (a,F(b,c),d) gives three arguments, and an empty list gives one empty
        // argument.
        if (c == ')' && depth-- == 0) {
            args.emplace_back(sql.substr(start, i - start));
            close = i;
            return args;
        }
        if (c == ',' && depth == 0) {
            args.emplace_back(sql.substr(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    throw std::runtime_error("unbalanced parentheses");
}

// Rewrites every call of `function` (a whole word, followed by '(') with `rewrite(args)`, inner
// calls first.
template <typename Rewrite>
std::string rewriteCalls(std::string_view sql, std::string_view function, Rewrite rewrite) {
    std::string out;
    for (std::size_t i = 0; i < sql.size();) {
        const std::size_t skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            out.append(sql.substr(i, skipped - i));
            i = skipped;
            continue;
        }
        // The name must be passed in upper case, as the text is upper-cased before comparing. The
        // end of the word is checked by requiring the parenthesis next, which rules out DECODER(
        // when looking for DECODE.
        const bool starts = (i == 0 || !isWordChar(sql[i - 1])) &&
                            upper(sql.substr(i, function.size())) == function;
        std::size_t open = i + function.size();
        while (starts && open < sql.size() && std::isspace(static_cast<unsigned char>(sql[open])))
            ++open;
        if (!starts || open >= sql.size() || sql[open] != '(') {
            out += sql[i++];
            continue;
        }
        std::size_t close = 0;
        std::vector<std::string> args = argumentsOf(sql, open, close);
        for (auto& a : args) a = rewriteCalls(a, function, rewrite);
        // The result goes straight to the output and is not scanned again, so a rewrite may return
        // a call to the same function, as the TO_CHAR one does.
        out += rewrite(args);
        i = close + 1;
    }
    return out;
}

// Joins the first `count` arguments; `count` must not exceed the number there are.
std::string joined(const std::vector<std::string>& args, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? "," : "") + args[i];
    return out;
}

}  // namespace

std::string timestampText(double days) {
    // 25569 days from 1899-12-30 to 1970-01-01.
    const auto seconds = static_cast<std::time_t>(std::llround((days - 25569.0) * 86400.0));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

std::string toPostgres(std::string_view oracleSql, const std::vector<LiteralBind>& binds,
                       std::string_view user) {
    // Runs first so that bind values are already quoted literals when the later passes look for
    // commas and parentheses.
    std::string sql = replaceWords(oracleSql, binds, user);
    sql = rewriteCalls(sql, "DECODE", [](const std::vector<std::string>& a) {
        std::string out = "CASE " + a[0];
        std::size_t i = 1;
        // Arguments after the first go in pairs, and one left over is the default:
        // DECODE(x,1,'A','B') becomes CASE x WHEN 1 THEN 'A' ELSE 'B' END.
        for (; i + 1 < a.size(); i += 2) out += " WHEN " + a[i] + " THEN " + a[i + 1];
        if (i < a.size()) out += " ELSE " + a[i];
        return out + " END";
    });
    return rewriteCalls(sql, "TO_CHAR", [](const std::vector<std::string>& a) {
        // Keeps at most the value and the format; calls with one or two arguments keep them all.
        return "TO_CHAR(" + joined(a, a.size() > 2 ? 2 : a.size()) + ")";
    });
}

}  // namespace peer
