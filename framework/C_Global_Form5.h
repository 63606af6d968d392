// TF_Global_Form5: the empty frame of the library's screens: a white tool bar across the top
// (Panel_ToolBar holding a 5-pixel strip, ToolBar1 with 70 x 26 buttons and a bevel along its
// bottom edge), single border, centred on the screen. Descendants replace the caption.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Kinds.h"

namespace C_Global_Form5 {

inline constexpr ui::ClassInfo kClasse{"TF_Global_Form5", &ui::kinds::TForm};

class TF_Global_Form5 : public ui::Form {
  public:
    TF_Global_Form5();
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    // Components, owned by the form.
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
};

}  // namespace C_Global_Form5
