// Forms: two-phase creation, show, close query and close action, modal results, release.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// A control's bounds.
struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
        return out << b.left << "," << b.top << " " << b.width << "x" << b.height;
    }
};

// A base form whose create handler wraps whatever click handler the button has when the form
// is created; the descendant binds its own handler in its constructor.
class GuardedBase : public ui::Form {
  public:
    // Runs before the body of GuardedChild's constructor, so the button already exists when the
    // descendant binds to it. The create handler is only registered here and must fire after the
    // whole object has been built.
    GuardedBase() {
        B_Imprime = &create<ui::SpeedButton>("B_Imprime");
        B_Imprime->setParent(this);
        onCreate.bind(this, &GuardedBase::FormCreate);
    }
    void FormCreate(ui::Component*) {
        // Takes the current handler before set() replaces it. The lambda captures it by value
        // because it is called long after FormCreate has returned.
        auto child = B_Imprime->onClick.handler();
        B_Imprime->onClick.set([this, child](ui::Component* sender) {
            trace += "guard;";
            // The button may have had no handler when the form was created, as in a form that adds
            // nothing to GuardedBase, so the wrapper tests it before calling.
            if (child) child(sender);
        });
    }
    ui::SpeedButton* B_Imprime = nullptr;
    std::string trace;
};

// Binds its click handler in the constructor, after GuardedBase has made the button and before the
// create event wraps the handler.
class GuardedChild : public GuardedBase {
  public:
    GuardedChild() { B_Imprime->onClick.bind(this, &GuardedChild::B_ImprimeClick); }
    void B_ImprimeClick(ui::Component*) { trace += "child;"; }
};

// The order in the trace proves when the create event fires. If it ran inside the base
// constructor, the descendant's later bind would replace the wrapper and the trace would be
// "child;" alone.
TEST_F(UiTest, CreateEventSeesTheDescendantsHandlers) {
    auto& form = ui::createForm<GuardedChild>(app, "F_Child");
    form.B_Imprime->click();
    EXPECT_EQ(form.trace, "guard;child;");
}

class Failing : public ui::Form {
  public:
    Failing() {
        onCreate.set([](ui::Component*) { throw ui::Error("create failed"); });
    }
};

// The error must pass through createForm to the caller, and the half-created form must not stay
// registered: looking up its name in the application finds nothing afterwards.
TEST_F(UiTest, AFormWhoseCreateFailsIsDestroyedAndTheErrorGoesToTheCreator) {
    EXPECT_THROW(ui::createForm<Failing>(app, "F_Failing"), ui::Error);
    EXPECT_EQ(app.findComponent("F_Failing"), nullptr);
}

// Records its lifecycle events.
class Traced : public ui::Form {
  public:
    // The handlers read answer and action when the event fires, not when they are bound, so a test
    // can change both fields between two attempts to close the same form.
    Traced() {
        onCreate.set([this](ui::Component*) { trace += "create;"; });
        onShow.set([this](ui::Component*) { trace += "show;"; });
        onActivate.set([this](ui::Component*) { trace += "activate;"; });
        onHide.set([this](ui::Component*) { trace += "hide;"; });
        onCloseQuery.set([this](ui::Component*, ui::CloseQuery& q) {
            trace += "closequery;";
            q = answer;
        });
        onClose.set([this](ui::Component*, ui::CloseAction& a) {
            trace += "close;";
            a = action;
        });
        // Reports through a pointer to a variable of the test, since the form's own fields can't
        // be read once it is gone. Tests that don't set the pointer get no report.
        onDestroy.set([this](ui::Component*) {
            if (destroyed != nullptr) *destroyed = true;
        });
        B_OK = &create<ui::Button>("B_OK");
        B_OK->setParent(this);
        // Clicking this button gives the form the result OK, which is how the modal tests below
        // end showModal().
        B_OK->setModalResult(ui::ModalResult::OK);
    }
    std::string trace;
    ui::CloseQuery answer = ui::CloseQuery::Allow;
    // Hide leaves the form alive after closing, so a test can still read its trace unless it picks
    // another action.
    ui::CloseAction action = ui::CloseAction::Hide;
    bool* destroyed = nullptr;
    ui::Button* B_OK = nullptr;
};

