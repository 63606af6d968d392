#pragma once
// The plumbing shared by the SQLite entry points of the Oracle functions: reading arguments with
// Oracle's implicit conversions, writing results with Oracle's '' = NULL rule, and turning an
// OracleError into a SQLite function error carrying Oracle's text.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/erpdb/functions/Decimal.h"
#include "platform/erpdb/functions/OracleFunctions.h"

namespace erpdb::functions::detail {

// The longest text, in characters, that SQL holds (Oracle's VARCHAR2 in SQL), and the longest
// that PL/SQL's own expressions build.
inline constexpr std::size_t kMaxSqlText = 4000;
inline constexpr std::size_t kMaxPlsqlText = 32767;

// A number argument: integers stay exact.
using Number = std::variant<std::int64_t, double>;

double toDouble(const Number& n);
Decimal toDecimal(const Number& n);

class Call {
  public:
    Call(sqlite3_context* context, int argc, sqlite3_value** argv);

    int count() const { return argc_; }
    sqlite3_value* value(int i) const { return argv_[i]; }
    FunctionContext& session() const { return *session_; }
    const NlsSettings& nls() const { return session_->nls; }

    // True for SQL NULL and for the empty text, which Oracle does not tell apart.
    bool isNull(int i) const;
    // True when any argument is null in that sense.
    bool anyNull() const;
    // True when argument i is stored as an integer or a real.
    bool isNumeric(int i) const;

    // Argument i as text: texts as they are, numbers as Oracle's TO_CHAR writes them (an infinite
    // real is ORA-01426, as for number()).
    // REQUIRES: !isNull(i).
    std::string text(int i) const;
    // The same without copying a text argument: a number is written into `converted` and viewed
    // there. The view is valid while the argument and `converted` are unchanged.
    // REQUIRES: !isNull(i).
    std::string_view textView(int i, std::string& converted) const;
    // Argument i as a number; a text is read under the session's NLS (ORA-01722 if it is none),
    // an infinite real (what SQLite's arithmetic makes of an overflow) is ORA-01426.
    Number number(int i) const;
    // Argument i as a whole number, truncated toward zero (Oracle's rule for counts and positions).
    std::int64_t integer(int i) const;
    // Argument i as a date: numbers are days since 1899-12-30, texts are read with the session's
    // date format.
    double date(int i) const;
    // SYSDATE of the session.
    double now() const;

    void resultNull() const;
    // An empty text is NULL, as in Oracle.
    void resultText(std::string_view text) const;
    // The text `first` followed by `second`, written once into the result (NULL when both are
    // empty).
    void resultJoined(std::string_view first, std::string_view second) const;
    void resultInteger(std::int64_t value) const;
    // ORA-01426 for a magnitude NUMBER cannot hold (1E126 and beyond, infinities).
    void resultReal(double value) const;
    // Integral values that fit become integers, others reals.
    void resultNumber(const Decimal& value) const;
    void resultNumber(const Number& value) const;
    // Returns argument i unchanged (an empty text as NULL).
    void resultArgument(int i) const;

  private:
    sqlite3_context* context_;
    int argc_;
    sqlite3_value** argv_;
    FunctionContext* session_;
};

// `base` changed by an Oracle NLS parameter text, as the third argument of TO_CHAR, TO_DATE and
// TO_NUMBER gives it: "NLS_NUMERIC_CHARACTERS = ',.' NLS_DATE_LANGUAGE = AMERICAN
// NLS_CURRENCY = 'R$'". Throws OracleError (ORA-12702) for anything else.
NlsSettings withNlsParameters(const NlsSettings& base, std::string_view parameters);

// Oracle's "argument 'x' is out of range" for the given argument text.
[[noreturn]] void throwOutOfRange(std::string_view argument);

using Body = void (*)(const Call&);

// The sqlite3 entry point running `F`, catching OracleError (and any other exception) into a
// SQLite function error.
template <Body F>
void entry(sqlite3_context* context, int argc, sqlite3_value** argv);

void reportError(sqlite3_context* context);

template <Body F>
void entry(sqlite3_context* context, int argc, sqlite3_value** argv) {
    try {
        F(Call(context, argc, argv));
    } catch (...) {
        reportError(context);
    }
}

// How a function is registered. Innocuous functions may also run inside the triggers and column
// defaults the engine creates (they read only their arguments, the session's settings, its user
// and its clock).
enum class Purity { Deterministic, Volatile, Innocuous };

struct Registration {
    const char* name;
    int argumentCount;  // -1 for any count (the body checks the lower bound)
    Purity purity;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// Registers one function on `db` with `session` as user data. Throws std::runtime_error when
// SQLite refuses it.
void add(sqlite3* db, FunctionContext* session, const Registration& registration);

// Each group of functions registers itself.
void registerNullFunctions(sqlite3* db, FunctionContext* session);
void registerNumberFunctions(sqlite3* db, FunctionContext* session);
void registerTextFunctions(sqlite3* db, FunctionContext* session);
void registerDateFunctions(sqlite3* db, FunctionContext* session);
void registerColumnFunctions(sqlite3* db, FunctionContext* session);
void registerVariableFunctions(sqlite3* db, FunctionContext* session);

}  // namespace erpdb::functions::detail
