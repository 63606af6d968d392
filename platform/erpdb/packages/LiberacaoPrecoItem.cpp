/*
 * Supplies the text of a query that yields at most one released price; the caller binds the values
 * and runs it.
 */
#include "platform/erpdb/packages/LiberacaoPrecoItem.h"

namespace erpdb::packages {

const std::string& liberacaoPrecoItem() {
    // TRUNC drops the time, so a sale at 14:30 still matches a period ending at midnight that day.
    // An item's release with ID 5 sorts ahead of a general one with ID 9.
    static const std::string sql =
        "SELECT L.PRECO_LIBERADO FROM QUARN_VEN.LIBERACAO_PRECO L"
        " WHERE L.CODIGO_EMPRESA = :EMPRESA AND L.CODIGO_CLIENTE = :CLIENTE"
        "   AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE AND L.SEQUENCIAL_TABELA_PRECO = :TABELA"
        "   AND L.SEQUENCIAL_PRODUTO = :PRODUTO"
        "   AND (L.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
        "        OR L.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
        "   AND TRUNC(:DATA) BETWEEN L.DATA_VENCIMENTO"
        "                        AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)"
        "   AND (L.SEQUENCIAL_ITEM_PEDIDO IS NULL OR L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)"
        "   AND NVL(L.PESO_MINIMO_LIBERACAO, 0) <= :QUANTIDADE"
        " ORDER BY L.SEQUENCIAL_ITEM_PEDIDO NULLS LAST, L.ID_LIBERACAO_PRECO DESC"
        " FETCH FIRST 1 ROWS ONLY";
    return sql;
}

}  // namespace erpdb::packages
