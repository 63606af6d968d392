// TO_CHAR, TO_DATE, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN and the session's SYSDATE, USER, UID
// and SYS_CONTEXT. Dates are REAL days since 1899-12-30; a text given where a date is due reads
// with the session's date format.
#include <string>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/FunctionCall.h"
#include "platform/erpdb/functions/NlsFormat.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::detail {
namespace {

NlsSettings nlsOf(const Call& call, int parametersIndex) {
    if (call.count() > parametersIndex && !call.isNull(parametersIndex))
        return withNlsParameters(call.nls(), call.text(parametersIndex));
    return call.nls();
}

// TO_CHAR(x [, mask [, nls parameters]]). A number mask formats a number (a text is read as a
// number first, as Oracle's implicit conversion does); any other mask formats a date.
void toChar(const Call& call) {
    if (call.count() < 1 || call.count() > 3) throw OracleError(ora::kWrongArguments);
    if (call.isNull(0)) return call.resultNull();
    if (call.count() == 1) {
        return call.isNumeric(0) ? call.resultText(call.text(0)) : call.resultArgument(0);
    }
    if (call.isNull(1)) return call.resultNull();
    const NlsSettings nls = nlsOf(call, 2);
    const std::string mask = call.text(1);
    if (isNumberFormat(mask)) {
        const Number n = call.number(0);
        if (std::holds_alternative<std::int64_t>(n))
            return call.resultText(formatNumber(std::get<std::int64_t>(n), mask, nls));
        return call.resultText(formatNumber(std::get<double>(n), mask, nls));
    }
    try {
        call.resultText(formatDate(call.date(0), mask, nls));
    } catch (const base::ValueError&) {
        // A mask that starts like a number model but is none is a bad number model, not a bad date.
        const std::size_t first = mask.find_first_not_of("FMfm");
        if (first != std::string::npos &&
            std::string_view("90$SsLlBb.,").find(mask[first]) != std::string_view::npos)
            throw OracleError(ora::kInvalidNumberFormat);
        throw;
    }
}

// TO_DATE(x [, mask [, nls parameters]]). A number given without a mask is already a date and
// goes through the session's date format, as Oracle's implicit conversion to text would take it
// (the time is dropped when the format has none).
void toDate(const Call& call) {
    if (call.count() < 1 || call.count() > 3) throw OracleError(ora::kWrongArguments);
    if (call.isNull(0) || (call.count() >= 2 && call.isNull(1))) return call.resultNull();
    const NlsSettings nls = nlsOf(call, 2);
    const std::string mask = call.count() >= 2 ? call.text(1) : nls.dateFormat;
    std::string text;
    if (sqlite3_value_type(call.value(0)) == SQLITE_FLOAT ||
        (call.isNumeric(0) && call.count() == 1))
        text = formatDate(sqlite3_value_double(call.value(0)), nls);
    else
        text = call.text(0);
    call.resultReal(parseDate(text, mask, nls, call.now()));
}

void addMonths(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    call.resultReal(functions::addMonths(call.date(0), call.integer(1)));
}

void lastDay(const Call& call) {
    if (call.isNull(0)) return call.resultNull();
    call.resultReal(functions::lastDay(call.date(0)));
}

void monthsBetween(const Call& call) {
    if (call.anyNull()) return call.resultNull();
    call.resultNumber(Decimal::fromDouble(functions::monthsBetween(call.date(0), call.date(1))));
}

void sysdate(const Call& call) {
    call.resultReal(call.now());
}

void user(const Call& call) {
    if (!call.session().user) return call.resultNull();
    call.resultText(call.session().user());
}

void uid(const Call& call) {
    if (!call.session().uid) return call.resultNull();
    call.resultInteger(call.session().uid());
}

// SYS_CONTEXT(namespace, key [, length]).
void sysContext(const Call& call) {
    if (call.isNull(0) || call.isNull(1) || !call.session().sysContext) return call.resultNull();
    const auto value = call.session().sysContext(base::utf8::toUpper(call.text(0)),
                                                 base::utf8::toUpper(call.text(1)));
    if (!value) return call.resultNull();
    std::string text = *value;
    const std::int64_t limit = call.count() == 3 && !call.isNull(2) ? call.integer(2) : 256;
    if (limit > 0 && static_cast<std::int64_t>(text.size()) > limit) {
        const std::u32string points = base::utf8::toCodePoints(text);
        if (static_cast<std::int64_t>(points.size()) > limit)
            text = base::utf8::toUtf8(
                std::u32string_view(points).substr(0, static_cast<std::size_t>(limit)));
    }
    call.resultText(text);
}

}  // namespace

void registerDateFunctions(sqlite3* db, FunctionContext* session) {
    const Registration registrations[] = {
        // clang-format off
      {"to_char", -1, Purity::Deterministic, entry<toChar>},
      {"to_date", -1, Purity::Deterministic, entry<toDate>},
      {"add_months", 2, Purity::Deterministic, entry<addMonths>},
      {"last_day", 1, Purity::Deterministic, entry<lastDay>},
      {"months_between", 2, Purity::Deterministic, entry<monthsBetween>},
      {"ora_sysdate", 0, Purity::Innocuous, entry<sysdate>},
      {"ora_user", 0, Purity::Innocuous, entry<user>},
      {"ora_uid", 0, Purity::Volatile, entry<uid>},
      {"sys_context", 2, Purity::Volatile, entry<sysContext>},
      {"sys_context", 3, Purity::Volatile, entry<sysContext>},
        // clang-format on
    };
    for (const Registration& r : registrations) add(db, session, r);
}

}  // namespace erpdb::functions::detail
