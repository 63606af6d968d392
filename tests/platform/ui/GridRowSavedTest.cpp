// A grid table view after one row of its dataset is saved: the row changes, comes or goes where it
// stands while the other rows, their marks and the grouped display stay as they were; a filtered
// dataset still has its rows read again.

#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/GridViewData.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

class SavedRows : public UiTest {
  protected:
    SavedRows() {
        pedidos.setName("MainTable");
        pedidos.addFieldDef("ID", data::FieldType::Integer);
        pedidos.addFieldDef("UF", data::FieldType::String, 2);
        pedidos.addFieldDef("VALOR", data::FieldType::Float);
        pedidos.open();
        for (auto [id, uf, valor] :
             {std::tuple{1, "SP", 30.0}, std::tuple{2, "MG", 10.0}, std::tuple{3, "SP", 20.0},
              std::tuple{4, "RS", 5.0}, std::tuple{5, "MG", 1.0}})
            append(id, uf, valor);
        pedidos.first();
        fonte.setDataset(&pedidos);
        form = &ui::createForm<ui::Form>(app, "F_Pedidos");
        view = &form->create<ui::GridTableView>("view_Pedido");
        view->setDataSource(&fonte);
        id = &view->createColumn("view_PedidoID", "ID");
        uf = &view->createColumn("view_PedidoUF", "UF");
        valor = &view->createColumn("view_PedidoVALOR", "VALOR");
        valor->setSummary(ui::SummaryKind::Sum, "0.00");
        view->setMultiSelect(true);
    }

    void append(int codigo, const char* estado, double quantia) {
        pedidos.append();
        pedidos.fieldByName("ID").setAsInteger(codigo);
        pedidos.fieldByName("UF").setAsString(estado);
        pedidos.fieldByName("VALOR").setAsFloat(quantia);
        pedidos.post();
    }
    // Saves `campo` of order `pedido`.
    void save(int pedido, const char* campo, const data::Variant& v) {
        ASSERT_TRUE(pedidos.locate("ID", data::Variant(pedido)));
        pedidos.edit();
        pedidos.fieldByName(campo).setValue(v);
        pedidos.post();
    }
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        for (int r = 0; r < view->rowCount(); ++r) ids.push_back(view->value(r, *id).toInteger());
        return ids;
    }
    std::vector<int> markedIds() const {
        std::vector<int> ids;
        for (int r : view->selectedRowIndices()) ids.push_back(view->value(r, *id).toInteger());
        return ids;
    }
    // What a view reading every row from scratch shows.
    std::vector<int> readAgain() {
        view->refresh();
        return shownIds();
    }

    data::MemTable pedidos;
    data::DataSource fonte;
    ui::Form* form = nullptr;
    ui::GridTableView* view = nullptr;
    ui::GridColumn* id = nullptr;
    ui::GridColumn* uf = nullptr;
    ui::GridColumn* valor = nullptr;
};

// Marks end when the rows are read again, so marks that outlive posts, inserts and deletes show
// that only the saved row was touched.
TEST_F(SavedRows, PostsInsertsAndDeletesChangeOnlyTheirRow) {
    view->selectRow(0, true);
    view->selectRow(2, true);
    const long version = view->rowsVersion();
    save(2, "VALOR", data::Variant(12.5));
    EXPECT_EQ(view->displayText(1, *valor), "12,5");
    EXPECT_EQ(view->footerText(*valor), "68,50");
    EXPECT_EQ(view->rowsVersion(), version) << "a value changed in place";
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 3}));

    pedidos.setRecNo(2);
    pedidos.insert();  // before order 2
    pedidos.fieldByName("ID").setAsInteger(6);
    pedidos.post();
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 6, 2, 3, 4, 5}));
    EXPECT_EQ(view->focusedRowIndex(), 1);
    save(3, "UF", data::Variant("PR"));  // after the insert the saved row is still found by place
    ASSERT_TRUE(pedidos.locate("ID", data::Variant(2)));
    pedidos.remove();
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 6, 3, 4, 5}));
    append(7, "SC", 2);
    pedidos.setRecNo(3);
    pedidos.insert();  // places after a delete follow the dataset's order
    pedidos.fieldByName("ID").setAsInteger(8);
    pedidos.post();
    EXPECT_EQ(markedIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(view->displayText(3, *uf), "PR");
    const std::vector<int> shown = shownIds();
    EXPECT_EQ(shown, readAgain());
    EXPECT_EQ(shown, (std::vector<int>{1, 6, 8, 3, 4, 5, 7}));
}

