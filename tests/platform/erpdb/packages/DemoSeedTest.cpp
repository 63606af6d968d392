// The built-in schema and demo seed: they load without errors, and the demo holds what the
// main job's order list needs to show orders to DEMO.

#include <gtest/gtest.h>

#include <algorithm>

#include "DemoDatabase.h"
#include "platform/erpdb/Database.h"

namespace erpdb {
namespace {

TEST(SchemaFilesTest, OneFilePerSchema) {
    std::vector<std::string> files = Database::builtInFiles();
    for (std::string_view schema : kSchemas) {
        std::string name = std::string(schema) + ".sql";
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
    }
}

class DemoSeedTest : public testing::SharedDemoDatabaseTest {
  protected:
    Value scalar(const std::string& sql) { return demo->execute(sql).rows.at(0).at(0); }

    std::unique_ptr<Connection> demo = db().openDemo();
};

TEST_F(DemoSeedTest, UsersHaveTheirRights) {
    Result r = demo->execute(
        "SELECT USERNAME, ALTERAR_PEDIDOS, CANCELAR_PEDIDO, PERMITE_LIBERAR_PRECO_VENDA, "
        "PERMITE_CLIENTE_DEV_ROMANEIO, "
        "LIBERA_PEDIDO_SEM_SINTEGRA FROM QUARN_RH.FUNCIONARIO ORDER BY USERNAME");
    ASSERT_EQ(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[0], (std::vector<Value>{Value("DEMO"), Value(1), Value(1), Value(1), Value(0),
                                             Value(0)}));
    EXPECT_EQ(r.rows[1], (std::vector<Value>{Value("SUPERVISOR"), Value(1), Value(1), Value(1),
                                             Value(1), Value(1)}));
    // The two restricted sellers of the order list's demo.
    for (std::size_t i : {2u, 3u})
        EXPECT_EQ(std::vector<Value>(r.rows[i].begin() + 1, r.rows[i].end()),
                  (std::vector<Value>{Value(1), Value(0), Value(0), Value(0), Value(0)}))
            << r.rows[i][0].asText();
    EXPECT_EQ(scalar("SELECT VISUALIZAR_PEDIDOS FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = "
                     "'VENDEDOR_REGIAO'"),
              Value(0));
    EXPECT_EQ(scalar("SELECT VISUALIZA_PEDIDOS_USUARIO FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = "
                     "'VENDEDOR_PROPRIO'"),
              Value(1));

    // The supervisor dialog's right check, bound to the user typed in the dialog.
    EXPECT_EQ(demo->execute("SELECT PERMITE_CLIENTE_DEV_ROMANEIO  FROM QUARN_RH.FUNCIONARIO WHERE "
                            "USERNAME = :USUARIO",
                            {{"USUARIO", Value("SUPERVISOR")}})
                  .rows.at(0)
                  .at(0),
              Value(1));
}

TEST_F(DemoSeedTest, CompaniesAndSettings) {
    Result r = demo->execute(
        "SELECT EP.CODIGO_EMPRESA, E.RAZAO_SOCIAL, P.SQ_PEDIDO FROM QUARN.EMPRESAS_PERMITIDAS EP "
        "JOIN QUARN_FIS.EMPRESA E ON E.CODIGO_EMPRESA = EP.CODIGO_EMPRESA "
        "JOIN QUARN_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA ORDER BY 1");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][1], Value("Frigorífico Serra Azul Ltda"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN.CONFIG_QUARN"), Value(1));
    EXPECT_EQ(scalar("SELECT GERAR_ROMANEIO_PEDIDO FROM QUARN.CONFIG_QUARN"), Value(1));

    // The order sequence named in the sales parameters exists and starts after the demo orders.
    EXPECT_EQ(scalar("SELECT QUARN_VEN.SQ_PEDIDO.NEXTVAL SEQUENCIAL FROM DUAL"), Value(1000));
}

TEST_F(DemoSeedTest, OrdersJoinTheirRegisters) {
    // Every order reaches its company, customer, entity, category, price table, payment
    // condition, agent, species and region (the inner joins of the order list).
    Value joined = scalar(
        "SELECT COUNT(*) FROM QUARN_VEN.PEDIDO P "
        "JOIN QUARN_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "JOIN QUARN_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "JOIN QUARN_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE AND E.CODIGO_ENTIDADE = "
        "C.CODIGO_CLIENTE "
        "JOIN QUARN_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = "
        "C.SEQUENCIAL_SITUACAO_CLIENTE "
        "JOIN QUARN_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "JOIN QUARN_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO "
        "JOIN QUARN_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = "
        "P.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "JOIN QUARN_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
        "JOIN QUARN_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE "
        "JOIN QUARN_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "JOIN QUARN_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA");
    // 13 orders and 17 items of the order screens, the store-chain and cut orders (two items
    // each), the card order (none), then the load lists' 4 orders and 4 items.
    EXPECT_EQ(joined, Value(20));
    EXPECT_EQ(joined, scalar("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QUARN_VEN.ITEM_PEDIDO I "
                     "JOIN QUARN_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                     "JOIN QUARN_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
              Value(25));

    Result situations = demo->execute(
        "SELECT SITUACAO, COUNT(*) FROM QUARN_VEN.PEDIDO GROUP BY SITUACAO ORDER BY 1");
    EXPECT_EQ(situations.rows.size(), 5u) << "A, C, E, F and R";

    // DEMO sees the team order through its team row (not the order of the other team).
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM QUARN_VEN.PEDIDO P JOIN QUARN_VEN.EQUIPE_VENDA_USUARIO U "
               "ON U.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA WHERE U.USERNAME = USER"),
        Value(1));
}

// The re-invoicing demo: bulletin 901 returned 4 units (4,8 kg) of order 3's product 1, all still
// to be re-invoiced by a new order; product 3's five boxes on pallets 9001 and 9002 of the cold
// chamber are past their incubation and free for reservation.
TEST_F(DemoSeedTest, AReturnBulletinWaitsForReinvoicingAndBoxesForReservation) {
    EXPECT_EQ(
        demo->execute("SELECT PENDENTE_REFATURAMENTO, REFATURAMENTO FROM "
                      "QUARN_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 901")
            .rows,
        (std::vector<std::vector<Value>>{{Value(1), Value(1)}}));
    const Binds b = demo->executeBlock(
        "BEGIN QUARN_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO(901, 1, NULL, "
        "NULL, :QUANTIDADE, :PESO, :BRUTO); END;",
        {{"QUANTIDADE", Value()}, {"PESO", Value()}, {"BRUTO", Value()}});
    auto saida = [&](const char* nome) {
        for (const Bind& x : b)
            if (x.name == nome || x.name == std::string(":") + nome) return x.value.asText();
        return std::string("?");
    };
    EXPECT_EQ(saida("QUANTIDADE"), "4");
    EXPECT_EQ(saida("PESO"), "4.8");

    Result caixas = demo->execute(
        "SELECT L.ID_PALLET, COUNT(*) FROM QUARN_PCP.LOTE_ENTRADA L "
        "JOIN QUARN_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO "
        "JOIN QUARN_PCP.PALLET PL ON PL.ID_PALLET = L.ID_PALLET "
        "JOIN QUARN_MAT.ENDERECO_ALMOXARIFADO E "
        "  ON E.ID_ENDERECO_ALMOXARIFADO = PL.ID_ENDERECO_ALMOXARIFADO "
        "JOIN QUARN_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO "
        "JOIN QUARN_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA "
        "WHERE L.SEQUENCIAL_PRODUTO = 3 AND P.PRINCIPAL = 1 AND PL.SITUACAO IN ('C', 'I') "
        "AND C.NAO_DISPONIVEL_VENDA = 0 AND A.CODIGO_EMPRESA = 1 "
        "AND L.DATA_PRODUCAO <= SYSDATE - P.TEMPO_INCUBACAO / 24 "
        "AND L.EXPEDIDO = 0 AND L.CANCELADO = 0 GROUP BY L.ID_PALLET ORDER BY 1");
    EXPECT_EQ(caixas.rows,
              (std::vector<std::vector<Value>>{{Value(9001), Value(3)}, {Value(9002), Value(2)}}));
}

TEST_F(DemoSeedTest, OrderDatesFollowTheServerClock) {
    // The seed ran under the clock pinned to 2024-03-15 10:30: the newest order is of that day,
    // so the order list's default period ("Hoje") shows it.
    Result r = demo->execute(
        "SELECT MIN(DATA_EMISSAO), MAX(DATA_EMISSAO), MAX(DATA_CRIACAO) FROM QUARN_VEN.PEDIDO");
    EXPECT_EQ(r.rows.at(0).at(0).asDouble(), testing::DemoDatabase::today() - 7);
    EXPECT_EQ(r.rows.at(0).at(1).asDouble(), testing::DemoDatabase::today());
    EXPECT_DOUBLE_EQ(r.rows.at(0).at(2).asDouble(), testing::DemoDatabase::today() + 0.35);
}

}  // namespace
}  // namespace erpdb
