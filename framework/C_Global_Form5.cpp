#include "framework/C_Global_Form5.h"

#include "platform/ui/Builder.h"

namespace C_Global_Form5 {

TF_Global_Form5::TF_Global_Form5() {
    setCaption("<Inserir um Título>");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    Panel_ToolBar = ui::add<ui::Panel>(*this, "Panel_ToolBar").parent(*this).align(ui::Align::Top)
                        .size(0, 37).color(ui::colors::White);
    Panel_TopToolBar = ui::add<ui::Panel>(*this, "Panel_TopToolBar").parent(*Panel_ToolBar)
                           .align(ui::Align::Top).size(0, 5).color(ui::colors::White);
    ToolBar1 = ui::add<ui::ToolBar>(*this, "ToolBar1").parent(*Panel_ToolBar).align(ui::Align::Client)
                   .color(ui::colors::White);
    Bevel_Panel = ui::add<ui::Bevel>(*this, "Bevel_Panel").parent(*Panel_ToolBar).align(ui::Align::Bottom)
                      .size(0, 2);
}

}  // namespace C_Global_Form5
