#pragma once
// What the parts of Dataset (Dataset.cpp, DatasetNavigation.cpp, DatasetCache.cpp) share: the
// row as held in the cache and small helpers. Not for use outside the dataset's own files.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/DataSource.h"
#include "platform/data/Dataset.h"
#include "platform/data/Variant.h"

namespace data {

// One row of the cache.
struct Dataset::Row {
    std::vector<Variant> values;                     // one per field (data, then added fields)
    std::unique_ptr<std::vector<Variant>> original;  // data-field values as read; see invariant (2)
    std::uint64_t id = 0;                            // what a Bookmark names
    UpdateStatus status = UpdateStatus::Unmodified;
    std::uint32_t changeSeq = 0;  // order of the first cached change (apply order)
    // Written by an apply inside the open transaction of this token: the data values written, and
    // whether the row changed since.
    std::optional<std::uint64_t> appliedIn;
    std::unique_ptr<std::vector<Variant>> appliedValues;
    bool changedSinceApply = false;

    // The row matches the source again: no cached change, no original kept (invariant (2)). The
    // values are left as they are.
    void markUnmodified() {
        status = UpdateStatus::Unmodified;
        original.reset();
        changeSeq = 0;
        appliedIn.reset();
        appliedValues.reset();
        changedSinceApply = false;
    }
};

namespace detail {

using Ev = DataSource::Event;

// Ids of rows inserted since the open start here; rows read from the source count from 0.
constexpr std::uint64_t kInsertedIdBase = std::uint64_t{1} << 63;

const Variant& nullVariant();

// Runs an event slot when set.
inline void fire(const Dataset::Event& event, Dataset& ds) {
    if (event) event(ds);
}

// Puts a pointer back when a scope ends (calculated fields and row-wise reads).
template <typename T>
class Restore {
  public:
    explicit Restore(T& slot) : slot_(slot), saved_(slot) {}
    ~Restore() { slot_ = saved_; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

  private:
    T& slot_;
    T saved_;
};

// Converts a value to what a field of `type` (and text size `size`, 0 = any) stores. Throws
// data::Error saying why (the caller adds the field's name).
Variant convertFor(FieldType type, int size, const Variant& v);

}  // namespace detail
}  // namespace data
