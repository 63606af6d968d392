#pragma once
// The grid pack's grid: a TcxGrid control holding levels, each level showing a data-bound table
// view (plain or banded) of a data source's dataset.
//
// A view keeps its own row list, read from its dataset (RowReader.h) whenever the dataset opens
// or its rows change, then filtered (detail views) and sorted by its columns' sort orders.
// The list holds each row's bookmark; a cell's value and display text are read from the
// dataset's row the first time something asks for them (a renderer asks for the rows it draws)
// and kept with the row; a sort, a filter or a footer reads its own columns over every row.
// Rows are numbered 0..rowCount()-1 in that display order. The focused row is the dataset's
// active row; focusing a row moves the dataset. Marks (multi-select) belong to rows by their
// bookmark, so they survive sorting; they are cleared when the rows are read again.
//
// Master and detail: a detail view sits on a child level of the master view's level. Its
// masterKeyFieldNames name the master dataset's field and detailKeyFieldNames its own dataset's
// field; expanding a master row (expandRow) shows in each detail view the rows whose detail key
// equals the master row's key. A detail view reads no row before a master row is expanded, and
// then only that row's details (its dataset may hold the details of many thousand rows); a
// renderer showing several expanded rows reads their details with rowsOfMasters.
//
// While the dataset is being edited its rows are not read again (reading moves the dataset,
// which would post the edit): the edited row's values are refreshed in place instead.
// A post or delete of one row (the dataset's row-saved notice) changes only that row of the list
// (GridRowSaved.cpp): marks and expansions stay; the list is read again only when the dataset is
// filtered (the saved row's visibility is the dataset's to tell).

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Control.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Observer.h"
#include "platform/ui/RowReader.h"

namespace ui {

class GridTableView;
class GridLevel;
class GridViewData;
class Grid;

enum class SortOrder { None, Ascending, Descending };
enum class SummaryKind { None, Sum, Min, Max, Count, Average };

// TcxGridDBColumn.
class GridColumn : public Component {
  public:
    ~GridColumn() override;
    const ClassInfo& classInfo() const override;

    GridTableView* view() const { return view_; }
    const std::string& caption() const { return caption_; }
    // Changes to what a column shows (caption, width, visibility, band, editor) tell the grid.
    void setCaption(std::string c);
    const std::string& fieldName() const { return fieldName_; }
    // REQUIRES: the view's dataset is closed or has the field; the rows are read again.
    void setFieldName(std::string n);
    int width() const { return width_; }
    void setWidth(int w);
    bool isVisible() const { return visible_; }
    void setVisible(bool v);
    SortOrder sortOrder() const { return sortOrder_; }
    // Sorting by several columns follows the order in which their sort was set.
    void setSortOrder(SortOrder s);
    SummaryKind summaryKind() const { return summaryKind_; }
    // The footer summary of the column: its kind and number mask (FormatSettings.h).
    void setSummary(SummaryKind kind, std::string format = {});
    const std::string& summaryFormat() const { return summaryFormat_; }
    int bandIndex() const { return bandIndex_; }
    void setBandIndex(int b);
    // The field of the open dataset, or nullptr.
    data::Field* field() const;

    // ---- In-place editor (the column's Properties) ----
    // Text (the default); a check box, checked when the cell's text is the checked value (any
    // other text, null too, shows unchecked); a hyperlink, whose single click runs onStartClick;
    // a number editor and a text editor with a button (in-place editing, below).
    enum class Editor { Text, CheckBox, HyperLink, Number, Button };
    Editor editor() const { return editor_; }
    void setCheckBox(std::string valueChecked, std::string valueUnchecked);
    const std::string& valueChecked() const { return valueChecked_; }
    const std::string& valueUnchecked() const { return valueUnchecked_; }
    void setHyperLink();
    // A read-only column shows its cells and takes no input (a check box cannot be toggled).
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    Event<Component*> onStartClick;

