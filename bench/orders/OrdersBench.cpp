// The order list's search through the form against the same final statement and binds walked
// on the engine: 100,000 orders of one company in one month with 500,000 items, a period
// covering them all, every row then read; and the grid's item level with "Selecionar Todos"
// against the same statements on the engine.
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

// The grid's item level after an opening of MainTable (every listed order under key 2, the items
// of them all read in one statement), the first order expanded (the item view shows its rows) and
// "Selecionar Todos" over the orders shown.
void BM_ItensEMarcas_Form(benchmark::State& state) {
    Fixture& f = fixture();
    f.lista->B_LocalizaClick(f.lista->B_Localiza);
    for (auto _ : state) {
        f.lista->MainTableAfterOpen(f.lista->MainTable);
        f.lista->view_Pedido->expandRow(0);
        state.counters["items"] = f.lista->Q_ItemPedido.recordCount();
        state.counters["shown"] = f.lista->view_ItemPedido->rowCount();
        f.lista->MarcaSelecao(1);
        state.counters["marked"] = f.lista->ContaSelecionados();
    }
    f.lista->MainTable.close();
}
BENCHMARK(BM_ItensEMarcas_Form)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same statements on the engine: key 2 emptied and refilled with every listed order, then the
// item statement stepped with every column viewed.
void BM_ItensEMarcas_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    f.lista->B_LocalizaClick(f.lista->B_Localiza);
    std::vector<double> pedidos;
    data::Query& q = f.lista->MainTable;
    for (q.first(); !q.eof(); q.next())
        pedidos.push_back(q.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
    data::Query& itens = f.lista->Q_ItemPedido;
    const std::string sql = itens.sql().text();
    const erpdb::Value empresa = bench::valorDoParametro(itens.paramByName("CODIGO_EMPRESA"));
    q.close();
    itens.close();
    auto limpa = f.db.connection->prepare("DELETE QUARN.CLAUSULA_IN WHERE CHAVE = 2");
    auto insere = f.db.connection->prepare(
        "INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :NUMERO)");
    auto st = f.db.connection->prepare(sql);
    std::vector<erpdb::ValueView> row(static_cast<std::size_t>(st->columnCount()));
    for (auto _ : state) {
        limpa->reset();
        limpa->execute();
        for (double p : pedidos) {
            insere->reset();
            insere->bind("NUMERO", erpdb::Value(p));
            insere->execute();
        }
        st->reset();
        st->bind("CODIGO_EMPRESA", empresa);
        state.counters["items"] = bench::walkStatement(*st, row);
    }
}
BENCHMARK(BM_ItensEMarcas_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
