/*
 * Keeps a table view's rows as a list of snapshots and answers values, texts, sorting, marks,
 * summaries and expanded details from it. A data link turns dataset events into a new read of the
 * list or, while a record is being edited, into an update of the active row. Cells are filled when
 * first needed and kept by slot, so whatever changes the columns or detail levels has to refresh.
 * Changes are reported to the grid at the top of the chain of levels. Columns, views, levels and
 * grids hold plain pointers to one another, which are undone when one of them goes.
 */
#include "platform/ui/GridView.h"

#include <algorithm>
#include <unordered_set>

#include "platform/data/FormatSettings.h"
#include "platform/ui/GridViewData.h"

namespace ui {

// ---- GridColumn ----

GridColumn::~GridColumn() {
    // The view holds plain pointers to its columns in several places; a column destroyed first has
    // to leave each of them.
    if (view_ != nullptr) {
        auto& list = view_->columns_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // The fields are cached by slot, and the slots behind this column have moved down by one;
        // the next slotFields call builds the list again.
        view_->slotFields_.clear();
        if (view_->focusedColumn_ == this) view_->focusedColumn_ = nullptr;
        std::erase_if(view_->filters_, [this](const auto& f) { return f.column == this; });
        if (view_->editColumn_ == this) view_->editColumn_ = nullptr;
    }
}

const ClassInfo& GridColumn::classInfo() const {
    return kinds::TcxGridDBColumn;
}

void GridColumn::setFieldName(std::string n) {
    fieldName_ = std::move(n);
    // A repaint would not do: the cells kept so far were read from the former field.
    if (view_ != nullptr) view_->refresh();
}

void GridColumn::setSortOrder(SortOrder s) {
    sortOrder_ = s;
    if (view_ != nullptr) {
        // The sequence gives sort keys their rank, the earliest set first. Setting A and then B
        // sorts by A and uses B only among equal values of A.
        sortSequence_ = ++view_->sortCounter_;
        view_->sortRows();
        view_->rowsChanged();
    }
}

void GridColumn::setSummary(SummaryKind kind, std::string format) {
    summaryKind_ = kind;
    summaryFormat_ = std::move(format);
    shown();
}

// Both values are texts: isCellChecked compares the first with what the cell displays, and
// toggleCheckBox writes one or the other to the field.
void GridColumn::setCheckBox(std::string valueChecked, std::string valueUnchecked) {
    editor_ = Editor::CheckBox;
    valueChecked_ = std::move(valueChecked);
    valueUnchecked_ = std::move(valueUnchecked);
    shown();
}

void GridColumn::setHyperLink() {
    editor_ = Editor::HyperLink;
    shown();
}

void GridColumn::setReadOnly(bool r) {
    readOnly_ = r;
    shown();
}

void GridColumn::setCaption(std::string c) {
    caption_ = std::move(c);
    shown();
}

void GridColumn::setWidth(int w) {
    width_ = w;
    shown();
}

void GridColumn::setVisible(bool v) {
    visible_ = v;
    shown();
}

void GridColumn::setBandIndex(int b) {
    bandIndex_ = b;
    shown();
}

// Properties may be set before the column is in a view; then there is nobody to tell.
void GridColumn::shown() {
    if (view_ != nullptr) view_->rowsChanged();
}

// Looked up by name at each call and never kept, since the dataset's fields may be replaced. Null
// when there is no view or the dataset is not open, so callers must check.
data::Field* GridColumn::field() const {
    data::Dataset* ds = view_ != nullptr ? view_->dataset() : nullptr;
    if (ds == nullptr || !ds->isActive()) return nullptr;
    return ds->findField(fieldName_);
}

// ---- GridTableView ----

class GridTableView::Link : public data::DataLink {
  public:
    explicit Link(GridTableView& view) : view_(view) {}

  protected:
    void activeChanged() override { view_.refresh(); }
    void datasetChanged() override { view_.refresh(); }
    void layoutChanged() override { view_.refresh(); }
    void rowSaved(const data::RowChange& change) override { view_.rowSaved(change); }
    void recordChanged(data::Field* field) override {
        // With a null field the whole active row is brought up to date, with a given one only the
        // cells that may depend on it.
        view_.refreshActiveRow(field), view_.rowsChanged(Change::Cells);
    }
    // Moving to another record changes which row is focused but no value, so the list is kept and
    // only the cells are repainted.
    void datasetScrolled() override {
        view_.rowsChanged(Change::Cells);
        view_.onActiveRecordChanged(&view_);
    }

