#pragma once
// Forms: creation in two phases, showing (also modally), closing, focus and the key route.
//
// Two-phase creation: createForm<T>() / makeForm<T>() first construct the whole form (every
// component built, every handler bound, the descendant's included), then fire onCreate. So a
// base handler that runs at creation sees the descendant's components and handlers, as the
// platform's streamed forms do.
//
// Modal showing goes through the application's Interaction (Interaction.h): showModal() shows
// the form, hands it to Interaction::runModal() and returns the modal result once the form has
// ended its modal state. Setting a modal result (a button, setModalResult, close()) asks to end
// it; settleModal() then runs the close query and the close event, which may refuse.
//
// States of a form:
//   Hidden --show()--> Shown --close()/hide()--> Hidden
//   Hidden --showModal()--> Modal --settleModal() accepts--> Hidden (showModal returns)
// A form is active between its activation (after onShow) and its hiding; focus events fire only
// while it is active. Before that, setActiveControl() only records the control that will get
// the focus on activation. Showing runs: onShow, focus to the recorded control (or the first in
// tab order, with its enter events), onActivate. onActivate fires once per showing: closing a
// message box or a nested modal form in front of it does not fire it again.

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Observer.h"

namespace ui {

class MainMenu;

// The platform's modal results; the numbers are the platform's (Yes is 6).
enum class ModalResult : int {
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
    Close = 11,
};
constexpr int toInt(ModalResult r) {
    return static_cast<int>(r);
}
std::string_view toString(ModalResult r);

// What the close event decides to do with a closing form.
enum class CloseAction { None, Hide, Free, Minimize };
// The close query's answer.
enum class CloseQuery { Allow, Refuse };

enum class WindowState { Normal, Minimized, Maximized };
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow };
enum class FormPosition { Designed, ScreenCenter, MainFormCenter };
enum class FormState { Hidden, Shown, Modal };

class Form : public Control {
  public:
    Form();
    ~Form() override;
    const ClassInfo& classInfo() const override;
    Form* parentForm() const override { return const_cast<Form*>(this); }

    // ---- Lifecycle ----
    // The second phase of creation: fires onCreate. Called once by createForm/makeForm after
    // construction; exceptions go to the creator (the form is then destroyed).
    void afterConstruction();
    // Shows the form non-modally: onShow, then activation (onActivate, then focus to the active
    // control or the first control in tab order). Nothing happens when it is already shown.
    void show();
    // Hides the form: onHide, onDeactivate. The active control is kept for the next showing.
    void hide();
    // Shows the form modally and returns its modal result. REQUIRES: the form is hidden; otherwise
    // throws ui::Error("Cannot make a visible window modal").
    ModalResult showModal();
    // Closes the form: modal → the modal result becomes Cancel (settled by the modal loop); shown →
    // close query, then onClose with CloseAction::Hide, then hide, free (release) or nothing.
    void close();
    // Queues the form for destruction at the application's next processMessages().
    // REQUIRES: the form has an owner; otherwise throws ui::Error.
    void release();

    FormState state() const { return state_; }
    bool isModal() const { return state_ == FormState::Modal; }
    bool isActive() const { return active_; }

    ModalResult modalResult() const { return modalResult_; }
    // Asks a modal form to end with `r` (settled by settleModal()); on a non-modal form only stores
    // it.
    void setModalResult(ModalResult r) { modalResult_ = r; }
    // For Interaction::runModal after each user action: when a modal result is pending, runs the
    // close query and the close event. Returns true when the modal state has ended (showModal may
    // return), false when it goes on (no result yet, or the close was refused and the result reset
    // to None).
    bool settleModal();

    // ---- Focus ----
    Control* activeControl() const { return activeControl_; }
    // Moves the focus to `c` (nullptr takes it off every control). While the form is active the
    // exit events of the controls left run first (data-aware controls write their value), then the
    // enter events; an exception leaves the focus where it was and goes on to the caller.
    // REQUIRES: `c` is null or a control of this form that canFocus(); otherwise throws ui::Error.
    void setActiveControl(Control* c);
    // The next (or previous) focusable control in tab order after `current`, wrapping; with
    // `checkTabStop` only controls whose tabStop is set. nullptr when there is none.
    Control* findNextControl(Control* current, bool forward, bool checkTabStop) const;
    // Focuses findNextControl(current, ...) when there is one.
    void selectNext(Control* current, bool forward, bool checkTabStop);

