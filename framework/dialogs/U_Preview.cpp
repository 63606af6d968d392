/*
 * Shows a report or a set of ready pages in a modal window, with paging, zoom and printing. Both
 * entry points only store their source and show the form; the pages are produced when the page
 * field first gets the focus, or by the print button if that has not succeeded. Executed records
 * that the viewer holds the pages of this showing. The viewer model does the paging and reports
 * back through two callbacks, which refresh the page field and the status line.
 */
#include "framework/dialogs/U_Preview.h"

#include <algorithm>
#include <optional>

#include "framework/U_QUARN.h"
#include "platform/print/Desktop.h"
#include "platform/print/PdfWriter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace U_Preview {

namespace {

// The default printer output: the pages as a PDF of the user's private folder handed to the
// system's printer, removed once the printer has it.
void ImprimePdf(const print::Document& document, const std::string& printer) {
    // A named local, so the temporary file exists until the function returns. It has to outlive
    // printFile, which gets only the path.
    const U_QUARN::ArquivoTemporario arquivo("preview", ".pdf");
    print::writePdf(document, arquivo.caminho());
    print::printFile(arquivo.caminho(), printer);
}

}  // namespace

TF_Preview::TF_Preview() {
    setCaption("Visualização");
    setWindowState(ui::WindowState::Maximized);
    setPosition(ui::FormPosition::ScreenCenter);
    // Printing goes through this replaceable function, so another output can be assigned after
    // construction without touching the print button's handler.
    Impressora = ImprimePdf;

    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    setPopupMenu(PopupMenu1);
    Imprime1 = ui::add<ui::MenuItem>(*this, "Imprime1")
                   .in(*PopupMenu1)
                   .caption("Imprime")
                   .shortCut("Ctrl+P")
                   .onClick(this, &TF_Preview::Imprime1Click);
    Irparapgina1 = ui::add<ui::MenuItem>(*this, "Irparapgina1")
                       .in(*PopupMenu1)
                       .caption("Ir para página ...")
                       .shortCut("Ctrl+G")
                       .onClick(this, &TF_Preview::Irparapgina1Click);
    Zoom1 = ui::add<ui::MenuItem>(*this, "Zoom1")
                .in(*PopupMenu1)
                .caption("Zoom")
                .shortCut("Ctrl+Z")
                .onClick(this, &TF_Preview::Zoom1Click);
    Sair1 = ui::add<ui::MenuItem>(*this, "Sair1")
                .in(*PopupMenu1)
                .caption("Sair")
                .shortCut("Esc")
                .onClick(this, &TF_Preview::Sair1Click);

    ui::Panel& barra =
        ui::add<ui::Panel>(*this, "Panel_ToolBar").parent(*this).align(ui::Align::Top);
    B_Sair = ui::add<ui::SpeedButton>(*this, "B_Sair")
                 .parent(barra)
                 .caption("&Sair")
                 .hint("Fechar a janela")
                 .onClick(this, &TF_Preview::B_SairClick);
    B_Imprime = ui::add<ui::SpeedButton>(*this, "B_Imprime")
                    .parent(barra)
                    .caption("&Imprime")
                    .hint("Imprimir o relatório")
                    .onClick(this, &TF_Preview::B_ImprimeClick);
    SpeedButton3 = ui::add<ui::SpeedButton>(*this, "SpeedButton3")
                       .parent(barra)
                       .hint("Primeira página")
                       .glyph(ui::Glyph::First)
                       .onClick(this, &TF_Preview::SpeedButton3Click);
    SpeedButton4 = ui::add<ui::SpeedButton>(*this, "SpeedButton4")
                       .parent(barra)
                       .hint("Página anterior")
                       .glyph(ui::Glyph::Prior)
                       .onClick(this, &TF_Preview::SpeedButton4Click);
    SpeedButton5 = ui::add<ui::SpeedButton>(*this, "SpeedButton5")
                       .parent(barra)
                       .hint("Próxima página")
                       .glyph(ui::Glyph::Next)
                       .onClick(this, &TF_Preview::SpeedButton5Click);
    SpeedButton6 = ui::add<ui::SpeedButton>(*this, "SpeedButton6")
                       .parent(barra)
                       .hint("Última página")
                       .glyph(ui::Glyph::Last)
                       .onClick(this, &TF_Preview::SpeedButton6Click);
    ui::add<ui::Label>(*this, "Label1").parent(barra).caption("Paginação");
    NumEdit1 =
        ui::add<NumEdit::TNumEdit>(*this, "NumEdit1").parent(barra).hint("Ir para a página ...");
    NumEdit1->setAlignment(ui::TextAlignment::Center);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->onEnter.bind(this, &TF_Preview::NumEdit1Enter);
    NumEdit1->onExit.bind(this, &TF_Preview::NumEdit1Exit);
    NumEdit1->onKeyDown.bind(this, &TF_Preview::NumEdit1KeyDown);
    ui::add<ui::Label>(*this, "Label2").parent(barra).caption("Zoom");
    AdrockComboBox1 = ui::add<ui::ComboBox>(*this, "AdrockComboBox1").parent(barra).hint("Zoom");
    AdrockComboBox1->setStyle(ui::ComboStyle::DropDownList);
    // AdrockComboBox1Change compares these texts literally, so a caption changed here must be
    // changed there too. A new percentage needs only its entry, as digits followed by %.
    AdrockComboBox1->setItems({"Largura da Página", "Página Inteira", "Tamanho Normal", "10%",
                               "25%", "50%", "75%", "100%", "150%"});
    AdrockComboBox1->onChange.bind(this, &TF_Preview::AdrockComboBox1Change);
    L_Status =
        ui::add<ui::Label>(*this, "L_Status").parent(*this).align(ui::Align::Bottom).caption("...");
    Pagina = ui::add<print::PreviewBox>(*this, "Pagina").parent(*this).align(ui::Align::Client);
    // The box on the form displays the model; paging, zoom and scrolling in the handlers below act
    // on ppViewer1, not on the box.
    Pagina->setModel(&ppViewer1);

    // Matches the first entry of the zoom list, which FormShow selects.
    ppViewer1.setZoom(print::ZoomMode::PageWidth);
    ppViewer1.onPageChange = [this](int page) { ppViewer1PageChange(page); };
    ppViewer1.onStatusChange = [this](const std::string& status) { ppViewer1StatusChange(status); };
    onShow.bind(this, &TF_Preview::FormShow);
}

