// The scripted user: ordered answers, nested modal forms, recording, and the failures it reports.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::ScriptedUser;
using ui::testing::Shown;
using ui::testing::UiTest;

// A dialog with an edit, an OK button and a button that opens another dialog.
class Dialog : public ui::Form {
  public:
    // Creating a control and placing it are separate steps: each one still needs its parent to be
    // shown on the form.
    Dialog() {
        Edit1 = &create<ui::Edit>("Edit1");
        Edit1->setParent(this);
        B_OK = &create<ui::Button>("B_OK");
        B_OK->setParent(this);
        // A click on this button ends showModal with OK and needs no handler.
        B_OK->setModalResult(ui::ModalResult::OK);
        B_Mais = &create<ui::Button>("B_Mais");
        B_Mais->setParent(this);
        // Holds a question and a second modal form inside one click, so the click returns after
        // both have ended.
        B_Mais->onClick.set([this](ui::Component*) {
            if (ui::messageDlg("Abrir outro?", ui::MessageKind::Confirmation, ui::Buttons::YesNo) !=
                ui::ModalResult::Yes)
                return;
            // The handler owns this form, which goes away when the handler ends. It still exists
            // after showModal returns, so its text can be read below.
            auto inner = ui::makeForm<Dialog>("F_Inner");
            // With any other result the text of the outer form stays as it was.
            if (inner->showModal() == ui::ModalResult::OK)
                Edit1->setText(Edit1->text() + "+" + inner->Edit1->text());
        });
    }
    ui::Edit* Edit1 = nullptr;
    ui::Button* B_OK = nullptr;
    ui::Button* B_Mais = nullptr;
};

// The three expectations form one queue in the order things open: outer form, question, inner
// form. The inner script runs while the outer one waits inside its click on B_Mais.
TEST_F(UiTest, NestedModalFormsTakeTheExpectationsInOrder) {
    auto& outer = ui::createForm<Dialog>(app, "F_Outer");
    user.expectModal<Dialog>("F_Outer", [&](Dialog& f) {
        user.type(*f.Edit1, "um");
        user.click(*f.B_Mais);
        // The click has returned, so the inner form is already closed and "dois" has been added to
        // "um" with a plus sign between.
        EXPECT_EQ(f.Edit1->text(), "um+dois");
        user.click(*f.B_OK);
    });
    user.expectMessage(ui::MessageKind::Confirmation, "Abrir outro?", ui::ModalResult::Yes);
    user.expectModal<Dialog>("F_Inner", [&](Dialog& f) {
        user.type(*f.Edit1, "dois");
        user.press(ui::Key::Enter);  // B_OK has the focus? no: Edit1 has it, and B_OK is no default
        EXPECT_TRUE(f.isModal());
        user.click(*f.B_OK);
    });
    EXPECT_EQ(outer.showModal(), ui::ModalResult::OK);
    // Stops the test if the count differs, because the lines below index into the list.
    ASSERT_EQ(user.shown().size(), 3u);
    EXPECT_EQ(user.shown()[0].what, Shown::What::ModalForm);
    EXPECT_EQ(user.shown()[1].kind, ui::MessageKind::Confirmation);
    // No caption was passed to messageDlg; this one follows from the kind of message.
    EXPECT_EQ(user.shown()[1].caption, "Confirmação");
    EXPECT_EQ(user.shown()[1].buttons, ui::Buttons::YesNo);
    // A modal form is recorded by its name, in the field that holds the text of a message.
    EXPECT_EQ(user.shown()[2].text, "F_Inner");
    // Forms are left out here, so one text remains of the three entries.
    EXPECT_EQ(user.messages(), (std::vector<std::string>{"Abrir outro?"}));
}

// Expectations for different dialogs share one queue, so the calls below must come in the same
// order as the expectations.
TEST_F(UiTest, MessageBoxesKeepTheirCaptionAndOtherDialogsTheirAnswers) {
    // Unlike expectMessage, this also fixes the caption.
    user.expectMessageBox("Atenção", ui::MessageKind::Warning, "Categoria não cadastrada!");
    user.expectSave("/tmp/lista.xlsx");
    // No file name stands for a cancelled dialog, and the caller gets no value back. The refused
    // print dialog below does the same.
    user.expectSave(std::nullopt);
    user.expectPrint(false);
    user.expectInput("texto");
    // showMessage reports the kind Custom. The text is longer than "Relatório", so an exact match
    // would fail.
    user.expectMessage(ui::MessageKind::Custom, "Relatório", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    ui::messageBox("Categoria não cadastrada!", "Atenção", ui::MessageKind::Warning,
                   ui::Buttons::OK);
    EXPECT_EQ(ui::saveDialog({"Exportar dados do grid", "", "xlsx", "", ""}), "/tmp/lista.xlsx");
    EXPECT_EQ(ui::saveDialog({"Exportar", "", "xlsx", "", ""}), std::nullopt);
    EXPECT_EQ(ui::printDialog({"Imprimir", 1}), std::nullopt);
    EXPECT_EQ(ui::inputQuery("Motivo", "Informe o motivo", ""), "texto");
    ui::showMessage("Relatório exportado com sucesso");
    EXPECT_EQ(user.shown()[0].caption, "Atenção");
}

// The scripted user both records a test failure and throws. The macro takes the failure and
// requires it to contain the given text; the catch keeps the exception from ending the test.
TEST_F(UiTest, AnUnexpectedDialogFailsWithItsText) {
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                ui::messageDlg("Senha e usuário não combinam !", ui::MessageKind::Error,
                               ui::Buttons::OK);
            } catch (const ui::testing::UnexpectedInteraction&) {
            }
        },
        "Senha e usuário não combinam !");
    // The text agrees and the kind does not: Warning is expected, Error is shown. The failure has
    // to name what was expected.
    user.expectMessage(ui::MessageKind::Warning, "Informe um Motivo!");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                ui::messageDlg("Informe um Motivo!", ui::MessageKind::Error, ui::Buttons::OK);
            } catch (const ui::testing::UnexpectedInteraction&) {
            }
        },
        "expected the message Warning: Informe um Motivo!");
}

