// The items toolbar as the items' cursor moves, and the drawing of the items grid.
#include <gtest/gtest.h>

#include "tests/orders/editing/OrderFormFixture.h"

namespace {

using orders::testing::OrderFormTest;
using U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe;

class BarraItens : public OrderFormTest {
  protected:
    // An UPDATE changes just the rows that exist, so the parameter is switched on after the base
    // set-up has run.
    void SetUp() override {
        OrderFormTest::SetUp();
        exec("UPDATE QUARN_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    }

    // "add change delete cut list" as 0/1, after the cursor moves to the last item.
    std::string estados(TF_DigitacaoPedidoDetalhe& f) {
        user.act(&f, [&] { f.Q_Item_Pedido.last(); });
        auto b = [](bool v) { return v ? '1' : '0'; };
        // The braces build the string from five separate characters, so a mismatch in a case
        // prints as two short patterns whose position names the button.
        return std::string{b(f.B_Adiciona->isEnabled()), b(f.B_Altera->isEnabled()),
                           b(f.B_Exclui->isEnabled()), b(f.btnCortarProdutoPedido->isEnabled()),
                           b(f.btnListaCortesProdutos->isEnabled())};
    }
};

// The patterns read by position: 11000 leaves add and change, 01100 leaves change and delete,
// 01000 leaves change alone. The METODO_C case has the same shipped item that gives 11000 in the
// second case, yet expects 11111.
TEST_F(BarraItens, TheCursorSetsTheToolbarByTheOrdersBranch) {
    struct Caso {
        const char* nome;
        const char* forma;    // forma_faturamento
        const char* calculo;  // CALCULO_FATURAMENTO
        const char* origem;
        const char* pedido;      // extra header columns
        bool itemExpedido;       // the last item has batch rows
        const char* esperado;    // add change delete cut list
        const char* itens = "";  // extra item columns
    };
    const Caso casos[] = {
        {"open order, item free", "N", "", "CA", "", false, "11111"},
        {"open order, shipped item", "N", "", "CA", "", true, "11000"},
        {"derived order", "N", "", "CA", "SEQUENCIAL_PEDIDO_ORIGEM = 99", false, "01000"},
        {"METODO_C keeps the form's states", "N", "METODO_C", "CA", "", true, "11111"},
        {"bulletin order", "N", "", "BO", "", false, "01100"},
        {"R: no seal from CA", "R", "", "CA", "", false, "11111"},
        {"R: no seal, shipped item", "R", "", "CA", "", true, "11000"},
        {"R: bulletin order", "R", "", "BO", "", false, "01100"},
        {"R: a bulletin order being shipped is open", "R", "", "BO", "", false, "11111",
         "MODO_EMBARQUE = 'B'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Batch rows go before items and items before the order, children ahead of their parents.
        // Order 1 is then built anew, so no batch row of an earlier case can make an item count as
        // shipped.
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO_LOTE");
        exec("DELETE FROM QUARN_VEN.ITEM_PEDIDO");
        exec("DELETE FROM QUARN_VEN.PEDIDO");
        exec(std::string("UPDATE QUARN.CONFIG_QUARN SET FORMA_FATURAMENTO = '") + c.forma +
             "', CALCULO_FATURAMENTO = '" + c.calculo + "'");
        pedido(1, {{"FECHADO", "0"}});
        // The first character is tested because an empty text would leave an UPDATE with nothing
        // after SET, which is not valid SQL.
        if (*c.pedido) exec(std::string("UPDATE QUARN_VEN.PEDIDO SET ") + c.pedido);
        item(1);
        // The second item is the one the cursor lands on in estados, and the batch row below is
        // tied to it through ultimoItem.
        item(1);
        if (*c.itens) exec(std::string("UPDATE QUARN_VEN.ITEM_PEDIDO SET ") + c.itens);
        if (c.itemExpedido)
            exec(
                "INSERT INTO QUARN_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                "SEQUENCIAL_ITEM_PEDIDO) VALUES (1, " +
                std::to_string(ultimoItem) + ")");
        // The list is opened in the first case and kept for the others, so the origin must be set
        // again for each case, before its order is opened.
        if (lista == nullptr) abreLista();
        lista->origem = c.origem;
        abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
            EXPECT_EQ(estados(f), c.esperado);
            user.click(*f.B_Sair);
        });
    }
}

TEST_F(BarraItens, RowsAreDrawnByTheirItemsState) {
    pedido(1, {{"FECHADO", "0"}});
    item(1);                                                    // plain
    item(1, {{"ROTULO", "'CANCELADO'"}});                       // cancelled
    item(1, {{"QUANTIDADE", "0"}, {"QUANTIDADE_CORTE", "3"}});  // cut to nothing
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        auto& v = *f.cxGridItensDBTableView1;
        auto& coluna = v.column(0);
        // With the cursor on row 0, that row shows the selection's colours, and rows 1 and 2 show
        // the font colour of their own state: red for cancelled, green for a quantity cut to zero.
        user.act(&f, [&] { f.Q_Item_Pedido.first(); });
        const ui::CellStyle selecionada = v.contentStyle(0, coluna);
        EXPECT_EQ(selecionada.fontColor, ui::colors::White);
        EXPECT_EQ(selecionada.color, ui::Color{6956042});
        EXPECT_EQ(v.contentStyle(1, coluna).fontColor, ui::colors::Red);
        EXPECT_EQ(v.contentStyle(2, coluna).fontColor, ui::colors::Green);
        EXPECT_FALSE(f.pnlMensagemGrid->isVisible());
        user.click(*f.B_Sair);
    });
}

}  // namespace