// Closing passes two gates in order. A refused query stops before the close event, so the trace is
// "closequery;" alone; an action of None lets both events run but leaves the form visible; only
// Hide reaches the hide event.
TEST_F(UiTest, ShowAndCloseFollowTheCloseQueryAndTheCloseAction) {
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    form.show();
    EXPECT_EQ(form.trace, "create;show;activate;");
    EXPECT_EQ(form.state(), ui::FormState::Shown);

    form.trace.clear();
    form.answer = ui::CloseQuery::Refuse;
    form.close();
    EXPECT_EQ(form.trace, "closequery;");
    EXPECT_TRUE(form.isVisible());

    form.trace.clear();
    form.answer = ui::CloseQuery::Allow;
    form.action = ui::CloseAction::None;
    form.close();
    EXPECT_EQ(form.trace, "closequery;close;");
    EXPECT_TRUE(form.isVisible());

    form.trace.clear();
    form.action = ui::CloseAction::Hide;
    form.close();
    EXPECT_EQ(form.trace, "closequery;close;hide;");
    EXPECT_FALSE(form.isVisible());
}

// A new window size goes through the form's onCanResize, which may narrow it or refuse it.
TEST_F(UiTest, ResizeTakesTheSizeTheCanResizeHandlerLeaves) {
    auto& form = ui::createForm<ui::Form>(app, "F_Redimensiona");
    form.setBounds(10, 20, 800, 600);
    // Width and resize are references, so the handler edits the request itself. Asking for 500
    // gives 640, which is below 2000 and is accepted; asking for 2400 stays 2400 and is refused.
    form.onCanResize.set([](ui::Component*, int& width, int&, bool& resize) {
        width = std::max(width, 640);
        resize = width < 2000;
    });
    form.resize(500, 400);
    EXPECT_EQ(form.width(), 640) << "narrowed to the handler's minimum";
    EXPECT_EQ(form.height(), 400);
    EXPECT_EQ(form.left(), 10);
    // A refusal drops the whole request: the height stays 400 although 900 alone broke no rule of
    // the handler.
    form.resize(2400, 900);
    EXPECT_EQ(form.width(), 640) << "refused";
    EXPECT_EQ(form.height(), 400);
}

// After a resize the children follow: anchored ones by how much their parent grew (also under
// a panel the resize handler sized), aligned ones stacked on the parent's edges, and a panel
// whose size the window chooses (0) leaves its children where they are.
TEST_F(UiTest, ResizeMovesAnchoredChildrenAndRestacksAlignedOnes) {
    auto& form = ui::createForm<ui::Form>(app, "F_Segue");
    form.setBounds(0, 0, 400, 300);
    // Makes a panel at its designed bounds under the given parent. Calls that leave out the
    // anchors get the default value of ui::Anchors.
    auto add = [&form](const char* name, ui::Control& parent, ui::Align align, Box b,
                       ui::Anchors anchors = {}) -> ui::Control& {
        auto& c = form.create<ui::Panel>(name);
        c.setParent(&parent);
        c.setBounds(b.left, b.top, b.width, b.height);
        c.setAlign(align);
        c.setAnchors(anchors);
        return c;
    };
    // The designed bounds already fit the 400x300 form: 30 at the top, 30 at the bottom, 100 at
    // the left, and the client panel takes the remaining 300x240. Growing to 600x400 therefore
    // gives the client panel 500x340.
    auto& topo = add("Topo", form, ui::Align::Top, {0, 0, 400, 30});
    auto& rodape = add("Rodape", form, ui::Align::Bottom, {0, 270, 400, 30});
    auto& lado = add("Lado", form, ui::Align::Left, {0, 30, 100, 240});
    auto& meio = add("Meio", form, ui::Align::Client, {100, 30, 300, 240});
    // Its 200 is half the form's width, the same ratio the resize handler applies later.
    auto& metade = add("Metade", form, ui::Align::None, {10, 10, 200, 20});
    // The parent of these panels grows by 200 across and 100 down. Left and top anchors keep the
    // place; a right anchor alone shifts left from 150 to 350; anchors on all four sides stretch
    // 40x20 to 240x120; no anchors move the panel by half the growth, to 250,150.
    struct Case {
        const char* name;
        ui::Anchors anchors;
        Box after;
    } cases[] = {
        {"Esquerda",
         {.left = true, .top = true, .right = false, .bottom = false},
         {150, 100, 40, 20}},
        {"Direita",
         {.left = false, .top = true, .right = true, .bottom = false},
         {350, 100, 40, 20}},
        {"Estica",
         {.left = true, .top = true, .right = true, .bottom = true},
         {150, 100, 240, 120}},
        {"Centro",
         {.left = false, .top = false, .right = false, .bottom = false},
         {250, 150, 40, 20}},
    };
    // Kept in the order of cases, so the check after the resize can pair both by index.
    std::vector<ui::Control*> filhos;
    for (const Case& c : cases)
        filhos.push_back(&add(c.name, meio, ui::Align::None, {150, 100, 40, 20}, c.anchors));
    // Anchored to the right of a panel that the handler widens from 200 to 300, so it must move by
    // 100, from 150 to 250.
    auto& soltos = add("Soltos", metade, ui::Align::None, {150, 0, 40, 20},
                       {.left = false, .top = true, .right = true, .bottom = false});
    auto& oculto = add("Oculto", form, ui::Align::Top, {0, 0, 0, 0});
    oculto.setVisible(false);  // a hidden aligned child takes no edge, sized or not
    // Starts with width 0 and gets 100 from the handler. That is not counted as growth, so the
    // right-anchored child inside stays at 5 instead of moving to 105.
    auto& semLargura = add("SemLargura", form, ui::Align::None, {10, 40, 0, 20});
    auto& dentro = add("Dentro", semLargura, ui::Align::None, {5, 0, 10, 10},
                       {.left = false, .top = true, .right = true, .bottom = false});
    // Sizes two children while the form's resize is still being decided. The expected places of
    // their own children show that growth is measured from the sizes before this handler ran.
    form.onCanResize.set([&](ui::Component*, int& width, int&, bool&) {
        metade.setWidth(width / 2);
        semLargura.setWidth(100);
    });

    form.resize(600, 400);
    auto bounds = [](const ui::Control& c) {
        return Box{c.left(), c.top(), c.width(), c.height()};
    };
    EXPECT_EQ(bounds(topo), (Box{0, 0, 600, 30}));
    EXPECT_EQ(bounds(rodape), (Box{0, 370, 600, 30}));
    EXPECT_EQ(bounds(lado), (Box{0, 30, 100, 340}));
    EXPECT_EQ(bounds(meio), (Box{100, 30, 500, 340}));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(bounds(*filhos[i]), cases[i].after) << cases[i].name;
    EXPECT_EQ(bounds(soltos), (Box{250, 0, 40, 20})) << "under the panel the handler sized";
    EXPECT_EQ(bounds(dentro), (Box{5, 0, 10, 10})) << "its parent had no width of its own";
}

