// Opening an order of 300 items in the order form, until the items grid shows their minimum
// prices, against the same statements and binds stepped on the engine (the items query and one
// price line per item) with every row read.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "orders/editing/SqlPedidoDetalhe.h"

namespace {

// Number of products and order items the fixture creates, so it is also the number of price-line
// queries in each pass of the engine benchmark.
constexpr int kItens = 300;

// Holds the filled database and the order list that both benchmarks share. Members are destroyed
// in reverse order, so the application goes before the database it was opened on.
struct Fixture {
    bench::BenchDatabase db{"bench-orderform"};
    ui::Application app;
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 15));
        erpdb::Connection& connection = *db.connection;
        // All the rows go in under one transaction, committed before the company is selected and
        // the list is opened.
        connection.begin();
        for (const char* sql : bench::kCadastrosDoPedidoEmAberto) connection.execute(sql);
        // Prices vary with the unit sold.
        connection.execute(
            "UPDATE QUARN_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1 WHERE "
            "SEQUENCIAL_TABELA_PRECO = 1");
        auto linha = connection.prepare(
            "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE_MINIMA, "
            "VENDA_LIBERADA, PRECO_TABELA, PRECO_MINIMO) VALUES (1, :1, :2, 1, 20, :3)");
        // Parameter :1 fills both the item key and the product key, so item 7 sells product 7. The
        // engine benchmark relies on this when it binds the product number as
        // SEQUENCIAL_ITEM_PEDIDO.
        auto item = connection.prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE) VALUES (:1, 1, :1, :2, 0, "
            ":3, :4)");
        bench::insereProdutosDoPedido(connection, kItens, "CODIGO_UNIDADE_PESO", "KG", [&](int i) {
            for (int faixa = 0; faixa < 3; ++faixa) {  // planned-quantity bands 0, 10 and 100
                linha->reset();
                linha->bind(1, erpdb::Value(i));
                linha->bind(2, erpdb::Value(faixa == 0 ? 0 : faixa == 1 ? 10 : 100));
                // The minimum price falls by 1 per band: 18 from quantity 0, 17 from 10 and 16
                // from 100.
                linha->bind(3, erpdb::Value(18.0 - faixa));
                linha->execute();
            }
            item->reset();
            item->bind(1, erpdb::Value(i));
            item->bind(2, erpdb::Value(i % 3 == 0 ? "P" : "U"));
            item->bind(3, erpdb::Value(19.5 + i % 7));
            // Quantities cycle from 1 to 40: item 9 gets 10, item 39 gets 40 and item 40 starts
            // again at 1.
            item->bind(4, erpdb::Value(1.0 + i % 40));
            item->execute();
        });
        connection.commit();
        db.selectCompanyAndAdopt(1);
        lista = &bench::abreListaNoPedidoUm(app);
    }
    // The forms are torn down here, while the database member is still alive.
    ~Fixture() { app.destroyComponents(); }
};

// Built on the first call and then reused, so whichever benchmark runs first pays for the filling,
// before its timed loop starts.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The order form's opening of the list's current order (FormShow with the row in edit state):
// its settings and datasets, the items and one price line per item for the grid.
void BM_AbrePedido_Form(benchmark::State& state) {
    Fixture& f = fixture();
    // Created once outside the loop: only the repeated showing and the reading of the grid are
    // timed, not the form's construction.
    auto& form = bench::criaFormularioDoPedido(*f.lista);
    for (auto _ : state) {
        form.FormShow(&form);
        ui::GridTableView& grade = *form.cxGridItensDBTableView1;
        std::size_t chars = 0;
        // Asking for the text of every row makes the grid produce each minimum price; summing the
        // lengths gives the work a result that DoNotOptimize keeps alive.
        for (int i = 0; i < grade.rowCount(); ++i)
            chars += grade.displayText(i, *form.ColunaItens("PRECO_MINIMO")).size();
        benchmark::DoNotOptimize(chars);
        state.counters["rows"] = grade.rowCount();
    }
    // Ends the edit state of the list's current row before the form goes, so the shared list is
    // not left in the middle of an edit.
    f.lista->MainTable.cancel();
    f.lista->destroyComponent(form);
}
BENCHMARK(BM_AbrePedido_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The items query and the 300 price-line queries with the same binds, on the engine.
void BM_AbrePedido_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    // Both statements are prepared once and only reset and rebound inside the loop, so preparation
    // is not part of the measured time.
    auto itens = f.db.connection->prepare(SqlPedidoDetalhe::Q_Item_Pedido);
    auto ppl = f.db.connection->prepare(SqlPedidoDetalhe::Q_PPL_TABELA_PRECO);
    std::vector<erpdb::ValueView> linhaItens(static_cast<std::size_t>(itens->columnCount()));
    std::vector<erpdb::ValueView> linhaPreco(static_cast<std::size_t>(ppl->columnCount()));
    // Finds a column's index by name, before timing starts; a name missing from the query throws
    // instead of letting a wrong column be read.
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
        // The items are read to the end first, keeping product and quantity, and only then are the
        // price lines queried one item at a time.
        std::vector<std::pair<double, double>> produtos;
        while (itens->step()) {
            itens->viewRow(linhaItens);
            produtos.emplace_back(itens->value(colProduto).asDouble(),
                                  itens->value(colFator).asDouble());
        }
        double soma = 0;
        for (const auto& [produto, quantidade] : produtos) {
            ppl->reset();
            // Only the product, the planned quantity and the item key change from item to item;
            // the other values are constants for the fixture's single order.
            const std::pair<const char*, double> binds[] = {// clang-format off
          {"SEQ_TABELA_PRECO", 1}, {"SEQ_PRODUTO", produto}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 101},
          {"SEQ_CONDICAO_PAGAMENTO", 1}, {"SEQUENCIAL_LINHA", 1}, {"SEQUENCIAL_REGIAO_VENDA", 1},
          {"CODIGO_REPRESENTANTE", 201}, {"SEQ_ESPECIE_COBRANCA", 1}, {"ID_SECAO_COMERCIAL", 0}, {"PESO", 0},
                                                            // clang-format on
                                                            {"QUANTIDADE_PREVISTA", quantidade},
                                                            {"SEQUENCIAL_ITEM_PEDIDO", produto},
                                                            {"ID_CAMPANHA_FIFO", 0}};
            for (const auto& [nome, valor] : binds) ppl->bind(nome, erpdb::Value(valor));
            // The same day the database was created with.
            ppl->bind("DATA", erpdb::Value(bench::dia(2024, 3, 15)));
            while (ppl->step()) {
                ppl->viewRow(linhaPreco);
                // Every column is viewed, but only a Real in the fifth one is added; a null there
                // leaves the sum as it was.
                if (linhaPreco[4].type == erpdb::ValueType::Real) soma += linhaPreco[4].real;
            }
        }
        benchmark::DoNotOptimize(soma);
        // Counts items, not price lines, so it can be compared with the form's grid row count.
        state.counters["rows"] = static_cast<double>(produtos.size());
    }
}
BENCHMARK(BM_AbrePedido_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
