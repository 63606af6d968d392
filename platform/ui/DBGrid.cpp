/*
 * Connects a grid to a dataset: it picks the columns, answers questions about rows and cells,
 * keeps the marks and turns keys into movement. Dataset events arrive through Link, which rebuilds
 * the default columns when the structure may have changed and then tells observers whether rows or
 * just cells are affected. Fields and row counts are not cached; they are asked of the dataset at
 * each call, and a closed or absent dataset gives empty answers. Column indexes refer to whichever
 * list columns() selects, so selectedIndex_ is tied to that choice. A painter calls readRows()
 * and, inside its callback, cellText() and cellStyle() for the row at hand.
 */
#include "platform/ui/DBGrid.h"

#include <algorithm>

#include "platform/data/Dataset.h"
#include "platform/ui/RowReader.h"

namespace ui {

class DBGrid::Link : public data::DataLink {
  public:
    explicit Link(DBGrid& grid) : grid_(grid) {}

  protected:
    void activeChanged() override {
        // Columns are rebuilt before the notification, so observers that read the grid in response
        // see the new set.
        grid_.rebuildDefaultColumns(), notifyChange(grid_, Change::Rows);
    }
    void layoutChanged() override {
        grid_.rebuildDefaultColumns(), notifyChange(grid_, Change::Rows);
    }
    void datasetChanged() override { notifyChange(grid_, Change::Rows); }
    // Scrolling changes which row is active but not the set of rows, so a cell update is enough.
    void datasetScrolled() override { notifyChange(grid_, Change::Cells); }
    void recordChanged(data::Field*) override { notifyChange(grid_, Change::Cells); }

