/*
 * Answers field reads and writes by passing them to the owning dataset under the field's index; a
 * Field holds no row value of its own. Readers go through Dataset::activeValue, which picks the
 * row buffer that counts at that moment, and then convert what they find, while writes go to
 * Dataset::writeField. Text for controls takes a separate path: an event handler if one is set,
 * otherwise the value formatted with the display or edit mask.
 */
#include "platform/data/Field.h"

#include "platform/data/Dataset.h"
#include "platform/data/Error.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/detail/DatasetInternals.h"

namespace data {

const char* fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Unknown:
            return "Unknown";
        case FieldType::SmallInt:
            return "SmallInt";
        case FieldType::Integer:
            return "Integer";
        case FieldType::Word:
            return "Word";
        case FieldType::LargeInt:
            return "LargeInt";
        case FieldType::Float:
            return "Float";
        case FieldType::Currency:
            return "Currency";
        case FieldType::Bcd:
            return "BCD";
        case FieldType::Boolean:
            return "Boolean";
        case FieldType::String:
            return "String";
        case FieldType::Date:
            return "Date";
        case FieldType::Time:
            return "Time";
        case FieldType::DateTime:
            return "DateTime";
        case FieldType::Blob:
            return "Blob";
        case FieldType::Memo:
            return "Memo";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers
    // that check enum switches can point out a missing name.
    return "?";
}

bool isNumericType(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Bcd:
            return true;
        default:
            return false;
    }
}

Field::Field(Dataset& dataset, std::string name, FieldType type, int size, FieldKind kind,
             int index)
    : dataset_(&dataset),
      name_(std::move(name)),
      type_(type),
      size_(size),
      kind_(kind),
      index_(index) {}

// Defined here, beside its only callers, so that the compiler folds it into each field read (a
// grid or a loop reads every field of every row through it).
const Variant& Dataset::activeValue(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // While calcRow_ is set it wins over the state and the cursor. The index must mean the same
    // position in calcRow_, fields_, editValues_ and a row's values.
    if (calcRow_) return (*calcRow_)[i];
    switch (state_) {
        case DatasetState::Inactive:
            // Relies on fail() not returning: control would otherwise fall into the next case and
            // hand out an edit value of a closed dataset.
            fail("field '" + fields_[i]->fieldName() + "': dataset is closed");
        case DatasetState::Edit:
        case DatasetState::Insert:
            return editValues_[i];
        case DatasetState::Browse:
            break;
    }
    // A negative cursor means there is no current row. It has to be caught before the cast below,
    // which would turn -1 into a huge index.
    if (cursor_ < 0) return detail::nullVariant();
    return rows_[static_cast<std::size_t>(cursor_)].values[i];
}

Variant Field::value() const {
    return dataset_->activeValue(index_);
}
bool Field::isNull() const {
    return dataset_->activeValue(index_).isNullOrEmpty();
}

std::string Field::asString() const {
    return dataset_->activeValue(index_).toText();
}

std::int32_t Field::asInteger() const {
    const Variant& v = dataset_->activeValue(index_);
    return v.toIntegerOrZero();
}
std::int64_t Field::asLargeInt() const {
    const Variant& v = dataset_->activeValue(index_);
    // The null test comes first, so null reads as 0 without reaching the conversion.
    return v.isNullOrEmpty() ? 0 : v.toInt64();
}
double Field::asFloat() const {
    const Variant& v = dataset_->activeValue(index_);
    return v.toFloatOrZero();
}
Currency Field::asCurrency() const {
    const Variant& v = dataset_->activeValue(index_);
    return v.isNullOrEmpty() ? Currency{} : v.toCurrency();
}
DateTime Field::asDateTime() const {
    const Variant& v = dataset_->activeValue(index_);
    return v.isNullOrEmpty() ? DateTime{} : v.toDateTime();
}
bool Field::asBoolean() const {
    const Variant& v = dataset_->activeValue(index_);
    return v.isNullOrEmpty() ? false : v.toBoolean();
}
Bytes Field::asBytes() const {
    const Variant& v = dataset_->activeValue(index_);
    return v.isNullOrEmpty() ? Bytes{} : v.toBytes();
}

void Field::setValue(const Variant& value) {
    dataset_->writeField(*this, value);
}

void Field::setDisplayFormat(std::string mask) {
    // Setting the same mask again returns early and so does not make the data sources refresh.
    if (mask == displayFormat_) return;
    displayFormat_ = std::move(mask);
    if (dataset_->isActive()) dataset_->notifyDatasetChanged();
}

namespace {
std::string maskedText(const Field& f, const std::string& mask) {
    // value() returns a copy; binding it to a const reference keeps that temporary alive until the
    // function ends.
    const Variant& v = f.value();
    if (v.isNullOrEmpty()) return {};
    if (mask.empty()) return v.toText();
    switch (f.dataType()) {
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            return formatDateTime(mask, v.toDateTime());
        default:
            // Only numeric and date types use the mask; a String or Boolean field shows its plain
            // text even when a mask is set.
            if (isNumericType(f.dataType())) return formatFloat(mask, v.toFloat());
            return v.toText();
    }
}
}  // namespace

std::string Field::displayText() const {
    // The handler is asked even when the value is null, so it can supply a text where the mask
    // path gives an empty one.
    if (onGetText) return onGetText(*this, true);
    return maskedText(*this, displayFormat_);
}

std::string Field::text() const {
    if (onGetText) return onGetText(*this, false);
    return maskedText(*this, editFormat_);
}

void Field::setText(std::string_view text) {
    // A handler takes over completely: unless it stores a value itself, nothing is written.
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

Variant Field::oldValue() const {
    return dataset_->originalValue(index_);
}
bool Field::isModified() const {
    return dataset_->blobModified(index_);
}

}  // namespace data
