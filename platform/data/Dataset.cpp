// The dataset state machine:
//
//                 open()                      edit()  (empty dataset: -> Insert)
//   Inactive ------------------> Browse ---------------------------------> Edit
//      ^                        ^  ^  |                                      |
//      | close() (any state;    |  |  | insert(), append()                   |
//      | edits and cached       |  |  v                                      |
//      | changes are dropped)   |  Insert                                    |
//      +------------------------+  |  post(), cancel(), remove(),            |
//                                  |  checkBrowseMode() (navigation)         |
//                                  +<-----------------------------------------+
//                                     post(), cancel(), remove(), checkBrowseMode()
//
//   move                        method
//   Inactive -> Browse          open()
//   Browse/Edit/Insert -> Inactive   close()
//   Browse -> Edit              edit()
//   Browse -> Insert            insert(), append(), edit() on an empty dataset
//   Edit/Insert -> Browse       post(), cancel(), remove(), checkBrowseMode()
//
//   what holds in each state
//   Inactive  no rows, cursor_ == -1, editValues_ empty.
//   Browse    cursor_ == -1 exactly when no row is visible; editValues_ empty.
//   Edit      cursor_ names the edited row; editValues_ holds its values as typed so far.
//   Insert    cursor_ names the new row, already placed in rows_ (status Unmodified until
//             posted); editValues_ holds its values.
// Only setState() changes state_, and it notifies every data source.
//
// Cached-update invariants (checked in Debug builds after each transition):
//   (1) The cache survives applyUpdates until commitUpdates: applying changes no row.
//   (2) A Modified or Deleted row holds `original`, its values as read; an Unmodified row
//       holds none, so its values are what the database has.
//   (3) An Inserted row holds no original: its old values read null.
//   (4) Deleted rows stay in rows_, hidden, until commitUpdates; cancelUpdates shows them again.
//   (5) Without cached updates every row is Unmodified: post and delete write at once.
//   (6) A failed applyUpdates leaves the database as before the call (endApply(false)).
//   (7) close() drops every pending change.
//
// This file: state, notifications, fields, opening and the edit protocol. Reading and navigation
// are in DatasetNavigation.cpp, cached updates in DatasetCache.cpp.

#include "platform/data/Dataset.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/base/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Error.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/detail/DatasetInternals.h"
#include "platform/data/detail/FilterExpression.h"
#include "platform/data/detail/Text.h"

