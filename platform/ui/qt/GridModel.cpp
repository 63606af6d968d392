/*
 * Presents either a Grid's focused view or a DBGrid's dataset to Qt as one flat table.
 * collectColumns() decides which columns become sections, then the detail lines are read, then
 * countRows() fixes rows_, the count Qt is told until the next reset. Painting enters through
 * data(), which cellData() passes on to the view, group, detail or data-grid path; data-grid rows
 * come from the page_ cache. User actions go the other way: a model row is translated back to a
 * master row, record or dataset position and the call is dispatched to the control. Columns, rows_
 * and details_ have to change together, inside a model reset.
 */
#include "platform/ui/qt/GridModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/GridViewData.h"
#include "platform/ui/qt/CellAlignment.h"
#include "platform/ui/qt/Convert.h"

namespace ui::qt {

namespace {

// A data grid is read this many rows at a time (about one screenful).
constexpr int kPage = 32;
// Rows kept read at most; the pages read before are dropped past it.
constexpr std::size_t kKeptRows = 1024;

// Gives an invalid QVariant for whatever the style leaves unset, so Qt falls back to its default.
// The font test asks whether bold is set, not whether it is true: a style with bold set to false
// still yields a font, one that is explicitly not bold.
QVariant styleRole(const CellStyle& style, int role) {
    if (role == Qt::BackgroundRole && style.color) return QBrush(toQColor(*style.color));
    if (role == Qt::ForegroundRole && style.fontColor) return QBrush(toQColor(*style.fontColor));
    if (role == Qt::FontRole && style.bold) {
        QFont font;
        font.setBold(*style.bold);
        return font;
    }
    return {};
}

// Takes the place of styleRole() for a marked row, so the palette's highlight colours win over the
// cell's own.
QVariant markedRole(int role) {
    if (role == GridModel::MarkedRole) return true;
    if (role == Qt::BackgroundRole) return QGuiApplication::palette().brush(QPalette::Highlight);
    if (role == Qt::ForegroundRole)
        return QGuiApplication::palette().brush(QPalette::HighlightedText);
    return {};
}

}  // namespace

// The two casts choose the source for the model's whole life; a control of neither kind leaves
// both pointers null and the model empty. Detail lines are not read here, so expanded rows show
// theirs only after the first reload().
GridModel::GridModel(Control& grid)
    : dbGrid_(dynamic_cast<DBGrid*>(&grid)), grid_(dynamic_cast<Grid*>(&grid)) {
    collectColumns();
    rows_ = countRows();
    indicated_ = dbGrid_ != nullptr ? focusedRow() : -1;
}

// Asked afresh on each call rather than kept, so the result can change between calls or be null;
// callers test it or rely on an earlier test in the same path.
GridTableView* GridModel::view() const {
    return grid_ != nullptr ? grid_->focusedView() : nullptr;
}

// Null means that the view is not grouped (or that there is no view). The other methods use this
// as the switch between row indexes of the grouped list and plain record indexes.
GridViewData* GridModel::groups() const {
    GridTableView* v = view();
    return v != nullptr ? v->viewData() : nullptr;
}

// Rebuilds everything that is indexed by section. page_ has to go as well, because its texts and
// styles are stored by position in dbColumns_ and would land under the wrong headers after a
// column is shown or hidden. columns_ holds plain pointers to the view's columns, so it must be
// collected again when those change.
void GridModel::collectColumns() {
    columns_.clear();
    widths_.clear();
    dbColumns_.clear();
    page_.clear();
    expander_ = false;
    if (GridTableView* v = view()) {
        expander_ = groups() == nullptr && DetailLines::hasDetails(*v);
        auto* banded = dynamic_cast<BandedGridTableView*>(v);
        for (int i = 0; i < v->columnCount(); ++i) {
            GridColumn& c = v->column(i);
            if (banded != nullptr ? banded->isColumnShown(c) : c.isVisible())
                columns_.push_back(&c);
        }
        if (banded == nullptr) {
            for (GridColumn* c : columns_) widths_.push_back(c->width());
            return;
        }
        // Columns sit in their bands, in band order; a band with a width shares it among them.
        auto bandOf = [banded](const GridColumn* c) {
            // A column whose band index is out of range gets the number after the last band, which
            // sorts it behind the banded ones. With 3 bands, an index of -1 or 7 becomes 3.
            return c->bandIndex() >= 0 && c->bandIndex() < banded->bandCount()
                       ? c->bandIndex()
                       : banded->bandCount();
        };
        // The sort has to be stable: columns of the same band compare equal and must keep the
        // view's order.
        std::stable_sort(
            columns_.begin(), columns_.end(),
            [&](const GridColumn* a, const GridColumn* b) { return bandOf(a) < bandOf(b); });
        // Each pass handles one run of columns of the same band, from first up to but not
        // including end. The inner loop takes at least the first column, so the outer one moves
        // forward.
        for (std::size_t first = 0; first < columns_.size();) {
            std::size_t end = first;
            int natural = 0;
            // Every column counts for at least 1, so natural cannot be 0 when it divides below.
            while (end < columns_.size() && bandOf(columns_[end]) == bandOf(columns_[first]))
                natural += std::max(1, columns_[end++]->width());
            const int band = bandOf(columns_[first]);
            const int wanted = band < banded->bandCount() ? banded->band(band).width : 0;
            int given = 0;
            for (std::size_t i = first; i < end; ++i) {
                int w = columns_[i]->width();
                // Shares are rounded down and the last column takes what remains, so the band is
                // filled exactly. Three columns of 50 in a band of 100 give 50 * 100 / 150 = 33,
                // 33 and then 100 - 66 = 34. A band without a width leaves its columns their own.
                if (wanted > 0)
                    w = i + 1 == end ? wanted - given : std::max(1, w) * wanted / natural;
                given += w;
                widths_.push_back(w);
            }
            first = end;
        }
    } else if (dbGrid_ != nullptr) {
        for (int i = 0; i < dbGrid_->columnCount(); ++i) {
            if (dbGrid_->column(i).isVisible()) dbColumns_.push_back(i);
        }
    }
}

// The live count, as opposed to rows_, which is what Qt was last told. Detail lines add to an
// ungrouped view only: 10 master rows with 3 lines under them make 13. The lines counted are those
// of the last details_.read().
int GridModel::countRows() const {
    if (GridViewData* g = groups()) return g->rowCount();
    if (GridTableView* v = view()) return v->rowCount() + details_.lineCount();
    return dbGrid_ != nullptr ? dbGrid_->rowCount() : 0;
}

void GridModel::reload() {
    // Opens before any member changes, since Qt must not use old indexes against the new columns
    // and rows.
    beginResetModel();
    collectColumns();
    details_.clear();
    // Details that cannot be read show no line; the next change of the rows reads them again.
    try {
        if (expander_) details_.read(*view());
    } catch (const std::exception&) {
        details_.clear();
    }
    // Counted after the details are read or cleared, because their lines are part of the total.
    rows_ = countRows();
    indicated_ = dbGrid_ != nullptr ? focusedRow() : -1;
    endResetModel();
}

bool GridModel::refreshCells() {
    // A different count cannot be announced as changed cells; Qt needs a reset to learn of rows
    // added or removed.
    if (countRows() != rows_) {
        reload();
        return true;
    }
    // Without this the repaint would show a data grid's cached texts again.
    page_.clear();
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    if (dbGrid_ != nullptr) {
        // dataChanged does not cover headers, so the row that loses the mark and the row that
        // gains it are both announced. A value of -1, or an old row past the end, is skipped.
        const int before = std::exchange(indicated_, focusedRow());
        for (int row : {before, indicated_}) {
            if (row >= 0 && row < rows_) emit headerDataChanged(Qt::Vertical, row, row);
        }
    }
    return false;
}

std::vector<int> GridModel::groupRows() const {
    std::vector<int> out;
    GridViewData* g = groups();
    for (int i = 0; g != nullptr && i < rows_; ++i) {
        if (g->row(i).group) out.push_back(i);
    }
    return out;
}

void GridModel::detach() {
    beginResetModel();
    grid_ = nullptr;
    dbGrid_ = nullptr;
    // With both pointers null this only empties the lists and turns the expander off, so no column
    // pointer outlives the grid here.
    collectColumns();
    details_.clear();
    rows_ = 0;
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows. The stored count is returned instead of the live one, so that it
    // changes only within a reset.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    if (view() != nullptr) return static_cast<int>(columns_.size()) + lead();
    return static_cast<int>(dbColumns_.size());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // A detail line is read only: it takes no selection.
    if (expander_ && index.isValid() && index.row() < rows_ &&
        details_.place(index.row()).kind != DetailLines::Kind::Master)
        return Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
}

// Undoes the shift made by the expand buttons: with an expander, section 0 gives nullptr and
// section 1 the first column. For a data grid columns_ is empty, so the result is nullptr for any
// section.
GridColumn* GridModel::columnAt(int section) const {
    const int i = section - lead();
    return i >= 0 && static_cast<std::size_t>(i) < columns_.size()
               ? columns_[static_cast<std::size_t>(i)]
               : nullptr;
}

// Fetches the whole page around the row: row 70 starts at 70 - 70 % 32 = 64 and asks for rows 64
// to 95. The result is nullptr when the read does not reach the row. The pointer points into page_
// and must not be kept, since a later call may empty the map.
const GridModel::DbRow* GridModel::dbRow(int row) const {
    if (auto it = page_.find(row); it != page_.end()) return &it->second;
    if (page_.size() >= kKeptRows) page_.clear();
    const int first = row - row % kPage;
    // The callback names no row when it asks for texts and styles; they belong to the row
    // readRows() is at. If a handler throws, the rows finished before it stay cached and the page
    // is asked for again when a missing row is painted.
    dbGrid_->readRows(first, kPage, [this](int r, bool marked) {
        ++rowReads_;
        DbRow read;
        read.marked = marked;
        for (int c : dbColumns_) {
            read.texts.push_back(toQt(dbGrid_->cellText(c)));
            read.styles.push_back(dbGrid_->cellStyle(c));
        }
        page_[r] = std::move(read);  // kept only when read whole
    });
    auto it = page_.find(row);
    return it == page_.end() ? nullptr : &it->second;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // A handler that fails while a cell paints (a text or style event) leaves the cell plain: a
    // paint cannot stop for the error window, and the next one asks again.
    try {
        return cellData(index, role);
    } catch (const std::exception&) {
        return {};
    }
}

QVariant GridModel::cellData(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount()) return {};
    // A view's rows may have changed under a notice still to come: a row gone shows nothing (a data
    // grid reads nothing past its dataset's end).
    if (view() != nullptr && index.row() >= countRows()) return {};
    if (role == Qt::DisplayRole) ++cellReads_;
    if (view() != nullptr && expander_) {
        // From here on the model row and the master row differ. The place tells which master row a
        // line belongs to, and section 0 holds the expand button, so the view's columns are
        // addressed by section - 1.
        const DetailLines::Place place = details_.place(index.row());
        if (place.kind != DetailLines::Kind::Master) return detailData(place, index.column(), role);
        if (role == LineRole) return static_cast<int>(DetailLines::Kind::Master);
        if (index.column() > 0) return viewData(place.masterRow, index.column() - 1, role);
        if (role == Qt::DisplayRole) return details_.button(place.masterRow);
        return role == Qt::TextAlignmentRole ? QVariant(Qt::AlignCenter) : QVariant();
    }
    if (view() != nullptr) return viewData(index.row(), index.column(), role);
    const DbRow* r = dbGrid_ != nullptr ? dbRow(index.row()) : nullptr;
    if (r == nullptr) return {};
    // Indexing is in range because texts and styles were filled from dbColumns_, and page_ is
    // emptied whenever that list is rebuilt.
    const auto col = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole) return r->texts[col];
    if (role == Qt::TextAlignmentRole) return static_cast<int>(sectionAlignment(index.column()));
    if (r->marked) return markedRole(role);
    return styleRole(r->styles[col], role);
}

