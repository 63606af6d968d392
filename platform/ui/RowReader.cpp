#include "platform/ui/RowReader.h"

#include "platform/ui/Error.h"

namespace ui {

std::vector<RowSnapshot> readRows(data::Dataset& dataset,
                                  const std::vector<std::string>& fieldNames) {
    if (dataset.state() != data::DatasetState::Browse)
        throw Error("Dataset '" + dataset.name() + "': rows can be read only in browse state");
    std::vector<data::Field*> fields;
    for (const auto& n : fieldNames) fields.push_back(dataset.findField(n));
    std::vector<RowSnapshot> rows;
    data::Bookmark mark = dataset.bookmark();
    dataset.disableControls();
    try {
        for (dataset.first(); !dataset.eof(); dataset.next()) {
            RowSnapshot row;
            row.bookmark = dataset.bookmark();
            row.position = rows.size();
            for (data::Field* f : fields) {
                row.values.push_back(f == nullptr ? data::Variant::null() : f->value());
                row.displayTexts.push_back(f == nullptr ? std::string() : f->displayText());
            }
            rows.push_back(std::move(row));
        }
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
    if (dataset.state() != data::DatasetState::Browse)
        throw Error("Dataset '" + dataset.name() + "': rows can be read only in browse state");
    std::vector<data::Field*> fields;
    for (const auto& n : fieldNames) fields.push_back(dataset.findField(n));
    const data::Field* keyField = fields.empty() ? nullptr : fields.back();
    const data::Variant missing = data::Variant::null();
    std::vector<RowSnapshot> rows;
    std::size_t position = 0;
    dataset.peekRows(1, [&](const data::Bookmark& bookmark) {
        const std::size_t at = position++;
        if (!((keyField == nullptr ? missing : keyField->value()) == key)) return true;
        RowSnapshot row;
        row.bookmark = bookmark;
        row.position = at;
        for (data::Field* f : fields) {
            row.values.push_back(f == nullptr ? data::Variant::null() : f->value());
            row.displayTexts.push_back(f == nullptr ? std::string() : f->displayText());
        }
        rows.push_back(std::move(row));
        return true;
    });
    return rows;
}

}  // namespace ui
