#pragma once
// The user at a desktop: message boxes, file, print and input dialogs are Qt's; forms shown
// (modally or not) get a FormView window; a modal form runs a nested event loop until the form
// settles its modal state (Form::settleModal after each user action). The model's timers tick
// with the real time while the event loop runs.
//
// REQUIRES: a QApplication exists from before the interaction is made until after it is gone.

#include <map>
#include <memory>

#include "platform/ui/Interaction.h"

class QTimer;
class QWidget;

namespace ui::qt {

class FormView;

class QtInteraction final : public Interaction {
  public:
    QtInteraction();
    ~QtInteraction() override;

    ModalResult message(const MessageRequest& request) override;
    void runModal(Form& form) override;
    std::optional<std::string> saveFile(const SaveDialogRequest& request) override;
    std::optional<PrintSettings> print(const PrintDialogRequest& request) override;
    std::optional<std::string> inputText(const InputRequest& request) override;
    void formShown(Form& form) override;

    // The window of a form on screen, or nullptr.
    FormView* viewOf(const Form& form) const;
    // The form whose window `window` is (owned by any form or by the application), or nullptr.
    Form* formOfWindow(const QWidget* window) const;

  private:
    void pruneLater();

    std::map<const Form*, std::unique_ptr<FormView>> views_;
    QTimer* clock_;
};

}  // namespace ui::qt