// Here col counts the view's shown columns without the expand button, and row is a grouped row or
// a master row. For a grouped view it is turned into a record index before any cell is read. The
// marked state is looked up just for the roles that use it, so a marked row keeps its style's
// font.
QVariant GridModel::viewData(int row, int col, int role) const {
    GridTableView& v = *view();
    int record = row;
    bool marked = false;
    if (GridViewData* g = groups()) {
        const ViewRow r = g->row(row);
        if (r.group) return groupData(r, col, role);
        record = r.recordIndex;
        if (role == MarkedRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole)
            marked = g->isRowSelected(row);
    } else if (role == MarkedRole || role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        marked = v.isRowSelected(row);
    }
    GridColumn& column = *columns_[static_cast<std::size_t>(col)];
    // A check-box column shows its box only (read-only here: the grid takes no input in place).
    const bool box = column.editor() == GridColumn::Editor::CheckBox;
    if (role == Qt::DisplayRole) return box ? QString() : toQt(v.displayText(record, column));
    if (role == Qt::CheckStateRole) {
        if (!box) return {};
        return static_cast<int>(v.isCellChecked(record, column) ? Qt::Checked : Qt::Unchecked);
    }
    if (role == Qt::TextAlignmentRole) return static_cast<int>(cellAlignment(column));
    if (marked) return markedRole(role);
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != Qt::FontRole) return {};
    const QVariant styled = styleRole(v.contentStyle(record, column), role);
    if (styled.isValid() || column.editor() != GridColumn::Editor::HyperLink) return styled;
    // A hyperlink shows as a link unless the row's style says otherwise.
    if (role == Qt::ForegroundRole) return QGuiApplication::palette().brush(QPalette::Link);
    if (role == Qt::FontRole) {
        QFont font;
        font.setUnderline(true);
        return font;
    }
    return {};
}

