// A small record screen written the way the system's screens are, driven end to end by the
// scripted user against the stand-in database: the shape of system forms and of their tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/erpdb/Database.h"
#include "platform/ui/Builder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Translation.h"
#include "support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace {

// Runs a small category form against a test database, from key press to stored row. The form loads
// its rows into a query with cached updates, the data-aware controls edit the current row, and a
// save posts, applies and commits in that order. Shortcuts reach menu items that click the tool
// bar buttons, so both ways share one handler. Leaving the form goes through a close query that
// asks when changes are unsaved. The tests queue the script and the expected messages first,
// because showModal returns only once the form has closed, and then read the table back.
constexpr const char* kSchema = R"(
CREATE TABLE QUARN_VEN.UI_CATEGORIA (
  ID NUMBER(9) NOT NULL PRIMARY KEY,
  DESCRICAO VARCHAR2(30) NOT NULL,
  ATIVA VARCHAR2(1)
)
)";

// The sample screen: a list of categories with a grid, two data-aware fields, a tool bar with
// menu twins and shortcuts, a save in one transaction, and the question about unsaved changes.
class TF_Categoria : public ui::Form {
  public:
    // Wires the form without running a query; the rows are loaded when it is shown. ToolBar1 and
    // PopupMenu1 must be assigned before the buttons and items that dereference them.
    explicit TF_Categoria(data::Database& db) : db_(db) {
        setCaption("Categorias");
        // The form has to see keys ahead of the focused control, or FormKeyPress could not turn
        // Enter into a move.
        setKeyPreview(true);

        MainTable.setName("MainTable");
        MainTable.setDatabase(&db);
        // The two phrases between slashes and asterisks are SQL comments, so the statement runs as
        // it stands.
        MainTable.sql().setText(
            "SELECT ID, DESCRICAO, ATIVA FROM QUARN_VEN.UI_CATEGORIA\n/* Clausula WHERE */\n/* "
            "Clausula ORDER BY */\n"
            "ORDER BY ID");
        // Posting a row changes just the cache. The database is written by applyUpdates, which is
        // what lets FormCloseQuery still discard posted rows.
        MainTable.setCachedUpdates(true);
        UPD_MainTable.insertSql().setText(
            "INSERT INTO QUARN_VEN.UI_CATEGORIA (ID, DESCRICAO, ATIVA) VALUES (:ID, :DESCRICAO, "
            ":ATIVA)");
        // OLD_ID is the key as it was read, so the row is found by its stored ID. ID is not in the
        // SET list and is therefore not rewritten.
        UPD_MainTable.modifySql().setText(
            "UPDATE QUARN_VEN.UI_CATEGORIA SET DESCRICAO = :DESCRICAO, ATIVA = :ATIVA WHERE ID = "
            ":OLD_ID");
        UPD_MainTable.deleteSql().setText("DELETE FROM QUARN_VEN.UI_CATEGORIA WHERE ID = :OLD_ID");
        MainTable.setUpdateObject(&UPD_MainTable);
        // Runs as part of append, so a new row has its key before the user types anything.
        MainTable.onNewRecord = [this](data::Dataset&) { MainTableNewRecord(); };
        DS_MainTable.setDataset(&MainTable);

        PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
        // Attaching the menu to the form is what puts its shortcuts within reach while another
        // control has the focus.
        setPopupMenu(PopupMenu1);
        ToolBar1 = ui::add<ui::ToolBar>(*this, "ToolBar1")
                       .parent(*this)
                       .align(ui::Align::Top)
                       .color(ui::colors::White);
        B_Novo = ui::add<ui::SpeedButton>(*this, "B_Novo")
                     .parent(*ToolBar1)
                     .caption("&Novo")
                     .hint("Novo registro")
                     .bold()
                     .fontColor(ui::colors::Navy)
                     .onClick(this, &TF_Categoria::B_NovoClick);
        B_Grava = ui::add<ui::SpeedButton>(*this, "B_Grava")
                      .parent(*ToolBar1)
                      .caption("&Grava")
                      .hint("Gravar o registro")
                      .bold()
                      .fontColor(ui::colors::Navy)
                      .onClick(this, &TF_Categoria::B_GravaClick);
        B_Exclui = ui::add<ui::SpeedButton>(*this, "B_Exclui")
                       .parent(*ToolBar1)
                       .caption("&Exclui")
                       .hint("Exclui o registro corrente")
                       .onClick(this, &TF_Categoria::B_ExcluiClick);
        B_Sair = ui::add<ui::SpeedButton>(*this, "B_Sair")
                     .parent(*ToolBar1)
                     .caption("&Sair")
                     .hint("Fechar a janela")
                     .onClick(this, &TF_Categoria::B_SairClick);
        // Clicks the button instead of calling the handler, so the shortcut and the button cannot
        // drift apart. The other three items do the same.
        Novo1 = ui::add<ui::MenuItem>(*this, "Novo1")
                    .in(*PopupMenu1)
                    .caption("&Novo")
                    .shortCut("Insert")
                    .onClick([this](ui::Component*) { B_Novo->click(); });
        Grava1 = ui::add<ui::MenuItem>(*this, "Grava1")
                     .in(*PopupMenu1)
                     .caption("&Grava")
                     .shortCut("Ctrl+S")
                     .onClick([this](ui::Component*) { B_Grava->click(); });
        Exclui1 = ui::add<ui::MenuItem>(*this, "Exclui1")
                      .in(*PopupMenu1)
                      .caption("&Exclui")
                      .shortCut("Ctrl+Del")
                      .onClick([this](ui::Component*) { B_Exclui->click(); });
        // Esc ends in close() by way of B_Sair, so it raises the same question about unsaved
        // changes as the button.
        Sair1 = ui::add<ui::MenuItem>(*this, "Sair1")
                    .in(*PopupMenu1)
                    .caption("&Sair")
                    .shortCut("Esc")
                    .onClick([this](ui::Component*) { B_Sair->click(); });

        // The grid is for choosing a row; changes are typed in E_Descricao and C_Ativa. With two
        // columns and no ATIVA among them, a row reads as {"1", "Atacado"} in the tests.
        Grid = ui::add<ui::DBGrid>(*this, "Grid")
                   .parent(*this)
                   .align(ui::Align::Client)
                   .readOnly()
                   .with([this](ui::DBGrid& g) {
                       g.setDataSource(&DS_MainTable);
                       g.addColumn("ID", "Código", 60);
                       g.addColumn("DESCRICAO", "Descrição", 200);
                   });
        E_Descricao = ui::add<ui::DBEdit>(*this, "E_Descricao")
                          .parent(*this)
                          .field(DS_MainTable, "DESCRICAO");
        C_Ativa = ui::add<ui::DBCheckBox>(*this, "C_Ativa")
                      .parent(*this)
                      .caption("Ativa")
                      .field(DS_MainTable, "ATIVA")
                      .with([](ui::DBCheckBox& c) {
                          // ATIVA holds text, so the box needs to know which letter stands for
                          // each state. These must agree with the "S" that MainTableNewRecord
                          // writes.
                          c.setValueChecked("S");
                          c.setValueUnchecked("N");
                      });

        siLang = ui::add<ui::Translation>(*this, "siLang_F_Categoria");
        // The texts are in the order Portuguese, Spanish, English. Handlers look them up by key
        // when they ask, so a language chosen after the form was created still takes effect.
        siLang->addString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                    "Do you delete record?"});
        siLang->addString("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                    "Desea gravar el registro?", "Do you save record?"});
        siLang->addString("IDS_2", {"Registro gravado.", "Registro grabado.", "Record saved."});

        onShow.bind(this, &TF_Categoria::FormShow);
        onCloseQuery.bind(this, &TF_Categoria::FormCloseQuery);
        onKeyPress.bind(this, &TF_Categoria::FormKeyPress);
    }

    // Opening here and not in the constructor makes the form show what the table holds at that
    // moment.
    void FormShow(ui::Component*) { MainTable.open(); }

    // Enter moves to the next field, except in the grid, where it moves to the next column.
    void FormKeyPress(ui::Component*, char32_t& key) {
        // Other characters pass on unchanged to the focused control.
        if (key != 13) return;
        // No control may be focused, hence the null check before the class is asked for.
        if (activeControl() != nullptr && activeControl()->isClass("TDBGrid")) {
            // Wraps at the end: with two columns index 0 goes to 1, and from 1 the test 2 < 2
            // fails, so it returns to 0. The row does not change.
            Grid->setSelectedIndex(
                Grid->selectedIndex() + 1 < Grid->columnCount() ? Grid->selectedIndex() + 1 : 0);
            return;
        }
        // Clearing the character keeps the Enter from also reaching the control being left.
        key = 0;
        selectNext(activeControl(), true, true);
    }

    // Gives a new row the next free ID and marks it active. With 1 as the highest ID the row gets
    // 2.
    void MainTableNewRecord() {
        data::Query next;
        next.setDatabase(&db_);
        // MAX over an empty table is NULL, and NULL + 1 would stay NULL, which the primary key
        // refuses. NVL turns it into 0, so the first ID is 1.
        next.sql().setText("SELECT NVL(MAX(ID), 0) + 1 PROXIMO FROM QUARN_VEN.UI_CATEGORIA");
        next.open();
        MainTable.fieldByName("ID").setValue(next.fieldByName("PROXIMO").value());
        MainTable.fieldByName("ATIVA").setAsString("S");
    }

    // append fills ID and ATIVA through onNewRecord, so the description is what remains to be
    // typed and gets the focus.
    void B_NovoClick(ui::Component*) {
        MainTable.append();
        E_Descricao->setFocus();
    }

    void B_GravaClick(ui::Component*) {
        setActiveControl(nullptr);  // the focused field writes what was typed
        // If the save throws, the exception leaves the handler here and the message of success is
        // not shown.
        Grava();
        ui::messageDlg(siLang->text("IDS_2"), ui::MessageKind::Information, ui::Buttons::OK);
    }

    void B_ExcluiClick(ui::Component*) {
        // With no row there is nothing to confirm, so the question is not asked.
        if (MainTable.isEmpty()) return;
        // Anything but Yes leaves the row alone.
        if (ui::messageDlg(siLang->text("IDS_0"), ui::MessageKind::Confirmation,
                           ui::Buttons::YesNo) != ui::ModalResult::Yes)
            return;
        // Removes the row from the cache; the DELETE reaches the database in the save that
        // follows.
        MainTable.remove();
        Grava();
    }

    // Closing is a request: FormCloseQuery can still refuse it.
    void B_SairClick(ui::Component*) { close(); }

    void FormCloseQuery(ui::Component*, ui::CloseQuery& answer) {
        // Two kinds of unsaved work count: a row still being edited or inserted, and rows posted
        // to the cache but not yet applied. With neither, the form closes without a question.
        if (MainTable.state() == data::DatasetState::Browse && !MainTable.updatesPending()) return;
        switch (ui::messageDlg(siLang->text("IDS_1"), ui::MessageKind::Confirmation,
                               ui::Buttons::YesNoCancel)) {
            case ui::ModalResult::Yes:
                // Yes and No leave the answer as it came, so the close goes on.
                Grava();
                break;
            case ui::ModalResult::No:
                // The changes exist just in the cache, so dropping them needs no transaction.
                MainTable.cancelUpdates();
                break;
            // Covers Cancel and any other way of leaving the question: the form stays open with
            // what was typed.
            default:
                answer = ui::CloseQuery::Refuse;
                break;
        }
    }

    // Saves the cached rows in one transaction; on failure nothing is written, the row is being
    // edited again with what was typed, and the error goes on to the dispatcher.
    void Grava() {
        // Started outside the try block, so a failure to start does not lead to a rollback.
        db_.startTransaction();
        try {
            // Moves the edited row into the cache, where applyUpdates can find it. The save after
            // a deletion also passes here with no row being edited.
            MainTable.post();
            MainTable.applyUpdates();
            db_.commit();
        } catch (...) {
            // The check avoids a rollback when no transaction is open any more.
            if (db_.inTransaction()) db_.rollback();
            // Back to editing the same row with the user's values, as the record-edit forms do.
            if (MainTable.state() == data::DatasetState::Browse && !MainTable.isEmpty())
                MainTable.edit();
            // Rethrows the original error, which also stops the calling handler.
            throw;
        }
        // Comes after the commit because it makes the cache forget its changes; until then they
        // still count as pending and can be saved again.
        MainTable.commitUpdates();
    }

    data::Query MainTable;
    data::UpdateSql UPD_MainTable;
    data::DataSource DS_MainTable;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Grava = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::MenuItem* Novo1 = nullptr;
    ui::MenuItem* Grava1 = nullptr;
    ui::MenuItem* Exclui1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::DBEdit* E_Descricao = nullptr;
    ui::DBCheckBox* C_Ativa = nullptr;
    ui::Translation* siLang = nullptr;

  private:
    // Used for the transaction and for the query of the next ID. The database must outlive the
    // form.
    data::Database& db_;
};

