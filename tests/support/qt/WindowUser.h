#pragma once
// A person at the desktop, for window tests: drives the real widgets of the forms on screen with
// synthesised mouse and key events (Qt's test events, so they take the same road as a person's:
// the widgets' own handling, the views' key filter, the model's dispatcher) and answers the
// dialogs and modal windows that come up, in the order they were scripted.
//
//   ui::qt::testing::WindowUser user(desktop);
//   user.answer("Sim");                          // the next message box: click "Sim"
//   user.click(lista, "B_Novo");                 // the list's "Novo" button
//   user.type(pedido, "E_Cliente", "101");
//   user.press(Qt::Key_F3);                      // to the widget that has the focus
//   EXPECT_EQ(user.asked("Confirma"), 1);
//
// Rules:
// - Controls are found by their component name on the form's window (the grid's table stands
//   for a grid). Acting on a control that is missing, hidden or disabled fails the test and
//   does nothing.
// - Every modal window that comes up (message box, modal form, file dialog) takes the next
//   scripted answer; one with no answer left fails the test and is closed, so the test goes on.
// - Answers left over when the user is destroyed fail the test.
// - After each action the event loop runs until it is idle (settle()).

#include <QPointer>
#include <QTableView>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/support/qt/QtApplication.h"

namespace ui::qt::testing {

// A message box or other modal window that came up.
struct ShownDialog {
    std::string title;
    std::string text;                  // a message box's text; empty for other windows
    std::vector<std::string> buttons;  // a message box's button captions, in order
    std::string windowName;            // the object name (a form's name) of other windows
};

class WindowUser {
  public:
    explicit WindowUser(QtInteraction& desktop);
    ~WindowUser();
    WindowUser(const WindowUser&) = delete;
    WindowUser& operator=(const WindowUser&) = delete;

    // ---- Finding ----
    // The window of a form on screen; fails the test (and throws) when it has none.
    QWidget& window(const Form& form) const;
    // The widget of the control `name` on `form`'s window (a grid's table for a grid).
    QWidget& widget(const Form& form, std::string_view name) const;
    // The table of the grid `name`.
    QTableView& table(const Form& form, std::string_view name) const;
    // The form whose window is the modal window in front (or the active window), or nullptr.
    Form* formInFront() const;

    // ---- Mouse ----
    void click(const Form& form, std::string_view name);
    void doubleClick(const Form& form, std::string_view name);
    // A click on a widget found otherwise (a message box's button, a tab).
    void click(QWidget& widget, QPoint at = {});
    // A click and a double click on a grid's row, on its visible column `column`.
    void clickRow(const Form& form, std::string_view grid, int row, int column = 0);
    void doubleClickRow(const Form& form, std::string_view grid, int row, int column = 0);
    // A click on the tab `caption` of the page control `name` (accelerator marks ignored).
    void clickTab(const Form& form, std::string_view name, std::string_view caption);

    // ---- Window ----
    // Drags the window's border until the window has `size`, or maximises or restores it with
    // its title bar's buttons; then the event loop runs until it is idle.
    void resize(const Form& form, QSize size);
    void maximize(const Form& form);
    void restore(const Form& form);

    // ---- Keyboard ----
    // Gives `name` the focus with a click, then types `text` key by key.
    void type(const Form& form, std::string_view name, std::string_view text);
    // Types into the widget that has the focus.
    void type(std::string_view text);
    // A key (with modifiers: Qt::AltModifier for accelerators, Qt::ShiftModifier, ...) to the
    // widget that has the focus, else to the active window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The key to the widget of `name`, which takes the focus first.
    void press(const Form& form, std::string_view name, Qt::Key key,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The control of the model that has the focus on screen, or nullptr.
    Control* focused();

    // ---- Dialogs ----
    // The next modal window is a message box: click its button captioned `button` ("Sim").
    // `expectedText`, when given, must be part of the box's text.
    void answer(std::string button, std::string expectedText = {});
    // The next modal window is handed to `work`, which must end it (its buttons, its close box).
    void answerWith(std::function<void(QWidget& window)> work);
    // Every modal window that came up so far, in order.
    const std::vector<ShownDialog>& dialogs() const { return shown_; }
    // How many message boxes so far had `textPart` in their text.
    int asked(std::string_view textPart) const;
    // Fails the test for every answer not taken yet, and forgets them.
    void verifyDone();

  private:
    struct Answer {
        std::string button;
        std::string expectedText;
        std::function<void(QWidget&)> work;
    };
    class ShowWatch;

    void modalShown(QWidget& window);
    void answerNow(QPointer<QWidget> window);
    FormView& view(const Form& form) const;
    // Brings the window of `target` to the front (a person works in the window in front), so
    // the focus and the accelerators are where a person's would be.
    void bringToFront(QWidget& target);
    // The widget a key goes to: the focused one of the window in front.
    QWidget* keyTarget();
    bool usable(QWidget& widget, std::string_view name) const;

    QtInteraction& desktop_;
    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
    ShowWatch* watch_;
    QPointer<QWidget> lastWindow_;  // the last window acted on that is no dialog
};

}  // namespace ui::qt::testing
