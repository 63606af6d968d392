#include "platform/ui/FieldLink.h"

#include "platform/data/Dataset.h"
#include "platform/ui/Error.h"

namespace ui {

void FieldLink::setFieldName(std::string name) {
    fieldName_ = std::move(name);
    foundIn_ = nullptr;
    show();
}

data::Field* FieldLink::field() const {
    data::Dataset* ds = dataset();
    if (ds == nullptr || !isActive() || fieldName_.empty()) return nullptr;
    // Every change of the row re-shows the control: the field is looked up again only when the
    // dataset's fields changed.
    if (ds != foundIn_ || ds->fieldsStamp() != foundStamp_) {
        found_ = ds->findField(fieldName_);
        foundIn_ = ds;
        foundStamp_ = ds->fieldsStamp();
    }
    return found_;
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
    if (f == nullptr || f == field()) show();
}

void FieldLink::updateData() {
    updateRecord();
}

void FieldLink::layoutChanged() {
    show();
}

}  // namespace ui