// A saved row keeps the texts of the values it showed already, but a text given by a handler may
// follow more than its value: it is asked for again.
TEST_F(SavedRows, ASavedRowAsksATextHandlerAgain) {
    std::string prefixo = "UF ";
    pedidos.fieldByName("UF").onGetText = [&](const data::Field& f, bool) {
        return prefixo + f.asString();
    };
    view->refresh();
    EXPECT_EQ(view->displayText(0, *uf), "UF SP");
    prefixo = "Estado ";
    save(1, "VALOR", data::Variant(31.0));
    EXPECT_EQ(view->displayText(0, *uf), "Estado SP");
    EXPECT_EQ(view->displayText(0, *valor), "31");
    EXPECT_EQ(view->displayText(1, *uf), "UF MG") << "a row not saved is not read";
}

TEST_F(SavedRows, ASavedRowMovesWithTheSortAndEntersOrLeavesTheColumnFilter) {
    valor->setSortOrder(ui::SortOrder::Ascending);
    view->selectRow(0, true);  // order 5
    save(5, "VALOR", data::Variant(25.0));
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 2, 3, 5, 1}));
    EXPECT_EQ(markedIds(), (std::vector<int>{5}));

    user.filter(*uf, {"SP"});
    ASSERT_EQ(shownIds(), (std::vector<int>{3, 1}));
    save(4, "UF", data::Variant("SP"));  // comes in at its place in the sort
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 3, 1}));
    save(3, "UF", data::Variant("MG"));  // goes
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 1}));
    pedidos.last();
    pedidos.insert();
    pedidos.fieldByName("ID").setAsInteger(9);
    pedidos.fieldByName("UF").setAsString("RS");
    pedidos.post();  // not shown
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 1}));
    EXPECT_EQ(shownIds(), readAgain());
}

TEST_F(SavedRows, AFilteredDatasetHasItsRowsReadAgain) {
    pedidos.setFilter("VALOR > 5");
    pedidos.setFiltered(true);
    view->selectRow(0, true);
    ASSERT_EQ(shownIds(), (std::vector<int>{1, 2, 3}));
    save(2, "VALOR", data::Variant(1.0));
    EXPECT_EQ(shownIds(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(markedIds().empty());
}

TEST_F(SavedRows, ADetailViewTakesOnlyTheExpandedMastersRows) {
    data::MemTable itens;
    itens.addFieldDef("ID_PEDIDO", data::FieldType::Integer);
    itens.addFieldDef("ITEM", data::FieldType::Integer);
    itens.open();
    data::DataSource dsItens(&itens);
    auto& detalhe = form->create<ui::GridTableView>("view_Itens");
    detalhe.setDataSource(&dsItens);
    detalhe.setMasterKeyFieldNames("ID");
    detalhe.setDetailKeyFieldNames("ID_PEDIDO");
    auto& item = detalhe.createColumn("view_ItensITEM", "ITEM");
    auto& nivel = form->create<ui::GridLevel>("level_Pedido");
    auto& nivelItens = form->create<ui::GridLevel>("level_Itens");
    nivel.setGridView(view);
    nivelItens.setGridView(&detalhe);
    nivel.add(nivelItens);
    view->expandRow(1);  // order 2
    for (auto [pedido, numero] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{2, 2}}) {
        itens.append();
        itens.fieldByName("ID_PEDIDO").setAsInteger(pedido);
        itens.fieldByName("ITEM").setAsInteger(numero);
        itens.post();
    }
    ASSERT_EQ(detalhe.rowCount(), 2);
    EXPECT_EQ(detalhe.value(1, item).toInteger(), 2);
    itens.first();
    itens.edit();
    itens.fieldByName("ID_PEDIDO").setAsInteger(3);  // moved to another order
    itens.post();
    ASSERT_EQ(detalhe.rowCount(), 1);
    EXPECT_EQ(detalhe.value(0, item).toInteger(), 2);
    save(2, "VALOR", data::Variant(11.0));
    EXPECT_TRUE(view->isRowExpanded(1)) << "an expansion outlives its row's save";
}

TEST_F(SavedRows, GroupsFollowASavedValue) {
    ui::GridViewData grupos(*view);
    grupos.setGroupColumns({uf});
    grupos.expandAll();
    ASSERT_EQ(grupos.rowCount(), 8);  // MG, RS, SP and five orders
    save(4, "UF", data::Variant("SP"));
    EXPECT_EQ(grupos.rowCount(), 7);  // RS is gone; SP shows its three orders
    EXPECT_EQ(grupos.groupRecords(grupos.rowCount() - 4).size(), 3u);
}

}  // namespace
