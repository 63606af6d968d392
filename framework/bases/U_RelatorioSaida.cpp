#include "framework/bases/U_RelatorioSaida.h"

#include <filesystem>
#include <optional>

#include "framework/U_QUARN.h"
#include "platform/print/Desktop.h"
#include "platform/print/PdfWriter.h"
#include "platform/ui/Interaction.h"

namespace U_RelatorioSaida {

void TRelatorio::Print() {
    if (DeviceType == TDispositivo::ArquivoPDF) {
        print::writePdf(Report.generate(), ArquivoSaida);
        return;
    }
    std::string impressora;
    if (ShowPrintDialog) {
        const std::optional<ui::PrintSettings> escolha = ui::printDialog({Report.title, 1});
        if (!escolha) return;
        impressora = escolha->printer;
    }
    const print::Document documento = Report.generate();
    // The job goes to the printer as a PDF in the user's private folder, where nobody else can
    // place or read it, and is removed afterwards.
    const U_QUARN::ArquivoTemporario arquivo("impressao", ".pdf");
    print::writePdf(documento, arquivo.caminho());
    print::printFile(arquivo.caminho(), impressora);
}

}  // namespace U_RelatorioSaida
