#pragma once
// The application object of a library: owner of its singletons, the event dispatcher, the
// exception handler, posted releases, timers, the clipboard, the beep, the cursor and the
// language dispatcher.
//
// One Application is current at a time (the first one constructed while none is); forms and
// dialogs reach it through Application::current(). Each plug-in has its own; each test makes a
// fresh one. Destroying it frees its owned components in creation order, while the rest of it
// is still alive.
//
// The dispatcher: every action of the user (a click, a key, a typed text, a timer tick) runs
// through dispatch(). An exception that leaves it goes to handleException(): ui::Abort is
// swallowed without a trace; anything else goes to onException when set, else to
// showException() (an error dialog with the text).

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Translation.h"

namespace ui {

class Form;
class Timer;

enum class DispatchOutcome { Completed, Aborted, Failed };
enum class Cursor { Default, HourGlass, SqlWait };

class Clipboard {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    void clear() { text_.clear(); }

  private:
    std::string text_;
};

class Application : public Component {
  public:
    Application();
    ~Application() override;
    const ClassInfo& classInfo() const override;

    // The current application. Throws ui::Error when there is none.
    static Application& current();
    static Application* currentOrNull();

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }

    // ---- Interaction ----
    Interaction& interaction() const;
    // Installs `i` (not owned; REQUIRES: it outlives its installation). nullptr goes back to the
    // no-user interaction.
    void setInteraction(Interaction* i) { interaction_ = i; }

    // ---- Dispatcher ----
    // Runs a user-triggered action with `sender` as its origin, then processes pending messages.
    // Never throws std::exception-derived errors: they go to handleException.
    DispatchOutcome dispatch(Component* sender, const std::function<void()>& action);
    // ui::Abort: nothing. Otherwise onException(sender, e) when set, else showException(e).
    // An exception thrown by onException itself is shown with showException.
    void handleException(Component* sender, const std::exception& e);
    // The platform's default report: an error dialog with the exception's text.
    void showException(const std::exception& e);
    Event<Component*, const std::exception&> onException;

    // ---- Messages ----
    // Queues `form` for destruction (Form::release).
    void releaseLater(Form& form);
    // Runs what is queued: destroys released forms. Safe to call from handlers: while any
    // dispatched action is still running (depth > 0) nothing is destroyed, and a form that is
    // showing modally stays queued until its showModal has returned, so no form goes away under
    // a handler or a modal loop that is still using it. The outermost dispatch processes the
    // queue when it ends.
    void processMessages();
    // Closes `form` once no dispatched action runs any more (PostedClose.cpp): a form may ask
    // for its own close while it is being shown. The close runs through dispatch(), so a close
    // handler's error reaches the exception handler. A form destroyed first is forgotten.
    void postClose(Form& form);
    // Dispatched actions running now (nested ones count each).
    int dispatchDepth() const { return dispatchDepth_; }

    // ---- Main window ----
    // The hidden main window, made on first use and owned by the application.
    Form& mainWindow();
    bool hasMainWindow() const { return mainWindow_ != nullptr; }

    // ---- Timers ----
    // Timers register themselves on construction with the current application.
    void registerTimer(Timer& t);
    void unregisterTimer(Timer& t);
    // Moves the application's clock forward; every enabled timer fires once per full interval
    // passed, each tick through dispatch().
    void advanceClock(std::chrono::milliseconds elapsed);

    // ---- Services ----
    Clipboard& clipboard() { return clipboard_; }
    // Sounds the beep; tests read beepCount().
    void beep() { ++beeps_; }
    int beepCount() const { return beeps_; }
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor c) { cursor_ = c; }
    LanguageDispatcher& languages() { return languages_; }

  protected:
    void notification(Component& removed) override;

  private:
    void runPostedCloses();

    std::string title_ = "Application";
    Interaction* interaction_ = nullptr;
    std::unique_ptr<NoUserInteraction> noUser_;
    std::vector<Form*> releaseQueue_;
    std::vector<Form*> closeQueue_;
    int dispatchDepth_ = 0;
    std::vector<Timer*> timers_;
    Form* mainWindow_ = nullptr;
    Clipboard clipboard_;
    int beeps_ = 0;
    Cursor cursor_ = Cursor::Default;
    LanguageDispatcher languages_;
};

// Shows `cursor` until the end of the scope, then puts back the one before (also on an error).
class CursorScope {
  public:
    explicit CursorScope(Cursor cursor);
    ~CursorScope();
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

  private:
    Cursor previous_;
};

}  // namespace ui
