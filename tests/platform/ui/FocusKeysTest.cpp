// Focus, tab order, the key route, Enter navigation and shortcuts through menus.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// A single form as the system's screens have it: a close button, Esc on a pop-up menu item that
// clicks it, key preview, and Enter moving to the next control except in a memo.
class SingleForm : public ui::Form {
  public:
    SingleForm() {
        // Lets the form see keys before the focused control does; without it the Enter rule in
        // FormKeyPress would never run.
        setKeyPreview(true);
        PopupMenu3 = &create<ui::PopupMenu>("PopupMenu3");
        setPopupMenu(PopupMenu3);
        B_Sair = &create<ui::SpeedButton>("B_Sair");
        B_Sair->setParent(this);
        // The call inside the lambda is virtual and made at click time, so a descendant's override
        // is reached even though the wiring is done in this constructor.
        B_Sair->onClick.set([this](ui::Component* s) { B_SairClick(s); });
        Sair1 = &create<ui::MenuItem>("Sair1");
        Sair1->setShortCut(ui::ShortCut::parse("Esc"));
        PopupMenu3->add(*Sair1);
        // Completes the path for Esc: the shortcut fires the menu item, the item clicks the
        // button, and the button's handler closes the form.
        Sair1->onClick.set([this](ui::Component*) { B_Sair->click(); });
        onKeyPress.set([this](ui::Component*, char32_t& key) { FormKeyPress(key); });
        Panel1 = &create<ui::Panel>("Panel1");
        Panel1->setParent(this);
        Edit1 = &create<ui::Edit>("Edit1");
        // Edit1 and Memo1 sit in the panel while Edit2 sits directly on the form. Tab therefore
        // goes Edit1, Memo1, Edit2, and moving from the memo to Edit2 also leaves the panel.
        Edit1->setParent(Panel1);
        Memo1 = &create<ui::Memo>("Memo1");
        Memo1->setParent(Panel1);
        Edit2 = &create<ui::Edit>("Edit2");
        Edit2->setParent(this);
    }
    virtual void B_SairClick(ui::Component*) { close(); }
    // Turns Enter into a move to the next control. The character comes by reference, and setting
    // it to zero tells the key route that it has been used.
    void FormKeyPress(char32_t& key) {
        if (key != 13) return;
        // A memo needs Enter for its line breaks, so the character is passed on untouched. The
        // null check covers a form without a focused control.
        if (activeControl() != nullptr && activeControl()->inheritsFrom("TCustomMemo")) return;
        // Zeroed before the move, so the control that had the focus does not also receive the
        // Enter.
        key = 0;
        selectNext(activeControl(), true, true);
    }
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Edit* Edit1 = nullptr;
    ui::Memo* Memo1 = nullptr;
    ui::Edit* Edit2 = nullptr;
};

// A descendant that redeclares the close button's handler.
class Reason : public SingleForm {
  public:
    void B_SairClick(ui::Component* s) override {
        // Set before the inherited handler closes the form, so the test can see that the override
        // ran.
        ok = true;
        SingleForm::B_SairClick(s);
    }
    bool ok = false;
};

TEST_F(UiTest, EnterMovesLikeTabExceptInAMemo) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    form.show();
    EXPECT_EQ(form.activeControl(), form.Edit1);  // first in tab order
    // The route names the stage that took the key. The form's key press handler zeroed the
    // character, so it went no further.
    EXPECT_EQ(user.press(form, ui::Key::Enter), ui::KeyRoute::FormKeyPress);
    EXPECT_EQ(form.activeControl(), form.Memo1);
    user.type(*form.Memo1, "a\nb");
    EXPECT_EQ(form.Memo1->lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(form.activeControl(), form.Memo1);
    // Tab is a navigation key and leaves the memo, although Enter stays inside it.
    EXPECT_EQ(user.press(form, ui::Key::Tab), ui::KeyRoute::DialogKey);
    EXPECT_EQ(form.activeControl(), form.Edit2);
    // From the last control Enter wraps to the first.
    user.press(form, ui::Key::Enter);
    EXPECT_EQ(form.activeControl(), form.Edit1);
    user.press(form, ui::Key::Tab, ui::Shift::Shift);
    // Going backwards from the first control wraps round to the last one.
    EXPECT_EQ(form.activeControl(), form.Edit2);
}

