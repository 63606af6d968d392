// Reading rows from the source, navigation, bookmarks, locate and lookup, and filters.

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/data/Dataset.h"
#include "platform/data/Error.h"
#include "platform/data/detail/DatasetInternals.h"
#include "platform/data/detail/FilterExpression.h"
#include "platform/data/detail/Text.h"

namespace data {

using detail::Ev;
using detail::fire;
using detail::kInsertedIdBase;
using detail::Restore;

// --- Reading rows ----------------------------------------------------------------------------

void Dataset::readAhead() {
    // Open reads every row, so the statement ends at once: while a person looks at the rows the
    // session holds no read snapshot, and its next query and save see the latest commits (an
    // unfinished statement would keep the whole connection on the snapshot of its start).
    fetchAll();
}

// Appends the next source row to the cache and returns false once the source has ended. Ids follow
// the read order, which peekRow and bookmarkValid rely on.
bool Dataset::fetchOne() {
    if (fetchedAll_) return false;
    // Without calculated or lookup fields no handler runs while a row is read, so the row is read
    // where it stays instead of being moved into the cache (a dataset of many rows reads fast).
    if (dataFieldCount_ == fieldCount()) {
        Row& row = rows_.emplace_back();
        row.values.resize(fields_.size());
        bool read = false;
        try {
            read = fetchRow(row.values);
        } catch (...) {
            // The slot was added before the read, so a failed read must take it out again or a
            // half-filled row would stay in the cache. fetchedAll_ stays false, so a later call
            // tries to read again.
            rows_.pop_back();
            throw;
        }
        if (!read) {
            rows_.pop_back();
            fetchedAll_ = true;
            return false;
        }
        row.id = nextRowId_++;
        return true;
    }
    // The row stays local until its calculated fields are done: handlers never meet an unfinished
    // row in the cache, and if one throws, rows_ is unchanged.
    Row row;
    row.values.resize(fields_.size());
    if (!fetchRow(row.values)) {
        fetchedAll_ = true;
        return false;
    }
    row.id = nextRowId_++;
    calculateFields(row.values);
    rows_.push_back(std::move(row));
    return true;
}

// After the first full read each call costs one test of fetchedAll_, so callers may use it freely.
void Dataset::fetchAll() {
    while (fetchOne()) {
    }
}

// Decides visibility afresh on each call, so a filter handler may run many times for the same row
// and should be quick and free of side effects.
bool Dataset::isVisible(std::size_t index) {
    Row& row = rows_[index];
    if (row.status == UpdateStatus::Deleted) return false;  // (4)
    // The row being edited or inserted stays visible whatever its values, otherwise typing a value
    // that fails the filter would make it vanish before it is posted.
    if (!filtered_ || (static_cast<long>(index) == cursor_ && state_ != DatasetState::Browse))
        return true;
    if (filterExpr_ && !filterExpr_->matches(row.values, filterOptions_.caseInsensitive,
                                             filterOptions_.partialCompare))
        return false;
    // The handler is asked only about rows the expression has accepted, so a row must pass both.
    if (onFilterRecord) {
        Restore<const std::vector<Variant>*> r(calcRow_);
        calcRow_ = &row.values;
        return onFilterRecord(*this);
    }
    return true;
}

// Finds the nearest visible row strictly beyond from, or -1. Pass -1 with step 1 to start at the
// first row, and rows_.size() with step -1 to start at the last.
long Dataset::nextVisible(long from, int step) {
    if (step > 0) {
        for (long i = from + 1;; ++i) {
            // Going forward reads further rows on demand, so the cache may grow here and
            // references into rows_ may become invalid.
            if (i >= static_cast<long>(rows_.size()) && !fetchOne()) return -1;
            if (isVisible(static_cast<std::size_t>(i))) return i;
        }
    }
    // Going backward never reads from the source; a caller that wants the true last row must call
    // fetchAll first.
    for (long i = std::min(from, static_cast<long>(rows_.size())) - 1; i >= 0; --i)
        if (isVisible(static_cast<std::size_t>(i))) return i;
    return -1;
}

// Goes by the cursor, not by the cache: a filter that hides every row makes the dataset empty
// although rows_ is not.
bool Dataset::isEmpty() const {
    if (!isActive()) return true;
    return cursor_ < 0;
}

// --- Navigation ------------------------------------------------------------------------------

void Dataset::first() {
    checkActive("move in");
    checkBrowseMode();
    fire(beforeScroll, *this);
    cursor_ = nextVisible(-1, 1);
    // Set even when a row was found, so a loop running backward stops here; eof_ is set only if no
    // row is visible.
    bof_ = true;
    eof_ = cursor_ < 0;
    notify(static_cast<int>(Ev::Scrolled));
    fire(afterScroll, *this);
}

void Dataset::last() {
    checkActive("move in");
    checkBrowseMode();
    fire(beforeScroll, *this);
    // The backward search below sees only cached rows, so the rest must be read first.
    fetchAll();
    cursor_ = nextVisible(static_cast<long>(rows_.size()), -1);
    eof_ = true;
    bof_ = cursor_ < 0;
    notify(static_cast<int>(Ev::Scrolled));
    fire(afterScroll, *this);
}

void Dataset::next() {
    moveBy(1);
}
void Dataset::prior() {
    moveBy(-1);
}

// Returns the signed number of visible rows passed, which falls short of distance at either end.
// With two visible rows before the cursor, moveBy(-5) returns -2, stops on the first one and sets
// bof_.
int Dataset::moveBy(int distance) {
    checkActive("move in");
    checkBrowseMode();
    fire(beforeScroll, *this);
    int moved = 0;
    if (cursor_ >= 0) {
        const int step = distance > 0 ? 1 : -1;
        while (moved != distance) {
            const long n = nextVisible(cursor_, step);
            if (n < 0) break;
            cursor_ = n;
            moved += step;
        }
        if (distance > 0) {
            // Landing on the last row does not set eof_; only a move that cannot be completed
            // does. So next() onto the last row leaves it false, and the following next() moves
            // nothing and sets it.
            eof_ = moved != distance;
            if (moved) bof_ = false;
        } else if (distance < 0) {
            bof_ = moved != distance;
            if (moved) eof_ = false;
        }
    }
    // Data sources hear only of real moves, while the beforeScroll and afterScroll events fire
    // even when the cursor stays.
    if (moved) notify(static_cast<int>(Ev::Scrolled));
    fire(afterScroll, *this);
    return moved;
}

// Counts the rows the filter lets through, so the whole source is read and every row is tested on
// each call.
int Dataset::recordCount() {
    if (!isActive()) return 0;
    fetchAll();
    int n = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (isVisible(i)) ++n;
    return n;
}

// Position among the visible rows, counted from 1, or 0 without a current row. With rows 0, 2 and
// 3 visible and the cursor at 3, the result is 3.
int Dataset::recNo() const {
    if (!isActive() || cursor_ < 0) return 0;
    // isVisible is not const because it hands the dataset to the filter handler.
    auto* self = const_cast<Dataset*>(this);
    int n = 0;
    for (long i = 0; i <= cursor_; ++i)
        if (self->isVisible(static_cast<std::size_t>(i))) ++n;
    return n;
}

void Dataset::setRecNo(int recNo) {
    checkActive("move in");
    checkBrowseMode();
    long target = -1;
    int n = 0;
    for (long i = nextVisible(-1, 1); i >= 0; i = nextVisible(i, 1)) {
        // target keeps the last row reached, so a number past the end lands on the last visible
        // row: setRecNo(10) with three rows goes to the third. Zero or less goes to the first.
        target = i;
        if (++n >= recNo) break;
    }
    if (target < 0) return;
    scrollTo(target);
}

// Takes a cache index, not a record number, and does not check it: the caller must pass the index
// of an existing row.
void Dataset::scrollTo(long index) {
    fire(beforeScroll, *this);
    cursor_ = index;
    eof_ = bof_ = false;
    notify(static_cast<int>(Ev::Scrolled));
    fire(afterScroll, *this);
}

Bookmark Dataset::bookmark() const {
    if (!isActive() || cursor_ < 0) return {};
    // Holds the row id, not its index, so it still finds the row after others before it have been
    // dropped.
    return Bookmark{rows_[static_cast<std::size_t>(cursor_)].id, true};
}

// Hands visible rows to read, starting at the recNo-th, until it returns false. The cursor stays
// and no scroll events fire, and the source is read only as far as the rows are asked for.
void Dataset::peekRows(int recNo, const std::function<bool(const Bookmark&)>& read) {
    checkActive("read rows of");
    int n = 0;
    for (long i = nextVisible(-1, 1); i >= 0; i = nextVisible(i, 1)) {
        if (++n < recNo) continue;
        Row& row = rows_[static_cast<std::size_t>(i)];
        const bool edited = i == cursor_ && state_ != DatasetState::Browse;
        Restore<const std::vector<Variant>*> r(calcRow_);
        // The row in edit gets a null calcRow_ instead of its cached values; every other row is
        // exposed through its own.
        calcRow_ = edited ? nullptr : &row.values;
        if (!read(Bookmark{row.id, true})) return;
    }
}

// Searches only the cached rows and tests neither the filter nor the deleted status, so it can
// also read a hidden row.
bool Dataset::peekRow(const Bookmark& bookmark, const std::function<void()>& read) {
    checkActive("read a row of");
    if (!bookmark.valid || rows_.empty()) return false;
    // A row read from the source stands at its read position, moved by the rows inserted or
    // dropped before it: look there first, then ever farther on both sides.
    const long size = static_cast<long>(rows_.size());
    // With id 10 and two earlier rows dropped, the row stands at index 8: the search starts at 10
    // and finds it at distance 2. Ids of inserted rows say nothing about position, so their search
    // starts at the last row.
    const long guess = bookmark.id < kInsertedIdBase
                           ? std::min(static_cast<long>(bookmark.id), size - 1)
                           : size - 1;
    long at = -1;
    for (long d = 0; at < 0 && (guess - d >= 0 || guess + d < size); ++d) {
        if (guess + d < size && rows_[static_cast<std::size_t>(guess + d)].id == bookmark.id)
            at = guess + d;
        else if (guess - d >= 0 && rows_[static_cast<std::size_t>(guess - d)].id == bookmark.id)
            at = guess - d;
    }
    if (at < 0) return false;
    Row& row = rows_[static_cast<std::size_t>(at)];
    const bool edited = at == cursor_ && state_ != DatasetState::Browse;
    Restore<const std::vector<Variant>*> r(calcRow_);
    calcRow_ = edited ? nullptr : &row.values;
    read();
    return true;
}

// A bookmark is valid while its row is in the cache and not deleted; the filter is not asked.
bool Dataset::bookmarkValid(const Bookmark& bookmark) {
    if (!isActive() || !bookmark.valid) return false;
    // An id below nextRowId_ has already been read, so if it is not in the cache it is gone and
    // reading on is pointless. With nextRowId_ at 50, a bookmark with id 60 reads on until that
    // row arrives.
    for (std::size_t i = 0;; ++i) {
        if (i >= rows_.size()) {
            // Rows read from the source carry their read position: read on only that far.
            if (bookmark.id >= kInsertedIdBase || bookmark.id < nextRowId_ || !fetchOne())
                return false;
        }
        if (rows_[i].id == bookmark.id) return rows_[i].status != UpdateStatus::Deleted;
    }
}

void Dataset::gotoBookmark(const Bookmark& bookmark) {
    checkActive("move in");
    checkBrowseMode();
    // Fails before any scroll event fires. The check has also read the row into the cache, so the
    // loop below finds it.
    if (!bookmarkValid(bookmark)) fail("record not found (bookmark)");
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == bookmark.id) {
            scrollTo(static_cast<long>(i));
            return;
        }
}

