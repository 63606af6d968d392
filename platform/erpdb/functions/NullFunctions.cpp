// NVL, NVL2, COALESCE, NULLIF, DECODE, GREATEST and LEAST: Oracle's choices among values.
// '' is NULL throughout. Values are compared the way Oracle does: by the type of the leading
// argument (a number compares numerically, texts compare by their bytes, which for UTF-8 is
// code-point order), converting the others to that type.
#include <string>

#include "platform/erpdb/functions/FunctionCall.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::detail {
namespace {

int compareNumbers(const Number& a, const Number& b) {
    if (std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b)) {
        const auto x = std::get<std::int64_t>(a), y = std::get<std::int64_t>(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = toDouble(a), y = toDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Compares arguments `a` and `b` in the type of argument `leader`. REQUIRES: all non-null.
int compare(const Call& call, int leader, int a, int b) {
    if (call.isNumeric(leader)) return compareNumbers(call.number(a), call.number(b));
    const int c = call.text(a).compare(call.text(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void requireAtLeast(const Call& call, int count) {
    if (call.count() < count) throw OracleError(ora::kWrongArguments);
}

void nvl(const Call& call) {
    call.resultArgument(call.isNull(0) ? 1 : 0);
}

void nvl2(const Call& call) {
    call.resultArgument(call.isNull(0) ? 2 : 1);
}

void coalesce(const Call& call) {
    requireAtLeast(call, 1);
    for (int i = 0; i < call.count(); ++i) {
        if (!call.isNull(i)) {
            call.resultArgument(i);
            return;
        }
    }
    call.resultNull();
}

void nullIf(const Call& call) {
    if (!call.isNull(0) && !call.isNull(1) && compare(call, 0, 0, 1) == 0)
        call.resultNull();
    else
        call.resultArgument(0);
}

// DECODE(expr, search1, result1, ..., [default]): a NULL search matches a NULL expr.
void decode(const Call& call) {
    requireAtLeast(call, 3);
    for (int i = 1; i + 1 < call.count(); i += 2) {
        const bool exprNull = call.isNull(0);
        const bool searchNull = call.isNull(i);
        const bool match =
            (exprNull && searchNull) || (!exprNull && !searchNull && compare(call, 0, 0, i) == 0);
        if (match) {
            call.resultArgument(i + 1);
            return;
        }
    }
    if ((call.count() - 1) % 2 == 1)
        call.resultArgument(call.count() - 1);
    else
        call.resultNull();
}

void extreme(const Call& call, int direction) {
    requireAtLeast(call, 1);
    if (call.anyNull()) {
        call.resultNull();
        return;
    }
    int best = 0;
    for (int i = 1; i < call.count(); ++i)
        if (compare(call, 0, i, best) * direction > 0) best = i;
    // The result takes the leader's type.
    if (call.isNumeric(0))
        call.resultNumber(call.number(best));
    else
        call.resultText(call.text(best));
}

void greatest(const Call& call) {
    extreme(call, 1);
}
void least(const Call& call) {
    extreme(call, -1);
}

}  // namespace

void registerNullFunctions(sqlite3* db, FunctionContext* session) {
    const Registration registrations[] = {
        // clang-format off
      {"nvl", 2, Purity::Deterministic, entry<nvl>},
      {"nvl2", 3, Purity::Deterministic, entry<nvl2>},
      {"coalesce", -1, Purity::Deterministic, entry<coalesce>},
      {"nullif", 2, Purity::Deterministic, entry<nullIf>},
      {"decode", -1, Purity::Deterministic, entry<decode>},
      {"greatest", -1, Purity::Deterministic, entry<greatest>},
      {"least", -1, Purity::Deterministic, entry<least>},
        // clang-format on
    };
    for (const Registration& r : registrations) add(db, session, r);
}

}  // namespace erpdb::functions::detail
