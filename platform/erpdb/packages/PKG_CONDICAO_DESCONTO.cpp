// QUARN_VEN.PKG_CONDICAO_DESCONTO: the discount rates a discount condition fixes for an order
// (DESCONTO_PROMOCIONAL, DESCONTO_ESPECIAL, DESCONTO_FINANCEIRO) and the maximum rates it allows
// (the same names with _ATE). Each takes the company, the agent, the customer, the charging
// species and the payment condition of the order. The stand-in reads them from
// QUARN_VEN.TAXA_CONDICAO_DESCONTO: of the rows whose keys are null or equal to the order's, the
// one with the most keys set; no row, or a null rate, gives 0.

#include <array>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

constexpr const char* kTaxaDaCondicao =
    "SELECT NVL(%COLUNA%, 0) FROM QUARN_VEN.TAXA_CONDICAO_DESCONTO"
    " WHERE (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA)"
    "   AND (CODIGO_REPRESENTANTE IS NULL OR CODIGO_REPRESENTANTE = :REPRESENTANTE)"
    "   AND (CODIGO_CLIENTE IS NULL OR CODIGO_CLIENTE = :CLIENTE)"
    "   AND (ID_ESPECIE_COBRANCA IS NULL OR ID_ESPECIE_COBRANCA = :ESPECIE)"
    "   AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
    " ORDER BY NVL2(CODIGO_EMPRESA, 1, 0) + NVL2(CODIGO_REPRESENTANTE, 1, 0)"
    "        + NVL2(CODIGO_CLIENTE, 1, 0) + NVL2(ID_ESPECIE_COBRANCA, 1, 0)"
    "        + NVL2(SEQUENCIAL_CONDICAO_PAGAMENTO, 1, 0) DESC, ID_TAXA_CONDICAO_DESCONTO"
    " FETCH FIRST 1 ROWS ONLY";

std::string taxaDaCondicao(const std::string& coluna) {
    std::string sql = kTaxaDaCondicao;
    const std::string marca = "%COLUNA%";
    sql.replace(sql.find(marca), marca.size(), coluna);
    return sql;
}

}  // namespace

void registerPkgCondicaoDesconto(RoutineRegistry& registry) {
    static const std::array<const char*, 6> kTaxas = {
        "DESCONTO_PROMOCIONAL",  "DESCONTO_PROMOCIONAL_ATE", "DESCONTO_ESPECIAL",
        "DESCONTO_ESPECIAL_ATE", "DESCONTO_FINANCEIRO",      "DESCONTO_FINANCEIRO_ATE"};
    for (const char* taxa : kTaxas) {
        const std::string sql = taxaDaCondicao(taxa);
        registry.addFunction(
            std::string("QUARN_VEN.PKG_CONDICAO_DESCONTO.") + taxa,
            {in("P_CODIGO_EMPRESA"), in("P_CODIGO_REPRESENTANTE"), in("P_CODIGO_CLIENTE"),
             in("P_ID_ESPECIE_COBRANCA"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO")},
            [sql](RoutineContext& ctx, const Arguments& args) -> Value {
                Result r = ctx.connection().execute(sql, {{"EMPRESA", args.at(0)},
                                                          {"REPRESENTANTE", args.at(1)},
                                                          {"CLIENTE", args.at(2)},
                                                          {"ESPECIE", args.at(3)},
                                                          {"CONDICAO", args.at(4)}});
                if (r.rows.empty()) return Value(std::int64_t{0});
                return r.rows.front().front();
            });
    }
}

}  // namespace erpdb::packages
