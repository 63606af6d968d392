// The data grid and the grid pack's views: columns, focus, marks, sorting, footers, levels over
// a master-detail pair, and row styles.

#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// Two in-memory tables, three orders and their four items, feed grids and grid views created on a
// form that the fixture makes but does not show. The tests drive the controls through their own
// methods, through keys, or by moving and editing the tables, then compare what is displayed with
// the dataset's current record. Focus and current record are one shared state: moving either moves
// the other, so many checks depend on the calls just before them. Two views become master and
// detail only once their key fields are named and their levels are nested.
class Orders : public UiTest {
  protected:
    Orders() {
        pedidos.setName("MainTable");
        pedidos.addFieldDef("ID", data::FieldType::Integer);
        pedidos.addFieldDef("CLIENTE", data::FieldType::String, 20);
        pedidos.addFieldDef("VALOR", data::FieldType::Float);
        pedidos.open();
        // Neither the names nor the values are in sorted order here, so the dataset's order
        // (Carla, Ana, Bruno) differs from a sort by either column, in either direction for the
        // names.
        for (auto [id, cliente, valor] : {std::tuple{1, "Carla", 30.0}, std::tuple{2, "Ana", 10.0},
                                          std::tuple{3, "Bruno", 20.0}}) {
            pedidos.append();
            pedidos.fieldByName("ID").setAsInteger(id);
            pedidos.fieldByName("CLIENTE").setAsString(cliente);
            pedidos.fieldByName("VALOR").setAsFloat(valor);
            pedidos.post();
        }
        // Appending leaves the table on order 3; the tests count on starting from order 1.
        pedidos.first();
        itens.setName("Q_Itens");
        itens.addFieldDef("ID_PEDIDO", data::FieldType::Integer);
        itens.addFieldDef("ITEM", data::FieldType::Integer);
        itens.addFieldDef("QUANTIDADE", data::FieldType::Float);
        itens.open();
        // Order 2 is the only one with two items, so expanding it gives 2 rows with a quantity sum
        // of 1.5 + 2.25 = 3.75, while orders 1 and 3 give 1 row.
        for (auto [pedido, item, qtd] : {std::tuple{1, 1, 5.0}, std::tuple{2, 1, 1.5},
                                         std::tuple{2, 2, 2.25}, std::tuple{3, 1, 7.0}}) {
            itens.append();
            itens.fieldByName("ID_PEDIDO").setAsInteger(pedido);
            itens.fieldByName("ITEM").setAsInteger(item);
            itens.fieldByName("QUANTIDADE").setAsFloat(qtd);
            itens.post();
        }
        dsPedidos.setDataset(&pedidos);
        dsItens.setDataset(&itens);
        form = &ui::createForm<ui::Form>(app, "F_Pedidos");
    }

    // Members are destroyed in reverse order, so the data sources go before the tables they point
    // to.
    data::MemTable pedidos;
    data::MemTable itens;
    data::DataSource dsPedidos;
    data::DataSource dsItens;
    ui::Form* form = nullptr;
};

TEST_F(Orders, DataGridShowsTheRowsAndMovesWithTheKeys) {
    auto& grid = form->create<ui::DBGrid>("DBGrid1");
    grid.setParent(form);
    grid.setDataSource(&dsPedidos);
    ASSERT_EQ(grid.columnCount(), 3);  // one per field until columns are added
    EXPECT_EQ(grid.column(1).title(), "CLIENTE");
    EXPECT_EQ(grid.rowTexts()[1], (std::vector<std::string>{"2", "Ana", "10"}));
    EXPECT_EQ(pedidos.recNo(), 1);  // reading the rows kept the position

    // The first column added replaces the automatic ones, so after two additions the count is 2,
    // not 5.
    grid.addColumn("CLIENTE", "Cliente", 120);
    grid.addColumn("VALOR", "Valor");
    EXPECT_EQ(grid.columnCount(), 2);
    form->show();
    // Keys are sent to the form, and the grid on it acts on them. Down moves the dataset itself
    // from order 1 to order 2.
    user.press(*form, ui::Key::Down);
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 2);
    user.press(*form, ui::Key::Tab);  // the grid takes Tab to move between its columns
    EXPECT_EQ(grid.selectedIndex(), 1);
    EXPECT_EQ(grid.selectedField()->fieldName(), "VALOR");
    user.press(*form, ui::Key::End, ui::Shift::Ctrl);
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 3);
    // The cell text is that of the current record: Ctrl+End went to order 3, so column 0 reads
    // Bruno.
    EXPECT_EQ(grid.cellText(0), "Bruno");
    EXPECT_THROW(grid.setSelectedIndex(2), ui::Error);
}

