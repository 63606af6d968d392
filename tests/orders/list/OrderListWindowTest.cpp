// The order list in a desktop window (offscreen): the search clicked in the window fills the
// grid with the orders and their situation colours, and a picture of the window is written to
// the build tree (screenshots/order-list-test-rows.png) for people to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTableView>
#include <filesystem>

#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/orders/list/OrderListFixture.h"
#include "tests/platform/ui/qt/QtTest.h"

namespace {

using orders::testing::OrderListTest;
using U_DigitacaoPedido::F_DigitacaoPedido;
using U_DigitacaoPedido::TF_DigitacaoPedido;

// Runs the order list in real Qt widgets and compares what the table model shows with the list's
// own grid view. SetUp swaps the interaction for a desktop one and writes eight orders, the test
// then clicks the search button as a widget, and TearDown destroys the forms while the desktop
// interaction and the database still exist. The picture saved at the end is checked only for being
// written and for its size, not for its content.
class OrderListWindow : public OrderListTest {
  protected:
    // The base class must run first: it connects the database and inserts the registers the orders
    // refer to. The orders are numbered 1001 to 1008, alternate between customers 101 and 102, and
    // carry quantities rising from 5 to 26 in steps of 3.
    void SetUp() override {
        OrderListTest::SetUp();
        app.setInteraction(&desktop);
        conn().executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:E); END;", {{"E", 1}});
        const char* situacoes[] = {"E", "L", "A", "F", "C", "E", "A", "E"};
        for (int i = 0; i < 8; ++i) {
            pedido(i + 1, {{"NUMERO_PEDIDO", "'" + std::to_string(1001 + i) + "'"},
                           {"SITUACAO", std::string("'") + situacoes[i] + "'"},
                           {"CODIGO_CLIENTE", i % 2 == 0 ? "101" : "102"}});
            item(i + 1, {{"QUANTIDADE", std::to_string(5 + i * 3)}});
        }
    }
    // Pending Qt events run after the forms are gone and before the base class cleans up.
    void TearDown() override {
        app.destroyComponents();
        QApplication::processEvents();
        OrderListTest::TearDown();
    }

    // Declared before the desktop interaction so that the application object exists before
    // anything can create a widget.
    QApplication& qt = ui::qt::testing::qtApplication();
    ui::qt::QtInteraction desktop;
};

TEST_F(OrderListWindow, TheSearchFillsTheGridAndThePictureIsWritten) {
    F_DigitacaoPedido = &ui::createForm<TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    lista.show();
    ui::qt::FormView* view = desktop.viewOf(lista);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->window()->windowTitle(), "Digitação Pedido Venda");
    // The Qt table is a child inside the grid's widget, so it is searched for there.
    auto* table = view->widgetOf(*lista.grd_Pedido)->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 0) << "no order before the first search";

    qobject_cast<QAbstractButton*>(view->widgetOf(*lista.B_Localiza))->click();
    // Fatal, because cells of row 0 are read next.
    ASSERT_EQ(table->model()->rowCount(), lista.view_Pedido->rowCount());
    EXPECT_EQ(table->model()->rowCount(), 8);
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "") << "expand buttons";
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "+");
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Emp.");
    // Table column 0 holds the expand buttons, so column n of the grid view is column n + 1 of the
    // table.
    EXPECT_EQ(
        table->model()->index(0, 1).data().toString(),
        QString::fromStdString(lista.view_Pedido->displayText(0, lista.view_Pedido->column(0))));
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(view->widgetOf(*lista.B_Altera))->isEnabled());

    view->window()->resize(1100, 560);
    // Lets the resize and the layout take effect before the window is grabbed.
    QApplication::processEvents();
    const QPixmap picture = view->window()->grab();
    const std::filesystem::path folder = std::filesystem::path(QUARN_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "order-list-test-rows.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    // Blank areas compress to almost nothing in a PNG, so the size is a rough sign that the window
    // was drawn.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
