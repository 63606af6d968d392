// The order list opened in a desktop window (offscreen) against the same list opened headless:
// 10,000 orders of one company in one month, the search clicked, the rows read by the grid's
// view; the window also builds its widgets and paints once. Scrolling the window's grid reads
// only the cells of the rows that come into view (counter cells_per_page).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <filesystem>
#include <memory>
#include <string>

#include "orders/list/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Database.h"
#include "platform/erpdb/functions/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/QtInteraction.h"

namespace {

constexpr int kOrders = 10000;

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
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ) "
    "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço', '12345678000190')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, RAZAO_SOCIAL) VALUES (2, 201, 'Agente Oeste')",
    "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, "
    "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (101, 1, 'Mercado Bom Preço Ltda', 'Bom Preço', 'J', 1)",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
    "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS, "
    "VISUALIZA_PEDIDOS_USUARIO, CANCELAR_PEDIDO, PERMITE_LIBERAR_PRECO_VENDA) VALUES (1, 'BENCH', 'Bench', 1, 0, 1, 1)",
};

QApplication* offscreenApplication() {
  static int argc = 1;
  static char name[] = "bench_desktop";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return new QApplication(argc, argv);
}

// One database for the whole program, filled once; an offscreen Qt application.
struct Fixture {
  std::unique_ptr<QApplication> qt{offscreenApplication()};
  std::filesystem::path folder;
  std::unique_ptr<erpdb::Connection> connection;
  data::Database database{"Data_Base"};
  ui::Application app;
  ui::qt::QtInteraction desktop;

  Fixture() {
    folder = std::filesystem::temp_directory_path() / ("bench-desktop-" + std::to_string(::getpid()));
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
        "VALUES (:1, :2, 1, 'U', 0, 10, 3, 0, 0)");
    const char* situacoes[] = {"E", "A", "F", "C"};
    for (int p = 1; p <= kOrders; ++p) {
      pedido->reset();
      pedido->bind(1, erpdb::Value(p));
      pedido->bind(2, erpdb::Value(std::to_string(100000 + p)));
      pedido->bind(3, erpdb::Value(dia(2024, 3, 1) + p % 31));
      pedido->bind(4, erpdb::Value(situacoes[p % 4]));
      pedido->execute();
      item->reset();
      item->bind(1, erpdb::Value(p));
      item->bind(2, erpdb::Value(p));
      item->execute();
    }
    connection->commit();
    connection->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", erpdb::Value(1)}});
    database.adopt(connection.get());
  }
  ~Fixture() {
    app.destroyComponents();
    QApplication::processEvents();
    database.close();
    connection.reset();
    std::filesystem::remove_all(folder);
  }

  // Creates and shows the list and clicks its search over the whole month.
  U_DigitacaoPedido::TF_DigitacaoPedido& open() {
    auto& lista = ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    lista.show();
    lista.ComboPeriodo->setItemIndex(U_DigitacaoPedido::prPersonalizado);
    lista.Data->setDate(data::DateTime{dia(2024, 3, 1)});
    lista.DataFinal->setDate(data::DateTime{dia(2024, 3, 31)});
    lista.B_LocalizaClick(lista.B_Localiza);
    return lista;
  }
  void close(U_DigitacaoPedido::TF_DigitacaoPedido& lista) {
    app.destroyComponent(lista);
    QApplication::processEvents();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_OpenOrderList_Headless(benchmark::State& state) {
  Fixture& f = fixture();
  f.app.setInteraction(nullptr);
  for (auto _ : state) {
    auto& lista = f.open();
    state.counters["rows"] = lista.view_Pedido->rowCount();
    state.PauseTiming();
    f.close(lista);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenOrderList_Headless)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenOrderList_Window(benchmark::State& state) {
  Fixture& f = fixture();
  f.app.setInteraction(&f.desktop);
  for (auto _ : state) {
    auto& lista = f.open();
    ui::qt::FormView* view = f.desktop.viewOf(lista);
    view->window()->resize(1100, 700);
    benchmark::DoNotOptimize(view->window()->grab());  // the first paint
    state.counters["rows"] = view->gridModel(*lista.grd_Pedido)->rowCount();
    state.counters["cells_read"] = static_cast<double>(view->gridModel(*lista.grd_Pedido)->takeCellReads());
    state.PauseTiming();
    f.close(lista);
    state.ResumeTiming();
  }
  f.app.setInteraction(nullptr);
}
BENCHMARK(BM_OpenOrderList_Window)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollOrderList_Window(benchmark::State& state) {
  Fixture& f = fixture();
  f.app.setInteraction(&f.desktop);
  auto& lista = f.open();
  ui::qt::FormView* view = f.desktop.viewOf(lista);
  view->window()->resize(1100, 700);
  auto* table = view->widgetOf(*lista.grd_Pedido)->findChild<QTableView*>();
  ui::qt::GridModel& model = *view->gridModel(*lista.grd_Pedido);
  benchmark::DoNotOptimize(view->window()->grab());
  model.takeCellReads();
  long pages = 0;
  for (auto _ : state) {
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    benchmark::DoNotOptimize(table->viewport()->grab());
    ++pages;
  }
  state.counters["rows"] = model.rowCount();
  state.counters["cells_per_page"] = static_cast<double>(model.takeCellReads()) / static_cast<double>(pages);
  f.close(lista);
  f.app.setInteraction(nullptr);
}
BENCHMARK(BM_ScrollOrderList_Window)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
