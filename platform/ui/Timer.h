#pragma once
// TTimer: fires onTimer every `interval` of the application's clock while enabled. The
// application drives it (Application::advanceClock); tests may also fire it once (fire()).

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"

namespace ui {

class Application;

class Timer : public Component {
  public:
    // Registers with the current application, when there is one.
    Timer();
    ~Timer() override;
    const ClassInfo& classInfo() const override;

    int interval() const { return interval_; }
    // Milliseconds; 0 stops the timer. Restarts the count.
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    // Enabling restarts the count from zero.
    void setEnabled(bool e);

    // One tick through the application's dispatcher, when enabled with a handler and an interval.
    void fire();

    NotifyEvent onTimer;

  private:
    friend class Application;
    Application* app_ = nullptr;
    int interval_ = 1000;
    bool enabled_ = true;
    long long elapsed_ = 0;  // ms counted towards the next tick
};

}  // namespace ui
