// QUARN_VEN.PKG_NOTA_SAIDA: outgoing-invoice routines.
//
// DATA_FATURAMENTO(company): the company's billing date from its sales parameters
// (QUARN_VEN.PARAMETROS.DATA_FATURAMENTO); null when the company has no parameters or no date.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgNotaSaida(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", {in("P_CODIGO_EMPRESA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull()) return Value::null();
            Result r = ctx.connection().executeCached(
                "SELECT DATA_FATURAMENTO FROM QUARN_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
                {{"EMPRESA", args.at(0)}});
            if (r.rows.empty()) return Value::null();
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
