/*
 * Lays out the blank page that reports build on: a header with logo and title, empty column-header
 * and detail bands, and a footer with product, issue time and page number. Items are looked up
 * later by name, so setTitulo and the listing that shifts the footer depend on the names given
 * here. The logo is not loaded with the layout; the print hooks fetch it when printing begins.
 */
#include "framework/bases/U_Relatorio_Default5.h"

#include "framework/U_QUARN.h"

namespace U_Relatorio_Default5 {

TF_Relatorio_Default5::TF_Relatorio_Default5() {
    QuickRep.title = "Visualização";
    QuickRep.orientation = print::Orientation::Portrait;
    QuickRep.marginTop = QuickRep.marginBottom = QuickRep.marginLeft = QuickRep.marginRight = 10;
    QuickRep.printIfEmpty = true;

    // Read after the orientation and margins are set, since both determine the width. Items
    // reaching the right edge subtract their left from it: on a band of 190, the title starts at
    // 60 and is 130 wide.
    const double largura = QuickRep.bandWidth();
    QuickRep.pageHeader.height = 20;
    print::ReportItem titulo;
    titulo.name = QRLabel1;
    titulo.caption = "Título do Relatório";
    titulo.left = 60;
    titulo.width = largura - 60;
    titulo.top = 6;
    titulo.height = 7;
    titulo.alignment = print::Alignment::Right;
    titulo.font.size = 14;
    titulo.font.bold = true;
    QuickRep.pageHeader.add(titulo);
    print::ReportItem logo;
    logo.name = QRImage1;
    logo.kind = print::ItemKind::Image;
    logo.width = 50;
    logo.height = 18;
    QuickRep.pageHeader.add(logo);

    QuickRep.columnHeader.height = 6;
    QuickRep.detail.height = 5;

    QuickRep.pageFooter.height = 6;
    auto rotulo = [](const char* nome, const char* texto, double left) {
        print::ReportItem i;
        i.name = nome;
        i.caption = texto;
        i.left = left;
        i.width = 20;
        i.font.size = 8;
        return i;
    };
    print::ReportItem produto = rotulo("QRLabelProduto", "QUARN ERP", 0);
    produto.width = 40;
    QuickRep.pageFooter.add(produto);
    QuickRep.pageFooter.add(rotulo(QRLabel5, "Emissão:", 60));
    print::ReportItem data;
    data.name = QRSysData1;
    data.kind = print::ItemKind::SystemField;
    data.system = print::SystemValue::PrintDateTime;
    data.left = 80;
    data.width = 40;
    data.font.size = 8;
    QuickRep.pageFooter.add(data);
    QuickRep.pageFooter.add(rotulo(QRLabel6, "Página:", 150));
    print::ReportItem pagina;
    pagina.name = QRSysData2;
    pagina.kind = print::ItemKind::SystemField;
    pagina.system = print::SystemValue::PageNumber;
    pagina.left = 170;
    pagina.width = largura - 170;
    pagina.alignment = print::Alignment::Right;
    pagina.font.size = 8;
    QuickRep.pageFooter.add(pagina);

    // Both hooks capture this, so the form must not be moved or copied while QuickRep can still
    // call them.
    QuickRep.beforePrint = [this](print::Report&) { QuickRepBeforePrint(); };
    QuickRep.pageHeader.beforePrint = [this](print::Band&) { QRBand2BeforePrint(); };
}

void TF_Relatorio_Default5::setTitulo(const std::string& titulo) {
    QuickRep.pageHeader.find(QRLabel1)->caption = titulo;
}

std::string TF_Relatorio_Default5::titulo() {
    return QuickRep.pageHeader.find(QRLabel1)->caption;
}

print::Document TF_Relatorio_Default5::Gera() {
    return QuickRep.generate();
}

void TF_Relatorio_Default5::CarregaLogo() {
    print::ReportItem* imagem = QuickRep.pageHeader.find(QRImage1);
    if (imagem == nullptr || !imagem->visible || QRImage1Tag != 0) return;
    // Marked before the fetch, so a failed one is not repeated by the later hook. A hidden image
    // returns earlier with the tag still 0 and can load later once shown.
    QRImage1Tag = 1;
    // A missing logo never stops a print: the image stays as designed.
    if (auto bytes = U_QUARN::LogotipoEmpresa()) imagem->image.assign(bytes->begin(), bytes->end());
}

void TF_Relatorio_Default5::QuickRepBeforePrint() {
    CarregaLogo();
}
void TF_Relatorio_Default5::QRBand2BeforePrint() {
    CarregaLogo();
}

}  // namespace U_Relatorio_Default5
