#pragma once
// A field of a dataset: one column of its rows, read and written on the dataset's active row.
//
// A Field is owned by its Dataset. A data field survives a reopen as long as the result still
// has a column of its name (its label, formats, flags and events stay); calculated and lookup
// fields stay until removed. So a Field& taken after the first open stays valid while the
// dataset's SQL keeps that column.
//
// Writing a value requires the dataset in edit or insert state (or inside its on-calc-fields
// event for calculated fields) and a field that is not read-only. A value that does not fit the
// field's type throws data::Error naming the field; the row keeps what it held before.
// Writing a value, in order: the converted value becomes the field's candidate value,
// on-validate runs (reading the candidate through value(); a throw puts the previous value back
// and leaves the write), on-change runs, calculated fields are recalculated, and data sources
// are told that this field changed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/Variant.h"

namespace data {

class Dataset;

// The declared kind of a field, kept from the column's declared type:
// NUMBER(p<=4,0) SmallInt, NUMBER(p<=9,0) Integer, NUMBER(p<=18,0) LargeInt, other NUMBER Float,
// VARCHAR2(n)/CHAR(n) String of size n, DATE DateTime, BLOB/RAW Blob, CLOB/LONG Memo.
enum class FieldType {
    Unknown,
    SmallInt,
    Integer,
    Word,
    LargeInt,
    Float,
    Currency,
    Bcd,
    Boolean,
    String,
    Date,
    Time,
    DateTime,
    Blob,
    Memo
};

// "SmallInt", "Integer", ... for error texts and listings.
const char* fieldTypeName(FieldType type);
// SmallInt, Integer, Word, LargeInt, Float, Currency, Bcd.
bool isNumericType(FieldType type);

enum class FieldKind { Data, Calculated, Lookup };

class Field {
  public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // --- Identity ---------------------------------------------------------------------------
    const std::string& fieldName() const { return name_; }
    // 0-based position in the dataset's field list.
    int index() const { return index_; }
    FieldType dataType() const { return type_; }
    // Characters of a String field (0 = not limited); 0 for other types.
    int size() const { return size_; }
    FieldKind kind() const { return kind_; }
    bool isCalculated() const { return kind_ == FieldKind::Calculated; }
    bool isLookup() const { return kind_ == FieldKind::Lookup; }
    Dataset& dataset() const { return *dataset_; }

    // --- Presentation -----------------------------------------------------------------------
    // The caption of the field; the field name until set.
    const std::string& displayLabel() const { return label_.empty() ? name_ : label_; }
    void setDisplayLabel(std::string label) { label_ = std::move(label); }
    // Mask used by displayText() (number or date mask, FormatSettings.h); empty = default text.
    // A new mask on an open dataset tells its data sources the rows changed, so the controls
    // show the values again in the new format.
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string mask);
    // Mask used by text() while editing; empty = no mask.
    const std::string& editFormat() const { return editFormat_; }
    void setEditFormat(std::string mask) { editFormat_ = std::move(mask); }
    // A required field must not be null when its row is posted.
    bool isRequired() const { return required_; }
    void setRequired(bool on) { required_ = on; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    // Shown by grids and listings.
    bool isVisible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    // Characters a control should show; 0 = the control decides.
    int displayWidth() const { return displayWidth_; }
    void setDisplayWidth(int chars) { displayWidth_ = chars; }

    // --- Value of the active row --------------------------------------------------------------
    // REQUIRES (all readers): the dataset is open. A closed dataset throws data::Error.
    // An empty dataset in browse state reads null.
    Variant value() const;
    bool isNull() const;
    // Null reads as "" / 0 / 0.0 / false; a value of another kind is converted (Variant.h).
    std::string asString() const;
    std::int32_t asInteger() const;
    std::int64_t asLargeInt() const;
    double asFloat() const;
    Currency asCurrency() const;
    DateTime asDateTime() const;
    bool asBoolean() const;
    Bytes asBytes() const;

    // Writers (see the header comment for the rules and the order of events). The value is
    // converted to the field's type: numbers to numeric fields (an integer field refuses a
    // fraction or a value out of its range), texts read under the format settings, an empty text
    // to a non-String field stores null.
    void setValue(const Variant& value);
    void setAsString(std::string_view text) { setValue(Variant(text)); }
    void setAsInteger(std::int64_t v) { setValue(Variant(v)); }
    void setAsFloat(double v) { setValue(Variant(v)); }
    void setAsCurrency(Currency v) { setValue(Variant(v)); }
    void setAsDateTime(DateTime v) { setValue(Variant(v)); }
    void setAsBoolean(bool v) { setValue(Variant(v)); }
    void setAsBytes(Bytes v) { setValue(Variant(std::move(v))); }
    void clear() { setValue(Variant::null()); }

    // Text for display: on-get-text when set, else the display format, else asString().
    std::string displayText() const;
    // Text for editing: on-get-text (for editing) when set, else the edit format, else asString().
    std::string text() const;
    // Stores a typed text: on-set-text when set, else setAsString().
    void setText(std::string_view text);

    // The value the row had in the database: under cached updates the value fetched before any
    // cached change (what :OLD_name binds), otherwise the value before the current edit.
    // Null for a row inserted since. REQUIRES: the dataset is open.
    Variant oldValue() const;
    // The value of the active row as edited (what :name binds).
    Variant newValue() const { return value(); }
    // Blob and memo fields: true when written since the current edit began.
    bool isModified() const;

    // --- Lookup fields ------------------------------------------------------------------------
    // A lookup field shows `resultField` of the row of `lookupDataset` whose `lookupKeyFields`
    // equal this dataset's `keyFields` (';'-separated lists of the same length). The lookup
    // dataset is not owned and must outlive this field's use.
    Dataset* lookupDataset() const { return lookupDataset_; }
    const std::string& keyFields() const { return keyFields_; }
    const std::string& lookupKeyFields() const { return lookupKeyFields_; }
    const std::string& lookupResultField() const { return lookupResultField_; }

    // --- Events (replaceable slots) -------------------------------------------------------------
    // After a new value was stored.
    std::function<void(Field&)> onChange;
    // Before a new value is stored; the candidate is already readable through value(). Throw to
    // refuse it (the field then keeps its previous value).
    std::function<void(Field&)> onValidate;
    // Replaces displayText() (forDisplay true) and text() (false).
    std::function<std::string(const Field&, bool forDisplay)> onGetText;
    // Replaces setText(); usually ends in setValue().
    std::function<void(Field&, std::string_view text)> onSetText;

  private:
    friend class Dataset;
    Field(Dataset& dataset, std::string name, FieldType type, int size, FieldKind kind, int index);

    Dataset* dataset_;
    std::string name_;
    FieldType type_;
    int size_;
    FieldKind kind_;
    int index_;
    std::string label_;
    std::string displayFormat_;
    std::string editFormat_;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    int displayWidth_ = 0;
    Dataset* lookupDataset_ = nullptr;
    std::string keyFields_;
    std::string lookupKeyFields_;
    std::string lookupResultField_;
};

}  // namespace data
