/*
 * Stores a value of one of ten kinds in 16 bytes and converts, compares and prints it. The kind
 * decides how the payload bytes are read: numbers, dates, Booleans and short texts sit inline,
 * while long texts and blobs are heap buffers owned by one variant, so copying duplicates them and
 * moving hands them over. Most numeric conversions funnel through toFloat(), with separate cases
 * where a double would lose digits or a kind must be refused. Equality and ordering first group
 * kinds by rank() and look at the values when the ranks match.
 */
#include "platform/data/Variant.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/data/Error.h"
#include "platform/data/FormatSettings.h"

namespace data {
namespace {

// The value itself is shown just for texts; other kinds are named without it, which also keeps
// this from calling a conversion that could fail again.
[[noreturn]] void cannotConvert(const Variant& v, const char* target) {
    std::string shown;
    if (v.kind() == VariantKind::Text) {
        shown = " '";
        shown += v.text();
        shown += '\'';
    }
    throw Error(std::string("cannot convert ") + variantKindName(v.kind()) + shown + " to " +
                target);
}

// Round half to even, as the platform turns floats into integers.
double roundEven(double v) {
    // nearbyint follows the current rounding mode, which is to nearest even unless the program
    // changes it: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

std::int64_t checkedInt64(double v, const Variant& source, const char* target) {
    // The bound is 2^63 as a double. The lower end is allowed because -2^63 fits in an int64, the
    // upper end is not because 2^63 does not. The test comes before the cast, since casting a NaN
    // or an out-of-range double is undefined. Rounding cannot cross the limit afterwards: doubles
    // of that size are already whole.
    if (!std::isfinite(v) || v < -9.2233720368547758e18 || v >= 9.2233720368547758e18)
        cannotConvert(source, target);
    return static_cast<std::int64_t>(roundEven(v));
}

// Latin letters, ASCII and the Latin-1 block of UTF-8, folded to lower case.
int foldedCompare(std::string_view a, std::string_view b) {
    // Reads one character at s[i] and advances i by one byte, or by two for a pair led by 0xC3.
    // Other bytes are returned as they are, so texts outside these letters still compare byte by
    // byte.
    auto fold = [](std::string_view s, std::size_t& i) -> unsigned {
        unsigned char c = static_cast<unsigned char>(s[i++]);
        if (c >= 'A' && c <= 'Z') return c + 32u;
        if (c == 0xC3 && i < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[i++]);
            // Capitals lie 0x20 below their small letters here: 0xC3 0x89 (É) becomes 0xC3 0xA9
            // (é). 0x97 is the multiplication sign, which has no small form, and 0x9F (ß) is
            // already small.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) d = static_cast<unsigned char>(d + 0x20);
            return 0xC300u | d;
        }
        return c;
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned x = fold(a, i), y = fold(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    // One text is a prefix of the other here, and the shorter one sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Groups the kinds that can be compared with each other: 0 for no value, 1 for numbers, dates and
// Booleans, 2 for texts, 3 for blobs. The numbers are also the sort order between groups.
int rank(const Variant& v) {
    switch (v.kind()) {
        case VariantKind::Empty:
        case VariantKind::Null:
            return 0;
        case VariantKind::Text:
            return 2;
        case VariantKind::Blob:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

Currency Currency::fromDouble(double value) {
    // llround takes ties away from zero: 0.03125 scales to 312.5 and is stored as 313, and
    // -0.03125 as -313.
    return Currency{static_cast<std::int64_t>(std::llround(value * 10000.0))};
}

const char* variantKindName(VariantKind kind) {
    switch (kind) {
        case VariantKind::Empty:
            return "Empty";
        case VariantKind::Null:
            return "Null";
        case VariantKind::Integer:
            return "Integer";
        case VariantKind::Int64:
            return "Int64";
        case VariantKind::Float:
            return "Float";
        case VariantKind::Currency:
            return "Currency";
        case VariantKind::DateTime:
            return "DateTime";
        case VariantKind::Text:
            return "Text";
        case VariantKind::Boolean:
            return "Boolean";
        case VariantKind::Blob:
            return "Blob";
    }
    return "?";
}

// 14 payload bytes, the length byte and the kind byte make exactly 16. With the 8-byte alignment
// one more byte of state would grow it to 24.
static_assert(sizeof(Variant) == 16, "a variant is 16 bytes: the row cache holds millions");

Variant::Variant(std::string_view v) : kind_(VariantKind::Text) {
    // An inline length is 0 to 14, so it can never be mistaken for the kHeapText mark.
    if (v.size() <= sizeof data_) {
        std::memcpy(data_, v.data(), v.size());
        small_ = static_cast<std::uint8_t>(v.size());
        return;
    }
    // The length is kept in 32 bits, so it is checked before it is narrowed.
    if (v.size() > 0xFFFFFFFFu) throw Error("text longer than 4 GB");
    char* buffer = new char[v.size()];
    std::memcpy(buffer, v.data(), v.size());
    store(buffer);
    const auto size = static_cast<std::uint32_t>(v.size());
    // The pointer fills payload bytes 0 to 7 and the length bytes 8 to 11; text() reads them back
    // from the same places.
    std::memcpy(data_ + 8, &size, sizeof size);
    small_ = kHeapText;
}

Variant::Variant(Bytes v) : kind_(VariantKind::Blob) {
    // Even an empty blob gets a heap object, which bytes() and freeBuffer() rely on.
    store(new Bytes(std::move(v)));
}

// REQUIRES: this holds no buffer, as the payload is overwritten without freeing. Meant for
// construction: until the allocation succeeds the payload holds other's pointer, and a constructor
// that throws runs no destructor that would free it.
void Variant::copyFrom(const Variant& other) {
    std::memcpy(data_, other.data_, sizeof data_);
    small_ = other.small_;
    kind_ = other.kind_;
    if (kind_ == VariantKind::Text && small_ == kHeapText) {
        const std::string_view t = other.text();
        char* buffer = new char[t.size()];
        std::memcpy(buffer, t.data(), t.size());
        // Replaces just the pointer; the length copied with the payload stays valid.
        store(buffer);
    } else if (kind_ == VariantKind::Blob) {
        store(new Bytes(other.bytes()));
    }
}

// REQUIRES: the variant owns a buffer. release() checks that first, since an inline text's
// characters would otherwise be freed as a pointer. The kind is left for release() to reset.
void Variant::freeBuffer() noexcept {
    if (kind_ == VariantKind::Text)
        delete[] load<char*>();
    else
        delete load<Bytes*>();
}

Variant::Variant(const Variant& other) {
    copyFrom(other);
}

Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        // The copy is made before the old value is released, so a failed allocation leaves this
        // variant unchanged.
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant Variant::null() {
    Variant v;
    v.kind_ = VariantKind::Null;
    return v;
}

Variant Variant::blob(std::string_view bytes) {
    return Variant(Bytes(bytes.begin(), bytes.end()));
}

bool Variant::isNumeric() const {
    const auto k = kind();
    return k == VariantKind::Integer || k == VariantKind::Int64 || k == VariantKind::Float ||
           k == VariantKind::Currency;
}

std::string_view Variant::text() const {
    if (kind_ != VariantKind::Text) cannotConvert(*this, "Text");
    // The view of a short text points into the variant itself, so it ends with the object even if
    // the value is moved elsewhere.
    if (small_ != kHeapText) return std::string_view(reinterpret_cast<const char*>(data_), small_);
    std::uint32_t size = 0;
    std::memcpy(&size, data_ + 8, sizeof size);
    return std::string_view(load<char*>(), size);
}

const Bytes& Variant::bytes() const {
    if (kind_ != VariantKind::Blob) cannotConvert(*this, "Blob");
    return *load<Bytes*>();
}

std::string Variant::toText() const {
    switch (kind()) {
        case VariantKind::Empty:
        case VariantKind::Null:
            return {};
        case VariantKind::Integer:
            return std::to_string(load<std::int32_t>());
        case VariantKind::Int64:
            return std::to_string(load<std::int64_t>());
        case VariantKind::Float:
            return floatToText(load<double>());
        case VariantKind::Currency: {
            // Up to four decimals, trailing zeros dropped.
            return floatToText(Currency{load<std::int64_t>()}.toDouble());
        }
        case VariantKind::DateTime: {
            const auto& fs = formatSettings();
            const double days = DateTime{load<double>()}.days;
            // A fraction means a time of day: 1.25 shows 31/12/1899 with 06:00, while 1.0 shows
            // the date alone.
            const bool hasTime = days != std::floor(days);
            return formatDateTime(
                hasTime ? fs.shortDateFormat + " " + fs.longTimeFormat : fs.shortDateFormat,
                DateTime{days});
        }
        case VariantKind::Text:
            return std::string(text());
        case VariantKind::Boolean:
            return load<bool>() ? "True" : "False";
        case VariantKind::Blob: {
            const auto& b = bytes();
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

// The common path for the other numeric conversions. Empty counts as 0, but null and blobs reach
// the default case and throw.
double Variant::toFloat() const {
    switch (kind()) {
        case VariantKind::Empty:
            return 0.0;
        case VariantKind::Integer:
            return load<std::int32_t>();
        case VariantKind::Int64:
            return static_cast<double>(load<std::int64_t>());
        case VariantKind::Float:
            return load<double>();
        case VariantKind::Currency:
            return Currency{load<std::int64_t>()}.toDouble();
        case VariantKind::DateTime:
            return DateTime{load<double>()}.days;
        case VariantKind::Boolean:
            return load<bool>() ? 1.0 : 0.0;
        case VariantKind::Text: {
            double out = 0;
            if (!textToFloat(text(), out)) cannotConvert(*this, "Float");
            return out;
        }
        default:
            cannotConvert(*this, "Float");
    }
}

// Integers are returned directly rather than through toFloat(), because a double holds whole
// numbers exactly just up to 2^53.
std::int64_t Variant::toInt64() const {
    switch (kind()) {
        case VariantKind::Integer:
            return load<std::int32_t>();
        case VariantKind::Int64:
            return load<std::int64_t>();
        case VariantKind::Currency: {
            const auto scaled = Currency{load<std::int64_t>()}.scaled;
            // Ties go to even here too: a scaled 15000 (1.5) gives 2, and 25000 (2.5) also gives
            // 2.
            return checkedInt64(static_cast<double>(scaled) / 10000.0, *this, "Int64");
        }
        default:
            return checkedInt64(toFloat(), *this, "Int64");
    }
}

std::string Variant::toWholeNumberText() const {
    return formatFloat("0", toFloatOrZero());
}

std::int32_t Variant::toInteger() const {
    const std::int64_t v = toInt64();
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and passes, 2147483647.5
    // becomes 2147483648 and throws.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        cannotConvert(*this, "Integer");
    return static_cast<std::int32_t>(v);
}

Currency Variant::toCurrency() const {
    // A currency keeps its scaled integer untouched; other kinds pass through a double and are
    // rounded to four decimals.
    if (kind() == VariantKind::Currency) return Currency{load<std::int64_t>()};
    return Currency::fromDouble(toFloat());
}

DateTime Variant::toDateTime() const {
    switch (kind()) {
        case VariantKind::DateTime:
            return DateTime{load<double>()};
        case VariantKind::Text: {
            DateTime out;
            if (!textToDateTime(text(), out)) cannotConvert(*this, "DateTime");
            return out;
        }
        // Booleans are refused by name because toFloat() would accept them and turn True into day
        // 1.
        case VariantKind::Boolean:
        case VariantKind::Blob:
        case VariantKind::Null:
            cannotConvert(*this, "DateTime");
        default:
            // Numbers count as days, so 2.5 is 01/01/1900 at noon, and empty gives day 0.
            return DateTime{toFloat()};
    }
}

bool Variant::toBoolean() const {
    switch (kind()) {
        case VariantKind::Empty:
            return false;
        case VariantKind::Boolean:
            return load<bool>();
        case VariantKind::Text: {
            const auto& t = text();
            // Texts are matched as words, not parsed as numbers: "1" is true, but "2" throws
            // although the number 2 is true.
            if (t == "1") return true;
            if (t == "0") return false;
            std::string lower;
            for (char c : t) lower += static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
            if (lower == "true") return true;
            if (lower == "false") return false;
            cannotConvert(*this, "Boolean");
        }
        case VariantKind::Null:
        case VariantKind::Blob:
        // Listed so that a date is refused instead of being tested for non-zero days through
        // toFloat().
        case VariantKind::DateTime:
            cannotConvert(*this, "Boolean");
        default:
            return toFloat() != 0.0;
    }
}

// Empty gives no bytes, while null throws like the numeric kinds.
Bytes Variant::toBytes() const {
    switch (kind()) {
        case VariantKind::Empty:
            return {};
        case VariantKind::Blob:
            return bytes();
        case VariantKind::Text: {
            const auto& t = text();
            return Bytes(t.begin(), t.end());
        }
        default:
            cannotConvert(*this, "Blob");
    }
}

bool operator==(const Variant& a, const Variant& b) {
    // Null and empty are equal to each other and to nothing else.
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) return a.isNullOrEmpty() && b.isNullOrEmpty();
    const int ra = rank(a), rb = rank(b);
    // No conversion is tried across ranks, so the text '1' differs from the number 1, while True
    // equals 1.
    if (ra != rb) return false;
    if (ra == 1) {
        // Two integers are compared as int64 to stay exact beyond 2^53. Mixed kinds meet as
        // doubles: a currency of scaled 1000 equals the float 0.1.
        if ((a.kind() == VariantKind::Integer || a.kind() == VariantKind::Int64) &&
            (b.kind() == VariantKind::Integer || b.kind() == VariantKind::Int64))
            return a.toInt64() == b.toInt64();
        return a.toFloat() == b.toFloat();
    }
    if (ra == 2) return a.text() == b.text();
    return a.bytes() == b.bytes();
}

int compareVariants(const Variant& a, const Variant& b, bool caseInsensitive) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
        case 0:
            return 0;
        case 1: {
            const double x = a.toFloat(), y = b.toFloat();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case 2: {
            // Ignoring case, 'ABC' and 'abc' give 0 here although operator== calls them different.
            if (caseInsensitive) return foldedCompare(a.text(), b.text());
            const int c = a.text().compare(b.text());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        default: {
            const auto& x = a.bytes();
            const auto& y = b.bytes();
            // Blobs order byte by byte, and a blob that is a prefix of another comes first.
            if (x == y) return 0;
            return x < y ? -1 : 1;
        }
    }
}

std::string toDebugString(const Variant& v) {
    switch (v.kind()) {
        case VariantKind::Empty:
            return "Empty";
        case VariantKind::Null:
            return "Null";
        case VariantKind::Text: {
            std::string out(1, '\'');
            out += v.text();
            out += '\'';
            return out;
        }
        case VariantKind::DateTime: {
            std::string out(1, '#');
            // The time is printed even at midnight, unlike in toText(), so a date always shows its
            // full value.
            out += formatDateTime("dd/mm/yyyy hh:nn:ss", v.toDateTime());
            out += '#';
            return out;
        }
        case VariantKind::Blob: {
            std::string out = "blob(";
            out += std::to_string(v.bytes().size());
            out += ')';
            return out;
        }
        case VariantKind::Float: {
            char buf[40];
            // Prints up to 15 significant digits through the C library rather than the format
            // settings; the longest such number fits well within 40 characters.
            std::snprintf(buf, sizeof buf, "%.15g", v.toFloat());
            return buf;
        }
        default:
            return v.toText();
    }
}

}  // namespace data
