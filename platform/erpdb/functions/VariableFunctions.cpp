// The declared types of a block's variables, held on every assignment as PL/SQL holds them:
//   ora_variable_value(type, v)  v as a variable of `type` holds it, where `type` is "T<n>" for
//       VARCHAR2(n), "N" for NUMBER and "D" for DATE.
// A text longer than n characters is ORA-06502 (character string buffer too small); a number
// assigned to a text is written as TO_CHAR writes it; a text that is no number under the
// session's NLS is ORA-06502 (character to number conversion error); a text assigned to a DATE
// is read with the session's date format and gets TO_DATE's error when it is none.
#include <charconv>
#include <string>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/erpdb/functions/FunctionCall.h"
#include "platform/erpdb/functions/OracleError.h"

namespace erpdb::functions::detail {
namespace {

// The longest VARCHAR2 a PL/SQL variable may declare.
constexpr int kMaxVariableText = 32767;

int textSize(std::string_view digits) {
    int size = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (error != std::errc() || end != digits.data() + digits.size() || size < 1 ||
        size > kMaxVariableText)
        throw OracleError(ora::kWrongArguments);
    return size;
}

void asText(const Call& call, int size) {
    const std::string text = call.text(1);
    // A text is never longer in characters than in bytes.
    if (text.size() > static_cast<std::size_t>(size) &&
        base::utf8::length(text) > static_cast<std::size_t>(size))
        throw OracleError(ora::kBufferTooSmall);
    call.resultText(text);
}

void asNumber(const Call& call) {
    if (call.isNumeric(1)) return call.resultNumber(call.number(1));
    if (sqlite3_value_type(call.value(1)) != SQLITE_TEXT) throw OracleError(ora::kValueError);
    Number n;
    try {
        n = call.number(1);
    } catch (const base::ValueError&) {
        throw OracleError(ora::kCharacterToNumber);
    }
    call.resultNumber(n);
}

void asDate(const Call& call) {
    const int type = sqlite3_value_type(call.value(1));
    if (type != SQLITE_TEXT && !call.isNumeric(1)) throw OracleError(ora::kValueError);
    const double days = call.date(1);
    fromDays(days);  // within the calendar
    call.resultReal(days);
}

void variableValue(const Call& call) {
    if (call.isNull(0) || sqlite3_value_type(call.value(0)) != SQLITE_TEXT)
        throw OracleError(ora::kWrongArguments);
    const std::string type = call.text(0);
    if (call.isNull(1)) return call.resultNull();
    if (type.size() > 1 && type[0] == 'T')
        return asText(call, textSize(std::string_view(type).substr(1)));
    if (type == "N") return asNumber(call);
    if (type == "D") return asDate(call);
    throw OracleError(ora::kWrongArguments);
}

}  // namespace

void registerVariableFunctions(sqlite3* db, FunctionContext* session) {
    add(db, session,
        Registration{"ora_variable_value", 2, Purity::Innocuous, entry<variableValue>});
}

}  // namespace erpdb::functions::detail
