#pragma once
// TF_DigitacaoPedidoSelecionaRomaneio: the picker in which the user names an existing load list
// to add orders to, instead of creating one. It offers the unsealed lists of the last 90 days
// of the screen's company, by sales team or by sales region of the list's creator (whoever
// created it), checks the number typed and hands it back.
//
// Calling pattern: create one per use (the load-list screen as owner), set
// vFiltroDigitacaoPedido, codigoEmpresa and tela, showModal, read cancela, release it. On
// confirmation the picker writes the number and existe_romaneio = 1 into *tela.

#include "framework/C_Form5.h"
#include "framework/controls/NumEdit.h"
#include "orders/loadlists/EstadoRomaneio.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"

namespace U_DigitacaoPedidoSelecionaRomaneio {

class TF_DigitacaoPedidoSelecionaRomaneio : public C_Form5::TF_Single_Form5 {
  public:
    TF_DigitacaoPedidoSelecionaRomaneio();

    // 'R': lists by sales region; anything else: by sales team.
    std::string vFiltroDigitacaoPedido = "R";
    // The company of the opening screen; lists of other companies are not offered.
    double codigoEmpresa = 0;
    // The screen the chosen list is written into; set by the opener.
    loadlists::EstadoRomaneio* tela = nullptr;
    // 1 unless the user confirmed an offered list.
    int cancela = 1;

    void FormShow(ui::Component* sender);
    // Search over the offered lists; the chosen number goes into NumEdit1.
    void SpeedButton1Click(ui::Component* sender);
    // "&Ok" and Enter: an offered list is handed back and the dialog closes; any other number
    // (0 and empty included) is refused and the dialog stays open.
    void B_SairClick(ui::Component* sender);
    // "&Cancel".
    void SpeedButton3Click(ui::Component* sender);

    ui::Label* Label1 = nullptr;
    NumEdit::TNumEdit* NumEdit1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;

  private:
    // The offered-lists statement of the current mode.
    const char* RomaneiosOferecidos() const;
    bool RomaneioOferecido(double romaneio) const;
};

}  // namespace U_DigitacaoPedidoSelecionaRomaneio
