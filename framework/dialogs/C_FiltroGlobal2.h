#pragma once
// TF_FiltroGlobal2: the filter dialog of the list screens. The user writes rows of criteria
// (connector "E"/"OU", field, operator, values) and, on OK, the dialog turns them into the
// condition at the list query's WHERE marker, tries the new statement, and only then reopens
// the list with it.
//
// What stays true:
// - Typed values are bound parameters (:FILTRO_1, :FILTRO_2, ...) typed by the list's field;
//   field names come from the list's fields and stand in double quotes.
// - The generated conditions stand in brackets after "WHERE", so the trial's "AND 1 = 0" holds
//   for all of them, also when a criterion joins with "OU".
// - The list is changed only after the trial opened; a refused filter leaves its statement,
//   parameters and rows as they were. The lines before the WHERE marker and the sort (the lines
//   from the ORDER BY marker on) are kept.
// - The criteria live only in Q_Criterio, an in-memory table; nothing is written to the database.
//
// Calling pattern (the list base): create the dialog, copy the saved criteria into Q_Criterio,
// call Filtro, read OK, copy Q_Criterio back when OK, release the dialog.

#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/data/Param.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

namespace C_FiltroGlobal2 {

// The repeating panel over the criteria (class name "TDBCtrlGrid"): it shows the data controls
// of the active criteria row; the dataset's position is the row the user works on.
class TDBCtrlGrid : public ui::Panel {
  public:
    const ui::ClassInfo& classInfo() const override;
    int RowCount = 8;
};

// The navigator of the criteria (class name "TDBNavigator") with its two buttons: Insert puts a
// new row above the current one; Delete removes the current row without asking.
class TDBNavigator : public ui::Panel {
  public:
    const ui::ClassInfo& classInfo() const override;
};

class TF_FiltroGlobal2 : public ui::Form {
  public:
    TF_FiltroGlobal2();
    ~TF_FiltroGlobal2() override;

    // Shows the dialog for the list query `MTable` and, on OK, applies the criteria to it (see the
    // header comment). Afterwards OK tells whether the list now runs the new statement. An invalid
    // date shows "Data Inválida!" and changes nothing; any other invalid criterion shows
    // "Erro no Critério de Seleção!" after the trial and changes nothing. Errors of the list's own
    // reopening reach the caller.
    // REQUIRES: `MTable` carries the WHERE and ORDER BY markers as the list queries do; the
    // dialog is hidden.
    void Filtro(data::Query& MTable);

    // Tries `query` (opens and closes it); true when it opened. Never throws.
    static bool TestaSQL(data::Query& query);

    // ---- Handlers ----
    void Q_CriterioAfterInsert(data::Dataset& dataset);
    void DBComboBox2Change(ui::Component* sender);
    void DBEdit1Click(ui::Component* sender);
    void DBEdit2Click(ui::Component* sender);
    void B_OK1Click(ui::Component* sender);
    void B_Cancela1Click(ui::Component* sender);
    void NavegadorInsereClick(ui::Component* sender);
    void NavegadorExcluiClick(ui::Component* sender);

    // ---- Fields ----
    bool OK = false;
    std::string CampoDefault;
    data::Params ParametersValues;

    // ---- Components ----
    data::MemTable& Q_Criterio() { return *Q_Criterio_; }
    data::DataSource& DS_Criterio() { return *DS_Criterio_; }
    data::Query& QryTeste() { return *QryTeste_; }
    TDBCtrlGrid* DBCtrlGrid1 = nullptr;
    ui::DBComboBox* DBComboBox3 = nullptr;  // CONECTOR
    ui::DBComboBox* DBComboBox1 = nullptr;  // CAMPO
    ui::DBComboBox* DBComboBox2 = nullptr;  // OPERADOR
    ui::DBEdit* DBEdit1 = nullptr;          // VALOR1
    ui::DBEdit* DBEdit2 = nullptr;          // VALOR2
    TDBNavigator* DBNavigator1 = nullptr;
    ui::SpeedButton* DBNavigator1Insert = nullptr;
    ui::SpeedButton* DBNavigator1Delete = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;

  private:
    std::unique_ptr<data::MemTable> Q_Criterio_;
    std::unique_ptr<data::DataSource> DS_Criterio_;
    std::unique_ptr<data::Query> QryTeste_;
};

}  // namespace C_FiltroGlobal2