  private:
    DBGrid& grid_;
};

namespace {

// What a column shows of a field whose type says nothing better.
constexpr int kDefaultChars = 10;

}  // namespace

std::string DBGridColumn::title() const {
    if (!title_.empty()) return title_;
    data::Field* f = field();
    return f != nullptr ? f->displayLabel() : fieldName_;
}

data::Field* DBGridColumn::field() const {
    data::Dataset* ds = grid_->dataset();
    if (ds == nullptr || !ds->isActive()) return nullptr;
    // Looked up by name each time, so a column holds no field pointer that could outlive a
    // reopened dataset.
    return ds->findField(fieldName_);
}

int DBGridColumn::displayChars() const {
    const data::Field* f = field();
    if (f == nullptr) return kDefaultChars;
    // An explicit display width beats the type. A string field of size 40 gives 40 characters, but
    // 12 if its display width is 12; a string without a size falls back to kDefaultChars.
    if (f->displayWidth() > 0) return f->displayWidth();
    switch (f->dataType()) {
        case data::FieldType::String:
            return f->size() > 0 ? f->size() : kDefaultChars;
        case data::FieldType::SmallInt:
            return 6;
        case data::FieldType::Integer:
            return 11;
        case data::FieldType::Word:
            return 5;
        case data::FieldType::LargeInt:
            return 15;
        case data::FieldType::Boolean:
            return 5;
        case data::FieldType::Time:
            return 8;
        case data::FieldType::DateTime:
            return 19;
        default:
            return kDefaultChars;  // numbers with decimals, dates, memos
    }
}

int DBGridColumn::index() const {
    for (int i = 0; i < grid_->columnCount(); ++i) {
        // Compares addresses, not names, since two columns may show the same field. A default
        // column yields -1 once added columns have replaced the default list.
        if (&grid_->column(i) == this) return i;
    }
    return -1;
}

DBGrid::DBGrid() : link_(std::make_unique<Link>(*this)) {
    setTabStop(true);
    setColor(colors::Window);
}

// Defined here, where Link is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
DBGrid::~DBGrid() = default;

const ClassInfo& DBGrid::classInfo() const {
    return kinds::TDBGrid;
}

data::DataSource* DBGrid::dataSource() const {
    return link_->dataSource();
}

void DBGrid::setDataSource(data::DataSource* source) {
    link_->setDataSource(source);
    rebuildDefaultColumns();
}

data::Dataset* DBGrid::dataset() const {
    return link_->dataset();
}

const std::vector<std::unique_ptr<DBGridColumn>>& DBGrid::columns() const {
    // The lists are never mixed: a single added column hides all the default ones.
    return added_.empty() ? defaults_ : added_;
}

void DBGrid::rebuildDefaultColumns() {
    // Destroys the previous default columns, so references to them must not be kept across a
    // dataset opening, a layout change or a new data source. Added columns are untouched.
    defaults_.clear();
    data::Dataset* ds = dataset();
    if (ds != nullptr && ds->isActive()) {
        for (int i = 0; i < ds->fieldCount(); ++i) {
            data::Field& f = ds->field(i);
            if (!f.isVisible()) continue;
            defaults_.push_back(std::make_unique<DBGridColumn>(*this, f.fieldName()));
            // Replaces the constructor's 64 with 0, the value that leaves sizing to the renderer.
            defaults_.back()->setWidth(0);
        }
    }
    // The new list may be shorter. With column 6 selected and 4 columns left, the selection
    // returns to 0.
    if (selectedIndex_ >= columnCount()) selectedIndex_ = 0;
}

DBGridColumn& DBGrid::addColumn(std::string fieldName, std::string title, int width) {
    added_.push_back(std::make_unique<DBGridColumn>(*this, std::move(fieldName)));
    // Each column has its own heap allocation, so this reference stays valid while added_ grows;
    // it ends with clearColumns() or the grid.
    DBGridColumn& c = *added_.back();
    c.setTitle(std::move(title));
    c.setWidth(width);
    return c;
}

void DBGrid::clearColumns() {
    added_.clear();
    // The default list takes over again, so an index into the added columns no longer means
    // anything.
    selectedIndex_ = 0;
}

DBGridColumn& DBGrid::column(int index) const {
    if (index < 0 || index >= columnCount())
        throw Error("Grid column index out of range (" + std::to_string(index) + ")");
    return *columns()[static_cast<std::size_t>(index)];
}

DBGridColumn* DBGrid::findColumn(std::string_view fieldName) const {
    for (const auto& c : columns()) {
        if (sameName(c->fieldName(), fieldName)) return c.get();
    }
    return nullptr;
}

void DBGrid::setSelectedIndex(int index) {
    if (index < 0 || index >= columnCount())
        throw Error("Grid column index out of range (" + std::to_string(index) + ")");
    selectedIndex_ = index;
}

data::Field* DBGrid::selectedField() const {
    return columnCount() == 0 ? nullptr : column(selectedIndex_).field();
}

void DBGrid::setOption(GridOption o, bool on) {
    if (on) {
        options_ |= static_cast<unsigned>(o);
    } else {
        // Clears just this option's bit: from the initial 15 (1 + 2 + 4 + 8), turning off Tabs (8)
        // leaves 7.
        options_ &= ~static_cast<unsigned>(o);
    }
}

std::vector<std::vector<std::string>> DBGrid::rowTexts() const {
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive()) return {};
    std::vector<std::string> names;
    for (const auto& c : columns()) {
        if (c->isVisible()) names.push_back(c->fieldName());
    }
    std::vector<std::vector<std::string>> out;
    // The ui:: prefix is needed, because inside the class the plain name would find the member
    // readRows().
    for (auto& row : ui::readRows(*ds, names)) out.push_back(std::move(row.displayTexts));
    return out;
}

std::string DBGrid::cellText(int index) const {
    data::Field* f = column(index).field();
    return f == nullptr ? std::string() : f->displayText();
}

CellStyle DBGrid::cellStyle(int index) {
    if (!onDrawStyle) return {};
    return onDrawStyle(*this, column(index));
}

