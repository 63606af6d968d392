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

// Runs the SQL texts of SqlEstoque against the demo stock and compares the result as plain text.
// The chosen warehouses do not travel as a query parameter: almoxarifados writes them to the
// IN-clause memo in the database and the queries read them there. A test therefore picks its
// warehouses first and calls linhas afterwards.
class ConsultasTest : public stock::testing::EstoqueTest {
  protected:
    // Opens the SQL on a fresh query and returns its rows as maps from column name to text, in the
    // order the database delivers them. Tests compare whole vectors, so a changed sort order fails
    // them just as a changed figure does. Columns that are not asked for are not checked.
    std::vector<Linha> linhas(const char* sql, const std::map<std::string, data::Variant>& valores,
                              const std::vector<std::string>& colunas) {
        data::Query q;
        q.setDatabase(&Data_Base);
        q.sql().setText(sql);
        // Every parameter starts out null, so a caller names just the ones its case is about. The
        // physical rows test, for example, leaves out ID_CAMPANHA_FIFO and
        // SEQUENCIAL_REGIAO_VENDA, and Q_Consulta then runs with both null.
        for (data::Param& p : q.params()) p.clear();
        for (const auto& [nome, valor] : valores) q.paramByName(nome).setValue(valor);
        q.open();
        std::vector<Linha> out;
        for (q.first(); !q.eof(); q.next()) {
            Linha l;
            // A null turns into the word "null", which keeps it apart from 0 and from an empty
            // text. Numbers arrive as the field shows them, with a decimal comma, so a weight of
            // 15.5 is expected as "15,5".
            for (const std::string& c : colunas)
                l[c] = q.fieldByName(c).isNull() ? "null" : q.fieldByName(c).asString();
            out.push_back(l);
        }
        return out;
    }
    // Replaces the current selection instead of adding to it: the memo under key 1 is emptied
    // before the codes go in. Without the clearing, a loop over cases would keep the warehouses of
    // the cases before it.
    void almoxarifados(std::initializer_list<int> codigos) {
        U_QUARN::LimpaClausulaIn(1);
        for (int c : codigos) U_QUARN::InsereClausulaIn(1, data::Variant(c));
    }
};