// A form's controls share the room under its menu bar: bottom- and client-aligned ones end at
// the menu bar's height above the form's bottom, when the form takes or loses its menu, when the
// window measures its bar and when it is resized; a placed control keeps its designed place
// until a resize moves it by its anchors.
TEST_F(UiTest, AlignedControlsStackInTheRoomUnderTheMenuBar) {
    struct Size {
        int width, height;
    };
    // The expected numbers follow from the client height. With the platform's bar, 300 leaves 281,
    // so the bar takes 19: the bottom panel starts at 281 - 30 = 251 and the client panel is 281 -
    // 60 = 221 high. A bar of 25 leaves 275, and a form resized to 400 leaves 381.
    struct Case {
        const char* name;
        int menuBar;  // the bar's height the window gives; 0 for the platform's
        bool menuTakenAway;
        Size resizeTo;  // {0, 0}: no resize
        int clientHeight;
        Box rodape, meio, fecha;
    } cases[] = {
        {"menu given after the design",
         0,
         false,
         {0, 0},
         281,
         {0, 251, 400, 30},
         {0, 30, 400, 221},
         {300, 250, 80, 25}},
        {"the window's bar is higher",
         25,
         false,
         {0, 0},
         275,
         {0, 245, 400, 30},
         {0, 30, 400, 215},
         {300, 250, 80, 25}},
        {"then resized",
         0,
         false,
         {600, 400},
         381,
         {0, 351, 600, 30},
         {0, 30, 600, 321},
         {500, 350, 80, 25}},
        {"menu taken away",
         0,
         true,
         {0, 0},
         300,
         {0, 270, 400, 30},
         {0, 30, 400, 240},
         {300, 250, 80, 25}},
    };
    // Each case builds its own form, so a menu or a size from one case can't influence the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& form = ui::createForm<ui::Form>(app, "");
        form.setBounds(0, 0, 400, 300);
        auto add = [&form](ui::Align align, Box b, ui::Anchors anchors = {}) -> ui::Control& {
            auto& control = form.create<ui::Panel>("");
            control.setParent(&form);
            control.setBounds(b.left, b.top, b.width, b.height);
            control.setAlign(align);
            control.setAnchors(anchors);
            return control;
        };
        add(ui::Align::Top, {0, 0, 400, 30});
        auto& rodape = add(ui::Align::Bottom, {0, 270, 400, 30});
        auto& meio = add(ui::Align::Client, {0, 30, 400, 240});
        // Anchored right and bottom, yet it stays at 300,250 when the menu bar comes, grows or
        // goes. Only the resize from 400x300 to 600x400 moves it, by 200 and 100, to 500,350.
        auto& fecha = add(ui::Align::None, {300, 250, 80, 25},
                          {.left = false, .top = false, .right = true, .bottom = true});
        // The menu arrives after the controls have been placed, so the aligned ones have to be
        // stacked again. The steps below run in a fixed order: bar height, removal, then resize.
        auto& menu = form.create<ui::MainMenu>("");
        form.setMenu(&menu);
        if (c.menuBar > 0) form.setMenuBarHeight(c.menuBar);
        if (c.menuTakenAway) form.setMenu(nullptr);
        if (c.resizeTo.width > 0) form.resize(c.resizeTo.width, c.resizeTo.height);

        auto bounds = [](const ui::Control& control) {
            return Box{control.left(), control.top(), control.width(), control.height()};
        };
        EXPECT_EQ(form.clientHeight(), c.clientHeight);
        EXPECT_EQ(form.clientWidth(), form.width());
        EXPECT_EQ(bounds(rodape), c.rodape);
        EXPECT_EQ(bounds(meio), c.meio);
        EXPECT_EQ(bounds(fecha), c.fecha);
        // The reference to the form must not be used after this call.
        app.destroyComponent(form);
    }
}

