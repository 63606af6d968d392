#pragma once
// The dynamically typed value of the dataset model: what a field holds, what a parameter binds,
// what locate and lookup compare. A Variant is empty (never assigned), null (assigned "no value")
// or one of the typed kinds below. Date-times are days since 1899-12-30 with the time of day as
// the fraction (the engine's stored form), so date arithmetic is plain arithmetic.
//
// Conversions follow the library's format settings (FormatSettings.h): dates as "dd/mm/yyyy",
// numbers with the settings' decimal separator. A conversion that cannot be made throws
// data::Error naming both kinds ("cannot convert Text 'abc' to Integer").

#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// A fixed-point amount with four decimals (the platform's currency type).
struct Currency {
    std::int64_t scaled = 0;  // value * 10000

    // Rounds half away from zero to four decimals.
    static Currency fromDouble(double value);
    double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
    auto operator<=>(const Currency&) const = default;
};

// A date-time: days since 1899-12-30 00:00, the fraction being the time of day.
struct DateTime {
    double days = 0.0;
    auto operator<=>(const DateTime&) const = default;
};

using Bytes = std::vector<std::uint8_t>;

enum class VariantKind : std::uint8_t {
    Empty,
    Null,
    Integer,
    Int64,
    Float,
    Currency,
    DateTime,
    Text,
    Boolean,
    Blob
};

// "Empty", "Null", "Integer", ... as used in error texts.
const char* variantKindName(VariantKind kind);

class Variant {
  public:
    // Empty.
    Variant() = default;
    // The number constructors are inline: a query builds one for every number it reads.
    Variant(int v) : kind_(VariantKind::Integer) { store(std::int32_t{v}); }
    Variant(std::int64_t v) : kind_(VariantKind::Int64) { store(v); }
    Variant(double v) : kind_(VariantKind::Float) { store(v); }
    Variant(Currency v) : kind_(VariantKind::Currency) { store(v.scaled); }
    Variant(DateTime v) : kind_(VariantKind::DateTime) { store(v.days); }
    Variant(bool v) : kind_(VariantKind::Boolean) { store(v); }
    Variant(const std::string& v) : Variant(std::string_view(v)) {}
    Variant(std::string_view v);
    Variant(const char* v) : Variant(std::string_view(v)) {}
    Variant(Bytes v);

    Variant(const Variant& other);
    Variant& operator=(const Variant& other);
    // Moves are inline: the row cache moves a variant for every value it reads.
    Variant(Variant&& other) noexcept { takeFrom(other); }
    Variant& operator=(Variant&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~Variant() { release(); }

    static Variant null();
    // A Blob variant holding the bytes of `text` as they are.
    static Variant blob(std::string_view bytes);

    VariantKind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == VariantKind::Empty; }
    bool isNull() const { return kind_ == VariantKind::Null; }
    // Empty or null: "no value".
    bool isNullOrEmpty() const { return kind_ == VariantKind::Empty || kind_ == VariantKind::Null; }
    bool isNumeric() const;  // Integer, Int64, Float or Currency

    // Conversions. Each throws data::Error when the value cannot be converted: null never
    // converts to a number, date or Boolean; a text converts when it reads as one under the
    // library's format settings. Empty converts to 0 / "" / false.
    // toText: null and empty give ""; numbers as the shortest text that reads back (decimal
    // separator of the settings); dates "dd/mm/yyyy", with " hh:nn:ss" when the time is not
    // midnight; Booleans "True"/"False"; blobs their bytes.
    std::string toText() const;
    std::int32_t toInteger() const;  // floats round half to even; out of range throws
    std::int64_t toInt64() const;
    double toFloat() const;
    Currency toCurrency() const;
    DateTime toDateTime() const;  // a text reads as "dd/mm/yyyy[ hh:nn[:ss]]"
    bool toBoolean() const;       // numbers: non-zero; text: "True"/"False" (any case), "1"/"0"
    Bytes toBytes() const;        // text: its bytes; blob: itself; others throw

    // The conversions the screens make where "no value" counts as nothing. Null and empty give 0;
    // any other value converts as above (a text that reads as no number still throws). For text,
    // toText already gives "" for null and empty.
    double toFloatOrZero() const { return isNullOrEmpty() ? 0.0 : toFloat(); }
    std::int32_t toIntegerOrZero() const {
        return isNullOrEmpty() ? 0 : toInteger();
    }  // half to even
    // The number rounded half away from zero and written as a whole number ("3" for 2.5, "-3"
    // for -2.5; null and empty "0"), the form in which a code is written into a statement's text.
    // Unlike toIntegerOrZero it rounds a tie away from zero.
    std::string toWholeNumberText() const;

    // Accessors without conversion. REQUIRES: kind() is the named kind; throws data::Error
    // otherwise. The view and the reference are valid while this variant is unchanged.
    std::string_view text() const;
    const Bytes& bytes() const;

    // Equality as the dataset model compares values (locate, "changed" tests): null equals null,
    // numbers compare by value across kinds, a date equals a number of the same days, texts
    // compare exactly. Values of kinds that do not compare are unequal.
    friend bool operator==(const Variant& a, const Variant& b);

  private:
    // 16 bytes: numbers in the first 8 payload bytes; a text of up to 14 bytes inline; a longer
    // text as an owned buffer (pointer + 32-bit length); a blob as an owned Bytes.
    static constexpr std::uint8_t kHeapText = 0xFF;
    template <typename T>
    T load() const {
        T v;
        std::memcpy(&v, data_, sizeof v);
        return v;
    }
    template <typename T>
    void store(T v) {
        std::memcpy(data_, &v, sizeof v);
    }
    void copyFrom(const Variant& other);
    // Takes over other's value (and buffer); other becomes empty. REQUIRES: this holds no buffer.
    void takeFrom(Variant& other) noexcept {
        std::memcpy(data_, other.data_, sizeof data_);
        small_ = other.small_;
        kind_ = other.kind_;
        other.kind_ = VariantKind::Empty;
        other.small_ = 0;
    }
    // Frees an owned buffer (a long text or a blob) and leaves the variant empty.
    void release() noexcept {
        if ((kind_ == VariantKind::Text && small_ == kHeapText) || kind_ == VariantKind::Blob)
            freeBuffer();
        kind_ = VariantKind::Empty;
        small_ = 0;
    }
    void freeBuffer() noexcept;

    alignas(8) unsigned char data_[14] = {};
    std::uint8_t small_ = 0;  // inline text length, or kHeapText
    VariantKind kind_ = VariantKind::Empty;
};

// Orders two values for sorting and locate: null and empty first, then numbers (and dates) by
// value, then texts (case-insensitively for ASCII and Latin-1 letters when `caseInsensitive`).
// Returns <0, 0 or >0. Values of kinds that do not compare order by kind.
int compareVariants(const Variant& a, const Variant& b, bool caseInsensitive = false);

// Debug and test output: Null, Empty, 12, 1.5, 'text', #dd/mm/yyyy hh:nn:ss#, True, blob(3).
std::string toDebugString(const Variant& v);

}  // namespace data
