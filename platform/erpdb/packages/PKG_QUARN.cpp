// QUARN.PKG_QUARN: the session's current company, the program (form) the host has open, and
// the current user's rights on that program.
//
// The rights functions name no form and no user: they answer from the session. The host names
// the program it opens with SET_PROGRAMA; GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE then
// read the row of QUARN.PERMISSAO_PROGRAMA for the session's user and that program, so a change
// of a right takes effect at the next call. Without a program or without a row they return
// null, which the callers read as allowed (they take NVL(..., 0) and forbid only on 1).

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/erpdb/Connection.h"
#include "platform/erpdb/detail/Text.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {
namespace {

constexpr const char* kProgramVariable = "QUARN.PKG_QUARN.PROGRAMA";

// ORA-06502, as Oracle raises it when a text that is no number reaches a NUMBER parameter.
[[noreturn]] void numericValueError() {
    throw Error(-6502, "PL/SQL: numeric or value error: character to number conversion error");
}

// A company code as the callers expect it back (an integer when whole). Texts are read with
// the session's decimal separator, as Oracle converts a text bound to a NUMBER parameter.
Value companyCode(const Value& given, const Session& session) {
    double number = 0;
    switch (given.type()) {
        case ValueType::Null:
            return Value::null();
        case ValueType::Integer:
            return given;
        case ValueType::Real:
            number = given.real();
            break;
        case ValueType::Text: {
            std::string text = base::trim(given.text());
            for (char& c : text) {
                if (c == session.decimalSeparator()) c = '.';
            }
            if (text.empty()) return Value::null();
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size()) numericValueError();
            break;
        }
        case ValueType::Blob:
            numericValueError();
    }
    if (!std::isfinite(number)) numericValueError();
    if (std::trunc(number) == number && std::fabs(number) < 9.0e15) {
        return Value(static_cast<std::int64_t>(number));
    }
    return Value(number);
}

// The named right (NO_INSERT, NO_UPDATE or NO_DELETE) of the session's user on the program the
// host set; null when no program is set or the user has no row for it.
Value programRight(RoutineContext& ctx, const char* column) {
    const Session& session = ctx.session();
    auto program = session.variables.find(kProgramVariable);
    if (program == session.variables.end() || program->second.isNull()) return Value::null();
    Result result = ctx.connection().executeCached(
        std::string("SELECT ") + column +
            " FROM QUARN.PERMISSAO_PROGRAMA WHERE USERNAME = :USUARIO AND PROGRAMA = :PROGRAMA",
        {{"USUARIO", Value(session.user)}, {"PROGRAMA", program->second}});
    if (result.rows.empty()) return Value::null();
    return result.rows.front().front();
}

}  // namespace

void registerPkgQuarn(RoutineRegistry& registry) {
    registry.addProcedure("QUARN.PKG_QUARN.SET_EMPRESA", {in("P_CODIGO_EMPRESA")},
                          [](RoutineContext& ctx, Arguments& args) {
                              ctx.session().company = companyCode(args.at(0), ctx.session());
                          });
    registry.addFunction(
        "QUARN.PKG_QUARN.GET_EMPRESA", {},
        [](RoutineContext& ctx, const Arguments&) { return ctx.session().company; });

    registry.addProcedure("QUARN.PKG_QUARN.SET_PROGRAMA", {in("P_PROGRAMA")},
                          [](RoutineContext& ctx, Arguments& args) {
                              const Value& given = args.at(0);
                              std::string program =
                                  given.isNull() ? std::string()
                                                 : base::asciiUpper(base::trim(given.asText()));
                              if (program.empty()) {
                                  ctx.session().variables.erase(kProgramVariable);
                              } else {
                                  ctx.session().variables[kProgramVariable] = Value(program);
                              }
                          });
    registry.addFunction(
        "QUARN.PKG_QUARN.GET_NO_INSERT", {},
        [](RoutineContext& ctx, const Arguments&) { return programRight(ctx, "NO_INSERT"); });
    registry.addFunction(
        "QUARN.PKG_QUARN.GET_NO_UPDATE", {},
        [](RoutineContext& ctx, const Arguments&) { return programRight(ctx, "NO_UPDATE"); });
    registry.addFunction(
        "QUARN.PKG_QUARN.GET_NO_DELETE", {},
        [](RoutineContext& ctx, const Arguments&) { return programRight(ctx, "NO_DELETE"); });
}

}  // namespace erpdb::packages
