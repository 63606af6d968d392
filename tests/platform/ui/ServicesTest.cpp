// The application's services: timers, clipboard, beep, cursor, main window and translations.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Translation.h"
#include "tests/support/ui/UiTest.h"

namespace {

using namespace std::chrono_literals;
using ui::testing::UiTest;

// Exercises what the application object offers to forms without waiting on real time: the clock
// moves when a test advances it, and clipboard, beeps and cursor can be read back from the
// application. Timers run their handlers from inside that advance, so a tick may destroy its timer
// or throw. Most tests use the fixture's application; one builds its own to watch how it is taken
// down. The translation test creates a form with texts in three languages, then switches language
// while the form exists.
TEST_F(UiTest, TimersFireOncePerIntervalWhileEnabled) {
    auto& timer = app.create<ui::Timer>("Timer1");
    timer.setInterval(100);
    int ticks = 0;
    timer.onTimer.set([&](ui::Component*) { ++ticks; });
    // Ticks fall at 100 and 200 ms. The 50 ms left over are kept, so 50 more reach the third tick.
    app.advanceClock(250ms);
    EXPECT_EQ(ticks, 2);
    app.advanceClock(50ms);  // 300 ms in all
    EXPECT_EQ(ticks, 3);
    timer.setEnabled(false);
    app.advanceClock(1s);
    EXPECT_EQ(ticks, 3);
    timer.setEnabled(true);  // counts again from zero
    // One millisecond short of a full interval.
    app.advanceClock(99ms);
    EXPECT_EQ(ticks, 3);
    // Fires the timer directly, without moving the clock.
    user.tick(timer);
    EXPECT_EQ(ticks, 4);
}

TEST_F(UiTest, ATimerMayStopOrDestroyItselfInItsTick) {
    auto& timer = app.create<ui::Timer>("Timer1");
    timer.setInterval(10);
    int ticks = 0;
    timer.onTimer.set([&](ui::Component*) {
        ++ticks;
        // The handler must not touch the timer after this line. The advance below spans ten
        // intervals, yet there is one tick, because the timer is gone after the first.
        app.destroyComponent(timer);
    });
    app.advanceClock(100ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(app.findComponent("Timer1"), nullptr);
}

// The exception does not come out of advanceClock; it reaches the user as an error message.
TEST_F(UiTest, ATimerErrorGoesThroughTheDispatcher) {
    auto& timer = app.create<ui::Timer>("Timer1");
    timer.setInterval(10);
    timer.onTimer.set([](ui::Component*) { throw ui::Error("timer failed"); });
    user.expectMessage(ui::MessageKind::Error, "timer failed");
    app.advanceClock(10ms);
}

TEST_F(UiTest, EditsCopyCutAndPasteThroughTheClipboard) {
    auto form = ui::makeForm<ui::Form>("F_Edit");
    auto& edit = form->create<ui::Edit>("Edit1");
    edit.setParent(form.get());
    form->show();
    user.type(edit, "abc");
    edit.selectAll();
    user.press(*form, static_cast<ui::Key>('C'), ui::Shift::Ctrl);
    EXPECT_EQ(app.clipboard().text(), "abc");
    // Drops the selection and puts the caret at the end, so the paste appends. With "abc" still
    // selected it would replace it.
    user.press(*form, ui::Key::End);
    user.press(*form, static_cast<ui::Key>('V'), ui::Shift::Ctrl);
    EXPECT_EQ(edit.text(), "abcabc");
    edit.setPasswordChar(U'*');
    app.clipboard().setText("keep");
    edit.selectAll();
    // The cut still removes the text, but the clipboard keeps what it had.
    user.press(*form, static_cast<ui::Key>('X'), ui::Shift::Ctrl);
    EXPECT_EQ(app.clipboard().text(), "keep");  // a password never reaches the clipboard
    EXPECT_EQ(edit.text(), "");
}

TEST_F(UiTest, BeepCursorAndMainWindowAreVisibleToTests) {
    EXPECT_EQ(app.beepCount(), 0);
    app.beep();
    EXPECT_EQ(app.beepCount(), 1);
    {
        // Sets the cursor and puts the previous one back when the scope ends, so scopes can be
        // nested.
        ui::CursorScope wait(ui::Cursor::HourGlass);
        EXPECT_EQ(app.cursor(), ui::Cursor::HourGlass);
        try {
            ui::CursorScope sql(ui::Cursor::SqlWait);
            // Leaves the inner scope by an exception: the cursor returns to HourGlass, not to
            // Default.
            throw ui::Error("x");
        } catch (const ui::Error&) {
        }
        EXPECT_EQ(app.cursor(), ui::Cursor::HourGlass);
    }
    EXPECT_EQ(app.cursor(), ui::Cursor::Default);
    // Asking whether there is a main window does not create one. The first call to mainWindow
    // does, hidden, and later calls return the same form.
    EXPECT_FALSE(app.hasMainWindow());
    ui::Form& main = app.mainWindow();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(&app.mainWindow(), &main);
}

TEST(Application, FreesItsSingletonsInCreationOrderWhileItsServicesStand) {
    // Declared outside the block, because the handlers write to it while the application is being
    // destroyed.
    std::string trace;
    {
        ui::Application library;
        for (const char* name : {"F_PesquisaGlobal5", "F_Erro", "DataModule_Library"}) {
            auto& form = ui::createForm<ui::Form>(library, name);
            // The name is captured by value, since the loop variable has moved on by the time the
            // handler runs.
            form.onDestroy.set([&trace, &library, name](ui::Component*) {
                trace += std::string(name) +
                         (ui::Application::currentOrNull() == &library ? ";" : "(no app);");
            });
        }
        // The main window has no such handler and so leaves no trace.
        library.mainWindow();
    }
    EXPECT_EQ(trace, "F_PesquisaGlobal5;F_Erro;DataModule_Library;");
    EXPECT_EQ(ui::Application::currentOrNull(), nullptr);
}

// A form with a button, a menu item and its own caption to translate, some of them with texts
// missing.
class Translated : public ui::Form {
  public:
    Translated() {
        B_Novo = &create<ui::SpeedButton>("B_Novo");
        B_Novo->setParent(this);
        B_Novo->setCaption("&Novo");
        Novo1 = &create<ui::MenuItem>("Novo1");
        Novo1->setCaption("&Novo");
        B_Grava = &create<ui::SpeedButton>("B_Grava");
        B_Grava->setParent(this);
        B_Grava->setCaption("&Grava");
        siLang = &create<ui::Translation>("siLang_F_DetailGrid5");
        siLang->addCaption("B_Novo", {"&Novo", "&Nuevo", "&New"});
        siLang->addCaption("Novo1", {"&Novo", "&Nuevo", "&New"});
        // An empty entry means that language has no text, and the Portuguese one is used.
        siLang->addCaption("B_Grava", {"&Grava", "", ""});
        siLang->addHint("B_Novo", {"Gravar e inserir um registro", "", ""});
        // The form's own caption is found by the form's name, so this must equal the name given to
        // createForm.
        siLang->addCaption("F_Translated", {"Pedido", "Pedido", "Order"});
        siLang->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                    "Do you delete record?"});
        // By onCreate the constructor has finished, so the controls and their texts are complete
        // when they are applied.
        onCreate.set([this](ui::Component*) { siLang->apply(); });
    }
    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Grava = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::Translation* siLang = nullptr;
};

