/*
 * Turns a view's flat records into display rows on demand: a change marks the rows dirty, and the
 * next call that needs them rebuilds them. Looking up a row goes through rowCount, which first
 * drops state tied to an older read of the view. Building sorts the records by path strings made
 * from their grouping texts, and a set of the same strings says which groups are open. Selection
 * and focus are stored as record, level and kind, then turned back into row indexes when asked
 * for.
 */
#include "platform/ui/GridViewData.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Error.h"

namespace ui {

GridViewData::GridViewData(GridTableView& view) : view_(view) {
    view_.viewData_ = this;
}

GridViewData::~GridViewData() {
    // viewGone_ is tested first because view_ refers to a destroyed object once it is set. The
    // pointer is cleared only while it still points here, so another GridViewData registered later
    // on the same view keeps its place.
    if (!viewGone_ && view_.viewData_ == this) view_.viewData_ = nullptr;
}

void GridViewData::told(Change what) {
    // With no observed forms the change is dropped, not kept, so endUpdate will not report it
    // later either.
    if (detail::observedForms == 0 || viewGone_) return;
    if (updating_ == 0) return view_.rowsChanged(what);
    (what == Change::Rows ? regrouped_ : touched_) = true;
}

void GridViewData::setGroupColumns(std::vector<GridColumn*> columns) {
    groupColumns_ = std::move(columns);
    // ensurePaths judges its cache only by the number of levels and records, so swapping one
    // column for another would leave the old texts in use if they were not cleared here.
    paths_.clear();
    dirty_ = true;
    told(Change::Rows);
}

void GridViewData::sync() {
    if (version_ == view_.rowsVersion()) return;
    // The records were read again: rows are known by record, so what pointed at the old records
    // goes; the expansion is kept by group values.
    version_ = view_.rowsVersion();
    selected_.clear();
    selectedColumns_.clear();
    focused_ = Identity{};
    top_ = -1;
    paths_.clear();
    dirty_ = true;
}

void GridViewData::recordValuesChanged() {
    // Selection and focus stay, unlike in sync, because the record numbers still mean the same
    // records.
    paths_.clear();
    dirty_ = true;
}

void GridViewData::ensurePaths() {
    const std::size_t levels = groupColumns_.size();
    const auto records = static_cast<std::size_t>(recordCount());
    if (paths_.size() == levels && (levels == 0 || paths_.front().size() == records)) return;
    std::vector<std::size_t> slots;
    for (const GridColumn* c : groupColumns_)
        slots.push_back(static_cast<std::size_t>(view_.columnSlot(*c)));
    view_.readColumns(view_.rows_, slots, RowSnapshot::Cell::Text);
    std::vector<std::vector<std::string>> caminhos(levels);
    for (std::size_t l = 0; l < levels; ++l) {
        caminhos[l].reserve(records);
        for (std::size_t r = 0; r < records; ++r) {
            // An inner path begins with the outer one, so equal texts under different outer groups
            // remain separate groups.
            std::string p = l == 0 ? std::string() : caminhos[l - 1][r];
            p += view_.displayText(static_cast<int>(r), *groupColumns_[l]);
            // Closing each value with a separator keeps the pairs "ab", "c" and "a", "bc" from
            // giving the same path.
            p += '\x1f';
            caminhos[l].push_back(std::move(p));
        }
    }
    paths_ = std::move(caminhos);
}

const std::string& GridViewData::path(int record, int level) {
    ensurePaths();
    return paths_[static_cast<std::size_t>(level)][static_cast<std::size_t>(record)];
}

// Walks the sorted records once and adds a group row wherever a path changes. With one level and
// texts B, A, B for records 0 to 2, the order is 1, 0, 2; if only A is expanded, the rows are
// group A (record 1), data row 1 and group B (record 0).
void GridViewData::build() {
    const int levels = groupingLevels();
    ensurePaths();
    order_.resize(static_cast<std::size_t>(recordCount()));
    for (int i = 0; i < recordCount(); ++i) order_[static_cast<std::size_t>(i)] = i;
    if (levels > 0) {
        // The innermost path has every outer path as a prefix, so this one sort keeps the groups
        // of all levels together. The stable sort leaves records with equal paths in record order.
        const std::vector<std::string>& chave = paths_[static_cast<std::size_t>(levels - 1)];
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            return chave[static_cast<std::size_t>(a)] < chave[static_cast<std::size_t>(b)];
        });
    }
    rows_.clear();
    // Per level: the path of the group being walked and whether it is expanded.
    std::vector<const std::string*> ultimo(static_cast<std::size_t>(levels), nullptr);
    std::vector<bool> aberto(static_cast<std::size_t>(levels), false);
    for (int r : order_) {
        bool mudou = false;
        bool visivel = true;
        for (int l = 0; l < levels; ++l) {
            const auto nivel = static_cast<std::size_t>(l);
            const std::string& p = path(r, l);
            if (mudou || ultimo[nivel] == nullptr || p != *ultimo[nivel]) {
                mudou = true;
                // Pointing into paths_ avoids copying strings, and holds only as long as paths_ is
                // not rebuilt during the walk.
                ultimo[nivel] = &p;
                aberto[nivel] = expanded_.count(p) > 0;
                if (visivel) rows_.push_back(ViewRow{true, l, r, aberto[nivel]});
            }
            // One closed group hides everything below it, whatever the inner groups' own state.
            visivel = visivel && aberto[nivel];
        }
        if (visivel) rows_.push_back(ViewRow{false, levels, r, false});
    }
    dirty_ = false;
}

