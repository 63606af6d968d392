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

}  // namespace ui
