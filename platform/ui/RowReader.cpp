/*
 * Turns the rows of a dataset in browse state into snapshots, in two ways. readRows moves the
 * dataset from first row to last and then returns to the bookmark it started from, while listRows
 * and the key readers go through peekRows. Cell contents come from readCells, which asks field
 * objects looked up once before the pass, so it records what those fields show at the moment of
 * the call.
 */
#include "platform/ui/RowReader.h"

#include <map>

#include "platform/ui/Error.h"

namespace ui {

namespace {

// Called before any field lookup or movement, so a dataset in another state throws while still
// untouched.
void checkBrowsing(const data::Dataset& dataset) {
    if (dataset.state() != data::DatasetState::Browse)
        throw Error("Dataset '" + dataset.name() + "': rows can be read only in browse state");
}

}  // namespace

// Clearing first lets a snapshot be filled again. All three lists end as long as `fields`, so one
// index means the same field in each.
void readCells(RowSnapshot& row, const std::vector<data::Field*>& fields) {
    row.values.clear();
    row.displayTexts.clear();
    row.values.reserve(fields.size());
    row.displayTexts.reserve(fields.size());
    for (const data::Field* f : fields) {
        // A missing field still takes its slot: fields A, missing, B give three values with null
        // in the middle.
        row.values.push_back(f == nullptr ? data::Variant::null() : f->value());
        row.displayTexts.push_back(f == nullptr ? std::string() : f->displayText());
    }
    // With no fields this stays empty, and hasCells() goes on answering false.
    row.cells.assign(fields.size(), RowSnapshot::Cell::Text);
}

std::vector<RowSnapshot> listRows(data::Dataset& dataset) {
    checkBrowsing(dataset);
    std::vector<RowSnapshot> rows;
    dataset.peekRows(1, [&](const data::Bookmark& bookmark) {
        RowSnapshot& row = rows.emplace_back();
        row.bookmark = bookmark;
        // The row is already in the list, so the first one gets 1 - 1 = 0.
        row.position = rows.size() - 1;
        return true;
    });
    return rows;
}

std::vector<RowSnapshot> readRows(data::Dataset& dataset,
                                  const std::vector<std::string>& fieldNames) {
    checkBrowsing(dataset);
    std::vector<data::Field*> fields;
    for (const auto& n : fieldNames) fields.push_back(dataset.findField(n));
    std::vector<RowSnapshot> rows;
    data::Bookmark mark = dataset.bookmark();
    // Whatever may throw from here on stands inside the try, so each disableControls is matched by
    // one enableControls.
    dataset.disableControls();
    try {
        for (dataset.first(); !dataset.eof(); dataset.next()) {
            RowSnapshot row;
            row.bookmark = dataset.bookmark();
            row.position = rows.size();
            readCells(row, fields);
            rows.push_back(std::move(row));
        }
        // Goes back before the controls are enabled, so their notice finds the starting row
        // active.
        if (mark.valid) dataset.gotoBookmark(mark);
    } catch (...) {
        dataset.enableControls();
        throw;
    }
    dataset.enableControls();
    return rows;
}

std::vector<RowSnapshot> readRowsOfKey(data::Dataset& dataset,
                                       const std::vector<std::string>& fieldNames,
                                       const data::Variant& key) {
    // The result has one list per key even when no row matches, so front() exists.
    return std::move(readRowsOfKeys(dataset, fieldNames, {key}).front());
}

std::vector<std::vector<RowSnapshot>> readRowsOfKeys(data::Dataset& dataset,
                                                     const std::vector<std::string>& fieldNames,
                                                     const std::vector<data::Variant>& keys) {
    checkBrowsing(dataset);
    std::vector<data::Field*> fields;
    for (const auto& n : fieldNames) fields.push_back(dataset.findField(n));
    // Without a key field each row's key reads as null, and only a null key can match.
    const data::Field* keyField = fields.empty() ? nullptr : fields.back();
    auto less = [](const data::Variant& a, const data::Variant& b) {
        return data::compareVariants(a, b) < 0;
    };
    std::map<data::Variant, std::vector<std::size_t>, decltype(less)> wanted(less);
    // Keys 5, 7, 5 give 5 -> {0, 2} and 7 -> {1}; a row holding 5 then goes into lists 0 and 2.
    for (std::size_t i = 0; i < keys.size(); ++i) wanted[keys[i]].push_back(i);
    std::vector<std::vector<RowSnapshot>> rows(keys.size());
    std::size_t position = 0;
    dataset.peekRows(1, [&](const data::Bookmark& bookmark) {
        // Counted before the match is tested, so skipped rows keep their places: a match in the
        // third row gets position 2.
        const std::size_t at = position++;
        const auto found =
            wanted.find(keyField == nullptr ? data::Variant::null() : keyField->value());
        if (found == wanted.end()) return true;
        RowSnapshot row;
        row.bookmark = bookmark;
        row.position = at;
        readCells(row, fields);
        for (std::size_t i : found->second) rows[i].push_back(row);
        return true;
    });
    return rows;
}

}  // namespace ui
