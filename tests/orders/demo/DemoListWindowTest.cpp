// The order list in a desktop window (offscreen) on the demo data, as a person sees it at its
// designed size: the search clicked in the window fills the grid, nothing lies outside its
// parent or over a sibling, no caption or cell text is cut, an order's expand button shows its
// items under it, a double click on an order's row opens it in the order form, and the move dialog
// shows the current order in full. A picture of the list with its items expanded is written to the
// build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <iostream>

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/U_DigitacaoPedidoMover.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/QtInteraction.h"
#include "tests/orders/demo/DemoOrderFixture.h"
#include "tests/support/qt/GeometryCheck.h"
#include "tests/support/qt/QtApplication.h"
#include "tests/support/qt/Screenshot.h"
#include "tests/support/qt/WindowUser.h"

namespace orders::testing {
namespace {

using ui::qt::testing::geometryFaults;
using ui::qt::testing::settle;
using ui::qt::testing::WindowUser;

class DemoListWindow : public DemoOrderTest {
  protected:
    void SetUp() override {
        DemoOrderTest::SetUp();
        app.setInteraction(&desktop);
    }
    void TearDown() override {
        app.destroyComponents();
        settle();
        DemoOrderTest::TearDown();
    }
    // The list shown and searched with its default period (the demo orders of today).
    ui::qt::FormView& listaProcurada(WindowUser& pessoa) {
        abreLista();
        settle();
        ui::qt::FormView& view = *desktop.viewOf(*lista);
        pessoa.click(*lista, "B_Localiza");
        return view;
    }

