// The load-list screens' grids on the stand-in: which orders can still be loaded, in each
// screen's profile, and the figures of the orders of a list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "orders/loadlists/SqlRomaneio.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

using orders::testing::Colunas;

// Executes two queries of SqlRomaneio with bound parameters and compares the rows they return,
// sequence included. `carregavel` inserts an order that both profiles list, which the tests then
// spoil through single columns, and `pedidos` runs PedidosCarregaveis with default parameters that
// a test overrides by name. The last test runs PedidosDoRomaneio itself and joins its columns into
// text. CARREGAMENTO selects the profile in both queries: 0 for the load-list screen, 1 for the
// loading-order screen.
class ConsultasRomaneio : public orders::testing::OrderListTest {
  protected:
    void SetUp() override {
        OrderListTest::SetUp();
        exec("INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (5, 1)");
    }
    // An approved order `seq` with one item of 10 boxes at 50 (500), and `valores` over it.
    void carregavel(int seq, const Colunas& valores = {}, bool comItem = true) {
        // The defaults go in first so that `valores` can replace them key by key. With `comItem`
        // false the order gets no item, either because the test wants none or because it adds a
        // different one itself.
        Colunas c{{"SITUACAO", "'A'"}, {"DATA_ENTREGA", "DATE '2024-03-18'"}};
        for (const auto& [k, v] : valores) c[k] = v;
        pedido(seq, c);
        if (comItem) item(seq);
    }
    using Parametros = std::map<std::string, data::Variant>;
    // The orders Q_Pedidos lists (by number), for the profile `carregamento`.
    std::vector<int> pedidos(int carregamento, Parametros sobre = {}) {
        // Gives each parameter of the query a value, so a test names just the ones it changes. The
        // optional filters start switched off with 0, except FILTRAR_DATA, which limits the issue
        // date to March 2024.
        Parametros p{{"CODIGO_EMPRESA", data::Variant(1)},
                     {"CARREGAMENTO", data::Variant(carregamento)},
                     {"POR_EQUIPE", data::Variant(0)},
                     {"SEQUENCIAL_REGIAO_VENDA", data::Variant(0)},
                     {"CODIGO_EQUIPE_VENDA", data::Variant("0")},
                     {"FILTRAR_DATA", data::Variant(1)},
                     {"DATA", data::Variant(data::DateTime(45352))},        // 2024-03-01
                     {"DATA_FINAL", data::Variant(data::DateTime(45382))},  // 2024-03-31
                     {"FILTRAR_ENTREGA", data::Variant(0)},
                     {"DATA_INICIAL_FILTRO", data::Variant(data::DateTime(45352))},
                     {"DATA_FINAL_FILTRO", data::Variant(data::DateTime(45382))},
                     {"VISUALIZA_PEDIDOS_USUARIO", data::Variant(0)}};
        // Overrides must be merged before the binding loop below, which sends the map as it then
        // stands.
        for (const auto& [k, v] : sobre) p[k] = v;
        data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText(SqlRomaneio::PedidosCarregaveis);
        for (const auto& [k, v] : p) q.paramByName(k).setValue(v);
        q.open();
        std::vector<int> r;
        for (q.first(); !q.eof(); q.next())
            r.push_back(static_cast<int>(q.fieldByName("SEQUENCIAL_PEDIDO").asInteger()));
        return r;
    }
};

