// QUARN_FIN.PKG_CLIENTE: names of customers as the sales screens show them.
//
// RETORNA_NOME_CLIENTE(customer, company): the customer's legal name when the company's sales
// parameters ask for it (TIPO_NOME_CLIENTE "R"), else its trade name; a customer without a
// trade name shows its legal name. Null when the customer is null or unknown.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgCliente(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE",
        {in("P_CODIGO_CLIENTE"), in("P_CODIGO_EMPRESA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull()) return Value::null();
            Result r = ctx.connection().executeCached(
                "SELECT CASE WHEN NVL((SELECT P.TIPO_NOME_CLIENTE FROM QUARN_VEN.PARAMETROS P "
                "WHERE P.CODIGO_EMPRESA = :EMPRESA), 'F') = 'R' THEN C.RAZAO_SOCIAL "
                "ELSE NVL(C.NOME_FANTAZIA, C.RAZAO_SOCIAL) END NOME "
                "FROM QUARN_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE",
                {{"CLIENTE", args.at(0)}, {"EMPRESA", args.at(1)}});
            if (r.rows.empty()) return Value::null();
            return r.rows.front().front();
        });
}

}  // namespace erpdb::packages
