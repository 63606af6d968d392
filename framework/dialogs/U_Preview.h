#pragma once
// TF_Preview: a report on screen before it is printed: page navigation, the page-number field,
// the zoom list, printing and closing, and scrolling the page with the keys of the page field.
//
// What stays true:
// - The report is generated once per showing: the first time the page field gets the focus (it
//   is the first control to get it, so as the window opens). Executed records it and is reset
//   on each showing.
// - The page field always shows the viewer's current page (ppViewer1's page-change event).
// - Errors of the report while it is generated or printed go to the application's error
//   handler; the window stays open.
//
// Calling pattern: the caller creates one, calls Execute with its report and releases it.

#include <functional>
#include <optional>
#include <string>

#include "framework/controls/NumEdit.h"
#include "platform/print/PreviewModel.h"
#include "platform/print/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PreviewBox.h"

namespace U_Preview {

class TF_Preview : public ui::Form {
  public:
    TF_Preview();

    // Gives the viewer `Report` and shows the window modally. `Report` is not owned and must
    // outlive the call.
    void Execute(print::Report& Report);
    // Shows pages already made (a text-mode job's) the same way.
    void ExecutePaginas(print::Document Paginas);

    // Sends the generated pages to the printer the user chose in the print dialog (empty: the
    // system's default). By default a PDF of the pages, written under a unique name in the user's
    // private folder (U_QUARN::ArquivoTemporario) and removed afterwards, goes to the system's
    // printer; a caller or a test may replace it.
    std::function<void(const print::Document& document, const std::string& printer)> Impressora;

    // ---- Handlers ----
    void FormShow(ui::Component* sender);
    void NumEdit1Enter(ui::Component* sender);
    void NumEdit1Exit(ui::Component* sender);
    void NumEdit1KeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const std::string& status);
    void AdrockComboBox1Change(ui::Component* sender);
    void SpeedButton3Click(ui::Component* sender);
    void SpeedButton4Click(ui::Component* sender);
    void SpeedButton5Click(ui::Component* sender);
    void SpeedButton6Click(ui::Component* sender);
    void B_ImprimeClick(ui::Component* sender);
    void Imprime1Click(ui::Component* sender);
    void Irparapgina1Click(ui::Component* sender);
    void Zoom1Click(ui::Component* sender);
    void B_SairClick(ui::Component* sender);
    void Sair1Click(ui::Component* sender);

    // ---- State and components ----
    bool Executed = false;
    print::PreviewModel ppViewer1;
    print::PreviewBox* Pagina = nullptr;  // where ppViewer1's page is drawn
    ui::Label* L_Status = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;  // first page
    ui::SpeedButton* SpeedButton4 = nullptr;  // previous page
    ui::SpeedButton* SpeedButton5 = nullptr;  // next page
    ui::SpeedButton* SpeedButton6 = nullptr;  // last page
    NumEdit::TNumEdit* NumEdit1 = nullptr;
    ui::ComboBox* AdrockComboBox1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Imprime1 = nullptr;
    ui::MenuItem* Irparapgina1 = nullptr;
    ui::MenuItem* Zoom1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

  private:
    // Generates the pages into the viewer; errors go to the error handler.
    void Gera();

    print::Report* report_ = nullptr;
    std::optional<print::Document> paginas_;
};

}  // namespace U_Preview
