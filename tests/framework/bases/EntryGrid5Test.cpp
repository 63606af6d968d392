// The list base as a user meets it: rights and button states, the filter round trip that keeps
// the criteria while the screen is open, and the title-click sort.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/bases/C_EntryGrid5.h"
#include "framework/dialogs/C_FiltroGlobal2.h"
#include "framework/dialogs/U_Preview.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Builder.h"
#include "tests/framework/bases/BasesFixture.h"

namespace {

using ui::MessageKind;
using ui::ModalResult;

// A list screen over the order table with a data grid.
class TF_TesteLista : public C_EntryGrid5::TF_EntryGrid5 {
  public:
    // Fills in what the list base leaves to its descendants. The two marker lines give the filter
    // and the sort their places in the text, so MainTable's query has to contain them in this
    // order.
    TF_TesteLista() {
        setCaption("Pedidos de teste");
        MainTable.sql().setText(
            "SELECT ID, CLIENTE, VALOR FROM QUARN_VEN.BT_PEDIDO\n"
            "/* Clausula WHERE */\n"
            "/* Clausula ORDER BY */\n"
            "ORDER BY ID");
        UPD_MainTable.insertSql().setText(
            "INSERT INTO QUARN_VEN.BT_PEDIDO (ID, CLIENTE, VALOR) VALUES (:ID, :CLIENTE, :VALOR)");
        G_Lista = ui::add<ui::DBGrid>(*this, "G_Lista")
                      .parent(*this)
                      .tabStop(true)
                      .with([this](ui::DBGrid& g) { g.setDataSource(&DS_MainTable); });
        G_Lista->onTitleClick.set([this](ui::Component*, ui::DBGridColumn& c) { CliqueTitulo(c); });
        // Names the grid that printing takes its columns and rows from. With a null Grid the print
        // button does nothing.
        Grid = G_Lista;
    }
    ui::DBGrid* G_Lista = nullptr;
};

class EntryGrid5 : public bases::testing::BasesTest {
  protected:
    void SetUp() override {
        BasesTest::SetUp();
        form = &ui::createForm<TF_TesteLista>(app, "F_TesteLista");
    }

    // Enabled states of B_Novo, B_Altera, B_Exclui, B_Print, each checked against its menu twin.
    std::string states() {
        // Builds one digit for each button in a fixed order, so "1101" means that just B_Exclui is
        // off. A button that differs from its menu item is reported by name without stopping the
        // test.
        std::string s;
        auto one = [&](ui::SpeedButton* b, ui::MenuItem* m) {
            EXPECT_EQ(b->isEnabled(), m->isEnabled()) << b->name();
            s += b->isEnabled() ? '1' : '0';
        };
        one(form->B_Novo, form->Novo1);
        one(form->B_Altera, form->Altera1);
        one(form->B_Exclui, form->Exclui1);
        one(form->B_Print, form->Imprime1);
        return s;
    }

