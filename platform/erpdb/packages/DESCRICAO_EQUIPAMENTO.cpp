// QUARN_FRO.DESCRICAO_EQUIPAMENTO(equipment): the description of a fleet vehicle or other
// equipment (QUARN_FRO.EQUIPAMENTO); null when the code is null or unknown.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerDescricaoEquipamento(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_FRO.DESCRICAO_EQUIPAMENTO", {in("P_CODIGO_EQUIPAMENTO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull()) return Value::null();
            Result r = ctx.connection().executeCached(
                "SELECT DESCRICAO FROM QUARN_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO",
                {{"CODIGO", args.at(0)}});
            if (r.rows.empty()) return Value::null();
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
