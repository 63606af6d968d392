#pragma once
// TF_RelatorioExportar: the export dialog of a report ("Exportar"): the user picks the format
// (Excel or PDF) and the file; "&Salvar" exports the query (Excel, to the path as typed) or the
// report (PDF, to the path with ".pdf" added) through a report-parameter form it owns.

#include <memory>

#include "framework/bases/C_Consult_Form5.h"
#include "framework/bases/U_RelatorioSaida.h"
#include "platform/data/Query.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"

namespace C_Print_Form5 {
class TF_Print_Form5;
}

namespace U_RelatorioExportar {

class TF_RelatorioExportar : public C_Consult_Form5::TF_Consult_Form5 {
  public:
    TF_RelatorioExportar();
    ~TF_RelatorioExportar() override;

    // Set by the creator before showing; not owned.
    data::Query* Q_Registro = nullptr;
    U_RelatorioSaida::TRelatorio* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormShowExportar(ui::Component* Sender);
    // The save dialog's chosen file goes into `caminho`.
    void b_arquivoClick(ui::Component* Sender);
    // "&Salvar": an empty path is refused with a message and the focus goes to `caminho`.
    void B_LocalizaClick(ui::Component* Sender) override;

    ui::Edit* caminho = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    ui::ComboBox* cxComboFormaExportar = nullptr;
    // The report-parameter form that performs the exports, owned by this dialog.
    C_Print_Form5::TF_Print_Form5* F_Print_Form5 = nullptr;
};

}  // namespace U_RelatorioExportar
