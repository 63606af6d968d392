// Opening the store-chain distribution tab of an order of 300 items over 50 stores, until the
// grid shows every row's quantities, against the same statements and binds stepped on the engine
// (the rows for items without one, the columns in use, one store write per column and the
// distribution query) with every row read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/rede/SqlRede.h"

namespace {

// Sizes the grid at 300 rows by 50 store columns, so one pass of the form benchmark reads 15,000
// quantity cells.
constexpr int kItens = 300;
constexpr int kLojas = 50;

// Holds the database, the application and the open order list that both benchmarks share. The
// members are destroyed in reverse order, so the database outlives the application whose
// components read from it.
struct Fixture {
    bench::BenchDatabase db{"bench-distribuicaorede"};
    ui::Application app;
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 15));
        erpdb::Connection& connection = *db.connection;
        connection.begin();
        for (const char* sql : bench::kCadastrosDoPedidoEmAberto) connection.execute(sql);
        connection.execute(
            "UPDATE QUARN_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 1");
        // The single bind :1 fills both the customer code and the number inside the two names, so
        // store 1001 becomes 'Loja 1001' and 'Filial 1001'.
        auto loja = connection.prepare(
            "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, "
            "NOME_FANTAZIA, CGC_MATRIZ, TIPO_PESSOA) VALUES (:1, 1, 'Loja ' || :1, 'Filial ' || "
            ":1, '12345678000190', 'J')");
        // The column list and the value list grow side by side in the loop below and must keep the
        // same order. The one bind :1 serves as both the row's key and its item's key.
        std::string colunas =
            "ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO";
        std::string valores = ":1, 1, :1";
        for (int n = 1; n <= kLojas; ++n) {
            loja->reset();
            loja->bind(1, erpdb::Value(1000 + n));
            loja->execute();
            colunas +=
                ", CODIGO_CLIENTE_" + std::to_string(n) + ", QUANTIDADE_" + std::to_string(n);
            // Store codes and quantities go in as literals, the same for every row: store 3 gives
            // 1003 and 0, store 4 gives 1004 and 1.
            valores += ", " + std::to_string(1000 + n) + ", " + std::to_string(n % 3);
        }
        // Prepared only after the loop, once the text holds all 50 pairs of columns.
        auto linha = connection.prepare("INSERT INTO QUARN_VEN.PEDIDO_DISTRIBUICAO_REDE (" +
                                        colunas + ") VALUES (" + valores + ")");
        auto item = connection.prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE) "
            "VALUES (:1, 1, :1, :2, 0, 20, 200)");
        // The same i keys the product, the item and its distribution row, so each item starts with
        // a row of its own.
        bench::insereProdutosDoPedido(connection, kItens, "CODIGO_UNIDADE_PESO", "KG", [&](int i) {
            item->reset();
            item->bind(1, erpdb::Value(i));
            // Every third item is typed 'P' and the others 'U': items 1 and 2 get 'U', item 3 gets
            // 'P'.
            item->bind(2, erpdb::Value(i % 3 == 0 ? "P" : "U"));
            item->execute();
            linha->reset();
            linha->bind(1, erpdb::Value(i));
            linha->execute();
        });
        connection.commit();
        db.selectCompanyAndAdopt(1);
        lista = &bench::abreListaNoPedidoUm(app);
    }
    ~Fixture() { app.destroyComponents(); }
};

// The first call builds the data and later calls reuse it. Both benchmarks call it ahead of their
// timed loop, so the setup is not measured.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// What selecting the tab runs (ConfiguraGradeDistribuicaoRede), then every row's store cells as
// the grid shows them.
void BM_AbaDistribuicao_Form(benchmark::State& state) {
    Fixture& f = fixture();
    // The form is created once outside the loop, so its construction is not timed.
    auto& form = bench::criaFormularioDoPedido(*f.lista);
    for (auto _ : state) {
        form.ConfiguraGradeDistribuicaoRede();
        ui::BandedGridTableView& grade = *form.cxGridDistribuicaoRedeDBBTV;
        std::size_t chars = 0;
        for (int i = 0; i < grade.rowCount(); ++i)
            for (int n = 1; n <= kLojas; ++n)
                chars +=
                    grade
                        .displayText(i, *grade.columnByFieldName("QUANTIDADE_" + std::to_string(n)))
                        .size();
        // Using the summed text lengths keeps the compiler from discarding the cell reads.
        benchmark::DoNotOptimize(chars);
        state.counters["rows"] = grade.rowCount();
    }
    // The list outlives this form, so a pending edit on its table is dropped before the form goes.
    f.lista->MainTable.cancel();
    f.lista->destroyComponent(form);
}
BENCHMARK(BM_AbaDistribuicao_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same statements with the same binds on the engine.
void BM_AbaDistribuicao_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    erpdb::Connection& c = *f.db.connection;
    // All four statements are prepared before the loop; each pass only resets, binds and steps
    // them.
    auto insere = c.prepare(SqlRede::InsereLinhasDistribuicao);
    auto localiza = c.prepare(SqlRede::Q_LocalizaColuna);
    auto grava = c.prepare(SqlRede::LojaNaColuna);
    auto itens = c.prepare(SqlPedidoDetalhe::Q_ItemDistribuicaoRede);
    std::vector<erpdb::ValueView> linha(static_cast<std::size_t>(itens->columnCount()));
    for (auto _ : state) {
        insere->reset();
        insere->bind("SEQUENCIAL_PEDIDO", erpdb::Value(1.0));
        insere->execute();
        localiza->reset();
        localiza->bind("SEQUENCIAL_PEDIDO", erpdb::Value(1.0));
        // The store and column pairs are read to the end before the first write, so no write runs
        // while this query is still being stepped.
        std::vector<std::pair<erpdb::Value, erpdb::Value>> colunas;
        while (localiza->step()) colunas.emplace_back(localiza->value(0), localiza->value(1));
        for (const auto& [loja, coluna] : colunas) {
            grava->reset();
            grava->bind("SEQUENCIAL_PEDIDO", erpdb::Value(1.0));
            grava->bind("COLUNA", coluna);
            grava->bind("CODIGO_CLIENTE", loja);
            grava->execute();
        }
        itens->reset();
        itens->bind("SEQUENCIAL_PEDIDO", erpdb::Value(1.0));
        int linhas = 0;
        while (itens->step()) {
            // Views all the columns of the row into one buffer, sized once from the column count
            // and reused for each row.
            itens->viewRow(linha);
            ++linhas;
        }
        benchmark::DoNotOptimize(linhas);
        state.counters["rows"] = linhas;
    }
}
BENCHMARK(BM_AbaDistribuicao_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
