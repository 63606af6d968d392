// The view filter of a grid table view: the user's column filters, which rows they show, and
// their application to the view's dataset.

#include <algorithm>

#include "platform/ui/GridView.h"

namespace ui {

namespace {

// Holds the field name and a copy of the texts, not the GridColumn, so the handler left on the
// dataset keeps no pointer into the view. Later changes to filters_ reach the dataset only when
// the filter is applied again.
struct FieldFilter {
    std::string fieldName;
    std::set<std::string> texts;
};

// Filters combine with "and", the texts inside one filter with "or": with {A, B} on one field and
// {X} on another, a record showing B and X passes and one showing B and Y does not. A field the
// dataset lacks counts as blank text. No filters at all let every record through.
bool datasetRowPasses(data::Dataset& dataset, const std::vector<FieldFilter>& filters) {
    for (const FieldFilter& f : filters) {
        data::Field* field = dataset.findField(f.fieldName);
        const std::string text = field == nullptr ? std::string() : field->displayText();
        if (!f.texts.contains(text)) return false;
    }
    return true;
}

}  // namespace

// Same rule as datasetRowPasses, but on the view's own row snapshots. A filter with no texts
// matches nothing, so it hides every row; lifting a filter means removing its entry.
bool GridTableView::passesFilter(const RowSnapshot& row) const {
    for (const ColumnFilter& f : filters_) {
        const auto slot = static_cast<std::size_t>(columnSlot(*f.column));
        if (!f.texts.contains(cellText(row, slot))) return false;
    }
    return true;
}

void GridTableView::refilter() {
    data::Dataset* ds = dataset();
    // A missing or inactive dataset does not block filtering; only an active one outside Browse
    // does.
    if (ds != nullptr && ds->isActive() && ds->state() != data::DatasetState::Browse)
        throw Error("View " + name() + " cannot filter while its dataset is being edited");
    // The marks are held aside so that whatever refresh() does to marks_ cannot lose them before
    // they are compared with the new rows.
    std::vector<data::Bookmark> marks = std::move(marks_);
    refresh();
    // A mark whose row is no longer in rows_ is dropped for good: widening the filter later brings
    // back the row, not the mark.
    std::erase_if(marks, [&](const data::Bookmark& b) {
        return std::none_of(rows_.begin(), rows_.end(),
                            [&](const RowSnapshot& r) { return r.bookmark == b; });
    });
    marks_ = std::move(marks);
    rowsChanged(Change::Cells);
}

void GridTableView::setColumnFilter(GridColumn& column, std::vector<std::string> texts) {
    // The slot itself is not needed; the call comes first so that, if it throws for this column,
    // filters_ is still unchanged.
    columnSlot(column);
    std::set<std::string> shown(std::make_move_iterator(texts.begin()),
                                std::make_move_iterator(texts.end()));
    // A column has at most one filter, found by its address; a second call replaces the texts
    // instead of narrowing them.
    auto it = std::find_if(filters_.begin(), filters_.end(),
                           [&](const ColumnFilter& f) { return f.column == &column; });
    if (it != filters_.end())
        it->texts = std::move(shown);
    else
        filters_.push_back(ColumnFilter{&column, std::move(shown)});
    refilter();
}

void GridTableView::clearColumnFilter(GridColumn& column) {
    std::erase_if(filters_, [&](const ColumnFilter& f) { return f.column == &column; });
    refilter();
}

void GridTableView::clearFilter() {
    filters_.clear();
    refilter();
}

std::vector<std::string> GridTableView::filterTexts(const GridColumn& column) const {
    const auto slot = static_cast<std::size_t>(columnSlot(column));
    // The texts of this column are requested for all rows in one call, before the loop reads them
    // one by one.
    readColumns(rows_, {slot}, RowSnapshot::Cell::Text);
    // The set removes duplicates and sorts: cells b, a, b give a, b.
    std::set<std::string> texts;
    for (const RowSnapshot& r : rows_) texts.insert(cellText(r, slot));
    return {texts.begin(), texts.end()};
}

void GridTableView::applyFilterToDataset() {
    data::Dataset* ds = dataset();
    if (ds == nullptr) throw Error("View " + name() + " has no dataset to filter");
    // An earlier application is undone first; otherwise the view's own handler would be saved
    // below as the dataset's, and removal would restore it.
    if (datasetFilter_) removeFilterFromDataset();
    DatasetFiltering own{ds->onFilterRecord, ds->filter(), ds->isFiltered()};
    std::vector<FieldFilter> fields;
    for (const ColumnFilter& f : filters_) fields.push_back({f.column->fieldName(), f.texts});
    // The dataset's own expression applied only while it was filtered: off, it must not start to.
    if (!own.filtered) ds->setFilter({});
    // The handler owns copies of all it uses. The dataset's previous handler is asked first, but
    // only if the dataset was filtered before, since otherwise it had no effect then.
    ds->onFilterRecord = [previous = own.onFilterRecord, wasFiltered = own.filtered,
                          fields = std::move(fields)](data::Dataset& d) {
        if (wasFiltered && previous && !previous(d)) return false;
        return datasetRowPasses(d, fields);
    };
    // Stored before the switch below, so removeFilterFromDataset can still restore the settings if
    // switching throws.
    datasetFilter_ = std::move(own);
    // Off and then on, so that a dataset already filtered also sees a change and takes up the new
    // handler.
    ds->setFiltered(false);
    ds->setFiltered(true);
}

void GridTableView::removeFilterFromDataset() {
    if (!datasetFilter_) return;
    // The saved settings are taken out before the dataset is looked up, so they are discarded when
    // the view no longer has one.
    DatasetFiltering own = std::move(*datasetFilter_);
    datasetFilter_.reset();
    data::Dataset* ds = dataset();
    if (ds == nullptr) return;
    ds->onFilterRecord = std::move(own.onFilterRecord);
    // Filtering stays off while the old expression returns; the old on/off state comes last, when
    // handler and expression are both in place.
    ds->setFiltered(false);
    ds->setFilter(std::move(own.filter));
    ds->setFiltered(own.filtered);
}

}  // namespace ui
