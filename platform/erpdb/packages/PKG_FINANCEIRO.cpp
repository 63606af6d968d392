// QUARN_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(company, date) -> date: the date itself when it
// is a working day of the company, else the next one that is; a working day is no Saturday, no
// Sunday and no holiday of the company (QUARN_FIN.FERIADO). The time of day is dropped. Null for
// a null date.

#include <cmath>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// Days since 1899-12-30, a Saturday: 0 is Saturday, 1 Sunday.
bool fimDeSemana(double dia) {
    const auto resto = static_cast<long long>(dia) % 7;
    return resto == 0 || resto == 1;
}

}  // namespace

void registerPkgFinanceiro(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", {in("P_CODIGO_EMPRESA"), in("P_DATA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(1).isNull()) return Value::null();
            double dia = std::floor(args.at(1).asDouble());
            // A company has far fewer holidays in a row than this; the bound keeps a broken
            // calendar from looping.
            for (int passo = 0; passo < 366; ++passo, dia += 1) {
                if (fimDeSemana(dia)) continue;
                Result r = ctx.connection().executeCached(
                    "SELECT COUNT(*) FROM QUARN_FIN.FERIADO WHERE CODIGO_EMPRESA = :EMPRESA AND "
                    "DATA = :DATA",
                    {{"EMPRESA", args.at(0)}, {"DATA", Value(dia)}});
                if (r.rows.empty() || r.rows.front().front().asDouble() == 0) return Value(dia);
            }
            throw Error(-20001, "Nenhum dia útil encontrado a partir da data informada.");
        });
}

}  // namespace erpdb::packages
