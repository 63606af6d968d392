#pragma once
// The common base of every dataset (Query, MemTable, StoredProc): rows read from a source,
// navigation, fields, the edit protocol with its events, filters, calculated and lookup fields,
// cached updates and the notifications to data sources.
//
// The public operations are not virtual and fix the order of events; a descendant supplies
// only the protected hooks (open a cursor, fetch a row, write a row, close). The state machine
// is drawn in Dataset.cpp; the cached-update invariants are numbered there and cited where the
// code relies on them.
//
// Error rule (Error.h): misuse throws data::Error naming the dataset (and the field or
// parameter); database failures come through as erpdb::Error. An exception from an event
// handler leaves the operation; the dataset stays in a consistent state (a before-event that
// throws cancels the operation, e.g. a throwing beforePost keeps the row in edit state).
//
// Event order (each list is exactly what fires, in order):
//   open:    beforeOpen, [rows fetched: lookup fields, onCalcFields per row], afterOpen,
//            afterScroll (when not empty)
//   close:   beforeClose, afterClose (pending edits and cached updates are dropped)
//   insert:  [post/cancel of a pending edit], beforeInsert, beforeScroll, onNewRecord,
//            afterInsert, afterScroll              (append: the same, the row goes last)
//   edit:    beforeEdit, afterEdit                 (on an empty dataset edit() inserts)
//   post:    [updateData to data sources], beforePost, [required-field check], [write],
//            afterPost                             (data sources: rowSaved, not datasetChanged)
//   cancel:  beforeCancel, afterCancel
//   delete:  [updateData], beforeDelete, beforeScroll, [write], afterDelete, afterScroll
//   scroll:  [post/cancel of a pending edit], beforeScroll, afterScroll  (first, last, next,
//            prior, moveBy, setRecNo, gotoBookmark; next at the end and prior at the start
//            fire both too)
//   locate:  [post/cancel of a pending edit], beforeScroll, afterScroll only when found
// A field write fires the field's onValidate and onChange (Field.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DatasetState.h"
#include "platform/data/Field.h"
#include "platform/data/Variant.h"
#include "platform/data/detail/FieldIndex.h"

namespace data {

class DataSource;
class Database;
class Error;
namespace detail {
class FilterExpression;
}

// A position that gotoBookmark() returns to: the row's place in the result as read (stable
// across edits, and across a reopen of the same statement with the same data), or the
// identity of a row inserted since.
struct Bookmark {
    std::uint64_t id = 0;
    bool valid = false;
    bool operator==(const Bookmark&) const = default;
};

// One row saved by a post or a delete (the row-saved notice of DataSource.h): the row, how it
// changed and, for a deleted row, its former number among the visible rows (1-based).
struct RowChange {
    enum class Kind { Modified, Inserted, Deleted };
    Kind kind = Kind::Modified;
    Bookmark bookmark;
    int deletedRecNo = 0;
};

// Options of locate() and lookup().
struct LocateOptions {
    bool caseInsensitive = false;
    // A text key matches a value that starts with it.
    bool partialKey = false;
};

// Options of the filter expression.
struct FilterOptions {
    bool caseInsensitive = false;
    // A text constant ending in '*' matches values that start with the rest.
    bool partialCompare = true;
};

// What an on-post-error handler decides.
enum class PostErrorAction { Fail, Retry };
// What an on-update-error handler decides for a row that failed to apply.
//   Fail: applyUpdates throws the error (nothing of this apply stays in the database);
//   Skip: the row stays pending and applying goes on; Applied: the handler wrote the row itself.
enum class UpdateErrorAction { Fail, Skip, Applied };

class Dataset {
  public:
    using Event = std::function<void(Dataset&)>;

    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;
    // Detaches data sources and the database; does not fire close events.
    virtual ~Dataset();

    // Name used in error texts ("Dataset 'MainTable': ...").
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- Connection -----------------------------------------------------------------------------
    // The database that Query and StoredProc run on (ignored by MemTable). Not owned. Setting it
    // closes the dataset. setDatabaseName() names a Database looked up when the dataset opens
    // (case-insensitive, Database::find).
    void setDatabase(Database* database);
    void setDatabaseName(std::string name);
    const std::string& databaseName() const { return databaseName_; }
    // The database set or named. Throws data::Error when a name is set and no such database
    // exists, or when neither is set.
    Database& database() const;

