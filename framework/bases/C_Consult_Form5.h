#pragma once
// TF_Consult_Form5: the base of query screens (and of the export dialog): a find button whose
// base handler writes the pending edit before the descendant searches, and the title-click sort.
// b_detalhe, b_imprime and b_grafico (hidden) have no base handler; descendants bind or hide them.

#include "framework/C_Form5.h"
#include "framework/bases/OrdenacaoTitulo.h"
#include "platform/ui/Controls.h"

namespace bases::kinds {
inline constexpr ui::ClassInfo TF_Consult_Form5{"TF_Consult_Form5", &C_Form5::kClasse};
}

namespace C_Consult_Form5 {

class TF_Consult_Form5 : public C_Form5::TF_Single_Form5 {
  public:
    TF_Consult_Form5();
    const ui::ClassInfo& classInfo() const override;

    // Takes the focus off the controls (the focused control's value is written and its exit
    // handler runs) and gives it back. Descendants call it first, then search.
    virtual void B_LocalizaClick(ui::Component* Sender);
    // Title-click sort of a data grid: the WHERE marker is added when no ORDER BY marker is found.
    virtual void CliqueTitulo(ui::DBGridColumn& Column);

    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
};

}  // namespace C_Consult_Form5
