#pragma once
// Conversions between the dataset layer's values and the engine's.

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
// read without a copy; its bytes are copied into the variant).
Variant fromEngine(const erpdb::ValueView& v, FieldType type);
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
