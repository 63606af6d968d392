// Opening an order of 300 items in the order form, until the items grid shows their minimum
// prices, against the same statements and binds stepped on the engine (the items query and one
// price line per item) with every row read.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"

#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kItens = 300;

constexpr const char* kCadastros[] = {
    "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um')",
    "INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)",
    "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA) VALUES ('METODO_A', 1058)",
    "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO) VALUES (1, 'R', 0)",
    "INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Litoral')",
    "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'Boleto')",
    "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (1, 1, 'À Vista')",
    "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, "
    "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 1, 100, 'Padrão', 'U', 1)",
    "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NECESSITA_APROVACAO) "
    "VALUES (1, 'Venda', 'N')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) "
    "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES (2, 201, 'Agente Oeste')",
    "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Ativo')",
    "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, SEQUENCIAL_SITUACAO_CLIENTE) "
    "VALUES (101, 1, 'Mercado Bom Preço Ltda', 'J', 1)",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
    "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS) "
    "VALUES (1, 'BENCH', 'Bench', 1)",
    "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
    "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
    "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, USUARIO_DIGITACAO, "
    "SITUACAO_SINTEGRA) VALUES (1, '1', 1, DATE '2024-03-15', 1, 101, 1, 1, 201, 1, 1, 'E', 0, 'BENCH', 'H')",
};

struct Fixture {
  bench::BenchDatabase db{"bench-orderform"};
  ui::Application app;
  U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;

  Fixture() {
    db.createErp(bench::dia(2024, 3, 15));
    erpdb::Connection& connection = *db.connection;
    connection.begin();
    for (const char* sql : kCadastros) connection.execute(sql);
    auto produto = connection.prepare(
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
        "CODIGO_UNIDADE_PESO, SEQUENCIAL_LINHA) VALUES (:1, :2, :3, 1.5, 'KG', 1)");
    auto linha = connection.prepare(
        "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, QUANTIDADE_MINIMA, "
        "VENDA_LIBERADA, PRECO_TABELA, PRECO_MINIMO) VALUES (1, :1, :2, 1, 20, :3)");
    auto item = connection.prepare(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE) VALUES (:1, 1, :1, :2, 0, :3, :4)");
    for (int i = 1; i <= kItens; ++i) {
      produto->reset();
      produto->bind(1, erpdb::Value(i));
      produto->bind(2, erpdb::Value("P" + std::to_string(i)));
      produto->bind(3, erpdb::Value("Produto " + std::to_string(i)));
      produto->execute();
      for (int faixa = 0; faixa < 3; ++faixa) {  // planned-quantity bands 0, 10 and 100
        linha->reset();
        linha->bind(1, erpdb::Value(i));
        linha->bind(2, erpdb::Value(faixa == 0 ? 0 : faixa == 1 ? 10 : 100));
        linha->bind(3, erpdb::Value(18.0 - faixa));
        linha->execute();
      }
      item->reset();
      item->bind(1, erpdb::Value(i));
      item->bind(2, erpdb::Value(i % 3 == 0 ? "P" : "U"));
      item->bind(3, erpdb::Value(19.5 + i % 7));
      item->bind(4, erpdb::Value(1.0 + i % 40));
      item->execute();
    }
    connection.commit();
    db.selectCompanyAndAdopt(1);
    lista = &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    U_DigitacaoPedido::F_DigitacaoPedido = lista;
    lista->show();
    lista->Word_Search->setText("1");
    lista->B_LocalizaClick(lista->B_Localiza);
    if (lista->MainTable.isEmpty()) throw std::runtime_error("the list does not show the order");
  }
  ~Fixture() {
    app.destroyComponents();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The order form's opening of the list's current order (FormShow with the row in edit state):
// its settings and datasets, the items and one price line per item for the grid.
void BM_AbrePedido_Form(benchmark::State& state) {
  Fixture& f = fixture();
  auto& form = ui::createForm<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe>(*f.lista, "F_DigitacaoPedidoDetalhe");
  U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe = &form;
  form.MainTable = &f.lista->MainTable;
  f.lista->MainTable.edit();
  for (auto _ : state) {
    form.FormShow(&form);
    ui::GridTableView& grade = *form.cxGridItensDBTableView1;
    std::size_t chars = 0;
    for (int i = 0; i < grade.rowCount(); ++i) chars += grade.displayText(i, *form.ColunaItens("PRECO_MINIMO")).size();
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = grade.rowCount();
  }
  f.lista->MainTable.cancel();
  f.lista->destroyComponent(form);
}
BENCHMARK(BM_AbrePedido_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The items query and the 300 price-line queries with the same binds, on the engine.
void BM_AbrePedido_Engine(benchmark::State& state) {
  Fixture& f = fixture();
  auto itens = f.db.connection->prepare(SqlPedidoDetalhe::Q_Item_Pedido);
  auto ppl = f.db.connection->prepare(SqlPedidoDetalhe::Q_PPL_TABELA_PRECO);
  std::vector<erpdb::ValueView> linhaItens(static_cast<std::size_t>(itens->columnCount()));
  std::vector<erpdb::ValueView> linhaPreco(static_cast<std::size_t>(ppl->columnCount()));
  auto coluna = [&](const char* nome) {
    for (int i = 0; i < itens->columnCount(); ++i)
      if (itens->columnName(i) == nome) return i;
    throw std::runtime_error(std::string("no column ") + nome);
  };
  const int colProduto = coluna("SEQUENCIAL_PRODUTO");
  const int colFator = coluna("QUANTIDADE_ITEM_FATOR");
  for (auto _ : state) {
    itens->reset();
    itens->bind("V_INDICE_DOLAR", erpdb::Value::null());
    itens->bind("SEQUENCIAL_PEDIDO", erpdb::Value(1.0));
    std::vector<std::pair<double, double>> produtos;
    while (itens->step()) {
      itens->viewRow(linhaItens);
      produtos.emplace_back(itens->value(colProduto).asDouble(), itens->value(colFator).asDouble());
    }
    double soma = 0;
    for (const auto& [produto, quantidade] : produtos) {
      ppl->reset();
      const std::pair<const char*, double> binds[] = {
          {"SEQ_TABELA_PRECO", 1}, {"SEQ_PRODUTO", produto}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 101},
          {"SEQ_CONDICAO_PAGAMENTO", 1}, {"SEQUENCIAL_LINHA", 1}, {"SEQUENCIAL_REGIAO_VENDA", 1},
          {"CODIGO_REPRESENTANTE", 201}, {"SEQ_ESPECIE_COBRANCA", 1}, {"ID_SECAO_COMERCIAL", 0}, {"PESO", 0},
          {"QUANTIDADE_PREVISTA", quantidade}, {"SEQUENCIAL_ITEM_PEDIDO", produto}, {"ID_CAMPANHA_FIFO", 0}};
      for (const auto& [nome, valor] : binds) ppl->bind(nome, erpdb::Value(valor));
      ppl->bind("DATA", erpdb::Value(bench::dia(2024, 3, 15)));
      while (ppl->step()) {
        ppl->viewRow(linhaPreco);
        if (linhaPreco[4].type == erpdb::ValueType::Real) soma += linhaPreco[4].real;
      }
    }
    benchmark::DoNotOptimize(soma);
    state.counters["rows"] = static_cast<double>(produtos.size());
  }
}
BENCHMARK(BM_AbrePedido_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