namespace {

TEST_F(BarraItens, ThePopUpChangesTheItemAndKeepsTheAddAndDeleteKeys) {
    pedido(1, {{"FECHADO", "0"}});
    item(1);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.Adiciona2->shortCut().toText(), "Ins");
        EXPECT_EQ(f.Exclui2->shortCut().toText(), "Ctrl+Del");
        EXPECT_EQ(f.EntradaMenuItens(1)->caption(), "&Modifica");
        // The modal's script is registered before the click that opens it, since the click does
        // not come back until the modal has been closed.
        user.expectModal("F_DigitacaoPedidoDetalheProduto", [&](ui::Form& item) {
            EXPECT_EQ(f.Q_Item_Pedido.state(), data::DatasetState::Edit);
            // Nothing is typed in the item form, yet closing it asks whether to save, because
            // opening it has already put the item in edit. The No answer drops that edit, so the
            // order form can be left without a question.
            user.expectMessage(ui::MessageKind::Confirmation,
                               "Dados alterados. Deseja gravar o registro?", ui::ModalResult::No);
            user.close(item);
        });
        user.click(*f.EntradaMenuItens(1));
        user.click(*f.B_Sair);
    });
}

}  // namespace

namespace {

TEST_F(BarraItens, TheItemsCountHintShowsOncePerRowAndHidesOnLeave) {
    pedido(1, {{"FECHADO", "0"}});
    item(1);
    item(1);
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        auto& v = *f.cxGridItensDBTableView1;
        auto& numeroItens = *v.columnByFieldName("QUANTIDADE_ITEM_FATOR");
        numeroItens.setVisible(true);  // shown for tables that vary by unit sold
        ui::HintStyleController& dica = *f.cxHintStyleController1;
        user.moveMouse(v, 0, numeroItens);
        ASSERT_TRUE(dica.shownHint().has_value());
        EXPECT_EQ(dica.shownHint()->text,
                  "Base de calculo para variação de preços por unidade vendida");
        // Moving to another point inside the cell must not count as a new showing, so the count
        // stays at 1 until the mouse reaches row 1.
        user.moveMouse(v, 0, numeroItens, 3, 2);
        EXPECT_EQ(dica.showCount(), 1) << "the same cell shows it once";
        user.moveMouse(v, 1, numeroItens);
        EXPECT_EQ(dica.showCount(), 2);
        user.moveMouse(v, 1, v.column(0));
        EXPECT_FALSE(dica.shownHint().has_value());
        // Coming back to the cell that showed the hint last shows it again, because leaving the
        // cell forgets it: the count goes from 2 to 3.
        user.moveMouse(v, 1, numeroItens);
        EXPECT_EQ(dica.showCount(), 3);
        user.leaveMouse(v);
        EXPECT_FALSE(dica.shownHint().has_value());
        user.click(*f.B_Sair);
    });
}

// The commission tab lists the agent's entries of the order with the amounts as money and the
// order's total, credits less the rest.
TEST_F(BarraItens, TheCommissionTabShowsTheAmountsAsMoney) {
    pedido(1, {{"FECHADO", "0"}});
    exec(
        "INSERT INTO QUARN_FIN.ESPECIE_COMISSAO (ID_ESPECIE_COMISSAO, DESCRICAO) VALUES (1, "
        "'Venda')");
    // The amounts agree with each other: 2.5 percent of 12345.5 is 308.6375, or 308.64 as money.
    exec(
        "INSERT INTO QUARN_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, "
        "ID_ESPECIE_COMISSAO, OPERACAO, VALOR_BASE, PERCENTUAL, VALOR) VALUES (1, 1, 1, 'C', "
        "12345.5, 2.5, 308.64)");
    // This entry is not a credit, so it is taken off the total: 308.64 - 8.64 = 300.
    exec(
        "INSERT INTO QUARN_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, SEQUENCIAL_PEDIDO, "
        "ID_ESPECIE_COMISSAO, OPERACAO, VALOR_BASE, PERCENTUAL, VALOR) VALUES (2, 1, 1, 'D', 0, 0, "
        "8.64)");
    abrePedido("1", [&](TF_DigitacaoPedidoDetalhe& f) {
        user.act(f.PageControl1, [&] { f.PageControl1->setActivePage(f.tabComissao); });
        data::Query& q = f.Q_ItemComissao;
        // The query is asserted open after the tab is turned to, since the reads below make no
        // sense on a closed one.
        ASSERT_TRUE(q.isActive());
        q.first();
        EXPECT_EQ(q.fieldByName("NOME").asString(), "Venda");
        EXPECT_EQ(q.fieldByName("VALOR_BASE").displayText(), "12.345,50");
        EXPECT_EQ(q.fieldByName("ALIQUOTA_COMISSAO").displayText(), "2,50");
        EXPECT_EQ(q.fieldByName("VALOR_COMISSAO").displayText(), "308,64");
        EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_COMISSAO_TOTAL").asFloat(), 300);
        user.click(*f.B_Sair);
    });
}

}  // namespace
