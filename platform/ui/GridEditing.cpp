// In-place editing of a table view's cells: the editor of the focused cell, its validation and
// writing, the moves between cells and rows it drives, and the new-item row.

#include <cmath>

#include "platform/data/FormatSettings.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

// In a banded view a column is hidden by its band as well as by its own flag, so the view has to
// be asked; a plain table view knows only the flag.
bool isShown(const GridColumn& column) {
    if (auto* banded = dynamic_cast<const BandedGridTableView*>(column.view()))
        return banded->isColumnShown(column);
    return column.isVisible();
}

// Check boxes are toggled and hyperlinks clicked; neither opens a text editor, and Enter passes
// over both when it looks for the next cell.
bool takesText(const GridColumn& column) {
    return column.editor() != GridColumn::Editor::CheckBox &&
           column.editor() != GridColumn::Editor::HyperLink;
}

// Judges one character without its neighbours, so a sign or separator passes wherever it is typed.
// The text as a whole is checked by textToFloat in postEditValue.
bool numberChar(char32_t ch) {
    const auto& fs = data::formatSettings();
    return (ch >= U'0' && ch <= U'9') || ch == U'-' || ch == U'+' ||
           ch == static_cast<char32_t>(fs.decimalSeparator) || ch == U'.';
}

// std::round takes halves away from zero: 1.25 with one decimal becomes 12.5, then 13, then 1.3,
// and -1.25 becomes -1.3.
double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

// ---- Column properties ----

void GridColumn::setNumberEditor(int decimals) {
    // A negative count of decimals means no rounding when writeEditValue stores the number.
    editor_ = Editor::Number;
    decimals_ = decimals;
    shown();
}

void GridColumn::setButtonEditor() {
    editor_ = Editor::Button;
    shown();
}

void GridColumn::setDisplayFormat(std::string mask) {
    displayFormat_ = std::move(mask);
    shown();
}

void GridColumn::setEditable(bool e) {
    editable_ = e;
    shown();
}

// ---- The editor ----

bool GridTableView::showEdit() {
    // An editor that is open stays as it is, so setEditText can call this before each change
    // without losing what was typed.
    if (editColumn_ != nullptr) return true;
    GridColumn* column = focusedColumn_;
    if (!editing_ || column == nullptr || !column->isEditable() || !takesText(*column) ||
        !isShown(*column))
        return false;
    const int row = focusedRowIndex();
    // The index is -1 both with no listed row focused and in the new-item row; only the latter may
    // be edited.
    if (row < 0 && !newItemRowFocused_) return false;
    bool allow = true;
    // The handler is asked last, once the view's own conditions hold, and can refuse by clearing
    // allow.
    if (onEditing) onEditing(*this, *column, allow);
    if (!allow) return false;
    if (newItemRowFocused_) {
        editText_ = newItemRowText(*column);
    } else {
        // A numeric value opens as a plain number and not through the column's display format,
        // since postEditValue has to parse the text back.
        const data::Variant v = value(row, *column);
        editText_ = column->editor() == GridColumn::Editor::Number && v.isNumeric()
                        ? data::floatToText(v.toFloat())
                        : displayText(row, *column);
    }
    // A set editColumn_ is what marks the editor as open. It is set after the text was fetched, so
    // an exception up there leaves the editor closed.
    editColumn_ = column;
    editModified_ = false;
    rowsChanged(Change::Cells);
    return true;
}

void GridTableView::setEditText(std::string text) {
    if (!showEdit()) throw Error("The focused cell of " + name() + " cannot be edited");
    editText_ = std::move(text);
    editModified_ = true;
    onEditValueChanged(this, *editColumn_);
    rowsChanged(Change::Cells);
}

