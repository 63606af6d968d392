#pragma once
// TF_LiberacaoPrecoProduto: the price-release sheet ("Planilha de Liberação"). For one company,
// agent, customer, table, condition and period it lists the default products with their releases
// and the other products released, and writes each row the user edits as a release for the whole
// period (updating the matching releases, or adding one).
//
// What stays true:
// - One company: the selector's lists, prices, writes and deletes alike. Under "<Todas>" the
//   grid and B_Adiciona stay disabled.
// - A row priced 0 writes nothing and zeroes its commission.
// - Its band rule is the sheet's own (RegrasLiberacaoPreco.h, VerificaFaixaPlanilha).

#include <string>
#include <utility>
#include <vector>

#include "framework/C_Form5.h"
#include "framework/Consultas.h"
#include "framework/controls/NumEdit.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menu.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_LiberacaoPrecoProduto{"TF_LiberacaoPrecoProduto",
                                                        &C_Form5::kClasse};
}

namespace U_LiberacaoPrecoProduto {

class TF_LiberacaoPrecoProduto : public C_Form5::TF_Single_Form5 {
  public:
    TF_LiberacaoPrecoProduto();
    ~TF_LiberacaoPrecoProduto() override;
    const ui::ClassInfo& classInfo() const override;

    void FormShow(ui::Component* Sender);
    void NumEdit1Exit(ui::Component* Sender);
    void NumEdit2Exit(ui::Component* Sender);
    void NumEdit3Exit(ui::Component* Sender);
    void NumEdit4Exit(ui::Component* Sender);
    void b_executeClick(ui::Component* Sender);
    void B_AdicionaClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void b_produtosClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void CheckBox1Click(ui::Component* Sender);
    void Q_ProdutosBeforeOpen(data::Dataset& DataSet);
    void Q_ProdutosAfterOpen(data::Dataset& DataSet);
    void Q_ProdutosAfterInsert(data::Dataset& DataSet);
    void Q_ProdutosBeforePost(data::Dataset& DataSet);
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(ui::Component* Sender,
                                                       ui::GridColumn& Column);
    void BuscaPrecoMinimoProduto(const std::string& codigo);
    void DTVProdutoPESO_MINIMOPropertiesValidate(ui::GridColumn& Column, std::string& Valor,
                                                 bool& Erro, std::string& TextoErro);

    // Header searches and their F3 keys, the help line, the new-row key and the grid's context
    // menu (U_LiberacaoPrecoProdutoAtalhos.cpp).
    void SpeedButton2Click(ui::Component* Sender);
    void SpeedButton8Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void NumEditKeyDown(ui::Component* Sender, ui::Key& Key, ui::Shift Shift);
    void DTVProdutoFocusedItemChanged(ui::Component* Sender, ui::GridColumn* Anterior,
                                      ui::GridColumn* Atual);
    void DTVProdutoFocusedRecordChanged(ui::Component* Sender, int Anterior, int Atual);
    void FormKeyUp(ui::Component* Sender, ui::Key& Key, ui::Shift Shift);

    data::Query QEmpresa;
    data::DataSource DS_Empresa{&QEmpresa};
    data::Query Q_Produtos;
    data::UpdateSql Upd_Produtos;
    data::DataSource DS_Produtos{&Q_Produtos};
    data::Query Q_Parametros;

    ui::Panel* pnlCabecalho = nullptr;
    ui::DBLookupComboBox* dblEmpresa = nullptr;
    NumEdit::TNumEdit* NumEdit1 = nullptr;  // agent's entity code
    ui::Label* Label2 = nullptr;
    NumEdit::TNumEdit* NumEdit2 = nullptr;  // customer's entity code
    ui::Label* Label5 = nullptr;
    ui::Edit* NumEdit3 = nullptr;  // table number
    ui::Label* Label6 = nullptr;
    ui::Edit* NumEdit4 = nullptr;  // condition code
    ui::Label* Label9 = nullptr;
    ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    ui::DateEdit* AdrockDateTimeEdit2 = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;  // "Rede"
    ui::SpeedButton* b_execute = nullptr;
    ui::Grid* GridProduto = nullptr;
    ui::GridLevel* GridProdutoLevel1 = nullptr;
    ui::GridTableView* DTVProduto = nullptr;
    ui::GroupBox* gbProdutos = nullptr;  // the grid's group " Produtos "
    ui::Panel* pnlBotoes = nullptr;      // the buttons beside the grid
    ui::SpeedButton* B_Adiciona = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* b_produtos = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;  // agent search
    ui::SpeedButton* SpeedButton8 = nullptr;  // customer search
    ui::SpeedButton* SpeedButton3 = nullptr;  // table search
    ui::SpeedButton* SpeedButton4 = nullptr;  // condition search
    ui::Panel* Panel1 = nullptr;              // help line under the grid
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Incluir1 = nullptr;
    ui::MenuItem* Excluir1 = nullptr;
    ui::MenuItem* ProdutosPadrao1 = nullptr;

    // The chosen values; 0 when not chosen.
    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_variacao_unidade_vendida = 0;

  private:
    // The controls and their geometry (U_LiberacaoPrecoProdutoTela.cpp).
    void MontaTela();
    void MontaCabecalho();
    void MontaPeriodo();
    void MontaBotoes();
    void MontaGrade();
    data::Variant Empresa() const;
    data::Field& Produto(const char* nome) const;
    // The releases the current row stands for (LiberacoesDaPlanilha.sql).
    std::vector<data::Variant> LiberacoesDoProduto();
    void Reabre();
    void AtualizaEstados();
    bool VerificaFaixa();
    void GravaLiberacao(bool foraDaAlcada);
    void EditaLinha();
    [[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo);
    std::pair<data::Variant, std::string> Entidade(double codigo);
    void MontaAtalhos();
    void MostraAjuda();
    // Runs a header search; a chosen value goes into `edit` and `saida` runs.
    void Pesquisa(ui::Edit& edit, const std::string& sql, int resultado, int coluna,
                  void (TF_LiberacaoPrecoProduto::*saida)(ui::Component*));

    framework::Consultas consultas;
    bool escrevendo_ = false;
};

extern TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto;

}  // namespace U_LiberacaoPrecoProduto
