// The view filter of a grid table view: column filters set by the user, the rows and marks they
// leave shown, and the filter applied to the dataset and taken off again.

#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// Fills an in-memory table with five orders, shows it through a data source in a grid view, and
// checks what column filters do to both. The scripted user sets the filters. Two readings are then
// compared: one walks the rows of the view, the other walks the dataset itself, so a filter that
// stays in the view can be told from one applied to the table. The dataset may carry a filter
// expression of its own, and the two kinds of filtering have to combine and come apart again
// without loss.
class FilteredOrders : public UiTest {
  protected:
    FilteredOrders() {
        pedidos.setName("MainTable");
        pedidos.addFieldDef("ID", data::FieldType::Integer);
        pedidos.addFieldDef("UF", data::FieldType::String, 2);
        pedidos.addFieldDef("VALOR", data::FieldType::Float);
        pedidos.open();
        // UF repeats (SP and MG twice) and VALOR does not follow ID, so filtering, distinct values
        // and sorting each give a result that differs from the insertion order.
        for (auto [id, uf, valor] :
             {std::tuple{1, "SP", 30.0}, std::tuple{2, "MG", 10.0}, std::tuple{3, "SP", 20.0},
              std::tuple{4, "RS", 5.0}, std::tuple{5, "MG", 1.0}}) {
            pedidos.append();
            pedidos.fieldByName("ID").setAsInteger(id);
            pedidos.fieldByName("UF").setAsString(uf);
            pedidos.fieldByName("VALOR").setAsFloat(valor);
            pedidos.post();
        }
        // Appending leaves the cursor on the last order; the view is bound with the cursor back on
        // order 1.
        pedidos.first();
        fonte.setDataset(&pedidos);
        form = &ui::createForm<ui::Form>(app, "F_Pedidos");
        view = &form->create<ui::GridTableView>("view_Pedido");
        view->setDataSource(&fonte);
        id = &view->createColumn("view_PedidoID", "ID");
        uf = &view->createColumn("view_PedidoUF", "UF");
        valor = &view->createColumn("view_PedidoVALOR", "VALOR");
        valor->setSummary(ui::SummaryKind::Sum, "0.00");
        // Without multiple selection the marks test could not hold two rows at once.
        view->setMultiSelect(true);
    }

    // Reads the ID column by row index, so the result reflects both the filter and the sort order
    // of the view.
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        for (int r = 0; r < view->rowCount(); ++r) ids.push_back(view->value(r, *id).toInteger());
        return ids;
    }
    // Walks the cursor, so it sees just the records the dataset lets through, in dataset order. It
    // is not const because it moves the cursor and leaves it at the end.
    std::vector<int> datasetIds() {
        std::vector<int> ids;
        for (pedidos.first(); !pedidos.eof(); pedidos.next())
            ids.push_back(pedidos.fieldByName("ID").asInteger());
        return ids;
    }

    data::MemTable pedidos;
    data::DataSource fonte;
    ui::Form* form = nullptr;
    ui::GridTableView* view = nullptr;
    ui::GridColumn* id = nullptr;
    ui::GridColumn* uf = nullptr;
    ui::GridColumn* valor = nullptr;
};

TEST_F(FilteredOrders, TheUserFiltersColumnsAndTheViewShowsTheirRowsInItsOrder) {
    // Each value is offered once, in alphabetical order, although SP and MG occur twice.
    EXPECT_EQ(view->filterTexts(*uf), (std::vector<std::string>{"MG", "RS", "SP"}));
    valor->setSortOrder(ui::SortOrder::Descending);
    // The order of the chosen values has no effect: the rows follow VALOR descending, 30, 20, 10,
    // 1, which gives orders 1, 3, 2, 5.
    user.filter(*uf, {"SP", "MG"});
    EXPECT_TRUE(view->isFiltered());
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 3, 2, 5}));
    // 30 + 20 + 10 + 1 = 61. Order 4 with its 5.00 is hidden and stays out; the sum over the whole
    // table would be 66.
    EXPECT_EQ(view->footerText(*valor), "61,00");  // footers sum the rows shown

    user.filter(*valor, {"10"});  // a second column narrows further
    EXPECT_EQ(shownIds(), (std::vector<int>{2}));
    // The values offered for UF shrink with the filter on VALOR: order 2 is the one row left, and
    // it is MG.
    EXPECT_EQ(view->filterTexts(*uf), (std::vector<std::string>{"MG"}));
    // An empty choice drops the filter of this column alone; the one on UF still holds.
    user.filter(*valor, {});
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 3, 2, 5}));

    // Reading the rows again (a change of the dataset) keeps the filter.
    pedidos.last();
    pedidos.prior();  // order 4, RS
    pedidos.edit();
    pedidos.fieldByName("UF").setAsString("SP");
    pedidos.post();
    // Order 4 now passes as SP, and its 5.00 places it between 10 and 1.
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 3, 2, 4, 5}));
    view->clearFilter();
    EXPECT_FALSE(view->isFiltered());
    EXPECT_EQ(view->rowCount(), 5);
}

