// The stock query's datasets over the demo stock: the physical rows per product and company, the
// order items behind a product, the campaign list and the one-row refresh, including reservations
// without boxes and average weights of 0.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/U_QUARN.h"
#include "stock/SqlEstoque.h"
#include "tests/stock/EstoqueFixture.h"

namespace {

using Linha = std::map<std::string, std::string>;

// The screen's default delivery date: the server's day + 30.
const data::Variant kEntrega(data::DateTime{erpdb::testing::days(2024, 4, 14)});

class ConsultasTest : public stock::testing::EstoqueTest {
 protected:
  std::vector<Linha> linhas(const char* sql, const std::map<std::string, data::Variant>& valores,
                            const std::vector<std::string>& colunas) {
    data::Query q;
    q.setDatabase(&Data_Base);
    q.sql().setText(sql);
    for (data::Param& p : q.params()) p.clear();
    for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
    q.open();
    std::vector<Linha> out;
    for (q.first(); !q.eof(); q.next()) {
      Linha l;
      for (const std::string& c : colunas) l[c] = q.fieldByName(c).isNull() ? "null" : q.fieldByName(c).asString();
      out.push_back(l);
    }
    return out;
  }
  void almoxarifados(std::initializer_list<int> codigos) {
    U_QUARN::LimpaClausulaIn(1);
    for (int c : codigos) U_QUARN::InsereClausulaIn(1, data::Variant(c));
  }
};

TEST_F(ConsultasTest, PhysicalRowsPerProductAndCompany) {
  struct Caso {
    const char* id;
    std::initializer_list<int> almoxarifados;
    const char* base;
    std::vector<Linha> esperado;
  };
  const std::vector<std::string> colunas = {"CODIGO_PRODUTO", "CODIGO_EMPRESA", "ESTOQUE_CAIXA", "PEDIDO_CAIXA",
                                            "DISPONIVEL_CAIXA", "DISPONIVEL_CAIXA_PRODUCAO", "DESCRICAO_FAMILIA"};
  const Caso casos[] = {
      {"company 1 warehouses",
       {901, 902, 903},
       "F",
       {{{"CODIGO_PRODUTO", "1001"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "300"}, {"PEDIDO_CAIXA", "20"},
         {"DISPONIVEL_CAIXA", "250"}, {"DISPONIVEL_CAIXA_PRODUCAO", "270"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "1002"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "80"}, {"PEDIDO_CAIXA", "0"},
         {"DISPONIVEL_CAIXA", "80"}, {"DISPONIVEL_CAIXA_PRODUCAO", "80"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "2001"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "3"}, {"PEDIDO_CAIXA", "4"},
         {"DISPONIVEL_CAIXA", "-2"}, {"DISPONIVEL_CAIXA_PRODUCAO", "-1"}, {"DESCRICAO_FAMILIA", "Embutidos"}}}},
      // 2001 is reserved (a candidate) but neither its stock nor its reservation lies in 901 or 904.
      {"two companies give two rows",
       {901, 904},
       "F",
       {{{"CODIGO_PRODUTO", "1001"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "300"}, {"PEDIDO_CAIXA", "20"},
         {"DISPONIVEL_CAIXA", "250"}, {"DISPONIVEL_CAIXA_PRODUCAO", "270"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "1001"}, {"CODIGO_EMPRESA", "2"}, {"ESTOQUE_CAIXA", "100"}, {"PEDIDO_CAIXA", "0"},
         {"DISPONIVEL_CAIXA", "100"}, {"DISPONIVEL_CAIXA_PRODUCAO", "100"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "1002"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "80"}, {"PEDIDO_CAIXA", "0"},
         {"DISPONIVEL_CAIXA", "80"}, {"DISPONIVEL_CAIXA_PRODUCAO", "80"}, {"DESCRICAO_FAMILIA", "Bovinos"}}}},
      {"empty memo: key 0 finds only reserved products", {0}, "F",
       {}},
      {"quota base: no physical row", {901, 902}, "C", {}},
      {"unknown base", {901, 902}, "X", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    almoxarifados(c.almoxarifados);
    EXPECT_EQ(linhas(SqlEstoque::Q_Consulta, {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant(c.base)}},
                     colunas),
              c.esperado);
  }
}

TEST_F(ConsultasTest, OrderItemsBehindAProduct) {
  almoxarifados({901, 902});
  // A reservation with boxes 0 and weight above 0 shows 1 box; a cut in weight of 2.1 boxes shows
  // 3 boxes, of 2.0 shows 2; an item by weight with average weight 0 counts its boxes with M = 1.
  exec("INSERT INTO QUARN_VEN.ESTOQUE_RESERVADO (ID_ESTOQUE_RESERVADO, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, "
       "SEQUENCIAL_PRODUTO_PRINCIPAL, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO) "
       "VALUES (950, 1, 2, 2, 1, 901, 0, 15.5)");
  exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 4.2, PESO_MEDIO_ESTOQUE = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 2");
  const std::vector<std::string> colunas = {"CHAVE", "QUANTIDADE_PEDIDO_CAIXA", "QUANTIDADE_PEDIDO_PESO",
                                            "QUANTIDADE_PEDIDO_CAIXA_TOTAL", "QUANTIDADE_PEDIDO_PESO_TOTAL",
                                            "QTDE_CORTE_NULO", "SITUACAO", "VALIDA_COTA_ESTOQUE"};
  auto detalhe = [&](const char* produto, const char* base, int pedido = 0) {
    return linhas(SqlEstoque::Q_ConsultaDetalhe,
                  {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant(base)},
                   {"SEQUENCIAL_PEDIDO", data::Variant(pedido)}, {"ID_CAMPANHA_FIFO", data::Variant(0)},
                   {"CODIGO_PRODUTO", data::Variant(produto)}},
                  colunas);
  };
  EXPECT_EQ(detalhe("1002", "F"),
            (std::vector<Linha>{{{"CHAVE", "122"}, {"QUANTIDADE_PEDIDO_CAIXA", "1"}, {"QUANTIDADE_PEDIDO_PESO", "15,5"},
                                 {"QUANTIDADE_PEDIDO_CAIXA_TOTAL", "16"}, {"QUANTIDADE_PEDIDO_PESO_TOTAL", "15,5"},
                                 {"QTDE_CORTE_NULO", "null"}, {"SITUACAO", "Aguardando Aprovação"},
                                 {"VALIDA_COTA_ESTOQUE", "1"}}}));
  EXPECT_EQ(detalhe("1001", "F").size(), 1u);
  EXPECT_EQ(detalhe("1001", "F", 2).size(), 0u) << "another order";
  EXPECT_EQ(linhas(SqlEstoque::Q_ConsultaDetalhe,
                   {{"DATA_ENTREGA", data::Variant::null()}, {"BASE_ESTOQUE_COMERCIAL", data::Variant("F")},
                    {"SEQUENCIAL_PEDIDO", data::Variant(0)}, {"ID_CAMPANHA_FIFO", data::Variant(0)},
                    {"CODIGO_PRODUTO", data::Variant("1001")}},
                   colunas)
                .size(),
            0u)
      << "an empty delivery date is today: the order delivers tomorrow";
  EXPECT_EQ(detalhe("1001", "C").size(), 0u);

  exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 2.1 * 1.2, PESO_MEDIO_ESTOQUE = 1.2, "
       "TIPO_UNIDADE_MEDIDA = 'P' WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
  EXPECT_EQ(detalhe("1001", "F").at(0).at("QTDE_CORTE_NULO"), "3");
  exec("UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 2.4 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
  EXPECT_EQ(detalhe("1001", "F").at(0).at("QTDE_CORTE_NULO"), "2");
}

TEST_F(ConsultasTest, CampaignListAndRowRefresh) {
  const auto campanhas = linhas(SqlEstoque::QR_CampanhaFIFO,
                                {{"CODIGO_EMPRESA", data::Variant(1)}, {"DATA_ENTREGA", data::Variant::null()}},
                                {"ID_CAMPANHA_FIFO", "DESCRICAO"});
  EXPECT_EQ(campanhas, (std::vector<Linha>{{{"ID_CAMPANHA_FIFO", "0"}, {"DESCRICAO", "Nenhuma"}},
                                           {{"ID_CAMPANHA_FIFO", "901"}, {"DESCRICAO", "(901)Queima de estoque"}}}));

  almoxarifados({901, 904});
  const auto linha = linhas(SqlEstoque::Q_AtualizaGrid,
                            {{"CODIGO_MATERIAL", data::Variant(901)}, {"DATA_ENTREGA", kEntrega},
                             {"SEQUENCIAL_PRODUTO", data::Variant(1)}, {"CODIGO_EMPRESA", data::Variant(1)}},
                            {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA"});
  EXPECT_EQ(linha, (std::vector<Linha>{{{"ESTOQUE_CAIXA", "300"}, {"PEDIDO_CAIXA", "20"}, {"DISPONIVEL_CAIXA", "250"}}}))
      << "only the focused product and company, as a new search gives it";
}

}  // namespace
