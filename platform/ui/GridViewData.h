#pragma once
// The grouped display of a grid view (the grid pack's view data and controller for a view with
// grouping): the view's records, grouped by its grouping columns, shown as display rows that
// are group rows or data rows; which group rows are expanded; the selected rows and column
// range; the focused row; the top row; and the suspension of painting while many of these change.
//
// Records are the view's rows (GridTableView row indexes, the data controller's record
// indexes). Display rows are numbered 0..rowCount()-1 from the top; a group row at level L
// (0 for the outermost grouping) holds the records that share the first L+1 grouping values, a
// data row's level is the number of grouping columns. A group row stands for the first record
// under it. Expanding a group row shows its children right after it; a collapsed group keeps
// the expansion of the groups inside it for when it opens again.
//
// Selection, focus and the top row follow rows by their record and level, so they survive the
// insertion of rows above them; the rows are read again from the view when its data changed.
//
// The view knows its grouped display (GridTableView::viewData) while this object lives, and a
// renderer is told of each change (once at the outermost endUpdate while painting is suspended).

#include <set>
#include <string>
#include <vector>

#include "platform/data/Variant.h"
#include "platform/ui/GridView.h"

namespace ui {

struct ViewRow {
    bool group = false;
    int level = 0;
    int recordIndex = -1;
    bool expanded = false;  // group rows only
};

class GridViewData {
  public:
    explicit GridViewData(GridTableView& view);
    ~GridViewData();
    GridViewData(const GridViewData&) = delete;
    GridViewData& operator=(const GridViewData&) = delete;

    GridTableView& view() const { return view_; }

    // ---- Grouping ----
    // The grouping columns, outermost first; their values are compared as shown (display text).
    void setGroupColumns(std::vector<GridColumn*> columns);
    int groupingLevels() const { return static_cast<int>(groupColumns_.size()); }
    const std::vector<GridColumn*>& groupColumns() const { return groupColumns_; }

    // ---- Display rows ----
    int rowCount();
    // REQUIRES: 0 <= index < rowCount(); throws ui::Error otherwise.
    ViewRow row(int index);
    // Expands a group row by one level (its children, not theirs). Data rows: nothing.
    void expand(int index);
    void collapse(int index);
    // Collapses every group, at every level.
    void collapseAll();
    // Expands every group, at every level.
    void expandAll();
    // The records under a group row (a data row: its own), in display order.
    std::vector<int> groupRecords(int index);
    // Whether the row holds the record: a group row, when the record is in its group; a data row,
    // when it is that record.
    bool holdsRecord(int index, int record);

    // ---- Data controller ----
    int recordCount() const { return view_.rowCount(); }
    // The values of the view's key fields (keyFieldNames, ';'-separated) for a record: one per
    // key field, in order. REQUIRES: each key field is the field of a column of the view.
    std::vector<data::Variant> keyValues(int record) const;
    // The record whose key values equal `keys`; -1 when none.
    int findRecordByKeys(const std::vector<data::Variant>& keys) const;

    // ---- Controller ----
    std::vector<int> selectedRows();
    void selectRow(int index);
    bool isRowSelected(int index);
    // The selected columns: the view's columns from `first` to `last` (indexes in the view).
    void selectColumns(int first, int last);
    const std::vector<int>& selectedColumns() const { return selectedColumns_; }
    // Clears the selected rows and columns.
    void clearSelection();
    // -1 when no row has the focus. Focusing a data row moves the view's dataset to its record.
    int focusedRowIndex();
    void setFocusedRowIndex(int index);
    // The display row shown first; -1 when there are no rows.
    int topRowIndex();
    void setTopRowIndex(int index);

    // ---- Painting ----
    // Nested suspension of painting; the outermost endUpdate paints once.
    void beginUpdate() { ++updating_; }
    void endUpdate();
    bool isUpdating() const { return updating_ > 0; }
    long paintCount() const { return paints_; }

  private:
    friend class GridTableView;
    struct Identity {
        int record = -1;
        int level = 0;
        bool group = false;
        bool operator==(const Identity&) const = default;
    };
    void sync();
    // A record's values changed in place (same records, same order): groups are formed again.
    void recordValuesChanged();
    void build();
    // The record's grouping values down to `level`, joined (kept per read of the records).
    const std::string& path(int record, int level);
    void ensurePaths();
    std::vector<GridColumn*> keyColumns() const;
    Identity identity(int index);
    int indexOf(const Identity& id);
    void checkIndex(int index) const;
    // Tells the view's renderer, or keeps it for endUpdate while painting is suspended.
    void told(Change what);

    GridTableView& view_;
    std::vector<GridColumn*> groupColumns_;
    std::vector<int> order_;          // records sorted by their grouping values
    std::set<std::string> expanded_;  // paths of expanded groups
    std::vector<std::vector<std::string>>
        paths_;                  // per level, each record's path (built once per read)
    std::vector<ViewRow> rows_;  // display rows
    std::vector<Identity> selected_;
    std::vector<int> selectedColumns_;
    Identity focused_;
    int top_ = -1;
    long version_ = -1;
    bool dirty_ = true;
    int updating_ = 0;
    long paints_ = 0;
    bool regrouped_ = false;  // a Rows change waits for endUpdate
    bool touched_ = false;    // a Cells change waits for endUpdate
    bool viewGone_ = false;   // the view was destroyed first (a form frees its components early)
};

}  // namespace ui
