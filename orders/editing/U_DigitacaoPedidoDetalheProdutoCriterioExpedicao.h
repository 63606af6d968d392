#pragma once
// TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao: the dialog in which one shipping criterion of
// an item is typed ("Detalhes Critério Expedição"). It edits the item form's
// Q_CriterioExpedicao through the record-edit protocol; each save commits the criterion in a
// transaction of its own, apart from the item's save.
//
// The dates are asked for only while the item form has a date criterion ticked; the batch is
// asked for otherwise. The item form lives as long as this dialog and owns it.

#include "framework/bases/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao{
    "TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", &bases::kinds::TF_DetailGrid5};
}

namespace U_DigitacaoPedidoDetalheProdutoCriterioExpedicao {

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public C_DetailGrid5::TF_DetailGrid5 {
  public:
    // `criterios`: the item form's DS_CriterioExpedicao, which the controls are bound to.
    // `porData`: whether the item form has a date criterion ticked.
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(data::DataSource& criterios,
                                                      std::function<bool()> porData);
    const ui::ClassInfo& classInfo() const override;

    void FormShow(ui::Component* Sender) override;
    void B_GravaClick(ui::Component* Sender) override;

    ui::Panel* pnlData = nullptr;
    ui::DBEdit* AdrockDBDateTimeEdit1 = nullptr;
    ui::DBEdit* AdrockDBDateTimeEdit2 = nullptr;
    ui::Panel* pnlNumeroLote = nullptr;
    ui::DBEdit* edtNumeroLote = nullptr;
    ui::Panel* pnlQuantidade = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;

  private:
    // Refuses a save with a missing date, a final date before the initial one, or a blank batch.
    void ValidaDatas();
    void ValidaLote();
    void Recusa(const char* mensagem, ui::DBEdit& foco);

    data::DataSource& criterios_;
    std::function<bool()> porData_;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao*
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

}  // namespace U_DigitacaoPedidoDetalheProdutoCriterioExpedicao