    // ---- In-place editing of the column's cells (GridEditing.cpp) ----
    // A number editor: the typed text must read as a number (FormatSettings.h), which is kept
    // rounded to `decimals` places.
    void setNumberEditor(int decimals);
    int decimals() const { return decimals_; }
    // A text editor with a button; a click on the button runs onButtonClick.
    void setButtonEditor();
    Event<Component*, GridColumn&> onButtonClick;
    // A number mask (FormatSettings.h) shaping the cells' text; empty: the field's own text.
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string mask);
    // Whether the user may edit the cells (the view's editing option must be on too).
    bool isEditable() const { return editable_ && !readOnly_; }
    void setEditable(bool e);
    // On: leaving an edited cell writes and posts the row at once; off: the row is posted when
    // the user leaves it.
    bool immediatePost() const { return immediatePost_; }
    void setImmediatePost(bool p) { immediatePost_ = p; }
    // Asked when the user leaves an edited cell, with the text typed (the handler may change it),
    // the error flag (set already when a number editor cannot read the text) and the error text.
    // An error keeps the editor open on the cell and shows the text.
    std::function<void(GridColumn&, std::string& displayValue, bool& error, std::string& errorText)>
        onValidate;
    // ---- Valued by the form ----
    // When set, the column's cells show what it returns for each row (the view's row index)
    // instead of the field's value; the field name may then be empty.
    std::function<data::Variant(int row)> onGetValue;
    // A single click on one of the column's cells, after the row and the column took the focus.
    Event<Component*, int> onCellClick;

  private:
    friend class GridTableView;
    // Tells the grid the columns changed (nothing while no renderer listens).
    void shown();
    Editor editor_ = Editor::Text;
    std::string valueChecked_;
    std::string valueUnchecked_;
    bool readOnly_ = false;
    int decimals_ = -1;
    std::string displayFormat_;
    bool editable_ = true;
    bool immediatePost_ = false;
    GridTableView* view_ = nullptr;
    std::string caption_;
    std::string fieldName_;
    int width_ = 64;
    bool visible_ = true;
    SortOrder sortOrder_ = SortOrder::None;
    long sortSequence_ = 0;
    SummaryKind summaryKind_ = SummaryKind::None;
    std::string summaryFormat_;
    int bandIndex_ = 0;
};
using BandedGridColumn = Kind<GridColumn, kinds::TcxGridDBBandedColumn>;

// TcxGridDBTableView.
class GridTableView : public Component {
  public:
    GridTableView();
    ~GridTableView() override;
    const ClassInfo& classInfo() const override;

    // ---- Data controller ----
    data::DataSource* dataSource() const;
    void setDataSource(data::DataSource* source);
    data::Dataset* dataset() const;
    const std::string& keyFieldNames() const { return keyFieldNames_; }
    void setKeyFieldNames(std::string n) { keyFieldNames_ = std::move(n); }
    const std::string& masterKeyFieldNames() const { return masterKeyFieldNames_; }
    void setMasterKeyFieldNames(std::string n) { masterKeyFieldNames_ = std::move(n); }
    const std::string& detailKeyFieldNames() const { return detailKeyFieldNames_; }
    void setDetailKeyFieldNames(std::string n) {
        detailKeyFieldNames_ = std::move(n);
        slotFields_.clear();
    }

    // ---- Columns ----
    // Makes a column owned by the view's owner (as the platform's designer does; by the view
    // itself when it has no owner) and adds it to the view.
    GridColumn& createColumn(std::string name, std::string fieldName = {});
    int columnCount() const { return static_cast<int>(columns_.size()); }
    // REQUIRES: 0 <= index < columnCount(); throws ui::Error otherwise.
    GridColumn& column(int index) const;
    GridColumn* columnByFieldName(std::string_view fieldName) const;

