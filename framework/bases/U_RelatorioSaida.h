#pragma once
// TRelatorio: a banded report with the output device it prints to, as the report-parameter
// screens hand their reports to the exports: the system printer (through the print dialog when
// asked) or a PDF file.

#include <string>

#include "platform/print/Report.h"

namespace U_RelatorioSaida {

enum class TDispositivo {
    Impressora,  // the system printer
    ArquivoPDF,  // the PDF file named by ArquivoSaida
};

class TRelatorio {
  public:
    print::Report Report;
    TDispositivo DeviceType = TDispositivo::Impressora;
    // The file of the PDF device.
    std::string ArquivoSaida;
    // The printer device shows the print dialog first (a cancelled dialog prints nothing).
    bool ShowPrintDialog = true;

    // Generates the report and sends it to the device. Throws print::PrintError when the file
    // cannot be written or the printer refuses the job, and what the report's rows throw.
    void Print();
};

}  // namespace U_RelatorioSaida
