/*
 * Registers a timer with the application current at its construction and runs its handler through
 * that application.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Application.h"
#include "platform/ui/Kinds.h"

namespace ui {

Timer::Timer() {
    app_ = Application::currentOrNull();
    if (app_ != nullptr) app_->registerTimer(*this);
}

// Uses the remembered application, which need not be the current one by now.
Timer::~Timer() {
    if (app_ != nullptr) app_->unregisterTimer(*this);
}

const ClassInfo& Timer::classInfo() const {
    return kinds::TTimer;
}

void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    elapsed_ = 0;
}

void Timer::setEnabled(bool e) {
    // Enabling a timer that is already enabled keeps its count.
    if (e && !enabled_) elapsed_ = 0;
    enabled_ = e;
}

void Timer::fire() {
    if (!enabled_ || interval_ == 0 || !onTimer) return;
    if (app_ != nullptr) {
        app_->dispatch(this, [this] { onTimer(this); });
    } else {
        onTimer(this);
    }
}

}  // namespace ui
