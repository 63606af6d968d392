/*
 * Builds reports in memory and checks the pages that generate returns. Bands hold items, a
 * TableRows supplies the rows, and the resulting Document lists texts and shapes in printing
 * order, which is what the comparisons rely on. A fixed clock keeps the printed date the same on
 * every run. Page arithmetic starts from an A4 sheet with 10 mm margins, which leaves 190 by 277
 * mm.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Rows.h"
#include "platform/print/Report.h"

namespace {

using namespace print;
using printtest::TableRows;

ReportItem label(std::string name, std::string caption, double left, double width = 30) {
    ReportItem item;
    item.name = std::move(name);
    item.caption = std::move(caption);
    item.left = left;
    item.width = width;
    return item;
}

// The same text names the item and the column it reads; it is copied first because the move may
// empty it.
ReportItem field(std::string name, double left, double width = 30) {
    ReportItem item;
    item.kind = ItemKind::Field;
    item.field = name;
    item.name = std::move(name);
    item.left = left;
    item.width = width;
    return item;
}

ReportItem system(SystemValue value, double left) {
    ReportItem item;
    item.kind = ItemKind::SystemField;
    item.system = value;
    item.left = left;
    item.width = 40;
    return item;
}

// Shared by the paging tests. The report returned still points to the caller's rows, so these must
// outlive it.
Report listing(TableRows& rows) {
    Report report;
    report.clock = [] { return printtest::kPrintMoment; };
    report.pageHeader.height = 10;
    report.pageHeader.add(label("titulo", "Listagem de Clientes", 0, 190));
    report.columnHeader.height = 6;
    report.columnHeader.add(label("h1", "Código", 0));
    report.columnHeader.add(label("h2", "Nome", 40));
    report.detail.height = 5;
    report.detail.add(field("CODIGO", 0));
    report.detail.add(field("NOME", 40));
    report.pageFooter.height = 6;
    report.pageFooter.add(label("emissao", "Emissão:", 0));
    report.pageFooter.add(system(SystemValue::PrintDate, 20));
    report.pageFooter.add(label("pagina", "Página:", 150));
    // Added last to the footer, so the page number is the last text on each page.
    report.pageFooter.add(system(SystemValue::PageNumber, 170));
    report.setRows(&rows);
    return report;
}

TEST(Report, BandsRepeatOnEveryPageAndRowsFlowAcrossPages) {
    std::vector<std::vector<std::string>> table;
    for (int i = 1; i <= 120; ++i)
        table.push_back({std::to_string(i), "Cliente " + std::to_string(i)});
    TableRows rows({"CODIGO", "NOME"}, table);
    Report report = listing(rows);

    const Document document = report.generate();

    // 297 - 20 margins - 10 header - 6 column header - 6 footer = 255 mm: 51 rows of 5 mm.
    ASSERT_EQ(document.pages.size(), 3u);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto texts = document.pages[p].texts();
        EXPECT_EQ(texts.front(), "Listagem de Clientes");
        EXPECT_EQ(texts[1], "Código");
        EXPECT_EQ(texts.back(), std::to_string(p + 1)) << "page number of page " << p + 1;
        // The date comes from the report's clock, which is fixed at kPrintMoment.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "15/03/2024"), texts.end());
    }
    const auto first = document.pages[0].texts();
    EXPECT_NE(std::find(first.begin(), first.end(), "Cliente 51"), first.end());
    // Row 52 would need 5 mm more than the 255 available, so the first page ends exactly at row
    // 51.
    EXPECT_EQ(std::find(first.begin(), first.end(), "Cliente 52"), first.end());
    const auto last = document.pages[2].texts();
    EXPECT_NE(std::find(last.begin(), last.end(), "Cliente 120"), last.end());
}

TEST(Report, EmptyRowsStillPrintOnePageWithHeaders) {
    TableRows rows({"CODIGO", "NOME"}, {});
    Report report = listing(rows);
    const Document document = report.generate();
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(document.pages[0].texts().front(), "Listagem de Clientes");

    // The same report can be generated again; with the flag off, no rows means no pages at all,
    // not even the headers.
    report.printIfEmpty = false;
    EXPECT_TRUE(report.generate().pages.empty());
}

TEST(Report, GroupsBreakOnKeyChangeWithHeaderAndFooter) {
    TableRows rows({"UF", "NOME"}, {{"PR", "a"}, {"PR", "b"}, {"SP", "c"}});
    Report report;
    report.clock = [] { return printtest::kPrintMoment; };
    Group group;
    group.keyField = "UF";
    group.header.height = 5;
    group.header.add(field("UF", 0));
    group.footer.height = 5;
    group.footer.add(label("fim", "fim", 0));
    // push_back copies the group, so its bands must be complete by now; later changes to `group`
    // would not reach the report.
    report.groups.push_back(group);
    report.detail.height = 5;
    report.detail.add(field("NOME", 10));
    report.summary.height = 5;
    report.summary.add(label("total", "Total", 0));
    report.setRows(&rows);

    const auto texts = report.generate().pages.at(0).texts();
    // The last group gets its footer although no key change follows it, and the summary comes
    // after that footer.
    EXPECT_EQ(texts, (std::vector<std::string>{"PR", "a", "b", "fim", "SP", "c", "fim", "Total"}));
}

// Sums restart with each group and the summary adds every row; a null counts 0. A field with a
// format prints its number through it. Rectangles are filled boxes; a check box is a square,
// crossed when checked.
TEST(Report, SumsPerGroupFormattedFieldsRectanglesAndCheckBoxes) {
    TableRows rows({"UF", "QTDE"}, {{"PR", "1.5"}, {"PR", "2"}, {"SP", ""}, {"SP", "4"}});
    // Tenfold whole numbers avoid comparing decimals: 1.5 becomes "n15".
    auto numero = [](double v) { return "n" + std::to_string(static_cast<int>(v * 10)); };
    // Starts from a plain field on QTDE and turns it into a sum, so the group footer and the
    // summary add the same column.
    auto soma = [&](std::string name) {
        ReportItem item = field("QTDE", 20);
        item.kind = ItemKind::Sum;
        item.name = std::move(name);
        item.format = numero;
        return item;
    };
    Report report;
    report.clock = [] { return printtest::kPrintMoment; };
    Group group;
    group.keyField = "UF";
    group.header.height = 5;
    ReportItem faixa;
    faixa.kind = ItemKind::Rectangle;
    faixa.width = 50;
    faixa.height = 5;
    faixa.fill = Rgb{225, 225, 225};
    group.header.add(faixa);
    group.footer.height = 5;
    group.footer.add(soma("somaGrupo"));
    report.groups.push_back(group);
    report.detail.height = 5;
    ReportItem quantidade = field("QTDE", 20);
    quantidade.format = numero;
    report.detail.add(quantidade);
    report.summary.height = 5;
    report.summary.add(soma("somaGeral"));
    ReportItem marca;
    marca.kind = ItemKind::CheckBox;
    marca.width = 4;
    marca.height = 3;
    marca.checked = true;
    report.summary.add(marca);
    // The item is changed and added again; the crossed box must stay crossed, so the band has to
    // hold its own copy of the first state.
    marca.checked = false;
    marca.left = 10;
    report.summary.add(marca);
    report.setRows(&rows);

    // Copied out of the temporary document, which is gone at the end of this statement; a
    // reference would dangle.
    const Page page = report.generate().pages.at(0);
    // PR adds 1.5 + 2 to "n35". The null of SP prints as an empty text and not as "n0", SP's sum
    // is 4, and the summary gives 7.5 as "n75".
    EXPECT_EQ(page.texts(),
              (std::vector<std::string>{"n15", "n20", "n35", "", "n40", "n40", "n75"}));
    // Turns the shapes into words in drawing order. The two fills are the group headers. A check
    // box of 4 by 3 mm becomes a square of the smaller side, 3, and the two lines are the cross of
    // the checked one.
    std::vector<std::string> forma;
    for (const PageItem& item : page.items) {
        if (const auto* r = std::get_if<RectItem>(&item))
            forma.push_back(r->fill ? "fill" + std::to_string(r->fill->red)
                                    : "box" + std::to_string(r->width));
        if (std::holds_alternative<LineItem>(item)) forma.push_back("line");
    }
    EXPECT_EQ(forma, (std::vector<std::string>{"fill225", "fill225", "box3.000000", "line", "line",
                                               "box3.000000"}));
}

TEST(Report, MemoGrowsItsBandAndBeforePrintFillsLabels) {
    const std::string longText(400, 'x');
    std::string words;
    for (int i = 0; i < 60; ++i) words += "palavra ";
    TableRows rows({"DESCRICAO"}, {{words}, {"curta"}});
    Report report;
    report.clock = [] { return printtest::kPrintMoment; };
    report.titleBand.height = 5;
    report.titleBand.add(label("empresa", "", 0, 100));
    // Runs before the band prints, so the caption set here replaces the empty one. The item is
    // found by its name, which must match the one given to `label`.
    report.titleBand.beforePrint = [](Band& band) {
        band.find("empresa")->caption = "EMPRESA DEMO";
    };
    ReportItem memo;
    memo.kind = ItemKind::Memo;
    memo.field = "DESCRICAO";
    memo.width = 60;
    report.detail.height = 5;
    report.detail.add(memo);
    report.setRows(&rows);

    const Page page = report.generate().pages.at(0);
    const auto texts = page.texts();
    EXPECT_EQ(texts.front(), "EMPRESA DEMO");
    // The title and "curta" account for two texts, so more than four means that the memo took at
    // least three lines.
    EXPECT_GT(texts.size(), 4u) << "the long memo wraps into several lines";
    // The row after the memo starts below its last line, not 5 mm after the memo's start.
    double lastMemoTop = 0, shortTop = 0;
    for (const auto& item : page.items) {
        // std::get throws on another kind of item; this works because the report prints texts
        // only.
        const auto& text = std::get<TextItem>(item);
        if (text.text.rfind("palavra", 0) == 0) lastMemoTop = std::max(lastMemoTop, text.top);
        if (text.text == "curta") shortTop = text.top;
    }
    EXPECT_GT(shortTop, lastMemoTop);
}

TEST(Report, LandscapeWidensTheBandAndItemsCanBeRemoved) {
    Report report;
    // 210 mm of width less two margins of 10; turned on its side, the sheet gives 297 - 20 = 277.
    EXPECT_DOUBLE_EQ(report.bandWidth(), 190);
    report.orientation = Orientation::Landscape;
    EXPECT_DOUBLE_EQ(report.bandWidth(), 277);
    report.detail.add(label("a", "A", 0));
    report.detail.add(label("b", "B", 10));
    report.detail.remove("a");
    // Removing a name that is not there changes nothing.
    report.detail.remove("missing");
    ASSERT_EQ(report.detail.items.size(), 1u);
    EXPECT_EQ(report.detail.items[0].name, "b");
    // A report without a row source still produces a page.
    const Document document = report.generate();
    EXPECT_DOUBLE_EQ(document.pages.at(0).width, 297);
}

TEST(Report, UnknownFieldAndOversizedBandAreErrors) {
    TableRows rows({"CODIGO"}, {{"1"}});
    Report report;
    report.detail.height = 5;
    report.detail.add(field("NAO_EXISTE", 0));
    report.setRows(&rows);
    // Adding an item with an unknown field is accepted; the error comes when the report asks the
    // rows for its text.
    EXPECT_THROW(report.generate(), PrintError);

    Report tall;
    // 400 mm exceed the 277 mm of an empty page, so starting a new page could never make the band
    // fit, and generate must give up with an error.
    tall.detail.height = 400;
    tall.detail.add(label("x", "x", 0));
    tall.setRows(&rows);
    EXPECT_THROW(tall.generate(), PrintError);
}

}  // namespace