// Gives each test a fresh form over a table with one category. The form and the check of the
// stored rows share one connection, so a test can compare the screen with what was written.
class CategoryScreen : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        // The table must exist before the first statement runs on it.
        erpdb::Database::applySchema(fixture.folder(), kSchema, "ui-sample");
        host = &fixture.connection();
        // Row 1 gives the tests something to show, change and delete, and makes 2 the next ID.
        host->execute(
            "INSERT INTO QUARN_VEN.UI_CATEGORIA (ID, DESCRICAO, ATIVA) VALUES (1, 'Atacado', 'S')");
        database.adopt(host);
        // The trailing argument goes on to the form's constructor.
        form = &ui::createForm<TF_Categoria>(app, "F_Categoria", database);
    }
    void TearDown() override {
        app.destroyComponents();  // the form's queries go before the database
    }

    // The categories in the database as "ID:DESCRICAO:ATIVA;".
    std::string stored() {
        std::string out;
        for (const auto& row :
             host->execute("SELECT ID, DESCRICAO, ATIVA FROM QUARN_VEN.UI_CATEGORIA ORDER BY ID")
                 .rows)
            out += row.at(0).asText() + ":" + row.at(1).asText() + ":" + row.at(2).asText() + ";";
        return out;
    }

    // Declared before the database that adopts its connection. Members are destroyed in reverse
    // order, so the connection lasts longer than its user.
    erpdb::testing::TestDatabase fixture;
    erpdb::Connection* host = nullptr;
    data::Database database{"Data_Base"};
    TF_Categoria* form = nullptr;
};