// Runs Q_Consulta with different warehouses and stock bases and compares complete rows. Available
// boxes may go below zero: product 2001 has 3 boxes in stock against 4 ordered, and -2 is
// expected, not 0.
TEST_F(ConsultasTest, PhysicalRowsPerProductAndCompany) {
    struct Caso {
        const char* id;
        // Goes to the memo, not to a parameter. Warehouses 901 to 903 belong to company 1 and 904
        // to company 2, so this list also decides which companies can appear in the result.
        std::initializer_list<int> almoxarifados;
        const char* base;
        // The rows in query order, by product and then by company. An empty list means that the
        // query opens without an error and returns nothing.
        std::vector<Linha> esperado;
    };
    const std::vector<std::string> colunas = {"CODIGO_PRODUTO",   "CODIGO_EMPRESA",
                                              "ESTOQUE_CAIXA",    "PEDIDO_CAIXA",
                                              "DISPONIVEL_CAIXA", "DISPONIVEL_CAIXA_PRODUCAO",
                                              "DESCRICAO_FAMILIA"};
    const Caso casos[] = {
        {"company 1 warehouses",
         {901, 902, 903},
         "F",
         // clang-format off
       {{{"CODIGO_PRODUTO", "1001"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "300"}, {"PEDIDO_CAIXA", "20"},
         {"DISPONIVEL_CAIXA", "250"}, {"DISPONIVEL_CAIXA_PRODUCAO", "270"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "1002"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "80"}, {"PEDIDO_CAIXA", "0"},
         {"DISPONIVEL_CAIXA", "80"}, {"DISPONIVEL_CAIXA_PRODUCAO", "80"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "2001"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "3"}, {"PEDIDO_CAIXA", "4"},
         {"DISPONIVEL_CAIXA", "-2"}, {"DISPONIVEL_CAIXA_PRODUCAO", "-1"}, {"DESCRICAO_FAMILIA", "Embutidos"}}}},
        // clang-format on
        // 2001 is reserved (a candidate), but its stock and reservation lie outside both companies.
        {"two companies give two rows",
         {901, 904},
         "F",
         // clang-format off
       {{{"CODIGO_PRODUTO", "1001"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "300"}, {"PEDIDO_CAIXA", "20"},
         {"DISPONIVEL_CAIXA", "250"}, {"DISPONIVEL_CAIXA_PRODUCAO", "270"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "1001"}, {"CODIGO_EMPRESA", "2"}, {"ESTOQUE_CAIXA", "100"}, {"PEDIDO_CAIXA", "0"},
         {"DISPONIVEL_CAIXA", "100"}, {"DISPONIVEL_CAIXA_PRODUCAO", "100"}, {"DESCRICAO_FAMILIA", "Bovinos"}},
        {{"CODIGO_PRODUTO", "1002"}, {"CODIGO_EMPRESA", "1"}, {"ESTOQUE_CAIXA", "80"}, {"PEDIDO_CAIXA", "0"},
         {"DISPONIVEL_CAIXA", "80"}, {"DISPONIVEL_CAIXA_PRODUCAO", "80"}, {"DESCRICAO_FAMILIA", "Bovinos"}}}},
        // clang-format on
        {"empty memo: key 0 finds only reserved products", {0}, "F", {}},
        {"quota base: no physical row", {901, 902}, "C", {}},
        {"unknown base", {901, 902}, "X", {}},
    };
    // The cases share one database without a transaction around each. That works because the sole
    // thing a case changes is the warehouse selection, and the next case replaces it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        almoxarifados(c.almoxarifados);
        EXPECT_EQ(
            linhas(SqlEstoque::Q_Consulta,
                   {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant(c.base)}},
                   colunas),
            c.esperado);
    }
}