// Only the address of Report is kept, so the report must live until this call returns: its pages
// are generated inside showModal.
void TF_Preview::Execute(print::Report& Report) {
    report_ = &Report;
    setModalResult(ui::ModalResult::None);
    showModal();
}

void TF_Preview::FormShow(ui::Component*) {
    // Makes a reused dialog generate again; otherwise it would go on showing the pages of the
    // previous call.
    Executed = false;
    AdrockComboBox1->setItemIndex(0);
    // The page field is the first to get the focus: its entering generates the pages.
    setActiveControl(NumEdit1);
}

void TF_Preview::ExecutePaginas(print::Document Paginas) {
    // Gera prefers a report to ready pages, so a pointer left by an earlier Execute has to be
    // cleared here.
    report_ = nullptr;
    // The pages are moved into the dialog, which owns them from here on; the caller need not keep
    // a copy.
    paginas_ = std::move(Paginas);
    setModalResult(ui::ModalResult::None);
    showModal();
}

// Fills the viewer from the report if there is one, else from the stored pages; with neither it
// does nothing. An error goes to the application's handler instead of leaving the focus event.
void TF_Preview::Gera() {
    if (report_ == nullptr && !paginas_) return;
    try {
        ppViewer1.setDocument(report_ != nullptr ? report_->generate() : *paginas_);
        // Set only after the viewer has the document. After a failure it stays false, so the next
        // entry into the page field or click on print tries again.
        Executed = true;
    } catch (const std::exception& e) {
        ui::Application::current().handleException(this, e);
    }
}

void TF_Preview::NumEdit1Enter(ui::Component*) {
    // The focus returns to this field often, for instance after a zoom change; the test keeps that
    // from running the report again.
    if (!Executed) Gera();
}

// Also called for Enter, which goes to the typed page without leaving the field. The limits come
// before the cast because converting a double outside the range of int is undefined: 3e9 becomes
// 1000000000 and -2 becomes 0.
void TF_Preview::NumEdit1Exit(ui::Component*) {
    // The field holds a whole number; a value beyond any page count just goes to the last page.
    const double pagina = std::clamp(NumEdit1->Value(), 0.0, 1e9);
    ppViewer1.goToPage(static_cast<int>(pagina));
}