    TF_TesteLista* form = nullptr;
};

TEST_F(EntryGrid5, ButtonsFollowRightsAndRows) {
    struct Case {
        const char* id;
        int noInsert, noUpdate, noDelete;
        bool rows;
        const char* expected;  // Novo, Altera, Exclui, Print
    };
    // The empty-list cases must stay last because their DELETE is not undone. The checks after the
    // loop also rely on the table being empty.
    const Case cases[] = {
        // clang-format off
      {"buttons-1 all rights", 0, 0, 0, true, "1111"},
      {"buttons-2 no insert", 1, 0, 0, true, "0111"},
      {"buttons-3 no delete", 0, 0, 1, true, "1101"},
      {"buttons-4 no update changes nothing", 0, 1, 0, true, "1111"},
      {"buttons-5 empty list", 0, 0, 0, false, "1000"},
      {"buttons-6 empty list, no delete", 1, 0, 1, false, "0000"},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        rights(c.noInsert, c.noUpdate, c.noDelete);
        if (!c.rows) host->execute("DELETE FROM QUARN_VEN.BT_PEDIDO");
        form->show();
        EXPECT_EQ(states(), c.expected);
        form->close();
        // Closing the form is followed by closing its dataset, so the next show has to read the
        // rows again and sees a table emptied in between.
        form->MainTable.close();
    }

    // A row posted into the empty list enables the row buttons.
    rights(0, 0, 0);
    form->show();
    EXPECT_EQ(states(), "1000");
    // No refresh is called between the post and the check, so the buttons must follow the dataset
    // by themselves when its first row arrives.
    form->MainTable.insert();
    form->MainTable.fieldByName("ID").setAsInteger(9);
    form->MainTable.post();
    EXPECT_EQ(states(), "1111");

    // A hidden button keeps its state.
    form->B_Exclui->setVisible(false);
    form->B_Exclui->setEnabled(false);
    // With a row and the delete right this call would enable B_Exclui if it were visible. As it is
    // hidden it stays off, and Exclui1, enabled a moment ago, goes off with it.
    form->Ativa_Desativa_Botoes();
    EXPECT_FALSE(form->B_Exclui->isEnabled());
    EXPECT_FALSE(form->Exclui1->isEnabled());
}

TEST_F(EntryGrid5, ConfirmedFilterCriteriaComeBackUntilTheScreenCloses) {
    form->show();
    ASSERT_EQ(form->MainTable.recordCount(), 3);

    user.expectModal("F_FiltroGlobal2", [&](ui::Form& f) {
        auto& dialog = static_cast<C_FiltroGlobal2::TF_FiltroGlobal2&>(f);
        EXPECT_TRUE(dialog.Q_Criterio().isEmpty());
        user.click(*dialog.DBNavigator1Insert);
        user.choose(*dialog.DBComboBox1, "CLIENTE");
        user.type(*dialog.DBEdit1, "Abel");
        user.click(*dialog.B_OK);
    });
    user.click(*form->B_Filtro);
    EXPECT_EQ(form->MainTable.recordCount(), 1);
    EXPECT_EQ(form->MainTable.fieldByName("CLIENTE").asString(), "Abel");
    // The dialog is gone after it closes, so the criteria must be kept by the list screen. The
    // next dialog is a new one and gets them from there.
    EXPECT_EQ(form->findComponent("F_FiltroGlobal2"), nullptr);

    // The next filter starts from the confirmed criteria; cancelling keeps them.
    user.expectModal("F_FiltroGlobal2", [&](ui::Form& f) {
        auto& dialog = static_cast<C_FiltroGlobal2::TF_FiltroGlobal2&>(f);
        ASSERT_EQ(dialog.Q_Criterio().recordCount(), 1);
        dialog.Q_Criterio().first();
        EXPECT_EQ(dialog.Q_Criterio().fieldByName("CAMPO").asString(), "CLIENTE");
        EXPECT_EQ(dialog.Q_Criterio().fieldByName("VALOR1").asString(), "Abel");
        EXPECT_EQ(dialog.Q_Criterio().fieldByName("CONECTOR").asString(), "E");
        // Deletes the row from the dialog's own copy and then cancels. The screen's
        // Q_Criterio_Filtro2 must still hold one criterion, because just B_OK carries changes
        // back.
        user.click(*dialog.DBNavigator1Delete);
        user.click(*dialog.B_Cancela);
    });
    user.click(*form->B_Filtro);
    EXPECT_EQ(form->Q_Criterio_Filtro2.recordCount(), 1);

    // Closing the screen ends the criteria.
    form->close();
    form->show();
    user.expectModal("F_FiltroGlobal2", [&](ui::Form& f) {
        auto& dialog = static_cast<C_FiltroGlobal2::TF_FiltroGlobal2&>(f);
        EXPECT_TRUE(dialog.Q_Criterio().isEmpty());
        user.click(*dialog.B_Cancela);
    });
    user.click(*form->B_Filtro);
}

TEST_F(EntryGrid5, CopiaRegistrosCopiesEveryRowByPosition) {
    form->show();
    data::MemTable source;
    source.addFieldDef("A", data::FieldType::String, 2);
    source.addFieldDef("B", data::FieldType::String, 30);
    source.open();
    for (const char* v : {"um", "dois"}) {
        source.append();
        source.field(0).setAsString("E");
        source.field(1).setAsString(v);
        source.post();
    }
    form->Q_Criterio_Filtro2.append();  // rows of an earlier copy go with the reopening
    form->Q_Criterio_Filtro2.post();
    // Fields are matched by index and not by name: A goes to CONECTOR and B to CAMPO. The row
    // appended before the call must be gone, so the count is 2 and not 3.
    form->CopiaRegistros(form->Q_Criterio_Filtro2, source);
    auto& target = form->Q_Criterio_Filtro2;
    ASSERT_EQ(target.recordCount(), 2);
    target.first();
    EXPECT_EQ(target.fieldByName("CONECTOR").asString(), "E");
    EXPECT_EQ(target.fieldByName("CAMPO").asString(), "um");
    target.next();
    EXPECT_EQ(target.fieldByName("CAMPO").asString(), "dois");
}

TEST_F(EntryGrid5, TitleClickKeepsTheFilterAndAddsNoSecondWhereMarker) {
    form->MainTable.sql().setText(
        "SELECT ID, CLIENTE, VALOR FROM QUARN_VEN.BT_PEDIDO\n"
        "/* Clausula WHERE */\n"
        "WHERE \"VALOR\" > :VALOR_MIN\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY ID");
    // The values are 100.5, 201 and 301.5, so a minimum of 150 keeps Abel and Bruno. The sort
    // rewrites the text and opens the query again, and the parameter must keep its value through
    // that or the filter would be lost.
    form->MainTable.paramByName("VALOR_MIN").setValue(data::Variant(150.0));
    form->show();
    user.act(form, [&] { form->G_Lista->titleClick(1); });
    EXPECT_EQ(form->MainTable.sql().lines(),
              (std::vector<std::string>{"SELECT ID, CLIENTE, VALOR FROM QUARN_VEN.BT_PEDIDO",
                                        "/* Clausula WHERE */", "WHERE \"VALOR\" > :VALOR_MIN",
                                        "/* Clausula ORDER BY */", "ORDER BY \"CLIENTE\""}));
    ASSERT_EQ(form->MainTable.recordCount(), 2);
    form->MainTable.first();
    EXPECT_EQ(form->MainTable.fieldByName("CLIENTE").asString(), "Abel");
    form->MainTable.next();
    EXPECT_EQ(form->MainTable.fieldByName("CLIENTE").asString(), "Bruno");
}

TEST_F(EntryGrid5, TitleClickOnAGridPackViewTogglesTheDirection) {
    auto& view = ui::add<ui::GridTableView>(*form, "cxGridTV1").get();
    view.setDataSource(&form->DS_MainTable);
    ui::GridColumn& cliente = view.createColumn("cxGridTV1CLIENTE", "CLIENTE");
    form->show();
    view.setFocusedColumn(&cliente);
    // The handler reads the column's present order and writes the opposite: Ascending gives DESC
    // with Carla first, and Descending gives ASC. The test sets the order by hand before each
    // call.
    cliente.setSortOrder(ui::SortOrder::Ascending);
    user.act(form, [&] { form->CliqueTituloCxGrid(view, cliente); });
    EXPECT_EQ(form->MainTable.sql().lines().back(), "ORDER BY \"CLIENTE\" DESC");
    form->MainTable.first();
    EXPECT_EQ(form->MainTable.fieldByName("CLIENTE").asString(), "Carla");

    cliente.setSortOrder(ui::SortOrder::Descending);
    user.act(form, [&] { form->CliqueTituloCxGrid(view, cliente); });
    EXPECT_EQ(form->MainTable.sql().lines().back(), "ORDER BY \"CLIENTE\" ASC");
    // Two sorts in a row must still leave a single marker, or a later sort would have two places
    // to write its clause.
    EXPECT_EQ(std::count(form->MainTable.sql().lines().begin(), form->MainTable.sql().lines().end(),
                         "/* Clausula ORDER BY */"),
              1);
}

TEST_F(EntryGrid5, PrintShowsTheListingOfTheGridInThePreview) {
    form->show();
    form->G_Lista->addColumn("ID", "Código", 60);
    form->G_Lista->addColumn("CLIENTE", "Cliente", 200);
    // The listing's title is "Listagem " followed by the form's caption, its headings are the
    // column titles added above, and its rows are the list's. Ctrl+P opens the same preview as the
    // print button.
    user.expectModal("F_Preview", [&](ui::Form& f) {
        auto& preview = static_cast<U_Preview::TF_Preview&>(f);
        ASSERT_EQ(preview.ppViewer1.pageCount(), 1);
        const auto texts = preview.ppViewer1.document().pages[0].texts();
        for (const char* text :
             {"Listagem Pedidos de teste", "Código", "Cliente", "Abel", "Bruno", "Carla"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        user.click(*preview.B_Sair);
    });
    user.press(*form, ui::keyOfChar('P'), ui::Shift::Ctrl);
    EXPECT_EQ(app.findComponent("F_Preview"), nullptr);

    // A list that names no grid prints nothing.
    form->Grid = nullptr;
    // No modal form is scripted for this click, since without a grid there is nothing to list.
    user.click(*form->B_Print);
}

}  // namespace