// Checks the order items that Q_ConsultaDetalhe lists behind a product, above all how weights
// become whole boxes. The statements build on each other: later updates change the same demo
// items, so the order of the checks matters.
TEST_F(ConsultasTest, OrderItemsBehindAProduct) {
    almoxarifados({901, 902});
    // A reservation with boxes 0 and weight above 0 shows 1 box; a cut in weight of 2.1 boxes shows
    // 3 boxes, of 2.0 shows 2; an item by weight with average weight 0 counts its boxes with M = 1.
    exec(
        "INSERT INTO QUARN_VEN.ESTOQUE_RESERVADO (ID_ESTOQUE_RESERVADO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PRODUTO_PRINCIPAL, CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO) "
        "VALUES (950, 1, 2, 2, 1, 901, 0, 15.5)");
    // With an average weight of 0, the cut of 4.2 cannot be turned into boxes. The row must still
    // appear, with QTDE_CORTE_NULO null, rather than the query failing on a division by zero.
    exec(
        "UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 4.2, PESO_MEDIO_ESTOQUE = 0 WHERE "
        "SEQUENCIAL_ITEM_PEDIDO = 2");
    const std::vector<std::string> colunas = {"CHAVE",
                                              "QUANTIDADE_PEDIDO_CAIXA",
                                              "QUANTIDADE_PEDIDO_PESO",
                                              "QUANTIDADE_PEDIDO_CAIXA_TOTAL",
                                              "QUANTIDADE_PEDIDO_PESO_TOTAL",
                                              "QTDE_CORTE_NULO",
                                              "SITUACAO",
                                              "VALIDA_COTA_ESTOQUE"};
    // Runs the detail query for one product. Order 0 stands for no restriction to an order:
    // product 1001 gives one row with 0 and none with 2. ID_DISPONIBILIDADE_PRODUTO is not named
    // here, so linhas leaves it null.
    auto detalhe = [&](const char* produto, const char* base, int pedido = 0) {
        return linhas(SqlEstoque::Q_ConsultaDetalhe,
                      // clang-format off
                  {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant(base)},
                   {"SEQUENCIAL_PEDIDO", data::Variant(pedido)}, {"ID_CAMPANHA_FIFO", data::Variant(0)},
                   {"CODIGO_PRODUTO", data::Variant(produto)}},
                      // clang-format on
                      colunas);
    };
    // The key begins with the order and the item, here 1 and 2. The whole row is compared because
    // this one item combines the reservation without boxes, the average weight of 0 and the cut
    // that has no box count.
    EXPECT_EQ(detalhe("1002", "F"), (std::vector<Linha>{{{"CHAVE", "122"},
                                                         {"QUANTIDADE_PEDIDO_CAIXA", "1"},
                                                         {"QUANTIDADE_PEDIDO_PESO", "15,5"},
                                                         {"QUANTIDADE_PEDIDO_CAIXA_TOTAL", "16"},
                                                         {"QUANTIDADE_PEDIDO_PESO_TOTAL", "15,5"},
                                                         {"QTDE_CORTE_NULO", "null"},
                                                         {"SITUACAO", "Aguardando Aprovação"},
                                                         {"VALIDA_COTA_ESTOQUE", "1"}}}));
    // The reference for the checks that follow: the row is there with the default arguments. Each
    // later empty result can then be put down to the one argument that differs, be it the order,
    // the date or the base.
    EXPECT_EQ(detalhe("1001", "F").size(), 1u);
    EXPECT_EQ(detalhe("1001", "F", 2).size(), 0u) << "another order";
    // Called without the lambda because the lambda fixes the date to 2024-04-14. With a null date
    // the limit is the pinned day, 2024-03-15, and the order's delivery on 2024-03-16 falls just
    // after it.
    EXPECT_EQ(linhas(SqlEstoque::Q_ConsultaDetalhe,
                     // clang-format off
                   {{"DATA_ENTREGA", data::Variant::null()}, {"BASE_ESTOQUE_COMERCIAL", data::Variant("F")},
                    {"SEQUENCIAL_PEDIDO", data::Variant(0)}, {"ID_CAMPANHA_FIFO", data::Variant(0)},
                    {"CODIGO_PRODUTO", data::Variant("1001")}},
                     // clang-format on
                     colunas)
                  .size(),
              0u)
        << "an empty delivery date is today: the order delivers tomorrow";
    EXPECT_EQ(detalhe("1001", "C").size(), 0u);

    // The cut is 2.1 * 1.2 = 2.52 in weight. Divided by the average weight of 1.2 that is 2.1
    // boxes, and a box that is only partly cut counts as a full one, so 3 is expected.
    exec(
        "UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 2.1 * 1.2, PESO_MEDIO_ESTOQUE = 1.2, "
        "TIPO_UNIDADE_MEDIDA = 'P' WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    EXPECT_EQ(detalhe("1001", "F").at(0).at("QTDE_CORTE_NULO"), "3");
    // Here 2.4 / 1.2 is exactly 2 boxes, which shows that rounding up adds nothing to a whole
    // number. The average weight and the unit 'P' are still those of the previous update. The
    // access through at(0) throws if the row is missing, so an empty result fails the test
    // cleanly.
    exec(
        "UPDATE QUARN_VEN.ITEM_PEDIDO SET QUANTIDADE_CORTE = 2.4 WHERE SEQUENCIAL_ITEM_PEDIDO = 1");
    EXPECT_EQ(detalhe("1001", "F").at(0).at("QTDE_CORTE_NULO"), "2");
}

