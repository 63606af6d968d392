// The order's items as the order form reads them: every derived column of one item of each kind,
// against values worked by hand.
#include <gtest/gtest.h>

#include <map>

#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;

// Each test seeds the order and its items first, then reads them through the real order form, so
// the expected values cover the form's own queries and not just the tables.
class ItensPedido : public OrderFormTest {
  protected:
    // Reads the named columns of every item row, keyed by item.
    std::map<int, std::map<std::string, std::string>> leItens(
        const std::string& numero, const std::vector<std::string>& colunas) {
        // Filled by reference from inside the form's script. The texts are copied out before the
        // form closes, so the caller can compare them after the dataset is gone.
        std::map<int, std::map<std::string, std::string>> r;
        // The list is opened on the first call and reused afterwards, but the order form is opened
        // anew each time. A second leItens in one test therefore sees changes made to the database
        // in between.
        abrePedido(numero, [&](TF_DigitacaoPedidoDetalhe& f) {
            for (f.Q_Item_Pedido.first(); !f.Q_Item_Pedido.eof(); f.Q_Item_Pedido.next()) {
                // Keyed by the item's own number, so lookups don't depend on the order in which
                // the query returns the rows.
                auto& linha = r[f.Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInteger()];
                for (const std::string& c : colunas)
                    linha[c] = f.Q_Item_Pedido.fieldByName(c).value().toText();
            }
            // The script has to end the showing itself, and this click does so.
            user.click(*f.B_Sair);
        });
        return r;
    }
};

TEST_F(ItensPedido, EveryKindOfItemWithItsDerivedColumns) {
    // Product 1: sold in units, weighed in kilos, 2 kg. Product 3: boxes, net weight 5.
    pedido(1, {{"FECHADO", "0"}});
    item(1, {{"SEQUENCIAL_PRODUTO", "1"}});  // 1 unit of a KG product
    item(1);                                 // 2 other unit
    item(1, {{"SEQUENCIAL_PRODUTO", "1"},
             {"TIPO_UNIDADE_MEDIDA", "'P'"},
             {"QUANTIDADE", "7"},
             {"VALOR_UNITARIO", "30"}});                               // 3 weight
    // The shipped quantity of 8 replaces the ordered 10 in the value and the units, giving 8 x 50
    // = 400, while the expected weight stays at 10 x 5 = 50.
    item(1, {{"EXPEDIDO", "1"}, {"QUANTIDADE_EXPEDIDO", "8"}});        // 4 shipped
    item(1, {{"ROTULO", "'CANCELADO'"}, {"QUANTIDADE", "2"}});         // 5 cancelled
    item(1, {{"SEQUENCIAL_TABELA_PRECO", "2"}, {"QUANTIDADE", "1"}});  // 6 own table
    // The lot hangs on item 4, so items must be inserted in the order of the numbers noted beside
    // them.
    exec(
        "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (1, 4)");
    const auto itens =
        leItens("1", {"TIPO_UNIDADE_MEDIDA", "DESC_UNIDADE", "VALOR_TOTAL", "QUANTIDADE_ITEM",
                      "PESO_ITEM", "PESO_BRUTO", "EXPEDIDO", "NUMERO_TABELA", "DESCRICAO_TABELA",
                      "VALOR_TOTAL_GERAL_PEDIDO", "NUM_LINHA", "SEQUENCIAL_TABELA_PRECO"});
    // The at() lookups below throw on a missing item, so the count is settled first.
    ASSERT_EQ(itens.size(), 6u);
    struct Case {
        int item;
        const char* tipo;
        const char* valor;
        const char* unidades;
        const char* peso;
        const char* pesoBruto;
        const char* lotes;
        const char* tabela;
    } cases[] = {
        // clang-format off
      {1, "UN", "1000", "10", "20", "2", "0", "100"},  // 10 x 2 kg x 50
      {2, "UN", "500", "10", "50", "", "0", "100"},    // 10 x 50; weight by net weight 5
      {3, "KG", "210", "4", "7", "2", "0", "100"},     // 7 kg x 30; 7 / 2 = 3.5 rounds to 4 units
      {4, "UN", "400", "8", "50", "", "1", "100"},     // shipped: 8 of 10 x 50
      {5, "UN", "100", "2", "10", "", "0", "100"},     // cancelled: left out of the order's sum
      {6, "UN", "50", "1", "5", "", "0", "200"},       // own table
        // clang-format on
    };
    for (const Case& c : cases) {
        const auto& l = itens.at(c.item);
        EXPECT_EQ(l.at("TIPO_UNIDADE_MEDIDA"), c.tipo) << c.item;
        // The description follows the unit the form reports, so only the weight item, number 3,
        // reads QUILOS.
        EXPECT_EQ(l.at("DESC_UNIDADE"), std::string(c.tipo) == "UN" ? "UNIDADE" : "QUILOS")
            << c.item;
        EXPECT_EQ(l.at("VALOR_TOTAL"), c.valor) << c.item;
        EXPECT_EQ(l.at("QUANTIDADE_ITEM"), c.unidades) << c.item;
        EXPECT_EQ(l.at("PESO_ITEM"), c.peso) << c.item;
        EXPECT_EQ(l.at("PESO_BRUTO"), c.pesoBruto) << c.item;
        EXPECT_EQ(l.at("EXPEDIDO"), c.lotes) << c.item;
        EXPECT_EQ(l.at("NUMERO_TABELA"), c.tabela) << c.item;
        EXPECT_EQ(l.at("NUM_LINHA"), std::to_string(c.item - 1)) << c.item;
        // The order's sum is repeated on each row, the cancelled item's included. All six values
        // add up to 2260, and leaving out the cancelled 100 gives 2160.
        EXPECT_EQ(l.at("VALOR_TOTAL_GERAL_PEDIDO"), "2160")
            << c.item;  // 1000 + 500 + 210 + 400 + 50
    }
    EXPECT_EQ(itens.at(6).at("DESCRICAO_TABELA"), "Mix");
    // Item 1 was inserted without a table of its own, whereas item 6 keeps its table 2.
    EXPECT_EQ(itens.at(1).at("SEQUENCIAL_TABELA_PRECO"),
              "1");  // the order's table when the item has none
}

