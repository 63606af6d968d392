// TF_Single_Form5: base of simple screens and dialogs. Adds to TF_Global_Form5 the close button
// B_Sair with its menu item Sair1 (Esc) and the Enter-key navigation (NavegacaoEnter.h).
// Its handlers are bound in the constructor; a descendant that redeclares one rebinds the slot
// and calls the base handler first.
#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/ui/Menu.h"

namespace C_Form5 {

inline constexpr ui::ClassInfo kClasse{"TF_Single_Form5", &C_Global_Form5::kClasse};

class TF_Single_Form5 : public C_Global_Form5::TF_Global_Form5 {
  public:
    TF_Single_Form5();
    const ui::ClassInfo& classInfo() const override { return kClasse; }

    // Lets pending window messages run.
    void FormCreate(ui::Component* sender);
    // No effect of their own; descendants call them first.
    void FormShow(ui::Component* sender);
    void FormDestroy(ui::Component* sender);
    // Enter-key navigation.
    void FormKeyPress(ui::Component* sender, char32_t& key);
    // Closes the form.
    void B_SairClick(ui::Component* sender);
    // Clicks B_Sair, so a descendant's own B_SairClick runs for Esc too.
    void Sair1Click(ui::Component* sender);

    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
};

}  // namespace C_Form5