TEST_F(Orders, DataGridMarksTitleClicksAndRowStyles) {
    auto& grid = form->create<ui::DBGrid>("DBGrid1");
    grid.setParent(form);
    grid.setDataSource(&dsPedidos);
    // Marking a row is an error until the MultiSelect option is on.
    EXPECT_THROW(grid.setRowSelected(true), ui::Error);
    grid.setOption(ui::GridOption::MultiSelect, true);
    grid.setRowSelected(true);
    pedidos.last();
    grid.setRowSelected(true);
    // Unmarking and marking order 3 again must leave one mark for it: with order 1 the total is 2,
    // not 3.
    grid.setRowSelected(false);
    grid.setRowSelected(true);
    EXPECT_EQ(grid.selectedRows().size(), 2u);
    pedidos.first();
    EXPECT_TRUE(grid.isRowSelected());
    // The dataset stands on order 1, which is marked, so only the mark of order 3 remains.
    pedidos.remove();  // a deleted row's mark goes
    EXPECT_EQ(grid.selectedRows().size(), 1u);

    std::string clicked;
    grid.onTitleClick.set([&](ui::Component*, ui::DBGridColumn& c) { clicked = c.fieldName(); });
    grid.titleClick(1);
    EXPECT_EQ(clicked, "CLIENTE");

    // The handler gets no row number and reads the dataset's current record, so the style returned
    // by cellStyle depends on where the dataset stands. A color left unset stays without a value,
    // which is what the check on Ana (10, not above 15) looks for.
    grid.onDrawStyle = [](ui::DBGrid& g, ui::DBGridColumn&) {
        ui::CellStyle s;
        if (g.dataset()->fieldByName("VALOR").asFloat() > 15) s.fontColor = ui::colors::Red;
        return s;
    };
    pedidos.first();  // Ana, 10
    EXPECT_FALSE(grid.cellStyle(0).fontColor.has_value());
    pedidos.next();  // Bruno, 20
    EXPECT_EQ(grid.cellStyle(0).fontColor, ui::colors::Red);
}