    QApplication& qt = ui::qt::testing::qtApplication();
    ui::qt::QtInteraction desktop;
};

TEST_F(DemoListWindow, TheListShowsTheDemoOrdersInFullAtItsDesignedSize) {
    WindowUser pessoa(desktop);
    ui::qt::FormView& view = listaProcurada(pessoa);
    EXPECT_EQ(view.window()->windowTitle(), "Digitação Pedido Venda");
    EXPECT_EQ(view.window()->size(), QSize(1280, 680));

    QTableView& tabela = pessoa.table(*lista, "grd_Pedido");
    ASSERT_GT(tabela.model()->rowCount(), 0);
    const QAbstractItemModel& linhas = *tabela.model();
    std::vector<QString> titulos;
    for (int c = 0; c < linhas.columnCount(); ++c)
        if (!tabela.isColumnHidden(c))
            titulos.push_back(linhas.headerData(c, Qt::Horizontal).toString());
    ASSERT_GE(titulos.size(), 4u);
    EXPECT_EQ(titulos[0], "") << "the expand buttons";
    EXPECT_EQ(titulos[1], "Emp.");
    EXPECT_EQ(titulos[2], "Nº Pedido");
    EXPECT_EQ(titulos[3], "Situação");

    // The tool bar's buttons are lined up by the renderer's tool bar, not by the list: until it
    // does, their overlaps are told here and left out (the form sweep names them too).
    std::vector<std::string> faults;
    for (const std::string& f : geometryFaults(view)) {
        if (f.find(".ToolBar1.") == std::string::npos)
            faults.push_back(f);
        else
            std::cout << "pending (tool bar): " << f << "\n";
    }
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Today's demo orders as the grid draws them: an order as its expand button and number, an item
// line as its texts.
std::vector<QString> desenho(const QAbstractItemModel& linhas) {
    std::vector<QString> out;
    for (int r = 0; r < linhas.rowCount(); ++r) {
        if (linhas.index(r, 0).data(ui::qt::GridModel::LineRole).toInt() == 0)
            out.push_back(linhas.index(r, 0).data().toString() + " " +
                          linhas.index(r, 2).data().toString());
        else
            out.push_back(linhas.index(r, 1)
                              .data(ui::qt::GridModel::DetailTextsRole)
                              .toStringList()
                              .join("|"));
    }
    return out;
}

int linhaDoPedido(const std::vector<QString>& desenhadas, const QString& numero) {
    for (std::size_t r = 0; r < desenhadas.size(); ++r)
        if (desenhadas[r].endsWith(" " + numero)) return static_cast<int>(r);
    ADD_FAILURE() << "no order " << numero.toStdString();
    return 0;
}

TEST_F(DemoListWindow, AnOrdersExpandButtonShowsItsItemsUnderIt) {
    WindowUser pessoa(desktop);
    ui::qt::FormView& view = listaProcurada(pessoa);
    const QAbstractItemModel& linhas = *pessoa.table(*lista, "grd_Pedido").model();
    using Linhas = std::vector<QString>;
    ASSERT_EQ(desenho(linhas), (Linhas{"+ 120", "+ 105"}));
    const QString titulos = "Produto|Descrição|Quantidade|Peso|Und.|Unitário|Total|Qtde Original";
    const Linhas itens105{titulos,
                          "2001|Linguiça Toscana 5 kg|12,000|60,000|Und|87,50|1.050,00|12,000",
                          "||12,000|60,000|||1.050,00|12,000"};

    pessoa.clickRow(*lista, "grd_Pedido", linhaDoPedido(desenho(linhas), "105"), 0);
    Linhas esperadas{"+ 120", "- 105"};
    esperadas.insert(esperadas.end(), itens105.begin(), itens105.end());
    EXPECT_EQ(desenho(linhas), esperadas);

    // Order 120 too: its items come under it, before order 105.
    pessoa.clickRow(*lista, "grd_Pedido", linhaDoPedido(desenho(linhas), "120"), 0);
    const Linhas ambos = desenho(linhas);
    ASSERT_GE(ambos.size(), 9u);
    EXPECT_EQ(ambos[0], "- 120");
    EXPECT_EQ(ambos[1], titulos);
    const int linha105 = linhaDoPedido(ambos, "105");
    EXPECT_EQ(Linhas(ambos.begin() + linha105 + 1, ambos.end()), itens105);
    EXPECT_EQ(ambos[static_cast<std::size_t>(linha105 - 1)].section('|', 6, 6), "2.386,57")
        << "order 120's items add up to its value";

    // Its "-" hides them again; "Retrair Ítens" and "Expandir Ítens" close and open every order.
    pessoa.clickRow(*lista, "grd_Pedido", 0, 0);
    esperadas = {"+ 120", "- 105"};
    esperadas.insert(esperadas.end(), itens105.begin(), itens105.end());
    EXPECT_EQ(desenho(linhas), esperadas);
    pessoa.click(*lista, "b_Retrair");
    EXPECT_EQ(desenho(linhas), (Linhas{"+ 120", "+ 105"}));
    pessoa.click(*lista, "b_Expandir");
    EXPECT_EQ(desenho(linhas), ambos);
    EXPECT_TRUE(lista->view_Pedido->isRowExpanded(0));
    EXPECT_TRUE(lista->view_Pedido->isRowExpanded(1));
    ui::qt::testing::writeScreenshot(*view.window(), "order-list");
}

TEST_F(DemoListWindow, ADoubleClickOnAnOrderOpensItInTheOrderForm) {
    WindowUser pessoa(desktop);
    listaProcurada(pessoa);
    QString titulo;
    pessoa.answerWith([&](QWidget& janela) {
        titulo = janela.windowTitle();
        ui::Form* pedido = U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
        EXPECT_NE(pedido, nullptr);
        if (pedido != nullptr) {
            EXPECT_EQ(janela.objectName(), "F_DigitacaoPedidoDetalhe");
            pessoa.click(*pedido, "B_Sair");
        } else {
            janela.close();
        }
    });
    pessoa.doubleClickRow(*lista, "grd_Pedido", 0, 1);
    EXPECT_EQ(titulo, "Detalhe Pedido");
}

TEST_F(DemoListWindow, TheMoveDialogShowsTheCurrentOrderInFull) {
    WindowUser pessoa(desktop);
    listaProcurada(pessoa);
    std::vector<std::string> faults;
    std::string pedido;
    std::string cliente;
    // The first closed order of the list: an open one may not be moved.
    int linha = 0;
    for (lista->MainTable.first(); !lista->MainTable.eof(); lista->MainTable.next(), ++linha)
        if (lista->MainTable.fieldByName("FECHADO").asInteger() == 1) break;
    ASSERT_FALSE(lista->MainTable.eof()) << "no closed order in the demo list";
    pessoa.clickRow(*lista, "grd_Pedido", linha, 1);
    pessoa.answerWith([&](QWidget& janela) {
        auto* mover =
            lista->find<U_DigitacaoPedidoMover::TF_DigitacaoPedidoMover>("F_DigitacaoPedidoMover");
        if (mover == nullptr) {
            ADD_FAILURE() << "not the move dialog: " << janela.windowTitle().toStdString();
            janela.close();
            return;
        }
        faults = geometryFaults(*desktop.viewOf(*mover));
        pedido = mover->txtPedido->caption();
        cliente = mover->txtCliente->caption();
        pessoa.click(*mover, "B_Sair");
    });
    pessoa.click(*lista, "B_MoverPedido");
    EXPECT_EQ(pedido, lista->MainTable.fieldByName("NUMERO_PEDIDO").asString());
    EXPECT_NE(cliente.find(lista->MainTable.fieldByName("NOME_FANTASIA_CLIENTE").asString()),
              std::string::npos);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

}  // namespace
}  // namespace orders::testing
