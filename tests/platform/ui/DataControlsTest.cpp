// Data-aware controls over an in-memory table: showing the active row, writing on exit or on
// change, refusing changes that cannot be made, and the exit event after the write.

#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigation.h"
#include "platform/ui/Form.h"
#include "tests/support/ui/UiTest.h"

namespace {

using ui::testing::UiTest;

// Fixture with a two-row table, a data source over it and three bound controls on one form.
// Changes travel both ways: moving in the table refreshes the controls, and leaving a control or
// posting the table carries typed text back. Each test starts on the row ANA in browse state.
class Customers : public UiTest {
  protected:
    Customers() {
        table.setName("MainTable");
        table.addFieldDef("CODIGO", data::FieldType::Integer);
        table.addFieldDef("NOME", data::FieldType::String, 10);
        table.addFieldDef("ATIVO", data::FieldType::String, 1);
        table.addFieldDef("CATEGORIA", data::FieldType::Integer);
        table.open();
        addRow(1, "ANA", "S", 10);
        addRow(2, "BRUNO", "N", 20);
        // Adding rows leaves the last one, BRUNO, active; going back to the first makes ANA the
        // row the controls show once they are bound.
        table.first();
        source.setDataset(&table);

        form = &ui::createForm<ui::Form>(app, "F_Cliente");
        // Created before the other controls, so it comes first in tab order and gets the focus
        // when the form is shown. Several tests rely on that.
        nome = &form->create<ui::DBEdit>("E_Nome");
        nome->setParent(form);
        nome->setDataSource(&source);
        nome->setDataField("NOME");
        codigo = &form->create<ui::DBEdit>("E_Codigo");
        codigo->setParent(form);
        codigo->setDataSource(&source);
        codigo->setDataField("CODIGO");
        ativo = &form->create<ui::DBCheckBox>("C_Ativo");
        ativo->setParent(form);
        ativo->setDataSource(&source);
        ativo->setDataField("ATIVO");
        // These two values translate between field and box: "S" in ATIVO shows as checked, "N" as
        // unchecked, and a click writes the matching one back.
        ativo->setValueChecked("S");
        ativo->setValueUnchecked("N");
    }
    // Appends and posts one complete row. The table must be open, and the new row is the active
    // one afterwards.
    void addRow(int codigo, const char* nome, const char* ativo, int categoria) {
        table.append();
        table.fieldByName("CODIGO").setAsInteger(codigo);
        table.fieldByName("NOME").setAsString(nome);
        table.fieldByName("ATIVO").setAsString(ativo);
        table.fieldByName("CATEGORIA").setAsInteger(categoria);
        table.post();
    }