void GridTableView::postEditValue() {
    // A validation handler that moves the focus comes back here through setFocusedColumn or
    // setFocusedRowIndex; validating_ makes that inner call do nothing.
    if (editColumn_ == nullptr || validating_) return;
    GridColumn& column = *editColumn_;
    // Text nobody changed is dropped, not written: writing it would put the dataset into edit
    // state just for passing through a cell.
    if (!editModified_) {
        cancelEdit();
        return;
    }
    std::string text = editText_;
    bool error = false;
    std::string errorText;
    double number = 0.0;
    // Empty text is no number error: writeEditValue clears the field for it.
    if (column.editor() == GridColumn::Editor::Number && !text.empty() &&
        !data::textToFloat(text, number)) {
        error = true;
        errorText = "'" + text + "' is not a valid number";
    }
    if (column.onValidate) {
        validating_ = true;
        try {
            column.onValidate(column, text, error, errorText);
        } catch (...) {
            // Without this reset a throwing handler would leave the flag set, and later posts
            // would return at the top without writing.
            validating_ = false;
            throw;
        }
        validating_ = false;
    }
    // The throw leaves the editor open with the refused text, and callers that post before moving,
    // such as setFocusedColumn, do not reach their move.
    if (error) throw Error(errorText);
    writeEditValue(column, text);
    // The editor closes after the write has succeeded but before post(), so a postEditValue
    // reached through the dataset's events finds nothing left to do.
    editColumn_ = nullptr;
    editText_.clear();
    editModified_ = false;
    if (column.immediatePost()) dataset()->post();
    rowsChanged(Change::Cells);
}

// Brings the dataset into a state that takes writes, then stores the text by the column's editor
// and the field's type. Posting the record is left to the caller.
void GridTableView::writeEditValue(GridColumn& column, const std::string& text) {
    data::Dataset* ds = dataset();
    data::Field* field = column.field();
    if (ds == nullptr || field == nullptr)
        throw Error("Column " + column.name() + " has no field to write");
    // The first value written in the new-item row creates its record; the cells after it find the
    // dataset in Insert state and write to the same record.
    if (newItemRowFocused_ && ds->state() != data::DatasetState::Insert) ds->append();
    if (ds->state() == data::DatasetState::Browse) ds->edit();
    double number = 0.0;
    if (column.editor() == GridColumn::Editor::Number && data::textToFloat(text, number)) {
        // With two decimals 1.237 is stored as 1.24.
        field->setAsFloat(column.decimals() >= 0 ? roundTo(number, column.decimals()) : number);
    } else if (text.empty() && field->dataType() != data::FieldType::String) {
        // Empty text clears a field that is not a string; a string field takes the empty text
        // itself.
        field->clear();
    } else {
        field->setText(text);
    }
}

// Drops only the typed text. The dataset keeps its state, so a record under edit remains so until
// it is posted or cancelled.
void GridTableView::cancelEdit() {
    if (editColumn_ == nullptr) return;
    editColumn_ = nullptr;
    editText_.clear();
    editModified_ = false;
    rowsChanged(Change::Cells);
}

// ---- Cells and rows ----

Grid* GridTableView::grid() const {
    // Only a top level knows its grid: a level is placed either in a grid or under a parent, so a
    // detail view has to climb.
    GridLevel* top = level_;
    while (top != nullptr && top->parent_ != nullptr) top = top->parent_;
    return top != nullptr ? top->grid_ : nullptr;
}

void GridTableView::focusCell(int row, GridColumn& column) {
    // -1 stands for the new-item row here, as it does in focusedRowIndex.
    if (row == -1) {
        focusNewItemRow(&column);
    } else {
        setFocusedRowIndex(row);
        setFocusedColumn(&column);
    }
    Grid* g = grid();
    if (g != nullptr && g->canFocus() && !g->isFocused()) g->setFocus();
}

void GridTableView::toggleCheckBox(int row, GridColumn& column) {
    if (!editing_ || !column.isEditable() || column.editor() != GridColumn::Editor::CheckBox)
        return;
    setFocusedRowIndex(row);
    setFocusedColumn(&column);
    data::Dataset* ds = dataset();
    data::Field* field = column.field();
    if (ds == nullptr || field == nullptr || focusedRowIndex() < 0) return;
    // Any text other than the checked value counts as unchecked: with "Y" and "N", an empty cell
    // becomes "Y" at the first toggle.
    const bool checked = isCellChecked(row, column);
    if (ds->state() == data::DatasetState::Browse) ds->edit();
    field->setText(checked ? column.valueUnchecked() : column.valueChecked());
    // The box's editor changed its value: a handler may still put it back before the post.
    onEditValueChanged(this, column);
    if (column.immediatePost()) ds->post();
}

