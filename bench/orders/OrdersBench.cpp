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
#include "bench/support/RowWalk.h"
#include "bench/support/SalesOrders.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kOrders = 100000;
constexpr int kItemsPerOrder = 5;

// Beside the shared registers: a second product and the representative's minimum order.
constexpr const char* kCadastrosExtras[] = {
    "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
    "CODIGO_UNIDADE_MEDIDA) "
    "VALUES (2, 'P2', 'Linguiça', 5, 'CX')",
    "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, "
    "PEDIDO_MINIMO) "
    "VALUES (201, 1, 100)",
};

// One database for the whole program, filled once, and the list searching it.
struct Fixture {
    bench::BenchDatabase db{"bench-orders"};
    ui::Application app;
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 31));
        db.connection->begin();
        for (const char* sql : bench::kCadastrosDaLista) db.connection->execute(sql);
        for (const char* sql : kCadastrosExtras) db.connection->execute(sql);
        auto item = db.connection->prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_EXPEDIDO, "
            "QUANTIDADE_PESO) "
            "VALUES (:1, :2, :3, 'U', :4, :5, :6, :7, :8)");
        int proximoItem = 0;
        bench::insereListaDePedidos(*db.connection, kOrders, [&](int p) {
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
        });
        db.connection->commit();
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
// of them all read in one statement by the item view) and "Selecionar Todos" over the orders
// shown.
void BM_ItensEMarcas_Form(benchmark::State& state) {
    Fixture& f = fixture();
    f.lista->B_LocalizaClick(f.lista->B_Localiza);
    for (auto _ : state) {
        f.lista->MainTableAfterOpen(f.lista->MainTable);
        // The item view read every item row when Q_ItemPedido opened, as the grid does.
        state.counters["items"] = f.lista->view_ItemPedido->rowCount();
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