  private:
    GridTableView& view_;
};

GridTableView::GridTableView() : link_(std::make_unique<Link>(*this)) {}

GridTableView::~GridTableView() {
    // The view data, the columns and the level may outlive the view: createColumn gives the
    // columns to the view's owner, not to the view. Each is told that the view is gone.
    if (viewData_ != nullptr) viewData_->viewGone_ = true;
    for (GridColumn* c : columns_) c->view_ = nullptr;
    if (level_ != nullptr) level_->view_ = nullptr;
}

const ClassInfo& GridTableView::classInfo() const {
    return kinds::TcxGridDBTableView;
}

data::DataSource* GridTableView::dataSource() const {
    return link_->dataSource();
}

void GridTableView::setDataSource(data::DataSource* source) {
    link_->setDataSource(source);
    refresh();
}

data::Dataset* GridTableView::dataset() const {
    return link_->dataset();
}

GridColumn& GridTableView::createColumn(std::string name, std::string fieldName) {
    // The columns belong to the form that owns the view, beside its other components; a view
    // without an owner owns them itself.
    Component& owner = this->owner() != nullptr ? *this->owner() : *this;
    GridColumn& c = isClass("TcxGridDBBandedTableView")
                        ? owner.create<BandedGridColumn>(std::move(name))
                        : owner.create<GridColumn>(std::move(name));
    c.view_ = this;
    c.fieldName_ = std::move(fieldName);
    // The field name serves as caption until setCaption gives another.
    c.caption_ = c.fieldName_;
    columns_.push_back(&c);
    // Rows read earlier have no cell for the new column, and the key slots behind the columns have
    // moved up.
    refresh();
    return c;
}

GridColumn& GridTableView::column(int index) const {
    if (index < 0 || index >= columnCount())
        throw Error("Grid column index out of range (" + std::to_string(index) + ")");
    return *columns_[static_cast<std::size_t>(index)];
}

GridColumn* GridTableView::columnByFieldName(std::string_view fieldName) const {
    for (GridColumn* c : columns_) {
        if (sameName(c->fieldName(), fieldName)) return c;
    }
    return nullptr;
}

// This order defines the slots of a row's cells: columns, then the master keys of the detail
// views, then this view's own detail key. With three columns and two detail views, slots 0 to 2
// are columns, 3 and 4 master keys, and 5 the detail key. columnSlot and masterKeyOf count on it.
std::vector<std::string> GridTableView::fieldList() const {
    std::vector<std::string> names;
    for (GridColumn* c : columns_) names.push_back(c->fieldName());
    for (std::string& key : childKeyFields()) names.push_back(std::move(key));
    names.push_back(detailKeyFieldNames_);
    return names;
}

std::vector<std::string> GridTableView::childKeyFields() const {
    std::vector<std::string> names;
    if (level_ == nullptr) return names;
    // A child level without a view adds no name; masterKeyOf skips it likewise, which keeps the
    // slots in step.
    for (GridLevel* child : level_->levels())
        if (GridTableView* detail = child->gridView(); detail != nullptr)
            names.push_back(detail->masterKeyFieldNames());
    return names;
}

// Also serves as a membership check: some callers ignore the result and want only the exception
// for a column of another view.
int GridTableView::columnSlot(const GridColumn& c) const {
    auto it = std::find(columns_.begin(), columns_.end(), &c);
    if (it == columns_.end()) throw Error("Column " + c.name() + " is not in view " + name());
    return static_cast<int>(it - columns_.begin());
}

void GridTableView::refresh() {
    // Reading the rows can raise dataset events that lead back here; a nested read would start the
    // same work again.
    if (reading_) return;
    slotFields_.clear();  // the fields may be others now (an open, a new layout, other columns)
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive()) {
        rows_.clear();
        marks_.clear();
        ++rowsVersion_;
        rowsChanged();
        return;
    }
    // During an edit or insert the list stays and only the active row's cells follow; the full
    // read waits for a refresh in Browse state.
    if (ds->state() != data::DatasetState::Browse) {
        refreshActiveRow();
        rowsChanged(Change::Cells);
        return;
    }
    // A detail view without a master value lists nothing, rather than the rows of all masters.
    if (waitsForMaster()) {
        rows_.clear();
        marks_.clear();
        ++rowsVersion_;
        rowsChanged();
        return;
    }
    reading_ = true;
    std::vector<RowSnapshot> rows;
    try {
        // Read into a local list, so that a failing read leaves the rows shown so far in place.
        rows = masterValue_ ? readRowsOfKey(*ds, fieldList(), *masterValue_) : listRows(*ds);
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
    // One pass over the dataset fetches the cells needed at once, those of the filtered columns
    // among them, before the filters below look at the rows.
    readColumns(rows, slotsReadWithTheRows(*ds), RowSnapshot::Cell::Text);
    if (!filters_.empty())
        std::erase_if(rows, [&](const RowSnapshot& r) { return !passesFilter(r); });
    rows_ = std::move(rows);
    marks_.clear();
    // Expanded rows are forgotten with the old list, which also empties the detail views that
    // still show a master's rows.
    if (!expanded_.empty()) collapseDetails();
    sortRows();
    // Tells holders of row indexes that these may name other rows now.
    ++rowsVersion_;
    rowsChanged();
    // Raised last, so a handler finds the new list complete and sorted.
    onActiveRecordChanged(this);
}

void GridTableView::rowsChanged(Change what) {
    // With no form observed nobody listens, and the climb to the grid is saved.
    if (detail::observedForms == 0) return;
    // A detail view's change is reported to the grid at the top, where its level hangs. A view not
    // placed in a grid reports nothing.
    GridLevel* top = level_;
    while (top != nullptr && top->parent_ != nullptr) top = top->parent_;
    if (top != nullptr && top->grid_ != nullptr) notifyChange(*top->grid_, what);
}

void GridTableView::refreshActiveRow(const data::Field* changed) {
    data::Dataset* ds = dataset();
    // A closed or empty dataset has no active record whose bookmark could be compared.
    if (reading_ || ds == nullptr || !ds->isActive() || ds->isEmpty()) return;
    data::Bookmark b = ds->bookmark();
    for (RowSnapshot& r : rows_)
        if (r.bookmark == b) showActiveValues(*ds, r, changed);
}

void GridTableView::showActiveValues(data::Dataset& dataset, RowSnapshot& row,
                                     const data::Field* changed) {
    // A cell not read yet shows the dataset's value when it is read.
    if (!row.hasCells()) return;
    const std::vector<data::Field*>& fields = slotFields(dataset);
    for (std::size_t i = 0; i < fields.size() && i < row.cells.size(); ++i) {
        if (row.cells[i] == RowSnapshot::Cell::Unread) continue;
        data::Field* f = fields[i];
        // One field changed: its cells, and those whose text may follow it (calculated and
        // lookup fields, texts given by a handler); a form's edits write field by field.
        if (changed != nullptr && f != changed && f != nullptr && followsItsValueAlone(f)) continue;
        data::Variant value = f == nullptr ? data::Variant::null() : f->value();
        // An unchanged cell keeps its text, which saves forming it anew.
        if (keepsText(f, row.values[i], value)) continue;
        row.values[i] = std::move(value);
        // A cell read only for its value has no text yet; readCell forms it when it is first
        // shown.
        if (row.cells[i] == RowSnapshot::Cell::Text)
            row.displayTexts[i] = f == nullptr ? std::string() : f->displayText();
    }
}

// True only if the field's text depends on nothing but its value and neither kind nor value has
// changed. Calculated and lookup fields and those with a text handler never qualify, as their text
// can change while their own value stays.
bool GridTableView::keepsText(const data::Field* field, const data::Variant& shown,
                              const data::Variant& now) {
    return field != nullptr && followsItsValueAlone(field) && shown.kind() == now.kind() &&
           shown == now;
}

// The field must not be null; callers test that first.
bool GridTableView::followsItsValueAlone(const data::Field* field) {
    return field->kind() == data::FieldKind::Data && !field->onGetText;
}

// Built at the first call after refresh or a column's destructor emptied it, with one entry for
// each name of fieldList. A name without a field has a null entry, so the indexes still match the
// slots.
const std::vector<data::Field*>& GridTableView::slotFields(data::Dataset& dataset) const {
    if (slotFields_.empty())
        for (const std::string& name : fieldList()) slotFields_.push_back(dataset.findField(name));
    return slotFields_;
}

// The reference points into the row itself and is good only while the row list stays as it is.
const data::Variant& GridTableView::cellValue(const RowSnapshot& row, std::size_t slot) const {
    readCell(row, slot, RowSnapshot::Cell::Value);
    return row.values[slot];
}

const std::string& GridTableView::cellText(const RowSnapshot& row, std::size_t slot) const {
    readCell(row, slot, RowSnapshot::Cell::Text);
    return row.displayTexts[slot];
}

// Only adds cells, marked Unread, and keeps those already filled. Without an open dataset the
// number of slots comes from the field names alone.
void GridTableView::makeCells(RowSnapshot& row) const {
    data::Dataset* ds = dataset();
    const std::size_t slots =
        ds != nullptr && ds->isActive() ? slotFields(*ds).size() : fieldList().size();
    if (row.cells.size() >= slots) return;
    row.values.resize(slots);
    row.displayTexts.resize(slots);
    row.cells.resize(slots, RowSnapshot::Cell::Unread);
}

// Fills the given slots of many rows in one walk through the dataset instead of seeking each row
// by bookmark. Rows that already have the wanted cells are left out.
void GridTableView::readColumns(std::vector<RowSnapshot>& rows,
                                const std::vector<std::size_t>& slots,
                                RowSnapshot::Cell wanted) const {
    data::Dataset* ds = dataset();
    if (slots.empty() || ds == nullptr || !ds->isActive()) return;
    auto unread = [&](const RowSnapshot& r) {
        return std::any_of(slots.begin(), slots.end(), [&](std::size_t slot) {
            // The states have to rise from Unread through Value to Text: a cell with text also
            // satisfies a request for its value.
            return slot >= r.cells.size() || r.cells[slot] < wanted;
        });
    };
    std::vector<RowSnapshot*> byPosition;
    for (RowSnapshot& r : rows) {
        if (!unread(r)) continue;
        // The vector is indexed by place in the dataset and may have gaps: rows at places 0 and 4
        // give five entries, three of them null. That lets a plain counter follow the walk.
        if (r.position >= byPosition.size()) byPosition.resize(r.position + 1);
        byPosition[r.position] = &r;
    }
    // Each row already had its cells, so the dataset need not be walked.
    if (byPosition.empty()) return;
    const std::vector<data::Field*>& fields = slotFields(*ds);
    std::size_t at = 0;
    ds->peekRows(1, [&](const data::Bookmark& bookmark) {
        // The place alone does not prove it is the same record, so the bookmark must match too.
        if (RowSnapshot* r = byPosition[at]; r != nullptr && r->bookmark == bookmark) {
            makeCells(*r);
            for (std::size_t slot : slots) fillCell(*r, slot, fields[slot], wanted);
        }
        // The walk ends after the last place wanted: with five entries it stops once the fifth
        // record has been seen.
        return ++at < byPosition.size();
    });
    // A row the pass did not find at its place is read by its bookmark.
    for (RowSnapshot* r : byPosition)
        if (r != nullptr)
            for (std::size_t slot : slots) readCell(*r, slot, wanted);
}

// Names the slots to fill while the list is read: fields whose text depends on more than their own
// value, and the filtered columns. A slot named twice costs only a test, as fillCell returns at
// once for a filled cell.
std::vector<std::size_t> GridTableView::slotsReadWithTheRows(data::Dataset& dataset) const {
    const std::vector<data::Field*>& fields = slotFields(dataset);
    std::vector<std::size_t> slots;
    for (std::size_t slot = 0; slot < fields.size(); ++slot)
        if (fields[slot] != nullptr && !followsItsValueAlone(fields[slot])) slots.push_back(slot);
    for (const ColumnFilter& f : filters_)
        slots.push_back(static_cast<std::size_t>(columnSlot(*f.column)));
    return slots;
}

void GridTableView::readCell(const RowSnapshot& shown, std::size_t slot,
                             RowSnapshot::Cell wanted) const {
    // The usual way out: a cell is fetched from the dataset once and then answered from the row.
    if (slot < shown.cells.size() && shown.cells[slot] >= wanted) return;
    // Rows that come read never get here: this is one of rows_, the view's own cache.
    auto& row = const_cast<RowSnapshot&>(shown);
    makeCells(row);
    if (slot >= row.cells.size())
        throw Error("View " + name() + " has no cell " + std::to_string(slot) + " in its rows");
    data::Dataset* ds = dataset();
    if (ds != nullptr && ds->isActive()) {
        const data::Field* f = slotFields(*ds)[slot];
        ds->peekRow(row.bookmark, [&] { fillCell(row, slot, f, wanted); });
    }
    // A row the dataset no longer holds shows its cell empty.
    row.cells[slot] = std::max(row.cells[slot], wanted);
}

// A cell raised from Value to Text keeps its value and only gains the text. A null field leaves
// both empty but still marks the cell as read, so it is not looked for again.
void GridTableView::fillCell(RowSnapshot& row, std::size_t slot, const data::Field* field,
                             RowSnapshot::Cell wanted) {
    if (row.cells[slot] >= wanted) return;
    if (field != nullptr) {
        if (row.cells[slot] == RowSnapshot::Cell::Unread) row.values[slot] = field->value();
        if (wanted == RowSnapshot::Cell::Text) row.displayTexts[slot] = field->displayText();
    }
    row.cells[slot] = wanted;
}

void GridTableView::sortRows() {
    sortRows(rows_);
}

// Sorts any list of this view's rows, so the lists read for several masters follow the same order
// as rows_.
void GridTableView::sortRows(std::vector<RowSnapshot>& rows) {
    std::vector<GridColumn*> keys;
    for (GridColumn* c : columns_) {
        if (c->sortOrder_ != SortOrder::None) keys.push_back(c);
    }
    // The column list is in display order; the rank of the keys is the order in which their
    // sorting was set.
    std::sort(keys.begin(), keys.end(),
              [](GridColumn* a, GridColumn* b) { return a->sortSequence_ < b->sortSequence_; });
    std::vector<std::pair<int, bool>> slots;
    for (GridColumn* c : keys)
        slots.emplace_back(columnSlot(*c), c->sortOrder_ == SortOrder::Descending);
    std::vector<std::size_t> sorted;
    for (const auto& key : slots) sorted.push_back(static_cast<std::size_t>(key.first));
    // The comparison below reads values directly and does not fetch them, so the key cells must be
    // filled before the sort starts.
    readColumns(rows, sorted, RowSnapshot::Cell::Value);
    std::sort(rows.begin(), rows.end(), [&](const RowSnapshot& a, const RowSnapshot& b) {
        for (auto [slot, desc] : slots) {
            int cmp = data::compareVariants(a.values[static_cast<std::size_t>(slot)],
                                            b.values[static_cast<std::size_t>(slot)]);
            // The first key that differs decides: for values 3 and 7, descending order puts 7
            // first because comparing 7 with 3 gives more than zero.
            if (cmp != 0) return desc ? cmp > 0 : cmp < 0;
        }
        return a.position < b.position;  // unsorted ties keep the dataset's order
    });
}

void GridTableView::checkRow(int row) const {
    if (row < 0 || row >= rowCount())
        throw Error("Grid row index out of range (" + std::to_string(row) + ")");
}

data::Variant GridTableView::value(int row, const GridColumn& column) const {
    checkRow(row);
    // A column with a handler takes its value from there, by row index; the row's stored cells are
    // not consulted.
    if (column.onGetValue) return column.onGetValue(row);
    return cellValue(rows_[static_cast<std::size_t>(row)],
                     static_cast<std::size_t>(columnSlot(column)));
}

std::string GridTableView::displayText(int row, const GridColumn& column) const {
    checkRow(row);
    // A handler's value is shown as plain text, without the column's display format.
    if (column.onGetValue) return column.onGetValue(row).toText();
    return displayText(rows_[static_cast<std::size_t>(row)], column);
}

std::string GridTableView::displayText(const RowSnapshot& r, const GridColumn& column) const {
    const auto slot = static_cast<std::size_t>(columnSlot(column));
    // The column's format applies to numeric values only and replaces the field's own text, which
    // is then not read at all. Nulls and other kinds fall through to the field's text.
    if (const data::Variant& v = cellValue(r, slot);
        !column.displayFormat().empty() && v.isNumeric())
        return data::formatFloat(column.displayFormat(), v.toFloat());
    return cellText(r, slot);
}

// Changes only the view's copy of the cell, not the dataset; the next full read of the rows drops
// it. The value becomes a text too.
void GridTableView::setCellText(int row, const GridColumn& column, std::string text) {
    checkRow(row);
    RowSnapshot& r = rows_[static_cast<std::size_t>(row)];
    const auto slot = static_cast<std::size_t>(columnSlot(column));
    makeCells(r);
    r.values[slot] = data::Variant(text);
    r.displayTexts[slot] = std::move(text);
    // Marked as read, or the next access would fetch the field's value over the new text.
    r.cells[slot] = RowSnapshot::Cell::Text;
    rowsChanged(Change::Cells);
}

data::Bookmark GridTableView::rowBookmark(int row) const {
    checkRow(row);
    return rows_[static_cast<std::size_t>(row)].bookmark;
}

// Derived from the dataset's active record at each call, so it follows any move made there. -1
// means the new-item row, no open or filled dataset, or a record the list leaves out.
int GridTableView::focusedRowIndex() const {
    if (newItemRowFocused_) return -1;
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) return -1;
    data::Bookmark b = ds->bookmark();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].bookmark == b) return static_cast<int>(i);
    }
    return -1;
}

