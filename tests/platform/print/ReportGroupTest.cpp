// Groups that choose their page while printing, groups kept together, a sub-report per parent
// row with its own summary, and the page count.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Rows.h"
#include "platform/print/Report.h"
#include "platform/print/SubReport.h"

namespace {

using namespace print;
using printtest::TableRows;

// The field's name also serves as the item's name. The copy into `field` must come before the
// move, which may leave `name` empty.
ReportItem field(std::string name, double left = 0) {
    ReportItem item;
    item.kind = ItemKind::Field;
    item.field = name;
    item.name = std::move(name);
    item.left = left;
    item.width = 40;
    return item;
}

ReportItem system(std::string name, SystemValue value, double left) {
    ReportItem item;
    item.name = std::move(name);
    item.kind = ItemKind::SystemField;
    item.system = value;
    item.left = left;
    item.width = 20;
    return item;
}

// Numbers the orders from P1, so the prefix "P" picks out their texts.
TableRows orders(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({"P" + std::to_string(i)});
    return TableRows({"PEDIDO"}, rows);
}

// The texts of every page that start with `prefix`, page by page.
std::vector<std::vector<std::string>> textsByPage(const Document& document,
                                                  const std::string& prefix) {
    // A page without a match still gets an empty entry, so an index here is also the page's index
    // in the document.
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : document.pages) {
        pages.emplace_back();
        for (const auto& text : page.texts())
            if (text.starts_with(prefix)) pages.back().push_back(text);
    }
    return pages;
}

TEST(ReportGroup, AHeaderHandlerSetsTheNextGroupsPageTwoOrdersAPage) {
    TableRows rows = orders(5);
    Report report;
    report.setRows(&rows);
    report.groups.push_back({"PEDIDO", {}, {}});
    report.groups[0].header.height = 10;
    report.groups[0].header.add(field("PEDIDO"));
    int onPage = 1;
    // Runs after each group header and decides for the next group. P1 raises onPage to 2 and asks
    // for nothing; P2 raises it to 3, sets newPage and starts the count again at 1, so P3 opens
    // the second page. The flag must be read when the next group starts, not once per report.
    report.groups[0].header.afterPrint = [&](Band&) {
        ++onPage;
        report.groups[0].newPage = onPage >= 3;
        if (onPage >= 3) onPage = 1;
    };

    const Document document = report.generate();

    const std::vector<std::vector<std::string>> expected{{"P1", "P2"}, {"P3", "P4"}, {"P5"}};
    EXPECT_EQ(textsByPage(document, "P"), expected);
}

TEST(ReportGroup, NewPageNeverLeavesTheFirstPageEmpty) {
    TableRows rows = orders(2);
    Report report;
    report.setRows(&rows);
    // The fourth value is newPage. It is set before the first group too, where breaking would
    // leave a blank page in front of P1.
    report.groups.push_back({"PEDIDO", {}, {}, true});
    report.groups[0].header.height = 10;
    report.groups[0].header.add(field("PEDIDO"));

    const std::vector<std::vector<std::string>> expected{{"P1"}, {"P2"}};
    EXPECT_EQ(textsByPage(report.generate(), "P"), expected);
}

// P1 prints 120 mm; P2 a 100 mm header, twelve 10 mm items and a 10 mm footer (230 mm), more than
// the 157 mm left on the first page and less than the 277 mm of an empty one.
class KeptGroups : public ::testing::TestWithParam<bool> {};

TEST_P(KeptGroups, AGroupSplitOnlyWhenNotKept) {
    const bool keep = GetParam();
    std::vector<std::vector<std::string>> table{{"P1", "a"}};
    for (int i = 1; i <= 12; ++i) table.push_back({"P2", "b" + std::to_string(i)});
    TableRows rows({"PEDIDO", "ITEM"}, table);
    Report report;
    report.setRows(&rows);
    // The fourth value is newPage, off here, and the fifth keeps the group together.
    report.groups.push_back({"PEDIDO", {}, {}, false, keep});
    report.groups[0].header.height = 100;
    report.groups[0].header.add(field("PEDIDO"));
    report.groups[0].footer.height = 10;
    report.groups[0].footer.add(field("PEDIDO", 100));
    report.detail.height = 10;
    report.detail.add(field("ITEM", 50));

    const Document document = report.generate();

    // Each footer prints on its group's last row, not on the row that ended the group.
    std::vector<std::string> orderTexts;
    // Joins the pages, since the order of the headers and footers is the same whether or not the
    // group splits.
    for (const auto& page : textsByPage(document, "P"))
        orderTexts.insert(orderTexts.end(), page.begin(), page.end());
    EXPECT_EQ(orderTexts, (std::vector<std::string>{"P1", "P1", "P2", "P2"}));
    const auto first = textsByPage(document, "b");
    ASSERT_EQ(first.size(), 2u);
    // Kept, the 230 mm group moves whole to the second page. Otherwise its header takes 100 of the
    // 157 mm left, the remaining 57 mm hold five items of 10 mm, and seven go to the next page.
    if (keep) {
        EXPECT_TRUE(first[0].empty());
        EXPECT_EQ(first[1].size(), 12u);
    } else {
        EXPECT_EQ(first[0].size(), 5u);
        EXPECT_EQ(first[1].size(), 7u);
    }
}