    // --- Opening and state -----------------------------------------------------------------------
    // REQUIRES (open): what the descendant needs (a query needs SQL and bound parameters).
    // Opening an open dataset does nothing. A failure while opening leaves it closed.
    void open();
    void close();
    void setActive(bool active) { active ? open() : close(); }
    bool isActive() const { return state_ != DatasetState::Inactive; }
    DatasetState state() const { return state_; }
    // Re-reads the rows (close and open, keeping the position by bookmark when that row still
    // exists). REQUIRES: open, browse state.
    void refresh();

    // --- Navigation (REQUIRES: open; a pending edit is posted first, or cancelled when nothing
    // was changed in it) --------------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    // Moves by `distance` visible rows; returns how far it moved.
    int moveBy(int distance);
    // True after next() failed to move past the last row (and on an empty dataset).
    bool eof() const { return eof_; }
    // True after prior() failed to move before the first row, after first() and open.
    bool bof() const { return bof_; }
    bool isEmpty() const;
    // Visible rows (reads every row of the result). 0 when closed.
    int recordCount();
    // 1-based number of the active row among the visible rows; 0 when empty or closed.
    int recNo() const;
    // Moves to the row with that number (clamped to 1..recordCount()).
    void setRecNo(int recNo);

    // An invalid bookmark when the dataset is closed or empty.
    Bookmark bookmark() const;
    // True when the row still exists in the result (reads rows as needed).
    bool bookmarkValid(const Bookmark& bookmark);
    // Throws data::Error "record not found" when the row is gone; the position is then kept.
    void gotoBookmark(const Bookmark& bookmark);

    // Reads the visible rows from number `recNo` (1-based) on without moving and without events
    // (a grid painting the rows it shows): for each row `read` runs with the fields showing that
    // row (the edited row shows its edited values) and gets the row's bookmark; reading stops
    // when `read` returns false or the rows end. REQUIRES: open.
    void peekRows(int recNo, const std::function<bool(const Bookmark&)>& read);
    // The same for the one row of `bookmark` (a grid reading a cell it shows), found without
    // reading on; false, and `read` not run, when the dataset does not hold that row.
    bool peekRow(const Bookmark& bookmark, const std::function<void()>& read);

    // Finds the first visible row whose `keyFields` (';'-separated) equal `values` (one per
    // field; null matches null) and makes it active. Returns false and keeps the position when
    // none matches. Throws data::Error for an unknown field name or a count mismatch.
    bool locate(std::string_view keyFields, const std::vector<Variant>& values,
                LocateOptions options = {});
    bool locate(std::string_view keyField, const Variant& value, LocateOptions options = {}) {
        return locate(keyField, std::vector<Variant>{value}, options);
    }
    // The value of `resultField` in the first row matching like locate(), without moving;
    // null when none matches. Fires no event.
    Variant lookup(std::string_view keyFields, const std::vector<Variant>& values,
                   std::string_view resultField, LocateOptions options = {});

    // --- Fields ----------------------------------------------------------------------------------
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    // REQUIRES: 0 <= index < fieldCount(); throws data::Error otherwise.
    Field& field(int index) const;
    // Case-insensitive. fieldByName throws data::Error "Dataset 'X': field 'Y' not found".
    Field& fieldByName(std::string_view name) const;
    Field* findField(std::string_view name) const;
    // The field names in order.
    std::vector<std::string> fieldNames() const;
    // Changes whenever the field list changes (an open bringing other columns than the last,
    // a field added or removed) and differs between datasets: a field found by name stays the
    // one of that name while the stamp is the same. An open bringing the same columns in the
    // same order keeps the fields and the stamp.
    std::uint64_t fieldsStamp() const { return fieldIndex_.stamp(); }
    // Adds a calculated field, filled by onCalcFields for each row. REQUIRES: closed.
    Field& addCalculatedField(std::string name, FieldType type, int size = 0);
    // Adds a lookup field (Field.h). REQUIRES: closed; the lookup dataset outlives this dataset's
    // use of it.
    Field& addLookupField(std::string name, FieldType type, int size, Dataset& lookupDataset,
                          std::string keyFields, std::string lookupKeyFields,
                          std::string lookupResultField);
    // Removes every calculated and lookup field. REQUIRES: closed.
    void removeAddedFields();

