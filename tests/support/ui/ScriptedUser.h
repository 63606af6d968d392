#pragma once
// The scripted user of the tests: an Interaction that answers dialogs and works in modal forms
// from a script written before the action, and records every text it was shown.
//
//   ui::Application app;
//   ui::testing::ScriptedUser user(app);
//   user.expectMessage(ui::MessageKind::Confirmation, "Deseja excluir registro?",
//   ui::ModalResult::Yes); user.expectModal("F_Item", [&](ui::Form& f) {
//     user.type(f.get<ui::Edit>("E_Codigo"), "12");
//     user.click(f.get<ui::SpeedButton>("B_Grava"));
//   });
//   user.click(list.get<ui::SpeedButton>("B_Novo"));
//
// Rules:
// - Expectations are answered in the order they were written, modal forms included; dialogs
//   shown inside a modal form's script take the expectations after that form's (nested modals
//   work the same way).
// - A dialog or modal form that does not match the next expectation fails the test with its
//   text and stops it (UnexpectedInteraction, which the application's dispatcher does not catch).
// - A modal form whose script ends with the form still open fails the test; the form then ends
//   with the Cancel result.
// - Expectations left over when the user is destroyed (or at verifyDone()) fail the test.
// - Actions (click, type, press, ...) run through the application's dispatcher, like real
//   input: an error of a handler goes to the application's exception handler, not to the test.
//   After each action the innermost modal form settles (close query, close event).
// - Acting on a control that is hidden, disabled or behind the innermost modal form fails the
//   test and does nothing.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Timer.h"

namespace ui::testing {

// Thrown when the program asks the user something the script did not expect. Deliberately not
// a std::exception, so no dispatcher or error window swallows it.
struct UnexpectedInteraction {
    std::string what;
};

// One thing the user was shown.
struct Shown {
    enum class What { Message, ModalForm, SaveDialog, PrintDialog, Input };
    What what = What::Message;
    MessageKind kind = MessageKind::Information;  // messages only
    std::string caption;                          // dialog or form caption
    std::string text;                             // message text, form name, dialog title, prompt
    Buttons buttons = Buttons::OK;                // messages only
};

// "Confirmation 'Atenção': Deseja excluir registro?" and the like; for failure texts.
std::string describe(const Shown& s);

enum class Match { Exact, Contains };

class ScriptedUser : public Interaction {
  public:
    // Installs itself as `app`'s interaction.
    explicit ScriptedUser(Application& app);
    // Puts back the no-user interaction and fails the test for every leftover expectation.
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // ---- Expectations ----
    // The next dialog is a message of `kind` whose text is `text` (or contains it); the user
    // answers `answer`, which must be one of the dialog's buttons.
    ScriptedUser& expectMessage(MessageKind kind, std::string text,
                                ModalResult answer = ModalResult::OK, Match match = Match::Exact);
    // As expectMessage, checking the caption too (message boxes).
    ScriptedUser& expectMessageBox(std::string caption, MessageKind kind, std::string text,
                                   ModalResult answer = ModalResult::OK);
    // The next modal form is named `formName` (case-insensitive); `script` works in it and must
    // end it (click its OK, close it, press Esc...).
    ScriptedUser& expectModal(std::string formName, std::function<void(Form&)> script);
    template <class T>
    ScriptedUser& expectModal(std::string formName, std::function<void(T&)> script) {
        return expectModal(std::move(formName),
                           [script = std::move(script)](Form& f) { script(dynamic_cast<T&>(f)); });
    }
    // The next dialog is a save dialog; the user picks `path` (nullopt: cancels).
    ScriptedUser& expectSave(std::optional<std::string> path);
    // The next dialog is a print dialog; the user confirms or cancels.
    ScriptedUser& expectPrint(bool confirm);
    // The next dialog is a print dialog that offers printing to a file; the user prints to
    // `file` (a dialog without that choice fails the test).
    ScriptedUser& expectPrintToFile(std::string file);
    // The next dialog asks for a text; the user types `text` (nullopt: cancels).
    ScriptedUser& expectInput(std::optional<std::string> text);

    // Expectations not yet used.
    std::size_t pending() const { return script_.size(); }
    // Fails the test for each leftover expectation now, and forgets them.
    void verifyDone();