QVariant GridModel::groupData(const ViewRow& r, int col, int role) const {
    if (role == GroupRole) return true;
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    if (role == Qt::BackgroundRole)
        return QGuiApplication::palette().brush(QPalette::AlternateBase);
    // The text sits in the first section alone, as the group row is spanned across all columns. A
    // collapsed group at level 1 reads as four spaces, "▸ ", the caption, ": " and the value.
    if (role != Qt::DisplayRole || col != 0) return {};
    // The grouping column's caption and the value the group shares.
    const GridColumn& by = *groups()->groupColumns()[static_cast<std::size_t>(r.level)];
    const GridTableView& v = *view();
    return QString(r.level * 4, ' ') + (r.expanded ? "▾ " : "▸ ") + toQt(by.caption()) + ": " +
           toQt(v.displayText(r.recordIndex, by));
}

QVariant GridModel::detailData(const DetailLines::Place& place, int col, int role) const {
    if (role == LineRole) return static_cast<int>(place.kind);
    // All texts of the line are handed out at once, at the first section after the expand button;
    // the other sections stay empty.
    if (role != DetailTextsRole || col != lead()) return {};
    QStringList texts;
    for (const QString& text : details_.texts(*view(), place)) texts << text;
    return texts;
}

std::optional<GridModel::DetailLine> GridModel::detailLine(int row) const {
    GridTableView* v = view();
    if (!expander_ || v == nullptr || row < 0 || row >= rows_) return std::nullopt;
    try {
        const DetailLines::Place place = details_.place(row);
        if (place.kind == DetailLines::Kind::Master) return std::nullopt;
        return DetailLine{place.kind, details_.texts(*v, place), details_.widths(*v, place),
                          details_.alignments(*v, place)};
    } catch (const std::exception&) {
        return std::nullopt;  // a footer handler that fails leaves the line blank, as a cell's
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0 || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) {
        // The data grid's indicator: the active row.
        if (dbGrid_ == nullptr || !dbGrid_->hasOption(GridOption::Indicator)) return QString();
        // Compares with the stored row rather than asking focusedRow(), so the mark matches the
        // rows refreshCells() last announced.
        return section == indicated_ ? QString("▶") : QString();
    }
    if (view() != nullptr) {
        if (section < lead()) return QString();
        const GridColumn* column = columnAt(section);
        return column != nullptr ? toQt(column->caption()) : QVariant();
    }
    if (static_cast<std::size_t>(section) >= dbColumns_.size()) return {};
    return toQt(dbGrid_->column(dbColumns_[static_cast<std::size_t>(section)]).title());
}