    // ---- Options ----
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool m) { multiSelect_ = m; }
    bool columnSorting() const { return columnSorting_; }
    void setColumnSorting(bool s) { columnSorting_ = s; }
    bool footerVisible() const { return footerVisible_; }
    void setFooterVisible(bool f) { footerVisible_ = f; }
    // On: the visible columns share the grid's width; off: each keeps its own width.
    bool columnAutoWidth() const { return columnAutoWidth_; }
    void setColumnAutoWidth(bool a) { columnAutoWidth_ = a; }
    GridLevel* level() const { return level_; }

    // ---- Rows ----
    // Reads the rows again from the dataset (the link does it on every open and change) and tells
    // the grid's renderer, if any.
    void refresh();
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Grows whenever the rows are read again or a saved row comes, goes or moves (not when a row's
    // values are refreshed in place).
    long rowsVersion() const { return rowsVersion_; }
    // REQUIRES (row readers): 0 <= row < rowCount(); throws ui::Error otherwise.
    data::Variant value(int row, const GridColumn& column) const;
    std::string displayText(int row, const GridColumn& column) const;
    // A cell value set from code: the row shows `text` in the column (value and display text)
    // until the rows are read again from the dataset, which drops it.
    void setCellText(int row, const GridColumn& column, std::string text);
    data::Bookmark rowBookmark(int row) const;
    // The row of the dataset's active row; -1 when none.
    int focusedRowIndex() const;
    // Moves the dataset to `row`.
    void setFocusedRowIndex(int row);
    GridColumn* focusedColumn() const { return focusedColumn_; }
    void setFocusedColumn(GridColumn* c);

    // ---- Marks ----
    // REQUIRES: multiSelect(); throws ui::Error otherwise.
    void selectRow(int row, bool selected);
    bool isRowSelected(int row) const;
    std::vector<int> selectedRowIndices() const;
    int selectedRowCount() const { return static_cast<int>(selectedRowIndices().size()); }
    void clearSelection() { marks_.clear(), rowsChanged(Change::Cells); }

    // ---- Footer ----
    // The column's summary over the view's rows: null for SummaryKind::None or when no value
    // counts (Min/Max/Average/Sum over no non-null value; Count over no rows gives 0).
    data::Variant footerValue(const GridColumn& column) const;
    // The summary as shown: formatted with the column's mask (numbers), or its plain text; then
    // onGetFooterText may change it.
    std::string footerText(const GridColumn& column) const;
    // The form's say over a footer's text (the column's summary as shown, "" for none).
    std::function<void(const GridColumn& column, std::string& text)> onGetFooterText;

    // ---- View filter (GridViewFilter.cpp) ----
    // The user's filter on a column (its filter drop-down): the view shows only the rows whose
    // display text in the column is one of `texts`; the filters of several columns all apply. The
    // rows are read again (REQUIRES the dataset in browse state); marks stay on rows still shown.
    void setColumnFilter(GridColumn& column, std::vector<std::string> texts);
    void clearColumnFilter(GridColumn& column);
    void clearFilter();
    bool isFiltered() const { return !filters_.empty(); }
    // The texts the column's filter drop-down offers: the distinct display texts of the rows
    // shown, sorted.
    std::vector<std::string> filterTexts(const GridColumn& column) const;
    // Applies the column filters to the dataset itself, so that walking the dataset meets only
    // the rows the view shows (its own filter and onFilterRecord keep applying), until
    // removeFilterFromDataset gives the dataset its own filtering back. Later column filter
    // changes do not reach the dataset until it is applied again.
    void applyFilterToDataset();
    void removeFilterFromDataset();
    bool isFilterAppliedToDataset() const { return datasetFilter_.has_value(); }

    // ---- Master and detail ----
    // For each detail view on a child level: show the detail rows of master row `row`
    // (focusing it). REQUIRES: a valid row.
    void expandRow(int row);
    // Per master row: whether its details are expanded (shown under it). The detail views keep
    // the rows of the last row expanded. Expansions end when the rows are read again (the detail
    // views then show no row).
    bool isRowExpanded(int row) const;
    void collapseRow(int row);
    // Expands every row (the detail views then show the last one's details) or collapses all.
    // Every expansion and collapse tells the grid's renderer that the rows shown changed.
    void expandAllRows();
    void collapseAllRows();
    // The rows expanded, in display order.
    std::vector<int> expandedRows() const;
    // The value of `detail`'s master key field (`detail` on a child level of this view's level)
    // in row `row`, as expandRow gives it to `detail`; read with the rows (null for a level
    // added since, until the rows are read again).
    data::Variant masterKeyOf(int row, const GridTableView& detail) const;
    // ---- The details of several master rows (a renderer drawing every expanded row's) ----
    // A detail view's rows for each of the master key values `keys`, one list per key in order,
    // filtered and sorted as its own rows are; read in one pass over its dataset, leaving the
    // view's own rows as they are. REQUIRES: the dataset open and in browse state.
    std::vector<std::vector<RowSnapshot>> rowsOfMasters(const std::vector<data::Variant>& keys);
    // The text of such a row in a column, as the view shows its own rows' (not for a column
    // valued by the form); the footer text of a column over such rows.
    std::string displayText(const RowSnapshot& row, const GridColumn& column) const;
    std::string footerText(const GridColumn& column, const std::vector<RowSnapshot>& rows) const;
    // The master key value the rows are filtered by (detail views); nullopt: all rows for a view
    // without a detail key, none for a detail view (no master row expanded).
    const std::optional<data::Variant>& masterValue() const { return masterValue_; }
    void setMasterValue(std::optional<data::Variant> v);

    // ---- User actions and events ----
    // A click on the column's header: onColumnHeaderClick, then (with column sorting on) the
    // column becomes the only sort: ascending, or descending when it was ascending.
    void columnHeaderClick(GridColumn& column);
    // A double click on a cell: focuses the row, then onCellDblClick.
    void cellDblClick(int row, GridColumn& column);
    // A single click on a cell: focuses the row and the column, then, on a hyperlink column, the
    // column's onStartClick, and on an editable check-box column flips the box.
    void cellClick(int row, GridColumn& column);
    // Whether a check-box column's cell shows checked. REQUIRES: a check-box column (ui::Error).
    bool isCellChecked(int row, const GridColumn& column) const;
    Event<Component*, GridColumn&> onColumnHeaderClick;
    Event<Component*, int, GridColumn&> onCellDblClick;
    // The dataset's active row moved or the rows were read again (the focused row may differ).
    Event<Component*> onActiveRecordChanged;
    // Asked before a row takes the focus; clearing `allow` keeps the focus where it is.
    std::function<void(GridTableView&, int row, bool& allow)> onCanFocusRecord;
    // A key released while the view has the focus.
    void keyUp(Key key, Shift shift = Shift::None);
    Event<Component*, Key&, Shift> onKeyUp;
    // The style of a cell (row, column); nothing set means the view's own.
    std::function<CellStyle(GridTableView&, int row, GridColumn& column)> onGetContentStyle;
    CellStyle contentStyle(int row, GridColumn& column);

    // ---- In-place editing (GridEditing.cpp) ----
    // The grid showing the view (through its level and the level's parents), or nullptr.
    Grid* grid() const;
    // The user edits the cells of editable columns only while this is on (off by default).
    bool editing() const { return editing_; }
    void setEditing(bool e) { editing_ = e; }
    // Enter leaves the edited cell for the next editable cell (the next row's first after the
    // last); off: Enter only leaves the editor.
    bool goToNextCellOnEnter() const { return goToNextCellOnEnter_; }
    void setGoToNextCellOnEnter(bool g) { goToNextCellOnEnter_ = g; }
    // Tab moves between cells instead of leaving the grid.
    bool focusCellOnTab() const { return focusCellOnTab_; }
    void setFocusCellOnTab(bool f) { focusCellOnTab_ = f; }
    // The empty row above the data where the user types a new row: typing into it appends a row
    // to the dataset, which is posted when the user leaves the row.
    bool newItemRowVisible() const { return newItemRowVisible_; }
    void setNewItemRowVisible(bool v) { newItemRowVisible_ = v; }
    bool isNewItemRowFocused() const { return newItemRowFocused_; }
    void focusNewItemRow(GridColumn* column = nullptr);
    // The text a cell of the new-item row shows (the appended row's field, while it is typed).
    std::string newItemRowText(const GridColumn& column) const;

    // The cell whose editor is open, and the editor's text.
    bool isEditingCell() const { return editColumn_ != nullptr; }
    GridColumn* editingColumn() const { return editColumn_; }
    const std::string& editText() const { return editText_; }
    // Opens the focused cell's editor with the cell's text. Nothing when the cell may not be
    // edited or onEditing refuses. Returns whether the editor is open.
    bool showEdit();
    // Replaces the editor's text (opening the editor first), as the user's typing does.
    void setEditText(std::string text);
    // Leaves the edited cell: onValidate, then the field is written (the row put in edit or, on the
    // new-item row, appended) and, with the column's immediate post, posted. A validation error
    // keeps the editor open and throws ui::Error with the error text.
    void postEditValue();
    // Closes the editor without writing.
    void cancelEdit();
    // Focuses the cell (row -1: the new-item row) and, when the view's grid can take it, the grid
    // on its form (a handler puts the user back on a refused cell this way).
    void focusCell(int row, GridColumn& column);
    // Flips the check box of the cell (row, column) as the user's click or Space does: writes the
    // checked or unchecked value into the field and, with the column's immediate post, posts.
    // Nothing when the cell may not be edited.
    void toggleCheckBox(int row, GridColumn& column);
    // The user's click on the button of a cell of a button editor: focuses the cell, then the
    // column's onButtonClick. REQUIRES: a button-editor column (ui::Error).
    void clickCellButton(int row, GridColumn& column);

    // Asked before a cell's editor opens; clearing `allow` keeps it closed.
    std::function<void(GridTableView&, GridColumn&, bool& allow)> onEditing;
    // The editor's text changed, or a check box cell was turned over (its field holds the new
    // value, not yet posted).
    Event<Component*, GridColumn&> onEditValueChanged;
    // The focused column changed (previous, new; either may be nullptr).
    Event<Component*, GridColumn*, GridColumn*> onFocusedItemChanged;
    // The focused row changed (previous, new; -1: none or the new-item row).
    Event<Component*, int, int> onFocusedRecordChanged;
    // A key pressed in an open editor, then (editor closed or key kept) on the view; set the key
    // to Key::None to consume it.
    Event<Component*, GridColumn&, Key&, Shift> onEditKeyDown;
    Event<Component*, Key&, Shift> onKeyDown;

    // The view's share of its grid's key route (Grid forwards them).
    bool wantsKey(Key key, Shift shift) const;
    void keyDown(Key& key, Shift shift);
    bool keyPress(char32_t ch);
    // The grid loses the focus: an open editor posts its value.
    void gridExit();

    // ---- Hit test and mouse (GridHitTest.cpp) ----
    // The view lays its shown columns side by side from x 0 (each as wide as its width), under a
    // header row; rows are kRowHeight high. Points are in the view's coordinates.
    static constexpr int kHeaderHeight = 20;
    static constexpr int kRowHeight = 20;
    struct HitTest {
        enum class Kind { None, Header, Cell };
        Kind kind = Kind::None;
        int row = -1;
        GridColumn* column = nullptr;
    };
    HitTest hitTest(int x, int y) const;
    // The centre of the cell (row, column). REQUIRES: a valid row and a shown column (ui::Error).
    std::pair<int, int> cellCentre(int row, const GridColumn& column) const;
    // The mouse moved to (x, y) over the view, or left it.
    void mouseMove(int x, int y, Shift shift = Shift::None);
    void mouseLeave();
    Event<Component*, Shift, int, int> onMouseMove;
    NotifyEvent onMouseLeave;

    // ---- Renderer ----
    // The grouped display of the view (a GridViewData made on it), or nullptr.
    GridViewData* viewData() const { return viewData_; }
    // Tells the grid's renderer, if any: the rows were read again or regrouped (Change::Rows), or
    // the focus, marks or cell values changed in place (Change::Cells).
    void rowsChanged(Change what = Change::Rows);

  private:
    friend class GridColumn;
    friend class GridLevel;
    friend class GridViewData;
    class Link;
    void checkRow(int row) const;
    void sortRows();
    void sortRows(std::vector<RowSnapshot>& rows);
    data::Variant summary(const GridColumn& column, const std::vector<RowSnapshot>& rows) const;
    bool waitsForMaster() const { return !detailKeyFieldNames_.empty() && !masterValue_; }
    void collapseDetails();
    // ---- One saved row (GridRowSaved.cpp) ----
    void rowSaved(const data::RowChange& change);
    int rowOfBookmark(const data::Bookmark& bookmark) const;
    RowSnapshot activeRowSnapshot(data::Dataset& dataset) const;
    bool showsRow(const RowSnapshot& row) const;
    void updateSavedRow(data::Dataset& dataset, int at);
    void insertSavedRow(data::Dataset& dataset);
    void removeSavedRow(int at, int deletedRecNo);
    bool isSorted() const;
    void placeRow(RowSnapshot row);
    void forgetRow(int at);
    void rowsRearranged();
    // The active row's cells from its fields: all of them, or those of the one field changed.
    void refreshActiveRow(const data::Field* changed = nullptr);
    // `row`'s cells from the dataset's active row, in place: all of them, or those of the one
    // field changed; a cell keeps its text when keepsText says so.
    void showActiveValues(data::Dataset& dataset, RowSnapshot& row, const data::Field* changed);
    // A cell showing `shown` keeps its text for `now`: a data field's text without a text handler
    // follows its value alone (an edit beginning, or a post, shows mostly the values shown
    // already).
    static bool keepsText(const data::Field* field, const data::Variant& shown,
                          const data::Variant& now);
    static bool followsItsValueAlone(const data::Field* field);
    // The dataset's field of each slot of a row (nullptr: none), found once per reading of rows.
    const std::vector<data::Field*>& slotFields(data::Dataset& dataset) const;
    int columnSlot(const GridColumn& c) const;
    // A row's cell in `slot`, read from the dataset the first time it is asked for. Only the
    // view's own rows are ever listed unread (rows_ is the view's cache); rowsOfMasters' come read.
    const data::Variant& cellValue(const RowSnapshot& row, std::size_t slot) const;
    const std::string& cellText(const RowSnapshot& row, std::size_t slot) const;
    void readCell(const RowSnapshot& row, std::size_t slot, RowSnapshot::Cell wanted) const;
    // Reads a cell up to `wanted` from `field` showing the row (nullptr: the cell stays null).
    static void fillCell(RowSnapshot& row, std::size_t slot, const data::Field* field,
                         RowSnapshot::Cell wanted);
    // Gives a row listed unread a place for each slot's cell.
    void makeCells(RowSnapshot& row) const;
    // Reads `slots` of every row of `rows` (up to `wanted`) in one pass over the dataset: a sort,
    // a filter, a footer or a grouping asks for whole columns.
    void readColumns(std::vector<RowSnapshot>& rows, const std::vector<std::size_t>& slots,
                     RowSnapshot::Cell wanted) const;
    // The slots read with the rows: those the column filters test, and those whose text follows
    // more than the row's value (a text handler, calculated and lookup fields), which show what
    // they showed when the rows were read.
    std::vector<std::size_t> slotsReadWithTheRows(data::Dataset& dataset) const;
    // The values a column's footer summary counts.
    void readSummarized(const GridColumn& column) const;
    // The slot of the detail key (after the columns and the child levels' master keys).
    std::size_t detailKeySlot() const { return columns_.size() + childKeyFields().size(); }
    // The fields read per row: the columns', the master key fields of the views on child
    // levels, then the detail key.
    std::vector<std::string> fieldList() const;
    std::vector<std::string> childKeyFields() const;
    struct ColumnFilter {
        GridColumn* column = nullptr;
        std::set<std::string> texts;
    };
    // The dataset's own filtering, kept while the view's filter is applied to it.
    struct DatasetFiltering {
        std::function<bool(data::Dataset&)> onFilterRecord;
        std::string filter;
        bool filtered = false;
    };
    bool passesFilter(const RowSnapshot& row) const;
    void refilter();
    void focusRow(int row);
    void moveToCell(int row, GridColumn* column);
    GridColumn* nextEditableColumn(GridColumn* after) const;
    bool enterToNextCell();
    void writeEditValue(GridColumn& column, const std::string& text);

    std::unique_ptr<Link> link_;
    std::string keyFieldNames_;
    std::string masterKeyFieldNames_;
    std::string detailKeyFieldNames_;
    std::vector<GridColumn*> columns_;
    GridColumn* focusedColumn_ = nullptr;
    GridLevel* level_ = nullptr;
    bool multiSelect_ = false;
    bool columnSorting_ = true;
    bool footerVisible_ = false;
    bool columnAutoWidth_ = false;
    bool reading_ = false;
    long sortCounter_ = 0;
    long rowsVersion_ = 0;
    std::optional<data::Variant> masterValue_;
    // Display order; cells: the columns, the child levels' master keys, then the detail key.
    mutable std::vector<RowSnapshot> rows_;
    mutable std::vector<data::Field*> slotFields_;
    std::vector<data::Bookmark> marks_;
    std::vector<data::Bookmark> expanded_;
    std::vector<ColumnFilter> filters_;
    std::optional<DatasetFiltering> datasetFilter_;
    GridViewData* viewData_ = nullptr;
    bool editing_ = false;
    bool goToNextCellOnEnter_ = false;
    bool focusCellOnTab_ = false;
    bool newItemRowVisible_ = false;
    bool newItemRowFocused_ = false;
    GridColumn* editColumn_ = nullptr;
    std::string editText_;
    bool editModified_ = false;
    bool validating_ = false;  // a validate handler that moves the focus does not post again
};

