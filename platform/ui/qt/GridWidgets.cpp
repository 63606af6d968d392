// Grids: the grid pack's grid and the data grid, a table view over a GridModel with a banded
// view's band captions above and the footer summaries below, lined up with the columns.

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/qt/ColumnStrip.h"
#include "platform/ui/qt/DetailLineDelegate.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

// The room a cell's text leaves on its two sides (the item delegate's margins and the grid line).
constexpr int kCellPadding = 8;

QTableView* makeTable(Control& c, GridModel& model, QWidget& box, FormView& view) {
    auto* table = new QTableView(&box);
    table->setModel(&model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultSectionSize(20);
    // Only a data grid with its indicator has a row header (the active row's mark).
    const bool dbGrid = c.inheritsFrom("TCustomDBGrid");
    table->verticalHeader()->setVisible(dbGrid &&
                                        modelAs<DBGrid>(c).hasOption(GridOption::Indicator));
    table->horizontalHeader()->setVisible(!dbGrid ||
                                          modelAs<DBGrid>(c).hasOption(GridOption::Titles));
    view.watch(*table);
    view.watch(*table->viewport());
    return table;
}

QWidget* makeGrid(Control& c, QWidget* parent, FormView& view) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FormView::GridParts parts;
    parts.model = new GridModel(c);
    parts.model->setParent(box);
    parts.table = makeTable(c, *parts.model, *box, view);
    parts.bands = new ColumnStrip(*parts.table, box);
    parts.bands->setObjectName("bands");
    layout->addWidget(parts.bands);
    layout->addWidget(parts.table);
    parts.footer = new ColumnStrip(*parts.table, box);
    parts.footer->setObjectName("footer");
    layout->addWidget(parts.footer);
    if (parts.model->hasExpander()) {
        parts.table->setItemDelegate(new DetailLineDelegate(*parts.model, parts.table));
        parts.table->horizontalHeader()->setMinimumSectionSize(GridModel::kExpanderWidth);
    }
    view.addGrid(c, parts);
    return box;
}

// A double click on a row goes to the grid as it comes. The table's own doubleClicked signal is
// not used: the first click of the pair moves the dataset, the rows are read again, and the
// table then takes the second click for a new press on a row it no longer knows.
class DoubleClickWatch final : public QObject {
  public:
    DoubleClickWatch(QTableView& table, GridModel& model, FormView& view)
        : QObject(&table), table_(table), model_(model), view_(view) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick || view_.syncing()) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QModelIndex index = table_.indexAt(mouse->position().toPoint());
        if (!index.isValid()) return false;
        view_.act(nullptr, [&] { model_.doubleClicked(index.row(), index.column()); });
        return true;
    }

  private:
    QTableView& table_;
    GridModel& model_;
    FormView& view_;
};

// A column nobody sized, as the platform sizes it: room for its characters in digits of the
// grid's font, or its title's room when wider.
int fittedWidth(const GridModel& model, const QTableView& table, int section) {
    const int digits = model.displayChars(section) * table.fontMetrics().horizontalAdvance('0');
    return std::max(digits + kCellPadding, table.horizontalHeader()->sectionSizeHint(section));
}

// The columns take the model's widths; columns that share the grid's width take its room in
// proportion to them (the expand buttons keep theirs), rounded so that they fill it exactly.
void setColumnWidths(const GridModel& model, QTableView& table) {
    const int columns = model.columnCount();
    const int lead = model.hasExpander() ? 1 : 0;
    std::vector<int> widths;
    for (int i = 0; i < columns; ++i) {
        const int sized = model.columnWidth(i);
        widths.push_back(sized > 0 ? sized : fittedWidth(model, table, i));
    }
    int designed = 0;
    for (int i = lead; i < columns; ++i) designed += widths[static_cast<std::size_t>(i)];
    const int room = table.viewport()->width() - lead * GridModel::kExpanderWidth;
    const bool share = model.columnsShareWidth() && designed > 0 && room > 0;
    int designedSoFar = 0, givenSoFar = 0;
    for (int i = 0; i < columns; ++i) {
        int width = widths[static_cast<std::size_t>(i)];
        if (share && i >= lead) {
            designedSoFar += width;
            const int end = static_cast<int>(std::lround(1.0 * designedSoFar * room / designed));
            width = end - std::exchange(givenSoFar, end);
        }
        table.setColumnWidth(i, width);
    }
}

