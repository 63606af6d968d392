// The order header's customer exit and the region-mode customer search over a large register
// (20,000 customers, 300 agents, 500 price tables, 50,000 orders), each against the same
// statements with the same binds (recorded from one run of the form) stepped on the engine, every
// row read.
//
// The exit runs on a new order whose agent was typed, the customer typed again as a changed one:
// every step of the exit runs (agent and region check, customer data, discounts, delivery place,
// region, category default and the category's exit, price table, condition, charge, address,
// active entity, credit, freight default, the first-item rule). The company's export layout 3
// asks for a delivery date, which is left empty, so the rule opens no item and the order stays
// new.
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/EmpresaDeVendas.h"
#include "bench/support/FixedAnswer.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "bench/support/StatementReplay.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"

namespace {

constexpr int kClientes = 20000;
constexpr int kAgentes = 300;
constexpr int kTabelas = 500;
constexpr int kPedidos = 50000;

constexpr const char* kCadastros[] = {
    "INSERT INTO QUARN_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SC', 'Santa Catarina', 4)",
    "INSERT INTO QUARN_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, "
    "'Ativo')",
    "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CEP, ATIVA) "
    "VALUES (2, 201, 'Agente Oeste', '88000-000', 1)",
    "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (201, 2)",
    "INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) "
    "VALUES (1, 201)",
    "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, VISUALIZAR_PEDIDOS, "
    "VISUALIZAR_REGIOES) VALUES (1, 'BENCH', 'Bench', 1, 1)",
    bench::kPedidoEmAberto,
    "UPDATE QUARN_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = '3'",
};

// Runs `sql` once per value of 1..n with :N bound.
void insere(erpdb::Connection& c, const char* sql, int n) {
    auto s = c.prepare(sql);
    for (int i = 1; i <= n; ++i) {
        s->reset();
        s->bind("N", erpdb::Value(i));
        s->execute();
    }
}

// Customer 101 and customers 300002.., agents 2001.. besides 201, tables 1001.. of the agents,
// invoiced orders 2...
void insereRegistro(erpdb::Connection& c) {
    insere(c,
           "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CEP, "
           "CPF_CNPJ, ATIVA) VALUES (10 + :N, CASE WHEN :N = 1 THEN 101 ELSE 300000 + :N END, "
           "'Cliente ' || :N, "
           "'Fantasia ' || :N, '88000-000', '0000' || :N, 1)",
           kClientes);
    insere(c,
           "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, "
           "UF, CEP, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_REGIAO_VENDA) VALUES (CASE WHEN :N = "
           "1 THEN 101 "
           "ELSE 300000 + :N END, 10 + :N, 'Cliente ' || :N, 'J', 'SC', '88000-000', 1, 1)",
           kClientes);
    insere(c,
           "INSERT INTO QUARN_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
           "VALUES (CASE WHEN :N = 1 THEN 101 ELSE 300000 + :N END, CASE WHEN MOD(:N, 10) = 1 THEN "
           "201 ELSE 2001 + MOD(:N, 300) END)",
           kClientes);
    insere(c,
           "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
           "VALUES (50000 + :N, 2000 + :N, 'Agente ' || :N, 'Agente ' || :N, 1)",
           kAgentes);
    insere(c,
           "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (2000 + "
           ":N, 50000 + :N)",
           kAgentes);
    insere(c,
           "INSERT INTO QUARN_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, "
           "CODIGO_REPRESENTANTE) VALUES (1, 2000 + :N)",
           kAgentes);
    insere(c,
           "INSERT INTO QUARN_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
           "NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (1000 + :N, 1, 1000 + :N, 'Tabela ' || "
           ":N, 'UN')",
           kTabelas);
    insere(c,
           "INSERT INTO QUARN_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, "
           "CODIGO_REPRESENTANTE) VALUES (1000 + :N, 2001 + MOD(:N, 300))",
           kTabelas);
    insere(
        c,
        "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "DATA_EMISSAO, DATA_CRIACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
        "CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SITUACAO, FECHADO, "
        "USUARIO_DIGITACAO) VALUES (1 + :N, TO_CHAR(100000 + :N), 1, DATE '2024-03-01', DATE "
        "'2024-03-01', 1, CASE WHEN MOD(:N, 20000) < 2 THEN 101 ELSE 300000 + MOD(:N, 20000) END, "
        "201, 1, 1, 'F', 1, 'BENCH')",
        kPedidos);
}

// Reads every row of the search's query and cancels it: the search "until its rows show".
class LeituraDaPesquisa final : public bench::FixedAnswer {
  public:
    LeituraDaPesquisa() : FixedAnswer(ui::ModalResult::OK) {}
    int linhas = 0;
    void runModal(ui::Form& form) override {
        auto& p = static_cast<C_PesquisaGlobal5::TF_PesquisaGlobal5&>(form);
        for (p.Query().first(); !p.Query().eof(); p.Query().next()) {
            benchmark::DoNotOptimize(p.Query().field(0).value());
            ++linhas;
        }
        if (form.name() != "F_PesquisaGlobal5")
            throw std::runtime_error("the bench opened " + form.name());
        FixedAnswer::runModal(form);
    }
};

struct Fixture {
    bench::BenchDatabase db{"bench-headerfields"};
    ui::Application app;
    LeituraDaPesquisa leitura;
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe* form = nullptr;

