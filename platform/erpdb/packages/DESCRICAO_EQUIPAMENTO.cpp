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
            // Called once per row of a report: the one value is read off the kept statement.
            CachedStatement st = ctx.connection().cachedStatement(
                "SELECT DESCRICAO FROM QUARN_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO");
            st->bind(1, args.at(0));
            return st->step() ? st->value(0) : Value::null();
        });
}

}  // namespace erpdb::packages
