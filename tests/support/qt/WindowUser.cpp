/*
 * Plays a person at the keyboard and mouse: finds a form's widgets by name, brings their window to
 * the front, sends Qt input events and lets the event loop settle. Modal windows block the call
 * that opens them, so their answers are queued beforehand. An event filter on the application
 * notices such a window as it shows, records it, and a timer then takes the next answer from the
 * queue inside the window's own event loop. Answers are used in the order they were given, and
 * those left over fail the test.
 */
#include "tests/support/qt/WindowUser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace ui::qt::testing {

namespace {

// Name of a dynamic property set on a modal window once its showing has been handled. It is
// cleared on hiding, so a dialog object shown a second time is answered again.
constexpr const char* kAnswered = "windowTestAnswered";

QString plain(QString caption) {
    return caption.remove('&');
}

// Gives one line for failure messages, such as 'Confirm': Delete it? [Yes] [No].
std::string describe(const ShownDialog& d) {
    std::string out = "'" + d.title + "'";
    if (!d.text.empty()) out += ": " + d.text;
    if (!d.windowName.empty()) out += " (" + d.windowName + ")";
    for (const std::string& b : d.buttons) out += " [" + b + "]";
    return out;
}

ShownDialog describeWindow(QWidget& window) {
    ShownDialog d;
    d.title = window.windowTitle().toStdString();
    // Text and buttons are filled in for message boxes alone; other windows are known by title and
    // object name. The count in asked() relies on this difference.
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        d.text = box->text().toStdString();
        for (QAbstractButton* b : box->buttons())
            d.buttons.push_back(plain(b->text()).toStdString());
    } else {
        d.windowName = window.objectName().toStdString();
    }
    return d;
}

}  // namespace

// Sees every modal window come up, whoever shows it.
class WindowUser::ShowWatch final : public QObject {
  public:
    explicit ShowWatch(WindowUser& user) : user_(user) {}
    // Being installed on the application, this sees the events of all its widgets. It returns
    // false on each path so that the events still reach their targets.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || !w->isWindow()) return false;
        if (event->type() == QEvent::Show && w->isModal() && !w->property(kAnswered).toBool())
            user_.modalShown(*w);
        else if (event->type() == QEvent::Hide)
            w->setProperty(kAnswered, false);
        return false;
    }

  private:
    WindowUser& user_;
};

WindowUser::WindowUser(QtInteraction& desktop) : desktop_(desktop), watch_(new ShowWatch(*this)) {
    qtApplication().installEventFilter(watch_);
}

// The filter is taken out before it is deleted, and unused answers are reported last.
WindowUser::~WindowUser() {
    qApp->removeEventFilter(watch_);
    delete watch_;
    verifyDone();
}

// Clearing the list keeps the destructor from reporting the same answers again after a test has
// called this itself. An entry from answerWith shows up with empty quotes, as it has no button.
void WindowUser::verifyDone() {
    for (const Answer& a : answers_)
        ADD_FAILURE() << "no window came up for the answer '" << a.button << "'"
                      << (a.expectedText.empty() ? "" : " to '" + a.expectedText + "'");
    answers_.clear();
}

FormView& WindowUser::view(const Form& form) const {
    FormView* v = desktop_.viewOf(form);
    if (v == nullptr) {
        ADD_FAILURE() << "the form " << form.name() << " has no window";
        // A reference has to be returned, so recording the failure is not enough and the exception
        // ends the step.
        throw std::runtime_error("no window for " + form.name());
    }
    return *v;
}

QWidget& WindowUser::window(const Form& form) const {
    return *view(form).window();
}

// Looks first for a component of the form, then for a Qt widget with that object name anywhere in
// the window. For a grid the inner table replaces the control's outer widget, which is what
// table() and the row clicks need.
QWidget& WindowUser::widget(const Form& form, std::string_view name) const {
    FormView& v = view(form);
    auto* control = dynamic_cast<Control*>(form.findComponent(name));
    QWidget* w = control != nullptr ? v.widgetOf(*control) : nullptr;
    if (control != nullptr)
        if (FormView::GridParts* grid = v.gridParts(*control)) w = grid->table;
    if (w == nullptr)
        w = v.window()->findChild<QWidget*>(QString::fromUtf8(name.data(), name.size()));
    if (w == nullptr) {
        ADD_FAILURE() << form.name() << " has no control " << name << " on its window";
        throw std::runtime_error("no widget " + std::string(name));
    }
    return *w;
}

QTableView& WindowUser::table(const Form& form, std::string_view name) const {
    auto* t = qobject_cast<QTableView*>(&widget(form, name));
    if (t == nullptr) {
        ADD_FAILURE() << name << " on " << form.name() << " is no grid";
        throw std::runtime_error("no grid " + std::string(name));
    }
    return *t;
}

// A modal window blocks the others, so it counts as the front one before the active window is
// asked.
Form* WindowUser::formInFront() const {
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) front = QApplication::activeWindow();
    return desktop_.formOfWindow(front);
}

