#pragma once
// Conversions between the dataset layer's values and the engine's.

#include <limits>
#include <string>

#include "platform/data/Field.h"
#include "platform/data/Variant.h"
#include "platform/erpdb/Value.h"

namespace data::detail {

// The engine value that binds `v` as a parameter or field of `type` (Unknown: by the value's
// own kind). Dates bind as days; Booleans as 1/0; texts bound to numeric types stay texts (the
// engine converts them under the session's NLS settings).
erpdb::Value toEngine(const Variant& v, FieldType type);

// The type a parameter of `type` declares to the engine, as an Oracle client declares a bind's
// type; a result column that is the parameter (":DATA DATA") is typed by it.
erpdb::ColumnKind declaredKind(FieldType type);

// The variant a field of `type` holds for an engine value (a view: a column of the current row
// read without a copy; its bytes are copied into the variant). Inline: a query reads every value
// of every row through it.
inline Variant fromEngine(const erpdb::ValueView& v, FieldType type) {
    switch (v.type) {
        case erpdb::ValueType::Null:
            return Variant::null();
        case erpdb::ValueType::Blob: {
            if (type == FieldType::String || type == FieldType::Memo) return Variant(v.bytes);
            const auto* p = reinterpret_cast<const std::uint8_t*>(v.bytes.data());
            return Variant(Bytes(p, p + v.bytes.size()));
        }
        case erpdb::ValueType::Text:
            if (type == FieldType::Blob) return Variant::blob(v.bytes);
            return Variant(v.bytes);
        case erpdb::ValueType::Integer:
        case erpdb::ValueType::Real:
            break;
    }
    const bool isInt = v.type == erpdb::ValueType::Integer;
    const double number = isInt ? static_cast<double>(v.integer) : v.real;
    switch (type) {
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            return Variant(DateTime{number});
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
            if (isInt) return Variant(static_cast<int>(v.integer));
            return Variant(v.real);
        case FieldType::LargeInt:
            if (isInt) return Variant(v.integer);
            return Variant(v.real);
        case FieldType::Currency:
            return Variant(Currency::fromDouble(number));
        case FieldType::Boolean:
            return Variant(number != 0.0);
        case FieldType::String:
        case FieldType::Memo:
            return Variant(v.toValue().asText());
        case FieldType::Unknown:
            if (isInt) {
                const auto i = v.integer;
                if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                    return Variant(static_cast<int>(i));
                return Variant(i);
            }
            return Variant(v.real);
        default:
            return Variant(number);
    }
}
inline Variant fromEngine(const erpdb::Value& v, FieldType type) {
    return fromEngine(v.view(), type);
}

// The field type of a result column; `sample` (may be null) decides for columns the engine
// leaves untyped. `size` receives the text size.
FieldType fieldTypeOf(const erpdb::ColumnType& column, const erpdb::Value* sample, int& size);

// Parameter names of an Oracle statement in order of first use, upper-case, without ':'
// (":1" is "1"); quotes, quoted names, comments, "::" and ":=" are skipped.
std::vector<std::string> parameterNames(const std::string& sql);

// True when the statement holds nothing but blanks, comments and ';'.
bool isBlankStatement(const std::string& sql);

}  // namespace data::detail
