/*
 * Assembles the base dialog in its constructor: the shared tool bar first, then two buttons on it,
 * then the key handler. Both buttons end in close(), and key presses go to the shared Enter
 * navigation.
 */
#include "framework/C_Filter.h"

#include "framework/BarraFerramentas.h"
#include "framework/NavegacaoEnter.h"
#include "platform/ui/Builder.h"

namespace C_Filter {

TFilter::TFilter() {
    setCaption("Filter");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    // Without key preview the focused control would get the keys and FormKeyPress would not see
    // them first.
    setKeyPreview(true);
    const framework::BarraFerramentas barra = framework::CriaBarraFerramentas(*this);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Bevel_Panel = barra.Bevel_Panel;
    // The buttons need ToolBar1 as their parent, so the bar must have been built and its pointers
    // copied before this point.
    B_OK = ui::add<ui::SpeedButton>(*this, "B_OK")
               .parent(*ToolBar1)
               .caption("&OK")
               .bold()
               .fontColor(ui::colors::Navy)
               .size(70, 26)
               .onClick(this, &TFilter::B_OKClick);
    B_Cancela = ui::add<ui::SpeedButton>(*this, "B_Cancela")
                    .parent(*ToolBar1)
                    .caption("&Cancela")
                    .bold()
                    .fontColor(ui::colors::Navy)
                    .size(70, 26)
                    .onClick(this, &TFilter::B_CancelaClick);
    onKeyPress.bind(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(ui::Component*) {
    close();
}

void TFilter::B_CancelaClick(ui::Component*) {
    close();
}

void TFilter::FormKeyPress(ui::Component*, char32_t& key) {
    // `key` is passed on by reference, so the navigation can change the key that the control then
    // receives.
    framework::NavegacaoEnter(*this, key);
}

}  // namespace C_Filter
