// Values of remotable types: simple values, exact decimals, date-times, enumeration values,
// arrays, byte streams, anyType values, XML documents and remotable objects.
//
// Ownership: every object has exactly one owner. A `Value` holding an object holds it in a
// std::unique_ptr, arrays hold their items by value, and `Value` and `RemotableObject` are
// move-only, so an object can sit in only one field or array at a time and freeing the top
// object of a tree frees each nested object exactly once. Replacing a value frees the one it
// replaces. XML documents are shared, reference-counted and read-only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/web/soap/Descriptors.h"

namespace web::soap {

class RemotableObject;
using ObjectPtr = std::unique_ptr<RemotableObject>;

// An xsd:decimal kept as its text, so that no digit is lost.
class Decimal {
  public:
    // A decimal from its XML text ([+-]digits[.digits] or [+-].digits, surrounding white space
    // removed), or nullopt when `text` is not one.
    static std::optional<Decimal> parse(std::string_view text);
    // Throws std::invalid_argument when `text` is not a decimal.
    explicit Decimal(std::string_view text);
    const std::string& text() const { return text_; }
    bool operator==(const Decimal&) const = default;

  private:
    Decimal() = default;
    std::string text_;
};

// An xsd:dateTime: date, time, the fraction of the second as written, and the zone.
struct DateTime {
    enum class Zone : std::uint8_t { Local, Utc, Offset };
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::string fraction;  // digits after the decimal point, as written; empty for none
    Zone zone = Zone::Local;
    int offsetMinutes = 0;  // when zone == Offset: east of UTC, e.g. -180 for -03:00

    // The date-time written as `text` ("2024-05-01T13:45:00.5-03:00"), or nullopt.
    static std::optional<DateTime> parse(std::string_view text);
    // The XML text; parse(text()) gives back an equal value.
    std::string text() const;
    bool operator==(const DateTime&) const = default;
};

// A value of an enumeration: its ordinal in declaration order.
struct EnumValue {
    const EnumDesc* type = nullptr;
    int ordinal = 0;
    // The value's identifier. REQUIRES: type set and ordinal in range.
    const std::string& name() const { return type->values.at(static_cast<std::size_t>(ordinal)); }
    bool operator==(const EnumValue&) const = default;
};

// The bytes of a base64Binary element (a byte stream).
struct Bytes {
    std::vector<std::uint8_t> data;
    bool operator==(const Bytes&) const = default;
};

// An anyType value: any simple value with its XML schema type name ("string", "int", ...;
// empty when the element carried no type).
struct AnyValue {
    std::string xsdType;
    std::string text;
    bool operator==(const AnyValue&) const = default;
};

// An element holding an XML document: the document element, serialised. Shared and read-only.
struct XmlDocumentRef {
    std::shared_ptr<const std::string> xml;
    bool operator==(const XmlDocumentRef& o) const {
        return (xml == nullptr) == (o.xml == nullptr) && (xml == nullptr || *xml == *o.xml);
    }
};

class Value;

// A dynamic array. Items are values of the array's item type; an empty array is a value.
struct Array {
    std::vector<Value> items;
};

// One value of any remotable type. The empty (monostate) value is "absent" (nil when written
// to a nillable element).
class Value {
  public:
    using Storage = std::variant<std::monostate, std::string, std::int32_t, std::int16_t,
                                 std::uint8_t, std::int64_t, double, bool, Decimal, DateTime,
                                 EnumValue, ObjectPtr, Array, Bytes, AnyValue, XmlDocumentRef>;

    Value() = default;
    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Value> &&
             std::is_constructible_v<Storage, T&&>) Value(T&& v)
        : data_(std::forward<T>(v)) {}  // NOLINT: implicit on purpose
    Value(Value&&) noexcept = default;
    Value& operator=(Value&&) noexcept = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
    ~Value();

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&data_);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&data_);
    }
    // REQUIRES: the value holds a T (else throws std::bad_variant_access).
    template <class T>
    const T& get() const {
        return std::get<T>(data_);
    }
    template <class T>
    T& get() {
        return std::get<T>(data_);
    }
    const Storage& storage() const { return data_; }
    Storage& storage() { return data_; }

    // True when the value may be stored in an element of type `type`: the empty value always,
    // objects of the declared class or a class derived from it, arrays whose items fit the item
    // type, enumeration values of that enumeration with an ordinal in range.
    bool fits(const TypeRef& type) const;

    // Deep structural equality (objects by class, specified flags and values).
    bool equals(const Value& other) const;

  private:
    Storage data_;
};

// An instance of a described remotable class: one slot per property (inherited ones first),
// each with its value and, for an optional element, its specified flag.
class RemotableObject {
  public:
    // REQUIRES: `type` is linked and outlives the object. Every slot starts empty and
    // unspecified.
    explicit RemotableObject(const ClassDesc& type);
    RemotableObject(const RemotableObject&) = delete;
    RemotableObject& operator=(const RemotableObject&) = delete;
    RemotableObject(RemotableObject&&) noexcept = default;
    RemotableObject& operator=(RemotableObject&&) noexcept = default;
    ~RemotableObject();

    // A new empty object of `type`.
    static ObjectPtr make(const ClassDesc& type) { return std::make_unique<RemotableObject>(type); }

    const ClassDesc& type() const { return *type_; }
    std::size_t size() const { return slots_.size(); }
    const PropDesc& prop(std::size_t index) const { return type_->allProps()[index]; }

    // The value of property `name` (absent: the empty value).
    // Throws std::out_of_range for a property the class does not have.
    const Value& get(std::string_view name) const;
    const Value& get(std::size_t index) const { return slots_.at(index).value; }
    Value& getMutable(std::string_view name);

    // Stores `value` (freeing the value it replaces) and, for an optional element, sets its
    // specified flag, even when the value is zero, empty or absent.
    // Throws std::out_of_range for an unknown property and std::invalid_argument when the value
    // does not fit the property's type.
    void set(std::string_view name, Value value);
    void set(std::size_t index, Value value);
    // Moves the value out of property `name`, leaving it empty; the specified flag is kept.
    Value take(std::string_view name);
    // Empties property `name` and clears its specified flag, so that it is no longer written.
    void unset(std::string_view name);

    // Whether the element is written: the specified flag for an optional element, always true
    // for the others.
    bool isSpecified(std::string_view name) const;
    bool isSpecified(std::size_t index) const;

    bool equals(const RemotableObject& other) const;

  private:
    struct Slot {
        Value value;
        bool specified = false;
    };
    std::size_t indexOf(std::string_view name) const;

    const ClassDesc* type_;
    std::vector<Slot> slots_;
};

}  // namespace web::soap
