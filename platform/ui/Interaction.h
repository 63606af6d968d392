#pragma once
// Interaction: everything that waits for the user.
//
// Message dialogs, message boxes, file and print dialogs, text input and modal forms all go
// through the application's one Interaction. System code calls the free functions below (or
// Form::showModal); a desktop renderer implements Interaction on screen; tests install the
// scripted user (tests/support/ui/ScriptedUser.h), which answers from a script and records every
// text shown. Without an installed interaction every request throws ui::Error naming the text,
// so nothing ever waits silently.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Form.h"

namespace ui {

enum class MessageKind { Error, Warning, Information, Confirmation, Custom };
std::string_view toString(MessageKind k);

// Yes: a lone "Yes" button, for a notice the user can only acknowledge by agreeing.
enum class Buttons { OK, OKCancel, Yes, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
std::string_view toString(Buttons b);

// One button of a message dialog: what choosing it answers, and its caption in the users'
// language ("&Sim"; "&" marks the accelerator).
struct MessageButton {
    ModalResult result;
    std::string_view caption;
};
// The buttons of a set, in the order the dialog shows them (the first is the default one).
std::vector<MessageButton> messageButtons(Buttons buttons);
// The button that Esc and the close box choose: Cancel, else No, else the only button; Cancel
// for a set with none of these (its dialog takes no Esc, only a click on a button).
ModalResult escapeResult(Buttons buttons);

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    std::string caption;
    std::string text;
    Buttons buttons = Buttons::OK;
};

struct SaveDialogRequest {
    std::string title;
    std::string filter;      // "Excel (*.xlsx)|*.xlsx|..." as the platform writes it
    std::string defaultExt;  // without the dot
    std::string fileName;    // proposed name
    std::string initialDir;
};

struct PrintDialogRequest {
    std::string title;
    int copies = 1;
};

struct PrintSettings {
    std::string printer;
    int copies = 1;
};

struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string value;  // proposed text
};

class Interaction {
  public:
    virtual ~Interaction() = default;
    // Shows a message and returns the button chosen (OK, Cancel, Yes, No, ...).
    virtual ModalResult message(const MessageRequest& request) = 0;
    // Lets the user work in `form`, which is shown modally, until form.settleModal() returns true.
    // On return the form must have ended its modal state; an implementation that cannot go on
    // sets the modal result to Cancel and settles, or throws.
    virtual void runModal(Form& form) = 0;
    // A save dialog: the chosen path, or nullopt when cancelled.
    virtual std::optional<std::string> saveFile(const SaveDialogRequest& request) = 0;
    // A print dialog: the chosen settings, or nullopt when cancelled.
    virtual std::optional<PrintSettings> print(const PrintDialogRequest& request) = 0;
    // A one-line text input: the text, or nullopt when cancelled.
    virtual std::optional<std::string> inputText(const InputRequest& request) = 0;
    // A form was shown non-modally (after its activation): a renderer puts it on screen.
    virtual void formShown(Form& form) { (void)form; }
};

// The interaction used when none is installed: every request throws ui::Error.
class NoUserInteraction final : public Interaction {
  public:
    ModalResult message(const MessageRequest& request) override;
    void runModal(Form& form) override;
    std::optional<std::string> saveFile(const SaveDialogRequest& request) override;
    std::optional<PrintSettings> print(const PrintDialogRequest& request) override;
    std::optional<std::string> inputText(const InputRequest& request) override;
};

// ---- Dialogs of the current application (Application::current().interaction()) ----

// A message dialog with the platform's caption for its kind ("Erro", "Atenção", "Informação",
// "Confirmação"; the application title for Custom). Returns the button chosen.
ModalResult messageDlg(const std::string& text, MessageKind kind, Buttons buttons);
// An information-less box with OK and the application title as caption.
void showMessage(const std::string& text);
// A message box with its own caption; `icon` is the kind of the box. Returns the button chosen.
ModalResult messageBox(const std::string& text, const std::string& caption, MessageKind icon,
                       Buttons buttons);
std::optional<std::string> saveDialog(const SaveDialogRequest& request);
std::optional<PrintSettings> printDialog(const PrintDialogRequest& request);
std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                      const std::string& value);

}  // namespace ui
