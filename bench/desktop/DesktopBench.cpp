// The order list opened in a desktop window (offscreen) against the same list opened headless:
// 10,000 orders of one company in one month, the search clicked, the rows read by the grid's
// view; the window also builds its widgets and paints once. Scrolling the window's grid reads
// only the cells of the rows that come into view (counter cells_per_page), expanding every order
// draws its items under it, and a data grid reads only the dataset rows it paints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <memory>

#include "bench/support/BenchDatabase.h"
#include "bench/support/OrderList.h"
#include "bench/support/SalesOrders.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/QtInteraction.h"

namespace {

constexpr int kOrders = 10000;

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
    ui::Application app;
    ui::qt::QtInteraction desktop;
    bench::BenchDatabase db{"bench-desktop"};  // closed and removed first

    Fixture() {
        db.createErp(bench::dia(2024, 3, 31));
        db.connection->begin();
        for (const char* sql : bench::kCadastrosDaLista) db.connection->execute(sql);
        auto item = db.connection->prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_EXPEDIDO, "
            "QUANTIDADE_PESO) "
            "VALUES (:1, :2, 1, 'U', 0, 10, 3, 0, 0)");
        bench::insereListaDePedidos(*db.connection, kOrders, [&](int p) {
            item->reset();
            item->bind(1, erpdb::Value(p));
            item->bind(2, erpdb::Value(p));
            item->execute();
        });
        db.connection->commit();
        db.selectCompanyAndAdopt(1);
    }
    ~Fixture() {
        app.destroyComponents();
        QApplication::processEvents();
    }

    // Creates and shows the list and clicks its search over the whole month.
    U_DigitacaoPedido::TF_DigitacaoPedido& open() {
        auto& lista = bench::abreListaDeMarco(app);
        lista.B_LocalizaClick(lista.B_Localiza);
        return lista;
    }
    void close(U_DigitacaoPedido::TF_DigitacaoPedido& lista) {
        app.destroyComponent(lista);
        QApplication::processEvents();
    }
};

// Made on first use and freed at the end of main: a QApplication must go before Qt's own statics,
// which a function-local static would outlive.
std::unique_ptr<Fixture> fixtureInstance;

Fixture& fixture() {
    if (!fixtureInstance) fixtureInstance = std::make_unique<Fixture>();
    return *fixtureInstance;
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
        state.counters["cells_read"] =
            static_cast<double>(view->gridModel(*lista.grd_Pedido)->takeCellReads());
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
        bar->setValue(
            bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        benchmark::DoNotOptimize(table->viewport()->grab());
        ++pages;
    }
    state.counters["rows"] = model.rowCount();
    state.counters["cells_per_page"] =
        static_cast<double>(model.takeCellReads()) / static_cast<double>(pages);
    f.close(lista);
    f.app.setInteraction(nullptr);
}
BENCHMARK(BM_ScrollOrderList_Window)->Unit(benchmark::kMicrosecond);

// "Expandir Ítens" on the 10,000 orders in the window: every order's item read (one pass over the
// item query) and drawn under it, then the first paint (counter rows: orders and item lines).
void BM_ExpandAllOrderList_Window(benchmark::State& state) {
    Fixture& f = fixture();
    f.app.setInteraction(&f.desktop);
    auto& lista = f.open();
    ui::qt::FormView* view = f.desktop.viewOf(lista);
    view->window()->resize(1100, 700);
    benchmark::DoNotOptimize(view->window()->grab());
    for (auto _ : state) {
        lista.b_ExpandirClick(lista.b_Expandir);
        benchmark::DoNotOptimize(view->window()->grab());
        state.PauseTiming();
        state.counters["rows"] = view->gridModel(*lista.grd_Pedido)->rowCount();
        lista.b_RetrairClick(lista.b_Retrair);
        state.ResumeTiming();
    }
    f.close(lista);
    f.app.setInteraction(nullptr);
}
BENCHMARK(BM_ExpandAllOrderList_Window)->Unit(benchmark::kMillisecond)->Iterations(5);

// A data grid over 10,000 in-memory rows: the window reads a page of dataset rows when a page of
// the grid comes into view (counter rows_read_per_page), never the whole dataset.
void BM_ScrollDataGrid_Window(benchmark::State& state) {
    Fixture& f = fixture();
    f.app.setInteraction(&f.desktop);
    data::MemTable rows;
    rows.addFieldDef("ID", data::FieldType::Integer);
    rows.addFieldDef("NOME", data::FieldType::String, 30);
    rows.open();
    for (int id = 1; id <= kOrders; ++id) {
        rows.append();
        rows.fieldByName("ID").setAsInteger(id);
        rows.fieldByName("NOME").setAsString("Cliente " + std::to_string(id));
        rows.post();
    }
    rows.first();
    data::DataSource source(&rows);
    auto& form = ui::createForm<ui::Form>(f.app, "F_GradeDados");
    auto& grid = form.create<ui::DBGrid>("Grade");
    grid.setParent(&form);
    grid.setAlign(ui::Align::Client);
    grid.setDataSource(&source);
    form.show();
    ui::qt::FormView* view = f.desktop.viewOf(form);
    view->window()->resize(800, 600);
    auto* table = view->widgetOf(grid)->findChild<QTableView*>();
    ui::qt::GridModel& model = *view->gridModel(grid);
    benchmark::DoNotOptimize(view->window()->grab());
    state.counters["rows_read_first_paint"] = static_cast<double>(model.takeRowReads());
    long pages = 0;
    for (auto _ : state) {
        QScrollBar* bar = table->verticalScrollBar();
        bar->setValue(
            bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        benchmark::DoNotOptimize(table->viewport()->grab());
        ++pages;
    }
    state.counters["rows"] = model.rowCount();
    state.counters["rows_read_per_page"] =
        static_cast<double>(model.takeRowReads()) / static_cast<double>(pages);
    f.app.destroyComponent(form);
    QApplication::processEvents();
    f.app.setInteraction(nullptr);
}
BENCHMARK(BM_ScrollDataGrid_Window)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtureInstance.reset();
    return 0;
}