// After user.close() the reference may no longer be used, which is why the test checks an outside
// flag and a lookup by name.
TEST_F(UiTest, CloseActionFreeReleasesTheFormAtTheNextMessages) {
    bool destroyed = false;
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    form.destroyed = &destroyed;
    form.action = ui::CloseAction::Free;
    form.show();
    user.close(form);  // the dispatcher processes messages after the action
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(app.findComponent("F_Traced"), nullptr);
}

// The expectation is registered before showModal() because that call returns only once the form
// has ended; the click has to happen from the callback while it is still running.
TEST_F(UiTest, ShowModalReturnsTheResultOfTheButtonThatEndedIt) {
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    user.expectModal<Traced>("F_Traced", [&](Traced& f) { user.click(*f.B_OK); });
    EXPECT_EQ(form.showModal(), ui::ModalResult::OK);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.trace, "create;show;activate;closequery;close;hide;");
}

// Three attempts in one modal run: the query refuses, then the close event refuses, then a user
// close succeeds. The final Cancel also shows that the OK of the earlier clicks was not kept.
TEST_F(UiTest, ARefusedCloseKeepsTheModalFormOpenAndResetsTheResult) {
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    user.expectModal<Traced>("F_Traced", [&](Traced& f) {
        f.answer = ui::CloseQuery::Refuse;
        user.click(*f.B_OK);
        // The result must go back to None after a refusal, otherwise the pending OK would still be
        // asking the form to end.
        EXPECT_EQ(f.modalResult(), ui::ModalResult::None);
        EXPECT_TRUE(f.isModal());
        f.answer = ui::CloseQuery::Allow;
        f.action = ui::CloseAction::None;  // the close event may refuse as well
        user.click(*f.B_OK);
        EXPECT_TRUE(f.isModal());
        f.action = ui::CloseAction::Hide;
        user.close(f);
    });
    EXPECT_EQ(form.showModal(), ui::ModalResult::Cancel);
}

// The error is shown as a message and does not leave showModal(), so a second click can succeed
// and return OK.
TEST_F(UiTest, AFailingCloseEventShowsTheErrorAndKeepsTheModalFormOpen) {
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    int attempts = 0;
    // Replaces the handler set by Traced. It leaves the close action untouched, so the second
    // attempt closes with the form's default action.
    form.onClose.set([&](ui::Component*, ui::CloseAction&) {
        if (++attempts == 1) throw ui::Error("ORA-00001: unique constraint violated");
    });
    user.expectModal("F_Traced", [&](ui::Form& f) {
        user.click(f.get<ui::Button>("B_OK"));
        EXPECT_TRUE(f.isModal());
        user.click(f.get<ui::Button>("B_OK"));
    });
    // Registered before showModal() as well, since the message appears during the first click
    // inside the callback.
    user.expectMessage(ui::MessageKind::Error, "ORA-00001: unique constraint violated");
    EXPECT_EQ(form.showModal(), ui::ModalResult::OK);
    EXPECT_EQ(attempts, 2);
}

TEST_F(UiTest, AShownFormCannotBeShownModally) {
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    form.show();
    EXPECT_THROW(form.showModal(), ui::Error);
}

