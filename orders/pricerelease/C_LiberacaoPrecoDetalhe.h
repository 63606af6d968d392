#pragma once
// TCF_LiberacaoPrecoDetalhe: the layout of the price-release record form ("Detalhes da Liberação
// de Preço"): the key fields on Panel1, the planned quantity on Panel2, prices, commission and
// user on Panel3. The data controls are bound to the release list's data source by the form
// (U_LiberacaoPrecoDetalhe); no behaviour lives here.

#include "framework/bases/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TCF_LiberacaoPrecoDetalhe{"TCF_LiberacaoPrecoDetalhe",
                                                         &bases::kinds::TF_DetailGrid5};
}

namespace C_LiberacaoPrecoDetalhe {

class TCF_LiberacaoPrecoDetalhe : public C_DetailGrid5::TF_DetailGrid5 {
  public:
    TCF_LiberacaoPrecoDetalhe();
    const ui::ClassInfo& classInfo() const override;

    ui::Panel* Panel1 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;  // representative's entity code
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;  // customer's entity code
    ui::SpeedButton* SpeedButton8 = nullptr;
    ui::DBText* DBText1 = nullptr;
    ui::DBCheckBox* ckhLiberarRede = nullptr;
    ui::DBEdit* DBEdit5 = nullptr;  // table number
    ui::SpeedButton* SpeedButton3 = nullptr;
    ui::DBText* DBText5 = nullptr;
    ui::DBEdit* DBEdit6 = nullptr;  // condition code
    ui::SpeedButton* SpeedButton4 = nullptr;
    ui::DBText* DBText6 = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;  // product code
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::DBText* DBText2 = nullptr;
    ui::DBEdit* AdrockDBDateTimeEdit1 = nullptr;  // date
    ui::Panel* Panel2 = nullptr;
    ui::DBEdit* DBEdit9 = nullptr;  // planned quantity
    ui::Panel* Panel3 = nullptr;
    ui::DBText* DBText4 = nullptr;  // previous price
    ui::Label* Label8 = nullptr;
    ui::DBEdit* DBEdit4 = nullptr;  // released price
    ui::DBCheckBox* DBChk_VendaLiberada = nullptr;
    ui::DBText* DBText8 = nullptr;  // previous cost
    ui::DBEdit* DBEdit8 = nullptr;  // released cost
    ui::CxDBCheckBox* cxDBCheckBox1 = nullptr;
    ui::DBEdit* DBEdit7 = nullptr;  // commission
    ui::DBCheckBox* AdrockDBCheckBox1 = nullptr;
    ui::DBText* DBText7 = nullptr;  // user
};

}  // namespace C_LiberacaoPrecoDetalhe