    // Declared before the source that is given its address. Members are destroyed in reverse
    // order, so the source goes first.
    data::MemTable table;
    data::DataSource source;
    // The form is created through the application and the controls through the form; these
    // pointers only refer to them and free nothing.
    ui::Form* form = nullptr;
    ui::DBEdit* nome = nullptr;
    ui::DBEdit* codigo = nullptr;
    ui::DBCheckBox* ativo = nullptr;
};

TEST_F(Customers, ControlsShowTheActiveRowAndFollowIt) {
    EXPECT_EQ(nome->text(), "ANA");
    EXPECT_TRUE(ativo->isChecked());
    table.next();
    EXPECT_EQ(nome->text(), "BRUNO");
    EXPECT_FALSE(ativo->isChecked());
    // No test sets this limit. It comes from the size of 10 in the definition of NOME.
    EXPECT_EQ(nome->maxLength(), 10);
    table.close();
    // With the table closed there is no active row, so the edit goes blank instead of keeping the
    // last name.
    EXPECT_EQ(nome->text(), "");
}

TEST_F(Customers, AControlFindsItsFieldAgainWhenTheTableIsRedefined) {
    table.close();
    table.clearFieldDefs();
    // The two fields come back in swapped order and NOME with a new size. A control that held on
    // to the old field or its position would now show the wrong column; binding by name finds the
    // right one.
    table.addFieldDef("NOME", data::FieldType::String, 12);
    table.addFieldDef("CODIGO", data::FieldType::Integer);
    table.open();
    table.append();
    table.fieldByName("NOME").setAsString("CARLA");
    table.fieldByName("CODIGO").setAsInteger(3);
    table.post();
    EXPECT_EQ(nome->text(), "CARLA");
    EXPECT_EQ(codigo->text(), "3");
    // The length limit follows the new definition, 12 instead of 10.
    EXPECT_EQ(nome->maxLength(), 12);

    table.close();
    table.clearFieldDefs();
    // NOME is now missing altogether. The edit bound to it must go blank without an error, while
    // the one bound to CODIGO carries on.
    table.addFieldDef("CODIGO", data::FieldType::Integer);
    table.open();
    table.append();
    table.fieldByName("CODIGO").setAsInteger(4);
    table.post();
    EXPECT_EQ(nome->text(), "");
    EXPECT_EQ(codigo->text(), "4");
}

TEST_F(Customers, ANewDisplayFormatIsShownAtOnce) {
    auto& texto = form->create<ui::DBText>("T_Categoria");
    texto.setParent(form);
    texto.setDataSource(&source);
    texto.setDataField("CATEGORIA");
    EXPECT_EQ(texto.caption(), "10");
    // The format is changed on the field and not on the control, with no move between rows; the
    // bound text has to be told and redraw itself.
    table.fieldByName("CATEGORIA").setDisplayFormat("#,##0.00");
    // The picture asks for two decimals, so 10 becomes "10,00". The point in the picture marks the
    // decimal place, and the output uses the comma.
    EXPECT_EQ(texto.caption(), "10,00");
}

TEST_F(Customers, TypingEditsTheRowAndLeavingWritesItBeforeTheExitEvent) {
    std::string seenInExit;
    // Reads the field rather than the control, so it shows whether the write had already happened
    // when the exit event fired.
    nome->onExit.set([&](ui::Component*) { seenInExit = table.fieldByName("NOME").asString(); });
    form->show();  // E_Nome has the focus
    user.type(*nome, "CARLA");
    // The first keystroke puts the table into edit state, but the text stays in the control until
    // it is left or the table is posted.
    EXPECT_EQ(table.state(), data::DatasetState::Edit);
    EXPECT_EQ(table.fieldByName("NOME").asString(), "ANA");  // not written yet
    // Tab moves the focus. Leaving the edit first writes "CARLA" to the field and then runs the
    // exit handler.
    user.press(*form, ui::Key::Tab);
    EXPECT_EQ(seenInExit, "CARLA");
    EXPECT_EQ(table.fieldByName("NOME").asString(), "CARLA");
    table.post();
    EXPECT_EQ(table.fieldByName("NOME").asString(), "CARLA");
}

TEST_F(Customers, APostTakesWhatIsTypedWithoutLeavingTheControl) {
    form->show();
    user.type(*nome, "DORA");
    // The focus is still in the edit, so the post itself has to collect pending text from the
    // bound controls before it stores the row.
    table.post();
    EXPECT_EQ(table.fieldByName("NOME").asString(), "DORA");
    // The pending mark is cleared by the post; otherwise a later exit would write the same text
    // again and reopen the row for editing.
    EXPECT_FALSE(nome->link().isModified());
}

TEST_F(Customers, EscGivesTheFieldBackAndCancelShowsTheOldValue) {
    form->show();
    user.type(*nome, "XX");
    user.press(*form, ui::Key::Escape);
    // The typed text had not reached the field yet, so Esc only needs to read the field's value
    // back into the edit.
    EXPECT_EQ(nome->text(), "ANA");
    user.type(*nome, "YY");
    user.press(*form, ui::Key::Tab);
    // Here Tab has already written "YY" to the field, so Esc in the control could not bring the
    // old value back; only cancelling the row does.
    table.cancel();
    EXPECT_EQ(nome->text(), "ANA");
}

TEST_F(Customers, AValueTheFieldRefusesKeepsTheFocusAndShowsTheError) {
    form->show();
    user.type(*codigo, "abc");
    // Queued before the key press, because the box appears and is answered during that press. Only
    // the typed text has to occur in the message.
    user.expectMessage(ui::MessageKind::Error, "abc", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    user.press(*form, ui::Key::Tab);
    // The failed conversion stops the focus change, so the user stays in the control that needs
    // correcting.
    EXPECT_EQ(form->activeControl(), codigo);
    EXPECT_EQ(codigo->text(), "abc");  // the typed text is not lost
    // Typing through the helper selects the old text first, so the 7 replaces "abc" instead of
    // following it.
    user.type(*codigo, "7");
    user.press(*form, ui::Key::Tab);
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 7);
}

TEST_F(Customers, AReadOnlyControlRefusesTypingWithABeep) {
    nome->setReadOnly(true);
    form->show();
    user.type(*nome, "Z");
    EXPECT_EQ(app.beepCount(), 1);
    // The refusal comes before the table is touched: a read-only control must not put the row into
    // edit state.
    EXPECT_EQ(table.state(), data::DatasetState::Browse);
    EXPECT_EQ(nome->text(), "ANA");
}

TEST_F(Customers, ExitHandlerCanBeTakenOffDefocusedAndRunOnce) {
    // The record-edit forms' way to write the focused edit and run its exit handler exactly once.
    int exits = 0;
    nome->onExit.set([&](ui::Component*) { ++exits; });
    form->show();
    user.type(*nome, "EVA");
    ui::Control* focused = form->activeControl();
    // Keeps the handler so that it can be run by hand and put back after the slot is cleared.
    auto saved = nome->onExit.handler();
    nome->onExit.clear();
    // Taking the focus away writes the pending text. With the slot empty, no exit handler runs
    // during that step.
    form->setActiveControl(nullptr);
    EXPECT_EQ(table.fieldByName("NOME").asString(), "EVA");
    // This is the one counted run, and it comes after the write, so the handler would find the new
    // value in the field.
    saved(nome);
    nome->onExit.set(saved);
    // The handler is back in its slot before the focus returns. Entering a control fires no exit
    // event, so the count stays at one.
    form->setActiveControl(focused);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form->activeControl(), nome);
}