TEST_F(Orders, LevelsShowTheDetailRowsOfAnExpandedMasterRow) {
    auto& grid = form->create<ui::Grid>("cxGrid1");
    grid.setParent(form);
    auto& master = form->create<ui::GridTableView>("cxGridTV");
    master.setDataSource(&dsPedidos);
    master.setKeyFieldNames("ID");
    auto& colId = master.createColumn("cxGridTVID", "ID");
    auto& colCliente = master.createColumn("cxGridTVCLIENTE", "CLIENTE");
    auto& colValor = master.createColumn("cxGridTVVALOR", "VALOR");
    colValor.setSummary(ui::SummaryKind::Sum, "#,##0.00");
    auto& detail = form->create<ui::GridTableView>("cxGridItens");
    detail.setDataSource(&dsItens);
    // The detail view shows the items whose ID_PEDIDO equals the ID of the expanded master row.
    detail.setMasterKeyFieldNames("ID");
    detail.setDetailKeyFieldNames("ID_PEDIDO");
    auto& colQtd = detail.createColumn("cxGridItensQTD", "QUANTIDADE");
    colQtd.setSummary(ui::SummaryKind::Sum, "0.000");
    auto& colItens = detail.createColumn("cxGridItensITEM", "ITEM");
    colItens.setSummary(ui::SummaryKind::Count);
    auto& levelPedidos = form->create<ui::GridLevel>("cxGridLevel1");
    auto& levelItens = form->create<ui::GridLevel>("cxGridLevel2");
    levelPedidos.setGridView(&master);
    levelItens.setGridView(&detail);
    levelPedidos.add(levelItens);
    grid.addLevel(levelPedidos);

    EXPECT_EQ(form->findComponent("cxGridTVCLIENTE"), &colCliente);  // columns belong to the form
    EXPECT_EQ(colId.className(), "TcxGridDBColumn");
    EXPECT_EQ(grid.focusedView(), &master);
    ASSERT_EQ(master.rowCount(), 3);
    // 30 + 10 + 20, written with a decimal comma although the format string uses a point.
    EXPECT_EQ(master.footerText(colValor), "60,00");

    // Expanding a row also moves the master dataset to it, and the detail view then holds that
    // order's items.
    master.expandRow(1);  // order 2
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 2);
    ASSERT_EQ(detail.rowCount(), 2);
    EXPECT_EQ(detail.footerText(colQtd), "3,750");
    EXPECT_EQ(detail.footerValue(colItens).toInteger(), 2);
    // The detail view holds one master row's items at a time, so expanding row 0 replaces the two
    // items of order 2 with the single item of order 1, quantity 5.
    master.expandRow(0);
    EXPECT_EQ(detail.rowCount(), 1);
    EXPECT_EQ(detail.footerText(colQtd), "5,000");

    // Marks on both levels: the master's stay while other rows expand; a detail's belong to the
    // rows of the master row they were made on.
    master.setMultiSelect(true);
    detail.setMultiSelect(true);
    master.selectRow(0, true);
    master.expandRow(1);
    detail.selectRow(1, true);
    EXPECT_EQ(detail.selectedRowIndices(), (std::vector<int>{1}));
    EXPECT_EQ(detail.value(1, colItens).toInteger(), 2);
    // Order 3 has its own item, so the mark made on order 2's second item no longer counts, while
    // the master's mark on row 0 is untouched.
    master.expandRow(2);
    EXPECT_EQ(detail.selectedRowCount(), 0);
    EXPECT_EQ(master.selectedRowIndices(), (std::vector<int>{0}));
}

