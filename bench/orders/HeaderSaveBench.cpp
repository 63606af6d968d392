// Saving an order header through the order form (its Grava: transaction, the list's header
// checks, the header's update, commit, the list showing the saved order) against the same
// statements with the same binds (recorded from one save of the form) stepped on the engine in
// the same transaction shape. The save changes the customer's purchase-order number only, so the
// checks that run are those of every save (no consult, agreement or credit recheck).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/EmpresaDeVendas.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "bench/support/StatementReplay.h"

namespace {

// A valid order 1 of customer 101 and agent 201: every check of the save passes.
constexpr const char* kCadastros[] = {
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, "
    "CEP, ATIVA) "
    "VALUES (1, 101, 'Mercado Bom Preço Ltda', 'Bom Preço', '88000-000', 1)",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CEP, ATIVA) "
    "VALUES (2, 201, 'Agente Oeste', '88000-000', 1)",
    "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, "
    "'Ativo')",
    "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, UF, "
    "CEP, "
    "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (101, 1, 'Mercado Bom Preço Ltda', 'J', 'SC', "
    "'88000-000', 1)",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
    "INSERT INTO QUARN_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES "
    "(101, 201)",
    "INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) "
    "VALUES (1, 201)",
    "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS, "
    "VISUALIZAR_REGIOES) "
    "VALUES (1, 'BENCH', 'Bench', 1, 1)",
    bench::kPedidoEmAberto,
};

struct Fixture {
    bench::BenchDatabase db{"bench-headersave"};
    ui::Application app;
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe* form = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 15));
        db.connection->begin();
        for (const char* sql : bench::kEmpresaDeVendas) db.connection->execute(sql);
        for (const char* sql : kCadastros) db.connection->execute(sql);
        db.connection->commit();
        db.selectCompanyAndAdopt(1);
        lista = &bench::abreListaNoPedidoUm(app);
        form = &bench::criaFormularioDoPedido(*lista);
        form->FormShow(form);
        // The first save settles the form (the price table locks after it).
        salva("inicial");
    }
    ~Fixture() { app.destroyComponents(); }

    void salva(const std::string& pedidoCliente) {
        if (lista->MainTable.state() == data::DatasetState::Browse) lista->MainTable.edit();
        lista->MainTable.fieldByName("PEDIDO_CLIENTE").setAsString(pedidoCliente);
        form->Grava();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The statements of one save, recorded once after the first: the checks, the user's name and
// rights, the apply's savepoint pair and the header's update, in their transaction.
const std::vector<bench::RecordedStatement>& comandos(Fixture& f) {
    static const std::vector<bench::RecordedStatement> gravados =
        bench::recordStatements(f.db.database, [&f] { f.salva("gravado"); });
    return gravados;
}

void BM_GravaCabecalho_Form(benchmark::State& state) {
    Fixture& f = fixture();
    comandos(f);
    int n = 0;
    for (auto _ : state) f.salva("F" + std::to_string(++n));
}
BENCHMARK(BM_GravaCabecalho_Form)->Unit(benchmark::kMicrosecond);

// The recorded statements with their binds on the engine connection, every row read, in the
// transaction shape the form ran them.
void BM_GravaCabecalho_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    bench::StatementReplay replay(*f.db.connection, comandos(f));
    for (auto _ : state) benchmark::DoNotOptimize(replay.run());
    state.counters["statements"] = static_cast<double>(replay.size());
}
BENCHMARK(BM_GravaCabecalho_Engine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
