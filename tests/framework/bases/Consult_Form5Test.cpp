// The query-form base: the find button writes the pending edit before the descendant searches,
// and the title click sorts the grid's query.
#include <gtest/gtest.h>

#include "framework/bases/C_Consult_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Edits.h"
#include "tests/framework/bases/BasesFixture.h"

namespace {

// Stands in for a real query screen. The edit's exit handler just counts, so the test can tell
// whether the edit was left before or after the point where a descendant would search.
class TF_TesteConsulta : public C_Consult_Form5::TF_Consult_Form5 {
  public:
    TF_TesteConsulta() {
        E_Cliente = ui::add<ui::Edit>(*this, "E_Cliente").parent(*this).tabStop(true);
        E_Cliente->onExit.set([this](ui::Component*) { ++saidas; });
        G_Consulta =
            ui::add<ui::DBGrid>(*this, "G_Consulta").parent(*this).with([this](ui::DBGrid& g) {
                g.setDataSource(&DS);
            });
        G_Consulta->onTitleClick.set(
            [this](ui::Component*, ui::DBGridColumn& c) { CliqueTitulo(c); });
    }
    // The base handler runs first and the count is copied after it, so a copy of 1 proves that the
    // exit handler ran inside the base call.
    void B_LocalizaClick(ui::Component* Sender) override {
        TF_Consult_Form5::B_LocalizaClick(Sender);
        saidasAntesDaBusca = saidas;
    }
    data::DataSource DS;
    ui::Edit* E_Cliente = nullptr;
    ui::DBGrid* G_Consulta = nullptr;
    int saidas = 0;
    // The start value -1 tells an override that was not reached from one that ran before any exit,
    // which would give 0.
    int saidasAntesDaBusca = -1;
};

class Consult_Form5 : public bases::testing::BasesTest {};

TEST_F(Consult_Form5, FindWritesThePendingEditFirstAndTitleClickSorts) {
    auto& form = ui::createForm<TF_TesteConsulta>(app, "F_TesteConsulta");
    form.DS.setDataset(&list);
    form.show();
    user.type(*form.E_Cliente, "Abel");
    user.click(*form.B_Localiza);
    EXPECT_EQ(form.saidasAntesDaBusca, 1);
    EXPECT_TRUE(form.E_Cliente->isFocused());
    EXPECT_FALSE(form.b_grafico->isVisible());

    // This text has neither marker, so the sort must add both ahead of its clause.
    list.sql().setText("SELECT ID, CLIENTE FROM QUARN_VEN.BT_PEDIDO");
    list.open();
    user.act(&form, [&] { form.G_Consulta->titleClick(1); });
    EXPECT_EQ(list.sql().lines(),
              (std::vector<std::string>{"SELECT ID, CLIENTE FROM QUARN_VEN.BT_PEDIDO",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                        "ORDER BY \"CLIENTE\""}));
    // Carla was inserted first, so Abel in front shows that the query ran again with the new
    // order.
    list.first();
    EXPECT_EQ(list.fieldByName("CLIENTE").asString(), "Abel");
}

}  // namespace
