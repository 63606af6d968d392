// Division, TRUNC, ROUND, MOD, ABS, CEIL, FLOOR, SIGN, POWER, SQRT and TO_NUMBER. Arithmetic that
// Oracle does in decimal (TRUNC, ROUND, MOD) runs on Decimal so that ROUND(2.675, 2) is 2.68;
// integral results come back as SQLite integers so that comparisons and display stay exact.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/FunctionCall.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::detail {
namespace {

int places(const Call& call, int i) {
    return static_cast<int>(std::clamp<std::int64_t>(call.integer(i), -400, 400));
}

// True when TRUNC/ROUND work on a date: the unit is a text that is no number ('MM', 'YYYY'),
// or the only argument is a text that reads as a date and not as a number.
bool isDateCall(const Call& call) {
    if (call.count() == 2) {
        if (call.isNumeric(1)) return false;
        try {
            parseNumber(call.text(1), call.nls());
            return false;
        } catch (const base::ValueError&) {
            return true;
        }
    }
    if (call.isNumeric(0)) return false;
    try {
        parseNumber(call.text(0), call.nls());
        return false;
    } catch (const base::ValueError&) {
        return true;
    }
}

void truncOrRound(const Call& call, bool round) {
    if (call.anyNull()) {
        call.resultNull();
        return;
    }
    if (isDateCall(call)) {
        const double day = call.date(0);
        if (call.count() == 2)
            call.resultReal(round ? roundDate(day, call.text(1)) : truncDate(day, call.text(1)));
        else
            call.resultReal(round ? roundDate(day, "DD") : truncDate(day, "DD"));
        return;
    }
    Decimal d = toDecimal(call.number(0));
    const int n = call.count() == 2 ? places(call, 1) : 0;
    if (round)
        d.round(n);
    else
        d.truncate(n);
    call.resultNumber(d);
}

void trunc(const Call& call) {
    truncOrRound(call, false);
}
void roundNumber(const Call& call) {
    truncOrRound(call, true);
}

// MOD(a, b) = a - b * TRUNC(a / b); MOD(a, 0) = a.
void mod(const Call& call) {
    if (call.anyNull()) {
        call.resultNull();
        return;
    }
    const Number a = call.number(0), b = call.number(1);
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
        const auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        call.resultInteger(y == 0 ? x : (y == -1 ? 0 : x % y));
        return;
    }
    const double x = toDouble(a), y = toDouble(b);
    if (y == 0) {
        call.resultNumber(a);
        return;
    }
    Decimal quotient = Decimal::fromDouble(x / y);
    quotient.truncate(0);
    // The remainder keeps the 15 significant digits of the larger operand and no more, so that
    // MOD(0.3, 0.1) is 0 as in Oracle's decimal arithmetic, not a binary residue.
    Decimal remainder = Decimal::fromDouble(x - y * quotient.toDouble());
    remainder.round(15 - Decimal::fromDouble(std::max(std::fabs(x), std::fabs(y))).exponent);
    call.resultNumber(remainder);
}

// a / b with Oracle's NUMBER semantics: 7 / 2 is 3.5 (SQLite would give the integer 3), an exact
// integral quotient stays an integer, and a zero divisor is ORA-01476 rather than NULL.
void divide(const Call& call) {
    if (call.anyNull()) {
        call.resultNull();
        return;
    }
    const Number a = call.number(0), b = call.number(1);
    if (toDouble(b) == 0) throw OracleError(ora::kDivisorIsZero);
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
        const auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        const bool overflows = x == std::numeric_limits<std::int64_t>::min() && y == -1;
        if (!overflows && x % y == 0) {
            call.resultInteger(x / y);
            return;
        }
    }
    call.resultReal(toDouble(a) / toDouble(b));
}

void abs(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    const Number n = call.number(0);
    if (std::holds_alternative<std::int64_t>(n)) {
        const auto v = std::get<std::int64_t>(n);
        if (v == std::numeric_limits<std::int64_t>::min())
            call.resultReal(-static_cast<double>(v));
        else
            call.resultInteger(v < 0 ? -v : v);
        return;
    }
    call.resultReal(std::fabs(std::get<double>(n)));
}

void ceilOrFloor(const Call& call, bool ceiling) {
    if (call.isNull(0)) return call.resultNull();
    const Number n = call.number(0);
    if (std::holds_alternative<std::int64_t>(n)) return call.resultNumber(n);
    // Through the decimal value, so that 3.0000000000000004 (3 in Oracle) stays 3.
    const double v = toDecimal(n).toDouble();
    call.resultNumber(Decimal::fromDouble(ceiling ? std::ceil(v) : std::floor(v)));
}

void ceil(const Call& call) {
    ceilOrFloor(call, true);
}
void floor(const Call& call) {
    ceilOrFloor(call, false);
}

void sign(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    const double v = toDouble(call.number(0));
    call.resultInteger(v > 0 ? 1 : (v < 0 ? -1 : 0));
}

void power(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    const double base = toDouble(call.number(0));
    const double exponent = toDouble(call.number(1));
    if (base < 0 && exponent != std::trunc(exponent)) throwOutOfRange(call.text(0));
    if (base == 0 && exponent < 0) throwOutOfRange(call.text(0));
    call.resultNumber(Decimal::fromDouble(std::pow(base, exponent)));
}

void sqrt(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    const double v = toDouble(call.number(0));
    if (v < 0) throwOutOfRange(call.text(0));
    call.resultNumber(Decimal::fromDouble(std::sqrt(v)));
}

// TO_NUMBER(x [, mask [, nls parameters]]).
void toNumber(const Call& call) {
    if (call.count() < 1 || call.count() > 3) throw OracleError(ora::kWrongArguments);
    if (call.isNull(0) || (call.count() >= 2 && call.isNull(1))) return call.resultNull();
    if (call.isNumeric(0)) return call.resultArgument(0);
    const NlsSettings nls = call.count() == 3 && !call.isNull(2)
                                ? withNlsParameters(call.nls(), call.text(2))
                                : call.nls();
    const ParsedNumber n = call.count() == 1 ? parseNumber(call.text(0), nls)
                                             : parseNumber(call.text(0), call.text(1), nls);
    if (n.isInteger)
        call.resultInteger(n.integer);
    else
        call.resultReal(n.real);
}

}  // namespace

void registerNumberFunctions(sqlite3* db, FunctionContext* session) {
    const Registration registrations[] = {
        // clang-format off
      {"trunc", 1, Purity::Deterministic, entry<trunc>},
      {"trunc", 2, Purity::Deterministic, entry<trunc>},
      {"round", 1, Purity::Deterministic, entry<roundNumber>},
      {"round", 2, Purity::Deterministic, entry<roundNumber>},
      {"mod", 2, Purity::Deterministic, entry<mod>},
      {"ora_div", 2, Purity::Deterministic, entry<divide>},
      {"abs", 1, Purity::Deterministic, entry<abs>},
      {"ceil", 1, Purity::Deterministic, entry<ceil>},
      {"floor", 1, Purity::Deterministic, entry<floor>},
      {"sign", 1, Purity::Deterministic, entry<sign>},
      {"power", 2, Purity::Deterministic, entry<power>},
      {"sqrt", 1, Purity::Deterministic, entry<sqrt>},
      {"to_number", -1, Purity::Deterministic, entry<toNumber>},
        // clang-format on
    };
    for (const Registration& r : registrations) add(db, session, r);
}

}  // namespace erpdb::functions::detail