void GridTableView::setFocusedRowIndex(int row) {
    checkRow(row);
    bool permite = true;
    // Asked before anything is posted or moved, so a refusal leaves the open editor and the
    // dataset as they were.
    if (onCanFocusRecord) onCanFocusRecord(*this, row, permite);
    if (!permite) return;
    postEditValue();
    // Taken after the post, which may have rearranged the rows; the new-item row counts as -1.
    const int previous = newItemRowFocused_ ? -1 : focusedRowIndex();
    newItemRowFocused_ = false;
    // A copy: leaving an edited row posts it, which reads the rows again.
    const data::Bookmark target = rows_[static_cast<std::size_t>(row)].bookmark;
    dataset()->gotoBookmark(target);
    if (previous != row) onFocusedRecordChanged(this, previous, row);
}

void GridTableView::keyUp(Key key, Shift shift) {
    // The handler gets a copy, so a change it makes to the key does not reach the caller.
    Key k = key;
    onKeyUp(this, k, shift);
}

void GridTableView::setFocusedColumn(GridColumn* c) {
    // Called only for its check: a column of another view throws before any state changes.
    if (c != nullptr) columnSlot(*c);
    if (c == focusedColumn_) return;
    // Posted while the old column is still focused; if the value is refused, the exception keeps
    // the focus there.
    if (editColumn_ != nullptr) postEditValue();
    GridColumn* previous = focusedColumn_;
    focusedColumn_ = c;
    onFocusedItemChanged(this, previous, c);
}

