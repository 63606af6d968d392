// The release list's search and the order form's locate of a release through the form, against
// the same statement and binds walked on the engine up to the same row: 200,000 releases of one
// company, the oldest one (the last row) looked for.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/RowWalk.h"
#include "bench/support/SalesOrders.h"
#include "orders/pricerelease/U_LiberacaoPreco.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kLiberacoes = 200000;

struct Fixture {
    bench::BenchDatabase db{"bench-liberacoes"};
    ui::Application app;
    U_LiberacaoPreco::TF_LiberacaoPreco* lista = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 31));
        db.connection->begin();
        for (const char* sql : bench::kCadastrosDaLista) db.connection->execute(sql);
        auto liberacao = db.connection->prepare(
            "INSERT INTO QUARN_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, VENDA_LIBERADA, USUARIO) "
            "VALUES (:1, 1, 101, 201, 1, 1, 50, :2, :3, 1, 'BENCH')");
        for (int i = 1; i <= kLiberacoes; ++i) {
            liberacao->reset();
            liberacao->bind(1, erpdb::Value(i));
            liberacao->bind(2, erpdb::Value(40.0 + i % 10));
            liberacao->bind(3, erpdb::Value(bench::dia(2024, 3, 31) - i / 100));
            liberacao->execute();
        }
        db.connection->commit();
        db.selectCompanyAndAdopt(1);
        lista = &ui::createForm<U_LiberacaoPreco::TF_LiberacaoPreco>(app, "F_LiberacaoPreco");
        lista->DBLookupComboBox1->chooseKey(1);
    }
    ~Fixture() { app.destroyComponents(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The oldest release: the smallest date, then the smallest id, the list's last row.
constexpr int kMaisAntiga = kLiberacoes;

void BM_LocalizaLiberacao_Form(benchmark::State& state) {
    Fixture& f = fixture();
    data::Query& q = f.lista->MainTable;
    for (auto _ : state) {
        f.lista->B_LocalizaClick(f.lista->B_Localiza);
        if (!q.locate("ID_LIBERACAO_PRECO", kMaisAntiga)) state.SkipWithError("not found");
        state.counters["rows"] = q.recordCount();
    }
    q.close();
}
BENCHMARK(BM_LocalizaLiberacao_Form)->Unit(benchmark::kMillisecond)->Iterations(3);

// The statement and binds of the list's search, stepped on the engine with every column viewed
// until the release is reached.
void BM_LocalizaLiberacao_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    f.lista->B_LocalizaClick(f.lista->B_Localiza);
    data::Query& q = f.lista->MainTable;
    const std::string sql = q.sql().text();
    std::vector<std::pair<std::string, erpdb::Value>> binds;
    for (const data::Param& p : q.params())
        binds.emplace_back(p.name(), bench::valorDoParametro(p));
    const int coluna = q.fieldByName("ID_LIBERACAO_PRECO").index();
    q.close();
    auto st = f.db.connection->prepare(sql);
    std::vector<erpdb::ValueView> row(static_cast<std::size_t>(st->columnCount()));
    for (auto _ : state) {
        st->reset();
        for (const auto& [nome, valor] : binds) st->bind(nome, valor);
        int rows = 0;
        while (st->step()) {
            st->viewRow(row);
            ++rows;
            const erpdb::ValueView& id = row[static_cast<std::size_t>(coluna)];
            if ((id.type == erpdb::ValueType::Integer ? static_cast<double>(id.integer)
                                                      : id.real) == kMaisAntiga)
                break;
        }
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_LocalizaLiberacao_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
