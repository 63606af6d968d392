#pragma once
// TF_MotivoSintegra: asks for the written reason of a supervisor's release of an order. "&Ok"
// (the single form's close button, Esc included) confirms and may close only with a reason;
// "&Cancelar" always closes without one.
//
// Calling pattern: create one per use, showModal, read ok and Memo1's text, release it.

#include "framework/C_Form5.h"
#include "platform/ui/Edits.h"

namespace U_MotivoSintegra {

class TF_MotivoSintegra : public C_Form5::TF_Single_Form5 {
  public:
    TF_MotivoSintegra();

    // The user confirmed with a reason.
    bool ok = false;

    void FormShow(ui::Component* sender);
    // The inherited close request, then ok := true and close (the close event checks the reason).
    void B_SairClick(ui::Component* sender);
    void SpeedButton1Click(ui::Component* sender);
    // With ok and an empty memo: "Informe um Motivo!", ok := false and the closing is cancelled.
    void FormClose(ui::Component* sender, ui::CloseAction& action);

    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::Memo* Memo1 = nullptr;
};

}  // namespace U_MotivoSintegra