namespace data {

namespace {
// Measured against capacity, not row count: three rows in a vector with room for 64 still give
// their memory back.
constexpr std::size_t kRoomKeptOnClose = 8;
}  // namespace

using detail::Ev;
using detail::fire;
using detail::kInsertedIdBase;
using detail::Restore;

namespace detail {

// One null with static storage, so a function returning a const Variant& can hand it out without a
// lifetime to watch.
const Variant& nullVariant() {
    static const Variant v = Variant::null();
    return v;
}

namespace {
// Counts the bytes that are not continuation bytes (10xxxxxx): "São" takes four bytes and counts
// as 3.
std::size_t utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Turns a value into the form a field of this type stores, or throws Error; writeField adds the
// field's name to that text. Null and empty values are settled first for all types, so an empty
// text clears a number or date field instead of failing as a malformed one.
Variant convertFor(FieldType type, int size, const Variant& v) {
    if (v.isNullOrEmpty()) return Variant::null();
    if (v.kind() == VariantKind::Text && v.text().empty()) return Variant::null();  // '' is null
    // Integer kinds are taken as they are, with no detour through a double that would lose digits
    // above 2^53. Other kinds go through toFloat and must be finite, whole and in range.
    auto integral = [&](std::int64_t lo, std::int64_t hi) -> Variant {
        std::int64_t i = 0;
        if (v.kind() == VariantKind::Integer || v.kind() == VariantKind::Int64) {
            i = v.toInt64();
        } else {
            const double d = v.toFloat();
            // The upper bound is 2^63 and is itself refused: the largest int64, 2^63 - 1, has no
            // double of its own. Casting a double outside these bounds would be undefined
            // behaviour, so the test must come before the cast.
            if (!std::isfinite(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
                throw Error("value " + v.toText() + " out of range");
            // A fraction is refused, not rounded: 2.0 passes as 2, 2.5 throws.
            if (d != std::trunc(d))
                throw Error("'" + v.toText() + "' is not a valid integer value");
            i = static_cast<std::int64_t>(d);
        }
        // The field type's own range: 40000 gets past the tests above but fails for SmallInt,
        // whose limit is 32767. After this check the narrowing to int below cannot lose anything,
        // as the types that reach it have limits within 32 bits.
        if (i < lo || i > hi) throw Error("value " + std::to_string(i) + " out of range");
        if (type == FieldType::LargeInt) return Variant(i);
        return Variant(static_cast<int>(i));
    };
    switch (type) {
        case FieldType::SmallInt:
            return integral(-32768, 32767);
        case FieldType::Word:
            return integral(0, 65535);
        case FieldType::Integer:
            return integral(std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max());
        case FieldType::LargeInt:
            return integral(std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max());
        case FieldType::Float:
        case FieldType::Bcd:
            if (v.kind() == VariantKind::Boolean)
                throw Error("'" + v.toText() + "' is not a valid number");
            return Variant(v.toFloat());
        case FieldType::Currency:
            return Variant(v.toCurrency());
        case FieldType::Boolean:
            return Variant(v.toBoolean());
        case FieldType::String:
        case FieldType::Memo: {
            // Only String refuses a blob; a Memo takes its text form.
            if (v.kind() == VariantKind::Blob && type == FieldType::String)
                throw Error("a blob is not a text");
            std::string t = v.toText();
            // The limit counts characters: "ação" is six bytes and fits a size of 4. A size of 0
            // means no limit.
            if (type == FieldType::String && size > 0 &&
                utf8Length(t) > static_cast<std::size_t>(size))
                throw Error("text longer than " + std::to_string(size) + " characters");
            return Variant(std::move(t));
        }
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            if (v.kind() == VariantKind::Boolean)
                throw Error("'" + v.toText() + "' is not a valid date");
            return Variant(v.toDateTime());
        case FieldType::Blob:
            return Variant(v.toBytes());
        case FieldType::Unknown:
            return v;
    }
    return v;
}

}  // namespace detail

Dataset::Dataset() = default;

// Sources are unlinked first, while state and rows are intact, so setDataset(nullptr) can still
// see an open dataset and tell its links it went inactive. close() is not called, so beforeClose
// and afterClose do not fire.
Dataset::~Dataset() {
    for (DataSource* s : std::vector<DataSource*>(sources_)) s->setDataset(nullptr);
    if (database_) database_->detachDataset(this);
    if (state_ != DatasetState::Inactive) dropRows();
}

// --- Connection ------------------------------------------------------------------------------

void Dataset::setDatabase(Database* database) {
    // close() runs before database_ changes, so close events and closeCursor still see the old
    // database.
    if (database == database_) return;
    close();
    if (database_) database_->detachDataset(this);
    database_ = database;
    if (database_) {
        database_->attach(this);
        databaseName_ = database_->name();
    }
}

void Dataset::setDatabaseName(std::string name) {
    close();
    // Only a pointer that no longer matches is dropped. The new name is not looked up here but on
    // first use in database(), so it may be set before a database of that name exists.
    if (database_ && !database_->hasName(name)) {
        database_->detachDataset(this);
        database_ = nullptr;
    }
    databaseName_ = std::move(name);
}

// Resolves the name once and keeps the pointer, hence the cast in a const method. The attach is
// part of it: through its dataset list the database clears this pointer when it is destroyed.
Database& Dataset::database() const {
    if (database_) return *database_;
    if (databaseName_.empty()) fail("no database set");
    Database* db = Database::find(databaseName_);
    if (!db) fail("database '" + databaseName_ + "' not found");
    auto* self = const_cast<Dataset*>(this);
    self->database_ = db;
    db->attach(self);
    return *db;
}

// --- State and notification ------------------------------------------------------------------

void Dataset::fail(const std::string& text) const {
    // Throws in every case; database() and fieldByName rely on that and have no return after it.
    throw Error("Dataset '" + name_ + "': " + text);
}

void Dataset::checkActive(const char* operation) const {
    if (state_ == DatasetState::Inactive)
        fail(std::string("cannot ") + operation + " a closed dataset");
}

// Callers must first bring rows_, cursor_ and editValues_ into the shape of the new state, because
// the invariants are checked here and the handlers run before this returns. Only a step to or from
// Inactive sends Active; the steps among Browse, Edit and Insert send State.
void Dataset::setState(DatasetState state) {
    if (state == state_) return;
    const bool activity = (state == DatasetState::Inactive) != (state_ == DatasetState::Inactive);
    state_ = state;
    checkInvariants();
    notify(static_cast<int>(activity ? Ev::Active : Ev::State));
}

void Dataset::notify(int event, Field* field) {
    if (sources_.empty()) return;
    const auto ev = static_cast<Ev>(event);
    // UpdateData passes even while controls are disabled, since a post needs the text typed in
    // them. State and Active events are merged into one flag, which enableControls turns into a
    // single State event.
    if (disableCount_ > 0 && ev != Ev::UpdateData) {
        if (ev == Ev::State || ev == Ev::Active) stateChangedWhileDisabled_ = true;
        return;
    }
    // Walks a copy and looks each source up again before calling it, because a handler may have
    // detached or destroyed one in the meantime.
    for (DataSource* s : std::vector<DataSource*>(sources_))
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->notify(ev, field);
}

// While controls are disabled the notice is dropped: enableControls sends datasetChanged.
void Dataset::notifyRowSaved(const RowChange& change) {
    if (sources_.empty() || disableCount_ > 0) return;
    for (DataSource* s : std::vector<DataSource*>(sources_))
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end())
            s->notify(Ev::RowSaved, nullptr, &change);
}

void Dataset::notifyDatasetChanged() {
    notify(static_cast<int>(Ev::DatasetChanged));
}

void Dataset::attachSource(DataSource* source) {
    sources_.push_back(source);
}

void Dataset::detachSource(DataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Dataset::disableControls() {
    ++disableCount_;
}

// Calls nest: after two disableControls the first call here only lowers the count to 1 and the
// second sends the events. A surplus call is ignored, so the count cannot go below zero.
void Dataset::enableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    if (stateChangedWhileDisabled_) {
        // Cleared before notifying, so a handler that disables and enables controls again does not
        // send the same state change twice.
        stateChangedWhileDisabled_ = false;
        notify(static_cast<int>(Ev::State));
    }
    notify(static_cast<int>(Ev::DatasetChanged));
}

void Dataset::checkInvariants() const {
#ifndef NDEBUG
    if (state_ == DatasetState::Inactive) {
        assert(rows_.empty() && cursor_ == -1 && editValues_.empty());
        return;
    }
    // While editing there is one edit value per field, calculated and lookup fields included, not
    // just per data field.
    if (state_ == DatasetState::Browse)
        assert(editValues_.empty());
    else
        assert(cursor_ >= 0 && editValues_.size() == fields_.size());
    for (const Row& r : rows_) {
        assert(r.values.size() == fields_.size());
        switch (r.status) {
            case UpdateStatus::Unmodified:
                assert(!r.original);
                break;  // (2)
            case UpdateStatus::Modified:
            case UpdateStatus::Deleted:
                assert(cachedUpdates_ && r.original);
                break;  // (2), (5)
            case UpdateStatus::Inserted:
                assert(cachedUpdates_ && !r.original);
                break;  // (3), (5)
        }
    }
#endif
}

// --- Fields ----------------------------------------------------------------------------------

Field& Dataset::field(int index) const {
    if (index < 0 || index >= fieldCount())
        fail("field index " + std::to_string(index) + " out of range");
    return *fields_[static_cast<std::size_t>(index)];
}

// Goes through fieldIndex_, so code that adds, removes or reorders fields_ must invalidate it, or
// names resolve to old places.
Field* Dataset::findField(std::string_view name) const {
    return fieldIndex_.find(fields_, base::trimmedView(name));
}

Field& Dataset::fieldByName(std::string_view name) const {
    if (Field* f = findField(name)) return *f;
    fail("field '" + std::string(base::trimmedView(name)) + "' not found");
}

std::vector<std::string> Dataset::fieldNames() const {
    std::vector<std::string> out;
    for (const auto& f : fields_) out.push_back(f->fieldName());
    return out;
}

Field& Dataset::addDataField(std::string_view name, FieldType type, int size) {
    // Called from openCursor while fields_ holds: [kept data fields so far][previous data
    // fields not yet claimed][added fields]. Claiming moves a previous field into place.
    const int textSize = type == FieldType::String ? size : 0;
    // The fast path leaves fieldIndex_ untouched, stamp included, which lets open() skip
    // renumbering the fields.
    if (Field* same = nextPreviousFieldNamed(name)) {
        same->type_ = type;
        same->size_ = textSize;
        ++dataFieldCount_;
        return *same;
    }
    // Only data fields already declared in this open count as clashes. Three columns named ID
    // become ID, ID_1 and ID_2.
    std::string unique(name);
    for (int n = 1;; ++n) {
        bool clash = false;
        for (int i = 0; i < dataFieldCount_; ++i)
            if (detail::iequals(fields_[static_cast<std::size_t>(i)]->fieldName(), unique))
                clash = true;
        if (!clash) break;
        unique = std::string(name) + "_" + std::to_string(n);
    }
    std::unique_ptr<Field> field;
    // The search starts behind the fields already claimed and takes over the previous Field object
    // itself, so its handlers and pointers to it survive when a reopened statement lists its
    // columns in another order.
    for (std::size_t i = static_cast<std::size_t>(dataFieldCount_); i < fields_.size(); ++i) {
        Field& f = *fields_[i];
        if (f.kind() == FieldKind::Data && detail::iequals(f.fieldName(), unique)) {
            field = std::move(fields_[i]);
            fields_.erase(fields_.begin() + static_cast<long>(i));
            break;
        }
    }
    if (field) {
        field->type_ = type;
        field->size_ = textSize;
    } else {
        field.reset(new Field(*this, unique, type, textSize, FieldKind::Data, 0));
    }
    // Goes behind the kept data fields and ahead of all others. Data fields must stay in front: a
    // row's `original` holds just the first dataFieldCount_ values and is read by the same index.
    fields_.insert(fields_.begin() + dataFieldCount_, std::move(field));
    fieldIndex_.invalidate();
    ++dataFieldCount_;
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
    return *fields_[static_cast<std::size_t>(dataFieldCount_ - 1)];
}

// A statement opened again declares the columns it declared before, in the same order: each one
// is the previous field standing right where it goes, claimed without moving anything. Data
// field names differ without regard to case, so a name equal to that field's cannot clash with
// the fields kept before it.
Field* Dataset::nextPreviousFieldNamed(std::string_view name) const {
    const auto at = static_cast<std::size_t>(dataFieldCount_);
    if (at >= fields_.size()) return nullptr;
    Field& f = *fields_[at];
    // The case must match here; a name differing only in case takes the longer path in
    // addDataField, which compares without regard to case.
    return f.kind() == FieldKind::Data && f.fieldName() == name ? &f : nullptr;
}

Field& Dataset::addCalculatedField(std::string name, FieldType type, int size) {
    // Rows hold one value per field, so a field added while open would leave the rows already read
    // one value short.
    if (isActive()) fail("cannot add field '" + name + "' to an open dataset");
    if (findField(name)) fail("field '" + name + "' already exists");
    fields_.emplace_back(new Field(*this, std::move(name), type,
                                   type == FieldType::String ? size : 0, FieldKind::Calculated,
                                   fieldCount()));
    fieldIndex_.invalidate();
    return *fields_.back();
}

Field& Dataset::addLookupField(std::string name, FieldType type, int size, Dataset& lookupDataset,
                               std::string keyFields, std::string lookupKeyFields,
                               std::string lookupResultField) {
    // Key fields are paired by position, so both lists need the same number of names.
    if (detail::splitNames(keyFields).size() != detail::splitNames(lookupKeyFields).size())
        fail("lookup field '" + name + "': key field lists differ in length");
    // Built as a calculated field first, which applies the closed-dataset and duplicate-name
    // checks, and then turned into a lookup.
    Field& f = addCalculatedField(std::move(name), type, size);
    f.kind_ = FieldKind::Lookup;
    // Only the address is kept: the lookup dataset must live for as long as rows here may be
    // calculated.
    f.lookupDataset_ = &lookupDataset;
    f.keyFields_ = std::move(keyFields);
    f.lookupKeyFields_ = std::move(lookupKeyFields);
    f.lookupResultField_ = std::move(lookupResultField);
    return f;
}

void Dataset::removeAddedFields() {
    if (isActive()) fail("cannot remove fields of an open dataset");
    // Added fields stand behind the data fields, so the index_ of those that remain stays right.
    // The removed Field objects are destroyed, and pointers to them with them.
    fields_.erase(std::remove_if(
                      fields_.begin(), fields_.end(),
                      [](const std::unique_ptr<Field>& f) { return f->kind() != FieldKind::Data; }),
                  fields_.end());
    fieldIndex_.invalidate();
}

std::vector<int> Dataset::resolveFields(std::string_view names) const {
    std::vector<int> out;
    // An unknown name throws from fieldByName, so the result holds an index for each name given,
    // in that order.
    for (const auto& n : detail::splitNames(names)) out.push_back(fieldByName(n).index());
    if (out.empty()) fail("no field names given");
    return out;
}

Variant Dataset::originalValue(int index) const {
    checkActive("read the old value of");
    if (cursor_ < 0 || state_ == DatasetState::Insert) return Variant::null();
    const Row& row = rows_[static_cast<std::size_t>(cursor_)];
    if (row.status == UpdateStatus::Inserted) return Variant::null();  // (3)
    // Only data fields have a stored original; a calculated field falls through to the row's
    // current value. During an edit of an Unmodified row the fall-through also gives the old data,
    // because typed values wait in editValues_ until post.
    if (row.original && index < dataFieldCount_)
        return (*row.original)[static_cast<std::size_t>(index)];
    return row.values[static_cast<std::size_t>(index)];
}

bool Dataset::blobModified(int index) const {
    // post and cancel leave the flags as they are; the state test hides them in Browse until the
    // next edit or insert resets them.
    return state_ != DatasetState::Browse &&
           static_cast<std::size_t>(index) < blobModified_.size() &&
           blobModified_[static_cast<std::size_t>(index)];
}

// Writes go one of two ways. While calculateFields runs, a calculated or lookup field is stored in
// the row being calculated, with no events and no modified_ flag. Otherwise the field must be a
// data field, the dataset must be in Edit or Insert, and the value goes to editValues_. Writing a
// data field from onCalcFields takes the second way, with the same conditions.
void Dataset::writeField(Field& field, Variant value) {
    checkActive("write to");
    const auto i = static_cast<std::size_t>(field.index());
    const bool calculating = calcTarget_ != nullptr && field.kind() != FieldKind::Data;
    if (!calculating) {
        if (field.kind() != FieldKind::Data)
            fail("field '" + field.fieldName() +
                 "' is calculated and can only be set in onCalcFields");
        if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
            fail("not in edit or insert mode (field '" + field.fieldName() + "')");
        if (field.isReadOnly()) fail("field '" + field.fieldName() + "' is read-only");
    }
    // Converted before anything is stored, so a value of the wrong type leaves the field as it
    // was.
    Variant stored;
    try {
        stored = detail::convertFor(field.dataType(), field.size(), value);
    } catch (const Error& e) {
        fail("invalid value for field '" + field.fieldName() + "' (" +
             fieldTypeName(field.dataType()) + "): " + e.what());
    }
    if (calculating) {
        (*calcTarget_)[i] = std::move(stored);
        return;
    }
    // onValidate sees the new value already in place. If it refuses a change from 10 to 20 by
    // throwing, 10 is put back and modified_ is not touched.
    Variant previous = std::move(editValues_[i]);
    editValues_[i] = std::move(stored);
    if (field.onValidate) {
        try {
            field.onValidate(field);
        } catch (...) {
            editValues_[i] = std::move(previous);
            throw;
        }
    }
    modified_ = true;
    if (field.dataType() == FieldType::Blob || field.dataType() == FieldType::Memo)
        blobModified_[i] = true;
    if (field.onChange) field.onChange(field);
    // Runs after onChange so that calculated fields take in what the handler wrote to other
    // fields. The handler may also have posted or cancelled, which empties editValues_; the state
    // test keeps the calculation off it.
    if (autoCalcFields_ && state_ != DatasetState::Browse) calculateFields(editValues_);
    notify(static_cast<int>(Ev::RecordChanged), &field);
}

// Fills the non-data part of one row: everything there is set to null, lookups are resolved, and
// onCalcFields runs last so it can use their results. `values` must have a slot for each field.
void Dataset::calculateFields(std::vector<Variant>& values) {
    // Without added fields nothing is calculated and onCalcFields does not fire.
    if (dataFieldCount_ == fieldCount()) return;
    for (std::size_t i = static_cast<std::size_t>(dataFieldCount_); i < fields_.size(); ++i)
        values[i] = Variant::null();
    // The previous targets come back when the scope ends, by an exception too, so a calculation
    // started inside another one does not leave writeField pointing at the wrong row.
    Restore<const std::vector<Variant>*> r1(calcRow_);
    Restore<std::vector<Variant>*> r2(calcTarget_);
    calcRow_ = &values;
    calcTarget_ = &values;
    for (std::size_t i = static_cast<std::size_t>(dataFieldCount_); i < fields_.size(); ++i) {
        const Field& f = *fields_[i];
        // A lookup field whose lookup dataset is closed stays null; this is not an error.
        if (f.kind() != FieldKind::Lookup || !f.lookupDataset_ || !f.lookupDataset_->isActive())
            continue;
        std::vector<Variant> keys;
        bool anyNull = false;
        for (const auto& k : detail::splitNames(f.keyFields_)) {
            // Keys come from the row being calculated, not from the cursor row. Lookups resolve in
            // field order, so a key that is itself a lookup field must stand before the fields
            // that use it; a later one still reads null here.
            keys.push_back(values[static_cast<std::size_t>(fieldByName(k).index())]);
            anyNull = anyNull || keys.back().isNullOrEmpty();
        }
        // One null key part is enough to leave the result null without searching.
        if (!anyNull)
            values[i] = f.lookupDataset_->lookup(f.lookupKeyFields_, keys, f.lookupResultField_);
    }
    fire(onCalcFields, *this);
}

// --- Opening ---------------------------------------------------------------------------------

void Dataset::open() {
    // Opening an open dataset does nothing and fires no events. Otherwise the order matters:
    // openCursor settles the fields, the filter is compiled against their final indexes, and only
    // then are rows read, since reading may filter and calculate.
    if (isActive()) return;
    fire(beforeOpen, *this);
    // Previous data fields stay in fields_ (after the kept ones) until openCursor claims them.
    std::vector<const Field*> previous;
    for (int i = 0; i < dataFieldCount_; ++i)
        previous.push_back(fields_[static_cast<std::size_t>(i)].get());
    // With the count at zero all earlier data fields are unclaimed; addDataField raises it again
    // for each column declared.
    dataFieldCount_ = 0;
    try {
        const std::uint64_t stampBefore = fieldIndex_.stamp();
        openCursor();
        // Data fields not declared again are gone.
        const auto gone = std::remove_if(
            fields_.begin() + dataFieldCount_, fields_.end(),
            [](const std::unique_ptr<Field>& f) { return f->kind() == FieldKind::Data; });
        if (gone != fields_.end()) {
            fields_.erase(gone, fields_.end());
            fieldIndex_.invalidate();
        }
        // The same columns as before leave the fields, their places and their index as they were.
        if (fieldIndex_.stamp() != stampBefore) {
            for (std::size_t i = 0; i < fields_.size(); ++i)
                fields_[i]->index_ = static_cast<int>(i);
        }
        // Rebuilt on each open because it resolves names to field indexes, which may have moved; a
        // name with no field gives -1.
        filterExpr_.reset();
        if (!filterText_.empty()) {
            filterExpr_ =
                std::make_unique<detail::FilterExpression>(filterText_, [this](std::string_view n) {
                    Field* f = findField(n);
                    return f ? f->index() : -1;
                });
        }
        fetchedAll_ = false;
        nextRowId_ = 0;
        state_ = DatasetState::Browse;        // rows read below may be filtered and calculated
        rows_.reserve(rowsWhenDropped_ + 1);  // the read that finds the end takes a slot too
        readAhead();
        cursor_ = nextVisible(-1, 1);
    } catch (...) {
        // No source has been told of the opening yet, so the state is put back directly, without a
        // notification.
        dropRows();
        closeCursor();
        state_ = DatasetState::Inactive;
        throw;
    }
    bof_ = true;
    eof_ = cursor_ < 0;
    // Back to Inactive without notice: setState would return early if the state were already
    // Browse, and from here it sees a step out of Inactive and sends Active.
    state_ = DatasetState::Inactive;
    setState(DatasetState::Browse);
    // Fields that went or came: whoever holds a Field* must look it up again.
    bool sameLayout = static_cast<int>(previous.size()) == dataFieldCount_;
    // Compares addresses only, since a field in `previous` may have been destroyed above. Columns
    // that keep their objects but change order also count as a new layout.
    for (std::size_t i = 0; sameLayout && i < previous.size(); ++i)
        sameLayout = previous[i] == fields_[i].get();
    if (!sameLayout) notify(static_cast<int>(Ev::Layout));
    fire(afterOpen, *this);
    if (!isEmpty()) fire(afterScroll, *this);
}

void Dataset::close() {
    if (!isActive()) return;
    fire(beforeClose, *this);
    // An edit in progress is dropped, not posted. The rows must be gone before setState, which
    // checks that an Inactive dataset holds none.
    closeCursor();
    dropRows();  // (7)
    setState(DatasetState::Inactive);
    fire(afterClose, *this);
}

void Dataset::dropRows() noexcept {
    // The count is the size guess for the next open: after 500 rows it reserves 501 slots at once
    // instead of growing step by step.
    rowsWhenDropped_ = rows_.size();
    rows_.clear();
    // A few rows' room stays for the next open (a check reading its one row); more goes.
    if (rows_.capacity() > kRoomKeptOnClose) rows_.shrink_to_fit();
    editValues_.clear();
    blobModified_.clear();
    cursor_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    // A closed dataset has nothing left to read; open() sets this to false before it starts.
    fetchedAll_ = true;
}

void Dataset::clearRows() {
    checkActive("empty");
    if (state_ != DatasetState::Browse) fail("cannot empty while editing");
    // Unlike close(), the dataset stays open in Browse, and no row is deleted at the source.
    // Changes cached in the rows go with them, and fetchedAll_ below stops rows not yet read from
    // coming in.
    rows_.clear();
    cursor_ = -1;
    eof_ = bof_ = true;
    fetchedAll_ = true;
    notify(static_cast<int>(Ev::DatasetChanged));
}

void Dataset::sourceChanged() {
    close();
    notify(static_cast<int>(Ev::Layout));
}

void Dataset::refresh() {
    checkActive("refresh");
    // Ends a running edit first, posting it if something was changed, since close() would drop it.
    // The bookmark is taken afterwards because ending the edit can move the cursor.
    checkBrowseMode();
    const Bookmark mark = bookmark();
    close();
    open();
    // If the row is no longer there, the cursor stays on the first visible row, where open() put
    // it.
    if (mark.valid && bookmarkValid(mark)) gotoBookmark(mark);
}

// --- Editing ---------------------------------------------------------------------------------

bool Dataset::canModify() const {
    return isActive() && isModifiable();
}

void Dataset::insert() {
    beginInsert(false);
}
void Dataset::append() {
    beginInsert(true);
}

void Dataset::beginInsert(bool append) {
    checkActive("insert into");
    checkBrowseMode();
    if (!isModifiable()) fail("cannot modify a read-only dataset");
    fire(beforeInsert, *this);
    fire(beforeScroll, *this);
    // Appending places the row at the end of rows_, which is the end of the data only once all
    // rows have been read.
    if (append) fetchAll();
    // With the cursor on index 3 of 10 rows, insert puts the new row at 3 and moves the old one to
    // 4; append puts it at 10. With no visible row it goes to the end, behind deleted rows that
    // may still be held hidden.
    const long position = (append || cursor_ < 0) ? static_cast<long>(rows_.size()) : cursor_;
    Row row;
    row.values.assign(fields_.size(), Variant::null());
    row.id = kInsertedIdBase + nextInsertId_++;
    rows_.insert(rows_.begin() + position, std::move(row));
    cursor_ = position;
    // Edit values and cursor must be in place before setState, whose checks expect both in Insert
    // state.
    editValues_.assign(fields_.size(), Variant::null());
    blobModified_.assign(fields_.size(), false);
    eof_ = bof_ = false;
    setState(DatasetState::Insert);
    try {
        fire(onNewRecord, *this);
    } catch (...) {
        // A failing onNewRecord takes the new row out again and leaves Browse state. The search
        // starts one before the freed slot, so it finds the row that moved into it, or else the
        // last visible row.
        rows_.erase(rows_.begin() + cursor_);
        editValues_.clear();
        cursor_ = nextVisible(cursor_ - 1, 1);
        if (cursor_ < 0) cursor_ = nextVisible(static_cast<long>(rows_.size()), -1);
        setState(DatasetState::Browse);
        throw;
    }
    // Through this, a new row that holds nothing but defaults is cancelled, not posted, when
    // checkBrowseMode ends the edit.
    modified_ = false;  // defaults are no change of the user's
    calculateFields(editValues_);
    notify(static_cast<int>(Ev::DatasetChanged));
    fire(afterInsert, *this);
    fire(afterScroll, *this);
}

void Dataset::edit() {
    checkActive("edit");
    // Calling edit() during an edit keeps the values typed so far and fires no events.
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) return;
    if (isEmpty()) {
        insert();
        return;
    }
    if (!isModifiable()) fail("cannot modify a read-only dataset");
    fire(beforeEdit, *this);
    // Typing works on a copy. The row keeps its old values until post, so cancel has nothing to
    // restore and originalValue can read them.
    editValues_ = rows_[static_cast<std::size_t>(cursor_)].values;
    blobModified_.assign(fields_.size(), false);
    modified_ = false;
    setState(DatasetState::Edit);
    notify(static_cast<int>(Ev::RecordChanged));
    fire(afterEdit, *this);
}

// Records the change in the row when updates are cached, otherwise writes it to the source at
// once. It must run before post moves the new values into the row, because both ways take the old
// values from row.values.
void Dataset::writeOrCache(UpdateKind kind) {
    Row& row = rows_[static_cast<std::size_t>(cursor_)];
    const std::size_t data = static_cast<std::size_t>(dataFieldCount_);
    if (cachedUpdates_) {
        if (row.appliedIn) row.changedSinceApply = true;
        switch (kind) {
            case UpdateKind::Insert:
                row.status = UpdateStatus::Inserted;  // (3)
                row.changeSeq = nextChangeSeq_++;
                break;
            case UpdateKind::Modify:
            case UpdateKind::Delete:
                // The original is taken at the first change only: a price going from 10 to 12 and
                // then 15 keeps 10 as its original, and the row keeps the place in the change
                // order it got first.
                if (row.status == UpdateStatus::Unmodified) {  // (2)
                    row.original = std::make_unique<std::vector<Variant>>(
                        row.values.begin(), row.values.begin() + static_cast<long>(data));
                    row.changeSeq = nextChangeSeq_++;
                }
                // An Inserted row keeps its status when edited or deleted, as the database has
                // never had it; remove() then erases it from rows_.
                if (kind == UpdateKind::Delete && row.status != UpdateStatus::Inserted)
                    row.status = UpdateStatus::Deleted;
                else if (row.status == UpdateStatus::Unmodified)
                    row.status = UpdateStatus::Modified;
                break;
        }
        return;
    }
    // (5) Without cached updates the change goes to the source now.
    const std::vector<Variant>& values = kind == UpdateKind::Delete ? row.values : editValues_;
    std::vector<Variant> nulls;
    if (kind == UpdateKind::Insert) nulls.assign(fields_.size(), Variant::null());
    // An insert passes nulls as old values, a modify the row as it stood before the edit, and a
    // delete the same row values as both old and new.
    const std::vector<Variant>& original = kind == UpdateKind::Insert ? nulls : row.values;
    for (;;) {
        try {
            writeRow(kind, RowImage{values, original});
            return;
        } catch (const std::exception& e) {
            // Repeats for as long as onPostError answers Retry; without a handler the first
            // failure goes straight to the caller. Since this runs before post or remove changes
            // the row, a failed post stays in Edit or Insert with its typed values intact.
            if (!onPostError || onPostError(*this, e) != PostErrorAction::Retry) throw;
        }
    }
}

void Dataset::post() {
    checkActive("post");
    // Sent before the state is looked at and before the checks below, so that text still sitting
    // in a control is part of what is checked and written.
    notify(static_cast<int>(Ev::UpdateData));
    if (state_ == DatasetState::Browse) return;
    fire(beforePost, *this);
    // A handler may have ended the edit itself (cancelled a row it refuses): nothing to post.
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    // Checked after beforePost, so that handler can still fill in a required field. A missing
    // value throws and leaves the edit open.
    for (std::size_t i = 0; i < static_cast<std::size_t>(dataFieldCount_); ++i) {
        const Field& f = *fields_[i];
        if (f.isRequired() && editValues_[i].isNullOrEmpty())
            fail("field '" + f.fieldName() + "' must have a value");
    }
    const bool inserting = state_ == DatasetState::Insert;
    writeOrCache(inserting ? UpdateKind::Insert : UpdateKind::Modify);
    Row& row = rows_[static_cast<std::size_t>(cursor_)];
    row.values = std::move(editValues_);
    // A moved-from vector has no promised content, and Browse state requires this one to be empty.
    editValues_.clear();
    calculateFields(row.values);
    modified_ = false;
    setState(DatasetState::Browse);
    notifyRowSaved(RowChange{inserting ? RowChange::Kind::Inserted : RowChange::Kind::Modified,
                             bookmark(), 0});
    fire(afterPost, *this);
}

void Dataset::cancel() {
    checkActive("cancel");
    if (state_ == DatasetState::Browse) return;
    fire(beforeCancel, *this);
    if (state_ == DatasetState::Insert) {
        // Only an insert has touched rows_; a cancelled edit just drops its copy. Example: a row
        // appended at index 3 behind three visible rows is erased, nothing is found from 3 on, and
        // the search backwards gives 2.
        rows_.erase(rows_.begin() + cursor_);
        const long at = cursor_;
        cursor_ = nextVisible(at - 1, 1);
        if (cursor_ < 0) cursor_ = nextVisible(static_cast<long>(rows_.size()), -1);
    }
    editValues_.clear();
    modified_ = false;
    eof_ = bof_ = cursor_ < 0;
    setState(DatasetState::Browse);
    notify(static_cast<int>(Ev::DatasetChanged));
    fire(afterCancel, *this);
}

void Dataset::remove() {
    checkActive("delete from");
    if (state_ == DatasetState::Insert) {
        // A new row that was never posted is given up through cancel(), so the cancel events fire
        // and not the delete ones.
        cancel();
        return;
    }
    if (cursor_ < 0) fail("cannot delete from an empty dataset");
    if (!isModifiable()) fail("cannot modify a read-only dataset");
    notify(static_cast<int>(Ev::UpdateData));
    fire(beforeDelete, *this);
    fire(beforeScroll, *this);
    // Taken before the row goes, as its bookmark and record number cannot be asked for afterwards.
    // The number is worked out only when a source is there to receive it.
    const RowChange deleted{RowChange::Kind::Deleted, bookmark(), sources_.empty() ? 0 : recNo()};
    writeOrCache(UpdateKind::Delete);
    const long at = cursor_;
    Row& row = rows_[static_cast<std::size_t>(at)];
    long resume = at;
    // Either way the cursor lands on the row that followed. Deleting index 2 of 5: if erased, the
    // search resumes from 1 and finds the next row, now at 2; if kept hidden, it resumes from 2
    // and finds it at 3.
    if (!cachedUpdates_ || row.status == UpdateStatus::Inserted) {
        rows_.erase(rows_.begin() + at);  // gone from the source, or never reached it
        resume = at - 1;
    }
    editValues_.clear();
    modified_ = false;
    cursor_ = nextVisible(resume, 1);
    // The last visible row was deleted, so the one before it becomes current, or -1 when none is
    // left.
    if (cursor_ < 0) cursor_ = nextVisible(static_cast<long>(rows_.size()), -1);
    eof_ = cursor_ < 0;
    bof_ = cursor_ < 0;
    if (state_ == DatasetState::Edit) setState(DatasetState::Browse);
    // setState checks too, but it is skipped when the delete began in Browse.
    checkInvariants();
    notifyRowSaved(deleted);
    fire(afterDelete, *this);
    fire(afterScroll, *this);
}

void Dataset::checkBrowseMode() {
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert) return;
    // Must come before modified_ is read: text typed in a control sets that flag only once it is
    // written to the field, and without this step the edit would be cancelled and the text lost.
    notify(static_cast<int>(Ev::UpdateData));
    if (modified_)
        post();
    else
        cancel();
}

void Dataset::writeRow(UpdateKind, const RowImage&) {
    fail("cannot modify a read-only dataset");
}

}  // namespace data
