// QUARN_FIN.PKG_CLIENTE: the customer's credit figures, as the order screens show and check them.
//
// - LIMITE_CREDITO(customer): the customer's credit limit (QUARN_FIN.CLIENTE.LIMITE_CREDITO);
//   null when the customer is unknown or has none.
// - VALOR_DEBITO(customer): the sum of the customer's receivables (QUARN_FIN.TITULO_RECEBER);
//   0 when there are none.
// - PEDIDOS_PENDENTES(customer, p2, p3): the value of the customer's orders that are neither
//   invoiced ("F") nor cancelled ("C"): each item that is not cancelled at quantity x unit
//   price, rounded to cents. The two further arguments are accepted as given (the screens pass
//   0, 0). 0 when there are none.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

Value umValor(RoutineContext& ctx, const char* sql, const Value& cliente) {
    Result r = ctx.connection().executeCached(sql, {{"CLIENTE", cliente}});
    if (r.rows.empty()) return Value::null();
    return r.rows.front().front();
}

}  // namespace

void registerPkgClienteCredito(RoutineRegistry& registry) {
    registry.addFunction("QUARN_FIN.PKG_CLIENTE.LIMITE_CREDITO", {in("P_CODIGO_CLIENTE")},
                         [](RoutineContext& ctx, const Arguments& args) {
                             return umValor(ctx,
                                            "SELECT LIMITE_CREDITO FROM QUARN_FIN.CLIENTE "
                                            "WHERE CODIGO_CLIENTE = :CLIENTE",
                                            args.at(0));
                         });
    registry.addFunction("QUARN_FIN.PKG_CLIENTE.VALOR_DEBITO", {in("P_CODIGO_CLIENTE")},
                         [](RoutineContext& ctx, const Arguments& args) {
                             return umValor(
                                 ctx,
                                 "SELECT NVL(SUM(VALOR), 0) FROM QUARN_FIN.TITULO_RECEBER "
                                 "WHERE CODIGO_CLIENTE = :CLIENTE",
                                 args.at(0));
                         });
    registry.addFunction(
        "QUARN_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES",
        {in("P_CODIGO_CLIENTE"), inDefault("P_OPCAO", Value(0)),
         inDefault("P_SEQUENCIAL_PEDIDO", Value(0))},
        [](RoutineContext& ctx, const Arguments& args) {
            return umValor(
                ctx,
                "SELECT NVL(SUM(ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2)), 0) "
                "FROM QUARN_VEN.PEDIDO P JOIN QUARN_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
                "P.SEQUENCIAL_PEDIDO WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SITUACAO NOT IN ('F', "
                "'C') "
                "AND NVL(I.ROTULO, ' ') <> 'CANCELADO'",
                args.at(0));
        });
}

}  // namespace erpdb::packages
