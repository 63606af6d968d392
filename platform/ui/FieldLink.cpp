#include "platform/ui/FieldLink.h"

#include <cctype>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/data/Dataset.h"
#include "platform/ui/Error.h"

namespace ui {

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

void FieldLink::setFieldName(std::string name) {
    fieldName_ = std::move(name);
    show();
}

data::Field* FieldLink::field() const {
    data::Dataset* ds = dataset();
    if (ds == nullptr || !isActive() || fieldName_.empty()) return nullptr;
    return ds->findField(fieldName_);
}

data::Field& FieldLink::requireField() const {
    if (data::Field* f = field()) return *f;
    throw Error("Field '" + fieldName_ + "' not found");
}

bool FieldLink::canModify() const {
    data::Field* f = field();
    return !readOnly_ && f != nullptr && !f->isReadOnly() && f->dataset().canModify();
}

bool FieldLink::edit() {
    if (!canModify()) return false;
    if (!isEditing()) dataset()->edit();
    return isEditing();
}

void FieldLink::reset() {
    modified_ = false;
    show();
}

void FieldLink::updateRecord() {
    if (!modified_) return;
    writing_ = true;
    try {
        if (onWrite) onWrite();
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    modified_ = false;
}

void FieldLink::show() {
    // The field change caused by our own write must not overwrite what the user typed.
    if (writing_) return;
    modified_ = false;
    if (onShow) onShow();
}

void FieldLink::activeChanged() {
    show();
}

void FieldLink::datasetChanged() {
    show();
}

void FieldLink::datasetScrolled() {
    show();
}

void FieldLink::recordChanged(data::Field* f) {
    // A field's change reaches every link of the dataset: the name tells most links at once
    // that it is not theirs, where looking their field up walks the dataset's fields.
    if (f == nullptr ||
        (sameNameIgnoringCase(f->fieldName(), base::trimmedView(fieldName_)) && f == field()))
        show();
}

void FieldLink::updateData() {
    updateRecord();
}

void FieldLink::layoutChanged() {
    show();
}

}  // namespace ui