TEST_F(FilteredOrders, MarksStayOnTheRowsStillShown) {
    view->selectRow(0, true);  // 1, SP
    view->selectRow(1, true);  // 2, MG
    user.filter(*uf, {"MG", "RS"});
    // An assertion that stops the test, since the indices checked next mean something only for
    // these rows.
    ASSERT_EQ(shownIds(), (std::vector<int>{2, 4, 5}));
    // The mark follows the record, not the position: order 2 moves from row 1 to row 0.
    EXPECT_EQ(view->selectedRowIndices(), (std::vector<int>{0}));
    view->clearFilter();
    EXPECT_EQ(view->selectedRowIndices(), (std::vector<int>{1}));  // hidden rows lost their mark
}

TEST_F(FilteredOrders, TheFilterAppliedToTheDatasetAndTakenOff) {
    user.filter(*uf, {"MG"});
    view->applyFilterToDataset();
    EXPECT_TRUE(view->isFilterAppliedToDataset());
    EXPECT_EQ(datasetIds(), (std::vector<int>{2, 5}));
    EXPECT_EQ(shownIds(), (std::vector<int>{2, 5}));
    view->removeFilterFromDataset();
    // The dataset had no filtering before, so none may be left behind.
    EXPECT_FALSE(pedidos.isFiltered());
    EXPECT_EQ(datasetIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(shownIds(), (std::vector<int>{2, 5}));  // the view keeps its own filter
}

TEST_F(FilteredOrders, TheDatasetsOwnFilteringKeepsApplyingAndComesBack) {
    pedidos.setFilter("VALOR > 1");
    pedidos.setFiltered(true);
    user.filter(*uf, {"MG", "RS"});
    // Order 5 is MG, but its VALOR of 1 fails the dataset's own expression before the view
    // filters.
    ASSERT_EQ(shownIds(), (std::vector<int>{2, 4}));
    // Both conditions must now hold in the dataset; the view's filter may not replace the
    // expression already there.
    view->applyFilterToDataset();
    EXPECT_EQ(datasetIds(), (std::vector<int>{2, 4}));
    view->removeFilterFromDataset();
    EXPECT_TRUE(pedidos.isFiltered());
    EXPECT_EQ(pedidos.filter(), "VALOR > 1");
    EXPECT_EQ(datasetIds(), (std::vector<int>{1, 2, 3, 4}));

    // An expression set but switched off stays off while the view's filter is applied.
    pedidos.setFiltered(false);
    // No order exceeds 100, so the dataset would come out empty if this expression were applied by
    // mistake.
    pedidos.setFilter("VALOR > 100");
    view->applyFilterToDataset();
    // Order 5 is back, because VALOR > 1 no longer applies.
    EXPECT_EQ(datasetIds(), (std::vector<int>{2, 4, 5}));
    view->removeFilterFromDataset();
    EXPECT_FALSE(pedidos.isFiltered());
    EXPECT_EQ(pedidos.filter(), "VALOR > 100");
}

TEST_F(FilteredOrders, FilteringWhileTheDatasetIsEditedIsRefused) {
    // The record stays unposted, which is the state in which filtering is refused.
    pedidos.edit();
    pedidos.fieldByName("VALOR").setAsFloat(2.0);
    user.expectMessage(ui::MessageKind::Error, "View view_Pedido cannot filter while its dataset is being edited");
    user.filter(*uf, {"MG"});
}

}  // namespace