int GridViewData::rowCount() {
    // Must come before the dirty_ test, since sync may set that flag.
    sync();
    if (dirty_) build();
    return static_cast<int>(rows_.size());
}

void GridViewData::checkIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(rows_.size()))
        throw Error("Grid row index out of range (" + std::to_string(index) + ")");
}

ViewRow GridViewData::row(int index) {
    // checkIndex measures against rows_ as last built, so the rows are brought up to date first.
    rowCount();
    checkIndex(index);
    return rows_[static_cast<std::size_t>(index)];
}

void GridViewData::expand(int index) {
    const ViewRow r = row(index);
    if (!r.group || r.expanded) return;
    expanded_.insert(path(r.recordIndex, r.level));
    dirty_ = true;
    told(Change::Rows);
}

void GridViewData::collapse(int index) {
    const ViewRow r = row(index);
    if (!r.group || !r.expanded) return;
    // Only this group's path goes; the paths of groups inside it stay in the set.
    expanded_.erase(path(r.recordIndex, r.level));
    dirty_ = true;
    told(Change::Rows);
}

void GridViewData::collapseAll() {
    sync();
    expanded_.clear();
    dirty_ = true;
    told(Change::Rows);
}

void GridViewData::expandAll() {
    sync();
    expanded_.clear();
    // Brings order_ up to date for the walk below. The rows themselves are built again later, with
    // the new expansion.
    rowCount();
    // The records come group by group: each group's path is inserted once.
    for (int l = 0; l < groupingLevels(); ++l) {
        const std::string* anterior = nullptr;
        for (int r : order_) {
            const std::string& p = path(r, l);
            if (anterior == nullptr || p != *anterior) expanded_.insert(p);
            anterior = &p;
        }
    }
    dirty_ = true;
    told(Change::Rows);
}

std::vector<int> GridViewData::groupRecords(int index) {
    const ViewRow r = row(index);
    if (!r.group) return {r.recordIndex};
    const std::string& p = path(r.recordIndex, r.level);
    std::vector<int> out;
    for (int rec : order_)
        if (path(rec, r.level) == p) out.push_back(rec);
    return out;
}

bool GridViewData::holdsRecord(int index, int record) {
    const ViewRow r = row(index);
    if (!r.group) return record == r.recordIndex;
    // path indexes its vectors unchecked, so a record outside the range is answered here.
    if (record < 0 || record >= recordCount()) return false;
    return path(record, r.level) == path(r.recordIndex, r.level);
}

std::vector<GridColumn*> GridViewData::keyColumns() const {
    std::vector<GridColumn*> out;
    const std::string& nomes = view_.keyFieldNames();
    std::size_t inicio = 0;
    while (inicio <= nomes.size()) {
        // The last name has no ';' after it and ends at the string's size. For "a;b" the names end
        // at 1 and 3, then inicio becomes 4 and the loop stops.
        const std::size_t fim = std::min(nomes.find(';', inicio), nomes.size());
        const std::string nome = nomes.substr(inicio, fim - inicio);
        GridColumn* c = view_.columnByFieldName(nome);
        if (c == nullptr) throw Error("Key field " + nome + " is not a column of " + view_.name());
        out.push_back(c);
        inicio = fim + 1;
    }
    return out;
}

