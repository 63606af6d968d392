/*
 * Collects a written reason in a memo and lets the dialog close as confirmed only when there is
 * one. The two buttons merely request closing; the close event makes the decision from the ok
 * flag.
 */
#include "framework/dialogs/U_MotivoSintegra.h"

#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_MotivoSintegra {

TF_MotivoSintegra::TF_MotivoSintegra() {
    setCaption("Motivo para Liberação do Pedido");
    B_Sair->setCaption("&Ok");
    B_Sair->setHint("Ok e Fechar a tela");
    B_Sair->onClick.bind(this, &TF_MotivoSintegra::B_SairClick);
    SpeedButton1 = ui::add<ui::SpeedButton>(*this, "SpeedButton1")
                       .parent(*ToolBar1)
                       .caption("&Cancelar")
                       .hint("Cancelar")
                       .bold()
                       .fontColor(ui::colors::Navy)
                       .size(70, 26)
                       .onClick(this, &TF_MotivoSintegra::SpeedButton1Click);
    Memo1 = ui::add<ui::Memo>(*this, "Memo1").parent(*this).align(ui::Align::Client);
    onShow.bind(this, &TF_MotivoSintegra::FormShow);
    onClose.bind(this, &TF_MotivoSintegra::FormClose);
}

void TF_MotivoSintegra::FormShow(ui::Component* sender) {
    TF_Single_Form5::FormShow(sender);
    // Starts each showing as not confirmed, so closing by &Cancelar leaves ok false.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(ui::Component* sender) {
    TF_Single_Form5::B_SairClick(sender);
    // Must be set before close, because FormClose reads it to tell a confirmation from a cancel.
    ok = true;
    close();
}

void TF_MotivoSintegra::SpeedButton1Click(ui::Component*) {
    close();
}

void TF_MotivoSintegra::FormClose(ui::Component*, ui::CloseAction& action) {
    if (ok && Memo1->text().empty()) {
        ui::messageDlg("Informe um Motivo!", ui::MessageKind::Warning, ui::Buttons::OK);
        // Taking ok back lets a later &Cancelar pass this test and close without the warning.
        ok = false;
        action = ui::CloseAction::None;
    }
}

}  // namespace U_MotivoSintegra
