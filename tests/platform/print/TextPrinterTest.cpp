// The text-mode printer: what a job records, its pages as character grids, and its pages as
// monospaced PDF texts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/print/PdfWriter.h"
#include "platform/print/TextPrinter.h"

namespace {

using namespace print;

// Calls take row, column, text and, for ImpF, a style; rows and columns normally count from 1.
TEST(TextPrinterTest, PagesAreGridsWithLaterTextOverEarlier) {
    TextPrinter printer;
    printer.beginJob();
    int newPages = 0;
    // Set after beginJob, so the counter can see only the pages started from here on, here the one
    // from Novapagina.
    printer.setOnNewPage([&] { ++newPages; });
    printer.ImpF(3, 5, "ABCDEF", comp17);
    printer.ImpF(3, 7, "xy", comp17);    // over the earlier text
    printer.ImpF(3, 4, "-  -", normal);  // blanks leave the cells as they were
    printer.Imp(1, 200, "far right");    // past any width
    printer.Novapagina();
    printer.ImpF(0, -2, "ação", comp17 | negrito);  // row 0 and a column left of the page
    EXPECT_EQ(newPages, 1);
    EXPECT_EQ(printer.pageCount(), 2);
    const auto page1 = printer.pageGrid(1);
    ASSERT_EQ(page1.size(), 3u);
    EXPECT_EQ(page1[0], std::string(199, ' ') + "far right");
    EXPECT_EQ(page1[1], "");
    // "ABCDEF" fills columns 5 to 10 and "xy" replaces C and D. Then "-  -" writes columns 4 and
    // 7, putting a dash over the x, while its two blanks leave A and B standing.
    EXPECT_EQ(page1[2], "   -AB-yEF");
    EXPECT_EQ(printer.pageGrid(2),
              (std::vector<std::string>{"ação"}));  // the grid starts at row 0, column -2
    // Below each grid come calls with their position and style. The two in plain comp17 are not
    // listed, and Imp, which is given no style, shows as "padrão".
    EXPECT_EQ(printer.capture(), "--- page 1 ---\n" + std::string(199, ' ') +
                                     "far right\n\n   -AB-yEF\n"
                                     "3,4 [normal] -  -\n1,200 [padrão] far right\n"
                                     "--- page 2 ---\nação\n0,-2 [negrito,comp17] ação\n");
}

TEST(TextPrinterTest, SettingsOutliveJobsAndAccentsCanBeRemoved) {
    TextPrinter printer({44, 136, LinesPerInch::Seis, Pitch::S17cpp, false});
    printer.beginJob();
    // Changed while a job is open; the values must still hold after endJob and another beginJob.
    printer.setSettings({57, 155, LinesPerInch::Oito, Pitch::S20cpp, true});
    printer.Imp(1, 1, "Março São João");
    printer.endJob();
    printer.beginJob();
    EXPECT_EQ(printer.settings(),
              (TextPrinterSettings{57, 155, LinesPerInch::Oito, Pitch::S20cpp, true}));
    // A new job starts with no calls, whereas the settings carry over.
    EXPECT_TRUE(printer.calls().empty());
    printer.Imp(1, 1, "Março São João");
    // The accents are already gone from the recorded call, so they are not merely left out when a
    // page is drawn.
    EXPECT_EQ(printer.calls().at(0).text, "Marco Sao Joao");
}

TEST(TextPrinterTest, DocumentPlacesCellsAtThePitchAndLineSpacing) {
    TextPrinter printer({44, 136, LinesPerInch::Seis, Pitch::S17cpp, false});
    printer.beginJob();
    printer.ImpF(7, 18, "comp17", comp17);
    printer.ImpF(7, 35, "normal", normal);
    // Row 50 and column 300 lie beyond the 44 lines and 136 columns of the settings.
    printer.ImpF(50, 300, "longe", expandido);
    const Document document = printer.document();
    ASSERT_EQ(document.pages.size(), 1u);
    const Page& page = document.pages[0];
    ASSERT_EQ(page.items.size(), 3u);
    const auto& first = std::get<TextItem>(page.items[0]);
    EXPECT_NEAR(first.left, 17 * 25.4 / 17, 1e-9);  // column 18: 17 cells of 1/17 inch
    EXPECT_NEAR(first.top, 6 * 25.4 / 6, 1e-9);     // row 7: 6 lines of 1/6 inch
    // With characters 0.6 of the font size wide, 72 / (17 * 0.6) = 7.06 points gives 17 to the
    // inch. The same rule gives 12 points at 10 cpi and 24 at 5.
    EXPECT_NEAR(first.font.size, 72.0 / (17 * 0.6), 1e-9);
    EXPECT_TRUE(first.font.monospaced);
    EXPECT_NEAR(std::get<TextItem>(page.items[1]).font.size, 12, 1e-9);  // 10 cpi
    EXPECT_NEAR(std::get<TextItem>(page.items[2]).font.size, 24, 1e-9);  // expanded: 5 cpi
    // The page grows to hold the farthest text: nothing is clipped.
    const auto& far = std::get<TextItem>(page.items[2]);
    EXPECT_GE(page.width, far.left + far.width);
    EXPECT_GE(page.height, far.top + far.height);
    // 136 columns at 17 to the inch are 203.2 mm, which the distant text exceeds.
    EXPECT_GT(page.width, 136 * 25.4 / 17);
}

TEST(TextPrinterTest, TheJobWritesAPdfWithItsTexts) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("text-printer-" + std::to_string(::getpid()) + ".pdf");
    TextPrinter printer({44, 136, LinesPerInch::Seis, Pitch::S17cpp, false});
    printer.beginJob();
    printer.ImpF(5, 10, "Guia de Trânsito", normal);
    printer.Novapagina();
    printer.ImpF(2, 2, "segunda página", comp17);
    // The document is taken while the job is still open; endJob is not needed first.
    writePdf(printer.document(), file);
    std::string text;
    {
        // Asking for UTF-8 makes the bytes comparable with the literals below, whatever the
        // locale. Leaving the block closes the pipe and waits for pdftotext, so the file is no
        // longer in use when it is removed.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(
            ::popen(("pdftotext -enc UTF-8 '" + file.string() + "' -").c_str(), "r"), ::pclose);
        ASSERT_TRUE(pipe);
        std::array<char, 4096> buffer{};
        while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
            text.append(buffer.data(), n);
    }
    // Removed before the checks on the text, so a mismatch there leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_NE(text.find("Guia de Trânsito"), std::string::npos) << text;
    EXPECT_NE(text.find("segunda página"), std::string::npos) << text;
}

}  // namespace
