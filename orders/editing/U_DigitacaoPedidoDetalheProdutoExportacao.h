#pragma once
// TF_DigitacaoPedidoDetalheProdutoExportacao ("Detalhe Itens Exportação"): the dialog in which
// one entry note referenced by an indirect-export item is typed: the note (searched among the
// notes of the item's product that still have a balance), its R.E. and the quantity exported.
// It edits the item form's Q_ItemPedidoExportacao through the record-edit protocol; each save
// commits the reference on its own. The item form makes it at creation and frees it with itself.
//
// The product code enters the note search only as a quoted literal, the item key as a number.

#include <functional>
#include <string>

#include "framework/bases/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_DigitacaoPedidoDetalheProdutoExportacao{
    "TF_DigitacaoPedidoDetalheProdutoExportacao", &bases::kinds::TF_DetailGrid5};
}

namespace U_DigitacaoPedidoDetalheProdutoExportacao {

class TF_DigitacaoPedidoDetalheProdutoExportacao : public C_DetailGrid5::TF_DetailGrid5 {
  public:
    // `referencias`: the item form's DS_ItemPedidoExportacao; `codigoProduto` and `item` give the
    // product typed on the item form and the item's key when a search runs.
    TF_DigitacaoPedidoDetalheProdutoExportacao(data::DataSource& referencias,
                                               std::function<std::string()> codigoProduto,
                                               std::function<double()> item);
    const ui::ClassInfo& classInfo() const override;

    void btnNEClick(ui::Component* Sender);
    void edtNotaEntradaExit(ui::Component* Sender);

    ui::DBEdit* edtNotaEntrada = nullptr;
    ui::SpeedButton* btnNE = nullptr;
    ui::DBEdit* edtNumeroRE = nullptr;
    ui::DBEdit* edtQuantidadeExportada = nullptr;
    ui::DBText* DBTextNotaEntrada = nullptr;
    ui::DBText* DBTextSerie = nullptr;
    ui::DBText* DBTextDataEntrada = nullptr;
    ui::DBText* DBTextFornecedor = nullptr;

  private:
    std::string PesquisaNotas() const;
    data::Field& Campo(const char* nome) const;

    data::DataSource& referencias_;
    std::function<std::string()> codigoProduto_;
    std::function<double()> item_;
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao;

}  // namespace U_DigitacaoPedidoDetalheProdutoExportacao
