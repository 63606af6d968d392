// TFilter: base of OK/Cancel dialogs. Both buttons only close the form, so a caller that shows
// it modally always gets the "cancel" modal result; a descendant tells the outcome through
// fields of its own. Enter moves through the controls as on the single form.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Kinds.h"

namespace C_Filter {

inline constexpr ui::ClassInfo kClasse{"TFilter", &ui::kinds::TForm};

class TFilter : public ui::Form {
  public:
    TFilter();
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    void B_OKClick(ui::Component* sender);
    void B_CancelaClick(ui::Component* sender);
    void FormKeyPress(ui::Component* sender, char32_t& key);

    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
};

}  // namespace C_Filter
