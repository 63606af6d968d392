#pragma once
// Reads the visible rows of a dataset for a grid: one bookmark and the values of the named
// fields per row, in the dataset's order, with the dataset's position and its controls' state
// given back afterwards; or the bookmarks alone, for a grid that reads a cell only when it is
// asked for (the dataset holds its rows already).
//
// REQUIRES: the dataset is open and in browse state (reading moves the active row, and moving
// would post a pending edit). The dataset's scroll events fire as it moves; its data-aware
// controls are told nothing until the end (one dataset-changed notice).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Dataset.h"

namespace ui {

struct RowSnapshot {
    // What a row holds of each field: nothing yet, its value, or its value and display text.
    enum class Cell : std::uint8_t { Unread, Value, Text };
    data::Bookmark bookmark;
    std::size_t position = 0;               // 0-based place in the dataset's order
    std::vector<data::Variant> values;      // one per requested field
    std::vector<std::string> displayTexts;  // the same fields as display text
    std::vector<Cell> cells;                // the same fields: what of each was read
    // Empty for a row listed by its bookmark alone, until one of its cells is read.
    bool hasCells() const { return !cells.empty(); }
};

// A row's value and text of each of `fields` (nullptr reads as null) from the fields as they
// show it now.
void readCells(RowSnapshot& row, const std::vector<data::Field*>& fields);

// Missing field names read as null. Throws what the dataset throws.
std::vector<RowSnapshot> readRows(data::Dataset& dataset,
                                  const std::vector<std::string>& fieldNames);

// The visible rows by bookmark and place only, without moving the dataset and without its
// scroll events (REQUIRES: open, browse state).
std::vector<RowSnapshot> listRows(data::Dataset& dataset);

// Only the rows whose last named field equals `key` (a detail view's rows of one master row),
// read without moving the dataset and without its scroll events; positions count every row.
std::vector<RowSnapshot> readRowsOfKey(data::Dataset& dataset,
                                       const std::vector<std::string>& fieldNames,
                                       const data::Variant& key);

// The same for several keys in one pass over the dataset: one list per key, in the order of `keys`
// (a key given twice gets the same rows twice).
std::vector<std::vector<RowSnapshot>> readRowsOfKeys(data::Dataset& dataset,
                                                     const std::vector<std::string>& fieldNames,
                                                     const std::vector<data::Variant>& keys);

}  // namespace ui
