// The list of price tables the order may use, as SQL text for the price-table search and the
// item form's table list. Codes enter the text as numbers.

#include <cctype>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {}  // namespace

// A client with price tables of its own gets that statement, whatever pTipo says. Otherwise the
// tables of the order's representative are listed, with captioned columns for "L" and the fuller
// set of plain columns for other values.
std::string TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& pTipo) {
    using SqlPedidoDetalhe::TabelasPrecoCliente;
    // Opened with a bound client code just to learn whether it has rows; the text returned below
    // carries the code itself, since the caller receives SQL without parameters.
    auto cliente = framework::ConsultaAberta(TabelasPrecoCliente,
                                             {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()}});
    // Upper-casing first lets the placeholder match however the statement writes it.
    if (!cliente->isEmpty())
        return U_QUARN::SubstituiTexto(base::utf8::toUpper(TabelasPrecoCliente), ":CODIGO_CLIENTE",
                                       Campo("CODIGO_CLIENTE").value().toWholeNumberText());
    std::string sql = pTipo == "L"
                          ? "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\""
                          : "SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, "
                            "T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA";
    // The leading space separates FROM from the column list of either variant. NVL keeps tables
    // whose CANCELADO is null, which a bare comparison with 1 would drop.
    sql +=
        " FROM QUARN_VEN.TABELA_PRECO T, QUARN_VEN.TABELA_PRECO_REPRESENTANTE R WHERE "
        "R.SEQUENCIAL_TABELA_PRECO = "
        "T.SEQUENCIAL_TABELA_PRECO AND NVL(T.CANCELADO, 0) <> 1 AND R.CODIGO_REPRESENTANTE = " +
        Campo("CODIGO_REPRESENTANTE").value().toWholeNumberText();
    // The company restricts the list only when the parameter is exactly 1.
    if (Lista()
            .ConsultaParametros()
            .fieldByName("TABELA_PRECO_DESCENTRALIZADA")
            .value()
            .toFloatOrZero() == 1)
        sql += " AND T.CODIGO_EMPRESA = " +
               Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value().toWholeNumberText();
    return sql;
}

}  // namespace U_DigitacaoPedidoDetalhe