// A window draws the details of every expanded row: the master rows carry each detail level's
// key (no column needs to show it), and the detail view reads the rows of several keys at once,
// filtered and sorted as its own, leaving its own rows alone.
TEST_F(Orders, SeveralExpandedRowsReadTheirDetailsTogether) {
    auto& master = form->create<ui::GridTableView>("cxGridTV");
    master.setDataSource(&dsPedidos);
    master.createColumn("cxGridTVCLIENTE", "CLIENTE");
    auto& detail = form->create<ui::GridTableView>("cxGridItens");
    detail.setDataSource(&dsItens);
    detail.setMasterKeyFieldNames("ID");
    detail.setDetailKeyFieldNames("ID_PEDIDO");
    auto& colItem = detail.createColumn("cxGridItensITEM", "ITEM");
    auto& colQtd = detail.createColumn("cxGridItensQTD", "QUANTIDADE");
    colQtd.setDisplayFormat("0.00");
    colQtd.setSummary(ui::SummaryKind::Sum, "0.000");
    colQtd.setSortOrder(ui::SortOrder::Descending);
    auto& levelPedidos = form->create<ui::GridLevel>("cxGridLevel1");
    auto& levelItens = form->create<ui::GridLevel>("cxGridLevel2");
    levelPedidos.setGridView(&master);
    levelItens.setGridView(&detail);
    levelPedidos.add(levelItens);  // the master's rows were read before: read again with the key

    EXPECT_TRUE(master.expandedRows().empty());
    // The master shows only CLIENTE, yet row 2 still gives order 3's ID as its key for the detail
    // view.
    EXPECT_EQ(master.masterKeyOf(2, detail).toInteger(), 3);
    master.expandRow(2);
    master.expandRow(1);
    // Rows were expanded as 2, then 1; the list comes back in row order.
    EXPECT_EQ(master.expandedRows(), (std::vector<int>{1, 2}));

    // The result has one list per key asked, in the same order. Key 9 matches no item and gets an
    // empty list rather than being skipped, and the repeated key 2 gets its two rows again.
    const auto lists = detail.rowsOfMasters({data::Variant(2), data::Variant(9), data::Variant(2)});
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 2u);
    // Descending by quantity puts item 2 (2.25) before item 1 (1.5).
    EXPECT_EQ(detail.displayText(lists[0][0], colQtd), "2,25") << "sorted as the view sorts";
    EXPECT_EQ(detail.displayText(lists[0][1], colItem), "1");
    // This footer sums just the rows passed in: 2.25 + 1.5.
    EXPECT_EQ(detail.footerText(colQtd, lists[0]), "3,750");
    EXPECT_TRUE(lists[1].empty());
    EXPECT_EQ(lists[2].size(), 2u) << "a key asked twice";

    // The column filter applies to rows read by key as well: of order 2's two items only item 2
    // passes.
    detail.setColumnFilter(colItem, {"2"});
    EXPECT_EQ(detail.rowsOfMasters({data::Variant(2)}).front().size(), 1u);
    detail.clearFilter();
    master.expandRow(0);
    EXPECT_EQ(detail.rowsOfMasters({data::Variant(3)}).front().size(), 1u);
    // Order 1 was expanded last and has one item of quantity 5; asking for the rows of key 3 in
    // between must not replace it.
    EXPECT_EQ(detail.rowCount(), 1) << "the view keeps the rows of the row expanded last";
    EXPECT_EQ(detail.value(0, colQtd).toFloat(), 5.0);
    master.collapseAllRows();
    EXPECT_TRUE(master.expandedRows().empty());
}

TEST_F(Orders, MarksBelongToRowsAndSurviveSortingByTitleClick) {
    auto& master = form->create<ui::GridTableView>("cxGridTV");
    master.setDataSource(&dsPedidos);
    auto& colCliente = master.createColumn("cxGridTVCLIENTE", "CLIENTE");
    master.createColumn("cxGridTVVALOR", "VALOR");
    // As with the data grid, marking fails until multi-select is turned on.
    EXPECT_THROW(master.selectRow(0, true), ui::Error);
    master.setMultiSelect(true);
    master.selectRow(0, true);  // Carla
    master.selectRow(2, true);  // Bruno
    std::string clicked;
    master.onColumnHeaderClick.set([&](ui::Component*, ui::GridColumn& c) { clicked = c.name(); });
    master.columnHeaderClick(colCliente);
    EXPECT_EQ(clicked, "cxGridTVCLIENTE");
    EXPECT_EQ(colCliente.sortOrder(), ui::SortOrder::Ascending);
    EXPECT_EQ(master.displayText(0, colCliente), "Ana");
    // Ascending order is Ana, Bruno, Carla, so the marks first made on rows 0 and 2 now stand at
    // rows 2 and 1, listed in row order.
    EXPECT_EQ(master.selectedRowIndices(), (std::vector<int>{1, 2}));  // Bruno, Carla
    // A second click on the same header reverses the sort to Carla, Bruno, Ana, which brings the
    // marked rows to 0 and 1.
    master.columnHeaderClick(colCliente);
    EXPECT_EQ(master.displayText(0, colCliente), "Carla");
    EXPECT_EQ(master.selectedRowIndices(), (std::vector<int>{0, 1}));
    colCliente.setSortOrder(ui::SortOrder::None);  // back to the dataset's order
    EXPECT_EQ(master.displayText(1, colCliente), "Ana");

    // Focus follows the dataset both ways.
    master.setFocusedRowIndex(2);
    EXPECT_EQ(pedidos.fieldByName("CLIENTE").asString(), "Bruno");
    pedidos.first();
    EXPECT_EQ(master.displayText(master.focusedRowIndex(), colCliente), "Carla");

    int dbl = -1;
    master.onCellDblClick.set([&](ui::Component*, int row, ui::GridColumn&) { dbl = row; });
    // A double click passes its row to the handler and also focuses that row, so the dataset moves
    // from Carla to Ana.
    master.cellDblClick(1, colCliente);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(pedidos.fieldByName("CLIENTE").asString(), "Ana");
}