void GridTableView::clickCellButton(int row, GridColumn& column) {
    if (column.editor() != GridColumn::Editor::Button)
        throw Error("The column " + column.name() + " has no button");
    setFocusedRowIndex(row);
    setFocusedColumn(&column);
    column.onButtonClick(&column, column);
}

void GridTableView::focusNewItemRow(GridColumn* column) {
    if (!newItemRowVisible_) throw Error("View " + name() + " shows no new-item row");
    postEditValue();
    // Must be read before newItemRowFocused_ is set, as focusedRowIndex answers -1 from then on.
    const int previous = focusedRowIndex();
    data::Dataset* ds = dataset();
    // Settles a pending change of the record being left. Within the new-item row this is skipped,
    // or moving between its cells would end its insert.
    if (!newItemRowFocused_ && ds != nullptr && ds->isActive()) ds->checkBrowseMode();
    newItemRowFocused_ = true;
    if (previous != -1) onFocusedRecordChanged(this, previous, -1);
    if (column != nullptr) setFocusedColumn(column);
}

std::string GridTableView::newItemRowText(const GridColumn& column) const {
    data::Dataset* ds = dataset();
    // Until the insert has begun the dataset still stands on an existing record, whose values must
    // not appear in the new-item row.
    if (!newItemRowFocused_ || ds == nullptr || ds->state() != data::DatasetState::Insert)
        return {};
    data::Field* field = column.field();
    return field != nullptr ? field->displayText() : std::string();
}

// The test comes before the mark, so `after` itself is never the answer. With A, B, C and B
// read-only, A leads to C and C to null; a null `after` starts from the first column.
GridColumn* GridTableView::nextEditableColumn(GridColumn* after) const {
    bool past = after == nullptr;
    for (GridColumn* c : columns_) {
        if (past && c->isEditable() && isShown(*c) && takesText(*c)) return c;
        if (c == after) past = true;
    }
    return nullptr;
}

void GridTableView::moveToCell(int row, GridColumn* column) {
    if (row >= 0) setFocusedRowIndex(row);
    setFocusedColumn(column);
}

// Enter in a cell: the next editable cell of the row, else the first of the next row (the
// new-item row posts its row and starts a new one). Returns whether the focus moved.
bool GridTableView::enterToNextCell() {
    postEditValue();
    if (GridColumn* next = nextEditableColumn(focusedColumn_)) {
        setFocusedColumn(next);
        return true;
    }
    GridColumn* first = nextEditableColumn(nullptr);
    if (newItemRowFocused_) {
        // Ends the pending insert while the new-item row stays focused, so the next value written
        // there appends another record.
        dataset()->checkBrowseMode();
        setFocusedColumn(first);
        return true;
    }
    const int row = focusedRowIndex();
    // With ten rows, Enter at the end of row 9 stops here, as there is no row 10.
    if (row < 0 || row + 1 >= rowCount()) return false;
    moveToCell(row + 1, first);
    return true;
}

// An index outside the list is ignored where setFocusedRowIndex would throw, which lets the arrow
// keys run against either end.
void GridTableView::focusRow(int row) {
    if (row >= 0 && row < rowCount()) {
        newItemRowFocused_ = false;
        setFocusedRowIndex(row);
    } else if (row == -1 && newItemRowVisible_) {
        focusNewItemRow();
    }
}

// ---- Keys ----

bool GridTableView::wantsKey(Key key, Shift shift) const {
    // Tab alone is taken with a modifier, because Shift+Tab goes backwards.
    if (shift != Shift::None && key != Key::Tab) return false;
    switch (key) {
        case Key::Enter:
            return editColumn_ != nullptr || goToNextCellOnEnter_;
        case Key::Escape:
            return editColumn_ != nullptr || newItemRowFocused_;
        case Key::Tab:
            return focusCellOnTab_;
        default:
            return false;
    }
}