    // --- Editing ---------------------------------------------------------------------------------
    // REQUIRES: open and modifiable (canModify()); throws data::Error otherwise.
    void insert();
    void append();
    void edit();
    // REQUIRES: edit or insert state; does nothing in browse state. A required field that is
    // null throws data::Error naming it; the row stays in edit or insert state as typed.
    void post();
    // Discards the edit; an inserted row disappears. Does nothing in browse state.
    void cancel();
    // Deletes the active row (in insert state: cancels). Throws data::Error when empty.
    void remove();
    // Posts when fields were changed in the current edit, cancels when not. Browse: nothing.
    void checkBrowseMode();
    // Fields were written since edit() or insert().
    bool isModified() const { return modified_; }
    // The dataset accepts insert/edit/delete.
    bool canModify() const;

    // --- Filter ----------------------------------------------------------------------------------
    // A filter expression over field names: comparisons (= <> < > <= >=) of a field with a
    // constant ('text', number) or another field, IS NULL, IS NOT NULL, AND, OR, NOT and
    // parentheses ("IMPRESSO = 0", "NOME = 'A*' AND VALOR > 10"). Applies while filtered is on,
    // together with onFilterRecord. Throws data::Error for an expression that does not parse or
    // names an unknown field (when set on an open dataset, else on open).
    const std::string& filter() const { return filterText_; }
    void setFilter(std::string expression);
    bool isFiltered() const { return filtered_; }
    void setFiltered(bool on);
    FilterOptions filterOptions() const { return filterOptions_; }
    void setFilterOptions(FilterOptions options);

    // --- Data-aware controls ---------------------------------------------------------------------
    // Nested: notifications to data sources stop until as many enableControls() as
    // disableControls() ran; the last one sends datasetChanged.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    // --- Cached updates --------------------------------------------------------------------------
    // With cached updates on, post and delete change only the rows held here; applyUpdates()
    // writes them. Switching it requires browse state or closed; switching off drops pending
    // changes.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    // Some row holds a change not yet committed to the cache (commitUpdates).
    bool updatesPending() const;
    // Writes every pending row (inserted, modified, deleted; in the order they were first
    // changed). A pending edit is posted first. On failure nothing of this apply stays in the
    // database and the cache is as before; the error is thrown. On success the cache is kept
    // until commitUpdates(). Applying again inside the same open transaction writes only what
    // changed since (a changed row as a modify of what was written); outside it, or after that
    // transaction ended (a rollback), the rows are written again.
    void applyUpdates();
    // Accepts the cached changes as the new original state: deleted rows go, every row becomes
    // unmodified. The rows shown do not change, so data sources hear nothing.
    void commitUpdates();
    // Throws away every pending change: modified rows get their original values, inserted rows
    // go, deleted rows come back. A pending edit is cancelled first.
    void cancelUpdates();
    // The cached change of the active row (Unmodified when none or closed).
    UpdateStatus updateStatus() const;
    // Gives the active row back its original values (an inserted row goes).
    void revertRecord();

    // --- Data sources (called by DataSource) -----------------------------------------------------
    const std::vector<DataSource*>& dataSources() const { return sources_; }

    // --- Events (replaceable slots)
    // ----------------------------------------------------------------
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    // In insert state, to fill defaults; writes here do not count as modifications.
    Event onNewRecord;
    // For each row read and after each change of a field of the edited row (autoCalcFields):
    // write the calculated fields.
    Event onCalcFields;
    // Decides whether a row is visible while filtered; read the row through the fields.
    std::function<bool(Dataset&)> onFilterRecord;
    // A post that failed to write; Retry writes again.
    std::function<PostErrorAction(Dataset&, const std::exception&)> onPostError;
    // A cached row that failed to apply.
    std::function<UpdateErrorAction(Dataset&, const std::exception&, UpdateKind)> onUpdateError;

    // Whether onCalcFields runs after each field change of the edited row (default on).
    bool autoCalcFields() const { return autoCalcFields_; }
    void setAutoCalcFields(bool on) { autoCalcFields_ = on; }

  protected:
    Dataset();

    // What a descendant sees of a row to write.
    struct RowImage {
        const std::vector<Variant>& values;    // current values, indexed like the fields
        const std::vector<Variant>& original;  // values as read (inserted rows: all null)
    };

