// Saving an order header through the order form (its Grava: transaction, the list's header
// checks, the header's update, commit) against the same statements with the same binds stepped
// on the engine inside a transaction. The save changes the customer's purchase-order number only,
// so the checks that run are those of every save (no consult, agreement or credit recheck).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "bench/support/EmpresaDeVendas.h"
#include "bench/support/OrderForm.h"
#include "bench/support/SalesOrders.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/list/SqlCabecalho.h"
#include "orders/list/SqlPedido.h"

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

constexpr const char* kEntidadeAtiva =
    "select ativa from quarn_ven.entidade where id_entidade = :id_entidade";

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

void BM_GravaCabecalho_Form(benchmark::State& state) {
    Fixture& f = fixture();
    int n = 0;
    for (auto _ : state) f.salva("F" + std::to_string(++n));
}
BENCHMARK(BM_GravaCabecalho_Form)->Unit(benchmark::kMicrosecond);

erpdb::Value valor(const data::Variant& v) {
    if (v.isNullOrEmpty()) return erpdb::Value::null();
    switch (v.kind()) {
        case data::VariantKind::DateTime:
            return erpdb::Value(v.toDateTime().days);
        case data::VariantKind::Text:
            return erpdb::Value(v.toText());
        default:
            return erpdb::Value(v.toFloat());
    }
}

// The statements of that save in their order, each with the binds the checks give it.
void BM_GravaCabecalho_Engine(benchmark::State& state) {
    Fixture& f = fixture();
    erpdb::Connection& c = *f.db.connection;
    const std::map<std::string, erpdb::Value> binds = {// clang-format off
      {"CODIGO_CLIENTE", 101.0}, {"CODIGO_REPRESENTANTE", 201.0}, {"CODIGO_ENTIDADE_REPRESENTANTE", 201.0},
      {"CODIGO_ENTIDADE_CLIENTE", 101.0}, {"SEQUENCIAL_REGIAO_VENDA", 1.0}, {"NUMERO_TABELA", 100.0},
      {"DESCENTRALIZADA", 0.0}, {"CODIGO_EMPRESA", 1.0}, {"SEQUENCIAL_TABELA_PRECO", 1.0},
      {"CODIGO_CONDICAO_PAGAMENTO", 1.0}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1.0}, {"ID_ESPECIE_COBRANCA", 0.0},
      {"USUARIO", "BENCH"}, {"FILTRO", 0.0}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1.0}, {"ID_SECAO_COMERCIAL", erpdb::Value::null()},
                                                       // clang-format on
                                                       {"ID_ENTIDADE", 1.0}};
    const std::string especieRegiao = f.lista->Q_EspecieCobranca.sql().text();
    std::vector<std::pair<std::string, std::map<std::string, erpdb::Value>>> roteiro = {
        // clang-format off
      {SqlPedidoDetalhe::EnderecoEntidadeDoCliente, {}}, {SqlPedidoDetalhe::EnderecoDoCliente, {}},
      {SqlCabecalho::RegiaoExiste, {}}, {SqlCabecalho::UltimoBloqueio, {}},
      {SqlCabecalho::UltimoBloqueio, {{"CODIGO_CLIENTE", erpdb::Value::null()}}},
      {SqlCabecalho::ClienteDoRepresentante, {}}, {SqlCabecalho::TabelaPrecoPorNumero, {}},
      {SqlCabecalho::UltimaOcorrenciaTabela, {}}, {SqlCabecalho::CondicaoPorCodigo, {}},
      {SqlCabecalho::CondicaoDoCliente, {}}, {SqlCabecalho::ParcelasCondicao, {}},
      {SqlCabecalho::CondicaoDaTabela, {}}, {SqlCabecalho::CobrancaPermitidaAoRepresentante, {{"ID_ESPECIE_COBRANCA", 1.0}}},
      {especieRegiao, {}}, {SqlCabecalho::AgenteDaRegiao, {}}, {SqlCabecalho::RegiaoDoUsuario, {}},
      {SqlCabecalho::FiltroCategoria, {}}, {SqlCabecalho::CategoriaPermitida, {}},
      {SqlCabecalho::ClienteDoAgentePorEntidade, {}}, {SqlCabecalho::SecoesCliente, {}},
      {SqlCabecalho::Suframa, {}}, {SqlCabecalho::SetorDaRegiao, {}}, {SqlCabecalho::EntidadeDoCliente, {}},
      {kEntidadeAtiva, {}}, {SqlCabecalho::EntidadeDoRepresentante, {}}, {kEntidadeAtiva, {{"ID_ENTIDADE", 2.0}}},
        // clang-format on
    };
    std::vector<std::unique_ptr<erpdb::Statement>> comandos;
    for (const auto& [sql, proprios] : roteiro) {
        comandos.push_back(c.prepare(sql));
        for (const std::string& nome : comandos.back()->bindNames()) {
            const auto proprio = proprios.find(nome);
            comandos.back()->bind(nome,
                                  proprio != proprios.end() ? proprio->second : binds.at(nome));
        }
    }
    // The header's update with the row's values.
    auto modifica = c.prepare(SqlPedido::UPD_MainTable_Modify);
    data::Query& cabecalho = f.lista->MainTable;
    for (const std::string& nome : modifica->bindNames()) {
        const std::string coluna = nome.rfind("OLD_", 0) == 0 ? nome.substr(4) : nome;
        modifica->bind(nome, valor(cabecalho.fieldByName(coluna).value()));
    }
    int n = 0;
    for (auto _ : state) {
        c.begin();
        for (auto& comando : comandos) {
            comando->reset();
            while (comando->step()) benchmark::DoNotOptimize(comando->value(0));
        }
        modifica->reset();
        modifica->bind("PEDIDO_CLIENTE", erpdb::Value("M" + std::to_string(++n)));
        modifica->execute();
        c.commit();
    }
}
BENCHMARK(BM_GravaCabecalho_Engine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
