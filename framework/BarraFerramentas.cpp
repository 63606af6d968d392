/*
 * Builds the shared tool bar as a small tree of aligned controls and hands back plain pointers to
 * them, which stay valid only as long as the form that owns them.
 */
#include "framework/BarraFerramentas.h"

#include "platform/ui/Builder.h"

namespace framework {

BarraFerramentas CriaBarraFerramentas(ui::Form& form) {
    BarraFerramentas b;
    // The width of 0 is a placeholder, since top alignment stretches the panel across the form. Of
    // the 37 pixels, 5 go to the strip and 2 to the bevel, leaving 30 for the 26-pixel buttons.
    b.Panel_ToolBar = ui::add<ui::Panel>(form, "Panel_ToolBar")
                          .parent(form)
                          .align(ui::Align::Top)
                          .size(0, 37)
                          .color(ui::colors::White);
    b.Panel_TopToolBar = ui::add<ui::Panel>(form, "Panel_TopToolBar")
                             .parent(*b.Panel_ToolBar)
                             .align(ui::Align::Top)
                             .size(0, 5)
                             .color(ui::colors::White);
    b.ToolBar1 = ui::add<ui::ToolBar>(form, "ToolBar1")
                     .parent(*b.Panel_ToolBar)
                     .align(ui::Align::Client)
                     .color(ui::colors::White);
    b.Bevel_Panel = ui::add<ui::Bevel>(form, "Bevel_Panel")
                        .parent(*b.Panel_ToolBar)
                        .align(ui::Align::Bottom)
                        .size(0, 2);
    return b;
}

}  // namespace framework
