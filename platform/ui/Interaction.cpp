/*
 * Passes each request for the user to the Interaction that the current application holds at the
 * moment of the call, so installing another one takes effect with the next request. The free
 * functions only fill in the request, adding the caption where the caller gives none, and hand
 * back the answer unchanged. The button sets are defined once, in messageButtons, and the answer
 * for Esc is worked out from that list, so the two cannot disagree. NoUserInteraction throws
 * instead of inventing an answer, which stops the calling code at the question.
 */
#include "platform/ui/Interaction.h"

#include "platform/ui/Application.h"

namespace ui {

// The switch has no default, so a compiler can warn when a new kind is left out; "?" is reached
// only by a value outside the enumeration.
std::string_view toString(MessageKind k) {
    switch (k) {
        case MessageKind::Error:
            return "Error";
        case MessageKind::Warning:
            return "Warning";
        case MessageKind::Information:
            return "Information";
        case MessageKind::Confirmation:
            return "Confirmation";
        case MessageKind::Custom:
            return "Custom";
    }
    return "?";
}

std::string_view toString(Buttons b) {
    switch (b) {
        case Buttons::OK:
            return "OK";
        case Buttons::OKCancel:
            return "OKCancel";
        case Buttons::Yes:
            return "Yes";
        case Buttons::YesNo:
            return "YesNo";
        case Buttons::YesNoCancel:
            return "YesNoCancel";
        case Buttons::RetryCancel:
            return "RetryCancel";
        case Buttons::AbortRetryIgnore:
            return "AbortRetryIgnore";
    }
    return "?";
}

// The captions are views of string literals, so they stay valid after the returned vector is gone.
// Order carries meaning here: moving a button to the front changes the default one.
std::vector<MessageButton> messageButtons(Buttons buttons) {
    constexpr MessageButton ok{ModalResult::OK, "OK"};
    constexpr MessageButton cancel{ModalResult::Cancel, "Cancelar"};
    constexpr MessageButton yes{ModalResult::Yes, "&Sim"};
    constexpr MessageButton no{ModalResult::No, "&Não"};
    constexpr MessageButton retry{ModalResult::Retry, "&Repetir"};
    constexpr MessageButton abort{ModalResult::Abort, "&Anular"};
    constexpr MessageButton ignore{ModalResult::Ignore, "&Ignorar"};
    switch (buttons) {
        case Buttons::OK:
            return {ok};
        case Buttons::OKCancel:
            return {ok, cancel};
        case Buttons::Yes:
            return {yes};
        case Buttons::YesNo:
            return {yes, no};
        case Buttons::YesNoCancel:
            return {yes, no, cancel};
        case Buttons::RetryCancel:
            return {retry, cancel};
        case Buttons::AbortRetryIgnore:
            return {abort, retry, ignore};
    }
    // A value outside the enumeration still gets one button, so its dialog can be answered.
    return {ok};
}

// YesNo has no Cancel and gives No; Yes has a single button and gives Yes; AbortRetryIgnore has
// three buttons, neither Cancel nor No, and gives Cancel although no button carries it.
ModalResult escapeResult(Buttons buttons) {
    const std::vector<MessageButton> shown = messageButtons(buttons);
    // The outer loop runs over the wanted answers, not the buttons, so preference beats display
    // order: YesNoCancel shows No before Cancel, yet the result is Cancel.
    for (ModalResult wanted : {ModalResult::Cancel, ModalResult::No}) {
        for (const MessageButton& b : shown) {
            if (b.result == wanted) return wanted;
        }
    }
    return shown.size() == 1 ? shown.front().result : ModalResult::Cancel;
}

ModalResult NoUserInteraction::message(const MessageRequest& request) {
    throw Error("No user to answer the message: " + request.text);
}

void NoUserInteraction::runModal(Form& form) {
    // Both name and caption go into the text, since a modal form has no message of its own to
    // identify it by.
    throw Error("No user to work in the modal form " + form.name() + " (" + form.caption() + ")");
}

std::optional<std::string> NoUserInteraction::saveFile(const SaveDialogRequest& request) {
    throw Error("No user to answer the save dialog: " + request.title);
}

std::optional<PrintSettings> NoUserInteraction::print(const PrintDialogRequest& request) {
    throw Error("No user to answer the print dialog: " + request.title);
}

std::optional<std::string> NoUserInteraction::inputText(const InputRequest& request) {
    throw Error("No user to answer the input: " + request.prompt);
}

namespace {

// The platform's dialogs speak the users' language, as the host runtime does.
std::string captionFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return "Erro";
        case MessageKind::Warning:
            return "Atenção";
        case MessageKind::Information:
            return "Informação";
        case MessageKind::Confirmation:
            return "Confirmação";
        case MessageKind::Custom:
            // Custom has no fixed word and leaves the switch to take the application title.
            break;
    }
    return Application::current().title();
}

}  // namespace

ModalResult messageDlg(const std::string& text, MessageKind kind, Buttons buttons) {
    return Application::current().interaction().message({kind, captionFor(kind), text, buttons});
}

void showMessage(const std::string& text) {
    Application& app = Application::current();
    // The answer is dropped, as OK is the only button offered.
    app.interaction().message({MessageKind::Custom, app.title(), text, Buttons::OK});
}

ModalResult messageBox(const std::string& text, const std::string& caption, MessageKind icon,
                       Buttons buttons) {
    // The caption goes through as given; `icon` does not influence it, unlike the kind in
    // messageDlg.
    return Application::current().interaction().message({icon, caption, text, buttons});
}

std::optional<std::string> saveDialog(const SaveDialogRequest& request) {
    return Application::current().interaction().saveFile(request);
}

std::optional<PrintSettings> printDialog(const PrintDialogRequest& request) {
    return Application::current().interaction().print(request);
}

std::optional<std::string> inputQuery(const std::string& caption, const std::string& prompt,
                                      const std::string& value) {
    // `value` is only the proposal; the text to use is the one returned.
    return Application::current().interaction().inputText({caption, prompt, value});
}

}  // namespace ui