int DBGrid::rowCount() const {
    data::Dataset* ds = dataset();
    return ds != nullptr && ds->isActive() ? ds->recordCount() : 0;
}

void DBGrid::readRows(int first, int count, const std::function<void(int row, bool marked)>& read) {
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive() || count <= 0) return;
    int row = first;
    // Rows are 0-based here, while peekRows() is given first + 1. For first 20 and count 3 the
    // callback reports rows 20, 21 and 22, and returns false after the last because 23 is not
    // below 23.
    ds->peekRows(first + 1, [&](const data::Bookmark& b) {
        read(row, std::find(marks_.begin(), marks_.end(), b) != marks_.end());
        return ++row < first + count;
    });
}

void DBGrid::setRowSelected(bool selected) {
    if (!hasOption(GridOption::MultiSelect)) throw Error("Grid " + name() + " does not mark rows");
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty())
        throw Error("Grid " + name() + " has no row to mark");
    data::Bookmark b = ds->bookmark();
    auto it = std::find(marks_.begin(), marks_.end(), b);
    // A mark is added only when absent, so marks_ holds no duplicates and keeps the order of
    // marking. Repeating a call changes nothing but still notifies.
    if (selected && it == marks_.end()) marks_.push_back(b);
    if (!selected && it != marks_.end()) marks_.erase(it);
    notifyChange(*this, Change::Cells);
}

bool DBGrid::isRowSelected() const {
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive() || ds->isEmpty()) return false;
    return std::find(marks_.begin(), marks_.end(), ds->bookmark()) != marks_.end();
}

std::vector<data::Bookmark> DBGrid::selectedRows() const {
    std::vector<data::Bookmark> out;
    data::Dataset* ds = dataset();
    if (ds == nullptr || !ds->isActive()) return out;
    for (const auto& b : marks_) {
        // Filters the copy only; marks_ itself keeps bookmarks whose rows are gone until they are
        // unmarked or the selection is cleared.
        if (ds->bookmarkValid(b)) out.push_back(b);
    }
    return out;
}

void DBGrid::titleClick(int index) {
    onTitleClick(this, column(index));
}

bool DBGrid::wantsKey(Key key, Shift) const {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right ||
           (key == Key::Tab && hasOption(GridOption::Tabs));
}

// Handled keys end as Key::None, which tells the caller they are used up, even if nothing could
// move, as with Down on a closed dataset. Unknown keys, and sideways keys in a grid without
// columns, return early and keep their value.
void DBGrid::defaultKeyDown(Key& key, Shift shift) {
    data::Dataset* ds = dataset();
    bool open = ds != nullptr && ds->isActive();
    bool ctrl = has(shift, Shift::Ctrl);
    switch (key) {
        case Key::Down:
            if (open) ds->next();
            break;
        case Key::Up:
            if (open) ds->prior();
            break;
        case Key::PageDown:
            if (open) ds->moveBy(10);
            break;
        case Key::PageUp:
            if (open) ds->moveBy(-10);
            break;
        case Key::Home:
            // Without Ctrl, or while the dataset is closed, Home and End move the selected column
            // instead of the row.
            if (ctrl && open) {
                ds->first();
            } else if (columnCount() > 0) {
                selectedIndex_ = 0;
            }
            break;
        case Key::End:
            if (ctrl && open) {
                ds->last();
            } else if (columnCount() > 0) {
                selectedIndex_ = columnCount() - 1;
            }
            break;
        case Key::Right:
        case Key::Left:
        case Key::Tab: {
            if (columnCount() == 0) return;
            bool back = key == Key::Left || (key == Key::Tab && has(shift, Shift::Shift));
            int next = selectedIndex_ + (back ? -1 : 1);
            // No wrap-around: with 5 columns and index 4 selected, Right computes 5 and the
            // selection stays at 4.
            if (next >= 0 && next < columnCount()) selectedIndex_ = next;
            break;
        }
        default:
            return;
    }
    key = Key::None;
}

}  // namespace ui