// Covers two smaller queries: the campaign list, with its rule for expired campaigns, and the
// refresh of a single grid row. The refresh comes last and relies on the campaign cases having
// been rolled back.
TEST_F(ConsultasTest, CampaignListAndRowRefresh) {
    const auto campanhas =
        linhas(SqlEstoque::QR_CampanhaFIFO,
               {{"CODIGO_EMPRESA", data::Variant(1)}, {"DATA_ENTREGA", data::Variant::null()}},
               {"ID_CAMPANHA_FIFO", "DESCRICAO"});
    // The list starts with a row 0 named "Nenhuma" that stands for no campaign, and each
    // description carries its number in front. Both rows form the baseline for the row counts in
    // the loop below.
    EXPECT_EQ(campanhas, (std::vector<Linha>{{{"ID_CAMPANHA_FIFO", "0"}, {"DESCRICAO", "Nenhuma"}},
                                             {{"ID_CAMPANHA_FIFO", "901"},
                                              {"DESCRICAO", "(901)Queima de estoque"}}}));

    // An expired campaign is listed while an open item of it leaves the stock: shipped by load list
    // on an order not yet shipped, or in mode B when the ICMS group of the product, the order's
    // category and the customer's region say the sale takes stock out.
    struct Caso {
        const char* id;
        // Runs after the set-up shared by the cases, so it can override it. The load list cases
        // replace mode 'B' with 'L' this way, and an empty list keeps mode 'B' as it is.
        std::vector<std::string> preparo;
        bool listada;
    };
    // Stops right before the value of GERA_SAIDA_ESTOQUE. A case completes the statement by
    // appending "1" or "0" and then deOrdem. Group 5 has to be the group that the loop gives to
    // the product, otherwise the row would not apply to it.
    const char* icms =
        "INSERT INTO QUARN_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "ID_GRUPO_ICMS, DESTINO, GERA_SAIDA_ESTOQUE) "
        "SELECT 901, P.SEQUENCIAL_CATEGORIA_PEDIDO, 5, TO_CHAR(E.CODIGO_REGIAO_UF), ";
    // Reads the category from order 1 and the region from its customer's state, so the ICMS row
    // fits the order whatever values the demo data holds. If this join found nothing, the insert
    // would add no row and the case that expects the campaign would fail.
    const std::string deOrdem =
        " FROM QUARN_VEN.PEDIDO P, QUARN_FIN.CLIENTE CL, QUARN_MAT.ESTADO E "
        "WHERE P.SEQUENCIAL_PEDIDO = 1 AND CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND E.UF = CL.UF";
    const Caso casos[] = {
        {"other mode",
         {"UPDATE QUARN_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'N' WHERE SEQUENCIAL_ITEM_PEDIDO = 1"},
         false},
        {"load list, order not shipped",
         {"UPDATE QUARN_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 1"},
         true},
        {"load list, order shipped",
         {"UPDATE QUARN_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 1",
          "UPDATE QUARN_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 1"},
         false},
        // clang-format off
      {"mode B without an ICMS row", {}, false},
      {"mode B, the sale leaves the stock", {std::string(icms) + "1" + deOrdem}, true},
      {"mode B, the sale keeps the stock", {std::string(icms) + "0" + deOrdem}, false},
        // clang-format on
    };
    // Each case runs in its own transaction, since campaign 902, the changed item and the shipped
    // order must not reach the next case or the refresh check after the loop. EXPECT_EQ carries on
    // after a failure, so the rollback is reached then too; an ASSERT would return before it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        db.connection().begin();
        // Campaign 902 ended on 2024-01-31, well before the pinned day of 2024-03-15. Its validity
        // alone does not list it, so when it shows up, the open item linked to it is the reason.
        exec(
            "INSERT INTO QUARN_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, ID_FAIXA_FIFO, "
            "DESCRICAO, "
            "DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) VALUES (902, 1, 2, 'Antiga', DATE "
            "'2024-01-01', DATE '2024-01-31')");
        // Links item 1 of order 1 to the expired campaign and sets mode 'B' as the starting point.
        // This must come before the case's own statements, which may change the mode again.
        exec(
            "UPDATE QUARN_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 902, MODO_EMBARQUE = 'B' WHERE "
            "SEQUENCIAL_ITEM_PEDIDO = 1");
        exec("UPDATE QUARN_VEN.PRODUTO SET ID_GRUPO_ICMS = 5 WHERE SEQUENCIAL_PRODUTO = 1");
        for (const std::string& sql : c.preparo) exec(sql);
        // Two rows are "Nenhuma" and campaign 901; a third means that 902 is listed. Just the
        // count is compared, as 902 is the one campaign the loop adds.
        EXPECT_EQ(linhas(SqlEstoque::QR_CampanhaFIFO,
                         {{"CODIGO_EMPRESA", data::Variant(1)}, {"DATA_ENTREGA", kEntrega}},
                         {"ID_CAMPANHA_FIFO"})
                      .size(),
                  c.listada ? 3u : 2u);
        db.connection().rollback();
    }

    // The warehouses span both companies on purpose. With this selection the full search gives
    // product 1001 one row per company, so a refresh that ignored CODIGO_EMPRESA would return more
    // than the one row expected here.
    almoxarifados({901, 904});
    const auto linha = linhas(SqlEstoque::Q_AtualizaGrid,
                              {{"CODIGO_MATERIAL", data::Variant(901)},
                               {"DATA_ENTREGA", kEntrega},
                               {"SEQUENCIAL_PRODUTO", data::Variant(1)},
                               {"CODIGO_EMPRESA", data::Variant(1)}},
                              {"ESTOQUE_CAIXA", "PEDIDO_CAIXA", "DISPONIVEL_CAIXA"});
    EXPECT_EQ(linha,
              (std::vector<Linha>{
                  {{"ESTOQUE_CAIXA", "300"}, {"PEDIDO_CAIXA", "20"}, {"DISPONIVEL_CAIXA", "250"}}}))
        << "only the focused product and company, as a new search gives it";
}

}  // namespace