TEST_F(UiTest, TabOrderSkipsHiddenDisabledAndNonTabStops) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    form.Edit2->setTabOrder(0);  // before Panel1 among the form's children
    form.Memo1->setEnabled(false);
    form.show();
    EXPECT_EQ(form.activeControl(), form.Edit2);
    user.press(form, ui::Key::Tab);
    // The order is now Edit2, then the panel's children, so forward from Edit2 lands on Edit1.
    EXPECT_EQ(form.activeControl(), form.Edit1);
    user.press(form, ui::Key::Tab);  // Memo1 disabled
    EXPECT_EQ(form.activeControl(), form.Edit2);
    form.Edit1->setTabStop(false);
    form.Panel1->setVisible(false);
    // Edit1 is no tab stop, Memo1 is disabled and their panel is hidden, which leaves only the
    // starting control. The search answers null rather than returning its own start.
    EXPECT_EQ(form.findNextControl(form.Edit2, true, true), nullptr);
    // Edit1 is itself visible and enabled, but its parent is hidden, so it cannot take the focus
    // and says so with an error.
    EXPECT_THROW(form.Edit1->setFocus(), ui::Error);
}

TEST_F(UiTest, EscReachesARedeclaredCloseHandlerThroughTheMenu) {
    auto& form = ui::createForm<Reason>(app, "F_Reason");
    // The script is registered first because showModal does not return until the form is closed;
    // the script runs inside that call and presses the key that closes it.
    user.expectModal("F_Reason", [&](ui::Form&) {
        EXPECT_EQ(user.press(ui::Key::Escape), ui::KeyRoute::MenuShortcut);
    });
    // The close handler sets no modal result, and a plain close of a modal form counts as Cancel.
    EXPECT_EQ(form.showModal(), ui::ModalResult::Cancel);
    EXPECT_TRUE(form.ok);
}

TEST_F(UiTest, FocusChangesRunExitThenEnterAcrossContainers) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    std::string trace;
    for (ui::Control* c :
         {static_cast<ui::Control*>(form.Panel1), static_cast<ui::Control*>(form.Edit1),
          static_cast<ui::Control*>(form.Memo1), static_cast<ui::Control*>(form.Edit2)}) {
        // The control is captured by value because the loop variable changes with each pass; the
        // trace is shared by reference.
        c->onEnter.set([&trace, c](ui::Component*) { trace += "enter " + c->name() + ";"; });
        c->onExit.set([&trace, c](ui::Component*) { trace += "exit " + c->name() + ";"; });
    }
    // Before the form shows, setting the active control only records it.
    form.setActiveControl(form.Memo1);
    EXPECT_EQ(trace, "");
    form.show();
    // Containers take part in focus changes: the panel is entered first and then the control
    // inside it.
    EXPECT_EQ(trace, "enter Panel1;enter Memo1;");
    trace.clear();
    user.focus(*form.Edit1);
    // Both controls are in the same panel, so the panel itself is neither left nor entered.
    EXPECT_EQ(trace, "exit Memo1;enter Edit1;");
    trace.clear();
    user.focus(*form.Edit2);
    // Leaving runs from the inside out, the edit and then its panel, and only after that is the
    // new control entered.
    EXPECT_EQ(trace, "exit Edit1;exit Panel1;enter Edit2;");
    trace.clear();
    form.setActiveControl(nullptr);
    EXPECT_EQ(trace, "exit Edit2;");
    EXPECT_EQ(form.activeControl(), nullptr);
}

TEST_F(UiTest, AFailingExitKeepsTheFocusAndShowsTheError) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    form.Edit1->onExit.set([](ui::Component*) { throw ui::Error("Informe um Motivo!"); });
    form.show();
    user.expectMessage(ui::MessageKind::Error, "Informe um Motivo!");
    // The helper sends the focus change through the dispatcher, so the exit handler's error ends
    // in a message box instead of reaching the test.
    user.focus(*form.Edit2);
    EXPECT_EQ(form.activeControl(), form.Edit1);
    // A silent abort keeps the focus too, and shows nothing.
    form.Edit1->onExit.set([](ui::Component*) { ui::abort(); });
    user.focus(*form.Edit2);
    EXPECT_EQ(form.activeControl(), form.Edit1);
}