// Release only marks the form; it is destroyed when messages are processed. Until then the
// reference stays valid, and a second release adds nothing.
TEST_F(UiTest, ReleaseNeedsAnOwnerAndFreesOnlyWhenMessagesRun) {
    bool destroyed = false;
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    form.destroyed = &destroyed;
    form.release();
    form.release();  // twice is once
    EXPECT_FALSE(destroyed);
    app.processMessages();
    EXPECT_TRUE(destroyed);

    // This form is made without the application as owner, so there is nobody to free it later and
    // release() throws.
    auto loose = ui::makeForm<Traced>("F_Loose");
    EXPECT_THROW(loose->release(), ui::Error);
}

// Covers two users of a released form: a click handler still running on it and a modal loop still
// showing it. Destruction has to wait for both.
TEST_F(UiTest, ReleasedFormsOutliveTheHandlersAndModalLoopsStillUsingThem) {
    bool destroyed = false;
    auto& form = ui::createForm<Traced>(app, "F_Traced");
    form.destroyed = &destroyed;
    form.show();
    form.B_OK->onClick.set([&](ui::Component*) {
        form.release();
        // Messages run while the click handler is still on the stack. Destroying the form here
        // would leave the setCaption() call below working on a dead object.
        app.processMessages();  // a handler that lets pending messages run
        EXPECT_FALSE(destroyed);
        form.setCaption("still here");
    });
    user.click(*form.B_OK);
    EXPECT_TRUE(destroyed);

    bool modalDestroyed = false;
    auto& modal = ui::createForm<Traced>(app, "F_Modal");
    modal.destroyed = &modalDestroyed;
    // Released while modal, the form has to survive the click that ends it and the return of
    // showModal(). It goes at the next processMessages().
    user.expectModal<Traced>("F_Modal", [&](Traced& f) {
        f.release();
        user.click(*f.B_OK);
        EXPECT_FALSE(modalDestroyed);
    });
    EXPECT_EQ(modal.showModal(), ui::ModalResult::OK);
    EXPECT_FALSE(modalDestroyed);
    app.processMessages();
    EXPECT_TRUE(modalDestroyed);
}

}  // namespace

namespace {

// A switch turns over on a click or Space and reports each change; a splitter resizes the control
// aligned before it on its side, never below its minimum.
TEST_F(UiTest, SwitchAndSplitter) {
    auto& form = ui::createForm<ui::Form>(app, "F_Controles");
    auto& chave = form.create<ui::ToggleSwitch>("B_Liga");
    chave.setParent(&form);
    int cliques = 0;
    chave.onClick.set([&](ui::Component*) { ++cliques; });
    form.show();
    user.click(chave);
    EXPECT_TRUE(chave.isChecked());
    // The click turned the switch on and Space turns it off again, which makes two reported
    // changes. Setting it to false after that changes nothing and is not reported.
    user.type(chave, " ");
    EXPECT_FALSE(chave.isChecked());
    chave.setChecked(false);
    EXPECT_EQ(cliques, 2) << "no change, no click";
    chave.setReadOnly(true);
    user.click(chave);
    user.type(chave, " ");
    EXPECT_FALSE(chave.isChecked()) << "a read-only switch stays as it is";
    EXPECT_EQ(cliques, 2);

    auto& acima = form.create<ui::Panel>("Acima");
    acima.setParent(&form);
    acima.setAlign(ui::Align::Top);
    acima.setHeight(100);
    // Created after the top panel with the same alignment, which makes that panel the one it
    // resizes.
    auto& divisor = form.create<ui::Splitter>("Divisor");
    divisor.setParent(&form);
    divisor.setAlign(ui::Align::Top);
    divisor.setMinSize(40);
    auto& abaixo = form.create<ui::Panel>("Abaixo");
    abaixo.setParent(&form);
    abaixo.setAlign(ui::Align::Client);
    int movidos = 0;
    divisor.onMoved.set([&](ui::Component*) { ++movidos; });
    EXPECT_EQ(divisor.resizedControl(), &acima);
    divisor.moveBy(25);
    EXPECT_EQ(acima.height(), 125);
    // 125 - 200 would be -75, so the height stops at the minimum of 40. The control still moved,
    // so this counts as the second event.
    divisor.moveBy(-200);
    EXPECT_EQ(acima.height(), 40);
    divisor.moveBy(-1);
    EXPECT_EQ(movidos, 2) << "at its minimum the control does not move";
    // The side is looked up again for the new alignment. The panel above is aligned to the top and
    // no longer qualifies.
    divisor.setAlign(ui::Align::Left);
    EXPECT_EQ(divisor.resizedControl(), nullptr) << "nothing is aligned left before it";
}

}  // namespace
