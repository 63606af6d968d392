#pragma once
// The link of a data-aware control to one field of a data source's dataset.
//
// The control tells the link when the user changed its value (modified()); the link writes the
// value to the field when asked (updateRecord(): on exit, before a post, or at once for kinds
// that write on change), and tells the control to show the field again whenever the row, the
// field or the dataset's state changes (onShow). A control that cannot modify (its own
// read-only, the field's, or a dataset that refuses edits) never puts the dataset in edit.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace ui {

class Control;

class FieldLink : public data::DataLink {
  public:
    FieldLink() = default;

    const std::string& fieldName() const { return fieldName_; }
    // Names the field (case-insensitive) and shows it.
    void setFieldName(std::string name);
    // The linked field of the open dataset; nullptr when unlinked, closed or missing.
    data::Field* field() const;
    // As field(), but throws ui::Error naming the field when it is missing.
    data::Field& requireField() const;

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool r) { readOnly_ = r; }
    // Not read-only, the field exists and is writable, and its dataset accepts edits.
    bool canModify() const;
    // When canModify(), puts the dataset in edit state unless it is editing already. Returns
    // whether the control may change the field now (false whenever it cannot modify).
    bool edit();
    // The user changed the control's value since it last showed the field.
    bool isModified() const { return modified_; }
    void modified() { modified_ = true; }
    // Shows the field again, dropping the control's change.
    void reset();
    // Writes a pending change (onWrite) and clears the mark. Errors go to the caller with the
    // mark kept, so the change is not lost.
    void updateRecord();

    // Show the field's value in the control (also when the field is missing: show nothing).
    std::function<void()> onShow;
    // Write the control's value to the field (requireField()).
    std::function<void()> onWrite;

  protected:
    void activeChanged() override;
    void datasetChanged() override;
    void datasetScrolled() override;
    void recordChanged(data::Field* field) override;
    void updateData() override;
    void layoutChanged() override;

  private:
    void show();

    std::string fieldName_;
    // The field last found, good while its dataset and that dataset's fields stay the same.
    mutable data::Field* found_ = nullptr;
    mutable const data::Dataset* foundIn_ = nullptr;
    mutable std::uint64_t foundStamp_ = 0;
    bool readOnly_ = false;
    bool modified_ = false;
    bool writing_ = false;
};

}  // namespace ui
