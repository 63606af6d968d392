/*
 * Plays the user from a queue of script lines and writes each exchange as text. Each request
 * handler looks at the front of answers_, through take or takeResult, and removes that line only
 * when its form fits the kind of request. A line of another kind therefore stays at the front and
 * holds back those behind it until a request of its kind arrives; meanwhile the handlers fall back
 * to declining. Script order must match the order in which the library shows its dialogs.
 */
#include "frame/HeadlessInteraction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menu.h"

namespace frame {

namespace {

// The results a script line can name. ModalResult::None is left out because runModal reads it as
// "no result yet".
constexpr ui::ModalResult kResults[] = {ui::ModalResult::OK,     ui::ModalResult::Cancel,
                                        ui::ModalResult::Abort,  ui::ModalResult::Retry,
                                        ui::ModalResult::Ignore, ui::ModalResult::Yes,
                                        ui::ModalResult::No};

// Keeps a value on one transcript line and its end recognisable: line feeds, carriage returns,
// quotes and backslashes are escaped, and other bytes pass unchanged. A caption of a"b is written
// as "a\"b".
std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// The buttons a dialog offers, in the order a user who declines looks for them.
ui::ModalResult declining(ui::Buttons buttons) {
    // Each answer here must be one that offers accepts for the same buttons. The default covers
    // the sets that include Cancel: OKCancel, YesNoCancel and RetryCancel. A lone Yes is answered
    // Yes, since there is nothing else to press.
    switch (buttons) {
        case ui::Buttons::OK:
            return ui::ModalResult::OK;
        case ui::Buttons::Yes:
            return ui::ModalResult::Yes;
        case ui::Buttons::YesNo:
            return ui::ModalResult::No;
        case ui::Buttons::AbortRetryIgnore:
            return ui::ModalResult::Abort;
        default:
            return ui::ModalResult::Cancel;
    }
}

// Tells whether a dialog with these buttons can return r. message uses it so that a scripted
// result never reaches a caller whose dialog has no such button. A new button set needs a case
// here and a look at declining.
bool offers(ui::Buttons buttons, ui::ModalResult r) {
    using B = ui::Buttons;
    using R = ui::ModalResult;
    switch (buttons) {
        case B::OK:
            return r == R::OK;
        case B::OKCancel:
            return r == R::OK || r == R::Cancel;
        case B::Yes:
            return r == R::Yes;
        case B::YesNo:
            return r == R::Yes || r == R::No;
        case B::YesNoCancel:
            return r == R::Yes || r == R::No || r == R::Cancel;
        case B::RetryCancel:
            return r == R::Retry || r == R::Cancel;
        case B::AbortRetryIgnore:
            return r == R::Abort || r == R::Retry || r == R::Ignore;
    }
    // Reached only by a value without a case above; the scripted result then counts as unfit and
    // message uses the declining answer.
    return false;
}

// The rows a table view shows, each as its visible columns' captions and texts; a long list
// ends with the count of rows left out, so a transcript stays readable.
void describeRows(const ui::GridTableView& view, std::string& out) {
    // With 23 rows, rows 1 to 20 are written, followed by "(3 more rows)".
    constexpr int kMaxRows = 20;
    const int rows = view.rowCount();
    for (int row = 0; row < rows && row < kMaxRows; ++row) {
        // The view counts rows from 0, the transcript from 1.
        out += "  " + view.name() + " row " + std::to_string(row + 1) + ":";
        for (int c = 0; c < view.columnCount(); ++c) {
            const ui::GridColumn& column = view.column(c);
            if (!column.isVisible()) continue;
            // A column without a caption is labelled with its field name, so its value can still
            // be told apart.
            const std::string& title =
                column.caption().empty() ? column.fieldName() : column.caption();
            out += " " + title + "=" + quote(view.displayText(row, column));
        }
        out += "\n";
    }
    if (rows > kMaxRows)
        out += "  " + view.name() + " (" + std::to_string(rows - kMaxRows) + " more rows)\n";
}

// Goes through the direct components of the owner only, without descending into theirs. The first
// cast that succeeds decides the format, and a component that is none of the three kinds leaves no
// line.
void describeComponents(const ui::Component& owner, std::string& out) {
    for (std::size_t i = 0; i < owner.componentCount(); ++i) {
        const ui::Component& c = owner.component(i);
        if (const auto* control = dynamic_cast<const ui::Control*>(&c)) {
            out += "  " + c.name() + " " + quote(control->text()) + "\n";
        } else if (const auto* item = dynamic_cast<const ui::MenuItem*>(&c)) {
            out += "  " + c.name() + " " + quote(item->caption()) + "\n";
        } else if (const auto* view = dynamic_cast<const ui::GridTableView*>(&c)) {
            describeRows(*view, out);
        }
    }
}

std::deque<std::string> readAnswers(const char* file) {
    std::deque<std::string> answers;
    // No file named means an empty script: requests then get the declining answers. A file that is
    // named but cannot be opened throws instead, so a wrong path is not mistaken for an empty
    // script.
    if (file == nullptr || *file == '\0') return answers;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(std::string("cannot read the answers file ") + file);
    std::string line;
    while (std::getline(in, line)) {
        // Lets a script with CRLF line ends match. It must come before the blank test, or a line
        // holding only a carriage return would enter the queue and block it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The '#' counts only in the first column, and spaces are kept: " OK" is queued as it
        // stands and matches no result.
        if (line.empty() || line[0] == '#') continue;
        answers.push_back(line);
    }
    return answers;
}

}  // namespace

std::unique_ptr<HeadlessInteraction> HeadlessInteraction::fromEnvironment() {
    std::optional<double> clock;
    if (const char* text = std::getenv("QUARN_HEADLESS_LOCAL_CLOCK");
        text != nullptr && *text != '\0') {
        char* end = nullptr;
        double days = std::strtod(text, &end);
        // The whole text must be a number: "45000.5" pins the clock, while "45000x" or "abc" is
        // ignored and leaves it unset.
        if (end != text && *end == '\0') clock = days;
    }
    const char* transcript = std::getenv("QUARN_HEADLESS_TRANSCRIPT");
    return std::make_unique<HeadlessInteraction>(readAnswers(std::getenv("QUARN_HEADLESS_ANSWERS")),
                                                 transcript != nullptr ? transcript : "", clock);
}

HeadlessInteraction::HeadlessInteraction(std::deque<std::string> answers,
                                         std::filesystem::path transcript,
                                         std::optional<double> localClock)
    : answers_(std::move(answers)), transcript_(std::move(transcript)), localClock_(localClock) {}

// Writes one entry, which may span several lines as the form description does, and adds the final
// line feed only when it is missing.
void HeadlessInteraction::write(const std::string& line) {
    if (transcript_.empty()) {
        std::cerr << line << (line.empty() || line.back() != '\n' ? "\n" : "");
        return;
    }
    // The file is opened and closed for each entry, so no descriptor is held between entries and
    // appending keeps what is already there. O_NOFOLLOW makes the open fail when the path itself
    // is a symbolic link, and O_CLOEXEC keeps the descriptor out of programs the host starts.
    int fd =
        ::open(transcript_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;  // a transcript that cannot be written never stops the library
    std::string text = line;
    if (text.empty() || text.back() != '\n') text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may accept only part of the text, so the loop continues from the bytes done. An
        // error or a zero count drops the rest of the entry.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void HeadlessInteraction::note(const std::string& text) {
    write("note " + text);
}

// With the prefix "save:", the line "save:out.csv" yields "out.csv" and "save:" yields an empty
// string. The empty string differs from nullopt, which means the line did not fit and is still in
// the queue.
std::optional<std::string> HeadlessInteraction::take(std::string_view prefix) {
    if (answers_.empty() || answers_.front().compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    std::string rest = answers_.front().substr(prefix.size());
    answers_.pop_front();
    return rest;
}

// Consumes the next line only when the whole of it equals a result name, case included: "ok" does
// not match and stays.
std::optional<ui::ModalResult> HeadlessInteraction::takeResult() {
    if (answers_.empty()) return std::nullopt;
    for (ui::ModalResult r : kResults) {
        if (answers_.front() == ui::toString(r)) {
            answers_.pop_front();
            return r;
        }
    }
    return std::nullopt;
}

ui::ModalResult HeadlessInteraction::message(const ui::MessageRequest& request) {
    std::optional<ui::ModalResult> scripted = takeResult();
    // A result name is consumed even when the dialog lacks that button. "Retry" for a YesNo dialog
    // is removed from the queue, the answer is No, and the entry is marked unscripted.
    const bool fits = scripted && offers(request.buttons, *scripted);
    const ui::ModalResult answer = fits ? *scripted : declining(request.buttons);
    write("message " + std::string(ui::toString(request.kind)) +
          " caption=" + quote(request.caption) + " text=" + quote(request.text) +
          " buttons=" + std::string(ui::toString(request.buttons)) +
          " answer=" + std::string(ui::toString(answer)) + (fits ? "" : " (unscripted)"));
    return answer;
}

// Describes the form first, so the transcript shows it before any scripted step changes it. It
// then plays the click and type lines, and ends the form by a result set during those steps or by
// the next result line.
void HeadlessInteraction::runModal(ui::Form& form) {
    std::string text = "form " + form.name() + " class=" + std::string(form.className()) +
                       " caption=" + quote(form.caption()) + "\n";
    describeComponents(form, text);
    write(text);
    // The user works in the form first: each "click:<component>" clicks the named button or
    // menu item of the form, and each "type:<component>=<text>" types the text over what the
    // named edit shows and leaves it, as the user would (errors go to the application's
    // handler).
    for (;;) {
        std::optional<std::string> clique = take("click:");
        // Asked for only when there was no click. Otherwise one pass could consume both a click
        // and the type line behind it and carry out only the click.
        std::optional<std::string> digitado = clique ? std::nullopt : take("type:");
        if (!clique && !digitado) break;
        const bool digita = digitado.has_value();
        std::string name = digita ? *digitado : *clique;
        std::string texto;
        if (digita) {
            // Splits at the first '=', so "Edit1=a=b" types "a=b" into Edit1. Without an '=' the
            // whole line is the name and the text is empty.
            const std::size_t igual = name.find('=');
            texto = igual == std::string::npos ? std::string() : name.substr(igual + 1);
            name = name.substr(0, igual);
        }
        // Looked up again for each step, because an earlier click can have changed the form's
        // components.
        ui::Component* target = nullptr;
        for (std::size_t i = 0; i < form.componentCount() && target == nullptr; ++i)
            if (form.component(i).name() == name) target = &form.component(i);
        auto* control = dynamic_cast<ui::Control*>(target);
        auto* item = dynamic_cast<ui::MenuItem*>(target);
        auto* edit = dynamic_cast<ui::Edit*>(target);
        const std::string verbo = digita ? "type " : "click ";
        // Typing needs an edit; a click takes a control or a menu item. An unknown name leaves
        // target null, all three casts give null, and it ends here as well. The script line is
        // already used, so the next one follows.
        if (digita ? edit == nullptr : (control == nullptr && item == nullptr)) {
            write(verbo + name + (digita ? " (no such edit)" : " (no such button)"));
            continue;
        }
        if ((control != nullptr && !control->isEnabled()) ||
            (item != nullptr && !item->isEnabled())) {
            write(verbo + name + " (disabled)");
            continue;
        }
        if (digita) {
            write("type " + name + " " + quote(texto));
            // The lambda holds texto by reference, so it has to run before dispatch returns. The
            // modalResult test below also relies on that.
            ui::Application::current().dispatch(target, [&form, edit, &texto] {
                edit->setFocus();
                // With everything selected, the first typed character replaces the old text.
                edit->selectAll();
                // Bytes above 127 would be negative as a signed char; the cast keeps them
                // positive.
                for (char ch : texto) form.typeChar(static_cast<unsigned char>(ch));
                form.selectNext(edit, true, true);
            });
        } else {
            write("click " + name);
            ui::Application::current().dispatch(target, [control, item] {
                if (control != nullptr) {
                    control->click();
                } else {
                    item->click();
                }
            });
        }
        // A step may have set a result, as a closing button does. If the form settles, it ends
        // here and no result line is consumed; if it refuses, the loop goes on with the next step.
        if (form.modalResult() != ui::ModalResult::None && form.settleModal()) {
            write("form-end " + form.name() +
                  " result=" + std::string(ui::toString(form.modalResult())));
            return;
        }
    }
    // Reached when the next line is neither a click nor a type line, or when the script has run
    // out.
    std::optional<ui::ModalResult> scripted = takeResult();
    form.setModalResult(scripted.value_or(ui::ModalResult::Cancel));
    if (!form.settleModal()) {
        // The form refused to close with the scripted result: the user gives up with Cancel.
        form.setModalResult(ui::ModalResult::Cancel);
        // A form that refuses Cancel too cannot be ended, and throwing avoids trying forever.
        if (!form.settleModal())
            throw std::runtime_error("the form " + form.name() + " refuses to close");
    }
    // The result is read back from the form, so after a refusal the entry shows Cancel and not the
    // scripted name.
    write("form-end " + form.name() + " result=" + std::string(ui::toString(form.modalResult())) +
          (scripted ? "" : " (unscripted)"));
}

std::optional<std::string> HeadlessInteraction::saveFile(const ui::SaveDialogRequest& request) {
    std::optional<std::string> path = take("save:");
    // "save:" alone becomes nullopt, the same cancel that a missing answer gives.
    if (path && path->empty()) path.reset();
    write("save title=" + quote(request.title) +
          " answer=" + (path ? quote(*path) : std::string("cancel")));
    return path;
}

std::optional<ui::PrintSettings> HeadlessInteraction::print(const ui::PrintDialogRequest& request) {
    std::optional<std::string> answer = take("print:");
    // "file:<path>" prints to that file, where the dialog offers printing to a file.
    const bool toFile =
        answer && answer->starts_with("file:") && answer->size() > 5 && request.printToFile;
    const bool confirm = toFile || (answer && *answer == "yes");
    write("print title=" + quote(request.title) + " answer=" +
          (toFile    ? "file " + quote(answer->substr(5))
           : confirm ? "yes"
                     : "no"));
    if (!confirm) return std::nullopt;
    // Only the number of copies is carried over from the request, and the file is set only when
    // printing to one.
    ui::PrintSettings settings;
    settings.copies = request.copies;
    if (toFile) settings.file = answer->substr(5);
    return settings;
}

std::optional<std::string> HeadlessInteraction::inputText(const ui::InputRequest& request) {
    std::optional<std::string> text = take("input:");
    // An empty text cannot be entered by script: "input:" alone is a cancel.
    if (text && text->empty()) text.reset();
    write("input prompt=" + quote(request.prompt) +
          " answer=" + (text ? quote(*text) : std::string("cancel")));
    return text;
}

}  // namespace frame