void GridTableView::selectRow(int row, bool selected) {
    if (!multiSelect_) throw Error("View " + name() + " does not mark rows");
    checkRow(row);
    // Marks are kept by bookmark and not by index, so sorting does not move them to other rows.
    // Marking a row twice adds nothing.
    data::Bookmark b = rows_[static_cast<std::size_t>(row)].bookmark;
    auto it = std::find(marks_.begin(), marks_.end(), b);
    if (selected && it == marks_.end()) marks_.push_back(b);
    if (!selected && it != marks_.end()) marks_.erase(it);
    rowsChanged(Change::Cells);
}

bool GridTableView::isRowSelected(int row) const {
    checkRow(row);
    return std::find(marks_.begin(), marks_.end(), rows_[static_cast<std::size_t>(row)].bookmark) !=
           marks_.end();
}

// The result is in row order, whatever order the rows were marked in.
std::vector<int> GridTableView::selectedRowIndices() const {
    std::vector<int> out;
    for (int i = 0; i < rowCount(); ++i) {
        if (isRowSelected(i)) out.push_back(i);
    }
    return out;
}

data::Variant GridTableView::footerValue(const GridColumn& column) const {
    // Fetches the column in one pass; summary would otherwise read the missing cells one by one
    // through their bookmarks.
    readSummarized(column);
    return summary(column, rows_);
}

