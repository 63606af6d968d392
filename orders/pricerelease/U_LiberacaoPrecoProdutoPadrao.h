#pragma once
// TF_LiberacaoPrecoProdutoPadrao: the products the release sheet lists by default ("Produtos
// Padrão"): added from a search of the other products, removed after a question.

#include "framework/C_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_LiberacaoPrecoProdutoPadrao{"TF_LiberacaoPrecoProdutoPadrao",
                                                              &C_Form5::kClasse};
}

namespace U_LiberacaoPrecoProdutoPadrao {

class TF_LiberacaoPrecoProdutoPadrao : public C_Form5::TF_Single_Form5 {
  public:
    TF_LiberacaoPrecoProdutoPadrao();
    const ui::ClassInfo& classInfo() const override;

    void FormShow(ui::Component* Sender);
    void B_AdicionaClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);

    data::Query Q_ProdutosPadrao;
    data::DataSource DS_ProdutosPadrao{&Q_ProdutosPadrao};
    ui::DBGrid* DBGrid1 = nullptr;
    ui::Panel* pnlBotoes = nullptr;  // the buttons beside the grid
    ui::SpeedButton* B_Adiciona = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
};

extern TF_LiberacaoPrecoProdutoPadrao* F_LiberacaoPrecoProdutoPadrao;

}  // namespace U_LiberacaoPrecoProdutoPadrao