TEST_F(CategoryScreen, TheUserAddsACategoryWithTheKeyboard) {
    user.expectModal<TF_Categoria>("F_Categoria", [&](TF_Categoria& f) {
        EXPECT_EQ(f.Grid->rowTexts(), (std::vector<std::vector<std::string>>{{"1", "Atacado"}}));
        user.press(ui::Key::Insert);
        // Insert went through Novo1 and B_Novo to the handler, which set this focus.
        EXPECT_EQ(f.activeControl(), f.E_Descricao);
        // The newline is typed as Enter and so passes through FormKeyPress.
        user.type(*f.E_Descricao, "Varejo\n");
        EXPECT_EQ(f.activeControl(), f.C_Ativa);  // Enter moved on
        user.click(*f.C_Ativa);                   // inactive
        user.press(static_cast<ui::Key>('S'), ui::Shift::Ctrl);
        // Nothing is pending after the save, so Esc closes without a question.
        user.press(ui::Key::Escape);
    });
    user.expectMessage(ui::MessageKind::Information, "Registro gravado.");
    EXPECT_EQ(form->showModal(), ui::ModalResult::Cancel);
    EXPECT_EQ(stored(), "1:Atacado:S;2:Varejo:N;");
}

TEST_F(CategoryScreen, ClosingWithChangesAsksAndCancelOrNoKeepNothingWritten) {
    user.expectModal<TF_Categoria>("F_Categoria", [&](TF_Categoria& f) {
        // Typing puts the row into editing, which is enough for the close to ask, although nothing
        // was posted.
        user.type(*f.E_Descricao, "Atacadista");
        user.click(*f.B_Sair);
        EXPECT_TRUE(f.isModal());  // Cancel keeps the screen
        EXPECT_EQ(f.E_Descricao->text(), "Atacadista");
        user.click(*f.B_Sair);
    });
    // Answers are used in the order queued: the first click on B_Sair meets Cancel, the second
    // meets No.
    user.expectMessage(ui::MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                       ui::ModalResult::Cancel);
    user.expectMessage(ui::MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                       ui::ModalResult::No);
    form->showModal();
    EXPECT_EQ(stored(), "1:Atacado:S;");
}