// Returns the cache index of the first visible row that matches every key, or -1. It leaves the
// cursor alone, which lets lookup share it with locate.
long Dataset::findMatch(const std::vector<int>& fields, const std::vector<Variant>& values,
                        LocateOptions options) {
    if (fields.size() != values.size())
        fail("locate: " + std::to_string(fields.size()) + " fields but " +
             std::to_string(values.size()) + " values");
    // Search values in the fields' own types, so 1500 finds a text '1500' and the other way.
    std::vector<Variant> keys;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const Field& f = *fields_[static_cast<std::size_t>(fields[k])];
        try {
            // A partial text key stays text even for a number field, so '15' can match the start
            // of 1500.
            keys.push_back(options.partialKey && values[k].kind() == VariantKind::Text
                               ? values[k]
                               : detail::convertFor(f.dataType(), 0, values[k]));
        } catch (const Error&) {
            // A value that does not convert is kept as given: a search for 'abc' in a number field
            // then simply finds nothing instead of failing.
            keys.push_back(values[k]);
        }
    }
    for (long i = nextVisible(-1, 1); i >= 0; i = nextVisible(i, 1)) {
        const auto& row = rows_[static_cast<std::size_t>(i)].values;
        // With an empty field list nothing clears this, so the first visible row matches.
        bool all = true;
        for (std::size_t k = 0; k < fields.size() && all; ++k) {
            const Variant& v = row[static_cast<std::size_t>(fields[k])];
            const Variant& key = keys[k];
            // Null and empty text count as equal here, and match only each other. Handled first,
            // so an empty partial key does not match every row as a prefix.
            if (key.isNullOrEmpty() || v.isNullOrEmpty()) {
                all = key.isNullOrEmpty() && v.isNullOrEmpty();
            } else if (options.partialKey && key.kind() == VariantKind::Text) {
                const std::string text = v.toText();
                // The length test keeps a shorter value from being compared: for the key 'abc',
                // 'ab' fails at once, while 'abcd' is cut to 'abc' and matches.
                all = text.size() >= key.text().size() &&
                      compareVariants(Variant(text.substr(0, key.text().size())), key,
                                      options.caseInsensitive) == 0;
            } else if (key.kind() == VariantKind::Text || v.kind() == VariantKind::Text) {
                // If either side is text, both are compared as text; only two non-text values
                // reach the typed comparison below.
                all = compareVariants(Variant(v.toText()), Variant(key.toText()),
                                      options.caseInsensitive) == 0;
            } else {
                all = v == key;
            }
        }
        if (all) return i;
    }
    return -1;
}