TEST_F(ConsultasRomaneio, EachExclusionOfBothScreens) {
    // Each case after the first changes one thing in an otherwise loadable order, so a wrong
    // result points at that one condition.
    struct Case {
        const char* id;
        Colunas pedido;
        bool comItem;
        bool romaneio;      // listed by the load-list screen
        bool carregamento;  // listed by the loading-order screen
    } cases[] = {
        // clang-format off
      {"approved and closed", {}, true, true, true},
      {"cancelled", {{"SITUACAO", "'C'"}}, true, false, false},
      {"refused", {{"SITUACAO", "'R'"}}, true, false, true},
      {"typed", {{"SITUACAO", "'E'"}}, true, false, true},
      {"not closed", {{"FECHADO", "0"}}, true, false, true},
      {"taxpayer not consulted", {{"SITUACAO_SINTEGRA", "'N'"}}, true, false, false},
      {"taxpayer blocked", {{"SITUACAO_SINTEGRA", "'B'"}}, true, false, false},
      {"taxpayer never asked", {{"SITUACAO_SINTEGRA", "NULL"}}, true, true, true},
      {"no items", {}, false, false, false},
      {"on a list", {{"SEQUENCIAL_ROMANEIO", "5"}}, true, false, false},
      {"another company", {{"CODIGO_EMPRESA", "2"}}, true, false, false},
      {"outside the period", {{"DATA_EMISSAO", "DATE '2024-02-28'"}}, true, false, false},
        // clang-format on
    };
    int seq = 0;
    std::vector<int> romaneio, carregamento;
    for (const Case& c : cases) {
        // Orders are numbered 1 to 12 in the sequence of the cases, so the expected lists come out
        // ascending, as the query returns them: {1, 8} for profile 0 and {1, 3, 4, 5, 8} for
        // profile 1.
        carregavel(++seq, c.pedido, c.comItem);
        if (c.romaneio) romaneio.push_back(seq);
        if (c.carregamento) carregamento.push_back(seq);
    }
    EXPECT_EQ(pedidos(0), romaneio);
    // The profiles part on orders 3, 4 and 5: the loading-order screen also lists refused, typed
    // and unclosed orders. In both, SITUACAO_SINTEGRA keeps out N and B while null passes.
    EXPECT_EQ(pedidos(1), carregamento);
}

TEST_F(ConsultasRomaneio, MinimumValueMyOrdersUnitsAndDates) {
    carregavel(1);
    carregavel(2, {}, false);
    item(2, {{"QUANTIDADE", "1"}});  // 50, below the agent's minimum of 100
    // Order 3 differs from the other two in user, region, team and both dates, so the parameters
    // tried below can single it out or drop it.
    carregavel(3, {{"USUARIO_DIGITACAO", "'OUTRO'"},
                   {"SEQUENCIAL_REGIAO_VENDA", "2"},
                   {"ID_EQUIPE_VENDA", "1"},
                   {"DATA_EMISSAO", "DATE '2024-01-10'"},
                   {"DATA_ENTREGA", "DATE '2024-04-02'"}});
    EXPECT_EQ(pedidos(0), (std::vector<int>{1})) << "2 below its minimum, 3 out of the period";
    // One charging species for customer 101 lifts the minimum, so order 2 appears although it is
    // still worth 1 x 50.
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) "
        "VALUES (101, 1)");
    EXPECT_EQ(pedidos(0), (std::vector<int>{1, 2})) << "a customer with one charging species";
    EXPECT_EQ(pedidos(0, {{"FILTRAR_DATA", data::Variant(0)}}), (std::vector<int>{1, 2, 3}));
    // Restricting the list to the user's own orders drops order 3, typed by OUTRO.
    EXPECT_EQ(pedidos(0, {{"FILTRAR_DATA", data::Variant(0)},
                          {"VISUALIZA_PEDIDOS_USUARIO", data::Variant(1)}}),
              (std::vector<int>{1, 2}));
    // Region 0, the default, means no restriction; 2 leaves just the order of that region.
    EXPECT_EQ(pedidos(0, {{"FILTRAR_DATA", data::Variant(0)},
                          {"SEQUENCIAL_REGIAO_VENDA", data::Variant(2)}}),
              (std::vector<int>{3}));
    // The order stores the team's id 1 while the parameter carries the code 10, so the query has
    // to relate the two rather than compare them directly.
    EXPECT_EQ(pedidos(0, {{"FILTRAR_DATA", data::Variant(0)},
                          {"POR_EQUIPE", data::Variant(1)},
                          {"CODIGO_EQUIPE_VENDA", data::Variant("10")}}),
              (std::vector<int>{3}));
    // The delivery window starts at 45383, 2024-04-01, and keeps its default end of 2024-03-31, so
    // no date fits: orders 1 and 2 are due on 03-18, before the start, and order 3 on 04-02, after
    // the end.
    EXPECT_EQ(pedidos(0, {{"FILTRAR_DATA", data::Variant(0)},
                          {"FILTRAR_ENTREGA", data::Variant(1)},
                          {"DATA_INICIAL_FILTRO", data::Variant(data::DateTime(45383))}}),
              (std::vector<int>{}))
        << "the delivery filter keeps the period";
}

