// Grids in a window: a data grid read only for the rows it paints, with its styles, marks,
// indicator and titles; the grid pack's views with marks, band captions, a footer lined up with
// the columns, cell texts set from code, and grouped rows opened and closed through the model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <tuple>

#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Error.h"
#include "platform/ui/GridView.h"
#include "platform/ui/GridViewData.h"
#include "platform/ui/qt/ColumnStrip.h"
#include "platform/ui/qt/GridModel.h"
#include "tests/platform/ui/qt/QtTest.h"

namespace {

using ui::qt::GridModel;
using ui::qt::testing::QtTest;

class GridWindowTest : public QtTest {
  protected:
    // `rows` orders: ID 1.., CLIENTE cycling through three names, VALOR = ID * 10.
    void fill(int rows) {
        pedidos.addFieldDef("ID", data::FieldType::Integer);
        pedidos.addFieldDef("CLIENTE", data::FieldType::String, 20);
        pedidos.addFieldDef("VALOR", data::FieldType::Float);
        pedidos.open();
        const char* clientes[] = {"Carla", "Ana", "Bruno"};
        for (int id = 1; id <= rows; ++id) {
            pedidos.append();
            pedidos.fieldByName("ID").setAsInteger(id);
            pedidos.fieldByName("CLIENTE").setAsString(clientes[(id - 1) % 3]);
            pedidos.fieldByName("VALOR").setAsFloat(id * 10.0);
            pedidos.post();
        }
        pedidos.first();
        fonte.setDataset(&pedidos);
    }

    ui::Form& showForm(const std::function<void(ui::Form&)>& build) {
        auto& form = ui::createForm<ui::Form>(app, "F_Grade");
        form.setBounds(0, 0, 600, 400);
        build(form);
        form.show();
        view = desktop.viewOf(form);
        return form;
    }

    // A data grid filling the form, on the orders.
    ui::DBGrid& dataGrid(ui::Form& f) {
        auto& grade = f.create<ui::DBGrid>("Grade");
        grade.setParent(&f);
        grade.setAlign(ui::Align::Client);
        grade.setDataSource(&fonte);
        return grade;
    }

    QTableView& table(const ui::Control& grid) {
        return *view->widgetOf(grid)->findChild<QTableView*>();
    }
    GridModel& model(const ui::Control& grid) { return *view->gridModel(grid); }
    QString text(const ui::Control& grid, int row, int col) {
        return model(grid).index(row, col).data().toString();
    }
    std::vector<QString> strip(const ui::Control& grid, const char* name) {
        std::vector<QString> texts;
        for (QLabel* l : view->widgetOf(grid)->findChild<ui::qt::ColumnStrip*>(name)->labels())
            texts.push_back(l->text());
        return texts;
    }

    // A click of the user on a row (on its cell in `column`), Ctrl held or not.
    void clickRow(const ui::Control& grid, int row, bool ctrl, int column = 0) {
        QTableView& t = table(grid);
        const QPoint at = t.visualRect(t.model()->index(row, column)).center();
        const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QMouseEvent press(QEvent::MouseButtonPress, at, t.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, mods);
        QMouseEvent release(QEvent::MouseButtonRelease, at, t.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(t.viewport(), &press);
        QApplication::sendEvent(t.viewport(), &release);
    }
    // A person's double click: a click, then the double click and its release.
    void doubleClickRow(const ui::Control& grid, int row, int column = 0) {
        clickRow(grid, row, false, column);
        QTableView& t = table(grid);
        const QPoint at = t.visualRect(t.model()->index(row, column)).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, t.viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, t.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t.viewport(), &twice);
        QApplication::sendEvent(t.viewport(), &release);
    }

