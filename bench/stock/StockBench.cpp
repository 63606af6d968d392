// The stock query's search through the form (warehouses into the key table, the product and
// order queries, the views' state saved and restored, every group expanded) against the same
// statements and binds stepped on the engine: 5,000 products in 50 families and 10 lines, with
// stock in two warehouses, and 10,000 orders with 50,000 reserved items.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "framework/U_QUARN.h"
#include "platform/ui/Application.h"
#include "stock/U_ConsultaEstoqueVendas.h"

namespace {

constexpr int kProdutos = 5000;
constexpr int kPedidos = 10000;
// Gives 50,000 items in all, which spread evenly to ten for each of the 5,000 products.
constexpr int kItensPorPedido = 5;

// The database, the application and the open form that both cases share. The constructor fills the
// tables in one transaction, then opens the form on them. db is declared before app, so it is
// destroyed after it, and tela only points to a form that lives among the application's
// components.
struct Fixture {
    bench::BenchDatabase db{"bench-stock"};
    ui::Application app;
    U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas* tela = nullptr;

    void exec(const std::string& sql) { db.connection->execute(sql); }

    Fixture() {
        db.createErp(bench::dia(2024, 3, 15));
        erpdb::Connection& connection = *db.connection;
        // One transaction spans the whole fill; the two big loops alone run 135,000 inserts, which
        // should not be committed one at a time.
        connection.begin();
        exec(
            "INSERT INTO QUARN_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES "
            "(1, 'Um', 'FRIG')");
        exec("INSERT INTO QUARN.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (1)");
        exec(
            "INSERT INTO QUARN.CONFIG_QUARN (CALCULO_FATURAMENTO, ESTOQUE_AUTOMATICO, "
            "ESTOQUE_ON_LINE) VALUES ('METODO_A', 0, 0)");
        exec(
            "INSERT INTO QUARN_VEN.PARAMETROS (CODIGO_EMPRESA, CORTE_AUTOMATICO_PEDIDO) VALUES (1, "
            "0)");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "BASE_ESTOQUE_COMERCIAL) "
            "VALUES (1, 'BENCH', 'Bench', 'F')");
        exec(
            "INSERT INTO QUARN_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CIDADE) "
            "VALUES (1, 101, 'Cliente', 'Ijuí')");
        // The one customer, 101, whom every order below names.
        exec(
            "INSERT INTO QUARN_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, "
            "NOME_FANTAZIA) VALUES (101, 1, 'Cliente', 'Cli')");
        for (int w : {1, 2})
            exec(
                "INSERT INTO QUARN_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME, "
                "ATIVO) VALUES (" +
                std::to_string(w) + ", 1, 'A" + std::to_string(w) + "', 1)");
        for (int f = 1; f <= 50; ++f)
            exec("INSERT INTO QUARN_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (" +
                 std::to_string(f) + ", 'Familia " + std::to_string(f) + "')");
        for (int l = 1; l <= 10; ++l)
            exec("INSERT INTO QUARN_VEN.LINHA (CODIGO_LINHA, DESCRICAO) VALUES (" +
                 std::to_string(l) + ", 'Linha " + std::to_string(l) + "')");
        // The statements run in the loops are prepared once, then reset and bound again for each
        // row.
        auto produto = connection.prepare(
            "INSERT INTO QUARN_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "CODIGO_UNIDADE_PESO) "
            "VALUES (:1, :2, :3, 'KG')");
        auto material = connection.prepare(
            "INSERT INTO QUARN_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, TIPO_MATERIAL, SITUACAO, "
            "CODIGO_FAMILIA, "
            "CODIGO_ALMOXARIFADO) VALUES (:1, :2, 'P', 'D', :3, 1)");
        // :1 stands twice, so product p is linked to the material of the same number.
        auto vinculo = connection.prepare(
            "INSERT INTO QUARN_VEN.PRODUTO_MATERIAL (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
            "CODIGO_LINHA) VALUES (:1, :1, :2)");
        // Every product gets the same balance in each warehouse; only the warehouse and product
        // vary.
        auto saldo = connection.prepare(
            "INSERT INTO QUARN_MAT.SALDO_ESTOQUE (CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, "
            "SEQUENCIAL_PRODUTO, PESO_ESTOQUE, "
            "QUANTIDADE_ESTOQUE, PESO_DIA, QUANTIDADE_DIA, PESO_BLOQUEADO, QUANTIDADE_BLOQUEADA) "
            "VALUES (1, :1, :2, 500, 100, 10, 2, 5, 1)");
        for (int p = 1; p <= kProdutos; ++p) {
            produto->reset();
            produto->bind(1, erpdb::Value(p));
            // Codes run from 100001 to 105000, all six digits long, so they sort the same as text
            // and as numbers.
            produto->bind(2, erpdb::Value(std::to_string(100000 + p)));
            produto->bind(3, erpdb::Value("Produto " + std::to_string(p)));
            produto->execute();
            material->reset();
            material->bind(1, erpdb::Value(p));
            material->bind(2, erpdb::Value("Material " + std::to_string(p)));
            // Cycles through the 50 families, 100 products each: product 49 falls in family 50 and
            // product 50 in family 1.
            material->bind(3, erpdb::Value(1 + p % 50));
            material->execute();
            vinculo->reset();
            vinculo->bind(1, erpdb::Value(p));
            vinculo->bind(2, erpdb::Value(1 + p % 10));
            vinculo->execute();
            for (int w : {1, 2}) {
                saldo->reset();
                saldo->bind(1, erpdb::Value(w));
                saldo->bind(2, erpdb::Value(p));
                saldo->execute();
            }
        }
        // :3 fills both dates, so an order is due on the day it is issued.
        auto pedido = connection.prepare(
            "INSERT INTO QUARN_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "DATA_EMISSAO, DATA_ENTREGA, "
            "CODIGO_CLIENTE, SITUACAO, USUARIO_DIGITACAO) VALUES (:1, :2, 1, :3, :3, 101, 'E', "
            "'BENCH')");
        auto item = connection.prepare(
            "INSERT INTO QUARN_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "TIPO_UNIDADE_MEDIDA, EXPEDIDO, VALOR_UNITARIO, QUANTIDADE, QUANTIDADE_CORTE, "
            "PESO_MEDIO_ESTOQUE) "
            "VALUES (:1, :2, :3, 'U', 0, 10, 4, 0, 5)");
        // :1 is both the reservation's and the item's number, one reservation per item. Its
        // quantity of 4 repeats the item's, and its weight of 20 is 4 times the item's mean weight
        // of 5. All reservations fall on warehouse 1.
        auto reserva = connection.prepare(
            "INSERT INTO QUARN_VEN.ESTOQUE_RESERVADO (ID_ESTOQUE_RESERVADO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO_PRINCIPAL, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO) "
            "VALUES (:1, :2, :1, :3, 1, 1, 4, 20)");
        // Runs on across orders, from 1 to 50,000, because it numbers items over the whole table
        // and not within their order.
        int proximo = 0;
        for (int p = 1; p <= kPedidos; ++p) {
            pedido->reset();
            pedido->bind(1, erpdb::Value(p));
            pedido->bind(2, erpdb::Value(std::to_string(p)));
            // Spreads the orders over 20 days, 10 to 29 March, 500 a day: order 20 falls on the
            // 10th and order 19 on the 29th.
            pedido->bind(3, erpdb::Value(bench::dia(2024, 3, 10) + p % 20));
            pedido->execute();
            for (int i = 0; i < kItensPorPedido; ++i) {
                // Each order takes five neighbouring products and the next order the following
                // five: order 1 has products 6 to 10, and order 1000 wraps round to 1 to 5. An
                // order therefore never repeats a product.
                const int prod = 1 + (p * kItensPorPedido + i) % kProdutos;
                ++proximo;
                item->reset();
                item->bind(1, erpdb::Value(proximo));
                item->bind(2, erpdb::Value(p));
                item->bind(3, erpdb::Value(prod));
                item->execute();
                reserva->reset();
                reserva->bind(1, erpdb::Value(proximo));
                reserva->bind(2, erpdb::Value(p));
                reserva->bind(3, erpdb::Value(prod));
                reserva->execute();
            }
        }
        // The fill is committed before the company is selected and the form is created.
        connection.commit();
        db.selectCompanyAndAdopt(1);
        tela = &ui::createForm<U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas>(
            app, "F_ConsultaEstoqueVendas");
        tela->show();
        // Some state to carry over: a selected and focused product deep in the list.
        ui::GridViewData& dados = *tela->DBTVConsultaDados;
        // The middle of the list by whole division; 5,000 rows would give index 2,500.
        const int linha = dados.rowCount() / 2;
        dados.selectRow(linha);
        dados.setFocusedRowIndex(linha);
        dados.setTopRowIndex(linha);
    }
    // The form's components go first, while the application and the database connection still
    // exist.
    ~Fixture() { app.destroyComponents(); }
};

