#pragma once
// Replaceable event slots.
//
// A slot holds at most one handler. Code reads it (handler()), keeps the copy, clears it, puts
// it back (set()) or wraps it in a new handler, at run time: forms swap their own handlers this
// way (a read-only mode that takes a form's show handler off, a guard that wraps a button's click).
//
// Firing a slot (operator()) runs the handler directly and lets exceptions through to the caller;
// only the application's dispatcher, at the edge where the user's action enters, catches them.

#include <functional>
#include <utility>

namespace ui {

class Component;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Replaces the handler; an empty handler clears the slot.
    void set(Handler h) { handler_ = std::move(h); }

    // Binds a member function of `object`. REQUIRES: `object` outlives the binding or the slot is
    // cleared first (forms bind their own members; the form owns the control that owns the slot).
    template <class Obj, class Ret, class Cls, class... Params>
    void bind(Obj* object, Ret (Cls::*method)(Params...)) {
        handler_ = [object, method](Args... args) {
            (object->*method)(std::forward<Args>(args)...);
        };
    }

    void clear() { handler_ = nullptr; }

    // A copy of the current handler (empty when none), to be restored later with set().
    Handler handler() const { return handler_; }

    bool isSet() const { return static_cast<bool>(handler_); }
    explicit operator bool() const { return isSet(); }

    // Runs the handler if one is set. Exceptions go on to the caller.
    void operator()(Args... args) const {
        if (handler_) {
            // A handler may replace its own slot while it runs: keep it alive until it returns.
            Handler running = handler_;
            running(std::forward<Args>(args)...);
        }
    }

  private:
    Handler handler_;
};

// The plain event: sender only.
using NotifyEvent = Event<Component*>;

}  // namespace ui
