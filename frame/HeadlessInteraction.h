// The library's own user when it runs without a desktop: answers dialogs and modal forms from a
// script file and writes every dialog and form it is shown, with captions and control texts, to
// a transcript file. The library chooses it at load time from the environment, so a host (and
// an end-to-end test that loads the library with dlopen) can drive and read the library without
// sharing any C++ object with it:
//
//   QUARN_HEADLESS_ANSWERS      script file: one answer per line, used in order ('#' comments and
//                               blank lines skipped). A message or modal form takes a modal
//                               result name ("OK", "Cancel", "Yes", "No", "Abort", "Retry",
//                               "Ignore"); a save dialog "save:<path>" ("save:" cancels); a print
//                               dialog "print:yes", "print:no" or "print:file:<path>" (a PDF,
//                               where the dialog offers printing to a file; else "no"); a text
//                               input "input:<text>"
//                               ("input:" alone cancels). A modal form first takes the lines
//                               "click:<component>" that follow: each clicks that button or menu
//                               item of the form; and the lines "type:<component>=<text>": each
//                               types the text (ASCII) over what that edit shows and leaves it
//                               for the next control; the next result line then ends the form.
//   QUARN_HEADLESS_TRANSCRIPT   transcript file, appended to (created 0600); without it the
//                               transcript goes to standard error.
//   QUARN_HEADLESS_LOCAL_CLOCK  the local clock as days since 1899-12-30 (tests of the server
//                               clock check); without it the system's local time.
//
// Without a script line that fits, the user declines: OK for a lone OK button, otherwise Cancel,
// No or Abort; modal forms end with Cancel; save, print and input dialogs are cancelled. The
// transcript marks such answers "(unscripted)". Secrets never reach the transcript: it holds
// only what the library shows.
//
// Transcript lines:
//   message <Kind> caption="<caption>" text="<text>" buttons=<Buttons> answer=<Result>
//   form <name> class=<class> caption="<caption>"
//     <component> "<caption or text>"        (one line per control and menu item, owner order)
//   form-end <name> result=<Result>
//   click <component>                        (a scripted click in the form shown last)
//   type <component> "<text>"                (scripted typing in the form shown last)
//   save title="<title>" answer="<path>"     print answer=yes|no|file "<path>"
//   input prompt="<p>" answer=...
//   note <text>                              (lifecycle lines written by the library frame)
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Interaction.h"

namespace frame {

class HeadlessInteraction : public ui::Interaction {
  public:
    // Reads the environment described above. Throws std::runtime_error when the answers file is
    // named but cannot be read.
    static std::unique_ptr<HeadlessInteraction> fromEnvironment();

    // `answers`: the script lines in order; `transcript`: empty for standard error.
    HeadlessInteraction(std::deque<std::string> answers, std::filesystem::path transcript,
                        std::optional<double> localClock);

    // The local clock the script pins, if any.
    const std::optional<double>& localClock() const { return localClock_; }

    // Writes "note <text>" to the transcript.
    void note(const std::string& text);

    ui::ModalResult message(const ui::MessageRequest& request) override;
    void runModal(ui::Form& form) override;
    std::optional<std::string> saveFile(const ui::SaveDialogRequest& request) override;
    std::optional<ui::PrintSettings> print(const ui::PrintDialogRequest& request) override;
    std::optional<std::string> inputText(const ui::InputRequest& request) override;

  private:
    // The next script line when it starts with `prefix` (consumed), else nullopt.
    std::optional<std::string> take(std::string_view prefix);
    std::optional<ui::ModalResult> takeResult();
    void write(const std::string& line);

    std::deque<std::string> answers_;
    std::filesystem::path transcript_;
    std::optional<double> localClock_;
};

}  // namespace frame
