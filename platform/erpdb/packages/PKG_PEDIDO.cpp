// QUARN_VEN.PKG_PEDIDO: the order routines the payment-link client calls.
//
// - ATUALIZA_PERC_PRE_AUTORIZACAO(order): fixes the share of the order's value to pre-authorise
//   on the card: PERCENTUAL_PRE_AUTORIZACAO becomes 100 where it is still null (a share set
//   before stays).
// - BUSCA_VALOR_PRE_AUTORIZACAO(order) -> number: the order's VALOR times that share / 100,
//   rounded to cents; null when the order, its value or its share is missing.
// - INSERIR_NOTIFICACAO_LINK_PGTO(order): queues a notice of the order's payment link (its
//   URL_LINK) in QUARN_VEN.NOTIFICACAO_LINK_PGTO.
// The order is found by SEQUENCIAL_PEDIDO; an order that does not exist changes nothing.

#include <cmath>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgPedido(RoutineRegistry& registry) {
    registry.addProcedure(
        "QUARN_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO", {in("P_SEQUENCIAL_PEDIDO")},
        [](RoutineContext& ctx, Arguments& args) {
            ctx.connection().executeCached(
                "UPDATE QUARN_VEN.PEDIDO SET PERCENTUAL_PRE_AUTORIZACAO = 100 "
                "WHERE SEQUENCIAL_PEDIDO = :P AND PERCENTUAL_PRE_AUTORIZACAO IS NULL",
                {{"P", args.at(0)}});
        });
    registry.addFunction(
        "QUARN_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO", {in("P_SEQUENCIAL_PEDIDO")},
        [](RoutineContext& ctx, const Arguments& args) {
            Result r = ctx.connection().executeCached(
                "SELECT ROUND(VALOR * PERCENTUAL_PRE_AUTORIZACAO / 100, 2) FROM QUARN_VEN.PEDIDO "
                "WHERE SEQUENCIAL_PEDIDO = :P",
                {{"P", args.at(0)}});
            if (r.rows.empty()) return Value::null();
            return r.rows.front().front();
        });
    registry.addProcedure(
        "QUARN_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO", {in("P_SEQUENCIAL_PEDIDO")},
        [](RoutineContext& ctx, Arguments& args) {
            ctx.connection().executeCached(
                "INSERT INTO QUARN_VEN.NOTIFICACAO_LINK_PGTO (SEQUENCIAL_PEDIDO, URL_LINK) "
                "SELECT SEQUENCIAL_PEDIDO, URL_LINK FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO "
                "= :P",
                {{"P", args.at(0)}});
        });
}

}  // namespace erpdb::packages
