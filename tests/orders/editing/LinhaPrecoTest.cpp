// The price line of the order's items: the ceiling check, the minimum prices shown in the grid
// (open orders only, by planned-quantity band in a mix order) and "&Calcular".
#include <gtest/gtest.h>

#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;
using ui::MessageKind;
using ui::ModalResult;

// The tests set up price lines in bands of planned quantity, open the order and compare what the
// form shows, and in one case what it stores. Prices are checked through the grid's text, so their
// four decimals are part of the expectation.
class LinhaPreco : public OrderFormTest {
  protected:
    // A price line of product `produto` on table `tabela` from planned quantity `minima`.
    void linha(int tabela, int produto, double minima, double precoMinimo,
               double precoMinimoTabela = 0) {
        // Every line is released for sale and carries a negotiated minimum weight of 3, the value
        // that the "&Calcular" test later finds on the item.
        exec(
            "INSERT INTO QUARN_VEN.LINHA_PRECO_TABELA (SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE_MINIMA, "
            "VENDA_LIBERADA, PRECO_MINIMO, PRECO_MINIMO_TABELA, PESO_MINIMO_NEGOCIADO) VALUES (" +
            std::to_string(tabela) + ", " + std::to_string(produto) + ", " +
            std::to_string(minima) + ", 1, " + std::to_string(precoMinimo) + ", " +
            std::to_string(precoMinimoTabela) + ", 3)");
    }
    // Joins the minimum prices in grid order with single spaces, so one comparison covers both the
    // values and the row they stand in.
    static std::string precosMinimos(TF_DigitacaoPedidoDetalhe& f) {
        std::string s;
        ui::GridTableView& g = *f.cxGridItensDBTableView1;
        for (int i = 0; i < g.rowCount(); ++i)
            s += (s.empty() ? "" : " ") + g.displayText(i, *f.ColunaItens("PRECO_MINIMO"));
        return s;
    }
};