TEST_F(Customers, CheckBoxesWriteTheirValuesOnExitOrAtOnce) {
    form->show();
    // The click toggles the box and also gives it the focus; the field keeps "S" until that focus
    // leaves.
    user.click(*ativo);
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "S");  // written on exit
    user.focus(*nome);
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "N");
    table.post();

    auto& cx = form->create<ui::CxDBCheckBox>("cxAtivo");
    cx.setParent(form);
    cx.setDataSource(&source);
    cx.setDataField("ATIVO");
    cx.setValueChecked("S");
    cx.setValueUnchecked("N");
    EXPECT_EQ(cx.className(), "TcxDBCheckBox");
    // The cx box shows "N" as unchecked at this point, so the click checks it, and it writes "S"
    // without waiting for an exit.
    user.click(cx);
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "S");  // at once
    // A null field shows grayed.
    table.fieldByName("ATIVO").clear();
    // Null matches neither the checked nor the unchecked value, so it needs the third state.
    EXPECT_EQ(cx.state(), ui::CheckState::Grayed);
}

TEST_F(Customers, ComboBoxChoiceByTheUserIsWrittenOnExitWhicheverWayItCame) {
    auto& combo = form->create<ui::DBComboBox>("CB_Ativo");
    combo.setParent(form);
    combo.setItems({"S", "N"});
    combo.setDataSource(&source);
    combo.setDataField("ATIVO");
    std::string trace;
    // Records the table's state at the moment of the event, which proves that the row is opened
    // for editing before the change handler runs.
    combo.onChange.set([&](ui::Component*) {
        trace +=
            table.state() == data::DatasetState::Edit ? "change-in-edit;" : "change-in-browse;";
    });
    form->show();

    user.choose(combo, "N");
    EXPECT_EQ(trace, "change-in-edit;");
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "S");  // not written yet
    user.focus(*nome);
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "N");
    table.post();

    // A typed letter in the list is a choice too, and a post takes it without leaving the combo.
    table.next();
    // The row holds "N". Typing "s" moves to the other item and "n" moves back, so the combo ends
    // on the stored value with a change still marked.
    user.type(combo, "s");
    user.type(combo, "n");
    EXPECT_EQ(combo.text(), "N");
    table.post();
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "N");
    // Nothing may stay pending after the post, although the focus never left the combo.
    EXPECT_FALSE(combo.link().isModified());

    // A read-only combo refuses the choice with a beep and fires nothing.
    combo.setReadOnly(true);
    trace.clear();
    user.choose(combo, "S");
    EXPECT_EQ(app.beepCount(), 1);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(combo.text(), "N");
    EXPECT_EQ(table.state(), data::DatasetState::Browse);

    // Setting the item in code is no user's change: nothing is marked for writing.
    combo.setReadOnly(false);
    // Item 0 is "S", so the combo now shows something other than the field. Leaving it must still
    // write nothing, because only a choice by the user marks the link as modified.
    combo.setItemIndex(0);
    user.focus(*nome);
    EXPECT_EQ(table.state(), data::DatasetState::Browse);
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "N");
}

