/*
 * Converts database values between their forms: the owning Value and the borrowing ValueView, then
 * integer, double, text and a debug notation. The numeric conversions report no failure: null,
 * blobs and unreadable text give 0. Text becomes an integer by way of asDouble(), so both share
 * one parser. Separately, columnTypeFromDeclared() reads a column's declared type by its first
 * word and the sizes in its parentheses.
 */
#include "platform/erpdb/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace erpdb {
namespace {

// Parses the whole text (surrounding blanks allowed) as a number with '.' as decimal point.
bool parseNumber(const std::string& s, double& out) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    if (b == e) return false;
    const char* first = s.data() + b;
    // std::from_chars takes a leading minus but not a plus, so the plus is stepped over here.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, s.data() + e, out);
    // The number must reach the end of the text: "12abc" and "1,5" are refused, and so is "1e999",
    // which is out of range.
    return ec == std::errc() && ptr == s.data() + e;
}

}  // namespace

Value ValueView::toValue() const {
    switch (type) {
        case ValueType::Integer:
            return Value(integer);
        case ValueType::Real:
            return Value(real);
        case ValueType::Text:
            return Value(std::string(bytes));
        case ValueType::Blob: {
            const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
            return Value(Blob{std::vector<std::uint8_t>(p, p + bytes.size())});
        }
        case ValueType::Null:
            break;
    }
    return Value();
}

// Text assigned over text reuses the string's buffer, which spares an allocation when one Value
// receives row after row.
void Value::assign(const ValueView& view) {
    if (view.type == ValueType::Text) {
        if (auto* text = std::get_if<std::string>(&data_)) {
            text->assign(view.bytes);
            return;
        }
    }
    *this = view.toValue();
}

// Text and blob bytes are borrowed, not copied: the view holds only while this Value lives and is
// unchanged.
ValueView Value::view() const {
    switch (type()) {
        case ValueType::Integer:
            return {ValueType::Integer, integer(), 0, {}};
        case ValueType::Real:
            return {ValueType::Real, 0, real(), {}};
        case ValueType::Text:
            return {ValueType::Text, 0, 0, text()};
        case ValueType::Blob: {
            const auto& b = blob().bytes;
            return {ValueType::Blob, 0, 0,
                    std::string_view(reinterpret_cast<const char*>(b.data()), b.size())};
        }
        case ValueType::Null:
            break;
    }
    return {};
}

std::int64_t Value::asInteger() const {
    switch (type()) {
        case ValueType::Integer:
            return integer();
        case ValueType::Real: {
            double d = std::trunc(real());
            // Casting a double outside the 64-bit range is undefined, so such values give 0, as do
            // NaN and infinity. The bounds differ because 2^63 is one past the largest integer
            // while -2^63 still fits.
            if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
                return 0;
            return static_cast<std::int64_t>(d);
        }
        case ValueType::Text:
            // "12.7" becomes 12.7 and then, cut toward zero by the Real case, 12.
            return Value(asDouble()).asInteger();
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type()) {
        case ValueType::Integer:
            return static_cast<double>(integer());
        case ValueType::Real:
            return real();
        case ValueType::Text: {
            double d = 0;
            return parseNumber(text(), d) ? d : 0.0;
        }
        default:
            return 0.0;
    }
}

std::string Value::asText() const {
    switch (type()) {
        case ValueType::Null:
            return {};
        case ValueType::Integer:
            return std::to_string(integer());
        case ValueType::Real: {
            double d = real();
            // Whole numbers below 1e15 print as plain digits: 1000000.0 gives "1000000", where
            // std::to_chars would choose the shorter "1e+06". Negative zero comes out as "0".
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<std::int64_t>(d));
            }
            char buf[64];
            // Without a format or precision this writes the shortest text that reads back as the
            // same double, with '.' as decimal point in any locale.
            auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, d);
            return ec == std::errc() ? std::string(buf, ptr) : std::string();
        }
        case ValueType::Text:
            return text();
        case ValueType::Blob:
            return std::string(blob().bytes.begin(), blob().bytes.end());
    }
    return {};
}

