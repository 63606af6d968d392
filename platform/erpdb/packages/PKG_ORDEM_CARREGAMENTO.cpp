// The load lists' server routines.
//
// - QUARN_VEN.CALCULA_PESO_ITENS_PEDIDO(order) -> number: the order's weight, the sum over its
//   items of the quantity when the item is sold by weight ('P') and of the product's gross
//   weight times the quantity otherwise; a null term counts 0, an order without items weighs 0.
// - QUARN_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(list, order) and RETARDA_ORDEM_CARREGAMENTO:
//   the order swaps its loading order with the order before (after) it in the list's loading
//   sequence (ORDEM_CARREGAMENTO, ties by SEQUENCIAL_PEDIDO). The first (last) order, and an
//   order not in the list, change nothing.

#include <cstddef>
#include <vector>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

// Moves `pedido` one place in list `romaneio`: -1 earlier, +1 later.
void MoveOrdemCarregamento(Connection& conn, const Value& romaneio, const Value& pedido,
                           int passo) {
    const Result r = conn.execute(
        "SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM QUARN_VEN.PEDIDO "
        "WHERE SEQUENCIAL_ROMANEIO = :R ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO",
        {{"R", romaneio}});
    const std::vector<std::vector<Value>>& linhas = r.rows;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (linhas[i][0].isNull() || pedido.isNull() ||
            linhas[i][0].asInteger() != pedido.asInteger())
            continue;
        const std::ptrdiff_t vizinho = static_cast<std::ptrdiff_t>(i) + passo;
        if (vizinho < 0 || vizinho >= static_cast<std::ptrdiff_t>(linhas.size())) return;
        const std::vector<Value>& outro = linhas[static_cast<std::size_t>(vizinho)];
        const char* atualiza =
            "UPDATE QUARN_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O WHERE SEQUENCIAL_PEDIDO = :P";
        conn.execute(atualiza, {{"O", outro[1]}, {"P", linhas[i][0]}});
        conn.execute(atualiza, {{"O", linhas[i][1]}, {"P", outro[0]}});
        return;
    }
}

}  // namespace

void registerOrdemCarregamento(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.CALCULA_PESO_ITENS_PEDIDO", {in("P_SEQUENCIAL_PEDIDO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().execute(
                "SELECT NVL(SUM(NVL(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE "
                "ELSE P.PESO_BRUTO * I.QUANTIDADE END, 0)), 0) "
                "FROM QUARN_VEN.ITEM_PEDIDO I "
                "LEFT JOIN QUARN_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                "WHERE I.SEQUENCIAL_PEDIDO = :P",
                {{"P", args.at(0)}});
            return r.rows.front().front();
        });
    registry.addProcedure("QUARN_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO",
                          {in("P_SEQUENCIAL_ROMANEIO"), in("P_SEQUENCIAL_PEDIDO")},
                          [](RoutineContext& ctx, Arguments& args) {
                              MoveOrdemCarregamento(ctx.connection(), args.at(0), args.at(1), -1);
                          });
    registry.addProcedure("QUARN_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO",
                          {in("P_SEQUENCIAL_ROMANEIO"), in("P_SEQUENCIAL_PEDIDO")},
                          [](RoutineContext& ctx, Arguments& args) {
                              MoveOrdemCarregamento(ctx.connection(), args.at(0), args.at(1), +1);
                          });
}

}  // namespace erpdb::packages
