// QUARN_PCP.PKG_CONTA_CORRENTE_LOTE: the stock account of production lots.
//
// ATUALIZA_ESTOQUE_AUTOMATICO: the stock job's routine (scheduled in the job queue, run by
// SYS.DBMS_IJOB.RUN). It refreshes the reserved figures: reservations
// (QUARN_VEN.ESTOQUE_RESERVADO) no longer hold stock once their order is cancelled, invoiced or
// refused or their order item is gone, and are dropped. It does not commit; the job queue does.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgContaCorrenteLote(RoutineRegistry& registry) {
    registry.addProcedure(
        "QUARN_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO", {},
        [](RoutineContext& ctx, Arguments&) {
            ctx.connection().executeCached(
                "DELETE FROM QUARN_VEN.ESTOQUE_RESERVADO R "
                "WHERE NOT EXISTS (SELECT 1 FROM QUARN_VEN.ITEM_PEDIDO IT, QUARN_VEN.PEDIDO P "
                "WHERE IT.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO "
                "AND IT.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
                "AND P.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO "
                "AND P.SITUACAO NOT IN ('C', 'F', 'R'))");
        });
}

}  // namespace erpdb::packages