// Meant for reading, not as an SQL literal: quotes inside a text are left as they are.
std::string toDebugString(const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            return "NULL";
        case ValueType::Integer:
        case ValueType::Real:
            return v.asText();
        case ValueType::Text:
            return "'" + v.text() + "'";
        case ValueType::Blob: {
            static const char* hex = "0123456789ABCDEF";
            std::string s = "x'";
            for (auto b : v.blob().bytes) {
                // High half first: the byte 31 is written as "1F".
                s += hex[b >> 4];
                s += hex[b & 15];
            }
            return s + "'";
        }
    }
    return {};
}

namespace {

// Takes the leading letters, digits and underscores and stops at anything else: "number(15,2)"
// gives "NUMBER" and "LONG RAW" gives "LONG".
std::string upperWord(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else {
            break;
        }
    }
    return out;
}

// The numbers inside the first "( ... )" of a declared type: "NUMBER(15, 2)" gives {15, 2}.
std::vector<int> sizesOf(std::string_view s) {
    std::vector<int> out;
    auto open = s.find('(');
    if (open == std::string_view::npos) return out;
    // -1 means no digit seen since the last comma, which tells an empty place from a written 0: "(
    // )" gives no sizes, while "(,2)" gives {0, 2}.
    int current = -1;
    for (std::size_t i = open + 1; i < s.size() && s[i] != ')'; ++i) {
        char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            current = (current < 0 ? 0 : current) * 10 + (c - '0');
            // Capped after each digit, so the multiplication by ten cannot overflow however long
            // the number is.
            if (current > 1000000) current = 1000000;
        } else if (c == ',') {
            out.push_back(current < 0 ? 0 : current);
            current = -1;
        }
    }
    if (current >= 0) out.push_back(current);
    return out;
}

}  // namespace

ColumnType columnTypeFromDeclared(std::string_view declared) {
    std::size_t b = 0;
    while (b < declared.size() && std::isspace(static_cast<unsigned char>(declared[b]))) ++b;
    // Leading blanks must go first: upperWord() would stop at them and return an empty word, and
    // the LONG case counts its four letters from the start.
    declared.remove_prefix(b);
    std::string word = upperWord(declared);
    std::vector<int> sizes = sizesOf(declared);
    ColumnType t;
    if (word == "NUMBER" || word == "NUMERIC" || word == "DECIMAL") {
        t.precision = sizes.empty() ? 0 : sizes[0];
        t.scale = sizes.size() > 1 ? sizes[1] : 0;
        // Eighteen digits always fit a 64-bit integer, nineteen may not. So NUMBER(10) is Integer,
        // while NUMBER(19), NUMBER(15, 2) and a bare NUMBER are Decimal.
        bool integral = !sizes.empty() && t.scale == 0 && t.precision > 0 && t.precision <= 18;
        t.kind = integral ? ColumnKind::Integer : ColumnKind::Decimal;
    } else if (word == "INTEGER" || word == "INT" || word == "SMALLINT" || word == "BIGINT") {
        t.kind = ColumnKind::Integer;
    } else if (word == "FLOAT" || word == "REAL" || word == "DOUBLE" || word == "BINARY_DOUBLE") {
        // Only the first word is compared, so DOUBLE PRECISION is matched here as DOUBLE.
        t.kind = ColumnKind::Decimal;
    } else if (word == "VARCHAR2" || word == "VARCHAR" || word == "NVARCHAR2" || word == "CHAR" ||
               word == "NCHAR" || word == "TEXT" || word == "CHARACTER") {
        t.kind = ColumnKind::Text;
        // CHAR and NCHAR without a length hold one character; for the other text types 0 stands
        // for no declared length.
        t.size = sizes.empty() ? ((word == "CHAR" || word == "NCHAR") ? 1 : 0) : sizes[0];
    } else if (word == "DATE" || word == "TIMESTAMP" || word == "DATETIME") {
        t.kind = ColumnKind::Date;
    } else if (word == "BLOB" || word == "RAW" || word == "BFILE") {
        t.kind = ColumnKind::Blob;
    } else if (word == "LONG") {
        // LONG alone is long text but LONG RAW is binary, so the word after it decides.
        std::string_view rest = declared.substr(4);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
            rest.remove_prefix(1);
        t.kind = upperWord(rest) == "RAW" ? ColumnKind::Blob : ColumnKind::Clob;
    } else if (word == "CLOB" || word == "NCLOB") {
        t.kind = ColumnKind::Clob;
    }
    // An unrecognized or empty declaration matches no branch and returns the ColumnType with its
    // defaults.
    return t;
}

}  // namespace erpdb