// An ungrouped view gives -1 as well, since only GridViewData keeps a top row.
int GridModel::topRow() const {
    GridViewData* g = groups();
    return g != nullptr ? g->topRowIndex() : -1;
}

// Returns a model row, not a record: group rows and detail lines above the record are counted in.
// For a grouped view without a focused row of its own, the list is searched for the data row of
// the focused record, and -1 results when none shows it.
int GridModel::focusedRow() const {
    if (GridViewData* g = groups()) {
        if (const int focused = g->focusedRowIndex(); focused >= 0) return focused;
        // Focus set by moving the dataset: the data row of the active record.
        const int record = view()->focusedRowIndex();
        for (int i = 0; record >= 0 && i < g->rowCount(); ++i) {
            const ViewRow r = g->row(i);
            if (!r.group && r.recordIndex == record) return i;
        }
        return -1;
    }
    if (GridTableView* v = view()) {
        const int row = v->focusedRowIndex();
        return row >= 0 && expander_ ? details_.displayRowOf(row) : row;
    }
    if (dbGrid_ == nullptr) return -1;
    data::Dataset* ds = dbGrid_->dataset();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) return -1;
    // recNo() counts from 1 and model rows from 0, so record 5 is row 4; clickCell() and
    // doubleClicked() add the 1 back.
    return ds->recNo() - 1;
}

