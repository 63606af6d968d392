// QUARN_VEN.PESO_BRUTO_PRODUTO(product, weight to re-invoice, tare, units to re-invoice): the
// gross weight of a re-invoiced quantity. The stand-in adds the product's gross weight less its
// net weight per unit (its packaging) to the net weight; a product without gross weight gives 0.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPesoBrutoProduto(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PESO_BRUTO_PRODUTO",
        {in("P_SEQUENCIAL_PRODUTO"), in("P_PESO_REFATURAR"), in("P_TARA"),
         in("P_QUANTIDADE_REFATURAR")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().executeCached(
                "SELECT NVL(:PESO, 0) + (NVL(PESO_BRUTO, 0) - NVL(PESO_LIQUIDO, 0)) * "
                "NVL(:UNIDADES, 0), PESO_BRUTO "
                "FROM QUARN_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO",
                {{"PESO", args.at(1)}, {"UNIDADES", args.at(3)}, {"PRODUTO", args.at(0)}});
            if (r.rows.empty() || r.rows.front()[1].isNull()) return Value(std::int64_t{0});
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