TEST_F(LinhaPreco, TheCeilingRefusesAPriceAboveTheReleaseOrTheCeiling) {
    // Category 2 now needs approval, which sets order 2 apart from order 1 in the cases below.
    exec(
        "UPDATE QUARN_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S' WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = 2");
    pedido(1, {{"FECHADO", "0"}});
    item(1);
    pedido(2, {{"FECHADO", "0"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", "2"}});
    item(2);
    struct Case {
        const char* pedido;
        const char* calculo;
        // The price, the released price and the ceiling, in the order ValidaPrecoMaximo takes
        // them. A release of 0 counts as none: 12 against a release of 11 is refused naming 11,
        // and against no release and a ceiling of 10 it is refused naming 10.
        double v, l, m;
        const char* aviso;  // "" when the price passes
        // Kept apart from the warning because the two can differ: under METODO_O an order that
        // needs approval gets the warning but the price is let through, while under METODO_A the
        // same price is refused.
        bool recusa;
    } cases[] = {
        // clang-format off
      {"1", "METODO_A", 12, 15, 10, "", false},                    // the release replaces the ceiling
      {"1", "METODO_A", 12, 11, 10, "O valor máximo permitido é de R$ 11,0000", true},
      {"1", "METODO_A", 10, 0, 0, "O valor máximo permitido é de R$ 0,0000", true},  // no ceiling in the line
      {"1", "METODO_A", 10.00004, 0, 10, "", false},               // equal once rounded to 4 places
      {"1", "METODO_A", 0, 0, 5, "", false},                       // no price yet
        // clang-format on
        {"2", "METODO_O", 12, 0, 10,
         "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!", false},
        {"2", "METODO_A", 12, 0, 10, "O valor máximo permitido é de R$ 10,0000", true},
        {"1", "METODO_O", 12, 0, 1234.5, "", false},
    };
    for (const Case& c : cases) {
        // Set before the order is opened, so that each case runs in a form opened under its own
        // calculation method.
        exec(std::string("UPDATE QUARN.CONFIG_QUARN SET CALCULO_FATURAMENTO = '") + c.calculo +
             "'");
        abrePedido(c.pedido, [&](TF_DigitacaoPedidoDetalhe& f) {
            // The expected message has to be queued before the call that raises it.
            if (*c.aviso != '\0') user.expectMessage(MessageKind::Warning, c.aviso);
            bool recusou = false;
            try {
                // A refusal arrives as ui::Abort and a passing price simply returns. The exception
                // is caught here so that the script goes on to close the form.
                f.ValidaPrecoMaximo(c.v, c.l, c.m);
            } catch (const ui::Abort&) {
                recusou = true;
            }
            EXPECT_EQ(recusou, c.recusa) << c.pedido << " " << c.v << " " << c.l << " " << c.m;
            // Nothing left pending means the queued warning was really shown.
            EXPECT_EQ(user.pending(), 0u) << c.v << " " << c.l << " " << c.m;
            user.click(*f.B_Sair);
        });
    }
}

TEST_F(LinhaPreco, AnItemOfAFifoCampaignPassesTheCeiling) {
    pedido(1, {{"FECHADO", "0"}});
    // The campaign is set on the item, not passed to the check, so the form has to find it from
    // the order's item. Price 12 over a ceiling of 10 with no release would otherwise be too high.
    item(1, {{"ID_CAMPANHA_FIFO", "7"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        f.ValidaPrecoMaximo(12, 0, 10);
        user.click(*f.B_Sair);
    });
}

// The grid should show 12.34 for product 3, 7.5 for product 1 and 0 for product 2, in the order
// the items were inserted.
TEST_F(LinhaPreco, OpenOrdersShowTheMinimumPriceOfEachItem) {
    linha(1, 3, 0, 12.34);
    linha(1, 1, 0, 7.5);
    pedido(1, {{"FECHADO", "0"}});
    item(1);
    item(1, {{"SEQUENCIAL_PRODUTO", "1"}});
    item(1, {{"SEQUENCIAL_PRODUTO", "2"}});  // no line: the product is not on the table
    // Order 2 is left closed, and its item is product 3, which does have a price line. The 0,0000
    // expected for it therefore comes from the order's state and not from a missing line.
    pedido(2);
    item(2);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(precosMinimos(f), "12,3400 7,5000 0,0000");
        // Filling in the minimum prices must leave the dataset neither in edit nor with changes
        // waiting to be saved.
        EXPECT_EQ(f.Q_Item_Pedido.state(), data::DatasetState::Browse);
        EXPECT_FALSE(f.Q_Item_Pedido.updatesPending()) << "the grid's values are not the item's";
        user.click(*f.B_Sair);
    });
    abrePedido("2", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(precosMinimos(f), "0,0000") << "a closed order shows none";
        user.click(*f.B_Sair);
    });
}

TEST_F(LinhaPreco, AMixOrderPricesByThePlannedQuantityAndCalcularAsksFirst) {
    // Table 2 negotiates the quantity per order: from 100 units product 3 costs at least 9,
    // below that 10. The order plans 100 and has 80.
    linha(2, 3, 0, 10, 11);
    linha(2, 3, 100, 9, 9.5);
    pedido(1, {{"FECHADO", "0"}, {"SEQUENCIAL_TABELA_PRECO", "2"}, {"QUANTIDADE_PREVISTA", "100"}});
    item(1, {{"QUANTIDADE", "80"}});
    abreLista();
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_TRUE(f.pnlQuantidadePrevista->isVisible());
        // Planned less ordered: 100 - 80 = 20.
        EXPECT_EQ(lista->MainTable.fieldByName("RESTANTE_MIX_PRODUTO").asFloat(), 20);
        // While the order is only shown, the planned 100 picks the band, so the price is 9 even
        // though the items add up to 80.
        EXPECT_EQ(precosMinimos(f), "9,0000");
        EXPECT_TRUE(f.btnCalcular->isEnabled());

        const std::string pergunta =
            "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a "
            "quantidade prevista e "
            "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
            "quantidade prevista).";
        user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::No);
        user.click(*f.btnCalcular);
        // Read from the database, to prove that answering No left the stored price at 50.
        EXPECT_EQ(conn()
                      .execute("SELECT VALOR_UNITARIO FROM QUARN_VEN.ITEM_PEDIDO")
                      .rows[0][0]
                      .asDouble(),
                  50);

        user.expectMessage(MessageKind::Confirmation, pergunta, ModalResult::Yes);
        user.click(*f.btnCalcular);
        // Yes lowers the planned quantity to the 80 actually ordered, which leaves 80 - 80 = 0
        // still to come.
        EXPECT_EQ(lista->MainTable.fieldByName("QUANTIDADE_PREVISTA").asFloat(), 80);
        EXPECT_EQ(lista->MainTable.fieldByName("RESTANTE_MIX_PRODUTO").asFloat(), 0);
        user.click(*f.B_Sair);
    });
    const auto r = conn().execute(
        "SELECT VALOR_UNITARIO, VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO, "
        "PESO_MINIMO_NEGOCIADO FROM "
        "QUARN_VEN.ITEM_PEDIDO");
    // With 80 planned, the line starting at 0 applies. Its minimum of 10 replaces the item's price
    // of 50 and is also stored as the minimum, and its table minimum of 11 goes to the table
    // price.
    EXPECT_EQ(r.rows[0][0].asDouble(), 10) << "80 units are below the band of 100";
    EXPECT_EQ(r.rows[0][1].asDouble(), 11);
    EXPECT_EQ(r.rows[0][2].asDouble(), 10);
    EXPECT_EQ(r.rows[0][3].asDouble(), 3);
    EXPECT_EQ(
        conn().execute("SELECT QUANTIDADE_PREVISTA FROM QUARN_VEN.PEDIDO").rows[0][0].asDouble(),
        80);
}

TEST_F(LinhaPreco, LeavingThePlannedQuantityPricesTheItemsAgain) {
    linha(2, 3, 0, 10);
    linha(2, 3, 100, 9);
    pedido(1, {{"FECHADO", "0"}, {"SEQUENCIAL_TABELA_PRECO", "2"}, {"QUANTIDADE_PREVISTA", "100"}});
    item(1, {{"QUANTIDADE", "80"}});
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(precosMinimos(f), "9,0000");
        // Typing alone is not the trigger under test: the remainder and the prices are checked
        // after the focus has moved to another field.
        user.type(*f.edtQuantidadePrevista, "120");
        user.focus(*f.DBEdit3);
        // 120 - 80 = 40, and 120 is still in the band from 100, so the price below stays at 9.
        EXPECT_EQ(lista->MainTable.fieldByName("RESTANTE_MIX_PRODUTO").asFloat(), 40);
        EXPECT_EQ(precosMinimos(f), "9,0000");
        user.type(*f.edtQuantidadePrevista, "50");
        user.focus(*f.DBEdit3);
        // 50 - 80 would be -30, which is held at 0.
        EXPECT_EQ(lista->MainTable.fieldByName("RESTANTE_MIX_PRODUTO").asFloat(), 0)
            << "never below 0";
        EXPECT_EQ(precosMinimos(f), "10,0000") << "the items' 80 are below the band of 100";
        // The typed quantity has not been saved, so leaving asks about it. The answer is queued
        // before the click because the question comes up during it.
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::No);
        user.click(*f.B_Sair);
    });
}

}  // namespace
