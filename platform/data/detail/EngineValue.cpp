/*
 * Turns dataset values into engine values for binding, chooses field types for result columns, and
 * scans SQL text for parameter names and blankness. toEngine() and declaredKind() switch over the
 * same field types and must be changed together: a Boolean, for one, is bound as an integer and
 * declared as an integer. fieldTypeOf() goes the other way, from the engine's column to a field
 * type. parameterNames() and isBlankStatement() both run on scanCode(), which keeps quotes and
 * comments out of their sight.
 */
#include "platform/data/detail/EngineValue.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/base/Text.h"
#include "platform/data/detail/Text.h"

namespace data::detail {

erpdb::Value toEngine(const Variant& v, FieldType type) {
    // Nulls leave here whatever the type, so the conversions below work on a value that is
    // present.
    if (v.isNullOrEmpty()) return erpdb::Value();
    switch (type) {
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            if (v.kind() == VariantKind::Text) return erpdb::Value(v.text());
            return erpdb::Value(v.toDateTime().days);
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Bcd:
            if (v.kind() == VariantKind::Text) return erpdb::Value(v.text());
            return erpdb::Value(v.toFloat());
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::LargeInt:
            if (v.kind() == VariantKind::Text) return erpdb::Value(v.text());
            return erpdb::Value(v.toInt64());
        case FieldType::Boolean:
            // The braces yield a 64-bit integer, so the flag reaches the engine as the Integer
            // that declaredKind() announces.
            return erpdb::Value(std::int64_t{v.toBoolean() ? 1 : 0});
        case FieldType::String:
        case FieldType::Memo:
            return erpdb::Value(v.toText());
        case FieldType::Blob:
            return erpdb::Value(erpdb::Blob{v.toBytes()});
        case FieldType::Unknown:
            break;
    }
    // Just Unknown arrives here, since the typed cases return: the value's own kind decides, and
    // kinds not listed, Text among them, bind as text.
    switch (v.kind()) {
        case VariantKind::Integer:
        case VariantKind::Int64:
            return erpdb::Value(v.toInt64());
        case VariantKind::Float:
        case VariantKind::Currency:
            return erpdb::Value(v.toFloat());
        case VariantKind::DateTime:
            return erpdb::Value(v.toDateTime().days);
        case VariantKind::Boolean:
            return erpdb::Value(std::int64_t{v.toBoolean() ? 1 : 0});
        case VariantKind::Blob:
            return erpdb::Value(erpdb::Blob{v.bytes()});
        default:
            return erpdb::Value(v.toText());
    }
}

erpdb::ColumnKind declaredKind(FieldType type) {
    switch (type) {
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            return erpdb::ColumnKind::Date;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::Bcd:
            return erpdb::ColumnKind::Decimal;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::LargeInt:
        case FieldType::Boolean:
            return erpdb::ColumnKind::Integer;
        case FieldType::String:
            return erpdb::ColumnKind::Text;
        case FieldType::Memo:
            return erpdb::ColumnKind::Clob;
        case FieldType::Blob:
            return erpdb::ColumnKind::Blob;
        case FieldType::Unknown:
            break;
    }
    return erpdb::ColumnKind::Unknown;
}

FieldType fieldTypeOf(const erpdb::ColumnType& column, const erpdb::Value* sample, int& size) {
    // Cleared first, so a caller reusing the variable gets a size from Text columns alone.
    size = 0;
    switch (column.kind) {
        case erpdb::ColumnKind::Integer:
            // The limits follow what the integer widths can hold: four digits (9999) fit 16 bits
            // and nine (999,999,999) fit 32, while five or ten digits may not. Precision 4 gives
            // SmallInt, 5 gives Integer, and 10 or an unstated 0 gives LargeInt.
            if (column.precision > 0 && column.precision <= 4) return FieldType::SmallInt;
            if (column.precision > 0 && column.precision <= 9) return FieldType::Integer;
            return FieldType::LargeInt;
        case erpdb::ColumnKind::Decimal:
            return FieldType::Float;
        case erpdb::ColumnKind::Text:
            size = column.size;
            return FieldType::String;
        case erpdb::ColumnKind::Date:
            return FieldType::DateTime;
        case erpdb::ColumnKind::Blob:
            return FieldType::Blob;
        case erpdb::ColumnKind::Clob:
            return FieldType::Memo;
        case erpdb::ColumnKind::Unknown:
            break;
    }
    // A column the engine leaves untyped (a routine call, a concatenation): its first value
    // decides, a number showing as Float as Oracle's NUMBER does.
    if (!sample) return FieldType::String;
    // A sample that is itself null falls to the default and gives String, as does having no
    // sample.
    switch (sample->type()) {
        case erpdb::ValueType::Integer:
        case erpdb::ValueType::Real:
            return FieldType::Float;
        case erpdb::ValueType::Blob:
            return FieldType::Blob;
        default:
            return FieldType::String;
    }
}

namespace {
bool nameChar(char c) {
    // The cast matters: isalnum() is undefined for negative values, which a plain char above 0x7F
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// Calls `visit(pos)` for every character outside quotes and comments.
template <typename F>
void scanCode(const std::string& sql, F visit) {
    // `visit` returns the position to go on from, which lets it consume a whole name at once; it
    // must be past the one it was given, or the loop never ends.
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote needs no case of its own: 'it''s' is skipped as two quoted texts
            // side by side. An unterminated one swallows the rest.
            const std::size_t end = sql.find(c, i + 1);
            i = end == std::string::npos ? sql.size() : end + 1;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t end = sql.find('\n', i);
            i = end == std::string::npos ? sql.size() : end + 1;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        } else {
            i = visit(i);
        }
    }
}
}  // namespace

std::vector<std::string> parameterNames(const std::string& sql) {
    std::vector<std::string> names;
    scanCode(sql, [&](std::size_t i) -> std::size_t {
        if (sql[i] != ':') return i + 1;
        // A colon that starts no name is stepped over. For "::" both colons go, so the second is
        // not taken as the start of a parameter.
        if (i + 1 >= sql.size() || sql[i + 1] == ':' || sql[i + 1] == '=' || !nameChar(sql[i + 1]))
            return i + (i + 1 < sql.size() && sql[i + 1] == ':' ? 2 : 1);
        // Reached with an odd run of colons: in ":::A" the first two are skipped as a pair, and
        // this stops the third from making A a parameter.
        if (i > 0 && sql[i - 1] == ':') return i + 1;
        std::size_t end = i + 1;
        while (end < sql.size() && nameChar(sql[end])) ++end;
        std::string name = base::asciiUpper(std::string_view(sql).substr(i + 1, end - i - 1));
        // Names are compared after upper-casing, so ":id" and ":ID" give one entry, at the place
        // of the first.
        bool seen = false;
        for (const auto& n : names) seen = seen || n == name;
        if (!seen) names.push_back(std::move(name));
        return end;
    });
    return names;
}

bool isBlankStatement(const std::string& sql) {
    bool blank = true;
    scanCode(sql, [&](std::size_t i) -> std::size_t {
        const char c = sql[i];
        if (!std::isspace(static_cast<unsigned char>(c)) && c != ';') blank = false;
        return i + 1;
    });
    // A quoted text or name makes the statement non-blank even though scanCode skipped it.
    return blank && sql.find_first_of("'\"") == std::string::npos;
}

}  // namespace data::detail