TEST_F(ConsultasRomaneio, TheListsOrdersWithTheirFiguresInEachScreensOrder) {
    // Product 1 is sold by the unit and weighed in kilos (gross 2 kg); product 3 by the box.
    exec("UPDATE QUARN_VEN.PRODUTO SET PESO_BRUTO = 2 WHERE SEQUENCIAL_PRODUTO = 1");
    exec(
        "INSERT INTO QUARN_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, "
        "ENDERECO, NUMERO, CIDADE) VALUES (9, 101, 'Rua A', '10', 'Joinville')");
    // Orders 1, 2 and 3 get loading orders 0, 2 and 1, so that number order and loading order give
    // different sequences.
    carregavel(1, {{"SEQUENCIAL_ROMANEIO", "5"},
                   {"ORDEM_CARREGAMENTO", "0"},
                   {"TIPO_FRETE", "'C'"},
                   {"SEQUENCIAL_LOCAL_ENTREGA", "9"}});
    carregavel(2,
               {{"SEQUENCIAL_ROMANEIO", "5"}, {"ORDEM_CARREGAMENTO", "2"}, {"TIPO_FRETE", "'F'"}},
               false);
    // The third decimal of the price makes rounding visible: 3 x 10.005 = 30.015 must read 30,02.
    item(2, {{"SEQUENCIAL_PRODUTO", "1"}, {"QUANTIDADE", "3"}, {"VALOR_UNITARIO", "10.005"}});
    // `ultimoItem` is the item just added to order 2, so this insert has to run before another
    // item is created.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (1, " +
        std::to_string(ultimoItem) + ")");
    carregavel(3, {{"SEQUENCIAL_ROMANEIO", "5"}, {"ORDEM_CARREGAMENTO", "1"}}, false);
    // Profile 0 returns the orders as 3, 2, 1 and profile 1 as 1, 3, 2, the latter by loading
    // order with 0 first. POSICAO follows the sequence returned, so order 2 is at position 2 in
    // one and 3 in the other.
    for (int carregamento : {0, 1}) {
        SCOPED_TRACE(carregamento);
        data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText(SqlRomaneio::PedidosDoRomaneio);
        q.paramByName("CODIGO_EMPRESA").setAsInteger(1);
        q.paramByName("ROMANEIO").setAsInteger(5);
        q.paramByName("CARREGAMENTO").setAsInteger(carregamento);
        q.open();
        std::string linhas;
        // QUANTIDADE_REGISTROS repeats the number of orders on the list, 3, in each row.
        // QDTE_EXPEDIDO is also the same on all rows, 1 in profile 0 and 0 in profile 1.
        for (q.first(); !q.eof(); q.next())
            linhas += q.fieldByName("SEQUENCIAL_PEDIDO").asString() + ":" +
                      q.fieldByName("POSICAO").asString() + "/" +
                      q.fieldByName("VALOR_TOTAL").asString() + "/" +
                      q.fieldByName("FRETE").asString() + "/" +
                      q.fieldByName("QDTE_EXPEDIDO").asString() + "/" +
                      q.fieldByName("QUANTIDADE_REGISTROS").asString() + "/" +
                      q.fieldByName("LOCAL_ENTREGA").asString() + " ";
        // Order 2: 3 units x 2 kg x 10.005 = 60.03 where the weight unit counts, 3 x 10.005 where
        // only the unit of measure (PC) does; order 3 has no items; no address reads " -  ,".
        EXPECT_EQ(linhas, carregamento == 0
                              ? "3:1/0//1/3/ -  , 2:2/60,03/FOB/1/3/ -  , 1:3/500/CIF/1/3/Rua A - "
                                "10 ,Joinville "
                              : "1:1/500/CIF/0/3/Rua A - 10 ,Joinville 3:2/0//0/3/ -  , "
                                "2:3/30,02/FOB/1/3/ -  , ");
    }
}

}  // namespace
