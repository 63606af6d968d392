// The stock query in a desktop window (offscreen): the product grid shows its visible bands'
// captions over their columns, the family and line groups as group rows the user opens and
// closes, and the footer sums under their columns; the automatic refresh's switch turns the
// timer on and shows its state; the report opens in a preview window that draws its pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

#include "platform/ui/Timer.h"
#include "platform/ui/qt/ColumnStrip.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/PreviewPage.h"
#include "platform/ui/qt/QtInteraction.h"
#include "stock/U_ConsultaEstoqueVendas.h"
#include "tests/platform/ui/qt/QtTest.h"
#include "tests/stock/EstoqueFixture.h"
#include "tests/support/qt/WindowUser.h"

namespace {

using U_ConsultaEstoqueVendas::TF_ConsultaEstoqueVendas;

class StockWindowTest : public stock::testing::EstoqueTest {
  protected:
    void SetUp() override { app.setInteraction(&desktop); }
    void TearDown() override {
        app.destroyComponents();
        QApplication::processEvents();
    }

    std::vector<QString> strip(QWidget& grid, const char* name) {
        std::vector<QString> texts;
        for (QLabel* l : grid.findChild<ui::qt::ColumnStrip*>(name)->labels())
            texts.push_back(l->text());
        return texts;
    }

    QApplication& qt = ui::qt::testing::qtApplication();
    ui::qt::QtInteraction desktop;
};

TEST_F(StockWindowTest, TheProductGridShowsBandsGroupsAndSums) {
    auto& f = ui::createForm<TF_ConsultaEstoqueVendas>(app, "F_ConsultaEstoqueVendas");
    f.show();
    ui::qt::FormView* view = desktop.viewOf(f);
    ASSERT_NE(view, nullptr);
    QWidget& grid = *view->widgetOf(*f.grdFamiliaGrupo);
    ui::qt::GridModel& rows = *view->gridModel(*f.grdFamiliaGrupo);

    // The visible bands that show a column, in order, with their captions.
    std::vector<QString> bands;
    for (const ui::GridBand& b : f.DBTVConsulta->bands()) {
        if (b.visible) bands.push_back(QString::fromStdString(b.caption));
    }
    EXPECT_EQ(strip(grid, "bands"), bands);

    // Every group is open after the search: family, line, then the products.
    ui::GridViewData& groups = *f.DBTVConsultaDados;
    ASSERT_EQ(rows.rowCount(), groups.rowCount());
    EXPECT_TRUE(rows.index(0, 0).data(ui::qt::GridModel::GroupRole).toBool());
    EXPECT_TRUE(rows.index(0, 0).data().toString().contains("Família: "));
    EXPECT_TRUE(rows.index(1, 0).data().toString().contains("Linha: "));
    EXPECT_EQ(rows.index(2, 0).data().toString(), "1001");
    EXPECT_EQ(grid.findChild<QTableView*>()->columnSpan(0, 0), rows.columnCount())
        << "the caption runs across";

    // The user closes the first family: its line and products go, the other family stays.
    const int before = rows.rowCount();
    ui::qt::testing::WindowUser user(desktop);
    user.doubleClickRow(f, f.grdFamiliaGrupo->name(), 0);
    EXPECT_FALSE(groups.row(0).expanded);
    EXPECT_EQ(rows.rowCount(), groups.rowCount());
    EXPECT_LT(rows.rowCount(), before);

    const std::vector<QString> footer = strip(grid, "footer");
    EXPECT_NE(std::find(footer.begin(), footer.end(), "383"), footer.end())
        << "the physical stock's volumes";
}

TEST_F(StockWindowTest, TheRefreshSwitchTurnsTheTimerOnAndShowsItsState) {
    auto& f = ui::createForm<TF_ConsultaEstoqueVendas>(app, "F_ConsultaEstoqueVendas");
    f.show();
    ui::qt::FormView* view = desktop.viewOf(f);
    auto* toggle = qobject_cast<QCheckBox*>(view->widgetOf(*f.B_LigaTimer));
    ASSERT_NE(toggle, nullptr);
    auto& label = *qobject_cast<QLabel*>(view->widgetOf(*f.lblAtualizacaoAutomatica));
    EXPECT_TRUE(label.styleSheet().contains("color: #ff0000"));

    toggle->click();
    EXPECT_TRUE(f.B_LigaTimer->isChecked());
    EXPECT_TRUE(f.TimerAtualiacaoAuto->isEnabled());
    EXPECT_EQ(label.text(), "Ativada de 1 em 1 minuto");
    EXPECT_EQ(label.styleSheet(), "color: #008000;") << "the colour replaces the one shown before";
    toggle->click();
    EXPECT_FALSE(f.TimerAtualiacaoAuto->isEnabled());
    EXPECT_TRUE(label.styleSheet().contains("color: #ff0000"));
}

TEST_F(StockWindowTest, ThePrintButtonShowsTheReportInAPreviewWindow) {
    auto& f = ui::createForm<TF_ConsultaEstoqueVendas>(app, "F_ConsultaEstoqueVendas");
    f.show();
    ui::qt::FormView* view = desktop.viewOf(f);
    bool shown = false;
    ui::qt::testing::whenModal([&](QWidget& window) {
        shown = true;
        auto* page = window.findChild<ui::qt::PreviewPage*>("Pagina");
        ASSERT_NE(page, nullptr);
        QApplication::processEvents();
        const QImage image = page->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height() / 3; ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(dark, 200) << "the heading and the first products were drawn";
        EXPECT_TRUE(window.findChild<QLabel*>("L_Status")->text().startsWith("Página 1 de"));
        window.findChild<QToolButton*>("B_Sair")->click();
    });
    qobject_cast<QToolButton*>(view->widgetOf(*f.B_Imprimir))->click();
    EXPECT_TRUE(shown);
}

}  // namespace
