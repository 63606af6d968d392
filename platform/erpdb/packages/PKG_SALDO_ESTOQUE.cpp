// QUARN_MAT.PKG_SALDO_ESTOQUE: the stock available for sale.
//
// PPL_SALDO_DISPONIVEL_VENDAS(material, from date, to date): a table function, one row per
// product of the material and company, over the warehouses the caller put under key 1 of
// QUARN.CLAUSULA_IN. Stock, the day's production and blocked stock are the sums of the
// positions (QUARN_MAT.SALDO_ESTOQUE); reserved stock is the sum of the reservations
// (QUARN_VEN.ESTOQUE_RESERVADO, under their principal product) of orders that are not
// cancelled, invoiced or refused and are delivered (issued, when without delivery date) on or
// before the to date (today when null), in a key-1 warehouse or in none. Available stock is
// stock less the day's production, the reservations and the blocked stock; available counting
// production leaves the day's production in. The from date is accepted as given.

#include <map>
#include <utility>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {
namespace {

struct Saldo {
    double pesoEstoque = 0, quantidadeEstoque = 0, pesoDia = 0, quantidadeDia = 0;
    double pesoBloqueado = 0, quantidadeBloqueada = 0, pesoReservado = 0, quantidadeReservada = 0;
};

}  // namespace

void registerPkgSaldoEstoque(RoutineRegistry& registry) {
    registry.addTableFunction(
        "QUARN_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL_VENDAS",
        {in("P_CODIGO_MATERIAL"), in("P_DATA_INICIAL"), in("P_DATA_FINAL")},
        {"SEQUENCIAL_PRODUTO", "CODIGO_EMPRESA", "PESO_ESTOQUE", "QUANTIDADE_ESTOQUE",
         "PESO_RESERVADO_PRODUTO", "QUANTIDADE_RESERVADA_PRODUTO", "PESO_DIA", "QUANTIDADE_DIA",
         "PESO_DISPONIVEL", "QUANTIDADE_DISPONIVEL", "QUANTIDADE_BLOQUEADA", "PESO_BLOQUEADO",
         "PESO_DISPONIVEL_PRODUCAO", "QTDE_DISPONIVEL_PRODUCAO"},
        [](RoutineContext& ctx, const Arguments& args) -> TableRows {
            std::map<std::pair<std::int64_t, std::int64_t>, Saldo> saldos;
            Result posicoes = ctx.connection().executeCached(
                "SELECT S.SEQUENCIAL_PRODUTO, S.CODIGO_EMPRESA, SUM(S.PESO_ESTOQUE), "
                "SUM(S.QUANTIDADE_ESTOQUE), "
                "SUM(S.PESO_DIA), SUM(S.QUANTIDADE_DIA), SUM(S.PESO_BLOQUEADO), "
                "SUM(S.QUANTIDADE_BLOQUEADA) "
                "FROM QUARN_MAT.SALDO_ESTOQUE S, QUARN_VEN.PRODUTO_MATERIAL PM "
                "WHERE PM.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO AND PM.CODIGO_MATERIAL = "
                ":MATERIAL "
                "AND S.CODIGO_ALMOXARIFADO IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = "
                "1) "
                "GROUP BY S.SEQUENCIAL_PRODUTO, S.CODIGO_EMPRESA",
                {{"MATERIAL", args.at(0)}});
            for (const auto& r : posicoes.rows) {
                Saldo& s = saldos[{r[0].asInteger(), r[1].asInteger()}];
                s.pesoEstoque = r[2].asDouble();
                s.quantidadeEstoque = r[3].asDouble();
                s.pesoDia = r[4].asDouble();
                s.quantidadeDia = r[5].asDouble();
                s.pesoBloqueado = r[6].asDouble();
                s.quantidadeBloqueada = r[7].asDouble();
            }
            Result reservas = ctx.connection().executeCached(
                "SELECT R.SEQUENCIAL_PRODUTO_PRINCIPAL, R.CODIGO_EMPRESA, SUM(R.PESO), "
                "SUM(R.QUANTIDADE) "
                "FROM QUARN_VEN.ESTOQUE_RESERVADO R, QUARN_VEN.PEDIDO P, "
                "QUARN_VEN.PRODUTO_MATERIAL PM "
                "WHERE P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
                "AND PM.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO_PRINCIPAL AND PM.CODIGO_MATERIAL "
                "= :MATERIAL "
                "AND P.SITUACAO NOT IN ('C', 'F', 'R') "
                "AND NVL(P.DATA_ENTREGA, P.DATA_EMISSAO) <= NVL(:ATE, TRUNC(SYSDATE)) "
                "AND (R.CODIGO_ALMOXARIFADO IS NULL OR R.CODIGO_ALMOXARIFADO IN "
                "(SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 1)) "
                "GROUP BY R.SEQUENCIAL_PRODUTO_PRINCIPAL, R.CODIGO_EMPRESA",
                {{"MATERIAL", args.at(0)}, {"ATE", args.at(2)}});
            for (const auto& r : reservas.rows) {
                Saldo& s = saldos[{r[0].asInteger(), r[1].asInteger()}];
                s.pesoReservado = r[2].asDouble();
                s.quantidadeReservada = r[3].asDouble();
            }
            TableRows linhas;
            for (const auto& [chave, s] : saldos) {
                const double pesoProducao = s.pesoEstoque - s.pesoReservado - s.pesoBloqueado;
                const double quantidadeProducao =
                    s.quantidadeEstoque - s.quantidadeReservada - s.quantidadeBloqueada;
                linhas.push_back({Value(chave.first), Value(chave.second), Value(s.pesoEstoque),
                                  Value(s.quantidadeEstoque), Value(s.pesoReservado),
                                  Value(s.quantidadeReservada), Value(s.pesoDia),
                                  Value(s.quantidadeDia), Value(pesoProducao - s.pesoDia),
                                  Value(quantidadeProducao - s.quantidadeDia),
                                  Value(s.quantidadeBloqueada), Value(s.pesoBloqueado),
                                  Value(pesoProducao), Value(quantidadeProducao)});
            }
            return linhas;
        });
}

}  // namespace erpdb::packages

namespace erpdb::packages {

// QUARN_VEN.PKG_ITEM_PEDIDO.VOLUMETOTALEXPEDIDO(item, unit type): the volume of an order item
// already shipped, in boxes ("U": QUANTIDADE_EXPEDIDO) or weight ("P": QUANTIDADE_PESO); 0 for
// an item not shipped, null for an unknown item or another unit type.
void registerVolumeTotalExpedido(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_ITEM_PEDIDO.VOLUMETOTALEXPEDIDO",
        {in("P_SEQUENCIAL_ITEM_PEDIDO"), in("P_TIPO")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            if (args.at(0).isNull() || args.at(1).isNull()) return Value();
            const std::string tipo = args.at(1).asText();
            if (tipo != "U" && tipo != "P") return Value();
            Result r = ctx.connection().executeCached(
                "SELECT CASE WHEN NVL(EXPEDIDO, 0) = 1 THEN NVL(" +
                    std::string(tipo == "U" ? "QUANTIDADE_EXPEDIDO" : "QUANTIDADE_PESO") +
                    ", 0) ELSE 0 END V FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = "
                    ":ITEM",
                {{"ITEM", args.at(0)}});
            return r.rows.empty() ? Value() : r.rows.front().front();
        });
}

}  // namespace erpdb::packages
