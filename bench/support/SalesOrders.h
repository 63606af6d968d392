// The sales registers and orders the order benchmarks work on: one company, one client, one
// representative, and closed orders dated through March 2024 for the list or one open order and
// its products for the order and item forms.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/erpdb/Connection.h"

namespace bench {

// Order 1 of company 1 and client 101 (number "1", issued on March 15 2024 by BENCH), still open,
// on table 1, term 1, category 1, representative 201, region 1 and charge kind 1.
inline constexpr const char* kPedidoEmAberto =
    "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
    "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
    "SEQUENCIAL_CONDICAO_PAGAMENTO, "
    "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, "
    "USUARIO_DIGITACAO, "
    "SITUACAO_SINTEGRA) VALUES (1, '1', 1, DATE '2024-03-15', 1, 101, 1, 1, 201, 1, 1, 'E', 0, "
    "'BENCH', 'H')";

// Company 1 with its settings, client 101, representative 201, product 1 and the user BENCH
// allowed to see and cancel every order.
extern const std::span<const char* const> kCadastrosDaLista;

// Inserts orders 1..count of company 1 and client 101 (number 100000 + n, issued on March 1 + n %
// 31, situation E, A, F, C in turn, closed, typed by BENCH); `itens(n)` then adds order n's items.
void insereListaDePedidos(erpdb::Connection& connection, int count,
                          const std::function<void(int)>& itens);

// Company 1 with its settings, client 101, representative 201 (no product) and the user BENCH
// allowed to see orders, then the open order 1 (kPedidoEmAberto).
extern const std::span<const char* const> kCadastrosDoPedidoEmAberto;

// Inserts products 1..count (code "P<n>", description "Produto <n>", net weight 1.5, line 1,
// `unidade` in the unit column `colunaUnidade`); `depois(n)` then adds product n's own rows.
void insereProdutosDoPedido(erpdb::Connection& connection, int count,
                            std::string_view colunaUnidade, std::string_view unidade,
                            const std::function<void(int)>& depois);

}  // namespace bench
