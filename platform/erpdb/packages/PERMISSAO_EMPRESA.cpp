// QUARN.PERMISSAO_EMPRESA(company) -> 1 when connections of this database may work in the company
// (a row of QUARN.EMPRESAS_PERMITIDAS), else 0; 0 for a null company.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPermissaoEmpresa(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN.PERMISSAO_EMPRESA", {in("P_CODIGO_EMPRESA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull()) return Value(std::int64_t{0});
            Result r = ctx.connection().execute(
                "SELECT COUNT(*) FROM QUARN.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :EMPRESA",
                {{"EMPRESA", args.at(0)}});
            return Value(std::int64_t{r.rows.front().front().asInteger() > 0 ? 1 : 0});
        });
}

}  // namespace erpdb::packages
