#pragma once
// Values and column kinds of the stand-in ERP database.
//
// A Value is what a statement binds and what a result column holds: null, a 64-bit integer, a
// double, a text (UTF-8) or a blob. Dates are doubles: days since 1899-12-30, the fraction being
// the time of day, so date arithmetic is plain arithmetic on the double.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace erpdb {

// Raw bytes of a BLOB value.
struct Blob {
    std::vector<std::uint8_t> bytes;
    bool operator==(const Blob&) const = default;
};

enum class ValueType { Null, Integer, Real, Text, Blob };

class Value;

// A value read without copying its text or blob: what Statement::view gives for a column of the
// current row, and Value::view for a Value. Does not own `bytes`: they stay valid as long as what
// they were read from (until the statement's next step() or reset(); while the Value is unchanged).
struct ValueView {
    ValueType type = ValueType::Null;
    std::int64_t integer = 0;  // type Integer
    double real = 0;           // type Real
    std::string_view bytes;    // type Text (UTF-8) or Blob

    // An owning copy.
    Value toValue() const;
};

class Value {
  public:
    // A default Value is null.
    Value() = default;
    Value(std::int64_t v) : data_(v) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(Blob v) : data_(std::move(v)) {}

    static Value null() { return Value(); }

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isNull() const { return type() == ValueType::Null; }
    bool isNumber() const { return type() == ValueType::Integer || type() == ValueType::Real; }

    // REQUIRES: type() is the named type. Throws std::bad_variant_access otherwise.
    std::int64_t integer() const { return std::get<std::int64_t>(data_); }
    double real() const { return std::get<double>(data_); }
    const std::string& text() const { return std::get<std::string>(data_); }
    const Blob& blob() const { return std::get<Blob>(data_); }

    // This value as a view; valid while this Value is alive and unchanged.
    ValueView view() const;
    // Takes the content of `view`, keeping this value's text storage when both are texts: for
    // readers that fill the same rows again from one run to the next.
    void assign(const ValueView& view);

    // Lenient readers for callers that know what they expect:
    // asInteger: an integer, a real truncated toward zero, a text parsed as a number ("12", "1.5"),
    //            0 for null, blobs and texts that are no number.
    // asDouble:  likewise as a double.
    // asText:    the text; numbers in their shortest exact form with '.' as decimal point
    //            ("12", "1.5", "0.1"); "" for null; the bytes of a blob as they are.
    std::int64_t asInteger() const;
    double asDouble() const;
    std::string asText() const;

    // Same type and same content (1 and 1.0 differ). Null equals null here.
    bool operator==(const Value&) const = default;

  private:
    std::variant<std::monostate, std::int64_t, double, std::string, Blob> data_;
};

// Debug and test output: NULL, 12, 1.5, 'text', x'0AFF'.
std::string toDebugString(const Value& v);

// What a declared column type means to the engine and to the dataset layer above it.
enum class ColumnKind {
    Unknown,  // no declared type (an expression of a query) or one the engine does not know
    Integer,  // NUMBER(p) / NUMBER(p,0) with p <= 18, INTEGER, SMALLINT, INT
    Decimal,  // NUMBER without precision, NUMBER(p,s) with s > 0 or p > 18, FLOAT, REAL
    Text,     // VARCHAR2(n), VARCHAR(n), NVARCHAR2(n), CHAR(n), NCHAR(n), TEXT
    Date,     // DATE, TIMESTAMP (stored as days since 1899-12-30)
    Blob,     // BLOB, RAW, LONG RAW
    Clob,     // CLOB, NCLOB, LONG
};

struct ColumnType {
    ColumnKind kind = ColumnKind::Unknown;
    int size = 0;       // characters of a Text column (CHAR without size: 1); 0 when not given
    int precision = 0;  // NUMBER(p,s): p; 0 when not given
    int scale = 0;      // NUMBER(p,s): s
    bool operator==(const ColumnType&) const = default;
};

// Reads a declared type as written in DDL ("NUMBER(5)", "varchar2(60 char)", "NUMBER(15, 2)",
// "DATE"). Never throws; an unknown or empty text gives ColumnKind::Unknown.
ColumnType columnTypeFromDeclared(std::string_view declared);

}  // namespace erpdb