namespace {

// Quotas of company 1 for the pinned day: product 1001 (quota 11) with quota, campaign and sold
// figures, product 2001 (quota 12) with nothing at all, and the campaign 901's own quota (21).
class ConsultasCotaTest : public ConsultasTest {
  protected:
    // Runs after the base fixture's constructor, so the connection and the demo data are already
    // there. The rows are written before any test opens a transaction, and a rollback inside a
    // case therefore leaves them in place. Both quota headers carry the pinned day, 2024-03-15.
    ConsultasCotaTest() {
        exec(
            "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, "
            "CODIGO_EMPRESA, DATA, "
            "ID_CAMPANHA_FIFO) VALUES (1, 1, DATE '2024-03-15', NULL)");
        exec(
            "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, "
            "CODIGO_EMPRESA, DATA, "
            "ID_CAMPANHA_FIFO) VALUES (2, 1, DATE '2024-03-15', 901)");
        // The figures are boxes and weight of the quota, then of the campaign, then of what is
        // sold. The balance in boxes is 50 - 5 - 10 = 35. The balance in weight is 60 - 12 = 48:
        // the campaign's weight of 6 is not taken off.
        produtoCota(11, 1, 1, "50, 60, 5, 6, 10, 12");
        produtoCota(12, 1, 3, "0, 0, 0, 0, 0, 0");
        // The figures left NULL are expected as 0 in the result, so this quota shows its full 30
        // boxes as balance.
        produtoCota(21, 2, 1, "30, NULL, NULL, NULL, NULL, NULL");
        // The starting settings are quotas by product and a quota of the day itself. Cases switch
        // them to 'R' for quotas by region or to 'U' for the last quota on or before today.
        exec(
            "UPDATE QUARN_VEN.PARAMETROS SET COTA_ESTOQUE_SEGMENTAR = 'P', TIPO_VALIDACAO_COTA = "
            "'D'");
    }
    // Pastes figuras into the statement as it stands, which is how a caller can pass NULL. It must
    // hold six values in the order of the columns. The product is given by its sequence number,
    // not its code: 1 is product 1001 and 3 is product 2001.
    void produtoCota(int id, int cabecalho, int produto, const std::string& figuras) {
        exec(
            "INSERT INTO QUARN_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, "
            "ID_DISPONIBILIDADE_VENDA, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, QUANTIDADE_CAMPANHA, PESO_CAMPANHA, "
            "QUANTIDADE_VENDA, PESO_VENDA) "
            "VALUES (" +
            std::to_string(id) + ", " + std::to_string(cabecalho) + ", " + std::to_string(produto) +
            ", " + figuras + ")");
    }
};

// Reads Q_Consulta in base "C", where a row is a quota and not a stock position. Each case changes
// settings or data for itself and compares the one row expected, or none.
TEST_F(ConsultasCotaTest, QuotaRowsPerCase) {
    struct Caso {
        const char* id;
        std::vector<std::string> preparo;
        // For campaign and region alike, 0 means no choice: the quota without a campaign, and the
        // sales of all regions together.
        int campanha = 0;
        int regiao = 0;
        std::vector<Linha> esperado;
    };
    const std::vector<std::string> colunas = {"ID_DISPONIBILIDADE_PRODUTO",
                                              "COTA_CAIXA",
                                              "COTA_PESO",
                                              "COTA_CAIXA_CAMPANHA",
                                              "COTA_PESO_CAMPANHA",
                                              "COTA_CAIXA_VENDA",
                                              "COTA_PESO_VENDA",
                                              "COTA_CAIXA_DISPONIVEL",
                                              "COTA_PESO_DISPONIVEL",
                                              "PRECO_MEDIO",
                                              "ESTOQUE_CAIXA"};
    // Builds the expected row from values in the order of colunas and fills the missing ones at
    // the end with "0". Nine values thus also demand an average price of 0 and a physical stock of
    // 0, although product 1001 has 300 boxes. A null has to be written out as "null".
    auto linha = [&](std::vector<std::string> v) {
        Linha l;
        for (std::size_t i = 0; i < colunas.size(); ++i) l[colunas[i]] = i < v.size() ? v[i] : "0";
        return std::vector<Linha>{l};
    };
    // The fixture issues the orders on 2024-03-14, a day before the pinned clock. Moving order 1
    // to the 15th makes it count among today's sales.
    const char* hoje =
        "UPDATE QUARN_VEN.PEDIDO SET DATA_EMISSAO = DATE '2024-03-15' WHERE SEQUENCIAL_PEDIDO = 1";
    // The first statement switches to quotas by region; the other two record 8 boxes sold in
    // region 7 and 3 in region 9. All regions together give 11 sold and a balance of 50 - 11 = 39,
    // region 7 alone gives 8 and 42. The 5 campaign boxes do not lower this balance.
    const char* regioes[] = {"UPDATE QUARN_VEN.PARAMETROS SET COTA_ESTOQUE_SEGMENTAR = 'R'",
                             "INSERT INTO QUARN_VEN.DISPONIBILIDADE_REGIAO "
                             "(ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, "
                             "SEQUENCIAL_REGIAO_VENDA, VENDIDO) VALUES (1, 11, 7, 8)",
                             "INSERT INTO QUARN_VEN.DISPONIBILIDADE_REGIAO "
                             "(ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO, "
                             "SEQUENCIAL_REGIAO_VENDA, VENDIDO) VALUES (2, 11, 9, 3)"};
    // Some figures worked out: 4 reserved campaign boxes raise 5 to 9 and the campaign weight to 6
    // + 4 * 1.2 = 10.8, leaving 50 - 9 - 10 = 31 boxes. By region, 20 boxes sold today weigh 24,
    // so the balance is 1.2 - 24 = -22.8. A quota dated 2024-03-12 is found with 'U' but not with
    // 'D', and the one of 2024-03-18 is passed over as still to come.
    const Caso casos[] = {
        // The quota of 2001 (0 boxes, nothing sold) is not listed.
        {"by product", {}, 0, 0, linha({"11", "50", "60", "5", "6", "10", "12", "35", "48"})},
        // 20 pieces of 1.2 kg at 64.90 issued today.
        {"today's orders give the average price",
         {hoje},
         0,
         0,
         linha({"11", "50", "60", "5", "6", "10", "12", "35", "48", "64,9"})},
        {"today's orders without weight: average price 0",
         {hoje,
          "UPDATE QUARN_VEN.ITEM_PEDIDO SET PESO_MEDIO_ESTOQUE = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = "
          "1"},
         0,
         0,
         linha({"11", "50", "60", "5", "6", "10", "12", "35", "48", "0"})},
        {"campaign reservations count with the campaign and the balance",
         {"UPDATE QUARN_VEN.PARAMETROS SET FIFO_DESCONTAR_QTD_RESERVADA = 1",
          "INSERT INTO QUARN_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO_ITEM, ID_CAMPANHA_FIFO, "
          "SEQUENCIAL_PRODUTO, "
          "QUANTIDADE_DISPONIVEL) VALUES (1, 901, 1, 4)"},
         0,
         0,
         linha({"11", "50", "60", "9", "10,8", "10", "12", "31", "48"})},
        {"a chosen campaign reads its own quota",
         {},
         901,
         0,
         linha({"21", "30", "0", "0", "0", "0", "0", "30", "0"})},
        // Quota weight is the stock's average weight (360 kg / 300 boxes); sold boxes come from the
        // regions; nothing sold today leaves the whole weight as balance.
        {"by region, all regions",
         {regioes[0], regioes[1], regioes[2]},
         0,
         0,
         linha({"11", "50", "1,2", "5", "6", "11", "0", "39", "1,2"})},
        {"by region, one region",
         {regioes[0], regioes[1], regioes[2]},
         0,
         7,
         linha({"11", "50", "1,2", "5", "6", "8", "0", "42", "1,2"})},
        {"by region, sold today",
         {regioes[0], regioes[1], regioes[2], hoje},
         0,
         0,
         linha({"11", "50", "1,2", "5", "6", "11", "24", "39", "-22,8", "64,9"})},
        {"by region, stock without boxes: no average weight",
         {regioes[0],
          "UPDATE QUARN_MAT.SALDO_ESTOQUE SET QUANTIDADE_ESTOQUE = 0 WHERE SEQUENCIAL_PRODUTO = 1"},
         0,
         0,
         linha({"11", "50", "null", "5", "6", "0", "0", "50", "0"})},
        {"last quota on or before today",
         {"UPDATE QUARN_VEN.PARAMETROS SET TIPO_VALIDACAO_COTA = 'U'",
          "UPDATE QUARN_VEN.DISPONIBILIDADE_VENDA SET DATA = DATE '2024-03-12' WHERE "
          "ID_DISPONIBILIDADE_VENDA = 1",
          "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, "
          "DATA) "
          "VALUES (3, 1, DATE '2024-03-18')"},
         0,
         0,
         linha({"11", "50", "60", "5", "6", "10", "12", "35", "48"})},
        {"quota of the day missing",
         {"UPDATE QUARN_VEN.DISPONIBILIDADE_VENDA SET DATA = DATE '2024-03-12' WHERE "
          "ID_DISPONIBILIDADE_VENDA = 1"},
         0,
         0,
         {}},
        {"company without a chosen warehouse", {"DELETE FROM QUARN.CLAUSULA_IN"}, 0, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        db.connection().begin();
        // Comes before the case's own statements because the last case deletes the selection
        // again. In the opposite order that delete would have no effect and the case would find a
        // quota row.
        almoxarifados({901, 904});
        for (const std::string& sql : c.preparo) exec(sql);
        EXPECT_EQ(linhas(SqlEstoque::Q_Consulta,
                         // clang-format off
                     {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant("C")},
                      {"ID_CAMPANHA_FIFO", data::Variant(c.campanha)}, {"SEQUENCIAL_REGIAO_VENDA", data::Variant(c.regiao)},
                      {"SEQUENCIAL_SETOR_VENDA", data::Variant(0)}},
                         // clang-format on
                         colunas),
                  c.esperado);
        db.connection().rollback();
    }
    // The selection is made afresh because the loop's last case had emptied it and its transaction
    // is gone. These warehouses give the same three physical rows as in the first test, so a quota
    // row slipping into base "F" would raise the count.
    almoxarifados({901, 904});
    EXPECT_EQ(linhas(SqlEstoque::Q_Consulta,
                     {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant("F")}},
                     {"ID_DISPONIBILIDADE_PRODUTO"})
                  .size(),
              3u)
        << "the physical base lists no quota row";
}