TEST_F(UiTest, AnAnswerThatIsNotAButtonOfTheDialogFails) {
    // Text and kind match, so what fails is the answer alone: a dialog with just OK cannot return
    // Yes.
    user.expectMessage(ui::MessageKind::Information, "Exportação concluída.", ui::ModalResult::Yes);
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                ui::messageDlg("Exportação concluída.", ui::MessageKind::Information,
                               ui::Buttons::OK);
            } catch (const ui::testing::UnexpectedInteraction&) {
            }
        },
        "is not one of its buttons");
}

// The same one-button dialog is answered twice, first with its button and then with No, so the
// second failure can come only from the answer.
TEST_F(UiTest, ALoneYesButtonTakesOnlyYes) {
    user.expectMessageBox("Atenção", ui::MessageKind::Warning, "Produto já adicionado.",
                          ui::ModalResult::Yes);
    EXPECT_EQ(ui::messageBox("Produto já adicionado.", "Atenção", ui::MessageKind::Warning,
                             ui::Buttons::Yes),
              ui::ModalResult::Yes);
    EXPECT_EQ(user.shown()[0].buttons, ui::Buttons::Yes);
    EXPECT_EQ(ui::toString(ui::Buttons::Yes), "Yes");
    user.expectMessage(ui::MessageKind::Warning, "Produto já adicionado.", ui::ModalResult::No);
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                ui::messageDlg("Produto já adicionado.", ui::MessageKind::Warning,
                               ui::Buttons::Yes);
            } catch (const ui::testing::UnexpectedInteraction&) {
            }
        },
        "is not one of its buttons");
}

TEST_F(UiTest, AModalFormLeftOpenFailsAndEndsWithCancel) {
    auto& form = ui::createForm<Dialog>(app, "F_Dialog");
    // The script types and returns without closing the form, which would leave showModal waiting
    // with nobody to end it. Without a form type the script gets a plain Form and finds controls
    // by name.
    user.expectModal("F_Dialog", [&](ui::Form& f) { user.type(f.get<ui::Edit>("Edit1"), "x"); });
    // Starts with a value other than Cancel, so the last check proves that showModal did return.
    ui::ModalResult result = ui::ModalResult::None;
    EXPECT_NONFATAL_FAILURE(result = form.showModal(), "F_Dialog ('') was left open by its script");
    EXPECT_EQ(result, ui::ModalResult::Cancel);
}

TEST_F(UiTest, LeftoverExpectationsFailAtTheEnd) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUser other(app);
            other.expectMessage(ui::MessageKind::Confirmation, "Deseja gravar o registro?",
                                ui::ModalResult::No);
        },
        "still expected a message Confirmation: Deseja gravar o registro?");
    // The fixture's own user has nothing queued, so the leftover of the other one must not count
    // against it.
    user.verifyDone();
}

// Takes the obstacles one at a time: disabled, hidden, behind a modal form, and on a form that has
// closed.
TEST_F(UiTest, ActingOnWhatTheUserCannotReachFails) {
    auto& form = ui::createForm<Dialog>(app, "F_Dialog");
    form.show();
    form.B_OK->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(user.click(*form.B_OK), "B_OK (TButton): it is disabled");
    // Enabled again before it is hidden, so the next failure has a single cause.
    form.B_OK->setEnabled(true);
    form.B_OK->setVisible(false);
    EXPECT_NONFATAL_FAILURE(user.click(*form.B_OK), "it is not showing");

    auto& modal = ui::createForm<Dialog>(app, "F_Modal");
    user.expectModal("F_Modal", [&](ui::Form& f) {
        // B_Mais is enabled and visible on its own form; what blocks it is the modal form on top.
        EXPECT_NONFATAL_FAILURE(user.click(*form.B_Mais), "the modal form F_Modal is in front");
        // Closes the form while its script is still running, so the typing that follows comes too
        // late.
        user.click(f.get<ui::Button>("B_OK"));
        EXPECT_NONFATAL_FAILURE(user.type(f.get<ui::Edit>("Edit1"), "late"), "has already closed");
    });
    EXPECT_EQ(modal.showModal(), ui::ModalResult::OK);
}

}  // namespace
