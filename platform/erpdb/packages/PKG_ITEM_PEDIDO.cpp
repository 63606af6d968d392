// QUARN_VEN.PKG_ITEM_PEDIDO: state of an order's items.
//
// AGUARDANDO_LIBERACAO_PRECO(order, price table, company, customer, payment condition, issue
// date, region, agent, species, commercial section, expected quantity): the number of the
// order's items waiting for a price release, that is items with a release request in
// QUARN_VEN.ITEM_PEDIDO_LOG (LIBERACAO 0), no log row granting it (LIBERACAO 1) and no price
// release made for the sale under the given terms (LiberacaoPrecoItem.h: the order's company,
// customer, agent, table, condition, issue date and planned quantity, the item's product). The
// region, species and commercial section are accepted as given. A null order gives 0.
//
// PESO_MEDIO(product, company, date, warehouse): the average weight of one unit of the product
// in stock, that is the positions' weight over their quantity (QUARN_MAT.SALDO_ESTOQUE) of the
// company, in the warehouse or, when it is null, in every warehouse. The date is accepted as
// given (positions carry no history). No position with a quantity gives null.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/LiberacaoPrecoItem.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgItemPedido(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO",
        {in("P_SEQUENCIAL_PEDIDO"), in("P_SEQUENCIAL_TABELA_PRECO"), in("P_CODIGO_EMPRESA"),
         in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_DATA_EMISSAO"),
         in("P_SEQUENCIAL_REGIAO_VENDA"), in("P_CODIGO_REPRESENTANTE"), in("P_ID_ESPECIE_COBRANCA"),
         in("P_ID_SECAO_COMERCIAL"), in("P_QUANTIDADE_PREVISTA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull()) return Value(std::int64_t{0});
            Result pedidos = ctx.connection().executeCached(
                "SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PRODUTO FROM "
                "QUARN_VEN.ITEM_PEDIDO IT "
                "WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO "
                "AND EXISTS (SELECT 1 FROM QUARN_VEN.ITEM_PEDIDO_LOG L "
                "WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO AND L.LIBERACAO = 0) "
                "AND NOT EXISTS (SELECT 1 FROM QUARN_VEN.ITEM_PEDIDO_LOG L "
                "WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO AND L.LIBERACAO = 1)",
                {{"PEDIDO", args.at(0)}});
            const Value quantidade = args.at(10).isNull() ? Value(std::int64_t{0}) : args.at(10);
            std::int64_t aguardando = 0;
            for (const std::vector<Value>& item : pedidos.rows) {
                Result liberacao =
                    ctx.connection().execute(liberacaoPrecoItem(), {{"EMPRESA", args.at(2)},
                                                                    {"CLIENTE", args.at(3)},
                                                                    {"REPRESENTANTE", args.at(7)},
                                                                    {"TABELA", args.at(1)},
                                                                    {"PRODUTO", item.at(1)},
                                                                    {"CONDICAO", args.at(4)},
                                                                    {"DATA", args.at(5)},
                                                                    {"ITEM", item.at(0)},
                                                                    {"QUANTIDADE", quantidade}});
                if (liberacao.rows.empty()) ++aguardando;
            }
            return Value(aguardando);
        });
    registry.addFunction(
        "QUARN_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO",
        {in("P_SEQUENCIAL_PRODUTO"), in("P_CODIGO_EMPRESA"), in("P_DATA"),
         in("P_CODIGO_ALMOXARIFADO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull() || args.at(1).isNull()) return Value();
            Result r = ctx.connection().executeCached(
                "SELECT CASE WHEN SUM(NVL(QUANTIDADE_ESTOQUE, 0)) > 0 "
                "THEN SUM(NVL(PESO_ESTOQUE, 0)) / SUM(NVL(QUANTIDADE_ESTOQUE, 0)) END P "
                "FROM QUARN_MAT.SALDO_ESTOQUE WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND "
                "CODIGO_EMPRESA = :EMPRESA "
                "AND (:ALMOXARIFADO IS NULL OR CODIGO_ALMOXARIFADO = :ALMOXARIFADO)",
                {{"PRODUTO", args.at(0)}, {"EMPRESA", args.at(1)}, {"ALMOXARIFADO", args.at(3)}});
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
