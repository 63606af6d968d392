#pragma once
// TF_DetailGrid5: the base of every form that edits one row of a list's dataset (the order form,
// the item form and its dialogs, the price-release and credit-limit request details).
//
// The list hands over its own cached-updates query; the form inserts, edits or deletes that
// query's current row and saves it in one database transaction. What must stay true:
// (1) A save or delete runs post/delete, applyUpdates, OnCommit and the commit inside one
//     transaction. A transaction the caller had already started is committed with the row.
// (2) Any failure rolls back whatever transaction is open, and the row stays as the user left it:
//     a failed save goes back to editing the same row with the typed values, a failed delete
//     gives the row back. The error goes on to the caller (and so to the error window).
// (3) The cache of applied updates is cleared only after the commit succeeded.
// (4) Rights are checked where the work is done: NovoRegistro refuses under NO_Insert,
//     ExcluiRegistro under NO_Delete and Grava under NO_Update in a showing that AlteraRegistro
//     opened, each with a warning and the silent abort (ui::Abort). The update right belongs to
//     the showing, not to the row's state: a showing that NovoRegistro opened saves its new
//     record as often as the screen needs until the form closes (the order form saves the
//     header before its items, then again on save and close).
// (5) A user without the change right sees the row read-only: every speed button but B_Sair,
//     every menu item but Sair1 disabled, every TDBGrid read-only. The next protocol call gives
//     each of them its earlier state back before anything is recorded again.
// (6) Closing with changes asks whether to save (Yes saves, No discards, Cancel stays). A showing
//     that NovoRegistro opened always asks, even under NO_Update, so a typed new record is never
//     dropped silently; an existing row shown read-only is closed without asking.
//
// Handlers are virtual: a descendant overrides one and calls the base first; the slots of the
// form and its components stay bound to them, and read-only mode takes the show slot off.

#include <functional>
#include <string>
#include <vector>

#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Translation.h"

namespace bases::kinds {
inline constexpr ui::ClassInfo TF_DetailGrid5{"TF_DetailGrid5", &ui::kinds::TForm};
}

namespace C_DetailGrid5 {

// One entry of the saved-objects table of read-only mode. Entry 0 keeps only the form's show
// handler; the others one component with its class name and its previous Enabled (speed
// buttons, menu items) or ReadOnly (data grids).
struct TSavedObject {
    ui::Component* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    ui::NotifyEvent::Handler OnShow;
};

class TF_DetailGrid5 : public ui::Form {
  public:
    TF_DetailGrid5();
    const ui::ClassInfo& classInfo() const override;

    // ---- Public fields ----
    // The list's dataset whose current row is edited; set by each protocol call. Not owned.
    data::Query* MainTable = nullptr;
    // The control that gets the focus when the form is shown (the design-time active control).
    ui::Control* FirstTabField = nullptr;
    // Called inside the save transaction with 0 after a save and 1 after a delete; the descendant
    // writes its dependent rows here. An exception rolls the whole save back.
    std::function<void(int)> OnCommit;
    // Set to an empty procedure at creation; the base never calls it.
    std::function<void()> OnCancel;
    // The user's rights (true = forbidden), read by the protocol calls and by Grava.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // ---- Protocol calls of the list (MTable: the list's cached-updates query, not owned) ----
    // New row: reads the rights (refuses under NO_Insert), undoes an earlier read-only mode,
    // inserts a row, shows the form modally and afterwards cancels a row left in editing.
    void NovoRegistro(data::Query& MTable);
    // Change the current row: as NovoRegistro but edits, and shows the row read-only under
    // NO_Update (applied at activation).
    void AlteraRegistro(data::Query& MTable);
    // Shows the current row without the save buttons (B_Grava, B_Novo, Grava1, Novo1 disabled
    // for the showing, then given back their state). Runs no rights query.
    void ConsultaRegistro(data::Query& MTable);
    // Deletes the current row when `Retorno` is Yes (6): with `Pergunta` the user is asked first
    // and `Retorno` receives the answer. Refuses under NO_Delete before asking. Rules (1)-(3).
    void ExcluiRegistro(data::Query& MTable, bool Pergunta, int& Retorno);

    // ---- Operations for descendants and callers ----
    // Saves MainTable in a transaction, rules (1)-(4): refused under NO_Update in a showing that
    // AlteraRegistro opened. REQUIRES: MainTable set.
    void Grava();
    // Inserts a row in MainTable (its insert handlers fill the defaults).
    void Novo();
    // Puts MainTable in editing state.
    void Altera();
    // Discards every cached update of MainTable.
    void Cancela();
    // Writes the focused data-bound edit and runs its exit handler once (not twice): the handler
    // is taken off, the focus taken off the controls, the handler run with the edit as sender,
    // then, also after an error, put back and the focus given back. Errors go on to the caller.
    void ExecutaOnExit();

    // ---- Handlers (bound in the form description) ----
    virtual void B_NovoClick(ui::Component* Sender);
    virtual void B_GravaClick(ui::Component* Sender);
    virtual void B_SairClick(ui::Component* Sender);
    virtual void Novo1Click(ui::Component* Sender);
    virtual void Grava1Click(ui::Component* Sender);
    virtual void Sair1Click(ui::Component* Sender);
    virtual void FormCreate(ui::Component* Sender);
    virtual void FormShow(ui::Component* Sender);
    virtual void FormActivate(ui::Component* Sender);
    virtual void FormClose(ui::Component* Sender, ui::CloseAction& Action);
    virtual void FormKeyPress(ui::Component* Sender, char32_t& Key);
    // Title-click sort of a data grid whose dataset is a query carrying the SQL markers: the sort
    // by the clicked column replaces the previous one; the WHERE marker is added when no ORDER BY
    // marker was found. Reopens the query.
    virtual void CliqueTitulo(ui::DBGridColumn& Column);

    // ---- Components ----
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Grava = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::MenuItem* Grava1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Adiciona1 = nullptr;
    ui::MenuItem* Modifica1 = nullptr;
    ui::MenuItem* Exclui1 = nullptr;
    ui::Translation* siLang_F_DetailGrid5 = nullptr;

  private:
    void LePermissoesDoUsuario();
    // Gives every recorded component its state and the form its show handler back; empties the
    // table. Rule (5).
    void RestauraObjetos();
    // Which protocol call opened the showing that runs now.
    enum class TAbertura { Nenhuma, Inclusao, Alteracao, Consulta };
    // Shows the form modally as opened by `abertura`; the opening is forgotten when it closes.
    void MostraComo(TAbertura abertura);
    void CancelaEdicaoPendente();

    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    TAbertura Abertura = TAbertura::Nenhuma;
};

}  // namespace C_DetailGrid5