// Count takes all rows, the other kinds only cells with a value: for 10, empty and 20, Count is 3,
// Sum 30, Average 15 and Min 10. Without any value the result is null, not zero, which also keeps
// Average from dividing by zero.
data::Variant GridTableView::summary(const GridColumn& column,
                                     const std::vector<RowSnapshot>& rows) const {
    auto slot = static_cast<std::size_t>(columnSlot(column));
    if (column.summaryKind() == SummaryKind::None) return data::Variant::null();
    if (column.summaryKind() == SummaryKind::Count)
        return data::Variant(static_cast<int>(rows.size()));
    double sum = 0.0;
    int counted = 0;
    data::Variant best = data::Variant::null();
    for (const RowSnapshot& r : rows) {
        const data::Variant& v = cellValue(r, slot);
        if (v.isNullOrEmpty()) continue;
        ++counted;
        switch (column.summaryKind()) {
            case SummaryKind::Sum:
            case SummaryKind::Average:
                sum += v.toFloat();
                break;
            case SummaryKind::Min:
                if (best.isNull() || data::compareVariants(v, best) < 0) best = v;
                break;
            case SummaryKind::Max:
                if (best.isNull() || data::compareVariants(v, best) > 0) best = v;
                break;
            default:
                break;
        }
    }
    if (counted == 0) return data::Variant::null();
    if (column.summaryKind() == SummaryKind::Sum) return data::Variant(sum);
    if (column.summaryKind() == SummaryKind::Average) return data::Variant(sum / counted);
    return best;
}

