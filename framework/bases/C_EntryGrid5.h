#pragma once
// TF_EntryGrid5: the base of the list screens (orders, price releases, credit-limit requests).
// It owns the list's dataset MainTable (a cached-updates query whose SQL the descendant sets,
// carrying the WHERE and ORDER BY markers), reads the user's rights when shown, keeps the tool
// bar and its menu twins in step with the rights and with whether the list has rows, keeps the
// filter criteria while the screen is open, sorts by a clicked column title and prints a plain
// listing of the grid the descendant names.
//
// What stays true:
// - B_Novo is enabled exactly when the user may insert; B_Altera and B_Print when the list has
//   rows; B_Exclui when it has rows and the user may delete. Hidden buttons keep their state and
//   each menu twin follows its button. The change right plays no part here: a user without it
//   opens rows read-only (TF_DetailGrid5).
// - The criteria of the last confirmed filter come back in the filter dialog until the screen
//   closes; a cancelled filter leaves them as they were.
//
// Opening a row is the descendant's own handler; B_AlteraClick and B_ExcluiClick are empty hooks
// that descendants call first. Handlers are virtual: a descendant overrides one and calls the
// base first.

#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Translation.h"

namespace C_FiltroGlobal2 {
class TF_FiltroGlobal2;
}

namespace bases::kinds {
inline constexpr ui::ClassInfo TF_EntryGrid5{"TF_EntryGrid5", &ui::kinds::TForm};
}

namespace C_EntryGrid5 {

class TF_EntryGrid5 : public ui::Form {
  public:
    TF_EntryGrid5();
    ~TF_EntryGrid5() override;
    const ui::ClassInfo& classInfo() const override;

    // ---- Datasets ----
    // The list's rows on Data_Base, cached updates through UPD_MainTable.
    data::Query MainTable;
    data::UpdateSql UPD_MainTable;
    data::DataSource DS_MainTable{&MainTable};
    // The saved filter criteria: no row from the database; rows are kept in the cache only.
    data::Query Q_Criterio_Filtro2;
    data::UpdateSql Upd_Criterio;

    // ---- The grid the listing prints (the first one set); none set prints nothing ----
    ui::DBGrid* Grid = nullptr;
    ui::GridTableView* cxGridTV = nullptr;
    ui::BandedGridTableView* cxGridBandTV = nullptr;

    // Refreshes the enabled state of the buttons and their menu twins (see the header comment).
    void Ativa_Desativa_Botoes();

    // Copies every row of `Source`, from the first, into `Target` after closing and reopening it:
    // fields by position (first into first, ...), one appended and posted row per source row.
    // Leaves `Source` after its last row. Errors of either dataset go on to the caller.
    void CopiaRegistros(data::Dataset& Target, data::Dataset& Source);

    // ---- Handlers (bound in the form description) ----
    virtual void FormCreate(ui::Component* Sender);
    // Opens the criteria, reads the rights, opens MainTable and refreshes the buttons. A failure
    // reaches the error window and leaves the buttons as designed.
    virtual void FormShow(ui::Component* Sender);
    // Closes the criteria: they end with the screen.
    virtual void FormClose(ui::Component* Sender, ui::CloseAction& Action);
    virtual void FormDestroy(ui::Component* Sender);
    // Enter-key navigation, list variant (Enter in a memo also moves on).
    virtual void FormKeyPress(ui::Component* Sender, char32_t& Key);
    virtual void MainTableAfterOpen(data::Dataset& DataSet);
    virtual void MainTableAfterPost(data::Dataset& DataSet);
    virtual void MainTableAfterDelete(data::Dataset& DataSet);
    virtual void B_AlteraClick(ui::Component* Sender);
    virtual void B_ExcluiClick(ui::Component* Sender);
    // Takes the focus off the controls, so a pending edit is written and its exit handler runs.
    virtual void B_LocalizaClick(ui::Component* Sender);
    // The filter dialog over MainTable with the saved criteria; confirmed criteria are kept.
    virtual void B_FiltroClick(ui::Component* Sender);
    // The listing of the first grid set (Grid, cxGridTV, cxGridBandTV; none: nothing), titled
    // IDS_0 + the form's caption, shown in the preview; the listing is freed also after an error.
    virtual void B_PrintClick(ui::Component* Sender);
    virtual void B_SairClick(ui::Component* Sender);
    virtual void Novo1Click(ui::Component* Sender);
    virtual void Altera1Click(ui::Component* Sender);
    virtual void Exclui1Click(ui::Component* Sender);
    virtual void Filtro1Click(ui::Component* Sender);
    virtual void Imprime1Click(ui::Component* Sender);
    virtual void Sair1Click(ui::Component* Sender);
    // Title-click sort of a data grid (the WHERE marker is added only when the text lacks it).
    virtual void CliqueTitulo(ui::DBGridColumn& Column);
    // The same for a grid pack's view: by the view's focused column, descending when that column
    // is sorted ascending now, else ascending. Reopens the view's dataset.
    virtual void CliqueTituloCxGrid(ui::GridTableView& View, ui::GridColumn& Column);

    // ---- Components ----
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Altera = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* B_Pesquisa_Principal = nullptr;
    ui::SpeedButton* B_Filtro = nullptr;
    ui::SpeedButton* B_Print = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::MenuItem* Altera1 = nullptr;
    ui::MenuItem* Exclui1 = nullptr;
    ui::MenuItem* Filtro1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::Translation* siLang_F_EntryGrid5 = nullptr;

  private:
    // The dialog while B_FiltroClick runs.
    C_FiltroGlobal2::TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

}  // namespace C_EntryGrid5
