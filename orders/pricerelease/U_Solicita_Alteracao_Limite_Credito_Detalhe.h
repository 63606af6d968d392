#pragma once
// TF_Solicita_Alteracao_Limite_Credito_Detalhe: one credit-limit request of the request list's
// MainTable, with the customer's credit position. A request not yet approved may change its
// value and reason; an approved one is read-only. DadosCliente opens a new request for a
// customer of a caller outside the list (the order form), with the customer locked.

#include <string>

#include "framework/bases/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace U_Solicita_Alteracao_Limite_Credito {
class TF_Solicita_Alteracao_Limite_Credito;
}

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_Solicita_Alteracao_Limite_Credito_Detalhe{
    "TF_Solicita_Alteracao_Limite_Credito_Detalhe", &bases::kinds::TF_DetailGrid5};
}

namespace U_Solicita_Alteracao_Limite_Credito_Detalhe {

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public C_DetailGrid5::TF_DetailGrid5 {
  public:
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(
        U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito& lista);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;
    const ui::ClassInfo& classInfo() const override;

    // A new request of `origem` for the customer, shown modally; returns when the form closes.
    void DadosCliente(const std::string& origem, double codigoCliente);

    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::CloseAction& Action) override;
    void DBE_CodigoExit(ui::Component* Sender);
    void B_ProcuraClienteClick(ui::Component* Sender);
    void ConfiguraMascaraValorSolicitado();
    void ConfiguraMascaraDocumento(const std::string& tipoPessoa);
    void AplicaMascaraDocumento(const std::string& documento, const std::string& nome,
                                const std::string& mascara);
    void ExibeLimitesRede();
    void Q_Situacao_ClienteAfterOpen(data::Dataset& DataSet);

    data::Query Q_Situacao_Cliente;
    data::DataSource DS_Situacao_Cliente{&Q_Situacao_Cliente};

    ui::DBEdit* DBE_Codigo = nullptr;
    ui::SpeedButton* B_ProcuraCliente = nullptr;
    ui::Label* LBL_CNPJ = nullptr;
    ui::DBText* DBT_CNPJ = nullptr;
    ui::Label* LBL_RazaoSocial = nullptr;
    ui::DBText* DBT_RazaoSocial = nullptr;
    ui::DBText* DBT_NomeFantasia = nullptr;
    ui::DBEdit* DBE_LimiteSolicitado = nullptr;
    ui::DBMemo* DBM_Motivo = nullptr;
    ui::GroupBox* gbEstaSolicitacao = nullptr;
    ui::DBText* DBT_Situacao = nullptr;
    ui::DBText* DBT_SolicitadoPor = nullptr;
    ui::DBText* DBT_DataSituacao = nullptr;
    ui::DBText* DBT_AprovadoPor = nullptr;
    ui::DBText* DBT_Origem = nullptr;
    ui::GroupBox* gbSituacaoCliente = nullptr;
    ui::DBText* DBT_DescricaoSituacao = nullptr;
    // The customer column and the chain column, one text per row of the credit position.
    std::vector<ui::DBText*> ColunaCliente;
    std::vector<ui::DBText*> ColunaRede;
    ui::Label* LBL_Rede = nullptr;

  private:
    void MontaTela();
    data::Field& Campo(const char* nome) const;

    U_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito& lista;
};

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;

}  // namespace U_Solicita_Alteracao_Limite_Credito_Detalhe