    // --- Hooks ---
    // Opens the source and declares the data fields (addDataField) in column order.
    virtual void openCursor() = 0;
    // Reads the next row: sets every one of the first dataFieldCount() slots of `values` (which
    // has one slot per field). False at the end of the source.
    virtual bool fetchRow(std::vector<Variant>& values) = 0;
    // Releases the source. Must not throw.
    virtual void closeCursor() noexcept = 0;
    // Writes one change (a post or delete without cached updates; each pending row in
    // applyUpdates). The default refuses: the dataset is read-only.
    virtual void writeRow(UpdateKind kind, const RowImage& row);
    // Whether edits are allowed at all (the base allows when cached updates are on).
    virtual bool isModifiable() const { return cachedUpdates_; }
    // The database's connection changes or goes: drop whatever was prepared on it. Rows already
    // read stay. Must not throw.
    virtual void connectionChanged() noexcept {}
    // Around applyUpdates: begin makes the writes undoable, end(true) keeps them, end(false)
    // undoes them. The default does nothing (an in-memory dataset).
    virtual void beginApply() {}
    // The token of the transaction open on the dataset's connection, when one is open (rows
    // applied in it are not written again by the next apply while it stays open).
    virtual std::optional<std::uint64_t> openTransaction() const { return std::nullopt; }
    virtual void endApply(bool success) { (void)success; }
    // For openCursor(): declares the next data field (column order). A field of that name from
    // the previous open is kept (with its labels, formats and events) and given the new type;
    // data fields no longer declared are destroyed. A repeated name gets "_1", "_2", ...
    Field& addDataField(std::string_view name, FieldType type, int size);
    int dataFieldCount() const { return dataFieldCount_; }
    // Throws data::Error "Dataset 'X': <text>".
    [[noreturn]] void fail(const std::string& text) const;
    // For descendants whose source changed (new SQL): closes and tells data sources the layout
    // changed.
    void sourceChanged();
    // Notifies data sources that rows changed as a whole (descendants that fill rows directly).
    void notifyDatasetChanged();
    // Drops every row without events and notifies datasetChanged. REQUIRES: browse state.
    void clearRows();

  private:
    friend class Field;
    friend class DataSource;
    friend class Database;
    struct Row;

    // Field access for Field.
    const Variant& activeValue(int index) const;
    void writeField(Field& field, Variant value);
    Variant originalValue(int index) const;
    bool blobModified(int index) const;

    // State and notification.
    void setState(DatasetState state);
    void notify(int event, Field* field = nullptr);
    void notifyRowSaved(const RowChange& change);
    void attachSource(DataSource* source);
    void detachSource(DataSource* source);
    void checkActive(const char* operation) const;
    void checkInvariants() const;

    // Rows.
    bool fetchOne();
    void fetchAll();
    bool isVisible(std::size_t index);
    long nextVisible(long from, int step);
    void beginInsert(bool append);
    void calculateFields(std::vector<Variant>& values);
    void writeOrCache(UpdateKind kind);
    void dropRows() noexcept;
    std::vector<int> resolveFields(std::string_view names) const;
    Field* nextPreviousFieldNamed(std::string_view name) const;
    long findMatch(const std::vector<int>& fields, const std::vector<Variant>& values,
                   LocateOptions options);
    void scrollTo(long index);
    void readAhead();

    std::string name_;
    std::string databaseName_;
    Database* database_ = nullptr;
    DatasetState state_ = DatasetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    detail::FieldIndex fieldIndex_;  // invalidated wherever fields_ changes
    int dataFieldCount_ = 0;
    std::vector<Row> rows_;
    // Rows the cache held when it was last dropped: a reopen makes room for as many at once
    // instead of growing the cache step by step (each step moving every row read so far).
    std::size_t rowsWhenDropped_ = 0;
    long cursor_ = -1;  // index into rows_ of the active row; -1 when none
    bool eof_ = true;
    bool bof_ = true;
    bool fetchedAll_ = true;
    std::uint64_t nextRowId_ = 0;     // ids of rows read from the source: their read order
    std::uint64_t nextInsertId_ = 0;  // ids of inserted rows count down from the top
    std::uint32_t nextChangeSeq_ = 1;
    std::vector<Variant> editValues_;  // the active row while in edit or insert state
    std::vector<bool> blobModified_;
    bool modified_ = false;
    const std::vector<Variant>* calcRow_ = nullptr;  // row whose fields onCalcFields reads
    std::vector<Variant>* calcTarget_ = nullptr;     // row whose calculated fields it writes
    bool cachedUpdates_ = false;
    bool autoCalcFields_ = true;
    std::string filterText_;
    bool filtered_ = false;
    FilterOptions filterOptions_;
    std::unique_ptr<detail::FilterExpression> filterExpr_;
    int disableCount_ = 0;
    bool stateChangedWhileDisabled_ = false;
    std::vector<DataSource*> sources_;
};

}  // namespace data
