// QUARN_VEN.PKG_PEDIDO: the order routines of the order form's close and reopen.
//
// - VALIDAR_PEDIDO(order) -> text: why the order may not be closed, or null when it may. The
//   order needs items (cancelled ones do not count), and every such item a quantity and a unit
//   price above zero; the first item that breaks it is named by its product code.
// - GERA_PEDIDO_DISTRIBUICAO_REDE(order): an approved order ("A") with store-chain distribution
//   rows becomes one order per store column that has a store and a quantity above zero: a copy
//   of the header for that store (approved, closed, SEQUENCIAL_PEDIDO_ORIGEM = the order, number
//   "<number>-<column>") with one item per distribution row of that column. The order itself is
//   then cancelled. Any other order is left as it is.
// - DESFAZ_PEDIDO_DISTRIB_REDE(order): deletes the orders generated from the order and their
//   items.
// No routine commits: the caller's block does.

#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

constexpr int kLojas = 50;

Value validarPedido(Connection& c, const Value& pedido) {
    Result itens = c.execute(
        "SELECT P.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO FROM QUARN_VEN.ITEM_PEDIDO I "
        "JOIN QUARN_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE I.SEQUENCIAL_PEDIDO = :P AND NVL(I.ROTULO, ' ') <> 'CANCELADO' "
        "AND (NVL(I.QUANTIDADE, 0) <= 0 OR NVL(I.VALOR_UNITARIO, 0) <= 0) "
        "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO FETCH FIRST 1 ROWS ONLY",
        {{"P", pedido}});
    if (!itens.rows.empty())
        return Value("O produto " + itens.rows[0][0].asText() +
                     " do pedido está com quantidade ou valor unitário menor ou igual a zero.");
    Result total = c.execute(
        "SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND NVL(ROTULO, ' "
        "') <> 'CANCELADO'",
        {{"P", pedido}});
    if (total.rows[0][0].asDouble() == 0) return Value("O pedido não possui itens.");
    return Value::null();
}

void geraPedidoLoja(Connection& c, const Value& pedido, int coluna, const Value& loja) {
    const std::string n = std::to_string(coluna);
    const Value novo = c.execute("SELECT QUARN_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL").rows[0][0];
    c.execute(
        "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, DATA_ENTREGA, "
        "USUARIO_DIGITACAO, "
        "SITUACAO, FECHADO, SEQUENCIAL_PEDIDO_ORIGEM) "
        "SELECT :NOVO, NUMERO_PEDIDO || '-" +
            n +
            "', CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, :LOJA, "
            "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, "
            "SEQUENCIAL_REGIAO_VENDA, "
            "ID_ESPECIE_COBRANCA, DATA_ENTREGA, USUARIO_DIGITACAO, 'A', 1, SEQUENCIAL_PEDIDO "
            "FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
        {{"NOVO", novo}, {"LOJA", loja}, {"P", pedido}});
    c.execute(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_EXPEDIDO) "
        "SELECT QUARN_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :NOVO, I.SEQUENCIAL_PRODUTO, "
        "I.TIPO_UNIDADE_MEDIDA, D.QUANTIDADE_" +
            n +
            ", I.VALOR_UNITARIO, 0, 0 "
            "FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE D "
            "JOIN QUARN_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO "
            "WHERE D.SEQUENCIAL_PEDIDO = :P AND D.QUANTIDADE_" +
            n + " > 0",
        {{"NOVO", novo}, {"P", pedido}});
}

void geraDistribuicao(Connection& c, const Value& pedido) {
    Result situacao = c.execute(
        "SELECT SITUACAO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedido}});
    if (situacao.rows.empty() || situacao.rows[0][0].isNull() ||
        situacao.rows[0][0].asText() != "A")
        return;
    bool gerou = false;
    for (int coluna = 1; coluna <= kLojas; ++coluna) {
        const std::string n = std::to_string(coluna);
        Result loja =
            c.execute("SELECT MAX(CODIGO_CLIENTE_" + n + "), COUNT(CASE WHEN QUANTIDADE_" + n +
                          " > 0 THEN 1 END) FROM QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                          "SEQUENCIAL_PEDIDO = :P",
                      {{"P", pedido}});
        if (loja.rows[0][0].isNull() || loja.rows[0][1].asDouble() == 0) continue;
        geraPedidoLoja(c, pedido, coluna, loja.rows[0][0]);
        gerou = true;
    }
    if (gerou)
        c.execute(
            "UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE WHERE "
            "SEQUENCIAL_PEDIDO = :P",
            {{"P", pedido}});
}

void desfazDistribuicao(Connection& c, const Value& pedido) {
    c.execute(
        "DELETE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
        "(SELECT SEQUENCIAL_PEDIDO FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P)",
        {{"P", pedido}});
    c.execute("DELETE FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :P", {{"P", pedido}});
}

}  // namespace

void registerPkgPedidoFechamento(RoutineRegistry& registry) {
    registry.addFunction("QUARN_VEN.PKG_PEDIDO.VALIDAR_PEDIDO", {in("P_SEQUENCIAL_PEDIDO")},
                         [](RoutineContext& ctx, const Arguments& args) {
                             return validarPedido(ctx.connection(), args.at(0));
                         });
    registry.addProcedure("QUARN_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE",
                          {in("P_SEQUENCIAL_PEDIDO")}, [](RoutineContext& ctx, Arguments& args) {
                              geraDistribuicao(ctx.connection(), args.at(0));
                          });
    registry.addProcedure("QUARN_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE",
                          {in("P_SEQUENCIAL_PEDIDO")}, [](RoutineContext& ctx, Arguments& args) {
                              desfazDistribuicao(ctx.connection(), args.at(0));
                          });
}

}  // namespace erpdb::packages
