#pragma once
// TF_LiberacaoPreco: the price releases of one company, newest first. It owns the releases'
// dataset, the defaults of a new release and the save checks every save runs (whatever screen
// made the release), and its record form TF_LiberacaoPrecoDetalhe.
//
// The order form creates one hidden instance for its whole life and drives it for the item in
// focus: the selector set to the order's company by key, B_LocalizaClick, MainTable located by id
// and B_NovoClick by sender (B_Altera for a release found, B_Novo for a new one).
//
// What stays true:
// - B_LocalizaClick opens the company whose key the selector holds, also one it does not list
//   (it then shows no text): a release is always looked for where the caller asked.
// - A saved release's customer, agent, table, condition, product and date never change: the
//   update statement writes only prices, switches, commission, quantity and chain.
// - The save checks run in this order: active entities, product, released price, the table, the
//   table price (new release, or product/table changed), the user's bands against the stored
//   previous price, the condition, the planned quantity. The first refusal aborts the post.

#include <memory>

#include "framework/Consultas.h"
#include "orders/pricerelease/C_LiberacaoPreco.h"
#include "orders/pricerelease/U_LiberacaoPrecoDetalhe.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_LiberacaoPreco{"TF_LiberacaoPreco",
                                                 &orders::kinds::TCF_LiberacaoPreco};
}

namespace U_LiberacaoPreco {

class TF_LiberacaoPreco : public C_LiberacaoPreco::TCF_LiberacaoPreco {
  public:
    TF_LiberacaoPreco();
    ~TF_LiberacaoPreco() override;
    const ui::ClassInfo& classInfo() const override;

    // The record form, owned by this list; created in FormCreate.
    U_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormDestroy(ui::Component* Sender) override;
    void B_LocalizaClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;
    void DBLookupComboBox1CloseUp(ui::Component* Sender);
    void B_NovoClick(ui::Component* Sender);
    void MainTableAfterInsert(data::Dataset& DataSet);
    void MainTableBeforePost(data::Dataset& DataSet);
    void MainTableAfterOpen(data::Dataset& DataSet) override;
    void SpeedButton1Click(ui::Component* Sender);
    void DBGrid1TitleClick(ui::Component* Sender, ui::DBGridColumn& Column);

  private:
    void CopiaUltimaLiberacao();
    // The save checks, in their order (U_LiberacaoPrecoVerificacoes.cpp).
    void VerificaEntidadeAtiva(const char* codigoEntidade, const char* inativo);
    void VerificaProduto();
    void VerificaPrecoLiberado();
    void VerificaFaixa(bool precoAnteriorConhecido);
    void VerificaTabela();
    bool AtualizaPrecoAnterior();
    void VerificaCondicao();
    void VerificaQuantidade();
    [[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo,
                             ui::Control* foco = nullptr);
    double Descentralizada() const;

    framework::Consultas consultas;
};

// The list the order form created, or the one shown; null when there is none.
extern TF_LiberacaoPreco* F_LiberacaoPreco;

}  // namespace U_LiberacaoPreco
