// The report-parameter base and the export dialog: the click guard, the spreadsheet export read
// back from the file, and the PDF export through the dialog read back with pdftotext.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "framework/RelatorioDataset.h"
#include "framework/bases/C_Print_Form5.h"
#include "framework/bases/U_RelatorioExportar.h"
#include "tests/framework/bases/BasesFixture.h"

namespace {

using C_Print_Form5::TF_Print_Form5;
using U_RelatorioExportar::TF_RelatorioExportar;
using U_RelatorioSaida::TDispositivo;
using U_RelatorioSaida::TRelatorio;
using ui::MessageKind;
using ui::ModalResult;

// Output of a command run without a shell's help for the arguments we pass (fixed test paths).
std::string run(const std::string& command) {
    // Stays empty when the command cannot be started, so the caller's search for an expected text
    // fails instead of the helper crashing.
    std::string out;
    // The pclose deleter closes the pipe on every way out, and unique_ptr does not call it for a
    // null pipe. Only standard output is captured. popen hands the string to the shell, which is
    // why callers put file paths in single quotes.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminator,
    // so exactly the n bytes read are appended.
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

// Makes the click guard observable by counting how often each handler body runs. Printing clicks
// its own button again while still running, and the first preview fails with an exception.
class TF_TesteRelatorio : public TF_Print_Form5 {
  public:
    void B_ImprimeClick(ui::Component* Sender) override {
        TF_Print_Form5::B_ImprimeClick(Sender);
        ++impressoes;
        // The guard must swallow this click. If it got through, the handler would enter itself
        // again and impressoes would pass 1.
        B_Imprime->click();  // a second click while the first one still runs
    }
    void B_VisualizaClick(ui::Component* Sender) override {
        TF_Print_Form5::B_VisualizaClick(Sender);
        ++visualizacoes;
        // Only the first run throws, after it has been counted, so a second run can show that the
        // guard was released.
        if (visualizacoes == 1) throw std::runtime_error("Falha na visualização");
    }
    int impressoes = 0;
    int visualizacoes = 0;
};

// Fixture for the export tests: an output folder, and a small report with a title and one CLIENTE
// field per row of the list.
class Print_Form5 : public bases::testing::BasesTest {
  protected:
    void SetUp() override {
        BasesTest::SetUp();
        folder = fixture.folder() / "saida";
        std::filesystem::create_directories(folder);
        rows = std::make_unique<framework::RelatorioDataset>(list);
        relatorio.Report.title = "Pedidos";
        relatorio.Report.titleBand.height = 8;
        print::ReportItem titulo;
        titulo.caption = "Relatório de Pedidos";
        titulo.width = 100;
        relatorio.Report.titleBand.add(titulo);
        relatorio.Report.detail.height = 5;
        print::ReportItem cliente;
        cliente.kind = print::ItemKind::Field;
        cliente.field = "CLIENTE";
        cliente.width = 80;
        relatorio.Report.detail.add(cliente);
        relatorio.Report.setRows(rows.get());
    }

    std::filesystem::path folder;
    std::unique_ptr<framework::RelatorioDataset> rows;
    // Declared after rows on purpose to keep: the report holds a plain pointer to them, and
    // members are destroyed in reverse order, so the report goes first.
    TRelatorio relatorio;
};

TEST_F(Print_Form5, GuardRunsOneClickAtATimeAndReleasesAfterAFailure) {
    auto& form = ui::createForm<TF_TesteRelatorio>(app, "F_TesteRelatorio");
    form.show();
    user.click(*form.B_Imprime);
    EXPECT_EQ(form.impressoes, 1);

    // The exception must end up as an error message and not escape from the click.
    user.expectMessage(MessageKind::Error, "Falha na visualização");
    user.click(*form.B_Visualiza);
    // Reaches the handler only if the failed first click released the guard, which brings the
    // count to 2.
    user.click(*form.B_Visualiza);
    EXPECT_EQ(form.visualizacoes, 2);
}

TEST_F(Print_Form5, SpreadsheetExportWritesTypedCellsAndOffersToOpenIt) {
    // Adds a record with neither value nor date, to see how nulls are exported. The list is closed
    // and opened again so that it reads the new row.
    host->execute("INSERT INTO QUARN_VEN.BT_PEDIDO (ID, CLIENTE) VALUES (4, 'Sem Valor')");
    list.close();
    list.open();
    auto& form = ui::createForm<TF_Print_Form5>(app, "F_Print_Form5");
    const auto file = folder / "pedidos.xlsx";
    // The box opens inside exportar_excel2, so its answer must be registered before the call.
    // Answering No skips opening the file.
    user.expectMessageBox(".:: Processo Concluído ::.", MessageKind::Confirmation,
                          "Exportação concluída! \r\nDeseja visualizar a planilha?",
                          ModalResult::No);
    form.exportar_excel2(list, file.string());

    // An xlsx file is a zip archive of XML parts; unzip -p writes one part to standard output,
    // where run picks it up.
    const std::string workbook = run("unzip -p '" + file.string() + "' xl/workbook.xml");
    // Two sheets: the rows on "Relatório", then the empty sheet the export adds.
    const auto relatorio = workbook.find("<sheet name=\"Relatório\" sheetId=\"1\"");
    const auto segunda = workbook.find("<sheet name=\"Sheet2\" sheetId=\"2\"");
    ASSERT_NE(relatorio, std::string::npos) << workbook;
    ASSERT_NE(segunda, std::string::npos) << workbook;
    // These are text positions, so the smaller one comes first in the workbook. The local
    // relatorio hides the fixture's report in this test.
    EXPECT_LT(relatorio, segunda);
    // Searching from just past the second entry shows that no third sheet follows.
    EXPECT_EQ(workbook.find("<sheet ", segunda + 1), std::string::npos) << workbook;
    const std::string vazia = run("unzip -p '" + file.string() + "' xl/worksheets/sheet2.xml");
    EXPECT_NE(vazia.find("<sheetData/>"), std::string::npos) << vazia;
    // Texts are kept in the shared strings part, while numbers stand directly in the sheet's
    // cells, so the two kinds are checked in different parts.
    const std::string strings = run("unzip -p '" + file.string() + "' xl/sharedStrings.xml");
    for (const char* text : {"CLIENTE", "EMISSAO", "Carla", "Sem Valor"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    const std::string sheet = run("unzip -p '" + file.string() + "' xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<v>201</v>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A2\""), std::string::npos);
    // Row 1 holds the headings, so the fourth record is on row 5; column C is VALOR and column D
    // is EMISSAO.
    EXPECT_EQ(sheet.find("<c r=\"C5\""),
              std::string::npos);  // the null value leaves its cell empty
    EXPECT_EQ(sheet.find("<c r=\"D5\""), std::string::npos);
    // The date is a number cell (days since 1899-12-30), not a text.
    EXPECT_NE(sheet.find("<v>45352</v>"), std::string::npos) << sheet;

    // Opening with no program that can open it shows the warning box and nothing else.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With only the output folder on PATH, no program can be found to open the spreadsheet. The
    // old value was copied to a string first, since setenv may invalidate what getenv returned.
    setenv("PATH", folder.c_str(), 1);
    user.expectMessageBox(".:: Processo Concluído ::.", MessageKind::Confirmation,
                          "Exportação concluída! \r\nDeseja visualizar a planilha?",
                          ModalResult::Yes);
    user.expectMessageBox(
        ".:: Advertência ::.", MessageKind::Warning,
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
        "softwares estão instalado!");
    // Writes to the same file as before, with no overwrite question among the expected boxes,
    // unlike exportar_excel.
    form.exportar_excel2(list, file.string());
    // PATH belongs to the whole process, and run needs it to find unzip and pdftotext, so it is
    // put back before anything else is tried.
    setenv("PATH", path.c_str(), 1);

    // A file that cannot be written gives the one message.
    user.expectMessage(MessageKind::Information,
                       "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                       "Office ou OpenOffice.");
    // The folder sem-pasta is never created, so the file cannot be written there.
    form.exportar_excel2(list, (folder / "sem-pasta" / "x.xlsx").string());
}

TEST_F(Print_Form5, ColumnLimitedExportReadsCellsFromTheirTexts) {
    auto& form = ui::createForm<TF_Print_Form5>(app, "F_Print_Form5");
    const auto file = folder / "colunas.xlsx";
    user.expectMessage(MessageKind::Information, "Relatório exportado com sucesso");
    // The last argument limits the columns: 3 keeps ID, CLIENTE and VALOR and leaves out EMISSAO,
    // the fourth.
    form.exportar_excel(list, file.string(), 3);
    EXPECT_EQ(app.cursor(), ui::Cursor::Default);
    const std::string strings = run("unzip -p '" + file.string() + "' xl/sharedStrings.xml");
    EXPECT_NE(strings.find("VALOR"), std::string::npos);
    EXPECT_EQ(strings.find("EMISSAO"), std::string::npos);  // beyond the three columns
    const std::string sheet = run("unzip -p '" + file.string() + "' xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<v>100.5</v>"), std::string::npos)
        << sheet;  // the text "100,5" read as a number
    // No row may have a cell in column D, the first one beyond the limit.
    EXPECT_EQ(sheet.find("r=\"D"), std::string::npos);

    // An existing file is kept when the user says No.
    const auto size = std::filesystem::file_size(file);
    user.expectMessage(
        MessageKind::Warning,
        "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
        ModalResult::No);
    // Asks for one column instead of three, so an overwritten file would differ in content and the
    // unchanged size shows that it was kept.
    form.exportar_excel(list, file.string(), 1);
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST_F(Print_Form5, ExportDialogWritesPdfOrSpreadsheetWhereTheUserSays) {
    auto& form = ui::createForm<TF_Print_Form5>(app, "F_Print_Form5");
    const std::string base = (folder / "x").string();
    // The callback runs while the dialog is open, inside exportar_relatorio, so it is registered
    // first. Each message is likewise expected just before the click that raises it.
    user.expectModal("F_RelatorioExportar", [&](ui::Form& f) {
        auto& dialog = static_cast<TF_RelatorioExportar&>(f);
        EXPECT_EQ(dialog.cxComboFormaExportar->text(), "Excel");
        EXPECT_FALSE(dialog.b_detalhe->isVisible());
        // No path: refused, the focus goes to the path.
        user.expectMessage(
            MessageKind::Information,
            "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        user.click(*dialog.B_Localiza);
        EXPECT_TRUE(dialog.caminho->isFocused());

        // The path is typed without an extension. The PDF export adds ".pdf" and the spreadsheet
        // export uses the path as it is, so the two files do not collide.
        user.type(*dialog.caminho, base);
        user.choose(*dialog.cxComboFormaExportar, "PDF");
        user.expectMessage(MessageKind::Information, "Relatório exportado com sucesso");
        user.click(*dialog.B_Localiza);
        // A second export to the same file asks first; No keeps the file.
        user.expectMessage(
            MessageKind::Warning,
            "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?",
            ModalResult::No);
        user.click(*dialog.B_Localiza);

        user.choose(*dialog.cxComboFormaExportar, "Excel");
        user.expectMessageBox(".:: Processo Concluído ::.", MessageKind::Confirmation,
                              "Exportação concluída! \r\nDeseja visualizar a planilha?",
                              ModalResult::No);
        user.click(*dialog.B_Localiza);
        // Closes the dialog, which lets exportar_relatorio return to the test.
        user.press(f, ui::Key::Escape);
    });
    // Set before the export and checked after it, because the export must hand the report back
    // with its settings as they were.
    relatorio.ShowPrintDialog = true;
    form.exportar_relatorio(list, relatorio, 0);

    ASSERT_TRUE(std::filesystem::exists(base + ".pdf"));
    // The final dash makes pdftotext write to standard output instead of a text file.
    const std::string text = run("pdftotext '" + base + ".pdf' -");
    for (const char* expected : {"Relatório de Pedidos", "Carla", "Abel", "Bruno"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
    EXPECT_TRUE(std::filesystem::exists(base));  // the spreadsheet, under the path as typed
    // The report is back on its own device.
    EXPECT_EQ(relatorio.DeviceType, TDispositivo::Impressora);
    EXPECT_TRUE(relatorio.ShowPrintDialog);
    // The dialog must be destroyed once closed, not merely hidden.
    EXPECT_EQ(app.findComponent("F_RelatorioExportar"), nullptr);
}

}  // namespace
