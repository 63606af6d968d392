#pragma once
// TF_Relatorio_Default5: the plain report of the library's listings. A4 portrait with 10 mm
// margins; page header with the title at the right and the company logo; column header and
// detail bands that descendants fill; page footer with the print date and time and the page
// number. Printed also when empty; titled "Visualização".
//
// The logo is loaded once per report (before the report prints and before each page header,
// whichever comes first) when the image is shown; without a logo the area stays empty.

#include <string>

#include "platform/print/Report.h"

namespace U_Relatorio_Default5 {

class TF_Relatorio_Default5 {
  public:
    // Item names of the designed bands.
    static constexpr const char* QRLabel1 = "QRLabel1";      // title, page header
    static constexpr const char* QRImage1 = "QRImage1";      // logo, page header
    static constexpr const char* QRLabel5 = "QRLabel5";      // "Emissão:"
    static constexpr const char* QRSysData1 = "QRSysData1";  // print date and time
    static constexpr const char* QRLabel6 = "QRLabel6";      // "Página:"
    static constexpr const char* QRSysData2 = "QRSysData2";  // page number

    // Screen pixels per millimetre: band and column sizes of the listings are screen pixels.
    static constexpr double kPixelsPerMm = 96.0 / 25.4;

    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5() = default;
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    // The report: bands QuickRep.pageHeader (QRBand2), columnHeader (ColumnHeaderBand1),
    // detail (DetailBand1) and pageFooter (QRBand4).
    print::Report QuickRep;
    // The logo's tag: 0 until the logo was loaded once.
    int QRImage1Tag = 0;

    // The title shown in the page header.
    void setTitulo(const std::string& titulo);
    std::string titulo();

    // Lays the report out on pages (the detail over the rows set with QuickRep.setRows).
    print::Document Gera();

    // Logo hooks, bound to the report's and the page header's before-print.
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

  private:
    void CarregaLogo();
};

}  // namespace U_Relatorio_Default5
