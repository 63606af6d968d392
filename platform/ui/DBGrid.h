#pragma once
// TDBGrid: the rows of a data source's dataset in columns; the active row is the dataset's.
//
// Columns: the ones added, or, while none is added, one per visible field of the open dataset
// (rebuilt when the dataset opens or its fields change). selectedIndex is the column that has
// the cell focus. With the MultiSelect option the user marks rows (bookmarks of the dataset);
// marks of rows that no longer exist are dropped when read.
//
// Keys: Up/Down move the dataset, Left/Right (and Tab with the Tabs option) move the selected
// column, Ctrl+Home/Ctrl+End go to the first/last row. The grid shows; editing cells in place
// is not modelled (forms edit through their data-aware controls and dialogs).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Control.h"
#include "platform/ui/Kinds.h"

namespace ui {

// How a row or cell is painted, as a row-style callback decides it; unset parts keep the grid's.
struct CellStyle {
    std::optional<Color> color;
    std::optional<Color> fontColor;
    std::optional<bool> bold;
};

class DBGrid;

// TColumn of a data grid.
class DBGridColumn {
  public:
    DBGridColumn(DBGrid& grid, std::string fieldName)
        : grid_(&grid), fieldName_(std::move(fieldName)) {}
    const std::string& fieldName() const { return fieldName_; }
    void setFieldName(std::string n) { fieldName_ = std::move(n); }
    // The title caption; the field's display label until set.
    std::string title() const;
    void setTitle(std::string t) { title_ = std::move(t); }
    // 0 for a column the grid made from a field and nobody sized: the renderer gives it room for
    // displayChars() digits, or for its title when that is wider.
    int width() const { return width_; }
    void setWidth(int w) { width_ = w; }
    // The characters the column's field shows: its display width, or the platform's default for
    // its type (a text field's size).
    int displayChars() const;
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    // The field of the open dataset, or nullptr.
    data::Field* field() const;
    int index() const;

  private:
    DBGrid* grid_;
    std::string fieldName_;
    std::string title_;
    int width_ = 64;
    bool visible_ = true;
    bool readOnly_ = false;
};

enum class GridOption : unsigned {
    Editing = 1u << 0,
    Titles = 1u << 1,
    Indicator = 1u << 2,
    Tabs = 1u << 3,
    RowSelect = 1u << 4,
    AlwaysShowSelection = 1u << 5,
    ConfirmDelete = 1u << 6,
    MultiSelect = 1u << 7,
};

class DBGrid : public Control {
  public:
    DBGrid();
    ~DBGrid() override;
    const ClassInfo& classInfo() const override;

    data::DataSource* dataSource() const;
    void setDataSource(data::DataSource* source);
    data::Dataset* dataset() const;

    // ---- Columns ----
    // Adds a column (the grid then shows only the added ones). Returns it; owned by the grid.
    DBGridColumn& addColumn(std::string fieldName, std::string title = {}, int width = 64);
    void clearColumns();
    int columnCount() const { return static_cast<int>(columns().size()); }
    // REQUIRES: 0 <= index < columnCount(); throws ui::Error otherwise.
    DBGridColumn& column(int index) const;
    // The column showing `fieldName` (case-insensitive), or nullptr.
    DBGridColumn* findColumn(std::string_view fieldName) const;

    int selectedIndex() const { return selectedIndex_; }
    // REQUIRES: 0 <= index < columnCount(); throws ui::Error otherwise.
    void setSelectedIndex(int index);
    data::Field* selectedField() const;

    bool hasOption(GridOption o) const { return (options_ & static_cast<unsigned>(o)) != 0; }
    void setOption(GridOption o, bool on);

    // ---- Rows ----
    // The display texts of every row, visible columns only, in order. REQUIRES: browse state.
    std::vector<std::vector<std::string>> rowTexts() const;
    // The display text of the active row in column `index`.
    std::string cellText(int index) const;
    // The style of the active row in column `index`: onDrawStyle's answer, else nothing set.
    CellStyle cellStyle(int index);
    // The number of rows (the dataset's visible rows); 0 while it is closed.
    int rowCount() const;
    // Reads up to `count` rows from row `first` (0-based) without moving the dataset and without
    // its events, as a painter does: for each, `read` runs with the dataset's fields on that row
    // (cellText and cellStyle answer for it) and gets the row's number and whether it is marked.
    void readRows(int first, int count, const std::function<void(int row, bool marked)>& read);

    // ---- Marks (MultiSelect) ----
    // Marks or unmarks the active row. REQUIRES: the MultiSelect option and a non-empty dataset.
    void setRowSelected(bool selected);
    bool isRowSelected() const;
    // The marks whose rows still exist, in marking order.
    std::vector<data::Bookmark> selectedRows() const;
    void clearSelection() { marks_.clear(), notifyChange(*this, Change::Cells); }

    // ---- User actions ----
    // A click on the title of column `index`: fires onTitleClick.
    void titleClick(int index);

    // ---- Events ----
    Event<Component*, DBGridColumn&> onTitleClick;
    // Asked for each painted cell with the dataset on that row.
    std::function<CellStyle(DBGrid&, DBGridColumn&)> onDrawStyle;

    bool wantsKey(Key key, Shift shift) const override;
    void defaultKeyDown(Key& key, Shift shift) override;

  private:
    class Link;
    const std::vector<std::unique_ptr<DBGridColumn>>& columns() const;
    void rebuildDefaultColumns();

    std::unique_ptr<Link> link_;
    std::vector<std::unique_ptr<DBGridColumn>> added_;
    std::vector<std::unique_ptr<DBGridColumn>> defaults_;
    std::vector<data::Bookmark> marks_;
    int selectedIndex_ = 0;
    unsigned options_ =
        static_cast<unsigned>(GridOption::Editing) | static_cast<unsigned>(GridOption::Titles) |
        static_cast<unsigned>(GridOption::Indicator) | static_cast<unsigned>(GridOption::Tabs);
};

}  // namespace ui
