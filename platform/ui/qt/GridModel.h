#pragma once
// The rows of a grid control for a QTableView, read on demand: the grid pack's grid through its
// first level's view (whose row list the model keeps; grouped into group and data rows when a
// GridViewData is made on the view), a data grid through its dataset, a page of rows at a time
// without moving the dataset. Only the rows Qt asks for (the visible ones) are read; nothing
// else is copied, and a change of the active row or of cells in place reads nothing until Qt
// paints again.
//
// A view with detail levels (not grouped) gets a narrow first column of expand buttons, and the
// lines of its expanded rows' details (DetailLines.h) under each of them; the view's own columns
// then start at the second section.

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/GridViewData.h"
#include "platform/ui/qt/DetailLines.h"

namespace ui::qt {

class GridModel final : public QAbstractTableModel {
  public:
    // Qt::CheckStateRole-like flag of a marked (multi-selected) row: true or invalid.
    static constexpr int MarkedRole = Qt::UserRole + 1;
    // A group row: true or invalid.
    static constexpr int GroupRole = Qt::UserRole + 2;
    // What a row is (DetailLines::Kind as an int: a master row or a detail line).
    static constexpr int LineRole = Qt::UserRole + 3;
    // A detail line's texts, one per shown column of its view (a QStringList, on its first
    // section after the expand buttons).
    static constexpr int DetailTextsRole = Qt::UserRole + 4;
    static constexpr int kExpanderWidth = 20;

    explicit GridModel(Control& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows, their grouping or the columns changed in the model: Qt reads again what it shows.
    void reload();
    // The active row moved or cells and marks changed in place: the shown rows are read again
    // when painted. When the number of rows changed it reloads instead and returns true.
    bool refreshCells();
    // The group rows of a grouped view (they span the whole width).
    std::vector<int> groupRows() const;
    // Whether the rows have expand buttons, and the rows that are detail lines (they span every
    // section but the buttons').
    bool hasExpander() const { return expander_; }
    std::vector<int> detailLineRows() const { return details_.lineRows(); }
    // A detail line as it is drawn: its kind, its texts and its columns' widths; nullopt for
    // another row.
    struct DetailLine {
        DetailLines::Kind kind = DetailLines::Kind::Row;
        std::vector<QString> texts;
        std::vector<int> widths;
        std::vector<Qt::Alignment> alignments;
    };
    std::optional<DetailLine> detailLine(int row) const;
    // The grid is going away: the model shows nothing from now on.
    void detach();
    // The row the model has focused (the dataset's active row, or the grouped view's focused
    // row); -1 when none.
    int focusedRow() const;
    // The row the grid view's data shows first (its top row); -1 for a data grid or no rows.
    int topRow() const;
    // The user's actions on the grid, through the model's own paths. A click with `mark` set
    // (Ctrl held) marks or unmarks the row where the grid marks rows; a click on a data row's
    // hyperlink cell starts the link.
    void clickCell(int row, int section, bool mark);
    void headerClicked(int section);
    // On a group row: expands or collapses it; on a data row: the grid's double click (a
    // detail line and an expand button take none).
    void doubleClicked(int row, int section);
    // The width the model gives the visible column `section`.
    int columnWidth(int section) const;
    // The characters a data grid's column shows (DBGridColumn::displayChars); 0 for a view's.
    int displayChars(int section) const;
    // Whether the view's columns share the grid's width (in proportion to their widths) rather
    // than keep their own.
    bool columnsShareWidth() const;
    // The footer text of each visible column (empty when the view shows no footer).
    std::vector<QString> footerTexts() const;
    // Where the texts of a section's cells and footer stand (numbers to the right).
    Qt::Alignment sectionAlignment(int section) const;
    // The bands of a banded view over the visible columns, in order (empty for other grids and
    // for a banded view without bands).
    struct BandSpan {
        QString caption;
        int firstSection = 0;
        int sectionCount = 0;
    };
    std::vector<BandSpan> bands() const;
    // How many cells Qt asked for since the last call (the benchmark reads it).
    long takeCellReads() { return std::exchange(cellReads_, 0); }
    // How many dataset rows a data grid read since the last call.
    long takeRowReads() { return std::exchange(rowReads_, 0); }

  private:
    struct DbRow {
        std::vector<QString> texts;
        std::vector<CellStyle> styles;
        bool marked = false;
    };
    GridTableView* view() const;
    GridViewData* groups() const;
    void collectColumns();
    QVariant cellData(const QModelIndex& index, int role) const;
    const DbRow* dbRow(int row) const;
    QVariant viewData(int row, int col, int role) const;
    QVariant groupData(const ViewRow& r, int col, int role) const;
    QVariant detailData(const DetailLines::Place& place, int col, int role) const;
    int countRows() const;
    // The view's column of a section (nullptr for the expand buttons' or none).
    GridColumn* columnAt(int section) const;
    // The first section of the view's columns.
    int lead() const { return expander_ ? 1 : 0; }
    void toggleExpansion(int masterRow);

    DBGrid* dbGrid_ = nullptr;
    Grid* grid_ = nullptr;
    bool expander_ = false;  // detail levels: expand buttons, lines under rows
    DetailLines details_;
    std::vector<GridColumn*> columns_;  // the view's shown columns, band by band
    std::vector<int> widths_;           // their widths (a band's width shared out)
    std::vector<int> dbColumns_;        // a data grid's visible column indexes
    int rows_ = 0;
    int indicated_ = -1;  // a data grid's active row, marked in its row header
    mutable std::unordered_map<int, DbRow> page_;  // a data grid's rows read for painting
    mutable long cellReads_ = 0;
    mutable long rowReads_ = 0;
};

}  // namespace ui::qt
