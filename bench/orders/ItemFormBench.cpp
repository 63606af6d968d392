// Saving one new item through the item form on an order of 300 items, the items then reopened
// as the add button does, against the same statements with the same binds (recorded from one
// run of the forms) stepped on the engine connection with every row read.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kItens = 300;
constexpr int kNovoItem = 100000;

constexpr const char* kCadastros[] = {
    "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um')",
    "INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)",
    "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA, UTILIZA_TABELA_PRECO) "
    "VALUES ('METODO_A', 1058, 1)",
    "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO) VALUES (1, 'R', 0)",
    "INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Litoral')",
    "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'Boleto')",
    "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (1, 1, 'À Vista')",
    "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, "
    "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 1, 100, 'Padrão', 'U', 0)",
    "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NECESSITA_APROVACAO) "
    "VALUES (1, 'Venda', 'N')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA) "
    "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES (2, 201, 'Agente Oeste')",
    "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Ativo')",
    "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, SEQUENCIAL_SITUACAO_CLIENTE) "
    "VALUES (101, 1, 'Mercado Bom Preço Ltda', 'J', 1)",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
    "INSERT INTO QUARN_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (1, 201)",
    "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS) "
    "VALUES (1, 'BENCH', 'Bench', 1)",
    "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
    "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
    "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, USUARIO_DIGITACAO, "
    "SITUACAO_SINTEGRA) VALUES (1, '1', 1, DATE '2024-03-15', 1, 101, 1, 1, 201, 1, 1, 'E', 0, 'BENCH', 'H')",
};

struct Fixture {
  bench::BenchDatabase db{"bench-itemform"};
  ui::Application app;
  U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
  U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe* pedido = nullptr;

  Fixture() {
    db.createErp(bench::dia(2024, 3, 15));
    erpdb::Connection& connection = *db.connection;
    connection.begin();
    for (const char* sql : kCadastros) connection.execute(sql);
    auto produto = connection.prepare(
        "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
        "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_LINHA) VALUES (:1, :2, :3, 1.5, 'CX', 1)");
    auto preco = connection.prepare(
        "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES (1, :1)");
    auto linha = connection.prepare(
        "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, VENDA_LIBERADA, "
        "PRECO_TABELA, PRECO_MINIMO, PRECO_MAXIMO) VALUES (1, :1, 1, 20, 18, 30)");
    auto item = connection.prepare(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, MODO_EMBARQUE) VALUES (:1, 1, :1, 'U', 0, 20, :2, "
        "'L')");
    for (int i = 1; i <= kItens; ++i) {
      for (auto* s : {produto.get(), preco.get(), linha.get(), item.get()}) {
        s->reset();
        s->bind(1, erpdb::Value(i));
      }
      produto->bind(2, erpdb::Value("P" + std::to_string(i)));
      produto->bind(3, erpdb::Value("Produto " + std::to_string(i)));
      item->bind(2, erpdb::Value(1.0 + i % 40));
      for (auto* s : {produto.get(), preco.get(), linha.get(), item.get()}) s->execute();
    }
    connection.commit();
    db.selectCompanyAndAdopt(1);
    lista = &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    U_DigitacaoPedido::F_DigitacaoPedido = lista;
    lista->show();
    lista->Word_Search->setText("1");
    lista->B_LocalizaClick(lista->B_Localiza);
    if (lista->MainTable.isEmpty()) throw std::runtime_error("the list does not show the order");
    lista->MainTable.beforePost = [](data::Dataset&) {};
    pedido = &ui::createForm<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe>(*lista, "F_DigitacaoPedidoDetalhe");
    U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe = pedido;
    pedido->MainTable = &lista->MainTable;
    lista->MainTable.edit();
    pedido->FormShow(pedido);
  }
  ~Fixture() { app.destroyComponents(); }

