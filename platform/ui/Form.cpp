/*
 * Runs a form's showing, closing, focus moves and resizing. The state field gates the rest: show()
 * and showModal() leave Hidden, hide() returns to it, and activation lies between, so focus events
 * fire only while the form is on screen. A modal showing hands control to the application's
 * interaction, settleModal() decides whether a pending result may end it, and showModal() then
 * hides the form and returns that result. Handlers can call back into these methods at almost any
 * step, so state is mostly set before an event fires and checked again after it.
 */
#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/ui/Alignment.h"
#include "platform/ui/Application.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Menu.h"

namespace ui {

std::string_view toString(ModalResult r) {
    switch (r) {
        case ModalResult::None:
            return "None";
        case ModalResult::OK:
            return "OK";
        case ModalResult::Cancel:
            return "Cancel";
        case ModalResult::Abort:
            return "Abort";
        case ModalResult::Retry:
            return "Retry";
        case ModalResult::Ignore:
            return "Ignore";
        case ModalResult::Yes:
            return "Yes";
        case ModalResult::No:
            return "No";
        case ModalResult::All:
            return "All";
        case ModalResult::NoToAll:
            return "NoToAll";
        case ModalResult::YesToAll:
            return "YesToAll";
        case ModalResult::Close:
            return "Close";
    }
    // Reached only by a number cast to ModalResult that no enumerator has, such as 12.
    return "?";
}

// notifyChange() does nothing while no form has an observer.
int detail::observedForms = 0;

// The count of observed forms covers the whole program, so a change on an unobserved form can
// still arrive here; the form's own observer decides.
void detail::deliverChange(Control& control, Change what) {
    Form* form = control.parentForm();
    if (form != nullptr && form->observer() != nullptr) form->observer()->changed(control, what);
}

void Form::setObserver(FormObserver* o) {
    // Only a step between no observer and some observer moves the count: attaching adds 1,
    // swapping one observer for another adds 0, detaching subtracts 1.
    if ((observer_ == nullptr) != (o == nullptr)) detail::observedForms += o != nullptr ? 1 : -1;
    observer_ = o;
}

// Calls the base setter directly: the form's own setVisible(false) would go to hide(), which
// returns at once while the state is already Hidden and would leave the control's flag untouched.
Form::Form() {
    // A form is a window of its own: hidden until shown.
    Control::setVisible(false);
}

Form::~Form() {
    if (FormObserver* o = observer_) {
        // Detached before it hears of the end, so nothing that happens while the components go
        // reaches it, and the count of observed forms stays right.
        setObserver(nullptr);
        o->changed(*this, Change::Freed);
    }
    destroyComponents();
    activeControl_ = nullptr;
}

const ClassInfo& Form::classInfo() const {
    return kinds::TForm;
}

void Form::beforeDestruction() {
    try {
        onDestroy(this);
    } catch (const std::exception& e) {
        // Destruction cannot stop: report where every event error goes, and if even that fails
        // there is nobody left to tell.
        try {
            if (Application* app = Application::currentOrNull()) app->handleException(this, e);
        } catch (...) {
        }
    }
    activeControl_ = nullptr;
    Component::beforeDestruction();
}

void Form::afterConstruction() {
    if (created_) throw Error("Form " + name() + " is already created");
    // Set before the event, so a handler that calls this again gets the error instead of a second
    // onCreate.
    created_ = true;
    onCreate(this);
}

void Form::setVisible(bool v) {
    if (v) {
        show();
    } else {
        hide();
    }
}

void Form::show() {
    if (state_ != FormState::Hidden) return;
    state_ = FormState::Shown;
    Control::setVisible(true);
    // Runs before activation, so a handler that calls setActiveControl() only records the control,
    // and activate() then focuses it.
    onShow(this);
    activate();
    if (Application* app = Application::currentOrNull()) app->interaction().formShown(*this);
    notifyChange(*this, Change::State);
}

void Form::activate() {
    if (active_ || state_ == FormState::Hidden) return;
    Control* target = activeControl_;
    if (target == nullptr || !target->canFocus()) target = findNextControl(nullptr, true, true);
    // Cleared because setActiveControl() returns early for the control it already holds, and the
    // enter events would not run. The active flag must also be set first, or the call would only
    // record the target.
    activeControl_ = nullptr;
    active_ = true;
    if (target != nullptr) setActiveControl(target);
    onActivate(this);
}

void Form::deactivate() {
    if (!active_) return;
    active_ = false;
    onDeactivate(this);
}

void Form::hide() {
    if (state_ == FormState::Hidden) return;
    // Changed before onHide, so a handler that calls hide() again returns at once.
    state_ = FormState::Hidden;
    Control::setVisible(false);
    onHide(this);
    deactivate();
    notifyChange(*this, Change::State);
}

ModalResult Form::showModal() {
    if (state_ != FormState::Hidden) throw Error("Cannot make a visible window modal");
    Application& app = Application::current();
    // Reset before onShow, so a result left from an earlier showing cannot end this one, while a
    // result set by the show handler stays pending.
    modalResult_ = ModalResult::None;
    closeAfterModal_ = CloseAction::Hide;
    state_ = FormState::Modal;
    modalEnded_ = false;
    try {
        Control::setVisible(true);
        onShow(this);
        activate();
        app.interaction().runModal(*this);
    } catch (...) {
        modalEnded_ = false;
        // Returns the state to Hidden; left at Modal, the next showModal() would throw.
        hide();
        throw;
    }
    if (!modalEnded_) {
        // The interaction gave up without settling: the platform's answer to a lost modal loop.
        modalResult_ = ModalResult::Cancel;
    }
    modalEnded_ = false;
    // Copied before hide(), whose handlers may set another result.
    ModalResult result = modalResult_;
    hide();
    if (closeAfterModal_ == CloseAction::Free) release();
    return result;
}

CloseQuery Form::closeQuery() {
    CloseQuery answer = CloseQuery::Allow;
    onCloseQuery(this, answer);
    return answer;
}

bool Form::settleModal() {
    if (state_ != FormState::Modal || modalEnded_) return true;
    if (modalResult_ == ModalResult::None) return false;
    try {
        // Starts at None so that a refused query shares the path of a close handler that answers
        // None. With OK pending and the query refused, the result goes back to None and the form
        // stays open; with the query allowed and no close handler, Hide ends the modal state and
        // OK is kept.
        CloseAction action = CloseAction::None;
        if (closeQuery() == CloseQuery::Allow) {
            action = CloseAction::Hide;
            onClose(this, action);
        }
        if (action == CloseAction::None) {
            modalResult_ = ModalResult::None;
            return false;
        }
        closeAfterModal_ = action;
        modalEnded_ = true;
        return true;
    } catch (const std::exception& e) {
        // A failing close keeps the form open; the error goes where every event error goes.
        modalResult_ = ModalResult::None;
        Application::current().handleException(this, e);
        return false;
    }
}

void Form::close() {
    if (state_ == FormState::Modal) {
        // Only replaces the pending result; the close query and onClose run later, in
        // settleModal().
        modalResult_ = ModalResult::Cancel;
        return;
    }
    if (closeQuery() == CloseQuery::Refuse) return;
    CloseAction action = CloseAction::Hide;
    onClose(this, action);
    switch (action) {
        case CloseAction::None:
            break;
        case CloseAction::Hide:
            hide();
            break;
        case CloseAction::Minimize:
            windowState_ = WindowState::Minimized;
            break;
        case CloseAction::Free:
            // release() only queues the destruction, so the form is hidden now rather than staying
            // visible until the queue is handled.
            hide();
            release();
            break;
    }
}

void Form::release() {
    if (owner() == nullptr) throw Error("Form " + name() + " has no owner to release it");
    Application::current().releaseLater(*this);
}

// Exits run from the innermost control outwards, enters from the outermost inwards, and containers
// shared by both sides get neither. Moving from an edit in panel A to one in panel B exits the
// edit, then A, and enters B, then its edit; within one panel only the two edits are told.
void Form::setActiveControl(Control* c) {
    if (c == activeControl_) return;
    if (c != nullptr) {
        if (c == this || c->parentForm() != this) throw Error("Control is not on form " + name());
        if (!c->canFocus()) throw Error("Cannot focus a disabled or invisible window");
    }
    if (!active_) {
        activeControl_ = c;
        return;
    }
    // Chains from each control up to (not including) the form.
    auto chainOf = [this](Control* from) {
        std::vector<Control*> chain;
        for (Control* p = from; p != nullptr && p != this; p = p->parent()) chain.push_back(p);
        return chain;
    };
    Control* old = activeControl_;
    std::vector<Control*> leaving = chainOf(old);
    std::vector<Control*> entering = chainOf(c);
    auto common = [&](Control* x) {
        return std::find(entering.begin(), entering.end(), x) != entering.end();
    };
    for (Control* x : leaving) {
        if (common(x)) break;
        // An exit handler that moves the focus re-enters this method with the same old control;
        // without this check its exit would run again, without end.
        if (std::find(exiting_.begin(), exiting_.end(), x) != exiting_.end())
            continue;  // leaving already
        exiting_.push_back(x);
        try {
            x->doExit();  // an exception keeps the focus on `old`
        } catch (...) {
            exiting_.pop_back();
            throw;
        }
        exiting_.pop_back();
        if (activeControl_ != old) return;  // the exit handler moved the focus itself
    }
    // Set only after every exit has passed, so a throwing exit handler leaves the old control
    // recorded.
    activeControl_ = c;
    std::vector<Control*> toEnter;
    for (Control* x : entering) {
        if (std::find(leaving.begin(), leaving.end(), x) != leaving.end()) break;
        toEnter.push_back(x);
    }
    for (auto it = toEnter.rbegin(); it != toEnter.rend(); ++it) {
        (*it)->doEnter();
        // An enter handler moved the focus, or the target was destroyed; the remaining enters
        // would announce a control that no longer has it.
        if (activeControl_ != c) return;
    }
}

Control* Form::findNextControl(Control* current, bool forward, bool checkTabStop) const {
    std::vector<Control*> list;
    tabOrderList(list);
    if (list.empty()) return nullptr;
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    // A control not in the list starts the search just outside it. With 3 controls, forward starts
    // at 2 and tries 0 first; backward starts at 0 and tries 2 first.
    std::ptrdiff_t start = it == list.end() ? (forward ? n - 1 : 0) : it - list.begin();
    std::ptrdiff_t i = start;
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        i = forward ? (i + 1) % n : (i - 1 + n) % n;
        Control* candidate = list[static_cast<std::size_t>(i)];
        // Back at the start after a full round: a control is not its own successor, so a lone
        // focusable control yields nullptr.
        if (candidate == current) break;
        if (candidate->canFocus() && (!checkTabStop || candidate->tabStop())) return candidate;
    }
    return nullptr;
}