// Translates the model row first: if master row 0 has two detail lines, model row 3 is master row
// 1. A click on a detail line does nothing, and one on an expand button only toggles the row,
// without focusing or marking it.
void GridModel::clickCell(int row, int section, bool mark) {
    if (row < 0 || row >= rows_) return;
    if (expander_) {
        const DetailLines::Place place = details_.place(row);
        if (place.kind != DetailLines::Kind::Master) return;
        if (section < lead()) return toggleExpansion(place.masterRow);
        row = place.masterRow;
    }
    GridColumn* link = columnAt(section);
    if (link != nullptr && link->editor() != GridColumn::Editor::HyperLink) link = nullptr;
    // The lambda holds the local variables by reference, so it depends on dispatch() running it
    // before returning.
    Application::current().dispatch(grid_ != nullptr ? static_cast<Control*>(grid_) : dbGrid_, [&] {
        if (GridViewData* g = groups()) {
            g->setFocusedRowIndex(row);
            if (mark) g->selectRow(row);
            if (const ViewRow r = g->row(row); link != nullptr && !r.group)
                view()->cellClick(r.recordIndex, *link);
        } else if (GridTableView* v = view()) {
            if (row != v->focusedRowIndex()) v->setFocusedRowIndex(row);
            if (mark && v->multiSelect()) v->selectRow(row, !v->isRowSelected(row));
            if (link != nullptr) v->cellClick(row, *link);
        } else if (dbGrid_ != nullptr && dbGrid_->dataset() != nullptr) {
            // The record must be made active before marking, because isRowSelected() and
            // setRowSelected() take no row and work on the current one.
            dbGrid_->dataset()->setRecNo(row + 1);
            if (mark && dbGrid_->hasOption(GridOption::MultiSelect))
                dbGrid_->setRowSelected(!dbGrid_->isRowSelected());
        }
    });
}

void GridModel::toggleExpansion(int masterRow) {
    Application::current().dispatch(grid_, [&] {
        GridTableView* v = view();
        // The row is checked against the view's present count, which may have shrunk since the
        // model was last loaded.
        if (v == nullptr || masterRow >= v->rowCount()) return;
        if (v->isRowExpanded(masterRow))
            v->collapseRow(masterRow);
        else
            v->expandRow(masterRow);
    });
}

void GridModel::headerClicked(int section) {
    if (section < 0 || section >= columnCount()) return;
    Application::current().dispatch(grid_ != nullptr ? static_cast<Control*>(grid_) : dbGrid_, [&] {
        if (GridTableView* v = view()) {
            if (GridColumn* column = columnAt(section)) v->columnHeaderClick(*column);
        } else if (dbGrid_ != nullptr) {
            // The grid expects its own column index, not the visible section: with column 1
            // hidden, section 1 stands for column 2.
            dbGrid_->titleClick(dbColumns_[static_cast<std::size_t>(section)]);
        }
    });
}

