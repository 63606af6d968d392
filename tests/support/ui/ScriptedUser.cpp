/*
 * Plays the user for an Application: answers the dialogs and modal forms it raises and performs
 * clicks, typing and key presses on its controls. The expect methods append to script_; when the
 * program asks something, the matching Interaction method records it in shown_ and takes the front
 * of script_ through next(), which throws on a mismatch. Most actions check that their target can
 * be reached, then run through act(), which dispatches them and settles the innermost modal form.
 * Both halves share modals_, the stack of open modal forms: runModal() pushes and pops it, and the
 * actions read it to refuse work behind the form in front. An answer has to be queued before the
 * action that raises its dialog, because the dialog is answered during that action.
 */
#include "tests/support/ui/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/ui/Utf8.h"

namespace ui::testing {

namespace {

const char* whatName(Shown::What w) {
    switch (w) {
        case Shown::What::Message:
            return "message";
        case Shown::What::ModalForm:
            return "modal form";
        case Shown::What::SaveDialog:
            return "save dialog";
        case Shown::What::PrintDialog:
            return "print dialog";
        case Shown::What::Input:
            return "input dialog";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// Tells whether a button set can give an answer, so that next() can refuse a script no user could
// carry out. With YesNo, Yes and No pass but OK does not, so expectMessage() left at its default
// answer OK fails on a Yes/No question.
bool offers(Buttons buttons, ModalResult answer) {
    switch (buttons) {
        case Buttons::OK:
            return answer == ModalResult::OK;
        case Buttons::OKCancel:
            return answer == ModalResult::OK || answer == ModalResult::Cancel;
        case Buttons::Yes:
            return answer == ModalResult::Yes;
        case Buttons::YesNo:
            return answer == ModalResult::Yes || answer == ModalResult::No;
        case Buttons::YesNoCancel:
            return answer == ModalResult::Yes || answer == ModalResult::No ||
                   answer == ModalResult::Cancel;
        case Buttons::RetryCancel:
            return answer == ModalResult::Retry || answer == ModalResult::Cancel;
        case Buttons::AbortRetryIgnore:
            return answer == ModalResult::Abort || answer == ModalResult::Retry ||
                   answer == ModalResult::Ignore;
    }
    return false;
}

// The kind is printed for messages alone, since other expectations just carry its default. Save,
// print and input expectations have no text, so theirs ends after the colon, as in "save dialog:
// "; a modal form gives "modal form: F_Item".
std::string describeExpectation(Shown::What what, MessageKind kind, const std::string& text) {
    std::ostringstream out;
    out << whatName(what);
    if (what == Shown::What::Message) out << " " << toString(kind);
    out << ": " << text;
    return out.str();
}

std::string controlName(const Component& c) {
    std::string n = c.name().empty() ? std::string("<unnamed>") : c.name();
    return n + " (" + std::string(c.className()) + ")";
}

}  // namespace

std::string describe(const Shown& s) {
    std::ostringstream out;
    out << whatName(s.what);
    // The button set is part of the text so that a failure over an answer that is not offered
    // shows what was.
    if (s.what == Shown::What::Message)
        out << " " << toString(s.kind) << " [" << toString(s.buttons) << "]";
    if (!s.caption.empty()) out << " '" << s.caption << "'";
    out << ": " << s.text;
    return out.str();
}

// The application is told to use this object and the destructor calls the application again, so
// `app` must outlive the user.
ScriptedUser::ScriptedUser(Application& app) : app_(app) {
    app_.setInteraction(this);
}

ScriptedUser::~ScriptedUser() {
    verifyDone();
    // Withdraws only if this user is still the installed one; an interaction set on the
    // application later stays in place.
    if (&app_.interaction() == this) app_.setInteraction(nullptr);
}

ScriptedUser& ScriptedUser::expectMessage(MessageKind kind, std::string text, ModalResult answer,
                                          Match match) {
    Expectation e;
    e.what = Shown::What::Message;
    e.kind = kind;
    e.text = std::move(text);
    e.answer = answer;
    e.match = match;
    // Goes to the back of the queue, so chained calls are answered in the order they are written.
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUser& ScriptedUser::expectMessageBox(std::string caption, MessageKind kind,
                                             std::string text, ModalResult answer) {
    expectMessage(kind, std::move(text), answer);
    // expectMessage() has just pushed its entry, so back() is that one. Setting the caption turns
    // on the caption check in next(); an empty string here demands an empty caption, while an
    // unset one is not compared.
    script_.back().caption = std::move(caption);
    return *this;
}

ScriptedUser& ScriptedUser::expectModal(std::string formName, std::function<void(Form&)> script) {
    Expectation e;
    e.what = Shown::What::ModalForm;
    e.text = std::move(formName);
    // May be an empty function: runModal() then just settles the form, which has to end by itself.
    e.script = std::move(script);
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUser& ScriptedUser::expectSave(std::optional<std::string> path) {
    Expectation e;
    e.what = Shown::What::SaveDialog;
    e.path = std::move(path);
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUser& ScriptedUser::expectPrint(bool confirm) {
    Expectation e;
    e.what = Shown::What::PrintDialog;
    // The path stays unset, which print() reads as printing to the printer rather than to a file.
    e.confirm = confirm;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUser& ScriptedUser::expectPrintToFile(std::string file) {
    Expectation e;
    e.what = Shown::What::PrintDialog;
    // The set path is what selects printing to a file; `confirm` keeps its default of true.
    e.path = std::move(file);
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUser& ScriptedUser::expectInput(std::optional<std::string> text) {
    Expectation e;
    e.what = Shown::What::Input;
    // The typed text travels in `path`, the field the save dialog uses too. An empty string is an
    // answer of its own, distinct from nullopt, which cancels.
    e.path = std::move(text);
    script_.push_back(std::move(e));
    return *this;
}

void ScriptedUser::verifyDone() {
    for (const Expectation& e : script_) {
        ADD_FAILURE() << "The scripted user still expected a "
                      << describeExpectation(e.what, e.kind, e.text);
    }
    // Forgetting them keeps the destructor, which calls this again, from reporting the same
    // leftovers twice.
    script_.clear();
}

std::vector<std::string> ScriptedUser::messages() const {
    std::vector<std::string> out;
    for (const Shown& s : shown_) {
        if (s.what == Shown::What::Message) out.push_back(s.text);
    }
    return out;
}

void ScriptedUser::unexpected(const Shown& shown, const std::string& why) {
    std::string text = "Unexpected " + describe(shown) + " (" + why + ")";
    // Recorded before the throw, so the test fails even if something on the way up catches the
    // exception.
    ADD_FAILURE() << text;
    throw UnexpectedInteraction{text};
}

// Takes the front expectation off the queue before comparing it, so a mismatched one is used up
// and does not turn up again as a leftover in verifyDone(). The checks run from general to
// particular: what was shown, then for messages the kind and text, the caption and the answer, and
// for modal forms the name.
ScriptedUser::Expectation ScriptedUser::next(const Shown& shown) {
    if (script_.empty()) unexpected(shown, "nothing more was expected");
    Expectation e = std::move(script_.front());
    script_.pop_front();
    if (e.what != shown.what)
        unexpected(shown, "expected a " + describeExpectation(e.what, e.kind, e.text));
    if (e.what == Shown::What::Message) {
        // For the shown text "Deseja excluir registro?", an expected "excluir" passes with
        // Contains and fails with Exact. An empty expected text with Contains accepts whatever
        // text comes.
        bool textOk = e.match == Match::Exact ? shown.text == e.text
                                              : shown.text.find(e.text) != std::string::npos;
        if (e.kind != shown.kind || !textOk)
            unexpected(shown, "expected the " + describeExpectation(e.what, e.kind, e.text));
        if (e.caption && *e.caption != shown.caption)
            unexpected(shown, "expected the caption '" + *e.caption + "'");
        if (!offers(shown.buttons, e.answer))
            unexpected(shown, std::string("the answer ") + std::string(toString(e.answer)) +
                                  " is not one of its buttons");
    }
    if (e.what == Shown::What::ModalForm && !sameName(e.text, shown.text))
        unexpected(shown, "expected the modal form " + e.text);
    return e;
}

ModalResult ScriptedUser::message(const MessageRequest& request) {
    Shown s{Shown::What::Message, request.kind, request.caption, request.text, request.buttons};
    // Recorded before matching, here and in the other Interaction methods, so shown() also holds
    // the dialog that failed the test.
    shown_.push_back(s);
    return next(s).answer;
}

std::optional<std::string> ScriptedUser::saveFile(const SaveDialogRequest& request) {
    // The proposed file name serves as the text. Kind and buttons merely complete the record:
    // describe() prints them for messages alone.
    Shown s{Shown::What::SaveDialog, MessageKind::Information, request.title, request.fileName,
            Buttons::OKCancel};
    shown_.push_back(s);
    return next(s).path;
}

std::optional<PrintSettings> ScriptedUser::print(const PrintDialogRequest& request) {
    Shown s{Shown::What::PrintDialog, MessageKind::Information, request.title, request.title,
            Buttons::OKCancel};
    shown_.push_back(s);
    const Expectation e = next(s);
    // Three outcomes: a refused dialog gives nullopt; a confirmed one without a path gives the
    // requested copies and no file; one with a path gives the copies and that file, provided the
    // request offers printing to a file.
    if (!e.confirm) return std::nullopt;
    if (!e.path) return PrintSettings{"", request.copies, ""};
    if (!request.printToFile) unexpected(s, "the dialog does not offer printing to a file");
    return PrintSettings{"", request.copies, *e.path};
}

std::optional<std::string> ScriptedUser::inputText(const InputRequest& request) {
    Shown s{Shown::What::Input, MessageKind::Information, request.caption, request.prompt,
            Buttons::OKCancel};
    shown_.push_back(s);
    return next(s).path;
}

void ScriptedUser::runModal(Form& form) {
    Shown s{Shown::What::ModalForm, MessageKind::Information, form.caption(), form.name(),
            Buttons::OK};
    shown_.push_back(s);
    // Taken before the frame is pushed, so a mismatch throws with modals_ untouched. The
    // expectation is moved out of script_ into a local, which lets its script run while nested
    // dialogs take further entries from the queue.
    Expectation e = next(s);
    modals_.push_back({&form, false});
    // Pops the frame on every way out, including an UnexpectedInteraction thrown from the script;
    // a frame left behind would make later actions believe this form is still in front. It holds
    // the vector and not the frame, because a nested runModal() may reallocate modals_. The code
    // below asks for back() anew each time for the same reason.
    struct Pop {
        std::vector<Frame>& frames;
        ~Pop() { frames.pop_back(); }
    } pop{modals_};
    // A form may end while it shows (its show handler set a result).
    modals_.back().ended = form.settleModal();
    // Actions in the script update `ended` through act() and settle(), so it has to be read again
    // afterwards.
    if (!modals_.back().ended && e.script) e.script(form);
    // Catches a form the script ended without an action of this class, which would have settled
    // it.
    if (!modals_.back().ended) modals_.back().ended = form.settleModal();
    if (!modals_.back().ended) {
        ADD_FAILURE() << "The modal form " << form.name() << " ('" << form.caption()
                      << "') was left open by its script";
    }
}

Form* ScriptedUser::innermostModal() const {
    return modals_.empty() ? nullptr : modals_.back().form;
}

// Settles the form that is innermost when the action finishes. If a click on form A opens modal
// form B, runModal() has popped B by the time the click returns, so A is the one settled. A form
// that has ended is not settled a second time.
void ScriptedUser::settle() {
    if (modals_.empty() || modals_.back().ended) return;
    modals_.back().ended = modals_.back().form->settleModal();
}

// Records a failure and returns false when a user could not act on the control; callers must then
// return without acting. The form is tested for null first because the later messages use its
// name.
bool ScriptedUser::reachable(Control& control, const char* action) {
    Form* form = control.parentForm();
    if (form == nullptr) {
        ADD_FAILURE() << "Cannot " << action << " " << controlName(control) << ": it is on no form";
        return false;
    }
    if (!modals_.empty()) {
        // A script that goes on after the click that closed its form ends up here, instead of
        // acting on a closed form.
        if (modals_.back().ended) {
            ADD_FAILURE() << "Cannot " << action << " " << controlName(control)
                          << ": the modal form " << modals_.back().form->name()
                          << " has already closed";
            return false;
        }
        if (form != modals_.back().form) {
            ADD_FAILURE() << "Cannot " << action << " " << controlName(control) << " on "
                          << form->name() << ": the modal form " << modals_.back().form->name()
                          << " is in front";
            return false;
        }
    }
    if (!control.isShowing()) {
        ADD_FAILURE() << "Cannot " << action << " " << controlName(control)
                      << ": it is not showing";
        return false;
    }
    // Walks up the parents, so an enabled button on a disabled panel is refused too.
    for (Control* c = &control; c != nullptr; c = c->parent()) {
        if (!c->isEnabled()) {
            ADD_FAILURE() << "Cannot " << action << " " << controlName(control)
                          << ": it is disabled";
            return false;
        }
    }
    return true;
}

DispatchOutcome ScriptedUser::act(Component* sender, const std::function<void()>& action) {
    // The outcome tells of the action alone; what settling does afterwards is not part of it.
    DispatchOutcome outcome = app_.dispatch(sender, action);
    settle();
    return outcome;
}

void ScriptedUser::click(Control& control) {
    if (!reachable(control, "click")) return;
    act(&control, [&] {
        // A click on a windowed control focuses it first, as the mouse does.
        if (control.canFocus() && !control.isFocused())
            control.parentForm()->setActiveControl(&control);
        control.click();
    });
}

void ScriptedUser::click(MenuItem& item) {
    // reachable() takes a Control, so the checks for a menu item are made here. An item whose
    // owner is not a form has no form to compare, and the modal check is passed over.
    auto* form = dynamic_cast<Form*>(item.owner());
    if (!item.isEnabled() || !item.isVisible()) {
        ADD_FAILURE() << "Cannot click " << controlName(item) << ": it is disabled or hidden";
        return;
    }
    if (form != nullptr && !modals_.empty() && form != modals_.back().form) {
        ADD_FAILURE() << "Cannot click " << controlName(item) << ": the modal form "
                      << modals_.back().form->name() << " is in front";
        return;
    }
    act(&item, [&] { item.click(); });
}

void ScriptedUser::dblClick(Control& control) {
    if (!reachable(control, "double-click")) return;
    act(&control, [&] {
        if (control.canFocus() && !control.isFocused())
            control.parentForm()->setActiveControl(&control);
        // Sends the double click by itself, with no click() before it.
        control.dblClick();
    });
}

void ScriptedUser::focus(Control& control) {
    if (!reachable(control, "focus")) return;
    if (!control.canFocus()) {
        ADD_FAILURE() << "Cannot focus " << controlName(control);
        return;
    }
    act(&control, [&] { control.parentForm()->setActiveControl(&control); });
}

void ScriptedUser::type(Control& control, const std::string& text) {
    if (!reachable(control, "type into")) return;
    if (!control.isFocused()) focus(control);
    // Asked again because focus() may have failed, or a handler may have moved the focus
    // elsewhere.
    if (!control.isFocused()) {
        ADD_FAILURE() << "Cannot type into " << controlName(control)
                      << ": it did not get the focus";
        return;
    }
    Form* form = control.parentForm();
    // Goes by code point, not by byte: "Atenção" makes seven actions though it takes nine bytes.
    // The characters are handed to the form rather than to the control, and a line break becomes a
    // full press and release of Enter.
    for (char32_t ch : utf8::decode(text)) {
        if (ch == U'\n') {
            press(*form, Key::Enter);
        } else {
            act(form, [&] { form->typeChar(ch); });
        }
    }
}

// The user reaches a view through the grid that shows it, so the checks are made on that grid. On
// nullptr the failure is already recorded and the caller just returns.
Grid* ScriptedUser::reachableGrid(GridTableView& view, const char* action) {
    Grid* grid = view.grid();
    if (grid == nullptr) {
        ADD_FAILURE() << "Cannot " << action << " a cell of " << view.name()
                      << ": no grid shows it";
        return nullptr;
    }
    if (!reachable(*grid, action)) return nullptr;
    if (!grid->canFocus()) {
        ADD_FAILURE() << "Cannot " << action << " a cell of " << controlName(*grid);
        return nullptr;
    }
    return grid;
}

void ScriptedUser::typeIntoCell(GridTableView& view, int row, GridColumn& column,
                                const std::string& text) {
    Grid* grid = reachableGrid(view, "type into");
    if (grid == nullptr) return;
    // Runs as an action of its own, so its handlers have finished and the form has settled before
    // the focus is checked and the first character is typed.
    act(grid, [&] { view.focusCell(row, column); });
    if (!grid->isFocused()) {
        ADD_FAILURE() << "Cannot type into " << view.name() << ": the grid did not get the focus";
        return;
    }
    Form* form = grid->parentForm();
    for (char32_t ch : utf8::decode(text)) {
        if (ch == U'\n') {
            press(*form, Key::Enter);
        } else if (ch == U'\t') {
            press(*form, Key::Tab);
        } else {
            act(form, [&] { form->typeChar(ch); });
        }
    }
}

void ScriptedUser::clickCell(GridTableView& view, int row, GridColumn& column) {
    Grid* grid = reachableGrid(view, "click");
    if (grid == nullptr) return;
    act(grid, [&] {
        if (!grid->isFocused()) grid->parentForm()->setActiveControl(grid);
        view.cellClick(row, column);
    });
}

void ScriptedUser::moveMouse(GridTableView& view, int row, GridColumn& column, int dx, int dy) {
    Grid* grid = reachableGrid(view, "move the mouse over");
    if (grid == nullptr) return;
    act(grid, [&] {
        // The offset counts from the cell's centre: with the centre at (50, 10), dx 3 and dy -2
        // move the mouse to (53, 8).
        auto [x, y] = view.cellCentre(row, column);
        view.mouseMove(x + dx, y + dy);
    });
}

void ScriptedUser::leaveMouse(GridTableView& view) {
    Grid* grid = reachableGrid(view, "move the mouse out of");
    if (grid == nullptr) return;
    act(grid, [&] { view.mouseLeave(); });
}

void ScriptedUser::clickCellButton(GridTableView& view, int row, GridColumn& column) {
    Grid* grid = reachableGrid(view, "click the button of");
    if (grid == nullptr) return;
    // The column is the sender here, not the grid as in the other cell actions. The cell gets the
    // focus before its button is clicked, both in one dispatch.
    act(&column, [&] {
        view.focusCell(row, column);
        view.clickCellButton(row, column);
    });
}

KeyRoute ScriptedUser::press(Form& form, Key key, Shift shift) {
    if (!modals_.empty() && &form != modals_.back().form) {
        ADD_FAILURE() << "Cannot press a key on " << form.name() << ": the modal form "
                      << modals_.back().form->name() << " is in front";
        return KeyRoute::Unhandled;
    }
    // Filled in by the lambda, since act() returns the dispatch outcome. It stays Unhandled when
    // pressKey() ends in an exception that the dispatcher handles.
    KeyRoute route = KeyRoute::Unhandled;
    act(&form, [&] { route = form.pressKey(key, shift); });
    // The key comes up on the form that still shows (a key that closed it comes up elsewhere).
    if (form.isVisible() &&
        (modals_.empty() || (&form == modals_.back().form && !modals_.back().ended)))
        act(&form, [&] { form.releaseKey(key, shift); });
    return route;
}

KeyRoute ScriptedUser::press(Key key, Shift shift) {
    Form* form = innermostModal();
    if (form == nullptr) {
        ADD_FAILURE() << "press(key) needs an open modal form; name the form instead";
        return KeyRoute::Unhandled;
    }
    return press(*form, key, shift);
}

void ScriptedUser::choose(ComboBox& combo, const std::string& item) {
    if (!reachable(combo, "choose in")) return;
    // Looked up before the dispatch, so an unknown item fails the test without moving the focus.
    int index = combo.indexOf(item);
    if (index < 0) {
        ADD_FAILURE() << "The combo box " << controlName(combo) << " has no item '" << item << "'";
        return;
    }
    act(&combo, [&] {
        if (combo.canFocus() && !combo.isFocused()) combo.parentForm()->setActiveControl(&combo);
        combo.choose(index);
    });
}

void ScriptedUser::choose(DBLookupComboBox& lookup, const std::string& item) {
    if (!reachable(lookup, "choose in")) return;
    act(&lookup, [&] {
        if (lookup.canFocus() && !lookup.isFocused())
            lookup.parentForm()->setActiveControl(&lookup);
        // Unlike the other two overloads, the text goes straight to the control, inside the action
        // and after the focus change.
        lookup.chooseText(item);
    });
}

void ScriptedUser::choose(RadioGroup& group, const std::string& item) {
    if (!reachable(group, "choose in")) return;
    const auto& items = group.items();
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) {
        ADD_FAILURE() << "The radio group " << controlName(group) << " has no item '" << item
                      << "'";
        return;
    }
    act(&group, [&] {
        if (group.canFocus() && !group.isFocused()) group.parentForm()->setActiveControl(&group);
        // The position of the first equal caption: with items A, B, C, choosing "B" sets 1. The
        // iterator points into the group's own list, so the list must not change while the group
        // takes the focus.
        group.setItemIndex(static_cast<int>(it - items.begin()));
    });
}

// Works on the view itself, so the column needs a view but no grid on screen.
void ScriptedUser::filter(GridColumn& column, const std::vector<std::string>& texts) {
    if (column.view() == nullptr) {
        ADD_FAILURE() << "The column " << column.name() << " is in no view";
        return;
    }
    act(&column, [&] {
        if (texts.empty())
            column.view()->clearColumnFilter(column);
        else
            column.view()->setColumnFilter(column, texts);
    });
}

void ScriptedUser::ctrlClick(GridTableView& view, int row) {
    if (!view.multiSelect()) {
        ADD_FAILURE() << "The view " << view.name() << " does not mark rows";
        return;
    }
    // Row -1, the new-item row elsewhere, is refused here.
    if (row < 0 || row >= view.rowCount()) {
        ADD_FAILURE() << "The view " << view.name() << " has no row " << row;
        return;
    }
    act(&view, [&] {
        view.setFocusedRowIndex(row);
        // The mark is read after the focus has moved, then inverted: an unmarked row becomes
        // marked, and a second call unmarks it.
        view.selectRow(row, !view.isRowSelected(row));
    });
}

void ScriptedUser::close(Form& form) {
    // For the innermost modal form, the settling in act() is what notes in modals_ that it has
    // ended.
    act(&form, [&] { form.close(); });
}

void ScriptedUser::tick(Timer& timer) {
    // Fired directly rather than through act(); settling still follows, so a tick that ends the
    // innermost modal form is noticed.
    timer.fire();
    settle();
}

}  // namespace ui::testing