TEST_F(Customers, RadioGroupShowsTheFieldByItsValuesAndWritesTheChoiceOnExit) {
    auto& grupo = form->create<ui::DBRadioGroup>("RG_Ativo");
    grupo.setParent(form);
    // Captions and stored values are paired by position: "Sim" stands for "S" and "Não" for "N".
    // Both lists have to keep the same order.
    grupo.setItems({"Sim", "Não"});
    grupo.setValues({"S", "N"});
    grupo.setDataSource(&source);
    grupo.setDataField("ATIVO");
    std::string trace;
    grupo.onClick.set(
        [&](ui::Component*) { trace += table.fieldByName("ATIVO").asString() + ";"; });
    form->show();
    EXPECT_EQ(grupo.itemIndex(), 0);
    table.next();  // showing another row fires nothing
    EXPECT_EQ(grupo.itemIndex(), 1);
    EXPECT_EQ(trace, "");

    // The active row is BRUNO with "N". The click handler therefore still reads "N", and "S"
    // arrives only when the group is left.
    user.choose(grupo, "Sim");
    EXPECT_EQ(trace, "N;") << "the click sees the field before the write";
    EXPECT_EQ(table.state(), data::DatasetState::Edit);
    user.focus(*nome);
    EXPECT_EQ(table.fieldByName("ATIVO").asString(), "S");
    table.post();

    // A value outside the list shows no item; a read-only group refuses the choice with a beep.
    table.edit();
    table.fieldByName("ATIVO").setAsString("X");
    // "X" is in neither position of the value list, so the group shows no selection instead of
    // keeping the previous one.
    EXPECT_EQ(grupo.itemIndex(), -1);
    // Drops the "X" and returns to the posted "S", which the read-only check below expects to find
    // unchanged.
    table.cancel();
    grupo.setReadOnly(true);
    trace.clear();
    user.choose(grupo, "Não");
    EXPECT_EQ(app.beepCount(), 1);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(grupo.value(), "S");
    EXPECT_EQ(table.state(), data::DatasetState::Browse);
}

TEST_F(Customers, LookupComboBoxShowsTheListTextAndWritesTheKeyAtOnce) {
    data::MemTable categorias;
    categorias.addFieldDef("ID", data::FieldType::Integer);
    categorias.addFieldDef("DESCRICAO", data::FieldType::String, 20);
    categorias.open();
    // The keys 10 and 20 are the CATEGORIA values of the two customer rows, so each customer has a
    // matching list entry.
    for (auto [id, text] : {std::pair{10, "Varejo"}, std::pair{20, "Atacado"}}) {
        categorias.append();
        categorias.fieldByName("ID").setAsInteger(id);
        categorias.fieldByName("DESCRICAO").setAsString(text);
        categorias.post();
    }
    data::DataSource list(&categorias);
    auto& lookup = form->create<ui::DBLookupComboBox>("L_Categoria");
    lookup.setParent(form);
    lookup.setListSource(&list);
    // The key field is the list column compared with CATEGORIA, and the list field is the column
    // shown. For ANA, 10 finds the entry "Varejo".
    lookup.setKeyField("ID");
    lookup.setListField("DESCRICAO");
    lookup.setDataSource(&source);
    lookup.setDataField("CATEGORIA");
    EXPECT_EQ(lookup.text(), "Varejo");
    ASSERT_EQ(lookup.items().size(), 2u);
    EXPECT_EQ(lookup.items()[1].second, "Atacado");
    form->show();
    user.choose(lookup, "Atacado");
    EXPECT_EQ(table.state(), data::DatasetState::Edit);
    // The key is written as soon as the choice is made; there is no focus change between the
    // choice and this check.
    EXPECT_EQ(table.fieldByName("CATEGORIA").asInteger(), 20);
    EXPECT_EQ(lookup.text(), "Atacado");
    // A text that is not in the list has no key to write, so it throws instead of clearing the
    // field.
    EXPECT_THROW(lookup.chooseText("Nenhum"), ui::Error);
    lookup.setReadOnly(true);
    // A read-only lookup answers false rather than throwing, and the field keeps its 20.
    EXPECT_FALSE(lookup.chooseKey(data::Variant(10)));
    EXPECT_EQ(table.fieldByName("CATEGORIA").asInteger(), 20);
}

