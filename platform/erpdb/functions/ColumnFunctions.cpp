// The declared types of table columns held on every write, as Oracle holds them. The engine
// puts these two functions in triggers it creates with each table (see ColumnFunctions.h for the
// column description they read):
//   ora_column_fit(description, v1, ..., vn)  raises Oracle's error for the first value that does
//       not fit its column; 1 when some value fits only once converted (a text written to a
//       NUMBER or DATE column, a number with more decimals than the column's scale), else 0.
//   ora_column_value(description, i, v)       value v converted for column i (1-based).
// A text column refuses a text longer than its size in characters (ORA-12899); a NUMBER(p,s)
// column rounds to s decimals and then refuses more than p - s integer digits (ORA-01438); a
// text that is no number under the session's NLS is ORA-01722; a text that is no date under the
// session's date format gets TO_DATE's error (ORA-01858, ORA-01861 ...).
#include "platform/erpdb/functions/ColumnFunctions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/FunctionCall.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions {
namespace {

std::string quoted(std::string_view name) {
    std::string out = "\"";
    out += name;
    return out + "\"";
}

}  // namespace

std::string describeColumns(std::string_view schema, std::string_view table,
                            const std::vector<CheckedColumn>& columns) {
    std::string out = quoted(schema) + "." + quoted(table);
    for (const CheckedColumn& c : columns) {
        out += '\n';
        switch (c.kind) {
            case CheckedColumn::Kind::Text:
                out += "T" + std::to_string(c.size);
                break;
            case CheckedColumn::Kind::Number:
                out += "N" + std::to_string(c.precision) + "." + std::to_string(c.scale);
                break;
            case CheckedColumn::Kind::Date:
                out += "D";
                break;
        }
        out += ' ';
        out += c.name;
    }
    return out;
}

namespace detail {
namespace {

// Bounds of what a declaration may say (the engine reads sizes up to 1000000).
constexpr int kMaxDeclaredSize = 1000000;
constexpr int kMaxDeclaredDigits = 1000;

struct Description {
    std::string owner;  // "SCHEMA"."TABLE", as the messages name it
    std::vector<CheckedColumn> columns;
};

// A whole number of the description within [lowest, highest]; anything else is a call the
// engine never makes.
int field(std::string_view text, int lowest, int highest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        throw OracleError(ora::kWrongArguments);
    return value;
}

Description parseDescription(std::string_view text) {
    Description d;
    const auto line = [&text] {
        const std::size_t end = text.find('\n');
        const std::string_view part = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        return part;
    };
    d.owner = std::string(line());
    while (!text.empty()) {
        const std::string_view entry = line();
        const std::size_t space = entry.find(' ');
        if (entry.empty() || space == std::string_view::npos)
            throw OracleError(ora::kWrongArguments);
        CheckedColumn c;
        c.name = std::string(entry.substr(space + 1));
        const std::string_view code = entry.substr(1, space - 1);
        if (entry[0] == 'T') {
            c.kind = CheckedColumn::Kind::Text;
            c.size = field(code, 0, kMaxDeclaredSize);
        } else if (entry[0] == 'N') {
            c.kind = CheckedColumn::Kind::Number;
            const std::size_t dot = code.find('.');
            if (dot == std::string_view::npos) throw OracleError(ora::kWrongArguments);
            c.precision = field(code.substr(0, dot), 0, kMaxDeclaredDigits);
            c.scale = field(code.substr(dot + 1), -kMaxDeclaredDigits, kMaxDeclaredDigits);
        } else if (entry[0] == 'D' && code.empty()) {
            c.kind = CheckedColumn::Kind::Date;
        } else {
            throw OracleError(ora::kWrongArguments);
        }
        d.columns.push_back(std::move(c));
    }
    return d;
}

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

// The description of argument 0. SQLite drops a function's kept data when a trigger's run ends,
// so the parsed descriptions (one per table) are kept here, by their text, for the thread.
const Description& description(const Call& call) {
    if (call.isNull(0) || sqlite3_value_type(call.value(0)) != SQLITE_TEXT)
        throw OracleError(ora::kWrongArguments);
    const std::string_view text(reinterpret_cast<const char*>(sqlite3_value_text(call.value(0))),
                                static_cast<std::size_t>(sqlite3_value_bytes(call.value(0))));
    thread_local std::unordered_map<std::string, Description, TextHash, std::equal_to<>> parsed;
    auto found = parsed.find(text);
    if (found == parsed.end())
        found = parsed.emplace(std::string(text), parseDescription(text)).first;
    return found->second;
}

// The first magnitude NUMBER cannot hold.
constexpr double kNumberLimit = 1e126;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

[[noreturn]] void tooLarge(const Description& d, const CheckedColumn& c, std::size_t actual) {
    throw OracleError("ORA-12899: value too large for column " + d.owner + "." + quoted(c.name) +
                      " (actual: " + std::to_string(actual) +
                      ", maximum: " + std::to_string(c.size) + ")");
}

[[noreturn]] void tooPrecise() {
    throw OracleError("ORA-01438: value larger than specified precision allowed for this column");
}

// What a value becomes in its column; `changed` tells whether that differs from what was written.
struct Fitted {
    enum class Type { Same, Integer, Real } type = Type::Same;
    std::int64_t integer = 0;
    double real = 0;
    bool changed = false;
};

Fitted fromDecimal(const Decimal& value) {
    Fitted f;
    if (const auto integer = value.toInteger()) {
        f.type = Fitted::Type::Integer;
        f.integer = *integer;
    } else {
        f.type = Fitted::Type::Real;
        f.real = value.toDouble();
    }
    return f;
}

// Rounds `value` to the column's scale and checks its integer digits.
Fitted fitDecimal(Decimal value, const CheckedColumn& c) {
    if (c.precision > 0) {
        value.round(c.scale);
        if (!value.isZero() && value.exponent > c.precision - c.scale) tooPrecise();
    }
    return fromDecimal(value);
}

Fitted fitNumber(const Call& call, int i, const CheckedColumn& c) {
    sqlite3_value* v = call.value(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: {
            const std::int64_t n = sqlite3_value_int64(v);
            const int integerDigits = c.precision - c.scale;
            // Most writes are small integers into a wide column: decided without a decimal view.
            if (c.precision == 0 || integerDigits >= 19) return {};
            std::int64_t limit = 1;
            for (int k = 0; k < integerDigits; ++k) limit *= 10;
            if (integerDigits <= 0 ? n != 0 : (n >= limit || n <= -limit)) tooPrecise();
            return {};
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            if (!std::isfinite(d)) throw OracleError(ora::kNumericOverflow);
            if (c.precision == 0) {
                if (!(std::fabs(d) < kNumberLimit)) throw OracleError(ora::kNumericOverflow);
                return {};
            }
            // Most numbers written already have no more decimals than the scale: decided without a
            // decimal view when the value scaled to whole units of the last decimal is whole.
            if (c.scale >= 0 && c.scale <= c.precision && c.precision <= 15) {
                const double scaled = d * kPowersOfTen[c.scale];
                if (scaled == std::trunc(scaled)) {
                    if (std::fabs(d) >= kPowersOfTen[c.precision - c.scale]) tooPrecise();
                    return {};
                }
            }
            Fitted f = fitDecimal(Decimal::fromDouble(d), c);
            f.changed =
                f.type == Fitted::Type::Integer ? static_cast<double>(f.integer) != d : f.real != d;
            return f;
        }
        case SQLITE_TEXT: {
            const ParsedNumber n = parseNumber(call.text(i), call.nls());
            Fitted f = fitDecimal(
                n.isInteger ? Decimal::fromInteger(n.integer) : Decimal::fromDouble(n.real), c);
            f.changed = true;
            return f;
        }
        default:
            throw OracleError(ora::kInvalidNumber);
    }
}

Fitted fitDate(const Call& call, int i) {
    sqlite3_value* v = call.value(i);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            fromDays(sqlite3_value_double(v));  // within the calendar
            return {};
        case SQLITE_TEXT: {
            Fitted f;
            f.type = Fitted::Type::Real;
            f.real = parseDate(call.text(i), call.nls(), call.now());
            f.changed = true;
            return f;
        }
        default:
            throw OracleError(ora::kLiteralMismatch);
    }
}

void checkText(const Call& call, int i, const Description& d, const CheckedColumn& c) {
    if (c.size <= 0) return;
    sqlite3_value* v = call.value(i);
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_TEXT) return;
    const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(v));
    const auto size = static_cast<std::size_t>(c.size);
    // A text is never longer in characters than in bytes.
    if (bytes <= size) return;
    const std::size_t characters = base::utf8::length(call.text(i));
    if (characters > size) tooLarge(d, c, characters);
}

