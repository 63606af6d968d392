/*
 * Asks for a format and a path, then hands the actual export to an embedded report-parameter form.
 * The constructor reuses the inherited consult screen, relabelling its search button as the save
 * button and hiding the detail and print ones, so saving arrives through B_LocalizaClick.
 * Q_Registro and ppRelatorio must be set before that click, since the matching export dereferences
 * them.
 */
#include "framework/bases/U_RelatorioExportar.h"

#include "framework/bases/C_Print_Form5.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_RelatorioExportar {

TF_RelatorioExportar::TF_RelatorioExportar() {
    setCaption("Exportar");
    B_Localiza->setCaption("&Salvar");
    B_Localiza->setHint("Salvar");
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    ui::add<ui::Label>(*this, "Label1").parent(*this).caption("Caminho");
    caminho = ui::add<ui::Edit>(*this, "caminho").parent(*this).tabStop(true);
    b_arquivo = ui::add<ui::SpeedButton>(*this, "b_arquivo")
                    .parent(*this)
                    .glyph(ui::Glyph::Open)
                    .onClick(this, &TF_RelatorioExportar::b_arquivoClick);
    ui::add<ui::Label>(*this, "Label2").parent(*this).caption("Formato");
    cxComboFormaExportar = ui::add<ui::ComboBox>(*this, "cxComboFormaExportar")
                               .parent(*this)
                               .tabStop(true)
                               .with([](ui::ComboBox& c) {
                                   c.setStyle(ui::ComboStyle::DropDownList);
                                   c.setItems({"Excel", "PDF"});
                               });
    F_Print_Form5 = &ui::createForm<C_Print_Form5::TF_Print_Form5>(*this, "F_Print_Form5");
    onShow.bind(this, &TF_RelatorioExportar::FormShowExportar);
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormShowExportar(ui::Component* Sender) {
    FormShow(Sender);
    // Runs at each show, so the dialog starts on Excel again and the format is not blank when
    // saving.
    cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(ui::Component*) {
    ui::SaveDialogRequest pedido;
    pedido.defaultExt = "xlsx";
    // A cancelled dialog yields no value and leaves the typed path untouched.
    if (auto escolhido = ui::saveDialog(pedido)) caminho->setText(*escolhido);
}

void TF_RelatorioExportar::B_LocalizaClick(ui::Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().empty()) {
        ui::messageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                       ui::MessageKind::Information, ui::Buttons::OK);
        caminho->setFocus();
        return;
    }
    // The text is compared with the items filled in by the constructor, so renaming an item there
    // without changing it here would make saving do nothing.
    const std::string formato = cxComboFormaExportar->text();
    if (formato == "PDF") {
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + ".pdf");
    } else if (formato == "Excel") {
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}

}  // namespace U_RelatorioExportar
