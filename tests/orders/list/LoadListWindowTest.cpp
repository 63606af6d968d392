// The load-list screen in a desktop window (offscreen, a screen of 1366x768): it opens
// maximised, the form hears of the window's size and lays its two groups across the width (its
// resize rule), with the button columns, the observations edit and the footer following.

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/orders/list/LoadListScreenFixture.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/QtApplication.h"
#include "tests/support/qt/WindowUser.h"

namespace orders::testing {
namespace {

using ui::qt::testing::settle;
using ui::qt::testing::WindowUser;

class TelaRomaneioNaJanela : public TelaRomaneio {
  protected:
    void SetUp() override {
        TelaRomaneio::SetUp();
        app.setInteraction(&desktop);
    }
    void TearDown() override {
        app.destroyComponents();
        settle();
        TelaRomaneio::TearDown();
    }

    QApplication& qt = ui::qt::testing::qtApplication();
    ui::qt::QtInteraction desktop;
};

TEST_F(TelaRomaneioNaJanela, OpensMaximisedWithItsGroupsAcrossTheWindow) {
    abre();
    settle();
    WindowUser pessoa(desktop);
    bool aberta = false;
    pessoa.answerWith([&](QWidget& janela) {
        settle();  // the window takes the screen once it is up
        auto* f = dynamic_cast<TF_AdicionaPedidoRomaneio*>(pessoa.formInFront());
        ASSERT_NE(f, nullptr) << "the screen is the form in front";
        aberta = true;
        EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(janela.size(), QSize(1366, 768));
        EXPECT_EQ(f->width(), 1366) << "the form took the window's size";
        EXPECT_EQ(f->height(), 768);
        EXPECT_EQ(f->gbPedidos->width(), 638) << "(1366 - 40 - 50) / 2";

        auto at = [&](const char* nome) { return pessoa.widget(*f, nome).geometry(); };
        const QSize area = desktop.viewOf(*f)->widgetOf(*f)->size();
        EXPECT_EQ(at("gbPedidos").width(), 638);
        EXPECT_EQ(at("pnlBotoes").left(), 638);
        EXPECT_EQ(at("gbRomaneio").left(), 688);
        EXPECT_EQ(at("gbRomaneio").right() + 1, at("pnlSetas").left());
        EXPECT_EQ(at("gbRomaneio").width(), 628) << "the orders' width less 10, as the rule has it";
        EXPECT_EQ(at("pnlSetas").right() + 1, area.width() - 10);
        EXPECT_EQ(at("edtObservacoes").right(), at("gbRomaneio").right())
            << "the observations reach as far as the list's group";
        EXPECT_EQ(at("pnlRodape").bottom() + 1, area.height());
        EXPECT_EQ(at("pnlRodape").width(), area.width());
        pessoa.click(*f, "B_Sair");
    });
    pessoa.click(*lista, "B_Carregamento");
    EXPECT_TRUE(aberta);
}

}  // namespace
}  // namespace orders::testing
