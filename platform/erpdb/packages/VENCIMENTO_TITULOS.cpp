// QUARN_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(delivery date, payment condition, company): the due
// dates of an order's instalments as one text, "DD/MM/YYYY" each, separated by " - ", in the
// order of the instalments (QUARN_VEN.PARCELA_CONDICAO_PAGAMENTO: the days after the delivery
// date, today when it is null). The company is accepted as given. Null for a condition without
// instalments.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerVencimentoTitulos(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
        {in("P_DATA_ENTREGA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_CODIGO_EMPRESA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().executeCached(
                "SELECT TO_CHAR(TRUNC(NVL(:ENTREGA, SYSDATE)) + DIAS, 'DD/MM/YYYY') "
                "FROM QUARN_VEN.PARCELA_CONDICAO_PAGAMENTO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = "
                ":CONDICAO "
                "ORDER BY NUMERO_PARCELA",
                {{"ENTREGA", args.at(0)}, {"CONDICAO", args.at(1)}});
            if (r.rows.empty()) return Value::null();
            std::string datas;
            for (const auto& linha : r.rows)
                datas += (datas.empty() ? "" : " - ") + linha.front().asText();
            return Value(datas);
        });
}

}  // namespace erpdb::packages
