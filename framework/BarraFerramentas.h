// The white tool bar across the top of the library's frames and OK/Cancel dialogs: Panel_ToolBar
// (37 pixels high) holding a 5-pixel strip at its top (Panel_TopToolBar), ToolBar1 filling the
// rest for the 70 x 26 buttons, and a bevel along its bottom edge (Bevel_Panel).
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace framework {

// The tool bar's components; owned by the form they were built on.
struct BarraFerramentas {
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
};

// Builds the tool bar on `form` (owner of every component, parent of Panel_ToolBar) and returns
// its components. REQUIRES: `form` owns no component of those names yet.
BarraFerramentas CriaBarraFerramentas(ui::Form& form);

}  // namespace framework