bool Dataset::locate(std::string_view keyFields, const std::vector<Variant>& values,
                     LocateOptions options) {
    checkActive("locate in");
    checkBrowseMode();
    const auto fields = resolveFields(keyFields);
    fire(beforeScroll, *this);
    const long found = findMatch(fields, values, options);
    // beforeScroll has fired by now, but after a failed search the cursor and its flags are
    // unchanged and neither Scrolled nor afterScroll follows.
    if (found < 0) return false;
    cursor_ = found;
    eof_ = bof_ = false;
    notify(static_cast<int>(Ev::Scrolled));
    fire(afterScroll, *this);
    return true;
}

// Reads a value from another row without moving the cursor or firing scroll events. A null result
// means either no match or a null in the row found.
Variant Dataset::lookup(std::string_view keyFields, const std::vector<Variant>& values,
                        std::string_view resultField, LocateOptions options) {
    checkActive("look up in");
    const auto fields = resolveFields(keyFields);
    const int result = fieldByName(resultField).index();
    const long found = findMatch(fields, values, options);
    if (found < 0) return Variant::null();
    return rows_[static_cast<std::size_t>(found)].values[static_cast<std::size_t>(result)];
}

// --- Filter ----------------------------------------------------------------------------------

void Dataset::setFilter(std::string expression) {
    // Compiled into a local first: if the expression is rejected with an exception, the previous
    // filter stays in force.
    std::unique_ptr<detail::FilterExpression> compiled;
    // A closed dataset keeps only the text, because the names in the expression are resolved
    // against its fields.
    if (isActive() && !base::trimmedView(expression).empty()) {
        compiled =
            std::make_unique<detail::FilterExpression>(expression, [this](std::string_view n) {
                Field* f = findField(n);
                return f ? f->index() : -1;
            });
    }
    if (isActive()) checkBrowseMode();
    // Text of blanks only is stored as empty and leaves no compiled expression, so it filters
    // nothing.
    filterText_ =
        std::string(base::trimmedView(expression)).empty() ? std::string() : std::move(expression);
    filterExpr_ = std::move(compiled);
    // The current row may now be hidden, so the cursor restarts at the first visible row. With
    // filtering off the expression is only stored.
    if (isActive() && filtered_) first();
}

void Dataset::setFiltered(bool on) {
    if (on == filtered_) return;
    if (isActive()) checkBrowseMode();
    filtered_ = on;
    if (isActive()) {
        // The cursor does not follow its old row, it restarts at the first visible one.
        // DatasetChanged is sent instead of Scrolled because the set of visible rows has changed,
        // and no scroll events fire.
        cursor_ = nextVisible(-1, 1);
        bof_ = true;
        eof_ = cursor_ < 0;
        notify(static_cast<int>(Ev::DatasetChanged));
    }
}

void Dataset::setFilterOptions(FilterOptions options) {
    // The options are passed to matches for every row, so the compiled expression stays usable and
    // only the visible rows must be worked out again.
    filterOptions_ = options;
    if (isActive() && filtered_) {
        cursor_ = nextVisible(-1, 1);
        bof_ = true;
        eof_ = cursor_ < 0;
        notify(static_cast<int>(Ev::DatasetChanged));
    }
}

}  // namespace data