// The page field doubles as the keyboard control of the preview: while it has the focus, the
// paging and arrow keys move the viewer.
void TF_Preview::NumEdit1KeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift) {
    constexpr int kPassosPagina = 10;
    const bool ctrl = ui::has(shift, ui::Shift::Ctrl);
    switch (key) {
        case ui::Key::Enter:
            NumEdit1Exit(sender);
            break;
        case ui::Key::PageUp:
            // Inside a page this scrolls up by ten steps. At the top it goes to the previous page
            // and then to its bottom, so reading backwards continues where that page ends.
            if (!ppViewer1.atTop()) {
                ppViewer1.scrollVertical(-kPassosPagina);
            } else {
                ppViewer1.priorPage();
                ppViewer1.scrollToBottom();
            }
            break;
        case ui::Key::PageDown:
            // The mirror of PageUp: ten steps down, and from the bottom on to the top of the next
            // page.
            if (!ppViewer1.atBottom()) {
                ppViewer1.scrollVertical(kPassosPagina);
            } else {
                ppViewer1.nextPage();
                ppViewer1.scrollToTop();
            }
            break;
        case ui::Key::End:
            // With Ctrl, End and Home go to the last and first page; without it they stay on the
            // current page and go to its bottom or top.
            if (ctrl) {
                ppViewer1.lastPage();
            } else {
                ppViewer1.scrollToBottom();
            }
            break;
        case ui::Key::Home:
            if (ctrl) {
                ppViewer1.firstPage();
            } else {
                ppViewer1.scrollToTop();
            }
            break;
        case ui::Key::Left:
            ppViewer1.scrollHorizontal(-1);
            break;
        case ui::Key::Right:
            ppViewer1.scrollHorizontal(1);
            break;
        case ui::Key::Up:
            ppViewer1.scrollVertical(-1);
            break;
        case ui::Key::Down:
            ppViewer1.scrollVertical(1);
            break;
        default:
            break;
    }
}

// Keeps the field equal to the viewer's page whichever way it was changed, so that leaving the
// field later does not jump back to an old number.
void TF_Preview::ppViewer1PageChange(int page) {
    NumEdit1->setValue(page);
}

void TF_Preview::ppViewer1StatusChange(const std::string& status) {
    L_Status->setCaption(status);
}

void TF_Preview::AdrockComboBox1Change(ui::Component*) {
    const std::string zoom = AdrockComboBox1->text();
    if (zoom == "Largura da Página") {
        ppViewer1.setZoom(print::ZoomMode::PageWidth);
    } else if (zoom == "Página Inteira") {
        ppViewer1.setZoom(print::ZoomMode::WholePage);
    } else if (zoom == "Tamanho Normal") {
        ppViewer1.setZoom(print::ZoomMode::Percent, 100);
    } else if (!zoom.empty() && zoom.back() == '%') {
        // stoi reads the leading digits and stops at the percent sign, so "75%" gives 75.
        ppViewer1.setZoom(print::ZoomMode::Percent, std::stoi(zoom));
    }
    // Hands the focus back to the page field, so the scrolling keys work again right after a zoom
    // is chosen.
    if (NumEdit1->canFocus()) setActiveControl(NumEdit1);
}

void TF_Preview::SpeedButton3Click(ui::Component*) {
    ppViewer1.firstPage();
}

void TF_Preview::SpeedButton4Click(ui::Component*) {
    ppViewer1.priorPage();
}

void TF_Preview::SpeedButton5Click(ui::Component*) {
    ppViewer1.nextPage();
}

void TF_Preview::SpeedButton6Click(ui::Component*) {
    ppViewer1.lastPage();
}

void TF_Preview::B_ImprimeClick(ui::Component*) {
    if (!Executed) Gera();
    // Still false when there was no source or the generation failed; an error has already been
    // reported by Gera, so nothing more is said and no printer is asked for.
    if (!Executed) return;
    std::optional<ui::PrintSettings> escolha = ui::printDialog({caption(), 1});
    // An empty choice means that the print dialog was left without confirming.
    if (!escolha) return;
    try {
        Impressora(ppViewer1.document(), escolha->printer);
    } catch (const std::exception& e) {
        // A printing error is reported through the application's handler and the preview stays
        // open, so the user can print again.
        ui::Application::current().handleException(this, e);
    }
}

void TF_Preview::Imprime1Click(ui::Component*) {
    // Goes through the button, so Ctrl+P and the toolbar share one path.
    B_Imprime->click();
}

void TF_Preview::Irparapgina1Click(ui::Component*) {
    // Only moves the focus; the jump itself happens when the typed page is confirmed by Enter or
    // by leaving the field.
    if (NumEdit1->canFocus()) setActiveControl(NumEdit1);
}

void TF_Preview::Zoom1Click(ui::Component*) {
    if (AdrockComboBox1->canFocus()) setActiveControl(AdrockComboBox1);
}

void TF_Preview::B_SairClick(ui::Component*) {
    close();
}

void TF_Preview::Sair1Click(ui::Component*) {
    B_Sair->click();
}

}  // namespace U_Preview
