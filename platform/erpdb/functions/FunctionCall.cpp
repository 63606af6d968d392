/*
 * Carries one SQLite function call in both directions: arguments come out of sqlite3_value with
 * implicit conversions under the session's NLS settings, and results go back through the context.
 * A Call borrows the context, the argument array and the session for the length of that call. The
 * session is the pointer add() gave SQLite as user data. Conversions and result writers signal
 * trouble by throwing, and reportError() turns the exception into a SQLite error before control
 * returns to the C library.
 */
#include "platform/erpdb/functions/FunctionCall.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::detail {
namespace {

// The first magnitude Oracle's NUMBER cannot hold.
constexpr double kLargestNumber = 1e126;

}  // namespace

// An integer beyond 2^53 may lose its last digits here, so exact work should stay on the integer
// alternative or go through toDecimal().
double toDouble(const Number& n) {
    return std::holds_alternative<std::int64_t>(n) ? static_cast<double>(std::get<std::int64_t>(n))
                                                   : std::get<double>(n);
}

Decimal toDecimal(const Number& n) {
    if (std::holds_alternative<std::int64_t>(n))
        return Decimal::fromInteger(std::get<std::int64_t>(n));
    return Decimal::fromDouble(std::get<double>(n));
}

Call::Call(sqlite3_context* context, int argc, sqlite3_value** argv)
    : context_(context),
      argc_(argc),
      argv_(argv),
      session_(static_cast<FunctionContext*>(sqlite3_user_data(context))) {}

bool Call::isNull(int i) const {
    sqlite3_value* v = argv_[i];
    // The type is tested first because asking SQLite for the byte count of a number would convert
    // that number to text. An empty blob counts as null like an empty text.
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return true;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return sqlite3_value_bytes(v) == 0;
        default:
            return false;
    }
}

bool Call::anyNull() const {
    for (int i = 0; i < argc_; ++i)
        if (isNull(i)) return true;
    return false;
}

bool Call::isNumeric(int i) const {
    const int type = sqlite3_value_type(argv_[i]);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::string Call::text(int i) const {
    sqlite3_value* v = argv_[i];
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return formatNumber(static_cast<std::int64_t>(sqlite3_value_int64(v)), nls());
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            // Without this test formatNumber() would write an infinity as "~" and the overflow
            // would pass on as ordinary text.
            if (!std::isfinite(d)) throw OracleError(ora::kNumericOverflow);
            return formatNumber(d, nls());
        }
        case SQLITE_NULL:
            return {};
        default: {
            // The bytes are UTF-8 because add() registers functions with SQLITE_UTF8. SQLite may
            // return a null pointer for a value of no bytes, and std::string must not be built
            // from one.
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
            return std::string(bytes == nullptr ? "" : bytes,
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
    }
}

std::string_view Call::textView(int i, std::string& converted) const {
    sqlite3_value* v = argv_[i];
    const int type = sqlite3_value_type(v);
    // A number has no text of its own to view, so the caller's string holds the converted form and
    // must outlive the view.
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) {
        converted = text(i);
        return converted;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
    return bytes == nullptr
               ? std::string_view()
               : std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

Number Call::number(int i) const {
    sqlite3_value* v = argv_[i];
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_value_int64(v));
        case SQLITE_FLOAT: {
            // SQLite's own arithmetic overflows to infinity where Oracle's raises an error.
            const double d = sqlite3_value_double(v);
            if (!std::isfinite(d)) throw OracleError(ora::kNumericOverflow);
            return d;
        }
        default: {
            // A NULL also lands here: text() gives an empty string, which parseNumber() rejects
            // with ORA-01722. Callers that want NULL to give NULL must test isNull() first.
            const ParsedNumber n = parseNumber(text(i), nls());
            if (n.isInteger) return n.integer;
            return n.real;
        }
    }
}

std::int64_t Call::integer(int i) const {
    const Number n = number(i);
    if (std::holds_alternative<std::int64_t>(n)) return std::get<std::int64_t>(n);
    // Truncation makes 2.9 into 2 and -2.9 into -2. The two limit tests must come before the cast,
    // since casting a double outside the 64-bit range is undefined.
    const double d = std::trunc(std::get<double>(n));
    // Positions and counts far outside any text clamp to the 64-bit range.
    if (!(d > -9.2e18)) return std::numeric_limits<std::int64_t>::min() / 2;
    // Half the limit is returned rather than the limit, so a caller can still add a text length or
    // an offset without overflowing.
    if (!(d < 9.2e18)) return std::numeric_limits<std::int64_t>::max() / 2;
    return static_cast<std::int64_t>(d);
}

double Call::date(int i) const {
    if (isNumeric(i)) return sqlite3_value_double(argv_[i]);
    // The session's clock is passed along because parseDate() takes the year and month from it
    // when the text leaves them out.
    return parseDate(text(i), nls(), now());
}

double Call::now() const {
    // A clock supplied by the session takes precedence over the machine's local time. The fallback
    // drops milliseconds because SYSDATE counts in whole seconds.
    if (session_->sysdate) return session_->sysdate();
    CivilDateTime c = localNow();
    c.millisecond = 0;
    return toDays(c);
}

void Call::resultNull() const {
    sqlite3_result_null(context_);
}