TEST_F(Customers, DateEditReadsAndWritesTheShortDateFormat) {
    auto& date = form->create<ui::DateEdit>("D_Entrega");
    // A date is a count of days from 30/12/1899. The first of January 2024 is 45292, and 74 days
    // later gives 45366, the 15th of March.
    date.setDate(data::DateTime{45366.0});
    EXPECT_EQ(date.text(), "15/03/2024");
    EXPECT_EQ(date.date()->days, 45366.0);
    date.setText("31/02/2024");
    // February has no 31st day. The text yields no date at all instead of rolling over into March.
    EXPECT_FALSE(date.date().has_value());
    date.setDate(std::nullopt);
    EXPECT_EQ(date.text(), "");
}

TEST_F(Customers, TheNavigatorActsOnlyWhereItsButtonsMakeSense) {
    auto& nav = form->create<ui::DBNavigator>("DBNavigator1");
    nav.setParent(form);
    nav.setDataSource(&source);
    // First is left out of this set, so it counts as disabled and can't be clicked.
    nav.setVisibleButtons({ui::NavigateButton::Insert, ui::NavigateButton::Delete,
                           ui::NavigateButton::Next, ui::NavigateButton::Post,
                           ui::NavigateButton::Cancel});
    EXPECT_FALSE(nav.isButtonEnabled(ui::NavigateButton::First));  // hidden
    EXPECT_FALSE(nav.isButtonEnabled(ui::NavigateButton::Post));   // nothing being edited
    nav.clickButton(ui::NavigateButton::Next);
    EXPECT_EQ(table.fieldByName("CODIGO").asInteger(), 2);
    // The table has two rows and the second is active, so there is nowhere to go.
    EXPECT_FALSE(nav.isButtonEnabled(ui::NavigateButton::Next));  // on the last row

    std::string trace;
    // The handler receives the button, which lets one slot serve them all; it has to run before
    // the insert takes place.
    nav.beforeAction.set([&](ui::Component*, ui::NavigateButton b) {
        if (b == ui::NavigateButton::Insert) trace += "before-insert;";
    });
    nav.clickButton(ui::NavigateButton::Insert);
    EXPECT_EQ(trace, "before-insert;");
    EXPECT_EQ(table.state(), data::DatasetState::Insert);
    nav.clickButton(ui::NavigateButton::Cancel);
    // Cancelling the insert discards the new row, which was never posted, so the count is back at
    // two.
    EXPECT_EQ(table.recordCount(), 2);

    // The answer is queued before the click because the confirmation is asked during it. Cancel
    // has to leave the row in place.
    user.expectMessage(ui::MessageKind::Confirmation, "Delete record?", ui::ModalResult::Cancel);
    nav.clickButton(ui::NavigateButton::Delete);
    EXPECT_EQ(table.recordCount(), 2);
    user.expectMessage(ui::MessageKind::Confirmation, "Delete record?", ui::ModalResult::OK);
    nav.clickButton(ui::NavigateButton::Delete);
    EXPECT_EQ(table.recordCount(), 1);
}

}  // namespace
