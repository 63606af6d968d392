/*
 * Runs user actions and timer ticks under one exception policy, and delays the destruction of
 * forms until no action is using them. dispatch counts nesting in dispatchDepth_; processMessages
 * does nothing while that count is above 0, so the outermost dispatch empties the queues. The
 * release and close queues and the main window are plain pointers, which notification clears when
 * a component goes away.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Timer.h"

namespace ui {

namespace {
// Destroying the current application resets this to null; another one that already exists does not
// take its place.
Application* gCurrent = nullptr;
}  // namespace

Application::Application() : noUser_(std::make_unique<NoUserInteraction>()) {
    if (gCurrent == nullptr) gCurrent = this;
}

Application::~Application() {
    // The singletons go first, in creation order, while the services they use still exist.
    releaseQueue_.clear();
    destroyComponents();
    // A timer may outlive the application, so its pointer back is cleared.
    for (Timer* t : timers_) t->app_ = nullptr;
    timers_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

const ClassInfo& Application::classInfo() const {
    return kinds::TApplication;
}

Application& Application::current() {
    if (gCurrent == nullptr) throw Error("No application object");
    return *gCurrent;
}

Application* Application::currentOrNull() {
    return gCurrent;
}

Interaction& Application::interaction() const {
    return interaction_ != nullptr ? *interaction_ : *noUser_;
}

DispatchOutcome Application::dispatch(Component* sender, const std::function<void()>& action) {
    DispatchOutcome outcome = DispatchOutcome::Completed;
    // Lowers the depth however the action ends, including by an exception that neither catch below
    // takes.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth running(dispatchDepth_);
        try {
            action();
        } catch (const Abort&) {
            outcome = DispatchOutcome::Aborted;
        } catch (const std::exception& e) {
            outcome = DispatchOutcome::Failed;
            // Still inside the depth scope, so no queued form is destroyed while the error is
            // being reported.
            handleException(sender, e);
        }
    }
    // Comes after the inner block because processMessages needs the depth already lowered.
    processMessages();
    return outcome;
}

void Application::handleException(Component* sender, const std::exception& e) {
    if (dynamic_cast<const Abort*>(&e) != nullptr) return;
    if (!onException) {
        showException(e);
        return;
    }
    try {
        onException(sender, e);
    } catch (const Abort&) {
    } catch (const std::exception& inner) {
        // The handler itself failed (the error window could not run): fall back to the plain box.
        showException(inner);
    }
}

void Application::showException(const std::exception& e) {
    interaction().message({MessageKind::Error, title_, e.what(), Buttons::OK});
}

void Application::releaseLater(Form& form) {
    if (std::find(releaseQueue_.begin(), releaseQueue_.end(), &form) != releaseQueue_.end()) return;
    releaseQueue_.push_back(&form);
    freeNotification(form);
}

void Application::processMessages() {
    if (dispatchDepth_ > 0) return;
    // Closes run first, so a form released by its close handler can be destroyed in this same
    // call.
    runPostedCloses();
    // Destroying a form may release others: take one at a time from the front.
    std::size_t kept = 0;
    while (releaseQueue_.size() > kept) {
        Form* form = releaseQueue_[kept];
        if (form->isModal()) {
            ++kept;
            continue;
        }
        releaseQueue_.erase(releaseQueue_.begin() + static_cast<std::ptrdiff_t>(kept));
        removeFreeNotification(*form);
        if (Component* owner = form->owner()) owner->destroyComponent(*form);
    }
}

// Only compares addresses, so it does not depend on what is left of the component being removed.
void Application::notification(Component& removed) {
    releaseQueue_.erase(std::remove(releaseQueue_.begin(), releaseQueue_.end(), &removed),
                        releaseQueue_.end());
    closeQueue_.erase(std::remove(closeQueue_.begin(), closeQueue_.end(), &removed),
                      closeQueue_.end());
    if (&removed == mainWindow_) mainWindow_ = nullptr;
}

Form& Application::mainWindow() {
    if (mainWindow_ == nullptr) {
        // The caption is the title at this moment; a later setTitle does not change it.
        mainWindow_ = &create<Form>("");
        mainWindow_->setCaption(title_);
        freeNotification(*mainWindow_);
    }
    return *mainWindow_;
}

void Application::registerTimer(Timer& t) {
    if (std::find(timers_.begin(), timers_.end(), &t) == timers_.end()) timers_.push_back(&t);
}

void Application::unregisterTimer(Timer& t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), &t), timers_.end());
}

void Application::advanceClock(std::chrono::milliseconds elapsed) {
    auto alive = [this](Timer* t) {
        return std::find(timers_.begin(), timers_.end(), t) != timers_.end();
    };
    // Works on a copy because a tick may register or remove timers. One created during a tick gets
    // none of this elapsed time.
    std::vector<Timer*> timers = timers_;
    for (Timer* t : timers) {
        if (!alive(t) || !t->enabled_ || t->interval_ == 0) continue;
        t->elapsed_ += elapsed.count();
        // A tick may destroy or stop its own timer (or others): check before each one.
        while (alive(t) && t->enabled_ && t->interval_ > 0 && t->elapsed_ >= t->interval_) {
            // Subtracted before the tick, so a nested advanceClock does not count the interval
            // twice. With interval 100 and 30 already elapsed, advancing 250 gives 280: two ticks,
            // and 80 carried over.
            t->elapsed_ -= t->interval_;
            t->fire();
        }
    }
}

CursorScope::CursorScope(Cursor cursor) {
    Application& app = Application::current();
    previous_ = app.cursor();
    app.setCursor(cursor);
}

CursorScope::~CursorScope() {
    // The application may have gone before the scope ends, hence the lookup that does not throw.
    if (Application* app = Application::currentOrNull()) app->setCursor(previous_);
}

}  // namespace ui
