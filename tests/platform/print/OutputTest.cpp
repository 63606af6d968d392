/*
 * Writes PDF and xlsx files and reads them back with command-line tools, so the checks rest on
 * what another program finds in the file. Each test writes into its own folder, and capture turns
 * the output of pdftotext, pdfinfo or unzip into a string to search. A writer must have finished
 * its file before capture runs, which for a spreadsheet means after save. The failure cases aim at
 * a folder that does not exist and expect a PrintError.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Rows.h"
#include "platform/print/PdfWriter.h"
#include "platform/print/Report.h"
#include "platform/print/SpreadsheetWriter.h"

namespace {

namespace fs = std::filesystem;
using namespace print;

// A fresh folder per test, removed afterwards.
class OutputTest : public ::testing::Test {
  protected:
    // The process id and the test name keep parallel runs apart; removing the folder first clears
    // what an interrupted run with the same id may have left.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("print-output-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs a reading tool on a file we wrote; the path is ours and quoted.
    static std::string capture(const std::string& command) {
        // Only standard output is collected and the exit status is dropped, so a tool that is
        // absent or fails yields an empty or partial text and the caller's search fails.
        std::string out;
        // pclose runs on every way out and waits for the tool to end; unique_ptr does not call it
        // for a null pipe.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe) return out;
        std::array<char, 4096> buffer{};
        while (const auto n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
            out.append(buffer.data(), n);
        return out;
    }

    fs::path folder_;
};

TEST_F(OutputTest, ReportRenderedToPdfReadsBackWithItsTexts) {
    printtest::TableRows rows({"CODIGO", "NOME"},
                              {{"1", "Açougue São João"}, {"2", "Frigorífico Ômega"}});
    Report report;
    report.title = "Relação";
    report.clock = [] { return printtest::kPrintMoment; };
    ReportItem title;
    title.caption = "Relação Inconsistências Contabilização";
    title.width = 190;
    title.alignment = Alignment::Right;
    title.font.bold = true;
    report.pageHeader.height = 8;
    report.pageHeader.add(title);
    ReportItem code;
    code.kind = ItemKind::Field;
    code.field = "CODIGO";
    code.width = 20;
    code.alignment = Alignment::Right;
    // The copy brings over the Field kind, so only the source field, position, width and alignment
    // need setting again.
    ReportItem name = code;
    name.field = "NOME";
    name.left = 30;
    name.width = 100;
    name.alignment = Alignment::Left;
    report.detail.height = 5;
    report.detail.add(code);
    report.detail.add(name);
    // The report is given a pointer, so the rows must live until generate has run.
    report.setRows(&rows);

    const fs::path pdf = folder_ / "relatorio.pdf";
    writePdf(report.generate(), pdf);

    // The final `-` sends the text to standard output. The accented letters must come back as the
    // same UTF-8 bytes for the searches to match.
    const std::string text = capture("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("Relação Inconsistências Contabilização"), std::string::npos) << text;
    EXPECT_NE(text.find("Açougue São João"), std::string::npos) << text;
    EXPECT_NE(text.find("Frigorífico Ômega"), std::string::npos) << text;
}

// The writer places a right-aligned or centred text by the width of the face it draws it in: read
// back with the face's own metrics, the text ends at its box's right edge or stands in its middle.
TEST_F(OutputTest, PdfAlignsTextsByTheWidthsOfTheFaceItDrawsThemIn) {
    struct Caso {
        const char* texto;
        Alignment alinhamento;
        Font fonte;
    };
    // One case per face: regular, bold, italic and monospaced. Widths measured with another face
    // would shift the text away from its edge or centre.
    const Caso casos[] = {{"Volumes", Alignment::Right, {.size = 9}},
                          {"Relatório de Estoque", Alignment::Right, {.size = 14, .bold = true}},
                          {"Produção", Alignment::Center, {.size = 7, .italic = true}},
                          {"000123", Alignment::Right, {.size = 8, .monospaced = true}}};
    // The box is given in millimetres and pdftotext reports points. The right edge is (50 + 80) *
    // 72 / 25.4 = 368.5 points and the middle 90 * 72 / 25.4 = 255.1.
    constexpr double kLeft = 50, kWidth = 80, kPoints = 72 / 25.4;
    Page page;
    double top = 20;
    for (const Caso& c : casos) {
        page.items.push_back(TextItem{.left = kLeft,
                                      .top = top,
                                      .width = kWidth,
                                      .height = 6,
                                      .text = c.texto,
                                      .font = c.fonte,
                                      .alignment = c.alinhamento});
        // Wide vertical steps keep the texts on separate lines in the tool's output.
        top += 20;
    }
    const fs::path pdf = folder_ / "alinhados.pdf";
    writePdf(Document{"alinhados", {page}}, pdf);

    const std::string boxes = capture("pdftotext -bbox-layout '" + pdf.string() + "' -");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The line that holds the text: its first word's left and its last word's right.
        const std::string first = std::string(c.texto).substr(0, std::string(c.texto).find(' '));
        const auto word = boxes.find(">" + first + "</word>");
        ASSERT_NE(word, std::string::npos) << boxes;
        // Searching backwards from the word finds the opening tag of the line that encloses it.
        const auto line = boxes.rfind("<line ", word);
        ASSERT_NE(line, std::string::npos);
        // Takes the first such attribute at or after the line's tag, which is the line's own and
        // not a word's. The 2 skips `="`, and stod stops at the closing quote.
        auto attribute = [&](const char* name) {
            const auto at = boxes.find(std::string(name) + "=\"", line);
            return std::stod(boxes.substr(at + std::string(name).size() + 2));
        };
        const double left = attribute("xMin"), right = attribute("xMax");
        // The tolerance of 0.5 point is about 0.18 mm.
        if (c.alinhamento == Alignment::Right)
            EXPECT_NEAR(right, (kLeft + kWidth) * kPoints, 0.5);
        else
            EXPECT_NEAR((left + right) / 2, (kLeft + kWidth / 2) * kPoints, 0.5);
    }
}

TEST_F(OutputTest, PdfOfAnEmptyDocumentHasOnePageAndAnUnwritableFileIsAnError) {
    const fs::path pdf = folder_ / "vazio.pdf";
    writePdf(Document{}, pdf);
    const std::string info = capture("pdfinfo '" + pdf.string() + "'");
    const auto pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // The 6 is the length of "Pages:"; stoi skips the blanks that follow.
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
    // The writer does not create the absent folder, it reports the error.
    EXPECT_THROW(writePdf(Document{}, folder_ / "no-such-folder" / "x.pdf"), PrintError);
}

TEST_F(OutputTest, SpreadsheetCellsKeepTheirTypes) {
    const fs::path xlsx = folder_ / "dados.xlsx";
    {
        // Rows and columns count from 0, so (1, 1) is cell B2 and (2, 1) is B3.
        SpreadsheetWriter writer(xlsx, "Relatório");
        writer.writeText(0, 0, "Cliente");
        writer.writeText(0, 1, "Valor");
        writer.writeText(0, 2, "Data");
        writer.writeText(1, 0, "Açougue São João");
        writer.writeNumber(1, 1, 1234.5);
        // 45366 is 15/03/2024 counted in days since 1899-12-30.
        writer.writeDateTime(1, 2, 45366.0);
        writer.writeInteger(2, 1, 42);
        writer.save();
    }
    // An xlsx file is a zip archive; `unzip -p` prints one of its members to standard output.
    const std::string workbook = capture("unzip -p '" + xlsx.string() + "' xl/workbook.xml");
    EXPECT_NE(workbook.find("name=\"Relatório\""), std::string::npos) << workbook;
    const std::string sheet = capture("unzip -p '" + xlsx.string() + "' xl/worksheets/sheet1.xml");
    // Matching the whole cell shows that it has no type attribute, which makes it a number and not
    // a text.
    EXPECT_NE(sheet.find("<c r=\"B2\"><v>1234.5</v></c>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<v>45366</v>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"B3\"><v>42</v></c>"), std::string::npos) << sheet;
    // Texts are kept in a table of their own, and the sheet refers to them by index.
    const std::string strings = capture("unzip -p '" + xlsx.string() + "' xl/sharedStrings.xml");
    EXPECT_NE(strings.find("Açougue São João"), std::string::npos) << strings;
}

TEST_F(OutputTest, UnsavedSpreadsheetWritesNothingAndBadFolderFailsOnSave) {
    {
        // The inner block destroys the writer without a save, and the file must not appear.
        SpreadsheetWriter writer(folder_ / "descartada.xlsx", "x");
        writer.writeText(0, 0, "a");
    }
    EXPECT_FALSE(fs::exists(folder_ / "descartada.xlsx"));

    // Neither the constructor nor writeText reports the absent folder; the error is due at save,
    // where a caller has to expect it.
    SpreadsheetWriter writer(folder_ / "no-such-folder" / "x.xlsx", "x");
    writer.writeText(0, 0, "a");
    EXPECT_THROW(writer.save(), PrintError);
}

}  // namespace