// Columns that share the grid's width follow it as the grid is resized.
class ColumnWidthWatch final : public QObject {
  public:
    ColumnWidthWatch(QTableView& table, GridModel& model)
        : QObject(&table), table_(table), model_(model) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && model_.columnsShareWidth())
            setColumnWidths(model_, table_);
        return false;
    }

  private:
    QTableView& table_;
    GridModel& model_;
};

void connectGrid(Control& c, QWidget& box, FormView& view) {
    FormView::GridParts& parts = *view.gridParts(c);
    GridModel* model = parts.model;
    QObject::connect(parts.table, &QTableView::clicked, &box, [&view, model](const QModelIndex& i) {
        if (!view.syncing())
            model->clickCell(i.row(), i.column(), view.takeMarkClick()), view.act(nullptr, [] {});
    });
    parts.table->viewport()->installEventFilter(new DoubleClickWatch(*parts.table, *model, view));
    parts.table->viewport()->installEventFilter(new ColumnWidthWatch(*parts.table, *model));
    QObject::connect(
        parts.table->horizontalHeader(), &QHeaderView::sectionClicked, &box,
        [&view, model](int section) { view.act(nullptr, [&] { model->headerClicked(section); }); });
}

void syncGrid(Control& c, QWidget&, FormView& view) {
    view.syncGrid(c, true);
}

// A group row's caption runs across the columns, a detail line across all but the expand
// buttons'; the columns take their widths and the bands their captions.
void showRows(FormView::GridParts& parts) {
    parts.table->clearSpans();
    const int columns = parts.model->columnCount();
    if (columns > 1) {
        for (int row : parts.model->groupRows()) parts.table->setSpan(row, 0, 1, columns);
    }
    if (columns > 2) {
        for (int row : parts.model->detailLineRows()) parts.table->setSpan(row, 1, 1, columns - 1);
    }
    setColumnWidths(*parts.model, *parts.table);
    std::vector<ColumnStrip::Cell> bands;
    for (const GridModel::BandSpan& band : parts.model->bands())
        bands.push_back({band.caption, band.firstSection, band.sectionCount});
    parts.bands->setCells(bands);
}

void showFocus(FormView::GridParts& parts) {
    const int focused = parts.model->focusedRow();
    if (focused >= 0) {
        parts.table->selectRow(focused);
        parts.table->scrollTo(parts.model->index(focused, 0));
    } else {
        parts.table->clearSelection();
    }
    // A top row set by code scrolls that row to the top; the user's own scrolling stays otherwise.
    if (const int top = parts.model->topRow(); top != parts.top) {
        if (top >= 0 && top < parts.model->rowCount())
            parts.table->scrollTo(parts.model->index(top, 0), QAbstractItemView::PositionAtTop);
        parts.top = top;
    }
}

void showFooter(FormView::GridParts& parts) {
    std::vector<ColumnStrip::Cell> footer;
    for (const QString& text : parts.model->footerTexts()) {
        const int section = static_cast<int>(footer.size());
        footer.push_back({text, section, 1, parts.model->sectionAlignment(section)});
    }
    parts.footer->setCells(footer);
}

}  // namespace

void syncGridParts(FormView::GridParts& parts, bool rows) {
    if (rows)
        parts.model->reload();
    else
        rows = parts.model->refreshCells();
    if (rows) showRows(parts);
    showFocus(parts);
    showFooter(parts);
}

const WidgetKind kGrid{makeGrid, syncGrid, connectGrid, nullptr};

}  // namespace ui::qt::widgets
