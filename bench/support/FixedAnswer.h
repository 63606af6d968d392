// The user's side of a benchmark that fills no dialog: every message box gets the same answer,
// every modal form ends with Cancel, and save, print and input dialogs are cancelled. A benchmark
// that must work inside a modal form overrides runModal.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/Interaction.h"

namespace bench {

class FixedAnswer : public ui::Interaction {
  public:
    explicit FixedAnswer(ui::ModalResult answer) : answer_(answer) {}

    ui::ModalResult message(const ui::MessageRequest&) override { return answer_; }
    void runModal(ui::Form& form) override {
        form.setModalResult(ui::ModalResult::Cancel);
        form.settleModal();
    }
    std::optional<std::string> saveFile(const ui::SaveDialogRequest&) override { return {}; }
    std::optional<ui::PrintSettings> print(const ui::PrintDialogRequest&) override { return {}; }
    std::optional<std::string> inputText(const ui::InputRequest&) override { return {}; }

  private:
    ui::ModalResult answer_;
};

}  // namespace bench
