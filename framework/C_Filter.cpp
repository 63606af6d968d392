#include "framework/C_Filter.h"

#include "framework/NavegacaoEnter.h"
#include "platform/ui/Builder.h"

namespace C_Filter {

TFilter::TFilter() {
    setCaption("Filter");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    setKeyPreview(true);
    Panel_ToolBar = ui::add<ui::Panel>(*this, "Panel_ToolBar").parent(*this).align(ui::Align::Top)
                        .size(0, 37).color(ui::colors::White);
    Panel_TopToolBar = ui::add<ui::Panel>(*this, "Panel_TopToolBar").parent(*Panel_ToolBar)
                           .align(ui::Align::Top).size(0, 5).color(ui::colors::White);
    ToolBar1 = ui::add<ui::ToolBar>(*this, "ToolBar1").parent(*Panel_ToolBar).align(ui::Align::Client)
                   .color(ui::colors::White);
    Bevel_Panel = ui::add<ui::Bevel>(*this, "Bevel_Panel").parent(*Panel_ToolBar).align(ui::Align::Bottom)
                      .size(0, 2);
    B_OK = ui::add<ui::SpeedButton>(*this, "B_OK").parent(*ToolBar1).caption("&OK").bold()
               .fontColor(ui::colors::Navy).size(70, 26).onClick(this, &TFilter::B_OKClick);
    B_Cancela = ui::add<ui::SpeedButton>(*this, "B_Cancela").parent(*ToolBar1).caption("&Cancela").bold()
                    .fontColor(ui::colors::Navy).size(70, 26).onClick(this, &TFilter::B_CancelaClick);
    onKeyPress.bind(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(ui::Component*) { close(); }

void TFilter::B_CancelaClick(ui::Component*) { close(); }

void TFilter::FormKeyPress(ui::Component*, char32_t& key) { framework::NavegacaoEnter(*this, key); }

}  // namespace C_Filter