TEST_F(CategoryScreen, AFailingSaveShowsTheDatabaseErrorAndKeepsWhatWasTyped) {
    user.expectModal<TF_Categoria>("F_Categoria", [&](TF_Categoria& f) {
        user.click(*f.B_Novo);
        user.click(*f.B_Grava);  // DESCRICAO is NOT NULL
        // The failed row began as an insert; after the rollback it is the same row, now in Edit.
        EXPECT_EQ(f.MainTable.state(), data::DatasetState::Edit);
        EXPECT_FALSE(database.inTransaction());
        user.type(*f.E_Descricao, "Exportação");
        // The row keeps ID 2 from its append, since going back to editing gives it no new key.
        user.click(*f.B_Grava);
        user.click(*f.B_Sair);
    });
    // Matched by a part of the text, because the rest of the wording comes from the database.
    user.expectMessage(ui::MessageKind::Error, "DESCRICAO", ui::ModalResult::OK,
                       ui::testing::Match::Contains);
    user.expectMessage(ui::MessageKind::Information, "Registro gravado.");
    form->showModal();
    EXPECT_EQ(stored(), "1:Atacado:S;2:Exportação:S;");
}

TEST_F(CategoryScreen, DeletingAsksFirstAndTheShortcutReachesTheButton) {
    user.expectModal<TF_Categoria>("F_Categoria", [&](TF_Categoria& f) {
        user.focus(*f.Grid);
        // The grid has the focus, yet the key is taken by the menu.
        EXPECT_EQ(user.press(ui::Key::Delete, ui::Shift::Ctrl), ui::KeyRoute::MenuShortcut);
        // The first answer queued is No, so the row is still there.
        EXPECT_EQ(f.MainTable.recordCount(), 1);
        user.press(ui::Key::Enter);  // in the grid Enter moves to the next column
        EXPECT_EQ(f.Grid->selectedIndex(), 1);
        user.press(ui::Key::Enter);  // and from the last one back to the first, on the same row
        EXPECT_EQ(f.Grid->selectedIndex(), 0);
        EXPECT_EQ(f.activeControl(), f.Grid);
        user.press(ui::Key::Delete, ui::Shift::Ctrl);
        // The second answer is Yes. The deletion is saved at once, so the Esc below asks nothing.
        EXPECT_TRUE(f.MainTable.isEmpty());
        user.press(ui::Key::Escape);
    });
    user.expectMessage(ui::MessageKind::Confirmation, "Deseja excluir registro?",
                       ui::ModalResult::No);
    user.expectMessage(ui::MessageKind::Confirmation, "Deseja excluir registro?",
                       ui::ModalResult::Yes);
    form->showModal();
    EXPECT_EQ(stored(), "");
}

TEST_F(CategoryScreen, TheQuestionsFollowTheLanguage) {
    // Set after SetUp has created the form, which shows that the question is looked up when it is
    // asked.
    app.languages().setLanguage(ui::Language::English);
    user.expectModal<TF_Categoria>("F_Categoria", [&](TF_Categoria& f) {
        user.focus(*f.Grid);
        user.press(ui::Key::Delete, ui::Shift::Ctrl);
        user.press(ui::Key::Escape);
    });
    user.expectMessage(ui::MessageKind::Confirmation, "Do you delete record?", ui::ModalResult::No);
    form->showModal();
}

}  // namespace
