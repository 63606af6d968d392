// QUARN_VEN.PKG_PEDIDO.COMISSAO(order, product code, price table): the default commission of an
// order item. The stand-in reads QUARN_VEN.COMISSAO_TABELA_PRECO for the table (the order's
// when none is given): the product's own row, else the table's row without a product; 0 when
// there is neither.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgPedidoComissao(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_PEDIDO.COMISSAO",
        {in("P_SEQUENCIAL_PEDIDO"), in("P_CODIGO_PRODUTO"), in("P_SEQUENCIAL_TABELA_PRECO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().executeCached(
                "SELECT C.COMISSAO FROM QUARN_VEN.COMISSAO_TABELA_PRECO C WHERE "
                "C.SEQUENCIAL_TABELA_PRECO = "
                "NVL(:TABELA, (SELECT SEQUENCIAL_TABELA_PRECO FROM QUARN_VEN.PEDIDO WHERE "
                "SEQUENCIAL_PEDIDO = "
                ":PEDIDO)) AND (C.SEQUENCIAL_PRODUTO IS NULL OR C.SEQUENCIAL_PRODUTO = (SELECT "
                "SEQUENCIAL_PRODUTO "
                "FROM QUARN_VEN.PRODUTO WHERE CODIGO_PRODUTO = :PRODUTO)) ORDER BY CASE WHEN "
                "C.SEQUENCIAL_PRODUTO "
                "IS NULL THEN 1 ELSE 0 END",
                {{"TABELA", args.at(2)}, {"PEDIDO", args.at(0)}, {"PRODUTO", args.at(1)}});
            if (r.rows.empty()) return Value(0);
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
