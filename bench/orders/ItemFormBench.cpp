// Saving one new item through the item form on an order of 300 items, the items then reopened
// as the add button does, against the same statements with the same binds (recorded from one
// run of the forms) stepped on the engine connection with every row read.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/ItemForm.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "bench/support/StatementReplay.h"
#include "bench/support/UndoneRuns.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"

namespace {

constexpr int kItens = 300;
constexpr int kNovoItem = 100000;

// Beside the open order's registers: the table's own prices and the product line released to
// the representative.
constexpr const char* kCadastrosExtras[] = {
    "UPDATE QUARN.CONFIG_QUARN SET UTILIZA_TABELA_PRECO = 1",
    "INSERT INTO QUARN_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (1, "
    "201)",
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
        for (const char* sql : bench::kCadastrosDoPedidoEmAberto) connection.execute(sql);
        for (const char* sql : kCadastrosExtras) connection.execute(sql);
        auto preco = connection.prepare(
            "INSERT INTO QUARN_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO) VALUES "
            "(1, :1)");
        auto linha = connection.prepare(
            "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, VENDA_LIBERADA, "
            "PRECO_TABELA, PRECO_MINIMO, PRECO_MAXIMO) VALUES (1, :1, 1, 20, 18, 30)");
        auto item = connection.prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, MODO_EMBARQUE) VALUES (:1, "
            "1, :1, 'U', 0, 20, :2, "
            "'L')");
        bench::insereProdutosDoPedido(connection, kItens, "CODIGO_UNIDADE_MEDIDA", "CX",
                                      [&](int i) {
                                          for (auto* s : {preco.get(), linha.get(), item.get()}) {
                                              s->reset();
                                              s->bind(1, erpdb::Value(i));
                                          }
                                          item->bind(2, erpdb::Value(1.0 + i % 40));
                                          for (auto* s : {preco.get(), linha.get(), item.get()})
                                              s->execute();
                                      });
        connection.commit();
        db.selectCompanyAndAdopt(1);
        lista = &bench::abreListaNoPedidoUm(app);
        lista->MainTable.beforePost = [](data::Dataset&) {};
        pedido = &bench::criaFormularioDoPedido(*lista);
        pedido->FormShow(pedido);
    }
    ~Fixture() { app.destroyComponents(); }

    // Takes the saved item away again, outside the measure.
    void removeNovoItem() {
        db.connection->execute(
            "DELETE FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO > :I",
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
    auto& item = bench::criaFormularioDoItem(pedido);
    item.Novo();
    itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setAsFloat(chave);
    item.FormShow(&item);
    itens.fieldByName("CODIGO_PRODUTO").setAsString("P7");
    item.Codigo_ProdutoExit(item.Codigo_Produto);
    itens.fieldByName("QUANTIDADE").setAsFloat(12);
    itens.fieldByName("VALOR_UNITARIO").setAsFloat(20);  // the table lets the user type it
    item.Valor_Total();
    item.Grava();
    bench::liberaFormularioDoItem(pedido, item);
    itens.close();
    itens.open();
    double soma = 0;
    int linhas = 0;
    for (itens.first(); !itens.eof(); itens.next(), ++linhas)
        soma += itens.fieldByName("VALOR_TOTAL").asFloat();
    benchmark::DoNotOptimize(soma);
    return linhas;
}

// The statements of one save, recorded once (the saved item removed afterwards).
const std::vector<bench::RecordedStatement>& comandos(Fixture& f) {
    static const std::vector<bench::RecordedStatement> gravados = [&f] {
        auto lista = bench::recordStatements(f.db.database, [&f] { gravaItem(f, kNovoItem - 1); });
        f.removeNovoItem();
        return lista;
    }();
    return gravados;
}

void BM_GravaItem_Form(benchmark::State& state) {
    Fixture& f = fixture();
    comandos(f);
    int proximo = kNovoItem;
    bench::timeUndoingEachRun(
        state, [&f, &proximo] { return gravaItem(f, proximo++); }, [&f] { f.removeNovoItem(); });
}
BENCHMARK(BM_GravaItem_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The recorded statements with their binds on the engine connection, every row read, those of
// the save inside one transaction as the forms ran them.
void BM_GravaItem_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    bench::StatementReplay replay(*f.db.connection, comandos(f));
    bench::timeUndoingEachReplay(state, replay, [&f] { f.removeNovoItem(); });
}
BENCHMARK(BM_GravaItem_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