TEST_F(Orders, ViewsFollowEditsPostsAndRowStyles) {
    auto& master = form->create<ui::GridTableView>("cxGridTV");
    master.setDataSource(&dsPedidos);
    auto& colValor = master.createColumn("cxGridTVVALOR", "VALOR");
    colValor.setSummary(ui::SummaryKind::Max);
    // This handler is given the row and reads the value through the view, so rows can be styled
    // without moving the dataset.
    master.onGetContentStyle = [](ui::GridTableView& v, int row, ui::GridColumn& c) {
        ui::CellStyle s;
        if (v.value(row, c).toFloat() >= 30) s.bold = true;
        return s;
    };
    EXPECT_EQ(master.contentStyle(0, colValor).bold, true);
    EXPECT_FALSE(master.contentStyle(1, colValor).bold.has_value());
    pedidos.edit();
    pedidos.fieldByName("VALOR").setAsFloat(99);
    // The edit is not posted yet, but the view already shows it.
    EXPECT_EQ(master.value(0, colValor).toFloat(), 99.0);  // the edited row, in place
    pedidos.post();
    pedidos.append();
    pedidos.fieldByName("VALOR").setAsFloat(5);
    pedidos.post();
    EXPECT_EQ(master.rowCount(), 4);
    // The maximum of 99, 10, 20 and 5: the posted edit counts, and the new row does not change it.
    EXPECT_EQ(master.footerText(colValor), "99");
    pedidos.close();
    EXPECT_EQ(master.rowCount(), 0);
    // With no rows left the footer is empty text, not a zero.
    EXPECT_EQ(master.footerText(colValor), "");
}

}  // namespace

