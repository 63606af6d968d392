// The platform's message dialogs speak the users' language: each kind's title, each set's
// buttons with their accelerators, the answer each button and Esc give, and the box sized to its
// text.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "platform/ui/Interaction.h"
#include "tests/platform/ui/qt/QtTest.h"
#include "tests/support/qt/WindowUser.h"

namespace {

using ui::qt::testing::QtTest;

// Opens each message dialog once for every answer its case allows, and compares title, captions
// and result with a table of expectations. The captions and the Esc answer are written out in the
// table, while the number of buttons and the result behind each come from ui::messageButtons. The
// dialog blocks its caller, so the handler that answers it is registered before messageDlg and
// leaves what it saw in locals checked afterwards. A second test compares the width of the box for
// a short and a long text.
struct DialogCase {
    ui::MessageKind kind;
    ui::Buttons buttons;
    const char* title;
    std::vector<QString> captions;
    ui::ModalResult onEscape;  // None: Esc does nothing (no button cancels)
};

class DialogsWindowTest : public QtTest {};

TEST_F(DialogsWindowTest, EachKindHasItsPortugueseTitleButtonsAndAnswers) {
    // A lone button also gives the answer for Esc, as the OK and Yes cases expect; with Cancel
    // present Esc means Cancel, and with YesNo it means No.
    const DialogCase cases[] = {
        {ui::MessageKind::Confirmation,
         ui::Buttons::YesNo,
         "Confirmação",
         {"&Sim", "&Não"},
         ui::ModalResult::No},
        {ui::MessageKind::Confirmation,
         ui::Buttons::YesNoCancel,
         "Confirmação",
         {"&Sim", "&Não", "Cancelar"},
         ui::ModalResult::Cancel},
        {ui::MessageKind::Warning, ui::Buttons::OK, "Atenção", {"OK"}, ui::ModalResult::OK},
        {ui::MessageKind::Error,
         ui::Buttons::OKCancel,
         "Erro",
         {"OK", "Cancelar"},
         ui::ModalResult::Cancel},
        {ui::MessageKind::Information,
         ui::Buttons::Yes,
         "Informação",
         {"&Sim"},
         ui::ModalResult::Yes},
        {ui::MessageKind::Warning,
         ui::Buttons::RetryCancel,
         "Atenção",
         {"&Repetir", "Cancelar"},
         ui::ModalResult::Cancel},
        {ui::MessageKind::Error,
         ui::Buttons::AbortRetryIgnore,
         "Erro",
         {"&Anular", "&Repetir", "&Ignorar"},
         ui::ModalResult::None},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.title + (" " + std::string(ui::toString(c.buttons))));
        const std::vector<ui::MessageButton> buttons = ui::messageButtons(c.buttons);
        // One round for each button and one more for Esc: YesNo takes 2 + 1 = 3. AbortRetryIgnore
        // takes just its 3 buttons, because Esc would leave the dialog open and messageDlg would
        // not return.
        const std::size_t answers = buttons.size() + (c.onEscape != ui::ModalResult::None ? 1 : 0);
        for (std::size_t chosen = 0; chosen < answers; ++chosen) {
            QString title;
            std::vector<QString> captions;
            ui::qt::testing::whenModal([&](QWidget& dialog) {
                auto& box = dynamic_cast<QMessageBox&>(dialog);
                title = box.windowTitle();
                for (QAbstractButton* b : box.buttons()) captions.push_back(b->text());
                // Relies on the box listing its buttons in the order of messageButtons, so one
                // index picks both the click and the expected result. The index past the last
                // button is the Esc round.
                if (chosen < buttons.size())
                    QTest::mouseClick(box.buttons()[static_cast<qsizetype>(chosen)],
                                      Qt::LeftButton);
                else
                    QTest::keyClick(&box, Qt::Key_Escape);
            });
            const ui::ModalResult answer = ui::messageDlg("Confirma?", c.kind, c.buttons);
            EXPECT_EQ(title.toStdString(), c.title);
            EXPECT_EQ(captions, c.captions);
            EXPECT_EQ(answer, chosen < buttons.size() ? buttons[chosen].result : c.onEscape);
        }
    }
}

TEST_F(DialogsWindowTest, TheBoxIsSizedToItsText) {
    const std::string longText =
        "O pedido 1001 do cliente Açougue Boi Gordo tem uma entrega na mesma data para o mesmo "
        "endereço. Deseja gravar assim mesmo?";
    QSize shortBox, longBox;
    ui::qt::testing::whenModal([&](QWidget& box) {
        // The size is read inside the handler, while the box is open; closing it then lets
        // messageDlg return, and its answer is not used here.
        shortBox = box.size();
        box.close();
    });
    ui::messageDlg("Grava?", ui::MessageKind::Confirmation, ui::Buttons::YesNo);
    ui::qt::testing::whenModal([&](QWidget& box) {
        longBox = box.size();
        box.close();
    });
    ui::messageDlg(longText, ui::MessageKind::Confirmation, ui::Buttons::YesNo);
    EXPECT_LT(shortBox.width(), longBox.width());
    EXPECT_LT(longBox.width(), 800) << "a long text wraps instead of widening the box without end";
}

}  // namespace
