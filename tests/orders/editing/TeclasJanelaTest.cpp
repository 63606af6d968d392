// Keys in the window as a clerk uses them on a new order of the demo data: Enter and Tab take the
// focus along the header and the item form in the forms' own order (Enter on the price saves the
// item and starts the next), and the keys of the items pop-up act on the items grid only while
// the grid has the focus. Every key goes to the widget that has the focus on screen.

#include "tests/orders/editing/PedidoJanela.h"

namespace orders::testing {
namespace {

class TeclasNaJanela : public PedidoNaJanela {
  protected:
    // The control whose widget has the focus in the window in front, and that the form agrees
    // is its active control.
    std::string foco() {
        ui::Control* c = pessoa.focused();
        if (c == nullptr) return "(nenhum)";
        ui::Form* f = pessoa.formInFront();
        EXPECT_EQ(f != nullptr ? f->activeControl() : nullptr, c) << c->name();
        return c->name();
    }

    // Types `texto` over what the focused edit shows and leaves it with `tecla`.
    void digitaESai(const std::string& texto, Qt::Key tecla) {
        pessoa.press(Qt::Key_A, Qt::ControlModifier);
        pessoa.type(texto);
        pessoa.press(tecla);
    }
};

TEST_F(TeclasNaJanela, EnterAndTabFollowTheHeaderAndTheItemRoad) {
    abreLista();
    ui::qt::testing::settle();
    pessoa.answerWith([&](QWidget&) {
        auto& f = formularioPedido();
        EXPECT_EQ(foco(), "DBEdit1") << "a new order starts on the agent";
        digitaESai("201", Qt::Key_Tab);
        EXPECT_EQ(foco(), "DBEdit4") << "the agent's Tab goes to the customer";
        pessoa.press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(foco(), "DBEdit1");
        pessoa.press(Qt::Key_Return);
        EXPECT_EQ(foco(), "DBEdit4") << "and so does Enter";

        // The customer completes the header: Enter saves it and opens the first item, where
        // Enter passes the unit's radio group ("Tipo de Medida") and stops on the shipping form's
        // ("Forma de Expedição") before the quantity; Enter on the price saves the item and
        // starts the next. The second item goes with Tab, which stops on both radio groups and
        // saves on leaving the price as well. Enter on no product leaves.
        pessoa.answerWith([&](QWidget&) {
            auto& i = formularioItem();
            EXPECT_EQ(foco(), "Codigo_Produto");
            digitaESai("1001", Qt::Key_Return);
            EXPECT_EQ(foco(), "AdrockDBRadioGroup2");
            pessoa.press(Qt::Key_Return);
            EXPECT_EQ(foco(), "DBEdit2");
            digitaESai("10", Qt::Key_Return);
            EXPECT_EQ(foco(), "DBEdit3");
            digitaESai("64,90", Qt::Key_Return);
            EXPECT_EQ(foco(), "Codigo_Produto");
            EXPECT_EQ(i.Codigo_Produto->text(), "") << "the next item starts";

            digitaESai("2001", Qt::Key_Tab);
            EXPECT_EQ(foco(), "dbRgTipoUnidadeMedida");
            pessoa.press(Qt::Key_Tab);
            EXPECT_EQ(foco(), "AdrockDBRadioGroup2");
            pessoa.press(Qt::Key_Tab);
            EXPECT_EQ(foco(), "DBEdit2");
            digitaESai("4", Qt::Key_Tab);
            EXPECT_EQ(foco(), "DBEdit3");
            digitaESai("89,90", Qt::Key_Tab);
            EXPECT_EQ(foco(), "Codigo_Produto");
            EXPECT_EQ(i.Codigo_Produto->text(), "");
            pessoa.press(Qt::Key_Return);
        });
        digitaESai("103", Qt::Key_Return);
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);
        pessoa.answer("Não", "Fechar o pedido?");
        pessoa.click(f, "B_Grava");
    });
    pessoa.click(*lista, "B_Novo");
    pessoa.verifyDone();

    cadaPerguntaUmaVez();
    EXPECT_EQ(pedidoDigitado("CODIGO_CLIENTE || ' ' || CODIGO_REPRESENTANTE"), "103 201");
    EXPECT_EQ(itensDigitados(), "1001 10 64,9; 2001 4 89,9; ");
}

TEST_F(TeclasNaJanela, TheItemKeysActOnTheItemsGridOnlyWhileItHasTheFocus) {
    abreLista();
    ui::qt::testing::settle();
    digitaPedidoNovo("Não");  // saved open, with two items
    ASSERT_EQ(itensDigitados(), "1001 10 64,9; 2001 4 89,9; ");

    reabrePedido([&](TF_DigitacaoPedidoDetalhe& f) {
        // Elsewhere on the form the keys are not the grid's: Ctrl+Del in the shipping note
        // deletes no item and asks nothing.
        pessoa.click(f, "DBMemo1");
        pessoa.press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 2);

        // In the grid, Ins adds an item (the item form opens on a new one) and Ctrl+Del deletes
        // the focused one after its question.
        pessoa.clickRow(f, "cxGridItens", 1, 1);
        EXPECT_EQ(foco(), "cxGridItens");
        pessoa.answerWith([&](QWidget&) {
            auto& i = formularioItem();
            EXPECT_EQ(i.Codigo_Produto->text(), "");
            EXPECT_EQ(foco(), "Codigo_Produto");
            pessoa.click(i, "B_Sair");
        });
        pessoa.press(Qt::Key_Insert);
        pessoa.clickRow(f, "cxGridItens", 1, 1);
        pessoa.answer("Sim", "Deseja excluir registro?");
        pessoa.press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.Q_Item_Pedido.recordCount(), 1);
        pessoa.answer("Não", "Fechar o pedido?");
        pessoa.click(f, "B_Grava");
    });
    EXPECT_EQ(itensDigitados(), "1001 10 64,9; ");
}

}  // namespace
}  // namespace orders::testing
