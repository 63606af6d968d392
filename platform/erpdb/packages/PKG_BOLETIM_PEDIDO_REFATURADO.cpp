// QUARN_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO(bulletin, product, order,
// destination customer): what of the product is still to be re-invoiced. The bulletin's returned
// quantity, weight and gross weight of the product for that destination (or for any destination
// when the returned row names none) less what the items of the bulletin's non-cancelled
// re-invoicing orders already hold, the given order's own items left out. A returned row's
// product is that of the order item it returned, else its own.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgBoletimPedidoRefaturado(RoutineRegistry& registry) {
    registry.addProcedure(
        "QUARN_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO",
        {in("P_ID_BOLETIM_OCORRENCIA"), in("P_SEQUENCIAL_PRODUTO"),
         in("P_SEQUENCIAL_PEDIDO_REFATURA"), in("P_CLIENTE_DESTINO"), out("P_QUANTIDADE_REFATURAR"),
         out("P_PESO_REFATURAR"), out("P_QTDE_PESO_BRUTO_REFATURA")},
        [](RoutineContext& ctx, Arguments& args) {
            Result r = ctx.connection().execute(
                "SELECT NVL(SUM(B.QUANTIDADE), 0) - NVL(MAX(J.QUANTIDADE), 0), "
                "NVL(SUM(B.PESO), 0) - NVL(MAX(J.PESO), 0), NVL(SUM(B.PESO), 0) "
                "FROM QUARN_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B, "
                "(SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 0 ELSE I.QUANTIDADE END) "
                "QUANTIDADE, SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE ELSE "
                "I.QUANTIDADE_PESO END) PESO FROM QUARN_VEN.ITEM_PEDIDO I, QUARN_VEN.PEDIDO P "
                "WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND P.SITUACAO <> 'C' "
                "AND I.SEQUENCIAL_PRODUTO = :PRODUTO AND I.SEQUENCIAL_PEDIDO <> NVL(:PEDIDO, 0) "
                "AND EXISTS (SELECT 1 FROM QUARN_VEN.BOLETIM_PEDIDO_REFATURADO L WHERE "
                "L.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND L.ID_BOLETIM_OCORRENCIA_DEV = "
                ":BOLETIM)) J "
                "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND NVL((SELECT R.SEQUENCIAL_PRODUTO "
                "FROM "
                "QUARN_VEN.ITEM_PEDIDO R WHERE R.SEQUENCIAL_ITEM_PEDIDO = "
                "B.SEQUENCIAL_ITEM_PEDIDO), B.SEQUENCIAL_PRODUTO) = :PRODUTO "
                "AND (B.CLIENTE_DESTINO_REFATURAMENTO IS NULL OR B.CLIENTE_DESTINO_REFATURAMENTO "
                "= :CLIENTE OR :CLIENTE IS NULL)",
                {{"BOLETIM", args.at(0)},
                 {"PRODUTO", args.at(1)},
                 {"PEDIDO", args.at(2)},
                 {"CLIENTE", args.at(3)}});
            const auto& linha = r.rows.front();
            args.setOut("P_QUANTIDADE_REFATURAR", linha[0]);
            args.setOut("P_PESO_REFATURAR", linha[1]);
            args.setOut(
                "P_QTDE_PESO_BRUTO_REFATURA",
                ctx.connection()
                    .execute(
                        "SELECT QUARN_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PESO, 0, "
                        ":QUANTIDADE) FROM DUAL",
                        {{"PRODUTO", args.at(1)}, {"PESO", linha[1]}, {"QUANTIDADE", linha[0]}})
                    .rows.front()
                    .front());
        });
}

}  // namespace erpdb::packages