// An exit handler that sends the focus elsewhere runs once: the control it leaves is not left a
// second time by the focus change it starts.
TEST_F(UiTest, AnExitThatMovesTheFocusRunsOnce) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    int exits = 0;
    form.Edit1->onExit.set([&](ui::Component*) {
        ++exits;
        // Starts a second focus change while the first one is still leaving Edit1. Running the
        // exit event again here would call this handler without end.
        form.Memo1->setFocus();
    });
    form.show();
    user.focus(*form.Edit1);
    user.focus(*form.Edit2);
    EXPECT_EQ(exits, 1);
    // The handler's choice wins over the Edit2 that the user asked for.
    EXPECT_EQ(form.activeControl(), form.Memo1);
}

TEST_F(UiTest, DestroyingTheFocusedControlClearsTheActiveControl) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    form.show();
    user.focus(*form.Memo1);
    // The form owns the memo, so the memo survives its panel. Without a parent it is no longer on
    // the form and cannot keep the focus.
    form.destroyComponent(*form.Panel1);  // takes Memo1's parent away
    EXPECT_EQ(form.activeControl(), nullptr);
    form.destroyComponent(*form.Edit1);
    form.destroyComponent(*form.Memo1);
    EXPECT_EQ(user.press(form, ui::Key::Tab), ui::KeyRoute::DialogKey);
    // With no active control to start from and the other two gone, Tab finds the one control left
    // that can take the focus.
    EXPECT_EQ(form.activeControl(), form.Edit2);
}

TEST_F(UiTest, ShortcutsGoToTheNearestMenuAndDisabledItemsSwallowThem) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    auto& fieldMenu = form.create<ui::PopupMenu>("PopupMenu2");
    auto& localizar = form.create<ui::MenuItem>("Localizar1");
    // This item and the form's item below share the same shortcut, so the focused control decides
    // which of them fires.
    localizar.setShortCut(ui::ShortCut::parse("Enter"));
    fieldMenu.add(localizar);
    form.Edit1->setPopupMenu(&fieldMenu);
    auto& formEnter = form.create<ui::MenuItem>("OK1");
    formEnter.setShortCut(ui::ShortCut::parse("Enter"));
    form.PopupMenu3->add(formEnter);
    std::string trace;
    localizar.onClick.set([&](ui::Component*) { trace += "localizar;"; });
    formEnter.onClick.set([&](ui::Component*) { trace += "ok;"; });
    form.show();

    EXPECT_EQ(user.press(form, ui::Key::Enter), ui::KeyRoute::MenuShortcut);  // in Edit1
    user.focus(*form.Edit2);
    // Edit2 has no menu of its own, so the search goes on to the form's menu.
    EXPECT_EQ(user.press(form, ui::Key::Enter), ui::KeyRoute::MenuShortcut);  // the form's menu
    EXPECT_EQ(trace, "localizar;ok;");

    formEnter.setEnabled(false);
    // The route is still a menu shortcut: the disabled item uses up the key without firing, which
    // is why the trace does not grow.
    EXPECT_EQ(user.press(form, ui::Key::Enter), ui::KeyRoute::MenuShortcut);
    EXPECT_EQ(trace, "localizar;ok;");
    EXPECT_EQ(form.activeControl(), form.Edit2);  // the key never reached the Enter rule
}

