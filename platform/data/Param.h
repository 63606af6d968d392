#pragma once
// Parameters of a statement (`:name` or `:1` in its SQL) and of a stored procedure.
//
// A parameter is bound once anything was assigned to it, null included; opening a query whose
// parameter was never bound throws data::Error naming the parameter. The data type decides how
// the value is bound: a date type binds a date-time, Float/Currency/Bcd a number, integer types
// an integer, String/Memo a text, Blob bytes; Unknown binds the value as its own kind.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Field.h"
#include "platform/data/Variant.h"

namespace data {

enum class ParamDirection { Input, Output, InputOutput, Result };

class Param {
  public:
    Param(std::string name, FieldType type = FieldType::Unknown,
          ParamDirection direction = ParamDirection::Input);

    // Upper-case as written in the SQL ("CODIGO_EMPRESA", "1").
    const std::string& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType type) { type_ = type; }
    ParamDirection direction() const { return direction_; }
    void setDirection(ParamDirection d) { direction_ = d; }

    // True once a value (null included) was assigned.
    bool isBound() const { return bound_; }
    // The value as assigned: empty until bound.
    const Variant& value() const { return value_; }
    bool isNull() const { return value_.isNullOrEmpty(); }

    // Each setter binds; the typed ones also set the data type (as the platform does).
    void setValue(const Variant& value);
    void setAsString(std::string_view v);  // String
    void setAsInteger(std::int32_t v);     // Integer
    void setAsLargeInt(std::int64_t v);    // LargeInt
    void setAsFloat(double v);             // Float
    void setAsCurrency(Currency v);        // Currency
    void setAsDateTime(DateTime v);        // DateTime
    void setAsDate(DateTime v);            // Date
    void setAsBoolean(bool v);             // Boolean
    void setAsBlob(Bytes v);               // Blob
    void setAsMemo(std::string_view v);    // Memo (a CLOB)
    void clear();                          // binds null, keeps the type
    // Back to never bound.
    void unbind();

    // Readers convert like Variant's (null reads "" / 0 / false).
    std::string asString() const;
    std::int32_t asInteger() const;
    double asFloat() const;
    DateTime asDateTime() const;

  private:
    std::string name_;
    FieldType type_;
    ParamDirection direction_;
    Variant value_;
    bool bound_ = false;
};

class Params {
  public:
    Params() = default;
    Params(const Params& other);
    Params& operator=(const Params& other);
    Params(Params&&) = default;
    Params& operator=(Params&&) = default;

    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    // REQUIRES: 0 <= index < count(); throws data::Error otherwise.
    Param& at(int index);
    const Param& at(int index) const;
    // Case-insensitive; a leading ':' is ignored. nullptr when missing.
    Param* find(std::string_view name);
    const Param* find(std::string_view name) const;
    // Throws data::Error "Parameter 'X' not found" when missing.
    Param& byName(std::string_view name);
    const Param& byName(std::string_view name) const;
    // Appends a parameter (names are kept upper-case). Throws data::Error when the name exists.
    Param& add(std::string name, FieldType type = FieldType::Unknown,
               ParamDirection direction = ParamDirection::Input);
    void clear() { items_.clear(); }

    // Copies type and value of every parameter of `other` whose name this list also has
    // (a snapshot put back after the SQL changed, or one query's values handed to another).
    void assignValues(const Params& other);

    // Iteration yields Param& (const Param& on a const list), in order.
    template <typename It, typename P>
    class Iterator {
      public:
        explicit Iterator(It it) : it_(it) {}
        P& operator*() const { return **it_; }
        P* operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

      private:
        It it_;
    };
    using iterator = Iterator<std::vector<std::unique_ptr<Param>>::iterator, Param>;
    using const_iterator =
        Iterator<std::vector<std::unique_ptr<Param>>::const_iterator, const Param>;
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

  private:
    std::vector<std::unique_ptr<Param>> items_;
};

}  // namespace data
