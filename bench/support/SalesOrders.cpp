/*
 * Holds the register rows of the two order data sets as SQL texts and inserts the numbered orders
 * and products that go with them. Each set is the shared sales rows followed by six of its own,
 * joined at compile time and published as a span that callers execute from first to last. The two
 * insert functions prepare one statement, rebind it for each number and then call the caller's
 * function for the dependent rows. Neither begins or commits a transaction, so that stays with the
 * caller.
 */
#include "bench/support/SalesOrders.h"

#include <array>
#include <cstddef>
#include <string>

#include "bench/support/BenchDatabase.h"

namespace bench {

namespace {

// Joins two lists of rows into one, in order.
template <std::size_t A, std::size_t B>
constexpr std::array<const char*, A + B> junta(const std::array<const char*, A>& a,
                                               const std::array<const char*, B>& b) {
    // Starts as all null pointers; the two loops below then fill every place.
    std::array<const char*, A + B> juntas{};
    for (std::size_t i = 0; i < A; ++i) juntas[i] = a[i];
    // The second list goes in behind the first: with A = 10 and B = 6 it takes places 10 to 15.
    for (std::size_t i = 0; i < B; ++i) juntas[A + i] = b[i];
    return juntas;
}

// The sales registers both sets share: company 1 and its settings, region, client situation,
// payment term, price table and order category 1, and representative 201.
constexpr std::array<const char*, 10> kVendas = {
    "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um')",
    "INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)",
    "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO) "
    "VALUES (1, 'R', 0)",
    "INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Litoral')",
    "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, "
    "'Ativo')",
    "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
    "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (1, 1, 'À Vista')",
    "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, "
    "DESCRICAO, "
    "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 1, 100, 'Padrão', 'U', 0)",
    "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
    "NECESSITA_APROVACAO) "
    "VALUES (1, 'Venda', 'N')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (2, 201, "
    "'Agente Oeste')",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
};

// The list's set, 16 rows in all. The shared rows come first because later ones refer to them, as
// client 101 does to client situation 1, and the client's ENTIDADE row likewise precedes its
// CLIENTE row. The array size must match the number of rows: one row too many does not compile,
// while one too few leaves a null pointer at the end that would be executed as SQL.
constexpr auto kDaLista = junta(
    kVendas,
    std::array<const char*, 6>{
        "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA, "
        "GERAR_ROMANEIO_PEDIDO) "
        "VALUES ('METODO_A', 1058, 1)",
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, "
        "VALIDA_MINIMO_PARCELAS, "
        "VALOR_MINIMO_PARCELA) VALUES (1, 'Boleto', 1, 150)",
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "PESO_LIQUIDO, CODIGO_UNIDADE_PESO) "
        "VALUES (1, 'P1', 'Picanha', 1.2, 'KG')",
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, "
        "FANTASIA, CPF_CNPJ) "
        "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço', '12345678000190')",
        "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, "
        "TIPO_PESSOA, "
        "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (101, 1, 'Mercado Bom Preço Ltda', 'Bom Preço', 'J', "
        "1)",
        "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS, "
        "VISUALIZA_PEDIDOS_USUARIO, CANCELAR_PEDIDO, PERMITE_LIBERAR_PRECO_VENDA) VALUES (1, "
        "'BENCH', 'Bench', 1, 0, 1, 1)",
    });

// The open order's set, under the same rules of order and size. The order itself stands last,
// since it names the client, representative, price table, payment term, category, region and
// charge kind of the rows before it. Product rows are left to insereProdutosDoPedido, which
// numbers its own from 1.
constexpr auto kDoPedidoEmAberto = junta(
    kVendas,
    std::array<const char*, 6>{
        "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA) VALUES "
        "('METODO_A', 1058)",
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, "
        "'Boleto')",
        "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, "
        "FANTASIA) "
        "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço')",
        "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, "
        "SEQUENCIAL_SITUACAO_CLIENTE) "
        "VALUES (101, 1, 'Mercado Bom Preço Ltda', 'J', 1)",
        "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS) "
        "VALUES (1, 'BENCH', 'Bench', 1)",
        kPedidoEmAberto,
    });

}  // namespace

// Both spans only view the arrays above, whose static storage keeps them valid for the whole run.
const std::span<const char* const> kCadastrosDaLista{kDaLista};
const std::span<const char* const> kCadastrosDoPedidoEmAberto{kDoPedidoEmAberto};

void insereListaDePedidos(erpdb::Connection& connection, int count,
                          const std::function<void(int)>& itens) {
    // Prepared once for all orders; the columns that are the same in each order are written into
    // the text, and only number, date and situation are bound.
    auto pedido = connection.prepare(
        "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, "
        "USUARIO_DIGITACAO, "
        "SITUACAO_SINTEGRA) VALUES (:1, :2, 1, :3, 1, 101, 1, 1, 201, 1, 1, :4, 1, 'BENCH', 'H')");
    // Indexed by p % 4, so order 1 is A, 2 is F, 3 is C and 4 is E.
    const char* situacoes[] = {"E", "A", "F", "C"};
    for (int p = 1; p <= count; ++p) {
        pedido->reset();
        pedido->bind(1, erpdb::Value(p));
        // The order number is bound as text: order 1 becomes "100001".
        pedido->bind(2, erpdb::Value(std::to_string(100000 + p)));
        // Adding 0 to 30 days keeps every date within March: order 1 falls on March 2, order 30 on
        // March 31 and order 31 on March 1 again.
        pedido->bind(3, erpdb::Value(dia(2024, 3, 1) + p % 31));
        pedido->bind(4, erpdb::Value(situacoes[p % 4]));
        pedido->execute();
        // Called once the order's row is in, so the items can refer to it.
        itens(p);
    }
}

void insereProdutosDoPedido(erpdb::Connection& connection, int count,
                            std::string_view colunaUnidade, std::string_view unidade,
                            const std::function<void(int)>& depois) {
    // A column name cannot be a bind parameter, so the text is put together on each call. The unit
    // is written between the quotes as it stands and is the same for all products of the call.
    auto produto = connection.prepare(
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "PESO_LIQUIDO, " +
        std::string(colunaUnidade) + ", SEQUENCIAL_LINHA) VALUES (:1, :2, :3, 1.5, '" +
        std::string(unidade) + "', 1)");
    for (int n = 1; n <= count; ++n) {
        produto->reset();
        produto->bind(1, erpdb::Value(n));
        produto->bind(2, erpdb::Value("P" + std::to_string(n)));
        produto->bind(3, erpdb::Value("Produto " + std::to_string(n)));
        produto->execute();
        // Runs after product n is inserted, so rows that depend on it can follow at once.
        depois(n);
    }
}

}  // namespace bench
