// A view's answer to one saved row: the row list changes where the row stands instead of being
// read again, which walks every row of the dataset (a picker ticking rows one post at a time
// would read its whole result per tick).

#include <algorithm>

#include "platform/ui/GridView.h"
#include "platform/ui/GridViewData.h"

namespace ui {

void GridTableView::rowSaved(const data::RowChange& change) {
    if (reading_) return;
    data::Dataset* ds = dataset();
    // A filtered dataset may hide the saved row or let it in: only the dataset can tell.
    if (ds == nullptr || !ds->isActive() || ds->isFiltered()) return refresh();
    const int at = rowOfBookmark(change.bookmark);
    switch (change.kind) {
        case data::RowChange::Kind::Modified:
            return updateSavedRow(*ds, at);
        case data::RowChange::Kind::Inserted:
            return insertSavedRow(*ds);
        case data::RowChange::Kind::Deleted:
            return removeSavedRow(at, change.deletedRecNo);
    }
}

int GridTableView::rowOfBookmark(const data::Bookmark& bookmark) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].bookmark == bookmark) return static_cast<int>(i);
    return -1;
}

// The dataset's active row as the row reader would have read it (its place left to the caller).
RowSnapshot GridTableView::activeRowSnapshot(data::Dataset& dataset) const {
    RowSnapshot row;
    row.bookmark = dataset.bookmark();
    readCells(row, slotFields(dataset));
    return row;
}

// Whether the row belongs in the list: the master row's key (detail views) and the column filters.
bool GridTableView::showsRow(const RowSnapshot& row) const {
    if (waitsForMaster()) return false;
    if (masterValue_ && !(cellValue(row, detailKeySlot()) == *masterValue_)) return false;
    return filters_.empty() || passesFilter(row);
}

void GridTableView::updateSavedRow(data::Dataset& dataset, int at) {
    if (at < 0) {
        // Its new values may let in a row the list left out (its detail key or a filtered text).
        RowSnapshot fresh = activeRowSnapshot(dataset);
        if (!showsRow(fresh)) return;
        fresh.position = static_cast<std::size_t>(dataset.recNo() - 1);
        placeRow(std::move(fresh));
        return rowsRearranged();
    }
    // The row shown takes the saved values where it stands: most are those it shows already.
    RowSnapshot& row = rows_[static_cast<std::size_t>(at)];
    showActiveValues(dataset, row, nullptr);
    if (!showsRow(row)) {
        forgetRow(at);
        return rowsRearranged();
    }
    const data::Bookmark saved = row.bookmark;
    if (isSorted()) {
        sortRows();
        if (rowOfBookmark(saved) != at) return rowsRearranged();  // a sort column moved it
    }
    if (viewData_ != nullptr) viewData_->recordValuesChanged();
    rowsChanged(Change::Cells);
    onActiveRecordChanged(this);
}

void GridTableView::insertSavedRow(data::Dataset& dataset) {
    RowSnapshot fresh = activeRowSnapshot(dataset);
    const auto place = static_cast<std::size_t>(dataset.recNo() - 1);
    for (RowSnapshot& r : rows_)
        if (r.position >= place) ++r.position;
    if (showsRow(fresh)) {
        fresh.position = place;
        placeRow(std::move(fresh));
    }
    rowsRearranged();
}

void GridTableView::removeSavedRow(int at, int deletedRecNo) {
    const auto place = static_cast<std::size_t>(deletedRecNo - 1);
    if (at >= 0) forgetRow(at);
    for (RowSnapshot& r : rows_)
        if (r.position > place) --r.position;
    if (at >= 0) return rowsRearranged();
    onActiveRecordChanged(this);  // the dataset moved to a neighbour of the deleted row
}

bool GridTableView::isSorted() const {
    return std::any_of(columns_.begin(), columns_.end(),
                       [](const GridColumn* c) { return c->sortOrder() != SortOrder::None; });
}

// Unsorted, the list keeps the dataset's order: the row goes where its place says.
void GridTableView::placeRow(RowSnapshot row) {
    if (isSorted()) {
        rows_.push_back(std::move(row));
        return sortRows();
    }
    const auto at = std::lower_bound(
        rows_.begin(), rows_.end(), row.position,
        [](const RowSnapshot& r, std::size_t position) { return r.position < position; });
    rows_.insert(at, std::move(row));
}

void GridTableView::forgetRow(int at) {
    const data::Bookmark gone = rows_[static_cast<std::size_t>(at)].bookmark;
    std::erase(marks_, gone);
    std::erase(expanded_, gone);
    rows_.erase(rows_.begin() + at);
}

// Rows came, went or moved: row indexes taken before name other rows now.
void GridTableView::rowsRearranged() {
    ++rowsVersion_;
    rowsChanged();
    onActiveRecordChanged(this);
}

}  // namespace ui
