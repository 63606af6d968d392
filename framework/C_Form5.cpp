/*
 * Extends the empty frame with a way out and keyboard handling. The constructor adds the close
 * button and its menu item and binds the form's events; the menu item goes through the button,
 * which closes the form.
 */
#include "framework/C_Form5.h"

#include "framework/NavegacaoEnter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"

namespace C_Form5 {

TF_Single_Form5::TF_Single_Form5() {
    // Replaces the single border set by the base constructor, which has already run.
    setBorderStyle(ui::BorderStyle::Sizeable);
    setKeyPreview(true);
    PopupMenu3 = ui::add<ui::PopupMenu>(*this, "PopupMenu3");
    setPopupMenu(PopupMenu3);
    // ToolBar1 exists by now because the base constructor built it.
    B_Sair = ui::add<ui::SpeedButton>(*this, "B_Sair")
                 .parent(*ToolBar1)
                 .caption("&Sair")
                 .hint("Fechar a tela")
                 .bold()
                 .fontColor(ui::colors::Navy)
                 .size(70, 26)
                 .onClick(this, &TF_Single_Form5::B_SairClick);
    Sair1 = ui::add<ui::MenuItem>(*this, "Sair1")
                .in(*PopupMenu3)
                .caption("&Sair")
                .shortCut("Esc")
                .onClick(this, &TF_Single_Form5::Sair1Click);
    onCreate.bind(this, &TF_Single_Form5::FormCreate);
    onShow.bind(this, &TF_Single_Form5::FormShow);
    onDestroy.bind(this, &TF_Single_Form5::FormDestroy);
    onKeyPress.bind(this, &TF_Single_Form5::FormKeyPress);
}

void TF_Single_Form5::FormCreate(ui::Component*) {
    // A form can be created while no application exists; pending messages are then simply left
    // alone.
    if (ui::Application* app = ui::Application::currentOrNull()) app->processMessages();
}

void TF_Single_Form5::FormShow(ui::Component*) {}

void TF_Single_Form5::FormDestroy(ui::Component*) {}

void TF_Single_Form5::FormKeyPress(ui::Component*, char32_t& key) {
    framework::NavegacaoEnter(*this, key);
}

void TF_Single_Form5::B_SairClick(ui::Component*) {
    close();
}

void TF_Single_Form5::Sair1Click(ui::Component*) {
    // Clicking the button runs whatever handler is bound to it at that moment, whereas calling
    // B_SairClick directly would bypass a rebound one.
    B_Sair->click();
}

}  // namespace C_Form5
