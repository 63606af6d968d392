// The order list's search through the form against the same final statement and binds walked
// on the engine: 100,000 orders of one company in one month with 500,000 items, a period
// covering them all, every row then read.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/OrderList.h"
#include "bench/support/OrderListData.h"
#include "bench/support/RowWalk.h"
#include "platform/ui/Application.h"

namespace {

// One database for the whole program, filled once, and the list searching it.
struct Fixture {
    bench::BenchDatabase db{"bench-orders"};
    ui::Application app;
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 31));
        bench::preencheBaseDaLista(*db.connection);
        db.selectCompanyAndAdopt(1);
        lista = &bench::abreListaDeMarco(app);
    }
    ~Fixture() { app.destroyComponents(); }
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
        state.counters["rows"] = bench::walkQuery(q);
    }
    q.close();
}
BENCHMARK(BM_Localiza_Form)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statement and binds of the form's last search, stepped on the engine with every column
// viewed: the floor under the form.
void BM_Localiza_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    f.lista->B_LocalizaClick(f.lista->B_Localiza);
    data::Query& q = f.lista->MainTable;
    const std::string sql = q.sql().text();
    std::vector<std::pair<std::string, erpdb::Value>> binds;
    for (const data::Param& p : q.params())
        binds.emplace_back(p.name(), bench::valorDoParametro(p));
    q.close();
    auto st = f.db.connection->prepare(sql);
    std::vector<erpdb::ValueView> row(static_cast<std::size_t>(st->columnCount()));
    for (auto _ : state) {
        st->reset();
        for (const auto& [nome, valor] : binds) st->bind(nome, valor);
        state.counters["rows"] = bench::walkStatement(*st, row);
    }
}
BENCHMARK(BM_Localiza_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
