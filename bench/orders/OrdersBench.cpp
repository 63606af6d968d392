// The order list's search through the form against the same final statement and binds walked
// on the engine: 100,000 orders of one company in one month with 500,000 items, a period
// covering them all, every row then read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "orders/list/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Database.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kOrders = 100000;
constexpr int kItemsPerOrder = 5;

double dia(int year, int month, int day) {
  erpdb::functions::CivilDateTime c;
  c.year = year;
  c.month = month;
  c.day = day;
  return erpdb::functions::toDays(c);
}

constexpr const char* kCadastros[] = {
    "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um')",
    "INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)",
    "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO) "
    "VALUES ('METODO_A', 1058, 1)",
    "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, CORTE_AUTOMATICO_PEDIDO) VALUES (1, 'R', 0)",
    "INSERT INTO QUARN_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Litoral')",
    "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Ativo')",
    "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, VALIDA_MINIMO_PARCELAS, "
    "VALOR_MINIMO_PARCELA) VALUES (1, 'Boleto', 1, 150)",
    "INSERT INTO QUARN_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (1, 1, 'À Vista')",
    "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, NUMERO_TABELA, DESCRICAO, "
    "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 1, 100, 'Padrão', 'U', 0)",
    "INSERT INTO QUARN_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NECESSITA_APROVACAO) "
    "VALUES (1, 'Venda', 'N')",
    "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_PESO) "
    "VALUES (1, 'P1', 'Picanha', 1.2, 'KG')",
    "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) "
    "VALUES (2, 'P2', 'Linguiça', 5, 'CX')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ) "
    "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço', '12345678000190')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES (2, 201, 'Agente Oeste')",
    "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, "
    "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (101, 1, 'Mercado Bom Preço Ltda', 'Bom Preço', 'J', 1)",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
    "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
    "VALUES (201, 1, 100)",
    "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS, "
    "VISUALIZA_PEDIDOS_USUARIO, CANCELAR_PEDIDO, PERMITE_LIBERAR_PRECO_VENDA) VALUES (1, 'BENCH', 'Bench', 1, 0, 1, 1)",
};

// One database for the whole program, filled once, and the list searching it.
struct Fixture {
  std::filesystem::path folder;
  std::unique_ptr<erpdb::Connection> connection;
  data::Database database{"Data_Base"};
  ui::Application app;
  U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;

  Fixture() {
    folder = std::filesystem::temp_directory_path() / ("bench-orders-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    erpdb::Database::create(folder);
    erpdb::Database::applyBuiltInSchema(folder);
    erpdb::Database::createAccount(folder, "BENCH", "bench-password");
    erpdb::Database::pinClock(folder, dia(2024, 3, 31) + 0.5);
    connection = erpdb::Connection::open(folder, "BENCH", "bench-password");
    connection->begin();
    for (const char* sql : kCadastros) connection->execute(sql);
    auto pedido = connection->prepare(
        "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, USUARIO_DIGITACAO, "
        "SITUACAO_SINTEGRA) VALUES (:1, :2, 1, :3, 1, 101, 1, 1, 201, 1, 1, :4, 1, 'BENCH', 'H')");
    auto item = connection->prepare(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO) "
        "VALUES (:1, :2, :3, 'U', :4, :5, :6, :7, :8)");
    const char* situacoes[] = {"E", "A", "F", "C"};
    int proximoItem = 0;
    for (int p = 1; p <= kOrders; ++p) {
      pedido->reset();
      pedido->bind(1, erpdb::Value(p));
      pedido->bind(2, erpdb::Value(std::to_string(100000 + p)));
      pedido->bind(3, erpdb::Value(dia(2024, 3, 1) + p % 31));
      pedido->bind(4, erpdb::Value(situacoes[p % 4]));
      pedido->execute();
      for (int i = 0; i < kItemsPerOrder; ++i) {
        const bool expedido = p % 4 == 1 && i % 2 == 0;
        item->reset();
        item->bind(1, erpdb::Value(++proximoItem));
        item->bind(2, erpdb::Value(p));
        item->bind(3, erpdb::Value(1 + i % 2));
        item->bind(4, erpdb::Value(expedido ? 1 : 0));
        item->bind(5, erpdb::Value(10.0 + i));
        item->bind(6, erpdb::Value(2.0 + i));
        item->bind(7, erpdb::Value(expedido ? 2.0 + i : 0.0));
        item->bind(8, erpdb::Value(expedido ? 2.5 + i : 0.0));
        item->execute();
      }
    }
    connection->commit();
    connection->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", erpdb::Value(1)}});
    database.adopt(connection.get());

    lista = &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    lista->show();
    lista->ComboPeriodo->setItemIndex(U_DigitacaoPedido::prPersonalizado);
    lista->Data->setDate(data::DateTime{dia(2024, 3, 1)});
    lista->DataFinal->setDate(data::DateTime{dia(2024, 3, 31)});
  }
  ~Fixture() {
    app.destroyComponents();
    database.close();
    connection.reset();
    std::filesystem::remove_all(folder);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Every field of every row, as a grid reading the list would.
void BM_Localiza_Form(benchmark::State& state) {
  Fixture& f = fixture();
  data::Query& q = f.lista->MainTable;
  for (auto _ : state) {
    f.lista->B_LocalizaClick(f.lista->B_Localiza);
    double sum = 0;
    std::size_t chars = 0;
    int rows = 0;
    const int fields = q.fieldCount();
    for (; !q.eof(); q.next()) {
      for (int c = 0; c < fields; ++c) {
        const data::Field& field = q.field(c);
        if (field.dataType() == data::FieldType::String) chars += field.asString().size();
        else sum += field.asFloat();
      }
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = rows;
  }
  q.close();
}
BENCHMARK(BM_Localiza_Form)->Unit(benchmark::kMillisecond)->Iterations(3);

erpdb::Value valorDoParametro(const data::Param& p) {
  if (p.isNull()) return erpdb::Value::null();
  switch (p.dataType()) {
    case data::FieldType::Date:
    case data::FieldType::DateTime:
      return erpdb::Value(p.asDateTime().days);
    case data::FieldType::Integer:
      return erpdb::Value(p.asInteger());
    case data::FieldType::Float:
      return erpdb::Value(p.asFloat());
    default:
      return erpdb::Value(p.asString());
  }
}

// The statement and binds of the form's last search, stepped on the engine with every column
// viewed: the floor under the form.
void BM_Localiza_Engine(benchmark::State& state) {
  Fixture& f = fixture();
  f.lista->B_LocalizaClick(f.lista->B_Localiza);
  data::Query& q = f.lista->MainTable;
  const std::string sql = q.sql().text();
  std::vector<std::pair<std::string, erpdb::Value>> binds;
  for (const data::Param& p : q.params()) binds.emplace_back(p.name(), valorDoParametro(p));
  q.close();
  auto st = f.connection->prepare(sql);
  std::vector<erpdb::ValueView> row(static_cast<std::size_t>(st->columnCount()));
  for (auto _ : state) {
    st->reset();
    for (const auto& [nome, valor] : binds) st->bind(nome, valor);
    double sum = 0;
    std::size_t chars = 0;
    int rows = 0;
    while (st->step()) {
      st->viewRow(row);
      for (const erpdb::ValueView& v : row) {
        switch (v.type) {
          case erpdb::ValueType::Integer: sum += static_cast<double>(v.integer); break;
          case erpdb::ValueType::Real: sum += v.real; break;
          case erpdb::ValueType::Text: chars += std::string(v.bytes).size(); break;
          default: break;
        }
      }
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
    state.counters["rows"] = rows;
  }
}
BENCHMARK(BM_Localiza_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
