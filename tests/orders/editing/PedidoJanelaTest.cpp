// A new order typed in the window, on the demo data, as a clerk does it: the real widgets of the
// list, the order form and the item form driven with mouse and keys, the questions answered by
// their buttons. Each question comes once; the database holds what was typed. The screenshots
// of the order form and the item form are written to the build tree on the way.

#include "tests/orders/editing/PedidoJanela.h"

namespace orders::testing {
namespace {

TEST_F(PedidoNaJanela, ANewOrderIsTypedAndClosedAskingEachQuestionOnce) {
    abreLista();
    ui::qt::testing::settle();
    digitaPedidoNovo("Sim");
    pessoa.verifyDone();

    cadaPerguntaUmaVez();
    EXPECT_EQ(pessoa.asked("Fechar o pedido?"), 1);
    EXPECT_EQ(pedidoDigitado("CODIGO_CLIENTE || ' ' || CODIGO_REPRESENTANTE || ' ' || FECHADO"),
              "103 201 1");
    EXPECT_EQ(itensDigitados(), "1001 10 64,9; 2001 4 89,9; ");
}

TEST_F(PedidoNaJanela, AnOrderReopenedFromTheListByDoubleClickHasAnItemChanged) {
    abreLista();
    ui::qt::testing::settle();
    digitaPedidoNovo("Não");  // saved open
    ASSERT_EQ(itensDigitados(), "1001 10 64,9; 2001 4 89,9; ");

    // The new order is the list's current row; a double click on it opens it, and a double
    // click on its first item opens that item, whose quantity the clerk changes.
    reabrePedido([&](TF_DigitacaoPedidoDetalhe& f) {
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
        pessoa.answerWith([&](QWidget&) {
            auto& i = formularioItem();
            EXPECT_EQ(i.Codigo_Produto->text(), "1001");
            pessoa.click(i, "DBEdit2");
            pessoa.press(Qt::Key_A, Qt::ControlModifier);
            pessoa.type("12");
            pessoa.press(Qt::Key_Return);
            pessoa.press(Qt::Key_Return);  // the price confirmed: saved, the form closes
        });
        pessoa.doubleClickRow(f, "cxGridItens", 0, 1);
        pessoa.answer("Não", "Fechar o pedido?");
        pessoa.click(f, "B_Grava");
    });
    EXPECT_EQ(itensDigitados(), "1001 12 64,9; 2001 4 89,9; ");
    EXPECT_EQ(pedidoDigitado("FECHADO"), "0");
}

}  // namespace
}  // namespace orders::testing