    Fixture() {
        db.createErp(bench::dia(2024, 3, 15));
        db.connection->begin();
        for (const char* sql : bench::kEmpresaDeVendas) db.connection->execute(sql);
        for (const char* sql : kCadastros) db.connection->execute(sql);
        insereRegistro(*db.connection);
        db.connection->commit();
        db.selectCompanyAndAdopt(1);
        app.setInteraction(&leitura);
        C_PesquisaGlobal5::F_PesquisaGlobal5 =
            &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
        lista = &bench::abreListaNoPedidoUm(app);
        novoPedidoDoAgente();
        saidaDoCliente();
        if (lista->MainTable.state() != data::DatasetState::Insert ||
            lista->MainTable.fieldByName("CODIGO_CLIENTE").isNull() ||
            lista->MainTable.fieldByName("NUMERO_TABELA").isNull() ||
            lista->MainTable.fieldByName("ID_ESPECIE_COBRANCA").isNull())
            throw std::runtime_error("the customer exit did not run whole on a new order");
    }
    ~Fixture() {
        C_PesquisaGlobal5::F_PesquisaGlobal5 = nullptr;
        app.destroyComponents();
    }

    // A new order as the list's "Novo" makes it, shown, with agent 201 typed.
    void novoPedidoDoAgente() {
        form = &ui::createForm<U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe>(
            *lista, "F_DigitacaoPedidoDetalhe", *lista);
        U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe = form;
        lista->novo = true;
        form->MainTable = &lista->MainTable;
        form->Novo();
        form->FormShow(form);
        lista->MainTable.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").setAsFloat(201);
        form->DBEdit1Exit(form->DBEdit1);
        lista->MainTable.fieldByName("CODIGO_ENTIDADE_CLIENTE").setAsFloat(101);
    }
    // Customer 101 typed again, as a changed customer.
    void saidaDoCliente() {
        form->vcodClienteAntigo = 0;
        form->DBEdit4Exit(form->DBEdit4);
    }
    // The search in region mode for an order without a region: the agent's regions.
    void pesquisaDeClientes() {
        lista->MainTable.fieldByName("SEQUENCIAL_REGIAO_VENDA").clear();
        form->B_ClienteClick(form->B_Cliente);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_SaidaDoCliente_Form(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.saidaDoCliente();
}
BENCHMARK(BM_SaidaDoCliente_Form)->Unit(benchmark::kMicrosecond);

void BM_PesquisaRegiao_Form(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) f.pesquisaDeClientes();
    state.counters["linhas"] = f.leitura.linhas / static_cast<double>(state.iterations());
    f.leitura.linhas = 0;
}
BENCHMARK(BM_PesquisaRegiao_Form)->Unit(benchmark::kMicrosecond);

// The recorded statements with their binds on the engine connection, each distinct text
// prepared once, every row read.
void repete(benchmark::State& state, Fixture& f,
            const std::vector<bench::RecordedStatement>& lista) {
    bench::StatementReplay replay(*f.db.connection, lista);
    for (auto _ : state) {
        state.counters["rows"] = static_cast<double>(replay.run());
        state.counters["statements"] = static_cast<double>(replay.size());
    }
}

void BM_SaidaDoCliente_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    static const std::vector<bench::RecordedStatement> lista =
        bench::recordStatements(f.db.database, [&f] { f.saidaDoCliente(); });
    repete(state, f, lista);
}
BENCHMARK(BM_SaidaDoCliente_Engine)->Unit(benchmark::kMicrosecond);

void BM_PesquisaRegiao_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    static const std::vector<bench::RecordedStatement> lista =
        bench::recordStatements(f.db.database, [&f] { f.pesquisaDeClientes(); });
    repete(state, f, lista);
}
BENCHMARK(BM_PesquisaRegiao_Engine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