void WindowUser::resize(const Form& form, QSize size) {
    window(form).resize(size);
    settle();
}

void WindowUser::maximize(const Form& form) {
    QWidget& w = window(form);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    settle();
}

void WindowUser::restore(const Form& form) {
    QWidget& w = window(form);
    // Both bits are cleared, so this brings a window back from minimized as well as from
    // maximized, and other state bits stay as they are.
    w.setWindowState(w.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    settle();
}

// Input is refused where a person could not give it. The failure is recorded here, so callers just
// return on false.
bool WindowUser::usable(QWidget& w, std::string_view name) const {
    if (!w.isVisible()) {
        ADD_FAILURE() << name << " is not visible";
        return false;
    }
    if (!w.isEnabled()) {
        ADD_FAILURE() << name << " is disabled";
        return false;
    }
    return true;
}

void WindowUser::bringToFront(QWidget& target) {
    QWidget* window = target.window();
    // Remembered even when the window is already active, because keyTarget returns to it after a
    // dialog closes. Modal windows are left out since they are the ones that go away.
    if (!window->isModal()) lastWindow_ = window;
    if (window->isActiveWindow()) return;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        ADD_FAILURE() << "the window " << window->objectName().toStdString() << " did not come up";
}

namespace {

// The events of a person's double click, as the window system sends them: press, release, the
// double click in place of the second press, release.
void doubleClickAt(QWidget& target, QPoint at) {
    QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
    QTest::mouseDClick(&target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&target, Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

}  // namespace

namespace {

// A button reached by its accelerator shows itself pressed for a moment before it clicks (Qt's
// animated click): the user waits that long.
void settleAfterKey(Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::AltModifier) QTest::qWait(200);
    settle();
}

}  // namespace

void WindowUser::click(QWidget& w, QPoint at) {
    if (!usable(w, w.objectName().toStdString())) return;
    bringToFront(w);
    // QPoint(0, 0) counts as null, so it means the centre and not the top left corner.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w.rect().center() : at);
    settle();
}

void WindowUser::click(const Form& form, std::string_view name) {
    QWidget& w = widget(form, name);
    // An item view takes its mouse input on the viewport, so the click has to go there and not to
    // the frame around it.
    if (auto* t = qobject_cast<QAbstractItemView*>(&w)) {
        click(*t->viewport());
        return;
    }
    click(w);
}

void WindowUser::doubleClick(const Form& form, std::string_view name) {
    QWidget& w = widget(form, name);
    if (!usable(w, name)) return;
    QWidget* target = &w;
    if (auto* t = qobject_cast<QAbstractItemView*>(&w)) target = t->viewport();
    bringToFront(*target);
    doubleClickAt(*target, target->rect().center());
}

void WindowUser::clickRow(const Form& form, std::string_view grid, int row, int column) {
    QTableView& t = table(form, grid);
    if (!usable(t, grid)) return;
    const QModelIndex index = t.model()->index(row, column);
    if (!index.isValid()) {
        ADD_FAILURE() << grid << " has no row " << row;
        return;
    }
    // Scrolling comes first because visualRect is given in viewport coordinates for the present
    // scroll position; the centre of a row out of view would lie outside the viewport.
    t.scrollTo(index);
    bringToFront(t);
    QTest::mouseClick(t.viewport(), Qt::LeftButton, Qt::NoModifier, t.visualRect(index).center());
    settle();
}

void WindowUser::doubleClickRow(const Form& form, std::string_view grid, int row, int column) {
    QTableView& t = table(form, grid);
    if (!usable(t, grid)) return;
    const QModelIndex index = t.model()->index(row, column);
    if (!index.isValid()) {
        ADD_FAILURE() << grid << " has no row " << row;
        return;
    }
    t.scrollTo(index);
    bringToFront(t);
    // The point is worked out once, so both clicks land on the same spot even if the first one
    // changes the grid.
    const QPoint at = t.visualRect(index).center();
    doubleClickAt(*t.viewport(), at);
}

void WindowUser::clickTab(const Form& form, std::string_view name, std::string_view caption) {
    auto* tabs = qobject_cast<QTabWidget*>(&widget(form, name));
    if (tabs == nullptr) {
        ADD_FAILURE() << name << " is no page control";
        return;
    }
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        // Compared without accelerator marks, so "&Lines" is found as "Lines"; the first match is
        // taken.
        if (plain(bar->tabText(i)).toStdString() == caption) {
            click(*bar, bar->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << name << " has no tab " << caption;
}

namespace {

// Key by key, as a keyboard types them (Qt's own typing knows only ASCII): each character is
// a key press carrying its text.
void typeInto(QWidget& target, std::string_view text) {
    const QString chars = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar ch : chars) {
        // Qt's key codes for letters are those of the capitals, while the text keeps its case: 'a'
        // is sent as key 0x41, Qt::Key_A, with the text "a". Decoding the UTF-8 first makes 'ñ'
        // one key press and not two.
        const auto key = static_cast<Qt::Key>(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, &target, key, QString(ch), Qt::NoModifier);
    }
}

}  // namespace

void WindowUser::type(const Form& form, std::string_view name, std::string_view text) {
    QWidget& w = widget(form, name);
    if (!usable(w, name)) return;
    bringToFront(w);
    // Clicked just when the focus is elsewhere, since a click in a field that already has it would
    // move the caret.
    if (!w.hasFocus()) click(w);
    typeInto(w, text);
    settle();
}

// Finds where a keyboard's input would go: the modal window first, then the focused widget, then
// the active window. If no window is active, the last one used is brought to the front before the
// focus is asked. Null means that nothing can take keys.
QWidget* WindowUser::keyTarget() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w->focusWidget() ? w->focusWidget() : w;
    if (QApplication::activeWindow() == nullptr && !lastWindow_.isNull() &&
        lastWindow_->isVisible())
        bringToFront(*lastWindow_);  // a dialog closed: the window it came from is in front again
    if (QWidget* w = QApplication::focusWidget()) return w;
    if (QWidget* w = QApplication::activeWindow()) return w->focusWidget() ? w->focusWidget() : w;
    return nullptr;
}

void WindowUser::type(std::string_view text) {
    QWidget* target = keyTarget();
    if (target == nullptr) {
        ADD_FAILURE() << "no window has the focus to type '" << text << "'";
        return;
    }
    typeInto(*target, text);
    settle();
}

void WindowUser::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = keyTarget();
    if (target == nullptr) {
        ADD_FAILURE() << "no window has the focus for the key " << key;
        return;
    }
    QTest::keyClick(target, key, modifiers);
    settleAfterKey(modifiers);
}

void WindowUser::press(const Form& form, std::string_view name, Qt::Key key,
                       Qt::KeyboardModifiers modifiers) {
    QWidget& w = widget(form, name);
    if (!usable(w, name)) return;
    bringToFront(w);
    if (!w.hasFocus()) {
        // The focus is set without a click, because a click would already press a button or toggle
        // a check box before the key arrives.
        w.setFocus(Qt::MouseFocusReason);
        settle();
    }
    QTest::keyClick(&w, key, modifiers);
    settleAfterKey(modifiers);
}

Control* WindowUser::focused() {
    // Asked before formInFront, as keyTarget may first have to bring a window back to the front.
    QWidget* w = keyTarget();
    Form* form = formInFront();
    if (w == nullptr || form == nullptr) return nullptr;
    return desktop_.viewOf(*form)->controlOf(w);
}

// Queues an answer for one modal window, so call it before the step that opens the window. With
// "Yes" and "Delete", a box saying "Delete the order?" has its "&Yes" button clicked.
void WindowUser::answer(std::string button, std::string expectedText) {
    answers_.push_back({std::move(button), std::move(expectedText), nullptr});
}

// The work must not be an empty function, or answerNow would treat the entry as a button answer
// with no caption.
void WindowUser::answerWith(std::function<void(QWidget& window)> work) {
    answers_.push_back({{}, {}, std::move(work)});
}

int WindowUser::asked(std::string_view textPart) const {
    int count = 0;
    for (const ShownDialog& d : shown_) {
        // Windows without recorded buttons are passed over, so this counts message boxes. An empty
        // part matches each of them.
        if (!d.buttons.empty() && d.text.find(textPart) != std::string::npos) ++count;
    }
    return count;
}

// Runs while the window is still being shown, so it just marks and records it. The answer waits
// for a timer, with a guarded pointer in case the window is destroyed before then.
void WindowUser::modalShown(QWidget& window) {
    window.setProperty(kAnswered, true);
    shown_.push_back(describeWindow(window));
    // Answered from the window's own event loop, once it runs.
    QTimer::singleShot(0, qApp, [this, w = QPointer<QWidget>(&window)] { answerNow(w); });
}

void WindowUser::answerNow(QPointer<QWidget> window) {
    // A window that has already gone uses up no answer; the entry stays queued for the next one or
    // for verifyDone to report.
    if (window.isNull() || !window->isVisible()) return;
    const ShownDialog shown = describeWindow(*window);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected window " << describe(shown);
        // Closing it ends the modal loop, which would otherwise keep the test waiting.
        window->close();
        return;
    }
    Answer next = std::move(answers_.front());
    // Taken off the queue before it is acted on, because the work or the click may open another
    // modal window, and that one needs the next entry.
    answers_.pop_front();
    if (next.work) {
        // Nothing closes the window afterwards, so the work has to see to that itself.
        next.work(*window);
        return;
    }
    // A wrong text is recorded but the button is still pressed, so the test can go on. Windows
    // other than message boxes have no text here, and any expected text fails on them.
    if (!next.expectedText.empty() && shown.text.find(next.expectedText) == std::string::npos)
        ADD_FAILURE() << "expected a message with '" << next.expectedText << "', came "
                      << describe(shown);
    for (auto* b : window->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && plain(b->text()).toStdString() == next.button) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button '" << next.button << "' on " << describe(shown);
    window->close();
}

}  // namespace ui::qt::testing
