// The box reservation picker over 20,000 candidate boxes of the item's product: opened, searched
// for "12", 500 of the rows shown ticked and reserved (the item form's figures refreshed), against
// the same statements with the same binds (recorded from one run of the forms) stepped on the
// engine connection with every row read.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/FixedAnswer.h"
#include "bench/support/ItemForm.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "bench/support/StatementReplay.h"
#include "bench/support/UndoneRuns.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/editing/U_DigitacaoPedidoDetalheReservaCaixa.h"

namespace {

constexpr int kPallets = 2000;
constexpr int kCaixasPorPallet = 10;
constexpr int kReservadas = 500;

constexpr const char* kCadastrosDoEstoque[] = {
    "UPDATE QUARN_VEN.PRODUTO SET PRINCIPAL = 1, TEMPO_INCUBACAO = 0",
    "INSERT INTO QUARN_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME) VALUES (90, 1, "
    "'Câmaras')",
    "INSERT INTO QUARN_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, DESCRICAO, NAO_DISPONIVEL_VENDA) "
    "VALUES (1, 'C1', 'Congelados', 0)",
    "INSERT INTO QUARN_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_ALMOXARIFADO, "
    "ID_CAMARA, DESCRICAO) VALUES (1, 90, 1, 'R1-A')",
    "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
    "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, "
    "MODO_EMBARQUE) VALUES (1, 1, 1, 'U', 0, 20, 600, 'L')",
};

struct Fixture {
    bench::BenchDatabase db{"bench-reservacaixa"};
    ui::Application app;
    bench::FixedAnswer confirma{ui::ModalResult::Yes};  // the reserving click is confirmed
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe* pedido = nullptr;
    U_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto* item = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 15));
        erpdb::Connection& connection = *db.connection;
        connection.begin();
        for (const char* sql : bench::kCadastrosDoPedidoEmAberto) connection.execute(sql);
        bench::insereProdutosDoPedido(connection, 1, "CODIGO_UNIDADE_MEDIDA", "CX", [](int) {});
        for (const char* sql : kCadastrosDoEstoque) connection.execute(sql);
        insereEstoque(connection);
        connection.commit();
        db.selectCompanyAndAdopt(1);
        app.setInteraction(&confirma);
        lista = &bench::abreListaNoPedidoUm(app);
        lista->MainTable.beforePost = [](data::Dataset&) {};
        pedido = &bench::criaFormularioDoPedido(*lista);
        pedido->FormShow(pedido);
        item = &bench::criaFormularioDoItem(*pedido);
        pedido->Q_Item_Pedido.edit();  // as the change button leaves it for the item form
        item->FormShow(item);
    }
    ~Fixture() {
        app.setInteraction(nullptr);
        app.destroyComponents();
    }

    // Pallets of ten boxes each, produced before the day, in chamber 1.
    static void insereEstoque(erpdb::Connection& connection) {
        auto pallet = connection.prepare(
            "INSERT INTO QUARN_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES "
            "(:1, 'C', 1)");
        auto caixa = connection.prepare(
            "INSERT INTO QUARN_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, "
            "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, DATA_PRODUCAO, EXPEDIDO, CANCELADO, ID_PALLET) "
            "VALUES (:1, 0, 1, :2, DATE '2024-03-01' + MOD(:1, 10), 0, 0, :3)");
        for (int p = 1; p <= kPallets; ++p) {
            pallet->reset();
            pallet->bind(1, erpdb::Value(p));
            pallet->execute();
            for (int c = 0; c < kCaixasPorPallet; ++c) {
                const int id = (p - 1) * kCaixasPorPallet + c + 1;
                caixa->reset();
                caixa->bind(1, erpdb::Value(id));
                caixa->bind(2, erpdb::Value("CX" + std::to_string(id)));
                caixa->bind(3, erpdb::Value(p));
                caixa->execute();
            }
        }
    }

    // Gives the reserved boxes back, outside the measure.
    void desfazReservas() { db.connection->execute("DELETE FROM QUARN_VEN.ITEM_RESERVA_CAIXA"); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The box button's work without the modal loop: the picker made and opened, searched, the first
// rows shown ticked, reserved (the item form refreshed) and freed. Returns the rows listed.
int reservaCaixas(Fixture& f) {
    using U_DigitacaoPedidoDetalheReservaCaixa::TF_DigitacaoPedidoDetalheReservaCaixa;
    auto& d = ui::createForm<TF_DigitacaoPedidoDetalheReservaCaixa>(
        *f.item, "F_DigitacaoPedidoDetalheReservaCaixa", *f.item);
    d.AbreSelecao();
    d.Word_Search->setText("12");
    d.B_PesquisaClick(d.B_Pesquisa);
    data::Query& q = d.Q_Selecao;
    int linhas = 0;
    for (q.first(); !q.eof(); q.next(), ++linhas) {
        if (linhas >= kReservadas) continue;
        q.edit();
        q.fieldByName("SELECIONADO").setValue(1.0);
        q.post();
    }
    d.B_GravaClick(d.B_Grava);
    f.item->destroyComponent(d);
    return linhas;
}

// The statements of one reservation, recorded once (the reservations undone afterwards).
const std::vector<bench::RecordedStatement>& comandos(Fixture& f) {
    static const std::vector<bench::RecordedStatement> gravados = [&f] {
        auto lista = bench::recordStatements(f.db.database, [&f] { reservaCaixas(f); });
        f.desfazReservas();
        return lista;
    }();
    return gravados;
}

void BM_ReservaCaixas_Form(benchmark::State& state) {
    Fixture& f = fixture();
    comandos(f);
    bench::timeUndoingEachRun(
        state, [&f] { return reservaCaixas(f); }, [&f] { f.desfazReservas(); });
}
BENCHMARK(BM_ReservaCaixas_Form)->Unit(benchmark::kMillisecond)->Iterations(5);

// The recorded statements with their binds on the engine connection, every row read.
void BM_ReservaCaixas_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    bench::StatementReplay replay(*f.db.connection, comandos(f));
    bench::timeUndoingEachReplay(state, replay, [&f] { f.desfazReservas(); });
}
BENCHMARK(BM_ReservaCaixas_Engine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
