// Replaceable slots and the one dispatcher: exception routing and the silent abort.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

TEST(Event, SlotsCanBeReadClearedRestoredAndWrapped) {
    ui::NotifyEvent onShow;
    std::string trace;
    onShow.set([&](ui::Component*) { trace += "show;"; });
    // Takes a copy of the handler, which is why clearing the slot on the next line does not lose
    // it.
    auto saved = onShow.handler();
    onShow.clear();
    EXPECT_FALSE(onShow.isSet());
    onShow(nullptr);  // an empty slot does nothing
    EXPECT_EQ(trace, "");
    onShow.set(saved);
    onShow(nullptr);
    EXPECT_EQ(trace, "show;");
    // The saved handler is captured by value. The wrapper replaces it in the slot and so must
    // carry its own copy to call.
    onShow.set([&, saved](ui::Component* s) {
        trace += "before;";
        saved(s);
    });
    trace.clear();
    onShow(nullptr);
    EXPECT_EQ(trace, "before;show;");
}

TEST(Event, AHandlerMayReplaceItsOwnSlotWhileItRuns) {
    ui::NotifyEvent onExit;
    int runs = 0;
    onExit.set([&](ui::Component*) {
        ++runs;
        onExit.clear();  // the running handler stays alive until it returns
    });
    onExit(nullptr);
    // The first run emptied the slot, so this second call finds no handler and the count stays at
    // one.
    onExit(nullptr);
    EXPECT_EQ(runs, 1);
}

class Screen : public ui::Form {
  public:
    Screen() {
        // The form owns the button through create; the member is just a shortcut to it. Setting
        // the parent as well places it on the form.
        B_Grava = &create<ui::SpeedButton>("B_Grava");
        B_Grava->setParent(this);
    }
    ui::SpeedButton* B_Grava = nullptr;
};

TEST_F(UiTest, AnErrorLeavingAHandlerGoesToTheApplicationsHandler) {
    auto& form = ui::createForm<Screen>(app, "F_Screen");
    form.show();
    std::string seen;
    ui::Component* seenSender = nullptr;
    app.onException.set([&](ui::Component* sender, const std::exception& e) {
        // The text is copied because the exception object need not outlive the handler call.
        seen = e.what();
        seenSender = sender;
    });
    form.B_Grava->onClick.set(
        [](ui::Component*) { throw std::runtime_error("ORA-20001: falhou"); });
    user.click(*form.B_Grava);
    EXPECT_EQ(seen, "ORA-20001: falhou");
    EXPECT_EQ(seenSender, form.B_Grava);
    // A handler that deals with the error replaces the standard box; showing both would report the
    // error twice.
    EXPECT_TRUE(user.shown().empty());
}

TEST_F(UiTest, WithoutAHandlerTheErrorIsShownInAnErrorBox) {
    auto& form = ui::createForm<Screen>(app, "F_Screen");
    form.show();
    form.B_Grava->onClick.set([](ui::Component*) { throw ui::Error("Tipo de dado inválido!"); });
    user.expectMessage(ui::MessageKind::Error, "Tipo de dado inválido!");
    user.click(*form.B_Grava);
    ASSERT_EQ(user.shown().size(), 1u);
    // The box carries the application's title, not the name of the form or button where the error
    // arose.
    EXPECT_EQ(user.shown()[0].caption, app.title());
}

TEST_F(UiTest, TheSilentAbortIsSwallowedWithoutATrace) {
    auto& form = ui::createForm<Screen>(app, "F_Screen");
    form.show();
    int handled = 0;
    app.onException.set([&](ui::Component*, const std::exception&) { ++handled; });
    std::string trace;
    form.B_Grava->onClick.set([&](ui::Component*) {
        trace += "before;";
        // The abort travels as an exception, so the line after it never runs and the trace stops
        // at "before;".
        ui::abort();
        trace += "after;";
    });
    // The action is dispatched directly here to get at the outcome, which tells a silent abort
    // apart from a reported failure.
    EXPECT_EQ(app.dispatch(form.B_Grava, [&] { form.B_Grava->click(); }),
              ui::DispatchOutcome::Aborted);
    EXPECT_EQ(trace, "before;");
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(user.shown().empty());
    // Code that calls a handler directly sees the abort, as on the platform.
    EXPECT_THROW(form.B_Grava->click(), ui::Abort);
}

TEST_F(UiTest, AFailingExceptionHandlerFallsBackToThePlainErrorBox) {
    app.onException.set(
        [](ui::Component*, const std::exception&) { throw ui::Error("connection lost"); });
    // The box shows the error of the failing handler, "connection lost", not the "first" that
    // started it.
    user.expectMessage(ui::MessageKind::Error, "connection lost");
    EXPECT_EQ(app.dispatch(nullptr, [] { throw ui::Error("first"); }), ui::DispatchOutcome::Failed);
}

TEST_F(UiTest, AnAbortFromTheExceptionHandlerIsSilentToo) {
    app.onException.set([](ui::Component*, const std::exception&) { ui::abort(); });
    // The outcome describes the action, which failed with an ordinary error. The abort inside the
    // handler only suppresses the box and does not turn the result into Aborted.
    EXPECT_EQ(app.dispatch(nullptr, [] { throw ui::Error("first"); }), ui::DispatchOutcome::Failed);
    EXPECT_TRUE(user.shown().empty());
}

TEST_F(UiTest, ADestroyHandlerErrorIsReportedAndDestructionGoesOn) {
    auto& form = ui::createForm<Screen>(app, "F_Screen");
    form.onDestroy.set([](ui::Component*) { throw ui::Error("destroy failed"); });
    user.expectMessage(ui::MessageKind::Error, "destroy failed");
    // An error in the destroy event must not leave a half-destroyed form behind. The form
    // reference is invalid after this call, so the next check looks the form up by name.
    app.destroyComponent(form);
    EXPECT_EQ(app.findComponent("F_Screen"), nullptr);
}

}  // namespace