void GridTableView::keyDown(Key& key, Shift shift) {
    // The editor's handler comes before the view's; by setting the key to None it keeps it from
    // both the view's handler and the actions below.
    if (editColumn_ != nullptr) {
        onEditKeyDown(this, *editColumn_, key, shift);
        if (key == Key::None) return;
    }
    onKeyDown(this, key, shift);
    if (key == Key::None || shift == Shift::Alt) return;
    const int row = focusedRowIndex();
    switch (key) {
        case Key::Enter:
            if (goToNextCellOnEnter_) {
                enterToNextCell();
            } else if (editColumn_ != nullptr) {
                postEditValue();
            } else {
                showEdit();
            }
            break;
        case Key::F2:
            showEdit();
            break;
        case Key::Escape:
            // Escape works in two steps: the first closes the editor, the next cancels the
            // dataset's pending change.
            if (editColumn_ != nullptr) {
                cancelEdit();
            } else if (data::Dataset* ds = dataset(); ds != nullptr && ds->isActive()) {
                ds->cancel();
            }
            break;
        case Key::Tab: {
            postEditValue();
            const bool back = has(shift, Shift::Shift);
            auto it = std::find(columns_.begin(), columns_.end(), focusedColumn_);
            // At the first or last column the focus stays where it is: Tab does not wrap to
            // another row.
            if (back && it != columns_.end() && it != columns_.begin())
                setFocusedColumn(*(it - 1));
            else if (!back && it != columns_.end() && it + 1 != columns_.end())
                setFocusedColumn(*(it + 1));
            break;
        }
        case Key::Down:
            postEditValue();
            // The new-item row lies above row 0: Down leads from it to row 0, and Up from row 0
            // asks for row -1, which is the new-item row if it is visible.
            focusRow(newItemRowFocused_ ? 0 : row + 1);
            break;
        case Key::Up:
            postEditValue();
            focusRow(row - 1);
            break;
        case Key::Back:
            if (editColumn_ == nullptr) return;
            {
                // Decoded first, so that one key press removes a whole character and not one byte
                // of a UTF-8 sequence.
                std::u32string chars = utf8::decode(editText_);
                if (!chars.empty()) chars.pop_back();
                setEditText(utf8::encode(chars));
            }
            break;
        default:
            return;
    }
    // None tells the caller that the key was used; the early returns above leave it for others.
    key = Key::None;
}

bool GridTableView::keyPress(char32_t ch) {
    if (ch < 32 || !editing_) return false;
    // Has to come before showEdit, which refuses check boxes.
    if (ch == U' ' && editColumn_ == nullptr && focusedColumn_ != nullptr &&
        focusedColumn_->editor() == GridColumn::Editor::CheckBox && focusedRowIndex() >= 0) {
        toggleCheckBox(focusedRowIndex(), *focusedColumn_);
        return true;
    }
    const bool opening = editColumn_ == nullptr;
    if (opening && !showEdit()) return false;
    // A character that cannot belong to a number is swallowed: true reports it as handled though
    // the text stays the same.
    if (editColumn_->editor() == GridColumn::Editor::Number && !numberChar(ch)) return true;
    // A character typed into a closed cell replaces its text, as the editor opens all selected.
    setEditText((opening ? std::string() : editText_) + utf8::encode(ch));
    return true;
}

void GridTableView::gridExit() {
    postEditValue();
}

// ---- The grid forwards its keys and focus to its view ----

bool Grid::wantsKey(Key key, Shift shift) const {
    GridTableView* view = focusedView();
    return view != nullptr && view->wantsKey(key, shift);
}

void Grid::defaultKeyDown(Key& key, Shift shift) {
    if (GridTableView* view = focusedView()) view->keyDown(key, shift);
}

bool Grid::defaultKeyPress(char32_t& ch) {
    GridTableView* view = focusedView();
    return view != nullptr && view->keyPress(ch);
}

void Grid::doExit() {
    // The open cell is posted first, so a refused value throws before the base class carries out
    // the exit.
    if (GridTableView* view = focusedView()) view->gridExit();
    Control::doExit();
}

}  // namespace ui