std::string GridTableView::footerText(const GridColumn& column) const {
    readSummarized(column);
    return footerText(column, rows_);
}

void GridTableView::readSummarized(const GridColumn& column) const {
    const SummaryKind kind = column.summaryKind();
    // Count needs only the number of rows, so no cell is read for it.
    if (kind != SummaryKind::None && kind != SummaryKind::Count)
        readColumns(rows_, {static_cast<std::size_t>(columnSlot(column))},
                    RowSnapshot::Cell::Value);
}

std::string GridTableView::footerText(const GridColumn& column,
                                      const std::vector<RowSnapshot>& rows) const {
    data::Variant v = summary(column, rows);
    std::string text;
    if (v.isNullOrEmpty())
        text = {};
    else if (v.isNumeric())
        text = column.summaryFormat().empty()
                   ? data::floatToText(v.toFloat())
                   : data::formatFloat(column.summaryFormat(), v.toFloat());
    else
        text = v.toText();
    // The handler has the last word and is called even when the text is empty, so it can put text
    // under a column without a summary.
    if (onGetFooterText) onGetFooterText(column, text);
    return text;
}

void GridTableView::expandRow(int row) {
    checkRow(row);
    // The detail keys below are read from the dataset's active record, so the dataset has to move
    // to this row first.
    setFocusedRowIndex(row);
    const data::Bookmark b = rows_[static_cast<std::size_t>(row)].bookmark;
    if (std::find(expanded_.begin(), expanded_.end(), b) == expanded_.end()) expanded_.push_back(b);
    if (level_ == nullptr) return;
    // Each detail view holds the rows of one master at a time, so expanding another row replaces
    // those it shows.
    for (GridLevel* child : level_->levels()) {
        GridTableView* detail = child->gridView();
        if (detail == nullptr) continue;
        data::Field& key = dataset()->fieldByName(detail->masterKeyFieldNames());
        detail->setMasterValue(key.value());
    }
}

