// QUARN_VEN.PKG_TABELA_PRECO: the price line of a product on a price table.
//
// PPL_TABELA_PRECO(table, product, company, customer, payment condition, date, product line,
// sales region, agent, charging species, commercial section, weight, planned quantity, order
// item, FIFO campaign): one row with the line's prices. The stand-in reads the line from
// QUARN_VEN.LINHA_PRECO_TABELA: the row of the table and product whose QUANTIDADE_MINIMA is the
// largest not above the planned quantity (null counts 0). Without one the product is not sold
// on the table: VENDA_LIBERADA 0 and every price 0. A price release granted for the sale
// (LIBERACAO_PRECO_ITEM below) gives the line its PRECO_LIBERADO. The other commercial data are
// accepted and not read.
//
// VALOR_UNITARIO_TABELA(table, product, product line, payment condition, customer, region): the
// table price of that line (0 without one).
//
// PRECO_MINIMO(table, product, company, customer, condition, date, product line, region[, agent]):
// the table's price of the product as QUARN_VEN.V_TABELA_PRECO_VARIACAO gives it; null without a
// line. The commercial data are accepted and not read.

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/LiberacaoPrecoItem.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

const std::vector<std::string> kColunas = {"VENDA_LIBERADA",
                                           "PRECO_TABELA",
                                           "PRECO_LIBERADO",
                                           "PRECO_ACORDO",
                                           "PRECO_MINIMO",
                                           "PRECO_MINIMO_TABELA",
                                           "PRECO_MAXIMO",
                                           "PRECO_PROMOCAO",
                                           "PRECO_FIFO",
                                           "TABELA_PRECO_BASE",
                                           "SEQUENCIAL_PRODUTO_BASE",
                                           "NUMERO_TABELA_BASE",
                                           "PRECO_BASE",
                                           "PESO_MINIMO_NEGOCIADO"};

constexpr std::size_t kPrecoLiberado = 2;

std::string listaColunas() {
    std::string s;
    for (const std::string& c : kColunas) s += (s.empty() ? "" : ", ") + ("NVL(" + c + ", 0) " + c);
    return s;
}

}  // namespace

void registerPkgTabelaPreco(RoutineRegistry& registry) {
    registry.addTableFunction(
        "QUARN_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
        {in("SEQ_TABELA_PRECO"), in("SEQ_PRODUTO"), in("CODIGO_EMPRESA"), in("CODIGO_CLIENTE"),
         in("SEQ_CONDICAO_PAGAMENTO"), in("DATA"), in("SEQUENCIAL_LINHA"),
         in("SEQUENCIAL_REGIAO_VENDA"), in("CODIGO_REPRESENTANTE"), in("SEQ_ESPECIE_COBRANCA"),
         in("ID_SECAO_COMERCIAL"), in("PESO"), in("QUANTIDADE_PREVISTA"),
         in("SEQUENCIAL_ITEM_PEDIDO"), in("ID_CAMPANHA_FIFO")},
        kColunas, [](RoutineContext& ctx, const Arguments& args) -> TableRows {
            const Value quantidade = args.at(12).isNull() ? Value(std::int64_t{0}) : args.at(12);
            Result r = ctx.connection().executeCached(
                "SELECT " + listaColunas() +
                    " FROM QUARN_VEN.LINHA_PRECO_TABELA"
                    " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"
                    "   AND NVL(QUANTIDADE_MINIMA, 0) <= :QUANTIDADE"
                    " ORDER BY NVL(QUANTIDADE_MINIMA, 0) DESC FETCH FIRST 1 ROWS ONLY",
                {{"TABELA", args.at(0)}, {"PRODUTO", args.at(1)}, {"QUANTIDADE", quantidade}});
            if (r.rows.empty())
                return {std::vector<Value>(kColunas.size(), Value(std::int64_t{0}))};
            std::vector<Value> linha = r.rows.front();
            Result liberacao =
                ctx.connection().execute(liberacaoPrecoItem(), {{"EMPRESA", args.at(2)},
                                                                {"CLIENTE", args.at(3)},
                                                                {"REPRESENTANTE", args.at(8)},
                                                                {"TABELA", args.at(0)},
                                                                {"PRODUTO", args.at(1)},
                                                                {"CONDICAO", args.at(4)},
                                                                {"DATA", args.at(5)},
                                                                {"ITEM", args.at(13)},
                                                                {"QUANTIDADE", quantidade}});
            if (!liberacao.rows.empty()) linha[kPrecoLiberado] = liberacao.rows.front().front();
            return {linha};
        });
    registry.addFunction(
        "QUARN_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA",
        {in("SEQUENCIAL_TABELA_PRECO"), in("SEQUENCIAL_PRODUTO"), in("SEQUENCIAL_LINHA"),
         in("SEQUENCIAL_CONDICAO_PAGAMENTO"), in("CODIGO_CLIENTE"), in("SEQUENCIAL_REGIAO_VENDA")},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().executeCached(
                "SELECT NVL(MAX(PRECO_TABELA), 0) FROM QUARN_VEN.LINHA_PRECO_TABELA"
                " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO"
                "   AND NVL(QUANTIDADE_MINIMA, 0) = 0",
                {{"TABELA", args.at(0)}, {"PRODUTO", args.at(1)}});
            return r.rows.front().front();
        });
    registry.addFunction(
        "QUARN_VEN.PKG_TABELA_PRECO.PRECO_MINIMO",
        {in("P_SEQUENCIAL_TABELA_PRECO"), in("P_SEQUENCIAL_PRODUTO"), in("P_CODIGO_EMPRESA"),
         in("P_CODIGO_CLIENTE"), in("P_SEQUENCIAL_CONDICAO_PAGAMENTO"), in("P_DATA"),
         in("P_SEQUENCIAL_LINHA"), in("P_SEQUENCIAL_REGIAO_VENDA"),
         inDefault("P_CODIGO_REPRESENTANTE", Value())},
        [](RoutineContext& ctx, const Arguments& args) -> Value {
            Result r = ctx.connection().execute(
                "SELECT PRECO FROM QUARN_VEN.V_TABELA_PRECO_VARIACAO"
                " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND SEQUENCIAL_PRODUTO = :PRODUTO",
                {{"TABELA", args.at(0)}, {"PRODUTO", args.at(1)}});
            return r.rows.empty() ? Value() : r.rows.front().front();
        });
}

}  // namespace erpdb::packages