// Bool() runs the test with false and with true.
INSTANTIATE_TEST_SUITE_P(KeptOrNot, KeptGroups, ::testing::Bool());

// P2 needs 20 + 40 * 10 = 420 mm, more than the 277 mm of an empty page, so moving it would not
// keep it whole. It starts right below P1, which takes 30 mm, although keeping is asked for.
TEST(ReportGroup, AGroupTallerThanAPageFlowsOnFromWhereItIs) {
    std::vector<std::vector<std::string>> table{{"P1", "a"}};
    for (int i = 1; i <= 40; ++i) table.push_back({"P2", "b" + std::to_string(i)});
    TableRows rows({"PEDIDO", "ITEM"}, table);
    Report report;
    report.setRows(&rows);
    report.groups.push_back({"PEDIDO", {}, {}, false, true});
    report.groups[0].header.height = 20;
    report.groups[0].header.add(field("PEDIDO"));
    report.detail.height = 10;
    report.detail.add(field("ITEM", 50));

    const auto pages = textsByPage(report.generate(), "P");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (std::vector<std::string>{"P1", "P2"}));
}

TEST(ReportGroup, ASubReportPrintsTheParentsRowsAndSumsThemAlone) {
    TableRows orderRows({"PEDIDO"}, {{"10"}, {"20"}});
    // Keyed by order number; `at` throws for an order that has no entry.
    const std::map<std::string, std::vector<std::vector<std::string>>> items{
        {"10", {{"Picanha", "2"}, {"Alcatra", "3.5"}}}, {"20", {{"Costela", "7"}}}};
    auto itemRows = std::make_unique<TableRows>(std::vector<std::string>{"PRODUTO", "QTDE"},
                                                std::vector<std::vector<std::string>>{});
    Report report;
    report.setRows(&orderRows);
    report.groups.push_back({"PEDIDO", {}, {}});
    report.groups[0].header.height = 8;
    report.groups[0].header.add(field("PEDIDO"));
    auto sub = std::make_shared<SubReport>();
    // Fills the table for the parent's current row before the sub-report prints. The assignment
    // replaces the contents of the same object, so the pointer in `sub->rows` stays valid, and the
    // new table starts at its first row.
    sub->beforePrint = [&] {
        *itemRows = TableRows({"PRODUTO", "QTDE"}, items.at(orderRows.text("PEDIDO")));
    };
    sub->rows = itemRows.get();
    sub->header.height = 5;
    ReportItem titulo;
    titulo.caption = "Produto";
    sub->header.add(titulo);
    sub->detail.height = 5;
    sub->detail.add(field("PRODUTO"));
    sub->summary.height = 5;
    ReportItem total = field("QTDE", 100);
    // Turns the plain field into a sum over the same column, taken from the sub-report's rows.
    total.kind = ItemKind::Sum;
    // Ten times the value keeps one decimal in a whole number: 2 + 3.5 prints as "TOTAL 55".
    total.format = [](double v) { return "TOTAL " + std::to_string(static_cast<int>(v * 10)); };
    sub->summary.add(total);
    report.detail.subReport = sub;

    const auto texts = report.generate().pages.at(0).texts();

    // The second total is 70, from 7 alone; a sum carried over from order 10 would give 125.
    const std::vector<std::string> expected{"10", "Produto", "Picanha", "Alcatra", "TOTAL 55",
                                            "20", "Produto", "Costela", "TOTAL 70"};
    EXPECT_EQ(texts, expected);
}

TEST(ReportGroup, EveryPageShowsItsNumberAndTheCount) {
    std::vector<std::vector<std::string>> table;
    for (int i = 1; i <= 60; ++i) table.push_back({std::to_string(i)});
    TableRows rows({"N"}, table);
    Report report;
    report.setRows(&rows);
    report.detail.height = 10;
    report.detail.add(field("N"));
    report.pageFooter.height = 6;
    report.pageFooter.add(system("pagina", SystemValue::PageNumber, 150));
    // Added last, so the count is the last text of a page and the number the one before it.
    report.pageFooter.add(system("paginas", SystemValue::PageCount, 170));

    const Document document = report.generate();

    // 277 mm less the 6 mm footer leaves room for 27 rows of 10 mm, so 60 rows make pages of 27,
    // 27 and 6.
    ASSERT_EQ(document.pages.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p) {
        const auto texts = document.pages[p].texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], std::to_string(p + 1));
        // The first page must already show 3, a count that is known only once the rows have been
        // laid out.
        EXPECT_EQ(texts.back(), "3");
    }
}

}  // namespace