// Checks value `i` (an argument index) against column `c`.
Fitted fit(const Call& call, int i, const Description& d, const CheckedColumn& c) {
    if (call.isNull(i)) return {};
    switch (c.kind) {
        case CheckedColumn::Kind::Text:
            checkText(call, i, d, c);
            return {};
        case CheckedColumn::Kind::Number:
            return fitNumber(call, i, c);
        case CheckedColumn::Kind::Date:
            return fitDate(call, i);
    }
    return {};
}

void columnFit(sqlite3_context* context, int argc, sqlite3_value** argv) {
    try {
        const Call call(context, argc, argv);
        const Description& d = description(call);
        if (static_cast<std::size_t>(argc - 1) != d.columns.size())
            throw OracleError(ora::kWrongArguments);
        bool changed = false;
        for (int i = 1; i < argc; ++i)
            changed =
                fit(call, i, d, d.columns[static_cast<std::size_t>(i - 1)]).changed || changed;
        call.resultInteger(changed ? 1 : 0);
    } catch (...) {
        reportError(context);
    }
}

void columnValue(sqlite3_context* context, int argc, sqlite3_value** argv) {
    try {
        const Call call(context, argc, argv);
        const Description& d = description(call);
        const std::int64_t index = call.integer(1);
        if (index < 1 || index > static_cast<std::int64_t>(d.columns.size()))
            throw OracleError(ora::kWrongArguments);
        const Fitted f = fit(call, 2, d, d.columns[static_cast<std::size_t>(index - 1)]);
        if (!f.changed || f.type == Fitted::Type::Same) return call.resultArgument(2);
        if (f.type == Fitted::Type::Integer) return call.resultInteger(f.integer);
        call.resultReal(f.real);
    } catch (...) {
        reportError(context);
    }
}

}  // namespace

void registerColumnFunctions(sqlite3* db, FunctionContext* session) {
    const Registration registrations[] = {
        {"ora_column_fit", -1, Purity::Innocuous, columnFit},
        {"ora_column_value", 3, Purity::Innocuous, columnValue},
    };
    for (const Registration& r : registrations) add(db, session, r);
}

}  // namespace detail
}  // namespace erpdb::functions
