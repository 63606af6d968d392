// A load list's own rows: creation from an order, the route-planner state, Marchant orders,
// the highest loading order, the user's open lists and the deletion of an empty list.
#include <gtest/gtest.h>

#include <string>

#include "orders/loadlists/Romaneio.h"
#include "tests/orders/list/OrderListFixture.h"

namespace {

// Calls the load-list functions with an order, list or company number and judges them by their
// return value or by the ROMANEIO row they write. The class adds no seeding of its own, so each
// test inserts what it needs and calls a function again after a change, letting one condition at a
// time decide the result. `romaneio` and `texto` read single values back as text, with a null
// shown as "(null)".
class Romaneio : public orders::testing::OrderListTest {
  protected:
    std::string texto(const std::string& sql) {
        const auto v = conn().execute(sql).rows.at(0).at(0);
        return v.isNull() ? "(null)" : v.asText();
    }
    std::string romaneio(double numero, const std::string& colunas) {
        // The cast matters: std::to_string of a double would write 1000 as "1000.000000" into the
        // SQL.
        return texto("SELECT " + colunas + " FROM QUARN_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                     std::to_string(static_cast<int>(numero)));
    }
};

TEST_F(Romaneio, ANewListTakesTheReferenceOrdersDataAndFreightFallbacks) {
    exec(
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 77 WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    exec("UPDATE QUARN_VEN.PARAMETROS SET FRETE_PADRAO = 9 WHERE CODIGO_EMPRESA = 1");
    // The columns of a case are pasted into SQL, so "NULL" in `frete` is the keyword and not a
    // text value. The freight falls back in steps: the order's own 2, then the company's
    // FRETE_PADRAO 9, then 0 where company 3 has no parameters row.
    struct Case {
        const char* id;
        int empresa;
        const char* frete;  // the order's CODIGO_MODALIDADE_FRETE
        int categoria;
        const char* esperado;  // freight, cost object
    } cases[] = {
        // clang-format off
      {"the order's freight", 1, "2", 1, "2/77"},
      {"the company's default", 1, "NULL", 1, "9/77"},
      {"no parameters row", 3, "NULL", 2, "0/(null)"},
        // clang-format on
    };
    int seq = 0;
    double anterior = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pedido(++seq, {{"CODIGO_EMPRESA", std::to_string(c.empresa)},
                       {"CODIGO_MODALIDADE_FRETE", c.frete},
                       {"SEQUENCIAL_CATEGORIA_PEDIDO", std::to_string(c.categoria)},
                       {"DATA_EMISSAO", "DATE '2024-03-14'"},
                       {"SEQUENCIAL_REGIAO_VENDA", "2"}});
        const double numero = loadlists::CriaRomaneio(seq);
        // Numbers start at 1000 or above and rise from one list to the next; gaps are allowed, so
        // no exact number is expected.
        EXPECT_GE(numero, 1000);
        EXPECT_GT(numero, anterior);
        anterior = numero;
        EXPECT_EQ(romaneio(numero,
                           "CODIGO_MODALIDADE_FRETE || '/' || NVL(TO_CHAR("
                           "CODIGO_OBJETO_CUSTO), '(null)')"),
                  c.esperado);
        // The departure date is the reference order's issue date, 2024-03-14, while DATA is the
        // moment of creation on the fixture's clock, 2024-03-15 10:30. The new list starts
        // unreleased and belongs to the current user.
        EXPECT_EQ(romaneio(numero,
                           "CODIGO_EMPRESA || '/' || TO_CHAR(DATA_SAIDA, 'YYYY-MM-DD') "
                           "|| '/' || SEQUENCIAL_REGIAO_VENDA || '/' || USUARIO_VISTO || "
                           "'/' || EXPEDIDO || '/' || TO_CHAR(DATA, 'YYYY-MM-DD HH24:MI')"),
                  std::to_string(c.empresa) + "/2024-03-14/2/TESTER/0/2024-03-15 10:30");
    }
}

TEST_F(Romaneio, TheRoutePlannerStateNamesThePlannerOfTheCompany) {
    exec("INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (5, 1)");
    pedido(1, {{"SEQUENCIAL_ROMANEIO", "5"}});
    // An order without an integration row does not count as routed, and neither does the row with
    // a null state added next; only the R set after that does.
    EXPECT_FALSE(loadlists::VerificaRoteirizacao(5).possui);
    exec(
        "INSERT INTO QUARN_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, "
        "SITUACAO_INTEGRACAO) VALUES (1, 1, NULL)");
    EXPECT_FALSE(loadlists::VerificaRoteirizacao(5).possui) << "none counts as P";
    exec("UPDATE QUARN_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = 'R'");
    // The layout is stored per company and selects the planner's name. Layout 4 has none: `possui`
    // stays true because it depends on the order's state, but name and description are empty.
    for (auto [layout, nome] :
         {std::pair{"1", "Roteirizador"}, std::pair{"2", "Roteirizador Visilog"},
          std::pair{"3", "Pathfind"}, std::pair{"4", ""}}) {
        SCOPED_TRACE(layout);
        exec(std::string("UPDATE QUARN_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = '") + layout +
             "' WHERE CODIGO_EMPRESA = 1");
        const loadlists::Roteirizacao r = loadlists::VerificaRoteirizacao(5);
        EXPECT_TRUE(r.possui);
        EXPECT_EQ(r.roteirizador, nome);
        // `*nome` tests the first character, so an empty name expects an empty description instead
        // of the bare prefix.
        EXPECT_EQ(r.descricao, *nome ? std::string("Integrado pleo ") + nome : "");
    }
}

TEST_F(Romaneio, MarchantOrdersAreThoseOfAnAgentPassingTheCommissionOnToItself) {
    exec("INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (5, 1)");
    exec("INSERT INTO QUARN_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
    exec("INSERT INTO QUARN_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (2, 'S')");
    // Agent 301 is customer 101's own entity (1); agent 201 is another entity.
    exec(
        "INSERT INTO QUARN_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, "
        "ID_TIPO_COMISSAO) VALUES (301, 1, 1)");
    // Agent 201 gets the same passing-on type as 301, so the different entity is the one reason
    // left for order 1 not to count.
    exec(
        "UPDATE QUARN_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 201");
    pedido(1, {{"SEQUENCIAL_ROMANEIO", "5"}, {"CODIGO_REPRESENTANTE", "201"}});
    EXPECT_EQ(loadlists::QuantidadeMarchant(5), 0) << "another entity";
    pedido(2, {{"SEQUENCIAL_ROMANEIO", "5"}, {"CODIGO_REPRESENTANTE", "301"}});
    // Order 1 is still on the list, so a result of 1 means the orders are judged one by one.
    EXPECT_EQ(loadlists::QuantidadeMarchant(5), 1);
    // The entities still match here; moving the agent from a type with COMPOSICAO R to one with S
    // is enough to bring the count back to 0.
    exec(
        "UPDATE QUARN_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 2 WHERE CODIGO_REPRESENTANTE = 301");
    EXPECT_EQ(loadlists::QuantidadeMarchant(5), 0) << "a commission type that keeps it";
}

TEST_F(Romaneio, LoadingOrderOpenListsAndTheDeletionOfAnEmptyList) {
    // List 5 does not exist yet: the highest loading order is then 0, not an error, so numbering
    // can begin at 1.
    EXPECT_EQ(loadlists::MaiorOrdemCarregamento(5), 0);
    EXPECT_FALSE(loadlists::ExisteRomaneioAbertoUsuario(1));
    exec(
        "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, USUARIO_VISTO, "
        "EXPEDIDO) VALUES (5, 1, 'TESTER', 0)");
    exec(
        "INSERT INTO QUARN_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, USUARIO_VISTO, "
        "EXPEDIDO) VALUES (6, 2, 'OUTRO', 0)");
    EXPECT_TRUE(loadlists::ExisteRomaneioAbertoUsuario(1));
    // The argument is the company. Its list 6 is open but was created by OUTRO, so it does not
    // count for the current user.
    EXPECT_FALSE(loadlists::ExisteRomaneioAbertoUsuario(2)) << "another user's, another company";
    pedido(1, {{"SEQUENCIAL_ROMANEIO", "5"}, {"ORDEM_CARREGAMENTO", "4"}});
    pedido(2, {{"SEQUENCIAL_ROMANEIO", "5"}, {"ORDEM_CARREGAMENTO", "2"}});
    // The maximum of 4 and 2, not the number of orders on the list.
    EXPECT_EQ(loadlists::MaiorOrdemCarregamento(5), 4);

    EXPECT_FALSE(loadlists::ExcluiRomaneioVazio(5, false)) << "orders point to it";
    exec("UPDATE QUARN_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL");
    exec(
        "INSERT INTO QUARN_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO) VALUES "
        "(1, 5)");
    // The orders are gone, so the load item alone blocks the deletion, and it does so because the
    // second argument is true.
    EXPECT_FALSE(loadlists::ExcluiRomaneioVazio(5, true)) << "a load item points to it";
    EXPECT_FALSE(loadlists::ExcluiRomaneioVazio(6, false)) << "another user's";
    // The load item still points to list 5, but with false it is not considered, so the deletion
    // succeeds. List 6 above was refused with the same flag because of its creator.
    EXPECT_TRUE(loadlists::ExcluiRomaneioVazio(5, false));
}

TEST_F(Romaneio, TheWeightSumsTheOrdersOfTheCompanyOnTheList) {
    exec("UPDATE QUARN_VEN.PRODUTO SET PESO_BRUTO = 5.5 WHERE SEQUENCIAL_PRODUTO = 3");
    pedido(1, {{"SEQUENCIAL_ROMANEIO", "5"}});
    pedido(2, {{"SEQUENCIAL_ROMANEIO", "5"}});
    pedido(3, {{"SEQUENCIAL_ROMANEIO", "5"}, {"CODIGO_EMPRESA", "2"}});
    pedido(4, {{"SEQUENCIAL_ROMANEIO", "6"}});
    // One item weighs 112.32 x 5.5 = 617.76 kg. Order 3 belongs to company 2 and order 4 is on
    // list 6, so just two items add up, to 1235.52 kg.
    for (int seq = 1; seq <= 4; ++seq) item(seq, {{"QUANTIDADE", "112.32"}});  // 617,76 kg
    EXPECT_DOUBLE_EQ(loadlists::PesoRomaneio(5, 1), 2 * 617.76);
    // The text has three decimals, a comma before them and a point between thousands; values below
    // 1 keep their leading zero.
    EXPECT_EQ(loadlists::TextoPeso(loadlists::PesoRomaneio(5, 1)), "1.235,520 KG");
    EXPECT_EQ(loadlists::TextoPeso(0.5), "0,500 KG");
    EXPECT_EQ(loadlists::PesoRomaneio(7, 1), 0) << "an empty list";
}

}  // namespace
