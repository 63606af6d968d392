/*
 * Drives the framework's single form and filter dialog with simulated keys and clicks, checking
 * where the focus goes and what a modal run returns. A small descendant form supplies two edits
 * with a memo between them and counts the calls of its close handler. For the modal cases the
 * user's action is queued first, because showModal() returns only once the form has closed.
 */
#include "framework/C_Form5.h"

#include <gtest/gtest.h>

#include "framework/C_Filter.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Edits.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// A descendant that redeclares the close button's handler, calling the base first.
class TF_Tela : public C_Form5::TF_Single_Form5 {
  public:
    TF_Tela() {
        // The three controls are created in the order in which Enter is to visit them: edit, memo,
        // edit.
        E_Um = ui::add<ui::Edit>(*this, "E_Um").parent(*this).tabStop(true);
        M_Obs = ui::add<ui::Memo>(*this, "M_Obs").parent(*this).tabStop(true);
        E_Dois = ui::add<ui::Edit>(*this, "E_Dois").parent(*this).tabStop(true);
        // The base constructor has already run, so B_Sair exists here. Binding again sends the
        // click to this class's handler, which hides the base one and must call it explicitly for
        // the form to close.
        B_Sair->onClick.bind(this, &TF_Tela::B_SairClick);
    }
    void B_SairClick(ui::Component* sender) {
        ++saidas;
        TF_Single_Form5::B_SairClick(sender);
    }
    ui::Edit* E_Um = nullptr;
    ui::Memo* M_Obs = nullptr;
    ui::Edit* E_Dois = nullptr;
    int saidas = 0;
};

// The first Enter is taken by the form, which moves the focus from E_Um to M_Obs; the second stays
// with the memo and adds a line break.
TEST_F(UiTest, SingleFormEnterMovesOnButAMemoKeepsIt) {
    auto& tela = ui::createForm<TF_Tela>(app, "F_Tela");
    EXPECT_EQ(tela.className(), "TF_Single_Form5");
    EXPECT_TRUE(tela.inheritsFrom("TF_Global_Form5"));
    tela.show();
    user.focus(*tela.E_Um);
    EXPECT_EQ(user.press(tela, ui::Key::Enter), ui::KeyRoute::FormKeyPress);
    EXPECT_TRUE(tela.M_Obs->isFocused());
    user.press(tela, ui::Key::Enter);
    EXPECT_TRUE(tela.M_Obs->isFocused()) << "Enter starts a new line in a memo";
    EXPECT_EQ(tela.M_Obs->text(), "\r\n");
}

TEST_F(UiTest, EscClosesASingleFormThroughItsCloseButton) {
    auto& tela = ui::createForm<TF_Tela>(app, "F_Tela");
    user.expectModal("F_Tela", [&](ui::Form& f) { user.press(f, ui::Key::Escape); });
    EXPECT_EQ(tela.showModal(), ui::ModalResult::Cancel);
    // Exactly one call shows that Esc went through the button's bound handler, and did so once.
    EXPECT_EQ(tela.saidas, 1);
}

// Both buttons end the dialog with Cancel, B_OK included, so a caller cannot tell them apart by
// the modal result.
TEST_F(UiTest, FilterDialogReturnsCancelForBothButtons) {
    for (const char* botao : {"B_OK", "B_Cancela"}) {
        auto& dialogo = ui::createForm<C_Filter::TFilter>(app, "F_Filtro");
        EXPECT_EQ(dialogo.caption(), "Filter");
        user.expectModal("F_Filtro",
                         [&](ui::Form& f) { user.click(f.get<ui::SpeedButton>(botao)); });
        EXPECT_EQ(dialogo.showModal(), ui::ModalResult::Cancel) << botao;
        // Destroyed in each round so that the next one creates its own F_Filtro under the same
        // name.
        app.destroyComponent(dialogo);
    }
}

}  // namespace