void Call::resultText(std::string_view text) const {
    if (text.empty()) {
        sqlite3_result_null(context_);
        return;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so the view may point into a
    // local string of the function body.
    sqlite3_result_text64(context_, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Call::resultJoined(std::string_view first, std::string_view second) const {
    const std::size_t size = first.size() + second.size();
    if (size == 0) {
        sqlite3_result_null(context_);
        return;
    }
    // A short text is joined on the stack and copied into the result's own buffer, which SQLite
    // takes from its per-connection pool; a long one is handed over in a buffer of its own.
    constexpr std::size_t kShort = 256;
    char shortText[kShort];
    char* joined = shortText;
    if (size > kShort) {
        // The buffer must come from SQLite's allocator because it is released with sqlite3_free. A
        // joined size of 256 still uses the stack, and 257 is the first to come here.
        joined = static_cast<char*>(sqlite3_malloc64(size));
        if (joined == nullptr) {
            sqlite3_result_error_nomem(context_);
            return;
        }
    }
    // An empty view may carry a null pointer, which memcpy must not receive even for zero bytes.
    if (!first.empty()) std::memcpy(joined, first.data(), first.size());
    if (!second.empty()) std::memcpy(joined + first.size(), second.data(), second.size());
    if (joined == shortText) {
        // The stack array dies with this function, so SQLite has to copy it.
        sqlite3_result_text64(context_, joined, size, SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        // Ownership passes to SQLite here, which calls sqlite3_free itself even if it refuses the
        // text. The buffer must not be touched or freed afterwards.
        sqlite3_result_text64(context_, joined, size, sqlite3_free, SQLITE_UTF8);
    }
}

void Call::resultInteger(std::int64_t value) const {
    sqlite3_result_int64(context_, value);
}

void Call::resultReal(double value) const {
    // NaN goes first because the negated comparison below is also true for NaN and would report it
    // as an overflow.
    if (std::isnan(value)) throw OracleError(ora::kInvalidNumber);
    if (!(std::fabs(value) < kLargestNumber)) throw OracleError(ora::kNumericOverflow);
    sqlite3_result_double(context_, value);
}

void Call::resultNumber(const Decimal& value) const {
    if (const auto integer = value.toInteger())
        resultInteger(*integer);
    else
        resultReal(value.toDouble());
}

void Call::resultNumber(const Number& value) const {
    if (std::holds_alternative<std::int64_t>(value))
        resultInteger(std::get<std::int64_t>(value));
    else
        resultReal(std::get<double>(value));
}

void Call::resultArgument(int i) const {
    if (isNull(i))
        resultNull();
    else
        sqlite3_result_value(context_, argv_[i]);
}

// Reads NAME = value pairs until the text is used up, working on a copy so that a throw leaves
// `base` as it was. A repeated name overwrites the earlier value, and a blank text returns the
// settings unchanged.
NlsSettings withNlsParameters(const NlsSettings& base, std::string_view text) {
    NlsSettings result = base;
    const auto invalid = [] { return OracleError(ora::kInvalidNlsParameter); };
    const auto skipSpaces = [&text] {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
    };
    skipSpaces();
    while (!text.empty()) {
        std::string name;
        while (!text.empty() &&
               (std::isalnum(static_cast<unsigned char>(text.front())) || text.front() == '_')) {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
            text.remove_prefix(1);
        }
        skipSpaces();
        // An empty name means the text starts with a character no name can have; throwing here
        // also keeps the loop from spinning without progress.
        if (name.empty() || text.empty() || text.front() != '=') throw invalid();
        text.remove_prefix(1);
        skipSpaces();
        std::string value;
        if (!text.empty() && text.front() == '\'') {
            text.remove_prefix(1);
            // The next quote ends the value; a doubled quote is not read as an escaped one.
            const std::size_t end = text.find('\'');
            if (end == std::string_view::npos) throw invalid();
            value = std::string(text.substr(0, end));
            text.remove_prefix(end + 1);
        } else {
            while (!text.empty() && !std::isspace(static_cast<unsigned char>(text.front()))) {
                value += text.front();
                text.remove_prefix(1);
            }
        }
        if (name == "NLS_NUMERIC_CHARACTERS") {
            // The two marks must differ because number parsing tests the decimal mark first and
            // could then not recognise the group mark. For ",." the comma becomes the decimal mark
            // and the point the group mark.
            if (value.size() != 2 || value[0] == value[1]) throw invalid();
            result.decimalSeparator = value[0];
            result.groupSeparator = value[1];
        } else if (name == "NLS_DATE_LANGUAGE") {
            result.dateLanguage = value;
        } else if (name == "NLS_CURRENCY") {
            result.currency = value;
        } else {
            throw invalid();
        }
        skipSpaces();
    }
    return result;
}

void throwOutOfRange(std::string_view argument) {
    throw OracleError("ORA-01428: argument '" + std::string(argument) + "' is out of range");
}

void reportError(sqlite3_context* context) {
    try {
        // Rethrows the exception being handled, so this may be called only from inside a catch
        // block; elsewhere the bare throw ends the program. The bad_alloc handler must precede
        // std::exception, its base class.
        throw;
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "unexpected error in a SQL function", -1);
    }
}

// SQLite keeps the session pointer and gets no destructor for it, so the session must outlive the
// registration and stays owned by the caller. Volatile adds no flag, which leaves SQLite to call
// the function anew for each evaluation.
void add(sqlite3* db, FunctionContext* session, const Registration& r) {
    int flags = SQLITE_UTF8;
    if (r.purity == Purity::Deterministic) flags |= SQLITE_DETERMINISTIC;
    if (r.purity == Purity::Innocuous) flags |= SQLITE_INNOCUOUS;
    const int rc = sqlite3_create_function_v2(db, r.name, r.argumentCount, flags, session,
                                              r.function, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot register the SQL function ") + r.name + ": " +
                                 sqlite3_errstr(rc));
}

}  // namespace erpdb::functions::detail
