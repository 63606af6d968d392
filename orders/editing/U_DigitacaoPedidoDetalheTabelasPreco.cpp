// The list of price tables the order may use, as SQL text for the price-table search and the
// item form's table list. Codes enter the text as numbers.

#include <cctype>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {


double numero(const data::Variant& v) { return v.isNullOrEmpty() ? 0 : v.toFloat(); }
std::string inteiro(const data::Variant& v) { return data::formatFloat("0", numero(v)); }

// Upper case of the ASCII letters only: the UTF-8 bytes of the captions' accented letters pass
// unchanged.
std::string maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& pTipo) {
  using SqlPedidoDetalhe::TabelasPrecoCliente;
  auto cliente = framework::ConsultaAberta(TabelasPrecoCliente, {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()}});
  if (!cliente->isEmpty())
    return U_QUARN::SubstituiTexto(maiusculas(TabelasPrecoCliente), ":CODIGO_CLIENTE",
                                   inteiro(Campo("CODIGO_CLIENTE").value()));
  std::string sql = pTipo == "L" ? "SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\""
                                 : "SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, "
                                   "T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA";
  sql += " FROM QUARN_VEN.TABELA_PRECO T, QUARN_VEN.TABELA_PRECO_REPRESENTANTE R WHERE R.SEQUENCIAL_TABELA_PRECO = "
         "T.SEQUENCIAL_TABELA_PRECO AND R.CODIGO_REPRESENTANTE = " +
         inteiro(Campo("CODIGO_REPRESENTANTE").value());
  if (numero(Lista().ConsultaParametros().fieldByName("TABELA_PRECO_DESCENTRALIZADA").value()) == 1)
    sql += " AND T.CODIGO_EMPRESA = " + inteiro(Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value());
  return sql;
}

}  // namespace U_DigitacaoPedidoDetalhe
