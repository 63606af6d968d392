#pragma once
// The shared body of the search dialogs TF_PesquisaGlobal5, TF_PesquisaGlobal2 and
// TF_PesquisaGlobalXE: a grid of the candidates that a caller's SQL lists, a word search on one
// column with an operator and a case option, a title-click sort, and the value of one column of
// the chosen row as the result.
//
// What stays true:
// - The caller's SQL is wrapped as an inline view and only the lines after it are rewritten,
//   through MarcadoresSQL (the WHERE and ORDER BY markers).
// - The typed word is always a bound parameter (:PESQUISA_PALAVRA), never SQL text; column
//   names come from the result and stand in double quotes.
// - The dialog is reused: between calls it keeps the typed word and the case option only. Each
//   call rebuilds the SQL, the column list and the operator, and closes the query at the end.
// - Errors of the caller's SQL leave the opening call before the dialog shows; errors of a
//   search or a sort inside the dialog go to the application's error handler and the dialog
//   stays open.
//
// The variants differ only in the Variante given to the constructor.

#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"

namespace PesquisaGlobal {

// Search style of Open: the user only picks a row, or searches by a word first.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class PesquisaGlobalBase : public ui::Form {
  public:
    // The conditions an operator of the list stands for.
    enum class Condicao {
        Iniciado,
        Finalizado,
        Contendo,
        Igual,
        Menor,
        MenorIgual,
        Maior,
        MaiorIgual,
        Diferente
    };
    struct Operador {
        std::string item;
        Condicao condicao;
    };
    struct Variante {
        // The operator list in the order the dialog numbers it (DefaultOperator counts from 1).
        std::vector<Operador> operadores;
        // Name and caption of the search button.
        std::string botaoPesquisa;
        std::string legendaPesquisa;
        // Hide a ROWID column of the result and offer no ROWID field.
        bool ocultaRowId = true;
        // A search that finds exactly one row chooses it and closes the dialog.
        bool escolheUnico = true;
        // The database the query runs on (the library's connection is named "Data_Base").
        std::string banco = "Data_Base";
    };

    explicit PesquisaGlobalBase(Variante variante);
    ~PesquisaGlobalBase() override;

    // ---- Components (the form description) ----
    ui::Panel* Panel1 = nullptr;
    ui::Panel* PanelBotoes = nullptr;  // the buttons' strip under the grid
    ui::Edit* Word_Search = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;  // column names
    ui::ComboBox* ComboBox2 = nullptr;  // operators
    ui::RadioButton* RadioMaiuscula = nullptr;
    ui::RadioButton* RadioMinuscula = nullptr;
    ui::RadioButton* RadioIdentico = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;  // "B_Localiza" or "B_Pesquisa" by the variant
    ui::SpeedButton* B_Tabela = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Pesquisar1 = nullptr;
    ui::MenuItem* OK1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
    // The candidates; owned by the dialog.
    data::Query& Query() { return *Query_; }
    data::DataSource& DataSource1() { return *DataSource1_; }

    // ---- Handlers ----
    void B_OKClick(ui::Component* sender);
    void B_CancelaClick(ui::Component* sender);
    void DBGrid1DblClick(ui::Component* sender);
    void OK1Click(ui::Component* sender);
    void Cancela1Click(ui::Component* sender);
    void Pesquisar1Click(ui::Component* sender);
    void Localizar1Click(ui::Component* sender);
    void Word_SearchChange(ui::Component* sender);
    void Word_SearchKeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void FormShow(ui::Component* sender);
    // The word search (the click of the search button).
    void B_LocalizaClick(ui::Component* sender);
    void DBGrid1TitleClick(ui::Component* sender, ui::DBGridColumn& column);
    void QueryAfterOpen(data::Dataset& dataset);

  protected:
    // The protocol of Open: see TF_PesquisaGlobal5::Open. Returns the value of column
    // `resultField` (from 1) of the chosen row, or null when the user cancels or there is no row.
    // An error opening the caller's SQL reaches the caller before the dialog shows.
    data::Variant Abre(const std::string& sql, int resultField, int defaultField,
                       int defaultOperator, pgStyle style, const std::string& orderField);

  private:
    Variante variante_;
    std::unique_ptr<data::Query> Query_;
    std::unique_ptr<data::DataSource> DataSource1_;
    bool palavraChave_ = false;  // this call is a word search
};

}  // namespace PesquisaGlobal