TEST_F(UiTest, TranslationsFollowTheDispatchersLanguage) {
    // Languages are numbered from 1 in the order of the texts: 1 Portuguese, 2 Spanish, 3 English.
    app.languages().setLanguageNumber(3);
    auto& form = ui::createForm<Translated>(app, "F_Translated");
    EXPECT_EQ(form.B_Novo->caption(), "&New");
    EXPECT_EQ(form.Novo1->caption(), "&New");
    EXPECT_EQ(form.B_Grava->caption(), "&Grava");  // no English text: the Portuguese one
    EXPECT_EQ(form.B_Novo->hint(), "Gravar e inserir um registro");
    EXPECT_EQ(form.caption(), "Order");
    EXPECT_EQ(form.siLang->text("IDS_0"), "Do you delete record?");

    // The form already exists and the test does not apply the texts again; the change of language
    // alone must reach the captions.
    app.languages().setLanguage(ui::Language::Spanish);
    EXPECT_EQ(form.B_Novo->caption(), "&Nuevo");
    // Keys are found whatever their letter case.
    EXPECT_EQ(form.siLang->text("ids_0"), "Desea borrar el registro?");
    app.languages().setLanguageNumber(1);
    EXPECT_EQ(form.siLang->text("IDS_0"), "Deseja excluir registro?");
    EXPECT_THROW(form.siLang->text("IDS_9"), ui::Error);
    // A number outside 1 to 3 throws and leaves the current language in place.
    EXPECT_THROW(app.languages().setLanguageNumber(4), ui::Error);
    EXPECT_EQ(app.languages().language(), ui::Language::Portuguese);
}

}  // namespace
