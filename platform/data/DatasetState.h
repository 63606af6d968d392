#pragma once
// The states of a dataset (drawn with their moves in Dataset.cpp).

namespace data {

enum class DatasetState {
    Inactive,  // closed: no rows, no field values
    Browse,    // open, the active row is read-only
    Edit,      // the active row is being changed (edit())
    Insert,    // a new row is being filled (insert()/append())
};

// "Inactive", "Browse", "Edit", "Insert".
const char* datasetStateName(DatasetState state);

// The kind of a pending cached change.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The statement an update object runs for a pending row.
enum class UpdateKind { Modify, Insert, Delete };

}  // namespace data