bool GridTableView::isRowExpanded(int row) const {
    checkRow(row);
    return std::find(expanded_.begin(), expanded_.end(),
                     rows_[static_cast<std::size_t>(row)].bookmark) != expanded_.end();
}

void GridTableView::collapseRow(int row) {
    checkRow(row);
    std::erase(expanded_, rows_[static_cast<std::size_t>(row)].bookmark);
    rowsChanged();
}

void GridTableView::expandAllRows() {
    if (rows_.empty()) return;
    expanded_.clear();
    // With all bookmarks listed beforehand, expandRow finds the last row already there and adds no
    // second entry.
    for (const RowSnapshot& r : rows_) expanded_.push_back(r.bookmark);
    // Only the last row's details are shown in the end: the others need not be read on the way.
    expandRow(rowCount() - 1);
}

void GridTableView::collapseAllRows() {
    expanded_.clear();
    rowsChanged();
}

std::vector<int> GridTableView::expandedRows() const {
    std::vector<int> rows;
    if (expanded_.empty()) return rows;
    // The set lets one pass over the rows do, where searching expanded_ for each row would grow
    // with the product of both lists.
    std::unordered_set<std::uint64_t> expanded;
    for (const data::Bookmark& b : expanded_) expanded.insert(b.id);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (expanded.contains(rows_[i].bookmark.id)) rows.push_back(static_cast<int>(i));
    return rows;
}

// The key comes from the row's own cells, so the dataset need not move to that row, as it must in
// expandRow.
data::Variant GridTableView::masterKeyOf(int row, const GridTableView& detail) const {
    checkRow(row);
    const std::vector<std::string> keys = childKeyFields();
    // The master keys start right behind the columns, one for each child level with a view: with
    // three columns, the second detail view's key is in slot 4.
    std::size_t slot = columns_.size();
    if (level_ != nullptr) {
        for (GridLevel* child : level_->levels()) {
            if (child->gridView() == &detail) break;
            if (child->gridView() != nullptr) ++slot;
        }
    }
    // A view that is not among the child levels has counted past the last key and gets null.
    if (slot - columns_.size() >= keys.size()) return data::Variant::null();
    return cellValue(rows_[static_cast<std::size_t>(row)], slot);
}

// Reads the rows of several masters together, filtered and sorted as this view's own but without
// touching rows_ or the master value. A closed dataset gives an empty list for each key.
std::vector<std::vector<RowSnapshot>> GridTableView::rowsOfMasters(
    const std::vector<data::Variant>& keys) {
    std::vector<std::vector<RowSnapshot>> lists(keys.size());
    data::Dataset* ds = dataset();
    if (keys.empty() || ds == nullptr || !ds->isActive()) return lists;
    lists = readRowsOfKeys(*ds, fieldList(), keys);
    for (std::vector<RowSnapshot>& rows : lists) {
        if (!filters_.empty())
            std::erase_if(rows, [&](const RowSnapshot& r) { return !passesFilter(r); });
        sortRows(rows);
    }
    return lists;
}

// The rows were read again: no row stays expanded, so the detail views show none.
void GridTableView::collapseDetails() {
    expanded_.clear();
    if (level_ == nullptr) return;
    // Details without a master value are passed over, which saves them a refresh.
    for (GridLevel* child : level_->levels())
        if (GridTableView* detail = child->gridView(); detail != nullptr && detail->masterValue_)
            detail->setMasterValue(std::nullopt);
}

void GridTableView::setMasterValue(std::optional<data::Variant> v) {
    masterValue_ = std::move(v);
    refresh();
}

void GridTableView::columnHeaderClick(GridColumn& column) {
    columnSlot(column);
    // The handler is called even where the view does not sort by clicks.
    onColumnHeaderClick(this, column);
    if (!columnSorting_) return;
    // Decided before the orders are cleared, or each click would find None and sort ascending. A
    // first click gives Ascending, the next Descending, then Ascending again.
    SortOrder next =
        column.sortOrder() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    // Set directly and not through setSortOrder, which would sort the rows once per column; the
    // call below sorts once.
    for (GridColumn* c : columns_) c->sortOrder_ = SortOrder::None;
    column.setSortOrder(next);
}

void GridTableView::cellDblClick(int row, GridColumn& column) {
    setFocusedRowIndex(row);
    setFocusedColumn(&column);
    onCellDblClick(this, row, column);
}

void GridTableView::cellClick(int row, GridColumn& column) {
    setFocusedRowIndex(row);
    setFocusedColumn(&column);
    // The link and the check box act before the general click handler, which therefore sees a box
    // already toggled.
    if (column.editor() == GridColumn::Editor::HyperLink) column.onStartClick(&column);
    if (column.editor() == GridColumn::Editor::CheckBox) toggleCheckBox(row, column);
    column.onCellClick(&column, row);
}

