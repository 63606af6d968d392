// QUARN_MAT.PKG_SALDO_ESTOQUE: the commercial stock the item form shows for a product.
//
// PPL_SALDO_DISPONIVEL(company, warehouse, material, from date[, to date]) and
// PPL_SALDO_COMERCIAL_DISPONIVEL(warehouse, material, from date, to date): table functions, one
// row per product of the material (QUARN_VEN.PRODUTO.CODIGO_MATERIAL) with a stock position in
// the warehouse (every warehouse of the company, or every warehouse at all, when the warehouse
// is null or 0), in the product's weight unit (its unit when it has none). What is available
// is the stock less the blocked stock (the company's function: QTDE_DISPONIVEL_PRODUCAO and
// PESO_DISPONIVEL_PRODUCAO) or less the blocked stock and the day's production (the commercial
// one: QUANTIDADE_DISPONIVEL and PESO_DISPONIVEL). The dates are accepted and not read.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {
namespace {

TableRows saldos(RoutineContext& ctx, const Value& empresa, const Value& almoxarifado,
                 const Value& material, bool descontaDia) {
    Result r = ctx.connection().execute(
        "SELECT P.SEQUENCIAL_PRODUTO, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA), "
        "SUM(NVL(S.QUANTIDADE_ESTOQUE, 0) - NVL(S.QUANTIDADE_BLOQUEADA, 0) - :DIA * "
        "NVL(S.QUANTIDADE_DIA, 0)), "
        "SUM(NVL(S.PESO_ESTOQUE, 0) - NVL(S.PESO_BLOQUEADO, 0) - :DIA * NVL(S.PESO_DIA, 0)) "
        "FROM QUARN_MAT.SALDO_ESTOQUE S, QUARN_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO = "
        "S.SEQUENCIAL_PRODUTO "
        "AND P.CODIGO_MATERIAL = :MATERIAL AND (:EMPRESA IS NULL OR S.CODIGO_EMPRESA = :EMPRESA) "
        "AND (NVL(:ALMOXARIFADO, 0) = 0 OR S.CODIGO_ALMOXARIFADO = :ALMOXARIFADO) "
        "GROUP BY P.SEQUENCIAL_PRODUTO, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA)",
        {{"MATERIAL", material},
         {"EMPRESA", empresa},
         {"ALMOXARIFADO", almoxarifado},
         {"DIA", Value(descontaDia ? 1 : 0)}});
    TableRows linhas;
    for (const auto& l : r.rows) linhas.push_back({l[0], l[1], l[2], l[3]});
    return linhas;
}

}  // namespace

void registerPkgSaldoEstoqueComercial(RoutineRegistry& registry) {
    registry.addTableFunction(
        "QUARN_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL",
        {in("P_CODIGO_EMPRESA"), in("P_CODIGO_ALMOXARIFADO"), in("P_CODIGO_MATERIAL"),
         in("P_DATA_INICIAL"), inDefault("P_DATA_FINAL", Value::null())},
        {"SEQUENCIAL_PRODUTO", "UNIDADE_MEDIDA", "QTDE_DISPONIVEL_PRODUCAO",
         "PESO_DISPONIVEL_PRODUCAO"},
        [](RoutineContext& ctx, const Arguments& args) -> TableRows {
            return saldos(ctx, args.at(0), args.at(1), args.at(2), false);
        });
    registry.addTableFunction(
        "QUARN_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL",
        {in("P_CODIGO_ALMOXARIFADO"), in("P_CODIGO_MATERIAL"), in("P_DATA_INICIAL"),
         in("P_DATA_FINAL")},
        {"SEQUENCIAL_PRODUTO", "UNIDADE_MEDIDA", "QUANTIDADE_DISPONIVEL", "PESO_DISPONIVEL"},
        [](RoutineContext& ctx, const Arguments& args) -> TableRows {
            return saldos(ctx, Value::null(), args.at(0), args.at(1), true);
        });
}

}  // namespace erpdb::packages
