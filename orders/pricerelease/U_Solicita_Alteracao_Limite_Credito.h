#pragma once
// TF_Solicita_Alteracao_Limite_Credito: the credit-limit change requests of a period, of one
// customer or of all ("Solicitação de Limite de Crédito"). Requests are made here ('MA') or from
// the order form ('PD', through the record form's DadosCliente on a list that is never shown);
// the credit analysis decides them elsewhere.
//
// What stays true:
// - Until the first search every parameter is null, so a list never shown opens empty.
// - Shown without the credit-analysis parameter or without the user's right to ask for credit,
//   the list says so and closes itself before the user can act.
// - The record form belongs to the list: it goes with it, and both variables are cleared.

#include "framework/Consultas.h"
#include "framework/bases/C_EntryGrid5.h"
#include "framework/controls/NumEdit.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/GridView.h"

namespace U_Solicita_Alteracao_Limite_Credito_Detalhe {
class TF_Solicita_Alteracao_Limite_Credito_Detalhe;
}

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_Solicita_Alteracao_Limite_Credito{
    "TF_Solicita_Alteracao_Limite_Credito", &bases::kinds::TF_EntryGrid5};
}

namespace U_Solicita_Alteracao_Limite_Credito {

class TF_Solicita_Alteracao_Limite_Credito : public C_EntryGrid5::TF_EntryGrid5 {
  public:
    TF_Solicita_Alteracao_Limite_Credito();
    ~TF_Solicita_Alteracao_Limite_Credito() override;
    const ui::ClassInfo& classInfo() const override;

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::CloseAction& Action) override;
    void FormDestroy(ui::Component* Sender) override;
    void ValidaPermissaoSolicitarCredito();
    void B_LocalizaClick(ui::Component* Sender) override;
    void B_AlteraClick(ui::Component* Sender) override;
    void B_ExcluiClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender);
    void edtClienteExit(ui::Component* Sender);
    void edtClienteKeyDown(ui::Component* Sender, ui::Key& Key, ui::Shift Shift);
    void B_ClienteSolicitaLimiteClick(ui::Component* Sender);
    void MainTableAfterInsert(data::Dataset& DataSet);
    void MainTableAfterOpen(data::Dataset& DataSet) override;
    ui::CellStyle gridManutencaoCreditoDBBandedTableView1CustomDrawCell(ui::GridTableView& View,
                                                                        int Row,
                                                                        ui::GridColumn& Column);
    // The customer search: the chosen customer's code, null when cancelled.
    data::Variant PesquisaCliente();

    data::Query Q_ValidaUsuario;
    ui::Panel* pnlFiltro = nullptr;
    ui::DateEdit* edtDataInicial = nullptr;
    ui::DateEdit* edtDataFinal = nullptr;
    NumEdit::TNumEdit* edtCliente = nullptr;
    ui::SpeedButton* B_ClienteSolicitaLimite = nullptr;
    ui::Label* lblCliente = nullptr;
    ui::Grid* gridManutencaoCredito = nullptr;
    ui::GridLevel* gridManutencaoCreditoLevel1 = nullptr;
    ui::BandedGridTableView* gridManutencaoCreditoDBBandedTableView1 = nullptr;
    ui::MenuItem* Localiza1 = nullptr;

  private:
    void MontaTela();
    void VinculaParametros();
    U_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe&
    Detalhe();

    framework::Consultas consultas;
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

}  // namespace U_Solicita_Alteracao_Limite_Credito