// Compares the text as displayed, so a display format or text handler on the column affects the
// match with valueChecked.
bool GridTableView::isCellChecked(int row, const GridColumn& column) const {
    if (column.editor() != GridColumn::Editor::CheckBox)
        throw Error("The column " + column.name() + " is not a check box");
    return displayText(row, column) == column.valueChecked();
}

CellStyle GridTableView::contentStyle(int row, GridColumn& column) {
    checkRow(row);
    if (!onGetContentStyle) return {};
    return onGetContentStyle(*this, row, column);
}

const ClassInfo& BandedGridTableView::classInfo() const {
    return kinds::TcxGridDBBandedTableView;
}

// Returns the new band's index, which is the number a column's setBandIndex takes.
int BandedGridTableView::addBand(std::string caption, int width) {
    bands_.push_back(GridBand{std::move(caption), width, true});
    return static_cast<int>(bands_.size()) - 1;
}

const GridBand& BandedGridTableView::band(int index) const {
    if (index < 0 || index >= bandCount())
        throw Error("Band index out of range (" + std::to_string(index) + ")");
    return bands_[static_cast<std::size_t>(index)];
}

void BandedGridTableView::setBandVisible(int index, bool visible) {
    // Called only for its range check, which throws before the vector is indexed.
    band(index);
    bands_[static_cast<std::size_t>(index)].visible = visible;
    rowsChanged();
}

void BandedGridTableView::setBandWidth(int index, int width) {
    band(index);
    bands_[static_cast<std::size_t>(index)].width = width;
    rowsChanged(Change::Cells);
}

// A band index that names no band hides nothing: with two bands, columns with index -1 or 5 are
// shown whenever they are visible themselves.
bool BandedGridTableView::isColumnShown(const GridColumn& column) const {
    if (!column.isVisible()) return false;
    const int b = column.bandIndex();
    return b < 0 || b >= bandCount() || bands_[static_cast<std::size_t>(b)].visible;
}

// ---- GridLevel ----

GridLevel::~GridLevel() {
    // View and children are not owned by the level: they live on, the view without a level and the
    // children without a parent.
    if (view_ != nullptr) view_->level_ = nullptr;
    for (GridLevel* c : children_) c->parent_ = nullptr;
    if (parent_ != nullptr) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

const ClassInfo& GridLevel::classInfo() const {
    return kinds::TcxGridLevel;
}

// Keeps both directions of the link in step and lets a view stand at one level only: taking it
// from another level empties that one. The old link is cut first, so setting the same view again
// does not clear it.
void GridLevel::setGridView(GridTableView* view) {
    if (view_ != nullptr) view_->level_ = nullptr;
    view_ = view;
    if (view != nullptr) {
        if (view->level_ != nullptr) view->level_->view_ = nullptr;
        view->level_ = this;
    }
}

void GridLevel::add(GridLevel& child) {
    // A level has one place, in a grid or under a parent; two places would give the climb to the
    // grid two answers.
    if (child.parent_ != nullptr || child.grid_ != nullptr)
        throw Error("Level " + child.name() + " is already placed");
    child.parent_ = this;
    children_.push_back(&child);
    // The master rows carry the new level's master key from now on.
    if (view_ != nullptr && view_->dataset() != nullptr && view_->dataset()->isActive())
        view_->refresh();
}

void GridLevel::notification(Component& removed) {
    if (&removed == grid_) grid_ = nullptr;
}

// ---- Grid ----

Grid::Grid() {
    setTabStop(true);
}

Grid::~Grid() {
    // Levels may outlive the grid, so they drop their pointer to it here.
    for (GridLevel* l : levels_) l->grid_ = nullptr;
}

const ClassInfo& Grid::classInfo() const {
    return kinds::TcxGrid;
}

void Grid::addLevel(GridLevel& level) {
    if (level.parent_ != nullptr || level.grid_ != nullptr)
        throw Error("Level " + level.name() + " is already placed");
    level.grid_ = this;
    levels_.push_back(&level);
    // Asks to be told when the level is destroyed, so that notification can take it out of levels_
    // before the pointer dangles.
    freeNotification(level);
}

GridTableView* Grid::focusedView() const {
    // Keys and focus go to the view of the first level added. Null with no levels or with no view
    // there, so callers must check.
    return levels_.empty() ? nullptr : levels_.front()->gridView();
}

void Grid::notification(Component& removed) {
    // Any component may be announced here; one that is not a level matches nothing and the list
    // stays the same.
    levels_.erase(std::remove(levels_.begin(), levels_.end(), &removed), levels_.end());
    Control::notification(removed);
}

}  // namespace ui
