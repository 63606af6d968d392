#pragma once
// Errors of the form model.
//
// The layer's error rule: `ui` throws. An exception that leaves an event handler run by the user
// (a click, a key, a timer) is caught by the application's dispatcher (Application::dispatch),
// which hands it to the application's exception handler. `ui::Abort` is the silent exception:
// the dispatcher swallows it without showing or recording anything, so code that has already told
// the user what went wrong can stop the whole event with `ui::abort()`.

#include <stdexcept>
#include <string>

namespace ui {

// A misuse of the form model or a failed user-level operation (focus on a hidden control,
// a duplicate component name, ...). The text is meant for the error window.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

// The silent exception. Never shown, never passed to the exception handler.
class Abort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Throws ui::Abort. Never returns.
[[noreturn]] inline void abort() {
    throw Abort();
}

}  // namespace ui
