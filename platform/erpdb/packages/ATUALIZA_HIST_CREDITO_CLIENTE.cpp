// QUARN_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(P_CODIGO_CLIENTE, P_ATUALIZOU in out, P_EMPRESA_LOCAL):
// refreshes the replicated credit history of a customer from the local figures of
// QUARN_FIN.PKG_CLIENTE: a new row of QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL (id from
// QUARN_VEN.SQ_HISTORICO_LIMITE_CREDITO_RPL, dated now, available = limit - debt - pending
// orders, nulls as 0; note "ATUALIZADO EM DD/MM/YYYY HH24:MI:SS", situation 1) and P_ATUALIZOU 1.
// An unknown customer writes nothing and gives P_ATUALIZOU 0. The company is accepted as given.
// The row is written in the caller's transaction; committing is the caller's.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerAtualizaHistCreditoCliente(RoutineRegistry& registry) {
    registry.addProcedure(
        "QUARN_VEN.ATUALIZA_HIST_CREDITO_CLIENTE",
        {in("P_CODIGO_CLIENTE"), inOut("P_ATUALIZOU"), in("P_EMPRESA_LOCAL")},
        [](RoutineContext& ctx, Arguments& args) {
            Connection& c = ctx.connection();
            const Value cliente = args.at(0);
            if (c.execute("SELECT 1 FROM QUARN_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
                          {{"CLIENTE", cliente}})
                    .rows.empty()) {
                args.setOut("P_ATUALIZOU", Value(0));
                return;
            }
            c.execute(
                "INSERT INTO QUARN_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, "
                "CODIGO_CLIENTE, "
                "DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
                "VALOR_DEBITO_PEDIDOS_PENDENTES, "
                "VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, "
                "SITUACAO_ATUALIZACAO) "
                "SELECT QUARN_VEN.SQ_HISTORICO_LIMITE_CREDITO_RPL.NEXTVAL, F.CLIENTE, SYSDATE, "
                "F.LIMITE, F.DEBITO, "
                "F.PENDENTES, F.DEBITO + F.PENDENTES, F.LIMITE - F.DEBITO - F.PENDENTES, "
                "'ATUALIZADO EM ' || TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS'), 1 "
                "FROM (SELECT :CLIENTE CLIENTE, "
                "NVL(QUARN_FIN.PKG_CLIENTE.LIMITE_CREDITO(:CLIENTE), 0) LIMITE, "
                "NVL(QUARN_FIN.PKG_CLIENTE.VALOR_DEBITO(:CLIENTE), 0) DEBITO, "
                "NVL(QUARN_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:CLIENTE, 0, 0), 0) PENDENTES FROM "
                "DUAL) F",
                {{"CLIENTE", cliente}});
            args.setOut("P_ATUALIZOU", Value(1));
        });
}

}  // namespace erpdb::packages
