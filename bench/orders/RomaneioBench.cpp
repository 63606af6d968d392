// The load-list screen's ">" of one order over 20,000 orders of one company (5,000 of them
// loadable, 100,000 items): the order selected, a new list created, the order assigned with its
// customer's consent, both grids read again with every row, the list renumbered and weighed;
// against the same statements with the same binds (recorded from one run of the screen) stepped
// on the engine connection with every row read.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/FixedAnswer.h"
#include "bench/support/RowWalk.h"
#include "bench/support/SalesOrders.h"
#include "bench/support/StatementReplay.h"
#include "bench/support/UndoneRuns.h"
#include "orders/loadlists/ListaRomaneio.h"
#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kPedidos = 20000;
constexpr int kItensPorPedido = 5;

using U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio;

// The order list as the screen reads it: company 1, March 2024, every region, a clerk who may
// not pick lists; every customer consents.
class ListaDeMarco final : public loadlists::ListaRomaneio {
  public:
    double Empresa() const override { return 1; }
    data::DateTime DataPesquisada() const override { return {bench::dia(2024, 3, 1)}; }
    data::DateTime DataFinalPesquisada() const override { return {bench::dia(2024, 3, 31)}; }
    data::DateTime DataCampo() const override { return DataPesquisada(); }
    data::DateTime DataFinalCampo() const override { return DataFinalPesquisada(); }
    std::string EqpVenda() override { return "0"; }
    std::string RegVenda() override { return "0"; }
    int AlterarPedidos() override { return 0; }
    int VisualizaPedidosUsuario() override { return 0; }
    loadlists::Consentimento ValidaCliente(double, double) override {
        return {true, "BENCH", {bench::dia(2024, 3, 31)}};
    }
    bool ValidaTipoFrete(double) override { return true; }
};

struct Fixture {
    bench::BenchDatabase db{"bench-romaneio"};
    ui::Application app;
    bench::FixedAnswer semPerguntas{ui::ModalResult::No};  // no question is expected
    ListaDeMarco lista;
    TF_AdicionaPedidoRomaneio* tela = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 31));
        erpdb::Connection& connection = *db.connection;
        connection.begin();
        for (const char* sql : bench::kCadastrosDaLista) connection.execute(sql);
        auto item = connection.prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, "
            "QUANTIDADE_EXPEDIDO) VALUES (:1, :2, 1, 'U', 0, 20, 10, 0)");
        int itens = 0;
        bench::insereListaDePedidos(connection, kPedidos, [&](int pedido) {
            for (int i = 0; i < kItensPorPedido; ++i) {
                item->reset();
                item->bind(1, erpdb::Value(++itens));
                item->bind(2, erpdb::Value(pedido));
                item->execute();
            }
        });
        // Only the approved orders (one in four) can be loaded; the invoiced ones are cancelled.
        connection.execute("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'C' WHERE SITUACAO = 'F'");
        connection.commit();
        db.selectCompanyAndAdopt(1);
        app.setInteraction(&semPerguntas);
        tela = &ui::createForm<TF_AdicionaPedidoRomaneio>(app, "F_AdicionaPedidoRomaneio");
        tela->lista = &lista;
        tela->vFiltro_digitacao_pedido = "R";
        tela->FormShow(tela);
    }
    ~Fixture() {
        app.setInteraction(nullptr);
        app.destroyComponents();
    }

    // The first loadable order selected, as a Ctrl+click leaves it.
    void selecionaPrimeiro() {
        tela->view_Pedidos->setFocusedRowIndex(0);
        tela->view_Pedidos->selectRow(0, true);
    }
    // Takes the order out again and deletes the emptied list, outside the measure.
    void desfaz() { tela->b_Remove_TodosClick(tela->b_Remove_Todos); }
    // What a replay of the statements made: the list it created and the order it assigned go.
    void desfazReplay() {
        db.connection->execute(
            "UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 WHERE "
            "SEQUENCIAL_ROMANEIO IS NOT NULL");
        db.connection->execute("DELETE FROM QUARN_VEN.ROMANEIO");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// ">" with the grids' rows read; returns the rows read.
int adicionaUm(Fixture& f) {
    f.tela->b_AdicionaClick(f.tela->b_Adiciona);
    f.tela->Q_Pedidos.first();
    f.tela->Q_Pedido_Romaneio.first();
    return bench::walkQuery(f.tela->Q_Pedidos) + bench::walkQuery(f.tela->Q_Pedido_Romaneio);
}

// The statements of one ">", recorded once (the list and the assignment undone afterwards).
const std::vector<bench::RecordedStatement>& comandos(Fixture& f) {
    static const std::vector<bench::RecordedStatement> gravados = [&f] {
        f.selecionaPrimeiro();
        auto lista = bench::recordStatements(f.db.database, [&f] { adicionaUm(f); });
        f.desfaz();
        return lista;
    }();
    return gravados;
}

void BM_AdicionaPedido_Form(benchmark::State& state) {
    Fixture& f = fixture();
    comandos(f);
    // Each run starts with the first order selected: the undo selects it again.
    f.selecionaPrimeiro();
    bench::timeUndoingEachRun(
        state, [&f] { return adicionaUm(f); },
        [&f] {
            f.desfaz();
            f.selecionaPrimeiro();
        });
}
BENCHMARK(BM_AdicionaPedido_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The recorded statements with their binds on the engine connection, every row read.
void BM_AdicionaPedido_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    bench::StatementReplay replay(*f.db.connection, comandos(f));
    bench::timeUndoingEachReplay(state, replay, [&f] { f.desfazReplay(); });
}
BENCHMARK(BM_AdicionaPedido_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