TEST_F(UiTest, KeyRouteStagesRunInOrderAndStopWhereTheKeyIsTaken) {
    auto& form = ui::createForm<SingleForm>(app, "F_Single");
    form.onKeyPress.clear();
    std::string trace;
    form.onKeyDown.set([&](ui::Component*, ui::Key& k, ui::Shift) {
        trace += "form-down;";
        // Setting the key to None marks it as taken, so the stages after this one do not see it.
        if (k == ui::Key::F3) k = ui::Key::None;
    });
    form.Edit1->onKeyDown.set([&](ui::Component*, ui::Key& k, ui::Shift) {
        trace += "edit-down;";
        if (k == ui::Key::F2) k = ui::Key::None;
    });
    form.onKeyPress.set([&](ui::Component*, char32_t& ch) {
        trace += "form-press;";
        if (ch == U'x') ch = 0;
    });
    form.Edit1->onKeyPress.set([&](ui::Component*, char32_t& ch) {
        trace += "edit-press;";
        if (ch == U'y') ch = 0;
    });
    form.show();
    struct Case {
        const char* id;
        ui::Key key;
        ui::KeyRoute route;
        const char* trace;
    };
    // Each case is stopped one stage later than the one before, so its trace lists the stages
    // passed. X without Shift gives the character x, which the form takes, and F5 gives no
    // character, so both press stages are skipped.
    const Case cases[] = {
        {"route-1 form key down", ui::Key::F3, ui::KeyRoute::FormKeyDown, "form-down;"},
        {"route-2 control key down", ui::Key::F2, ui::KeyRoute::ControlKeyDown,
         "form-down;edit-down;"},
        {"route-3 form key press", static_cast<ui::Key>('X'), ui::KeyRoute::FormKeyPress,
         "form-down;edit-down;form-press;"},
        {"route-4 control key press", static_cast<ui::Key>('Y'), ui::KeyRoute::ControlKeyPress,
         "form-down;edit-down;form-press;edit-press;"},
        {"route-5 control default", static_cast<ui::Key>('Z'), ui::KeyRoute::ControlDefault,
         "form-down;edit-down;form-press;edit-press;"},
        {"route-6 no character", ui::Key::F5, ui::KeyRoute::Unhandled, "form-down;edit-down;"},
    };
    for (const auto& c : cases) {
        trace.clear();
        EXPECT_EQ(user.press(form, c.key), c.route) << c.id;
        EXPECT_EQ(trace, c.trace) << c.id;
    }
    // The x and y were zeroed in the press stages, so only the z reached the edit's default
    // handling.
    EXPECT_EQ(form.Edit1->text(), "z");
    // Without key preview the form's events stay out.
    form.setKeyPreview(false);
    trace.clear();
    // The form no longer takes F3, the edit's handler takes only F2, and F3 has no character, so
    // the key ends unhandled.
    EXPECT_EQ(user.press(form, ui::Key::F3), ui::KeyRoute::Unhandled);
    EXPECT_EQ(trace, "edit-down;");
}

TEST_F(UiTest, DefaultAndCancelButtonsTakeEnterAndEsc) {
    // The test holds this form itself instead of leaving it to the application, which lets it be
    // shown twice and read after it has closed.
    auto form = ui::makeForm<ui::Form>("F_Dialog");
    auto& edit = form->create<ui::Edit>("Edit1");
    edit.setParent(form.get());
    auto& ok = form->create<ui::Button>("B_OK");
    ok.setParent(form.get());
    ok.setDefault(true);
    ok.setModalResult(ui::ModalResult::OK);
    auto& cancel = form->create<ui::Button>("B_Cancel");
    cancel.setParent(form.get());
    cancel.setCancel(true);
    cancel.setModalResult(ui::ModalResult::Cancel);
    user.expectModal("F_Dialog", [&](ui::Form&) {
        // The focus is in the edit, yet Enter goes to the default button, whose modal result ends
        // the loop.
        EXPECT_EQ(user.press(ui::Key::Enter), ui::KeyRoute::DialogKey);
    });
    EXPECT_EQ(form->showModal(), ui::ModalResult::OK);
    user.expectModal("F_Dialog", [&](ui::Form&) { user.press(ui::Key::Escape); });
    // The second run gives its own result; the OK from the first one does not linger.
    EXPECT_EQ(form->showModal(), ui::ModalResult::Cancel);
}

TEST_F(UiTest, EditsTypeDeleteAndForceCase) {
    auto form = ui::makeForm<ui::Form>("F_Login");
    auto& usuario = form->create<ui::Edit>("Usuario");
    usuario.setParent(form.get());
    usuario.setCharCase(ui::CharCase::Upper);
    auto& senha = form->create<ui::Edit>("Senha");
    senha.setParent(form.get());
    senha.setPasswordChar(U'*');
    senha.setMaxLength(6);
    int changes = 0;
    usuario.onChange.set([&](ui::Component*) { ++changes; });
    form->show();
    user.type(usuario, "joão");
    EXPECT_EQ(usuario.text(), "JOãO");  // only a-z change case
    // Each of the four typed characters fires one change event.
    EXPECT_EQ(changes, 4);
    user.press(*form, ui::Key::Back);
    user.press(*form, ui::Key::Home);
    user.press(*form, ui::Key::Delete);
    // From "JOãO", Back removes the last letter, Home goes to the start and Delete removes the J.
    // Back has to remove one character, not one byte.
    EXPECT_EQ(usuario.text(), "Oã");
    EXPECT_TRUE(usuario.isModified());
    user.type(senha, "Segredo1");
    EXPECT_EQ(senha.text(), "Segred");  // case kept, cut at the maximum length
    // The mask character replaces each character on display only; text still gives the real
    // content.
    EXPECT_EQ(senha.displayText(), "******");
    // Typing into a field selects its text first (as Tab does), so it replaces it.
    user.type(usuario, "ANA");
    EXPECT_EQ(usuario.text(), "ANA");
    usuario.setReadOnly(true);
    user.type(usuario, "X");
    EXPECT_EQ(usuario.text(), "ANA");
}

}  // namespace