namespace {

TEST_F(Orders, CellTextsSetFromCodeLastUntilTheRowsAreReadAgain) {
    auto& view = form->create<ui::GridTableView>("cxGridTV");
    view.setDataSource(&dsPedidos);
    auto& colCliente = view.createColumn("cxGridTVCLIENTE", "CLIENTE");
    auto& colValor = view.createColumn("cxGridTVVALOR", "VALOR");
    view.setCellText(1, colValor, "12,3400");
    view.setCellText(2, colValor, "0,5000");
    EXPECT_EQ(view.displayText(1, colValor), "12,3400");
    // The text set from code replaces the cell's value too, not only its display, and keeps its
    // trailing zeros.
    EXPECT_EQ(view.value(2, colValor).toText(), "0,5000");
    EXPECT_EQ(view.displayText(0, colValor), "30");     // other rows keep the dataset's values
    EXPECT_EQ(view.displayText(1, colCliente), "Ana");  // and so do the row's other cells
    EXPECT_EQ(pedidos.fieldByName("VALOR").asFloat(), 30.0) << "the dataset is not written";
    // Three rows are numbered 0 to 2, so row 3 is refused.
    EXPECT_THROW(view.setCellText(3, colValor, "1"), ui::Error);
    view.refresh();
    EXPECT_EQ(view.displayText(1, colValor), "10");
}

// The view lists its rows by bookmark and reads a cell from its row when something asks for it,
// once: a text given by a handler is read with the rows (it shows what it showed then), a footer
// or a sort reads its own column's values only, and rows moved in the dataset by a row inserted
// before them keep showing their own cells.
TEST_F(Orders, CellsAreReadFromTheirRowsWhenAskedAndKept) {
    int texts = 0;
    pedidos.fieldByName("CLIENTE").onGetText = [&](const data::Field& f, bool) {
        ++texts;
        return "<" + f.value().toText() + ">";
    };
    auto& view = form->create<ui::GridTableView>("cxGridTV");
    view.setDataSource(&dsPedidos);
    auto& colCliente = view.createColumn("cxGridTVCLIENTE", "CLIENTE");
    auto& colValor = view.createColumn("cxGridTVVALOR", "VALOR");
    colValor.setSummary(ui::SummaryKind::Sum);
    // Setting up the view may already have called the handler, so counting restarts to measure the
    // refresh alone.
    texts = 0;
    view.refresh();
    // One call for each of the three rows.
    EXPECT_EQ(texts, 3);
    EXPECT_EQ(view.footerText(colValor), "60");
    colValor.setSortOrder(ui::SortOrder::Descending);
    // Descending by value gives Carla 30, Bruno 20, Ana 10. Sorting and asking twice for the text
    // must not call the handler again, so the count stays at 3.
    EXPECT_EQ(view.displayText(1, colCliente), "<Bruno>");
    EXPECT_EQ(view.displayText(1, colCliente), "<Bruno>");
    EXPECT_EQ(texts, 3);

    colValor.setSortOrder(ui::SortOrder::None);
    pedidos.first();
    // Inserting on the first record puts Dora before Carla and shifts the other rows down by one.
    // The sort was cleared above, so the view must list them in this dataset order.
    pedidos.insert();
    pedidos.fieldByName("ID").setAsInteger(4);
    pedidos.fieldByName("CLIENTE").setAsString("Dora");
    pedidos.fieldByName("VALOR").setAsFloat(40);
    pedidos.post();
    view.refresh();
    std::vector<std::string> shown;
    for (int row = 0; row < view.rowCount(); ++row)
        shown.push_back(view.displayText(row, colCliente) + view.displayText(row, colValor));
    EXPECT_EQ(shown, (std::vector<std::string>{"<Dora>40", "<Carla>30", "<Ana>10", "<Bruno>20"}));
    EXPECT_EQ(view.footerText(colValor), "100");
}

// A check-box column shows checked for its checked value only (null and any other value
// unchecked); a click on a hyperlink cell focuses it and starts the link, other cells do not.
TEST_F(Orders, CheckBoxAndHyperlinkColumns) {
    pedidos.first();
    pedidos.edit();
    // Row 0 now has a null ID, so the three rows cover null, the checked value 2 and the unchecked
    // value 3.
    pedidos.fieldByName("ID").clear();
    pedidos.post();
    auto& view = form->create<ui::GridTableView>("cxGridTV");
    view.setDataSource(&dsPedidos);
    auto& marca = view.createColumn("cxGridTVID", "ID");
    marca.setCheckBox("2", "3");
    marca.setReadOnly(true);
    auto& cliente = view.createColumn("cxGridTVCLIENTE", "CLIENTE");
    auto& valor = view.createColumn("cxGridTVVALOR", "VALOR");
    cliente.setHyperLink();
    std::vector<std::string> links;
    // The handler reads the dataset's current record, so getting Ana below also shows that the
    // click moved the focus to row 1 before the link started.
    cliente.onStartClick.set(
        [&](ui::Component*) { links.push_back(pedidos.fieldByName("CLIENTE").asString()); });
    EXPECT_EQ((std::vector<bool>{view.isCellChecked(0, marca), view.isCellChecked(1, marca),
                                 view.isCellChecked(2, marca)}),
              (std::vector<bool>{false, true, false}));
    // VALOR was not made a check-box column, so asking for its checked state is an error.
    EXPECT_THROW(view.isCellChecked(0, valor), ui::Error);
    // This cell is no hyperlink: the click moves the focus to row 2 but adds nothing to the links,
    // which is why the final list holds only Ana.
    view.cellClick(2, valor);
    EXPECT_EQ(view.focusedRowIndex(), 2);
    view.cellClick(1, cliente);
    EXPECT_EQ(view.focusedColumn(), &cliente);
    EXPECT_EQ(links, std::vector<std::string>{"Ana"});
}

}  // namespace
