// In-place editing of a grid view's cells, as the user types: number editors and their
// validation, Enter to the next cell, posting, the new-item row, button editors and the focus
// events.

#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// Gives each test a shown form with a grid over a two-record table in memory, plus an edit outside
// the grid that can take the focus away. Tests type through the user object and then compare the
// view with the dataset, because an edit can sit in the editor, in the field or in the posted
// record.
class CellEditing : public UiTest {
  protected:
    CellEditing() {
        itens.addFieldDef("PRODUTO", data::FieldType::String, 20);
        itens.addFieldDef("QUANTIDADE", data::FieldType::Float);
        itens.addFieldDef("PESO", data::FieldType::Float);
        itens.open();
        for (auto [produto, qtd, peso] :
             {std::tuple{"Picanha", 1.0, 10.0}, std::tuple{"Alcatra", 2.0, 20.0}}) {
            itens.append();
            itens.fieldByName("PRODUTO").setAsString(produto);
            itens.fieldByName("QUANTIDADE").setAsFloat(qtd);
            itens.fieldByName("PESO").setAsFloat(peso);
            itens.post();
        }
        // Appending leaves the cursor on the last record. Tests that read a field directly expect
        // the first one, Picanha, with quantity 1 and weight 10.
        itens.first();
        dsItens.setDataset(&itens);
        form = &ui::createForm<ui::Form>(app, "F_Itens");
        auto& grid = form->create<ui::Grid>("cxGrid1");
        grid.setParent(form);
        auto& other = form->create<ui::Edit>("E_Outro");
        other.setParent(form);
        view = &form->create<ui::GridTableView>("cxGridTV");
        view->setDataSource(&dsItens);
        produto = &view->createColumn("cxProduto", "PRODUTO");
        quantidade = &view->createColumn("cxQuantidade", "QUANTIDADE");
        peso = &view->createColumn("cxPeso", "PESO");
        // The argument is the number of decimals kept: with 3, a typed 1,23456 is stored as 1.235.
        quantidade->setNumberEditor(3);
        peso->setNumberEditor(2);
        // Read-only by default, so Enter has a column to pass over; the new-item test turns
        // editing back on.
        produto->setEditable(false);
        view->setEditing(true);
        auto& level = form->create<ui::GridLevel>("cxGridLevel1");
        level.setGridView(view);
        grid.addLevel(level);
        form->show();
    }

    // Record numbers start at 1 while the view's row indexes start at 0. The call moves the
    // dataset's cursor and leaves it there, so later direct field reads come from that record.
    double quantidadeOf(int recNo) {
        itens.setRecNo(recNo);
        return itens.fieldByName("QUANTIDADE").asFloat();
    }

    data::MemTable itens;
    // Declared after the table it points to, so it is destroyed before it.
    data::DataSource dsItens;
    ui::Form* form = nullptr;
    ui::GridTableView* view = nullptr;
    ui::GridColumn* produto = nullptr;
    ui::GridColumn* quantidade = nullptr;
    ui::GridColumn* peso = nullptr;
};

// The letter x is dropped while typing and the comma is the decimal mark. The validate handler
// gets the text before rounding, "1,23456", and the field then holds 1.235.
TEST_F(CellEditing, NumberEditorValidatesRoundsAndPostsOnLeavingTheRow) {
    std::vector<std::tuple<std::string, bool, std::string>> validated;
    quantidade->onValidate = [&](ui::GridColumn&, std::string& text, bool& error,
                                 std::string& errorText) {
        validated.emplace_back(text, error, errorText);
    };
    user.typeIntoCell(*view, 0, *quantidade, "1x,23456\n");

    ASSERT_EQ(validated.size(), 1u);
    EXPECT_EQ(validated[0], std::make_tuple(std::string("1,23456"), false, std::string()));
    EXPECT_FALSE(view->isEditingCell());
    EXPECT_EQ(itens.state(), data::DatasetState::Edit) << "the row waits until the user leaves it";
    EXPECT_DOUBLE_EQ(itens.fieldByName("QUANTIDADE").asFloat(), 1.235);

    // Types nothing; the call is there to move the focus to another row, which posts the edited
    // one.
    user.typeIntoCell(*view, 1, *peso, "");
    EXPECT_EQ(itens.state(), data::DatasetState::Browse);
    EXPECT_DOUBLE_EQ(quantidadeOf(1), 1.235);
}

