#pragma once
// TF_DigitacaoPedidoCorteProduto: cuts part of the order form's current item ("Cortar Produto do
// Pedido"). The item's quantity goes down by the quantity typed (not below 0) and the cut is
// kept on the item, with date, user and justification, as pending until it is recovered or
// discarded (TF_DigitacaoPedidoListaCortesProdutos). Created and shown modally by the order form.

#include "framework/C_Form5.h"
#include "framework/controls/NumEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menu.h"

namespace U_DigitacaoPedidoDetalhe {
class TF_DigitacaoPedidoDetalhe;
}

namespace U_DigitacaoPedidoCorteProduto {

class TF_DigitacaoPedidoCorteProduto : public C_Form5::TF_Single_Form5 {
  public:
    // `pedido` is the order form; its current item is the one cut.
    explicit TF_DigitacaoPedidoCorteProduto(
        U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido);

    void FormShow(ui::Component* Sender);
    void btnCortarProdutoClick(ui::Component* Sender);
    void FormKeyUp(ui::Component* Sender, ui::Key& Key, ui::Shift Shift);

    ui::SpeedButton* btnCortarProduto = nullptr;
    ui::MenuItem* CortarProduto1 = nullptr;
    ui::DBEdit* dbedtCodigoProduto = nullptr;
    ui::DBEdit* dbedtNomeProduto = nullptr;
    ui::DBEdit* dbedtQuantidade = nullptr;
    ui::DBEdit* dbedtValorUnitario = nullptr;
    ui::DBEdit* dbedtQuantidadeOriginal = nullptr;
    ui::DBEdit* dbedtQuantidadeCorte = nullptr;
    NumEdit::TNumEdit* nedtQtdeCortar = nullptr;
    ui::Memo* mmJustificativa = nullptr;

  private:
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido_;

    void MontaItem();
    // The refusals of a cut, in their order; false after telling the user.
    bool CortePermitido(double quantidade);
    void GravaCorte(double quantidade);
};

}  // namespace U_DigitacaoPedidoCorteProduto
