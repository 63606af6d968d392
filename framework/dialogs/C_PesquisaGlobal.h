#pragma once
// TF_PesquisaGlobal: the oldest search dialog, created and freed with the library (the first of
// its singletons) and opened by no screen of this system. Unlike TF_PesquisaGlobal5 it does not
// build its SQL: the caller prepares Query itself, with a parameter WordSearch in its condition,
// sets ResultField and WordSearch, and calls Open.
//
// What stays true:
// - The typed word only ever reaches the query as the value of WordSearch, never as SQL text.
// - A title-click sort rewrites the SQL text at its first "where" and "order by" (any case);
//   parameter values are kept across the rewrite. A sort that does not open puts the previous
//   SQL back, so the grid always shows a query that ran.
// - GetResults answers for the row chosen by the last Open; a cancelled Open leaves nothing.

#include <memory>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/Variant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace C_PesquisaGlobal {

class TF_PesquisaGlobal : public ui::Form {
  public:
    TF_PesquisaGlobal();
    ~TF_PesquisaGlobal() override;

    // ---- Fields the caller sets before Open ----
    // Number, from 1, of the column of the chosen row that Open returns.
    int ResultField = 1;
    // Shows the search panel and starts in the search field; otherwise only the grid.
    bool WordSearch = false;

    // Shows the dialog modally. Showing clears the search field, binds WordSearch from it (so
    // the empty word lists every row for "Conteúdo") and reopens Query. OK sets `Result` to
    // column ResultField of the current row and keeps every column of that row for GetResults;
    // Cancel, Esc or an empty grid set it to null.
    // REQUIRES: Query's SQL is set and has a parameter WordSearch; the dialog is hidden.
    void Open(data::Variant& Result);
    // The value of column `Coluna` (from 1) of the row chosen by the last Open; null when that
    // Open chose nothing or the column does not exist.
    data::Variant GetResults(int Coluna) const;

    // ---- Components (the form description) ----
    ui::Panel* Panel1 = nullptr;  // the search panel
    ui::Edit* Word_Search = nullptr;
    ui::RadioButton* RadioConteudo = nullptr;    // "%" + word + "%" (the default)
    ui::RadioButton* RadioIniciado = nullptr;    // word + "%"
    ui::RadioButton* RadioFinalizado = nullptr;  // "%" + word
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::Panel* PanelBotoes = nullptr;  // the buttons' strip under the grid
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;  // form and grid
    ui::MenuItem* Pesquisar1 = nullptr;   // F3
    ui::MenuItem* OK1 = nullptr;          // Enter
    ui::MenuItem* Cancela1 = nullptr;     // Esc
    ui::PopupMenu* PopupMenu2 = nullptr;  // search field
    ui::MenuItem* Localizar1 = nullptr;   // Enter runs the search
    // The candidates, prepared by the caller; owned by the dialog, on "Data_Base".
    data::Query& Query() { return *Query_; }
    data::DataSource& DataSource1() { return *DataSource1_; }

    // ---- Handlers ----
    void FormShow(ui::Component* sender);
    // Binds WordSearch from the trimmed word in upper case (a to z only) by the radio option and
    // reopens Query. An error of the query goes to the application's error handler.
    void B_PesquisaClick(ui::Component* sender);
    void B_OKClick(ui::Component* sender);
    void B_CancelaClick(ui::Component* sender);
    void DBGrid1DblClick(ui::Component* sender);
    void Pesquisar1Click(ui::Component* sender);
    void OK1Click(ui::Component* sender);
    void Cancela1Click(ui::Component* sender);
    void Localizar1Click(ui::Component* sender);
    // Sorts by the clicked column: ascending, or descending when the SQL already ends with the
    // ascending sort by it. When the new SQL does not open, shows "Erro no filtro!", puts the
    // previous SQL back and reopens it.
    void DBGrid1TitleClick(ui::Component* sender, ui::DBGridColumn& column);

  private:
    std::unique_ptr<data::Query> Query_;
    std::unique_ptr<data::DataSource> DataSource1_;
    std::vector<data::Variant> resultados_;  // the chosen row, by column
};

// The library's instance; set by whoever creates it at load time, null before and after.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace C_PesquisaGlobal