void Form::selectNext(Control* current, bool forward, bool checkTabStop) {
    if (Control* next = findNextControl(current, forward, checkTabStop)) setActiveControl(next);
}

void Form::resize(int width, int height) {
    // Taken before the handler runs, so that panels it resizes are compared with their old sizes
    // too.
    const ControlSizes before = sizesUnder(*this);
    bool allowed = true;
    onCanResize(this, width, height, allowed);
    if (allowed) setBounds(left(), top(), width, height);
    // What the handler resized follows even when it refused the form's new size.
    followSizes(*this, before);
    if (allowed) onResize(this);
}

void Form::setMenu(MainMenu* m) {
    if (menu_ != nullptr) removeFreeNotification(*menu_);
    menu_ = m;
    // Has notification() called when the menu is destroyed first, so the pointer does not dangle.
    if (m != nullptr) freeNotification(*m);
    restack(*this);
}

int Form::clientHeight() const {
    // A window 300 high with a bar of 19 leaves 281; one lower than its bar leaves 0, not a
    // negative height.
    return std::max(0, height() - menuBarHeight());
}

void Form::setMenuBarHeight(int height) {
    if (height == menuBarHeight_) return;
    menuBarHeight_ = height;
    // Without a menu the height is only kept for later, since the client area does not change.
    if (menu_ != nullptr) restack(*this);
}

void Form::notification(Component& removed) {
    if (&removed == menu_) menu_ = nullptr;
    Control::notification(removed);
}

void Form::controlDestroying(Control& c) {
    // Walks up from the focused control because the one going away may be a container around it.
    // The focus is dropped without exit events.
    for (Control* p = activeControl_; p != nullptr; p = p->parent()) {
        if (p == &c) {
            activeControl_ = nullptr;
            break;
        }
    }
    for (Control* p = routeTarget_; p != nullptr; p = p->parent()) {
        if (p == &c) {
            routeTarget_ = nullptr;
            break;
        }
    }
}

}  // namespace ui
