// The finance package's permitted-charge function: which kind of charge (bank slip, card, ...) a
// payment condition may use. It takes the kind of charge and the payment condition and gives 1
// when the kind may be used with the condition, else 0. Every registered kind of charge is
// allowed with every registered condition; a null or unknown one gives 0.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerCobrancaPermitida(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA",
        {in("P_ID_ESPECIE_COBRANCA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull() || args.at(1).isNull()) return Value(std::int64_t{0});
            Result r = ctx.connection().executeCached(
                "SELECT COUNT(*) FROM QUARN_FIN.ESPECIE_COBRANCA E, QUARN_VEN.CONDICAO_PAGAMENTO C "
                "WHERE E.ID_ESPECIE_COBRANCA = :ESPECIE AND C.SEQUENCIAL_CONDICAO_PAGAMENTO = "
                ":CONDICAO",
                {{"ESPECIE", args.at(0)}, {"CONDICAO", args.at(1)}});
            const bool permitida = !r.rows.empty() && r.rows.front().front().asDouble() > 0;
            return Value(std::int64_t{permitida ? 1 : 0});
        });
}

}  // namespace erpdb::packages