// Built on the first call, which both cases make ahead of their timed loop, so filling the tables
// is not counted in either figure.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// Times the button's handler, the whole search as a user sets it off. The counters are overwritten
// each time round, so the last search's row counts are the ones reported.
void BM_Localiza_Form(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.tela->B_LocalizaClick(f.tela->B_Localiza);
        state.counters["rows"] = f.tela->DBTVConsulta->rowCount();
        state.counters["orders"] = f.tela->DBTVConsultaDetalhe->rowCount();
    }
}
// Two iterations are fixed, so the library does not pick a count of its own to reach its minimum
// time.
BENCHMARK(BM_Localiza_Form)->Unit(benchmark::kMillisecond)->Iterations(2);

// The two statements of the form's last search with its binds, every row stepped and viewed.
void BM_Localiza_Engine(benchmark::State& state) {
    // The texts and binds are taken from the form's queries as they stand now. This case is
    // registered after BM_Localiza_Form, and by default the library runs cases in that order, so
    // they are those of its last search.
    Fixture& f = fixture();
    // A prepared statement with its own copies of the parameter names and values, ready to be
    // bound again for each iteration.
    struct Consulta {
        std::unique_ptr<erpdb::Statement> st;
        std::vector<std::pair<std::string, erpdb::Value>> binds;
    };
    std::vector<Consulta> consultas;
    for (data::Query* q : {&f.tela->Q_Consulta, &f.tela->Q_ConsultaDetalhe}) {
        // Prepared outside the timed loop, so the figure covers resetting, binding and stepping
        // but no preparation.
        Consulta c{f.db.connection->prepare(q->sql().text()), {}};
        for (const data::Param& p : q->params())
            c.binds.emplace_back(p.name(), bench::valorDoParametro(p));
        // Moved because the statement has a single owner and cannot be copied.
        consultas.push_back(std::move(c));
    }
    for (auto _ : state) {
        int rows = 0;
        for (Consulta& c : consultas) {
            c.st->reset();
            for (const auto& [nome, valor] : c.binds) c.st->bind(nome, valor);
            // Sized to this statement's column count, as viewRow fills one entry per column.
            std::vector<erpdb::ValueView> row(static_cast<std::size_t>(c.st->columnCount()));
            while (c.st->step()) {
                // Viewing the row makes the engine deliver its columns; stepping alone would only
                // move the cursor.
                c.st->viewRow(row);
                ++rows;
            }
        }
        // Adds up the rows of both statements, where the form's case reports its two views
        // separately as rows and orders.
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_Localiza_Engine)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