// The section check at the top is what lets columnAt() be dereferenced below; the expand button,
// its one null case, is turned away with the detail lines.
void GridModel::doubleClicked(int row, int section) {
    if (row < 0 || row >= rows_ || section < 0 || section >= columnCount()) return;
    if (expander_) {
        const DetailLines::Place place = details_.place(row);
        if (place.kind != DetailLines::Kind::Master || section < lead()) return;
        row = place.masterRow;
    }
    Application::current().dispatch(grid_ != nullptr ? static_cast<Control*>(grid_) : dbGrid_, [&] {
        if (GridViewData* g = groups()) {
            const ViewRow r = g->row(row);
            if (r.group) return r.expanded ? g->collapse(row) : g->expand(row);
            view()->cellDblClick(r.recordIndex, *columnAt(section));
        } else if (GridTableView* v = view()) {
            v->cellDblClick(row, *columnAt(section));
        } else if (dbGrid_ != nullptr) {
            // Moves the dataset first, so that a double-click handler finds the clicked row
            // active.
            if (dbGrid_->dataset() != nullptr) dbGrid_->dataset()->setRecNo(row + 1);
            dbGrid_->dblClick();
        }
    });
}

// The section must be below columnCount(); at() throws for one past the end. The view's widths are
// those worked out by collectColumns(), with band widths already shared out.
int GridModel::columnWidth(int section) const {
    if (view() != nullptr)
        return section < lead() ? kExpanderWidth
                                : widths_.at(static_cast<std::size_t>(section - lead()));
    return dbGrid_->column(dbColumns_.at(static_cast<std::size_t>(section))).width();
}

int GridModel::displayChars(int section) const {
    if (view() != nullptr) return 0;
    return dbGrid_->column(dbColumns_.at(static_cast<std::size_t>(section))).displayChars();
}

bool GridModel::columnsShareWidth() const {
    return view() != nullptr && view()->columnAutoWidth();
}

std::vector<QString> GridModel::footerTexts() const {
    std::vector<QString> texts;
    GridTableView* v = view();
    if (v == nullptr || !v->footerVisible()) return texts;
    // An empty text stands in for the expand buttons, so that a text's position in the list equals
    // its section.
    if (expander_) texts.emplace_back();
    for (GridColumn* c : columns_) texts.push_back(toQt(v->footerText(*c)));
    return texts;
}

Qt::Alignment GridModel::sectionAlignment(int section) const {
    if (view() != nullptr) {
        const GridColumn* column = columnAt(section);
        return column != nullptr ? cellAlignment(*column) : Qt::AlignCenter;
    }
    if (section < 0 || static_cast<std::size_t>(section) >= dbColumns_.size())
        return Qt::AlignCenter;
    return cellAlignment(dbGrid_->column(dbColumns_[static_cast<std::size_t>(section)]));
}

// Relies on collectColumns() having put columns of one band side by side: a new span starts
// wherever the band index changes. Columns outside the known bands get a span with an empty
// caption.
std::vector<GridModel::BandSpan> GridModel::bands() const {
    std::vector<BandSpan> spans;
    auto* banded = dynamic_cast<BandedGridTableView*>(view());
    if (banded == nullptr || banded->bandCount() == 0) return spans;
    // Differs from -1, so a first column with band index -1 still opens a span before back() is
    // used.
    int previous = -2;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const int band = columns_[i]->bandIndex();
        if (band != previous) {
            const bool known = band >= 0 && band < banded->bandCount();
            spans.push_back(BandSpan{known ? toQt(banded->band(band).caption) : QString(),
                                     static_cast<int>(i), 0});
            previous = band;
        }
        ++spans.back().sectionCount;
    }
    // The first band reaches over the expand buttons too.
    for (std::size_t i = 0; expander_ && i < spans.size(); ++i) {
        // Spans starting at 0 with 2 sections and at 2 with 1 become 0 with 3 and 3 with 1.
        if (i == 0)
            ++spans[i].sectionCount;
        else
            ++spans[i].firstSection;
    }
    return spans;
}

}  // namespace ui::qt
