// Marking rows of a multi-select grid view as a user does with Ctrl+click.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// A four-row in-memory table feeds a grid view on a shown form, and simulated Ctrl+clicks on that
// view are checked against its list of marked rows and against the dataset's current record. The
// fixture leaves multi-select off, so a test turns it on before it expects marks. Rows count from
// 0 and IDs from 1, so row 2 holds ID 3.
class GridMarks : public UiTest {
  protected:
    GridMarks() {
        pedidos.addFieldDef("ID", data::FieldType::Integer);
        pedidos.open();
        for (int i = 1; i <= 4; ++i) {
            pedidos.append();
            pedidos.fieldByName("ID").setAsInteger(i);
            pedidos.post();
        }
        pedidos.first();
        fonte.setDataset(&pedidos);
        form = &ui::createForm<ui::Form>(app, "F_Pedidos");
        view = &form->create<ui::GridTableView>("view_Pedido");
        view->setDataSource(&fonte);
        view->createColumn("view_PedidoID", "ID");
        form->show();
    }

    data::MemTable pedidos;
    data::DataSource fonte;
    ui::Form* form = nullptr;
    ui::GridTableView* view = nullptr;
};

TEST_F(GridMarks, CtrlClickFocusesTheRowAndTogglesOnlyItsMark) {
    view->setMultiSelect(true);
    user.ctrlClick(*view, 2);
    user.ctrlClick(*view, 0);
    EXPECT_EQ(view->selectedRowIndices(), (std::vector<int>{0, 2}));
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 1) << "the last clicked row is focused";
    // A second click on row 2 takes its mark off but still moves the focus there: the marks go
    // from {0, 2} to {0} while the dataset lands on ID 3.
    user.ctrlClick(*view, 2);
    EXPECT_EQ(view->selectedRowIndices(), (std::vector<int>{0}));
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 3);
}

TEST_F(GridMarks, AViewThatDoesNotMarkRowsOrAMissingRowFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(user.ctrlClick(*view, 0), "does not mark rows");
    view->setMultiSelect(true);
    // Four rows are numbered 0 to 3, so 4 is the first number past the end.
    EXPECT_NONFATAL_FAILURE(user.ctrlClick(*view, 4), "has no row 4");
    EXPECT_TRUE(view->selectedRowIndices().empty());
}

}  // namespace