    // ---- What was shown ----
    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the messages shown, in order.
    std::vector<std::string> messages() const;

    // ---- Actions ----
    void click(Control& control);
    void click(MenuItem& item);
    void dblClick(Control& control);
    // Moves the focus to `control` as the Tab key would (an edit selects all its text).
    void focus(Control& control);
    // Focuses `control` (unless it has the focus) and types `text` character by character; "\n"
    // presses Enter. Each character runs as its own action.
    void type(Control& control, const std::string& text);
    // Clicks the cell (row, column) of a grid view (row -1: its new-item row), focusing the grid,
    // then types `text` into the cell's in-place editor character by character; "\n" presses
    // Enter, "\t" Tab. Each character runs as its own action.
    void typeIntoCell(GridTableView& view, int row, GridColumn& column, const std::string& text);
    // Clicks the cell (row, column) of a grid view, focusing the grid (a check box flips).
    void clickCell(GridTableView& view, int row, GridColumn& column);
    // Moves the mouse over the centre of the cell (row, column) of a grid view (plus an offset),
    // or out of the view.
    void moveMouse(GridTableView& view, int row, GridColumn& column, int dx = 0, int dy = 0);
    void leaveMouse(GridTableView& view);
    // Clicks the button of the cell (row, column) of a button-editor column.
    void clickCellButton(GridTableView& view, int row, GridColumn& column);
    // Presses a key on `form` (where its focus is) and releases it while the form still shows.
    // Returns the stage that took the key.
    KeyRoute press(Form& form, Key key, Shift shift = Shift::None);
    // Presses a key on the innermost modal form. REQUIRES: a modal form is open.
    KeyRoute press(Key key, Shift shift = Shift::None);
    // Chooses an item of a combo box by its text, as the user's choice (a data-aware combo puts
    // its row in edit state and writes the field on exit).
    void choose(ComboBox& combo, const std::string& item);
    // Chooses the row of a lookup combo box whose list text is `item`.
    void choose(DBLookupComboBox& lookup, const std::string& item);
    // Chooses the item of a radio group whose caption is `item`.
    void choose(RadioGroup& group, const std::string& item);
    // Filters a grid column from its filter drop-down: the rows whose text in the column is one
    // of `texts` stay shown; no texts takes the column's filter off.
    void filter(GridColumn& column, const std::vector<std::string>& texts);
    // Ctrl+click on row `row` of a multi-select grid view: the row becomes the focused one (its
    // dataset moves there) and its mark toggles; the other rows keep theirs.
    void ctrlClick(GridTableView& view, int row);
    // Closes a form (the window's close button).
    void close(Form& form);
    // One tick of a timer.
    void tick(Timer& timer);
    // Runs any user-level action through the dispatcher, then settles the innermost modal form.
    DispatchOutcome act(Component* sender, const std::function<void()>& action);

    // ---- Interaction ----
    ModalResult message(const MessageRequest& request) override;
    void runModal(Form& form) override;
    std::optional<std::string> saveFile(const SaveDialogRequest& request) override;
    std::optional<PrintSettings> print(const PrintDialogRequest& request) override;
    std::optional<std::string> inputText(const InputRequest& request) override;

  private:
    struct Expectation {
        Shown::What what = Shown::What::Message;
        MessageKind kind = MessageKind::Information;
        std::optional<std::string> caption;
        std::string text;
        Match match = Match::Exact;
        ModalResult answer = ModalResult::OK;
        std::function<void(Form&)> script;
        std::optional<std::string> path;  // save dialog, input, print to file
        bool confirm = true;              // print dialog
    };
    struct Frame {
        Form* form;
        bool ended;
    };

    // Takes the next expectation for `shown`; fails and throws UnexpectedInteraction on mismatch.
    Expectation next(const Shown& shown);
    [[noreturn]] void unexpected(const Shown& shown, const std::string& why);
    bool reachable(Control& control, const char* action);
    // The view's grid when the user can reach it, else nullptr (the test fails).
    Grid* reachableGrid(GridTableView& view, const char* action);
    Form* innermostModal() const;
    void settle();

    Application& app_;
    std::deque<Expectation> script_;
    std::vector<Shown> shown_;
    std::vector<Frame> modals_;
};

}  // namespace ui::testing