  // Takes the saved item away again, outside the measure.
  void removeNovoItem() {
    db.connection->execute("DELETE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO > :I",
                           {{"I", erpdb::Value(kItens)}});
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The add button's work without the modal loop: the item form made, a new item typed (product,
// quantity, price), saved with the order form's rules, the form freed and the items reopened and
// read. Returns the rows read.
int gravaItem(Fixture& f, int chave) {
  U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido = *f.pedido;
  data::Query& itens = pedido.Q_Item_Pedido;
  auto& item = ui::createForm<U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto>(
      pedido, "F_DigitacaoPedidoDetalheProduto");
  U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto = &item;
  pedido.FormularioItem = &item;
  item.MainTable = &itens;
  item.Novo();
  itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setAsFloat(chave);
  item.FormShow(&item);
  itens.fieldByName("CODIGO_PRODUTO").setAsString("P7");
  item.Codigo_ProdutoExit(item.Codigo_Produto);
  itens.fieldByName("QUANTIDADE").setAsFloat(12);
  itens.fieldByName("VALOR_UNITARIO").setAsFloat(20);  // the table lets the user type it
  item.Valor_Total();
  item.Grava();
  pedido.FormularioItem = nullptr;
  U_DigitacaoPedidoDetalheProduto::F_DigitacaoPedidoDetalheProduto = nullptr;
  pedido.destroyComponent(item);
  itens.close();
  itens.open();
  double soma = 0;
  int linhas = 0;
  for (itens.first(); !itens.eof(); itens.next(), ++linhas) soma += itens.fieldByName("VALOR_TOTAL").asFloat();
  benchmark::DoNotOptimize(soma);
  return linhas;
}

// One statement the forms ran, with its binds and whether it ran inside the save's transaction.
struct Comando {
  std::string sql;
  std::vector<std::pair<std::string, erpdb::Value>> binds;
  bool emTransacao = false;
};

// The statements of one save, recorded once (the saved item removed afterwards).
const std::vector<Comando>& comandos(Fixture& f) {
  static const std::vector<Comando> gravados = [&f] {
    std::vector<Comando> lista;
    f.db.database.onStatement = [&lista, &f](const erpdb::Statement& st) {
      Comando c{st.sql(), {}, f.db.database.inTransaction()};
      for (const std::string& nome : st.bindNames()) c.binds.emplace_back(nome, st.bindValue(nome));
      lista.push_back(std::move(c));
    };
    gravaItem(f, kNovoItem - 1);
    f.db.database.onStatement = nullptr;
    f.removeNovoItem();
    return lista;
  }();
  return gravados;
}

void BM_GravaItem_Form(benchmark::State& state) {
  Fixture& f = fixture();
  comandos(f);
  int proximo = kNovoItem;
  for (auto _ : state) {
    state.counters["rows"] = gravaItem(f, proximo++);
    state.PauseTiming();
    f.removeNovoItem();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GravaItem_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The recorded statements with their binds on the engine connection, every row read, those of
// the save inside one transaction as the forms ran them.
void BM_GravaItem_Engine(benchmark::State& state) {
  Fixture& f = fixture();
  const std::vector<Comando>& lista = comandos(f);
  std::map<std::string, std::unique_ptr<erpdb::Statement>> preparados;
  for (const Comando& c : lista)
    if (!preparados.count(c.sql)) preparados[c.sql] = f.db.connection->prepare(c.sql);
  std::vector<erpdb::ValueView> linha;
  for (auto _ : state) {
    std::size_t linhas = 0;
    bool emTransacao = false;
    for (const Comando& c : lista) {
      if (c.emTransacao != emTransacao) {
        if (c.emTransacao) {
          f.db.connection->begin();
        } else {
          f.db.connection->commit();
        }
        emTransacao = c.emTransacao;
      }
      erpdb::Statement& st = *preparados[c.sql];
      st.reset();
      for (const auto& [nome, valor] : c.binds) st.bind(nome, valor);
      linha.resize(static_cast<std::size_t>(st.columnCount()));
      while (st.step()) {
        st.viewRow(linha);
        ++linhas;
      }
    }
    if (emTransacao) f.db.connection->commit();
    state.counters["statements"] = static_cast<double>(lista.size());
    state.counters["rows"] = static_cast<double>(linhas);
    state.PauseTiming();
    f.removeNovoItem();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GravaItem_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
