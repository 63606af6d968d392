#pragma once
// TF_Print_Form5: the base of the report-parameter screens. Preview and print buttons guarded
// against a second click while the first still runs, the preview of a report, and the exports of
// a report's data: its query to a spreadsheet (XLSX) and the report itself to PDF.
//
// What stays true:
// - The descendant's click handlers of B_Visualiza and B_Imprime run wrapped by the guard: the
//   focus is taken off first (pending edits are written), a click while one runs is ignored,
//   and the guard is released also when the handler fails.
// - exportar_pdf leaves the report on the output device it had before the export.
// - exportar_excel2 reports every failure with one message and leaves nothing half done in the
//   form.
// - Files are opened with the desktop's opener (an argument vector, never a shell).
//
// Handlers are virtual: descendants override them and call the base first.

#include <string>

#include "framework/bases/U_RelatorioSaida.h"
#include "platform/data/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Translation.h"

namespace bases::kinds {
inline constexpr ui::ClassInfo TF_Print_Form5{"TF_Print_Form5", &ui::kinds::TForm};
}

namespace C_Print_Form5 {

class TF_Print_Form5 : public ui::Form {
  public:
    TF_Print_Form5();
    const ui::ClassInfo& classInfo() const override;

    // ---- Handlers ----
    // Installs the click guard around the descendant's B_Visualiza and B_Imprime handlers.
    virtual void FormCreate(ui::Component* Sender);
    virtual void FormShow(ui::Component* Sender);
    virtual void B_VisualizaClick(ui::Component* Sender);
    virtual void B_ImprimeClick(ui::Component* Sender);
    // Enter-key navigation.
    virtual void FormKeyPress(ui::Component* Sender, char32_t& Key);
    virtual void B_SairClick(ui::Component* Sender);
    virtual void ToolButton6Click(ui::Component* Sender);
    // The print dialog.
    virtual void B_ConfiguraClick(ui::Component* Sender);

    // Shows `Report` in the preview window (owned by the application object while it shows) and
    // releases the window afterwards, also after an error.
    void Preview(ui::Component* Sender, print::Report& Report);

    // ---- Exports ----
    // Writes the query's rows to an XLSX file at `caminho`: sheet "Relatório", the fields' display
    // names in the first row, one row per record below (numbers, integers and dates typed, other
    // fields as their display text, null cells left empty), followed by an empty second sheet
    // ("Sheet2"); then offers to open the file. Any failure shows "Erro ao Gerar Arquivo! ..." and
    // nothing else.
    void exportar_excel2(data::Query& Q_Registro, const std::string& caminho);
    // Prints the report to a PDF file at `caminho`, after asking whether to overwrite an existing
    // file (No stops). Shows "Relatório exportado com sucesso". The report's output device is put
    // back afterwards, also after an error. Errors go on to the caller.
    void exportar_pdf(U_RelatorioSaida::TRelatorio& ppRelatorio, const std::string& caminho);
    // Writes the first NumeroTotalColunas fields of the query (all when 0) to an XLSX file at
    // `caminho`, after asking whether to overwrite an existing file (No stops): the display names
    // in the first row, one row per record below; a column is widened to its name + 3 and to each
    // value's text + 5 characters; a value whose text reads as a number (the library's format
    // settings) is written as a number, else one that reads as a date as a date-time, else as text.
    // Shows the database-wait cursor while writing and "Relatório exportado com sucesso" at the
    // end. Errors go on to the caller.
    void exportar_excel(data::Query& Q_Registro, const std::string& caminho,
                        int NumeroTotalColunas);
    // Opens the export dialog TF_RelatorioExportar for the query and the report, modally.
    void exportar_relatorio(data::Query& Q_Registro, U_RelatorioSaida::TRelatorio& ppRelatorio,
                            int NumeroTotalColunas);
    // Opens a spreadsheet file with the desktop's opener; when none can open it, shows the warning
    // box ".:: Advertência ::.". Never throws.
    void AbreArquivoPlanilha(const std::string& caminho);

    // ---- Components ----
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_Envia = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::Translation* siLang_F_Print_Form5 = nullptr;

  private:
    void VisualizaClickBase(ui::Component* Sender);
    void ImprimeClickBase(ui::Component* Sender);
    void Guarda(const ui::NotifyEvent::Handler& filho, ui::Component* Sender);

    bool BotaoClicado = false;
    ui::NotifyEvent::Handler EventoVisualizaFilho;
    ui::NotifyEvent::Handler EventoImprimeFilho;
};

}  // namespace C_Print_Form5