// No other row is visited here: Enter alone must bring the dataset back to Browse, unlike in the
// test above.
TEST_F(CellEditing, ImmediatePostWritesTheRowOnLeavingTheCell) {
    quantidade->setImmediatePost(true);
    user.typeIntoCell(*view, 1, *quantidade, "7\n");
    EXPECT_EQ(itens.state(), data::DatasetState::Browse);
    EXPECT_DOUBLE_EQ(quantidadeOf(2), 7.0);
}

TEST_F(CellEditing, ARefusedValueKeepsTheEditorAndTheFieldAsTheyWere) {
    struct Case {
        std::string typed;
        std::string message;
    };
    quantidade->onValidate = [](ui::GridColumn&, std::string& text, bool& error,
                                std::string& errorText) {
        // The handler runs even when the text is not a number, with error already set. Checking it
        // first keeps the standard message for "1,2,3"; only a valid "0" gets the handler's own
        // text.
        if (!error && text == "0") error = true, errorText = "Quantidade inválida.";
    };
    for (const Case& c :
         {Case{"1,2,3\n", "'1,2,3' is not a valid number"}, Case{"0\n", "Quantidade inválida."}}) {
        SCOPED_TRACE(c.typed);
        user.expectMessage(ui::MessageKind::Error, c.message);
        user.typeIntoCell(*view, 0, *quantidade, c.typed);
        EXPECT_TRUE(view->isEditingCell());
        // The typed text without its final Enter must still be in the editor, so the user can
        // correct it.
        EXPECT_EQ(view->editText(), c.typed.substr(0, c.typed.size() - 1));
        EXPECT_DOUBLE_EQ(itens.fieldByName("QUANTIDADE").asFloat(), 1.0);
        // Closes the refused editor so the second case starts with a fresh one and the field still
        // at 1.
        user.press(*form, ui::Key::Escape);
        EXPECT_FALSE(view->isEditingCell());
    }
}

TEST_F(CellEditing, EnterGoesToTheNextEditableCellThenTheNextRow) {
    view->setGoToNextCellOnEnter(true);
    // 3 goes to the quantity of row 0 and Enter moves to its weight; 4 goes there and Enter moves
    // to the quantity of row 1; 5 goes there and the focus ends on that row's weight.
    user.typeIntoCell(*view, 0, *quantidade, "3\n4\n5\n");
    EXPECT_EQ(view->focusedRowIndex(), 1);
    EXPECT_EQ(view->focusedColumn(), peso) << "the read-only product column is passed over";
    EXPECT_DOUBLE_EQ(quantidadeOf(1), 3.0);
    // Reads the first record's weight, because quantidadeOf(1) on the line before left the cursor
    // there.
    EXPECT_DOUBLE_EQ(itens.fieldByName("PESO").asFloat(), 4.0);
    EXPECT_DOUBLE_EQ(quantidadeOf(2), 5.0);
}

TEST_F(CellEditing, LeavingTheGridPostsTheEditorAndAHandlerPutsTheUserBack) {
    quantidade->onValidate = [&](ui::GridColumn& column, std::string& text, bool& error,
                                 std::string& errorText) {
        if (text != "9") return;
        error = true, errorText = "Acima do saldo.";
        // Moves the focus from inside the validation, while the user is already on the way to the
        // other edit. The grid must keep the focus and the editor must stay open.
        column.view()->focusCell(0, column);
    };
    user.typeIntoCell(*view, 0, *quantidade, "8");
    // No Enter was typed, so leaving the grid is what writes 8 to the field.
    user.focus(form->get<ui::Edit>("E_Outro"));
    EXPECT_DOUBLE_EQ(itens.fieldByName("QUANTIDADE").asFloat(), 8.0);

    user.expectMessage(ui::MessageKind::Error, "Acima do saldo.");
    user.typeIntoCell(*view, 1, *quantidade, "9");
    user.focus(form->get<ui::Edit>("E_Outro"));
    EXPECT_TRUE(view->grid()->isFocused());
    EXPECT_TRUE(view->isEditingCell());
}