TEST_F(ItensPedido, ADollarOrderOfCountry5860RoundsTheQuantitiesFirst) {
    exec(
        "INSERT INTO QUARN_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (9, 'Dólar', "
        "'US$')");
    // Putting the order's price table in the dollar index is not enough to change the rounding:
    // the first reading below still multiplies the full quantity, 1.2346 x 100 = 123.46.
    exec("UPDATE QUARN_VEN.TABELA_PRECO SET CODIGO_INDICE = 9 WHERE SEQUENCIAL_TABELA_PRECO = 1");
    pedido(1, {{"FECHADO", "0"}});
    item(1, {{"QUANTIDADE", "1.2346"}, {"VALOR_UNITARIO", "100"}});
    EXPECT_EQ(leItens("1", {"VALOR_TOTAL"}).at(1).at("VALOR_TOTAL"), "123,46");
    exec("UPDATE QUARN.CONFIG_QUARN SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_ESTRANGEIRA1 = 9");
    // The quantity is now rounded to three places before it is multiplied: 1.2346 becomes 1.235,
    // and 1.235 x 100 = 123.5. Rounding the product instead would have kept 123,46.
    EXPECT_EQ(leItens("1", {"VALOR_TOTAL"}).at(1).at("VALOR_TOTAL"), "123,5");
    // The index is kept at namespace level, so it can still be read after the form has closed.
    EXPECT_EQ(U_DigitacaoPedidoDetalhe::vIndiceDolar, 9);
}

TEST_F(ItensPedido, TheGridShowsTheItemsInTheirDisplayFormatsFromTheFirstOpening) {
    pedido(1, {{"FECHADO", "0"}});
    item(1, {{"QUANTIDADE", "12.5"}, {"VALOR_UNITARIO", "19.5"}});
    item(1, {{"QUANTIDADE", "3"}, {"VALOR_UNITARIO", "1234.25"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        ui::GridTableView& g = *f.cxGridItensDBTableView1;
        // Reads what the grid displays rather than the field values, since the formats are what is
        // tested. Each row ends in a space, which is why the expected text does too.
        auto celulas = [&] {
            std::string s;
            for (int i = 0; i < g.rowCount(); ++i)
                s += g.displayText(i, *f.ColunaItens("QUANTIDADE_ITEM")) + "|" +
                     g.displayText(i, *f.ColunaItens("VALOR_UNITARIO")) + " ";
            return s;
        };
        // The quantity drops its trailing zeros, while the price keeps four decimals and a dot for
        // the thousands: 1234.25 shows as 1.234,2500.
        EXPECT_EQ(celulas(), "12,5|19,5000 3|1.234,2500 ");
        // Reading the items again must not lose the formats, so the same text is expected a second
        // time.
        f.Q_Item_Pedido.refresh();
        EXPECT_EQ(celulas(), "12,5|19,5000 3|1.234,2500 ") << "the items read again";
        user.click(*f.B_Sair);
    });
}

}  // namespace