// A band of a banded view: its caption, its width in pixels (0: as wide as its columns) and
// whether it shows (a hidden band hides its columns).
struct GridBand {
    std::string caption;
    int width = 0;
    bool visible = true;
};

// TcxGridDBBandedTableView: a table view whose columns sit in captioned bands.
class BandedGridTableView : public GridTableView {
  public:
    const ClassInfo& classInfo() const override;
    // Adds a band and returns its index.
    int addBand(std::string caption, int width = 0);
    int bandCount() const { return static_cast<int>(bands_.size()); }
    // REQUIRES: 0 <= index < bandCount(); throws ui::Error otherwise.
    const GridBand& band(int index) const;
    // Shows or hides band `index` and its columns. REQUIRES: 0 <= index < bandCount().
    void setBandVisible(int index, bool visible);
    // Sets band `index`'s width in pixels (0: as wide as its columns). REQUIRES: as above.
    void setBandWidth(int index, int width);
    const std::vector<GridBand>& bands() const { return bands_; }
    // A column shows when it is visible and its band (if any) is visible.
    bool isColumnShown(const GridColumn& column) const;

  private:
    std::vector<GridBand> bands_;
};

class Grid;

// TcxGridLevel: shows one view; child levels show its details.
class GridLevel : public Component {
  public:
    ~GridLevel() override;
    const ClassInfo& classInfo() const override;
    GridTableView* gridView() const { return view_; }
    void setGridView(GridTableView* view);
    // Adds `child` under this level. REQUIRES: `child` has no parent level.
    void add(GridLevel& child);
    const std::vector<GridLevel*>& levels() const { return children_; }
    GridLevel* parentLevel() const { return parent_; }

  protected:
    void notification(Component& removed) override;

  private:
    friend class Grid;
    friend class GridTableView;
    GridTableView* view_ = nullptr;
    GridLevel* parent_ = nullptr;
    Grid* grid_ = nullptr;
    std::vector<GridLevel*> children_;
};

// TcxGrid.
class Grid : public Control {
  public:
    Grid();
    ~Grid() override;
    const ClassInfo& classInfo() const override;
    // Adds a top level. REQUIRES: `level` has no parent level.
    void addLevel(GridLevel& level);
    const std::vector<GridLevel*>& levels() const { return levels_; }
    // The view of the first level, or nullptr.
    GridTableView* focusedView() const;

    // Keys and the focus go to the focused view's in-place editor.
    bool wantsKey(Key key, Shift shift) const override;
    void defaultKeyDown(Key& key, Shift shift) override;
    bool defaultKeyPress(char32_t& ch) override;
    void doExit() override;

  protected:
    void notification(Component& removed) override;

  private:
    std::vector<GridLevel*> levels_;
};

}  // namespace ui