std::vector<data::Variant> GridViewData::keyValues(int record) const {
    std::vector<data::Variant> out;
    for (GridColumn* c : keyColumns()) out.push_back(view_.value(record, *c));
    return out;
}

// Scans from record 0, so the first match wins when keys repeat. A wrong number of keys finds
// nothing.
int GridViewData::findRecordByKeys(const std::vector<data::Variant>& keys) const {
    const std::vector<GridColumn*> colunas = keyColumns();
    if (keys.size() != colunas.size()) return -1;
    for (int r = 0; r < recordCount(); ++r) {
        bool igual = true;
        for (std::size_t i = 0; igual && i < colunas.size(); ++i)
            igual = view_.value(r, *colunas[i]) == keys[i];
        if (igual) return r;
    }
    return -1;
}

GridViewData::Identity GridViewData::identity(int index) {
    const ViewRow r = row(index);
    return Identity{r.recordIndex, r.level, r.group};
}

// A row inside a collapsed group is not in rows_ and gives -1. Level and kind are compared too,
// because a group row and the data row under it can share a record.
int GridViewData::indexOf(const Identity& id) {
    rowCount();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].recordIndex == id.record && rows_[i].level == id.level &&
            rows_[i].group == id.group)
            return static_cast<int>(i);
    return -1;
}

std::vector<int> GridViewData::selectedRows() {
    rowCount();
    std::vector<int> out;
    // Loops over a copy because indexOf may sync, which clears selected_. Hidden rows are skipped
    // but stay selected, and the result follows the order of selection.
    for (const Identity& id : std::vector<Identity>(selected_))
        if (const int i = indexOf(id); i >= 0) out.push_back(i);
    return out;
}

void GridViewData::selectRow(int index) {
    const Identity id = identity(index);
    if (std::find(selected_.begin(), selected_.end(), id) == selected_.end())
        selected_.push_back(id);
    told(Change::Cells);
}

bool GridViewData::isRowSelected(int index) {
    const Identity id = identity(index);
    return std::find(selected_.begin(), selected_.end(), id) != selected_.end();
}

void GridViewData::selectColumns(int first, int last) {
    view_.column(first);
    view_.column(last);
    selectedColumns_.clear();
    // Either end may come first: 4 and 2 select columns 2, 3 and 4.
    for (int i = std::min(first, last); i <= std::max(first, last); ++i)
        selectedColumns_.push_back(i);
    told(Change::Cells);
}

void GridViewData::clearSelection() {
    sync();
    selected_.clear();
    selectedColumns_.clear();
    told(Change::Cells);
}

int GridViewData::focusedRowIndex() {
    sync();
    return focused_.record < 0 ? -1 : indexOf(focused_);
}

void GridViewData::setFocusedRowIndex(int index) {
    focused_ = identity(index);
    // Focusing a group row leaves the view's own focused row where it was.
    if (!focused_.group) view_.setFocusedRowIndex(focused_.record);
    told(Change::Cells);
}

int GridViewData::topRowIndex() {
    if (rowCount() == 0) return -1;
    if (top_ < 0) return 0;
    // The stored index may exceed a list that has shrunk: 9 with four rows gives 3.
    return std::min(top_, rowCount() - 1);
}

void GridViewData::setTopRowIndex(int index) {
    checkIndex(index);
    top_ = index;
    told(Change::Cells);
}

void GridViewData::endUpdate() {
    if (updating_ == 0) return;
    // Inner calls only lower the count.
    if (--updating_ > 0) return;
    ++paints_;
    // Both flags are reset before telling, and a waiting Rows change takes the place of a Cells
    // one, so at most one notice goes out.
    const bool regrouped = std::exchange(regrouped_, false);
    const bool touched = std::exchange(touched_, false);
    if (regrouped || touched) told(regrouped ? Change::Rows : Change::Cells);
}

}  // namespace ui