    data::MemTable pedidos;
    data::DataSource fonte;
    ui::qt::FormView* view = nullptr;
};

TEST_F(GridWindowTest, ADataGridReadsOnlyTheRowsItPaints) {
    fill(3000);
    ui::DBGrid* grade = nullptr;
    showForm([&](ui::Form& f) {
        grade = &dataGrid(f);
        grade->onDrawStyle = [](ui::DBGrid& g, ui::DBGridColumn&) {
            ui::CellStyle style;
            if (g.dataset()->fieldByName("CLIENTE").asString() == "Ana")
                style.fontColor = ui::colors::Red;
            return style;
        };
    });
    GridModel& rows = model(*grade);
    ASSERT_EQ(rows.rowCount(), 3000);
    view->window()->grab();
    const long painted = rows.takeRowReads();
    EXPECT_GT(painted, 0);
    EXPECT_LT(painted, 100) << "only the rows on screen are read";

    // The cells come from the rows they stand for, the style is asked with the fields on that row,
    // and none of it moves the dataset.
    EXPECT_EQ(text(*grade, 1999, 0), "2000");
    EXPECT_EQ(text(*grade, 1999, 1), "Ana");
    EXPECT_EQ(rows.index(1999, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    EXPECT_FALSE(rows.index(2000, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(pedidos.recNo(), 1);
    // Numbers stand to the right of their cells, texts to the left.
    EXPECT_EQ(rows.index(0, 0).data(Qt::TextAlignmentRole).toInt(),
              Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(rows.index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              Qt::AlignVCenter | Qt::AlignLeft);

    // Moving the dataset or editing its active row reads nothing until the next paint.
    rows.takeRowReads();
    pedidos.moveBy(4);
    pedidos.edit();
    pedidos.fieldByName("CLIENTE").setAsString("Dora");
    EXPECT_EQ(rows.takeRowReads(), 0);
    EXPECT_EQ(text(*grade, 4, 1), "Dora") << "the edited row shows what was typed";
    pedidos.post();
    EXPECT_EQ(table(*grade).selectionModel()->selectedRows().value(0).row(), 4);
    EXPECT_EQ(rows.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), "▶");
    EXPECT_EQ(rows.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "");

    pedidos.append();
    pedidos.fieldByName("ID").setAsInteger(3001);
    pedidos.post();
    EXPECT_EQ(rows.rowCount(), 3001);
}

// Columns the grid makes from the fields take room for what the field shows (a text field's
// size, a type's usual digits), or for their title; a column the form sized keeps its width.
TEST_F(GridWindowTest, ADataGridsOwnColumnsFitTheirFields) {
    fill(3);
    pedidos.fieldByName("VALOR").setDisplayWidth(4);
    ui::DBGrid* grade = nullptr;
    showForm([&](ui::Form& f) { grade = &dataGrid(f); });
    QTableView& t = table(*grade);
    const int digito = t.fontMetrics().horizontalAdvance('0');
    EXPECT_EQ(t.columnWidth(0), 11 * digito + 8) << "an integer: 11 digits";
    EXPECT_EQ(t.columnWidth(1), 20 * digito + 8) << "a text of 20 characters";
    EXPECT_EQ(t.columnWidth(2), t.horizontalHeader()->sectionSizeHint(2))
        << "a field of 4 characters under a wider title";
    EXPECT_GT(t.columnWidth(2), 4 * digito + 8);

    grade->addColumn("CLIENTE", "Cliente", 90);
    pedidos.close();
    pedidos.open();
    EXPECT_EQ(t.columnWidth(0), 90);
}

TEST_F(GridWindowTest, DataGridMarksTitlesAndClicksGoThroughTheModel) {
    fill(5);
    ui::DBGrid* grade = nullptr;
    std::string titulo;
    showForm([&](ui::Form& f) {
        grade = &dataGrid(f);
        grade->addColumn("CLIENTE", "Cliente", 120);
        grade->addColumn("VALOR", "Valor", 80);
        grade->setOption(ui::GridOption::MultiSelect, true);
        grade->onTitleClick.set(
            [&](ui::Component*, ui::DBGridColumn& c) { titulo = c.fieldName(); });
    });
    GridModel& rows = model(*grade);
    ASSERT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Valor");
    EXPECT_EQ(table(*grade).columnWidth(0), 120);

    clickRow(*grade, 2, false);
    EXPECT_EQ(pedidos.recNo(), 3);
    EXPECT_TRUE(grade->selectedRows().empty()) << "a plain click only moves";
    clickRow(*grade, 3, true);
    EXPECT_EQ(pedidos.recNo(), 4);
    ASSERT_EQ(grade->selectedRows().size(), 1u);
    EXPECT_TRUE(rows.index(3, 0).data(GridModel::MarkedRole).toBool());
    EXPECT_FALSE(rows.index(2, 0).data(GridModel::MarkedRole).isValid());
    clickRow(*grade, 3, true);
    EXPECT_TRUE(grade->selectedRows().empty()) << "a second Ctrl+click unmarks";
    EXPECT_FALSE(rows.index(3, 0).data(GridModel::MarkedRole).isValid());

    table(*grade).horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(titulo, "VALOR");
}

// A paint cannot stop for the error window: a failing style handler leaves its rows plain and
// the window goes on painting.
TEST_F(GridWindowTest, AFailingStyleHandlerLeavesTheRowsPlain) {
    fill(3);
    ui::DBGrid* grade = nullptr;
    bool falha = true;
    showForm([&](ui::Form& f) {
        grade = &dataGrid(f);
        grade->onDrawStyle = [&](ui::DBGrid& g, ui::DBGridColumn&) -> ui::CellStyle {
            if (falha && g.dataset()->fieldByName("ID").asInteger() == 2)
                throw ui::Error("sem cor");
            return {};
        };
    });
    EXPECT_FALSE(view->window()->grab().isNull());
    EXPECT_EQ(text(*grade, 0, 0), "1");
    EXPECT_FALSE(model(*grade).index(1, 0).data().isValid()) << "the failing row shows nothing";
    falha = false;
    pedidos.next();  // the next change paints again
    EXPECT_EQ(text(*grade, 1, 0), "2");
}

TEST_F(GridWindowTest, BandedViewShowsBandsFooterMarksAndCellTextsFromCode) {
    fill(4);
    ui::BandedGridTableView* vista = nullptr;
    ui::Grid* grade = nullptr;
    showForm([&](ui::Form& f) {
        grade = &f.create<ui::Grid>("Grade");
        grade->setParent(&f);
        grade->setAlign(ui::Align::Client);
        vista = &f.create<ui::BandedGridTableView>("Vista");
        vista->setDataSource(&fonte);
        const int pedido = vista->addBand("Pedido", 150);
        const int valores = vista->addBand("Valores");
        const int oculta = vista->addBand("Oculta");
        vista->setBandVisible(oculta, false);
        auto column = [&](const char* field, int band, int width) -> ui::GridColumn& {
            ui::GridColumn& c =
                vista->createColumn("Vista" + std::to_string(vista->columnCount()), field);
            c.setBandIndex(band);
            c.setWidth(width);
            return c;
        };
        column("VALOR", valores, 90).setSummary(ui::SummaryKind::Sum, "#,##0.00");
        column("ID", pedido, 40);
        column("CLIENTE", pedido, 80);
        column("ID", oculta, 40).setCaption("Escondida");
        vista->setFooterVisible(true);
        vista->setMultiSelect(true);
        auto& level = f.create<ui::GridLevel>("Nivel");
        level.setGridView(vista);
        grade->addLevel(level);
    });
    GridModel& rows = model(*grade);
    // Columns sit in their bands, in band order; the hidden band's column is not shown.
    ASSERT_EQ(rows.columnCount(), 3);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "ID");
    EXPECT_EQ(rows.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "VALOR");
    EXPECT_EQ(strip(*grade, "bands"), (std::vector<QString>{"Pedido", "Valores"}));
    // The band with a width shares it among its columns; the others keep theirs.
    QTableView& t = table(*grade);
    EXPECT_EQ(t.columnWidth(0) + t.columnWidth(1), 150);
    EXPECT_EQ(t.columnWidth(2), 90);
    auto* bands = view->widgetOf(*grade)->findChild<ui::qt::ColumnStrip*>("bands");
    EXPECT_EQ(bands->labels()[1]->width(), 90);
    EXPECT_EQ(bands->labels()[1]->x() - bands->labels()[0]->x(), 150);

    // The footer is a row of cells under their columns.
    auto* footer = view->widgetOf(*grade)->findChild<ui::qt::ColumnStrip*>("footer");
    EXPECT_EQ(strip(*grade, "footer"), (std::vector<QString>{"", "", "100,00"}));
    EXPECT_EQ(footer->labels()[2]->x(), bands->labels()[1]->x());
    EXPECT_EQ(footer->labels()[2]->alignment(), Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(rows.index(0, 2).data(Qt::TextAlignmentRole).toInt(),
              Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(rows.index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              Qt::AlignVCenter | Qt::AlignLeft);

    // Marks from code and from the user's Ctrl+click.
    vista->selectRow(1, true);
    EXPECT_TRUE(rows.index(1, 0).data(GridModel::MarkedRole).toBool());
    clickRow(*grade, 3, true);
    EXPECT_EQ(vista->selectedRowIndices(), (std::vector<int>{1, 3}));
    EXPECT_EQ(pedidos.recNo(), 4);

    // A cell text set from code shows as the model has it.
    vista->setCellText(0, *vista->columnByFieldName("CLIENTE"), "Revisar");
    EXPECT_EQ(text(*grade, 0, 1), "Revisar");

    // Bands and columns changed from code show at once.
    vista->setBandVisible(2, true);
    EXPECT_EQ(rows.columnCount(), 4);
    EXPECT_EQ(strip(*grade, "bands"), (std::vector<QString>{"Pedido", "Valores", "Oculta"}));
    ui::GridColumn& cliente = *vista->columnByFieldName("CLIENTE");
    cliente.setCaption("Cliente");
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Cliente");
    vista->columnByFieldName("VALOR")->setWidth(120);
    EXPECT_EQ(t.columnWidth(2), 120);
    cliente.setVisible(false);
    EXPECT_EQ(rows.columnCount(), 3);
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "VALOR");
}

TEST_F(GridWindowTest, CheckBoxAndHyperlinkColumnsShowAndStartThroughTheModel) {
    fill(3);
    ui::GridTableView* vista = nullptr;
    ui::Grid* grade = nullptr;
    std::vector<int> abertos;  // the order under the focus each time the link started
    showForm([&](ui::Form& f) {
        grade = &f.create<ui::Grid>("Grade");
        grade->setParent(&f);
        grade->setAlign(ui::Align::Client);
        vista = &f.create<ui::GridTableView>("Vista");
        vista->setDataSource(&fonte);
        vista->createColumn("VistaPrimeiro", "ID").setCheckBox("1", "0");
        ui::GridColumn& cliente = vista->createColumn("VistaCLIENTE", "CLIENTE");
        cliente.setHyperLink();
        cliente.onStartClick.set(
            [&](ui::Component*) { abertos.push_back(pedidos.fieldByName("ID").asInteger()); });
        vista->createColumn("VistaVALOR", "VALOR");
        auto& level = f.create<ui::GridLevel>("Nivel");
        level.setGridView(vista);
        grade->addLevel(level);
    });
    GridModel& rows = model(*grade);
    // Checked only where the cell's text is the checked value; the box shows no text and takes
    // no input.
    const Qt::CheckState esperado[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rows.index(row, 0).data(Qt::CheckStateRole).toInt(), esperado[row]) << row;
        EXPECT_EQ(text(*grade, row, 0), "");
        EXPECT_FALSE(rows.flags(rows.index(row, 0)) & Qt::ItemIsUserCheckable);
    }
    EXPECT_FALSE(rows.index(0, 1).data(Qt::CheckStateRole).isValid())
        << "other columns have no box";
    EXPECT_TRUE(rows.index(0, 1).data(Qt::FontRole).value<QFont>().underline())
        << "a link looks like one";

    // One click on a link focuses its row and starts it once; a click elsewhere starts nothing.
    clickRow(*grade, 2, false, 1);
    EXPECT_EQ(abertos, (std::vector<int>{3}));
    clickRow(*grade, 1, false, 2);
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 2);
    EXPECT_EQ(abertos, (std::vector<int>{3}));
}

TEST_F(GridWindowTest, GroupedRowsOpenAndCloseThroughTheModel) {
    fill(6);
    ui::GridTableView* vista = nullptr;
    ui::Grid* grade = nullptr;
    showForm([&](ui::Form& f) {
        grade = &f.create<ui::Grid>("Grade");
        grade->setParent(&f);
        grade->setAlign(ui::Align::Client);
        vista = &f.create<ui::GridTableView>("Vista");
        vista->setDataSource(&fonte);
        vista->createColumn("VistaCLIENTE", "CLIENTE").setCaption("Cliente");
        vista->createColumn("VistaID", "ID");
        auto& level = f.create<ui::GridLevel>("Nivel");
        level.setGridView(vista);
        grade->addLevel(level);
    });
    ui::GridViewData dados(*vista);
    dados.setGroupColumns({vista->columnByFieldName("CLIENTE")});
    GridModel& rows = model(*grade);
    // Three collapsed groups, in the order of their values.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_TRUE(text(*grade, 0, 0).endsWith("Cliente: Ana"));
    EXPECT_TRUE(rows.index(0, 0).data(GridModel::GroupRole).toBool());

    // The user's double click opens a group: its two orders follow it.
    doubleClickRow(*grade, 0);
    ASSERT_EQ(rows.rowCount(), 5);
    EXPECT_TRUE(dados.row(0).expanded);
    EXPECT_EQ(text(*grade, 1, 1), "2");
    EXPECT_EQ(text(*grade, 2, 1), "5");
    EXPECT_FALSE(rows.index(1, 0).data(GridModel::GroupRole).isValid());

    // A click on a data row focuses it and moves the dataset; Ctrl+click selects it.
    clickRow(*grade, 2, true);
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 5);
    EXPECT_EQ(dados.selectedRows(), (std::vector<int>{2}));
    EXPECT_TRUE(rows.index(2, 1).data(GridModel::MarkedRole).toBool());
    EXPECT_EQ(table(*grade).selectionModel()->selectedRows().value(0).row(), 2);

    // Code that opens every group inside beginUpdate/endUpdate shows once it ends.
    dados.beginUpdate();
    dados.expandAll();
    EXPECT_EQ(rows.rowCount(), 5) << "nothing shows while painting is suspended";
    dados.endUpdate();
    EXPECT_EQ(rows.rowCount(), 9);
    doubleClickRow(*grade, 0);
    EXPECT_EQ(rows.rowCount(), 7);
}

// The top row a grid view's data is given from code scrolls the table to show that row first.
TEST_F(GridWindowTest, TheTopRowSetByCodeIsShownFirst) {
    fill(300);
    ui::GridTableView* vista = nullptr;
    ui::Grid* grade = nullptr;
    showForm([&](ui::Form& f) {
        grade = &f.create<ui::Grid>("Grade");
        grade->setParent(&f);
        grade->setAlign(ui::Align::Client);
        vista = &f.create<ui::GridTableView>("Vista");
        vista->setDataSource(&fonte);
        vista->createColumn("VistaID", "ID");
        auto& level = f.create<ui::GridLevel>("Nivel");
        level.setGridView(vista);
        grade->addLevel(level);
    });
    ui::GridViewData dados(*vista);
    QApplication::processEvents();
    QTableView& t = table(*grade);
    EXPECT_EQ(t.rowAt(0), 0);
    dados.setTopRowIndex(150);
    QApplication::processEvents();
    EXPECT_EQ(t.rowAt(0), 150);
    EXPECT_EQ(text(*grade, t.rowAt(0), 0), "151");
}

// With the view's columns sharing the grid's width they fill it in proportion to their widths,
// and follow it when the window is resized; without, each keeps its own width.
TEST_F(GridWindowTest, ColumnsThatShareTheGridsWidthFillItInProportion) {
    fill(3);
    ui::GridTableView* vista = nullptr;
    ui::Grid* grade = nullptr;
    showForm([&](ui::Form& f) {
        grade = &f.create<ui::Grid>("Grade");
        grade->setParent(&f);
        grade->setAlign(ui::Align::Client);
        vista = &f.create<ui::GridTableView>("Vista");
        vista->setDataSource(&fonte);
        vista->createColumn("VistaID", "ID").setWidth(50);
        vista->createColumn("VistaCliente", "CLIENTE").setWidth(100);
        vista->createColumn("VistaValor", "VALOR").setWidth(50);
        vista->setColumnAutoWidth(true);
        auto& level = f.create<ui::GridLevel>("Nivel");
        level.setGridView(vista);
        grade->addLevel(level);
    });
    ui::qt::testing::settle();
    QTableView& t = table(*grade);
    auto widths = [&t] { return std::tuple(t.columnWidth(0), t.columnWidth(1), t.columnWidth(2)); };
    auto fills = [&](const char* when) {
        const auto [id, cliente, valor] = widths();
        const int room = t.viewport()->width();
        EXPECT_GT(room, 400) << when;
        EXPECT_EQ(id + cliente + valor, room) << when;
        EXPECT_NEAR(cliente, 2 * id, 1) << when;
        EXPECT_NEAR(valor, id, 1) << when;
    };
    fills("at the opening size");
    view->window()->resize(view->window()->width() + 200, view->window()->height());
    ui::qt::testing::settle();
    fills("wider");

    vista->setColumnAutoWidth(false);
    vista->refresh();
    ui::qt::testing::settle();
    EXPECT_EQ(widths(), std::tuple(50, 100, 50));
}

}  // namespace

namespace {

// The orders' items drawn in the grid: each order's expand button shows its items under it (the
// item view's captions, formatted cells and footer), several orders at once; the model's
// expansions and the window's buttons stay in step; the items are read only once an order is
// expanded, and a double click on an item is not one on its order.
TEST_F(GridWindowTest, TheDetailLevelShowsTheItemsOfTheExpandedRow) {
    fill(4);  // order 4 has no item
    data::MemTable itens;
    itens.addFieldDef("PEDIDO", data::FieldType::Integer);
    itens.addFieldDef("PRODUTO", data::FieldType::String, 20);
    itens.addFieldDef("PESO", data::FieldType::Float);
    itens.open();
    for (auto [pedido, produto, peso] :
         {std::tuple(1, "Picanha", 3.0), std::tuple(2, "Alcatra", 1234.5),
          std::tuple(2, "Maminha", 2.0), std::tuple(3, "Cupim", 7.25)}) {
        itens.append();
        itens.fieldByName("PEDIDO").setAsInteger(pedido);
        itens.fieldByName("PRODUTO").setAsString(produto);
        itens.fieldByName("PESO").setAsFloat(peso);
        itens.post();
    }
    int lidas = 0;  // item rows visited
    itens.onFilterRecord = [&](data::Dataset&) { return ++lidas > 0; };
    itens.setFiltered(true);
    data::DataSource fonteItens;
    fonteItens.setDataset(&itens);
    ui::GridTableView* vista = nullptr;
    ui::Grid* grade = nullptr;
    int duplos = 0;
    showForm([&](ui::Form& f) {
        grade = &f.create<ui::Grid>("Grade");
        grade->setParent(&f);
        grade->setAlign(ui::Align::Client);
        vista = &f.create<ui::GridTableView>("Vista");
        vista->setDataSource(&fonte);
        vista->createColumn("VistaID", "ID").setCaption("Pedido");
        vista->createColumn("VistaCLIENTE", "CLIENTE").setCaption("Cliente");
        vista->onCellDblClick.set([&](ui::Component*, int, ui::GridColumn&) { ++duplos; });
        auto& nivel = f.create<ui::GridLevel>("Nivel");
        nivel.setGridView(vista);
        grade->addLevel(nivel);
        auto& vistaItens = f.create<ui::GridTableView>("VistaItens");
        vistaItens.setDataSource(&fonteItens);
        vistaItens.setMasterKeyFieldNames("ID");
        vistaItens.setDetailKeyFieldNames("PEDIDO");
        vistaItens.setFooterVisible(true);
        vistaItens.createColumn("VistaItensPRODUTO", "PRODUTO").setCaption("Produto");
        auto& peso = vistaItens.createColumn("VistaItensPESO", "PESO");
        peso.setCaption("Peso");
        peso.setDisplayFormat(",0.00");
        peso.setSummary(ui::SummaryKind::Sum, ",0.00");
        auto& nivelItens = f.create<ui::GridLevel>("NivelItens");
        nivelItens.setGridView(&vistaItens);
        nivel.add(nivelItens);
    });
    lidas = 0;
    QTableView& t = table(*grade);
    GridModel& linhas = model(*grade);
    // Each row as drawn: an order as its button and number, an item line as its texts.
    auto desenho = [&] {
        std::vector<QString> out;
        for (int r = 0; r < linhas.rowCount(); ++r) {
            if (linhas.index(r, 0).data(GridModel::LineRole).toInt() == 0)
                out.push_back(text(*grade, r, 0) + " " + text(*grade, r, 1));
            else
                out.push_back(
                    linhas.index(r, 1).data(GridModel::DetailTextsRole).toStringList().join("|"));
        }
        return out;
    };
    using Linhas = std::vector<QString>;
    EXPECT_EQ(desenho(), (Linhas{"+ 1", "+ 2", "+ 3", "+ 4"}));
    EXPECT_EQ(linhas.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Pedido");
    EXPECT_EQ(t.columnWidth(0), GridModel::kExpanderWidth);
    EXPECT_EQ(lidas, 0) << "no item is read before an order is expanded";

    clickRow(*grade, 1, false, 0);  // order 2's button
    EXPECT_TRUE(vista->isRowExpanded(1));
    EXPECT_GT(lidas, 0);
    EXPECT_EQ(desenho(), (Linhas{"+ 1", "- 2", "Produto|Peso", "Alcatra|1.234,50", "Maminha|2,00",
                                 "|1.236,50", "+ 3", "+ 4"}));
    EXPECT_EQ(t.columnSpan(3, 1), 2) << "an item line runs across the order's columns";
    using Alinhamentos = std::vector<Qt::Alignment>;
    const Qt::Alignment texto = Qt::AlignVCenter | Qt::AlignLeft;
    const Qt::Alignment numero = Qt::AlignVCenter | Qt::AlignRight;
    EXPECT_EQ(linhas.detailLine(2)->alignments, (Alinhamentos{Qt::AlignCenter, Qt::AlignCenter}));
    EXPECT_EQ(linhas.detailLine(3)->alignments, (Alinhamentos{texto, numero}));
    EXPECT_EQ(linhas.detailLine(5)->alignments, (Alinhamentos{texto, numero}));
    clickRow(*grade, 0, false, 0);  // order 1's too
    const Linhas ambos{"- 1",          "Produto|Peso",     "Picanha|3,00", "|3,00",     "- 2",
                       "Produto|Peso", "Alcatra|1.234,50", "Maminha|2,00", "|1.236,50", "+ 3",
                       "+ 4"};
    EXPECT_EQ(desenho(), ambos);
    EXPECT_TRUE(t.selectionModel()->isRowSelected(0, {})) << "the order expanded last is current";
    EXPECT_FALSE(view->window()->grab().isNull());

    doubleClickRow(*grade, 6, 1);  // an item of order 2
    EXPECT_EQ(duplos, 0);
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 1) << "a click on an item leaves the order";
    doubleClickRow(*grade, 9, 1);  // order 3
    EXPECT_EQ(duplos, 1);
    EXPECT_EQ(pedidos.fieldByName("ID").asInteger(), 3);
    EXPECT_TRUE(t.selectionModel()->isRowSelected(9, {}));

    clickRow(*grade, 4, false, 0);  // order 2's "-"
    EXPECT_FALSE(vista->isRowExpanded(1));
    EXPECT_EQ(desenho(),
              (Linhas{"- 1", "Produto|Peso", "Picanha|3,00", "|3,00", "+ 2", "+ 3", "+ 4"}));

    vista->collapseAllRows();
    EXPECT_EQ(desenho(), (Linhas{"+ 1", "+ 2", "+ 3", "+ 4"}));
    vista->expandAllRows();
    EXPECT_EQ(linhas.rowCount(), 4 + 3 + 4 + 3);
    EXPECT_EQ(desenho().back(), " 4") << "an order with no item has no button once expanded";
    EXPECT_EQ(desenho()[11], "Cupim|7,25");
}

}  // namespace
