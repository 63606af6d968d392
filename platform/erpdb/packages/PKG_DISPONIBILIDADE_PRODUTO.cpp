// QUARN_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(company, product, sales region,
// sales sector, date, FIFO campaign): the quota still to sell of a product on a day. The
// stand-in reads the company's availability of that day (QUARN_VEN.DISPONIBILIDADE_VENDA, of the
// campaign when one is given, else the one without a campaign): the product's QUANTIDADE less
// its QUANTIDADE_VENDA; 0 without an availability. Region and sector are accepted and not read.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgDisponibilidadeProduto(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA",
        {in("P_CODIGO_EMPRESA"), in("P_SEQUENCIAL_PRODUTO"), in("P_SEQUENCIAL_REGIAO_VENDA"),
         in("P_SEQUENCIAL_SETOR_VENDA"), in("P_DATA"), in("P_ID_CAMPANHA_FIFO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().executeCached(
                "SELECT NVL(SUM(NVL(D.QUANTIDADE, 0) - NVL(D.QUANTIDADE_VENDA, 0)), 0) FROM "
                "QUARN_VEN.DISPONIBILIDADE_PRODUTO D, QUARN_VEN.DISPONIBILIDADE_VENDA V WHERE "
                "V.ID_DISPONIBILIDADE_VENDA = D.ID_DISPONIBILIDADE_VENDA AND V.CODIGO_EMPRESA = "
                ":EMPRESA AND "
                "D.SEQUENCIAL_PRODUTO = :PRODUTO AND TRUNC(V.DATA) = TRUNC(:DATA) AND "
                "NVL(V.ID_CAMPANHA_FIFO, 0) = NVL(:CAMPANHA, 0)",
                {{"EMPRESA", args.at(0)},
                 {"PRODUTO", args.at(1)},
                 {"DATA", args.at(4)},
                 {"CAMPANHA", args.at(5)}});
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