    // ---- Keys ----
    // With key preview the form's key events run before the focused control's.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool k) { keyPreview_ = k; }
    MainMenu* menu() const { return menu_; }
    // The form's menu bar; its aligned children stack again in the room it leaves (Alignment.h).
    void setMenu(MainMenu* m);
    // A key pressed by the user with the focus where it is now; see KeyRoute for the stages.
    // A key that gives a character (Enter 13, Esc 27, Backspace 8, letters, Ctrl+letter) continues
    // as a key press when no key-down stage took it.
    KeyRoute pressKey(Key key, Shift shift = Shift::None);
    // A character typed by the user: the key-down stages with its key, then the key-press stages.
    KeyRoute typeChar(char32_t ch);
    // Releases a key: the form's onKeyUp (key preview on), then the focused control's, unless the
    // form's handler set the key to Key::None.
    void releaseKey(Key key, Shift shift = Shift::None);

    // ---- Window settings ----
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState w) { windowState_ = w, changed(); }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle b) { borderStyle_ = b, changed(); }
    FormPosition position() const { return position_; }
    void setPosition(FormPosition p) { position_ = p, changed(); }

    // ---- Events ----
    NotifyEvent onCreate;
    NotifyEvent onShow;
    NotifyEvent onHide;
    NotifyEvent onActivate;
    NotifyEvent onDeactivate;
    NotifyEvent onDestroy;
    Event<Component*, CloseAction&> onClose;
    Event<Component*, CloseQuery&> onCloseQuery;

    // ---- Client area ----
    // The form's size is its window's, menu bar included; its controls share the room under the
    // menu bar, and their positions count from its top, as on the platform.
    int clientHeight() const override;
    // 0 without a menu; with one, the platform's height until the window that draws the form
    // gives the height of its own bar (which may differ with the font).
    int menuBarHeight() const { return menu_ != nullptr ? menuBarHeight_ : 0; }
    void setMenuBarHeight(int height);
    static constexpr int kPlatformMenuBarHeight = 19;

    // ---- Resizing ----
    // The window is given a new size (the user drags its border, maximises or restores it): the
    // form's onCanResize may change the size or refuse it (resize false); then the form takes it,
    // its children follow (Alignment.h: aligned ones take their edges, anchored ones keep their
    // distances, also under panels the handler resized) and onResize runs.
    void resize(int width, int height);
    Event<Component*, int&, int&, bool&> onCanResize;
    NotifyEvent onResize;

    // ---- Renderer ----
    // The one observer told about changes of this form and its controls (Observer.h); nullptr
    // detaches it. The observer must outlive its attachment.
    FormObserver* observer() const { return observer_; }
    void setObserver(FormObserver* o);

    // Internal to the control tree: `c` is going away or leaving the form.
    void controlDestroying(Control& c);

  protected:
    // Fires onDestroy (through the dispatcher: a destroy handler's error cannot stop destruction),
    // then frees the owned components.
    void beforeDestruction() override;
    void setVisible(bool v) override;
    void notification(Component& removed) override;

  private:
    void activate();
    void deactivate();
    CloseQuery closeQuery();
    bool dialogKey(Control& target, Key key, Shift shift);
    // Alt+letter or digit: clicks (or focuses, or opens) the reachable control whose caption
    // marks that accelerator with "&"; false when none does.
    bool acceleratorKey(Key key);
    KeyRoute routeChar(char32_t ch);

    FormState state_ = FormState::Hidden;
    bool active_ = false;
    bool keyPreview_ = false;
    bool created_ = false;
    bool modalEnded_ = false;
    CloseAction closeAfterModal_ = CloseAction::Hide;
    ModalResult modalResult_ = ModalResult::None;
    Control* activeControl_ = nullptr;
    // Controls whose exit runs now: a focus their exit handler moves does not leave them again.
    std::vector<Control*> exiting_;
    Control* routeTarget_ = nullptr;  // the key route's control; cleared if it is destroyed
    MainMenu* menu_ = nullptr;
    int menuBarHeight_ = kPlatformMenuBarHeight;
    FormObserver* observer_ = nullptr;
    WindowState windowState_ = WindowState::Normal;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    FormPosition position_ = FormPosition::Designed;
};

// Two-phase creation of a form owned by `owner`: constructs T(args...), names it, then fires
// onCreate. Returns the form, owned by `owner`. If onCreate throws, the form is destroyed and
// the exception goes on.
template <class T, class... A>
T& createForm(Component& owner, std::string name, A&&... args) {
    T& form = owner.create<T>(std::move(name), std::forward<A>(args)...);
    try {
        form.afterConstruction();
    } catch (...) {
        owner.destroyComponent(form);
        throw;
    }
    return form;
}

// Two-phase creation of a form without owner; the caller owns the result.
template <class T, class... A>
Owned<T> makeForm(std::string name, A&&... args) {
    Owned<T> form(new T(std::forward<A>(args)...));
    form->setName(std::move(name));
    form->afterConstruction();
    return form;
}

}  // namespace ui