// Checks base "C" of the detail query, which finds order items through their link to a quota in
// DISPONIBILIDADE_VENDIDA instead of through reservations. Quota 11 gets two items from two
// orders.
TEST_F(ConsultasCotaTest, OrderItemsSoldAgainstAQuota) {
    almoxarifados({901});
    exec(
        "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDIDA (ID_DISPONIBILIDADE_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (11, 1)");
    exec(
        "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDIDA (ID_DISPONIBILIDADE_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (11, 4)");
    exec(
        "INSERT INTO QUARN_VEN.DISPONIBILIDADE_VENDIDA (ID_DISPONIBILIDADE_PRODUTO, "
        "SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (21, 3)");
    // Marks order 3 as invoiced, which the result shows as "Faturado". The order must stay in the
    // list, because its boxes were still sold against the quota.
    exec("UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 3");
    const std::vector<std::string> colunas = {"CHAVE",
                                              "SITUACAO",
                                              "QUANTIDADE_PEDIDO_CAIXA",
                                              "QUANTIDADE_PEDIDO_PESO",
                                              "QUANTIDADE_EXPEDIDO_CAIXA",
                                              "QUANTIDADE_EXPEDIDO_PESO",
                                              "QUANTIDADE_PEDIDO_CAIXA_TOTAL"};
    // Unlike the lambda of the same name in the earlier test, this one also binds the quota. The
    // date, order 0 and product 1001 stay fixed, so the base and the quota are what tells the
    // calls apart.
    auto detalhe = [&](const char* base, int cota) {
        return linhas(SqlEstoque::Q_ConsultaDetalhe,
                      // clang-format off
                  {{"DATA_ENTREGA", kEntrega}, {"BASE_ESTOQUE_COMERCIAL", data::Variant(base)},
                   {"SEQUENCIAL_PEDIDO", data::Variant(0)}, {"ID_CAMPANHA_FIFO", data::Variant(0)},
                   {"CODIGO_PRODUTO", data::Variant("1001")}, {"ID_DISPONIBILIDADE_PRODUTO", data::Variant(cota)}},
                      // clang-format on
                      colunas);
    };
    // Item 4 was shipped outside a load list (mode B): its own shipped figures; its weight is the
    // original pieces at the stock's average weight. Invoiced orders are listed too.
    EXPECT_EQ(detalhe("C", 11), (std::vector<Linha>{{{"CHAVE", "11"},
                                                     {"SITUACAO", "Aguardando Aprovação"},
                                                     // clang-format off
                                 {"QUANTIDADE_PEDIDO_CAIXA", "20"}, {"QUANTIDADE_PEDIDO_PESO", "24"},
                                 {"QUANTIDADE_EXPEDIDO_CAIXA", "0"}, {"QUANTIDADE_EXPEDIDO_PESO", "0"},
                                 {"QUANTIDADE_PEDIDO_CAIXA_TOTAL", "20"}},
                                {{"CHAVE", "34"}, {"SITUACAO", "Faturado"}, {"QUANTIDADE_PEDIDO_CAIXA", "10"},
                                 {"QUANTIDADE_PEDIDO_PESO", "12"}, {"QUANTIDADE_EXPEDIDO_CAIXA", "10"},
                                                     // clang-format on
                                                     {"QUANTIDADE_EXPEDIDO_PESO", "12,4"},
                                                     {"QUANTIDADE_PEDIDO_CAIXA_TOTAL", "20"}}}));
    EXPECT_EQ(detalhe("C", 21).size(), 0u) << "sold against another quota product";
    // The quota is bound here as well but has no influence: base "F" goes by reservations, and
    // item 4, which quota 11 lists in base "C", does not appear.
    EXPECT_EQ(detalhe("F", 11).size(), 1u) << "the physical base lists the reserved item only";
    EXPECT_EQ(detalhe("X", 11).size(), 0u);
}

}  // namespace