TEST_F(CellEditing, TheNewItemRowAppendsARowPostedWhenTheUserLeavesIt) {
    view->setNewItemRowVisible(true);
    view->setGoToNextCellOnEnter(true);
    produto->setEditable(true);
    // Row -1 is the new-item row. Two Enters lead from product to quantity to weight with the
    // record still in Insert, so the row count stays at 2.
    user.typeIntoCell(*view, -1, *produto, "Cupim\n2\n");
    EXPECT_EQ(itens.state(), data::DatasetState::Insert);
    EXPECT_EQ(view->newItemRowText(*produto), "Cupim");
    EXPECT_EQ(view->rowCount(), 2);

    // Enter on the last column leaves the row: the record is posted, the count becomes 3 and the
    // focus returns to the product cell of an empty new-item row.
    user.press(*form, ui::Key::Enter);
    EXPECT_EQ(itens.state(), data::DatasetState::Browse);
    EXPECT_EQ(view->rowCount(), 3);
    EXPECT_TRUE(view->isNewItemRowFocused());
    EXPECT_EQ(view->focusedColumn(), produto);

    user.typeIntoCell(*view, -1, *produto, "Acém");
    // Two presses are needed: the first closes the open editor and the second drops the record
    // being inserted.
    user.press(*form, ui::Key::Escape);
    user.press(*form, ui::Key::Escape);
    EXPECT_EQ(itens.recordCount(), 3) << "Esc drops the row being typed";
}

TEST_F(CellEditing, FocusEventsButtonEditorRunTimeCaptionAndFormat) {
    std::vector<std::pair<int, int>> rows;
    std::vector<std::string> columns;
    view->onFocusedRecordChanged.set(
        [&](ui::Component*, int from, int to) { rows.emplace_back(from, to); });
    view->onFocusedItemChanged.set([&](ui::Component*, ui::GridColumn*, ui::GridColumn* to) {
        columns.push_back(to != nullptr ? to->name() : "");
    });
    std::string clickedOn;
    produto->setButtonEditor();
    // The handler reads the dataset's current record. Getting "Alcatra" shows that the cursor
    // reached the clicked row before the event fired.
    produto->onButtonClick.set([&](ui::Component*, ui::GridColumn&) {
        clickedOn = itens.fieldByName("PRODUTO").asString();
    });
    user.clickCellButton(*view, 1, *produto);
    EXPECT_EQ(clickedOn, "Alcatra");
    // Typing nothing just moves the focus back to row 0, which gives the second pair, {1, 0}.
    user.typeIntoCell(*view, 0, *peso, "");
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(columns, (std::vector<std::string>{"cxProduto", "cxPeso"}));

    peso->setCaption("Peso 2");
    // Three fixed decimals and a literal suffix: 20 is shown as "20,000 kg", where the comma is
    // the decimal mark.
    peso->setDisplayFormat(",0.000 kg");
    EXPECT_EQ(peso->caption(), "Peso 2");
    EXPECT_EQ(view->displayText(1, *peso), "20,000 kg");
}

// Tries the two ways of refusing one after the other. The handler is removed before editing is
// switched off, so the second attempt depends on the view's setting alone.
TEST_F(CellEditing, AViewWithoutEditingOrARefusingHandlerTakesNoTyping) {
    bool asked = false;
    view->onEditing = [&](ui::GridTableView&, ui::GridColumn&, bool& allow) {
        asked = true;
        allow = false;
    };
    user.typeIntoCell(*view, 0, *quantidade, "5");
    EXPECT_TRUE(asked);
    view->onEditing = nullptr;
    view->setEditing(false);
    user.typeIntoCell(*view, 0, *quantidade, "5");
    EXPECT_FALSE(view->isEditingCell());
    EXPECT_EQ(itens.state(), data::DatasetState::Browse);
}

}  // namespace