namespace {

// Creates a control that the form both owns and parents, with its caption set. T needs a caption;
// the returned pointer stays the form's to free.
template <class T>
T* captioned(ui::Form& form, const char* name, const char* caption) {
    auto& c = form.create<T>(name);
    c.setParent(&form);
    c.setCaption(caption);
    return &c;
}

// Alt with the letter a caption marks with "&" reaches that control: a button is clicked (with
// the focus moved to it), a label focuses the control it labels, a tab opens its page; a
// disabled, hidden or unmarked caption ("&&" is an ampersand) is passed over.
TEST_F(UiTest, AcceleratorsReachTheControlTheirCaptionMarks) {
    auto& form = ui::createForm<ui::Form>(app, "F_Teclas");
    std::vector<std::string> clicks;
    auto* grava = captioned<ui::Button>(form, "B_Grava", "&Grava");
    grava->onClick.set([&](ui::Component*) { clicks.push_back("Grava"); });
    auto* bloqueado = captioned<ui::Button>(form, "B_Exclui", "&Exclui");
    bloqueado->setEnabled(false);
    bloqueado->onClick.set([&](ui::Component*) { clicks.push_back("Exclui"); });
    // The doubled ampersand is a literal one and marks no letter, so neither Alt with P nor any
    // other key belongs to this button.
    auto* ampersand = captioned<ui::SpeedButton>(form, "B_Ea", "Preço && Prazo");
    ampersand->onClick.set([&](ui::Component*) { clicks.push_back("Preço"); });
    auto* cliente = &form.create<ui::Edit>("E_Cliente");
    cliente->setParent(&form);
    auto* rotulo = captioned<ui::Label>(form, "L_Cliente", "&Cliente");
    rotulo->setFocusControl(cliente);
    auto& paginas = form.create<ui::PageControl>("Paginas");
    paginas.setParent(&form);
    // The marks are on R here and on O in the other tab, so they do not collide with the G of
    // Grava or the C of Cliente.
    auto* geral = captioned<ui::TabSheet>(form, "TS_Geral", "Ge&ral");
    geral->setPageControl(&paginas);
    auto* comissao = captioned<ui::TabSheet>(form, "TS_Comissao", "C&omissão");
    comissao->setPageControl(&paginas);
    // Starts on the other page, so that Alt with O has a visible change to make.
    paginas.setActivePage(geral);
    form.show();

    EXPECT_EQ(user.press(form, ui::keyOfChar(U'g'), ui::Shift::Alt), ui::KeyRoute::DialogKey);
    EXPECT_EQ(clicks, std::vector<std::string>{"Grava"});
    EXPECT_EQ(form.activeControl(), grava);
    EXPECT_EQ(user.press(form, ui::keyOfChar(U'c'), ui::Shift::Alt), ui::KeyRoute::DialogKey);
    // A label cannot hold the focus, so its accelerator passes it on to the edit it labels.
    EXPECT_EQ(form.activeControl(), cliente);
    EXPECT_EQ(user.press(form, ui::keyOfChar(U'o'), ui::Shift::Alt), ui::KeyRoute::DialogKey);
    EXPECT_EQ(paginas.activePage(), comissao);
    // E belongs to the disabled button, P only begins an unmarked caption, and X appears in no
    // mark, so all three keys stay unhandled.
    for (char32_t nada : {U'e', U'p', U'x'})
        EXPECT_EQ(user.press(form, ui::keyOfChar(nada), ui::Shift::Alt), ui::KeyRoute::Unhandled);
    // Still the single click from Alt with G; neither the disabled nor the unmarked button was
    // triggered.
    EXPECT_EQ(clicks, std::vector<std::string>{"Grava"});
}

}  // namespace
