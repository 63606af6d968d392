#pragma once
// TCF_LiberacaoPreco: the layout of the price-release list ("Liberação de Preço"): the company
// selector on the top panel, the read-only grid of the company's releases and the sheet button
// on the bottom panel. Its datasets are the list's (U_LiberacaoPreco); no behaviour lives here.

#include "framework/bases/C_EntryGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TCF_LiberacaoPreco{"TCF_LiberacaoPreco",
                                                  &bases::kinds::TF_EntryGrid5};
}

namespace C_LiberacaoPreco {

class TCF_LiberacaoPreco : public C_EntryGrid5::TF_EntryGrid5 {
  public:
    TCF_LiberacaoPreco();
    const ui::ClassInfo& classInfo() const override;

    // The companies the user may work in (key CODIGO_EMPRESA, shown RAZAO_SOCIAL).
    data::Query Q_Empresa;
    data::DataSource DS_Empresa{&Q_Empresa};
    // The sales parameters of the company the list was last opened for.
    data::Query Q_Parametros;

    ui::Panel* Panel1 = nullptr;
    ui::Label* Label1 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
};

}  // namespace C_LiberacaoPreco
