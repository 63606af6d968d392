/*
 * Parses, prints, checks and compares the values that remotable objects carry. The text parsers
 * trim white space, then accept the whole text or return nullopt. RemotableObject::set() asks
 * Value::fits() whether the held alternative suits the declared type, a check that descends into
 * array items. Comparison walks the whole tree: Value::equals() hands nested objects to
 * RemotableObject::equals(), which calls it back for the slots.
 */
#include "platform/web/soap/Values.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace web::soap {

namespace {

// The casts to unsigned char matter: std::isspace is undefined for a negative char, which bytes
// above 0x7F can be.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// True for an empty view as well, so callers that need at least one digit must check that
// themselves.
bool allDigits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Reads exactly `width` digits at `pos`; advances pos.
bool readNumber(std::string_view s, std::size_t& pos, std::size_t width, int& out) {
    // On failure neither `pos` nor `out` is changed. The from_chars result is not examined, so
    // callers must keep `width` small enough for an int.
    if (pos + width > s.size() || !allDigits(s.substr(pos, width))) return false;
    std::from_chars(s.data() + pos, s.data() + pos + width, out);
    pos += width;
    return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `month` must be 1 to 12, as it indexes the table. February 2000 gives 29, while 1900, divisible
// by 100 but not by 400, gives 28.
int daysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

bool itemsFit(const Array& a, const TypeRef& item) {
    for (const Value& v : a.items) {
        // fits() accepts the empty value for every type, so empty items are refused here unless
        // the item type is a class or anyType: an array of Int with one empty item does not fit.
        if (v.isNull() && item.kind != ValueKind::Class && item.kind != ValueKind::AnyType) {
            return false;
        }
        if (!v.fits(item)) return false;
    }
    return true;
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::string_view t = trim(text);
    std::string_view digits = t;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    const std::size_t dot = digits.find('.');
    std::string_view whole = digits.substr(0, dot);
    std::string_view frac =
        dot == std::string_view::npos ? std::string_view{} : digits.substr(dot + 1);
    // One side of the point may be empty, as in ".5" or "5.", but not both, which refuses "", "+"
    // and ".".
    if (whole.empty() && frac.empty()) return std::nullopt;
    if (!allDigits(whole) || !allDigits(frac)) return std::nullopt;
    Decimal d;
    // The text is kept as written apart from outer white space, and equality compares that text,
    // so "1.0" and "1.00" are different decimals.
    d.text_ = t;
    return d;
}

Decimal::Decimal(std::string_view text) {
    auto d = parse(text);
    if (!d) throw std::invalid_argument("not a decimal: \"" + std::string(text) + "\"");
    text_ = std::move(d->text_);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    std::string_view s = trim(text);
    DateTime d;
    std::size_t pos = 0;
    bool negative = false;
    if (!s.empty() && s[0] == '-') {
        negative = true;
        ++pos;
    }
    std::size_t yearEnd = pos;
    while (yearEnd < s.size() && std::isdigit(static_cast<unsigned char>(s[yearEnd]))) ++yearEnd;
    // Nine digits is the most that surely fits an int: 999999999 is below 2147483647, while ten
    // digits could overflow.
    if (yearEnd - pos < 4 || yearEnd - pos > 9) return std::nullopt;
    if (!readNumber(s, pos, yearEnd - pos, d.year)) return std::nullopt;
    if (negative) d.year = -d.year;
    if (!expect(s, pos, '-') || !readNumber(s, pos, 2, d.month) || !expect(s, pos, '-') ||
        !readNumber(s, pos, 2, d.day) || !expect(s, pos, 'T') || !readNumber(s, pos, 2, d.hour) ||
        !expect(s, pos, ':') || !readNumber(s, pos, 2, d.minute) || !expect(s, pos, ':') ||
        !readNumber(s, pos, 2, d.second)) {
        return std::nullopt;
    }
    if (pos < s.size() && s[pos] == '.') {
        const std::size_t begin = ++pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) ++pos;
        if (pos == begin) return std::nullopt;
        // Kept as digits, not as a number, so "50" stays distinct from "5" and is printed back
        // unchanged.
        d.fraction = std::string(s.substr(begin, pos - begin));
    }
    // With no zone text the zone stays Local. Any other character here is left unread and makes
    // the end-of-text check below fail.
    if (pos < s.size()) {
        if (s[pos] == 'Z') {
            d.zone = Zone::Utc;
            ++pos;
        } else if (s[pos] == '+' || s[pos] == '-') {
            const int sign = s[pos] == '-' ? -1 : 1;
            ++pos;
            int hh = 0;
            int mm = 0;
            if (!readNumber(s, pos, 2, hh) || !expect(s, pos, ':') || !readNumber(s, pos, 2, mm) ||
                hh > 14 || mm > 59) {
                return std::nullopt;
            }
            d.zone = Zone::Offset;
            // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
            d.offsetMinutes = sign * (hh * 60 + mm);
        }
    }
    if (pos != s.size()) return std::nullopt;
    // The month is tested before daysIn() is called, which keeps its table index in range.
    if (d.year == 0 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysIn(d.year, d.month)) {
        return std::nullopt;
    }
    // Hour 24 is accepted only as exact midnight, so "24:00:00.000" passes and "24:00:00.1" does
    // not. The fields stay as written, without rolling over to the next day.
    const bool endOfDay = d.hour == 24 && d.minute == 0 && d.second == 0 &&
                          d.fraction.find_first_not_of('0') == std::string::npos;
    if ((d.hour > 23 && !endOfDay) || d.minute > 59 || d.second > 59) return std::nullopt;
    return d;
}

std::string DateTime::text() const {
    char buf[64];
    // The sign is printed apart because %04d counts a minus in its width: -44 would come out as
    // "-044" instead of "-0044".
    const int y = year < 0 ? -year : year;
    std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02dT%02d:%02d:%02d", year < 0 ? "-" : "", y, month,
                  day, hour, minute, second);
    std::string out = buf;
    if (!fraction.empty()) out += "." + fraction;
    if (zone == Zone::Utc) {
        out += "Z";
    } else if (zone == Zone::Offset) {
        // The sign is dropped before dividing, since both quotient and remainder of a negative
        // number can be negative: -210 becomes 210, then 3 and 30, printed as "-03:30".
        const int m = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', m / 60,
                      m % 60);
        out += buf;
    }
    return out;
}

// Defined here, where RemotableObject is a complete type, as std::unique_ptr requires for deleting
// one.
Value::~Value() = default;

// The held alternative must match the kind exactly, with no numeric conversion: an std::int32_t
// does not fit a Long property.
bool Value::fits(const TypeRef& type) const {
    if (isNull()) return true;
    switch (type.kind) {
        case ValueKind::None:
            return false;
        case ValueKind::String:
            return as<std::string>() != nullptr;
        case ValueKind::Int:
            return as<std::int32_t>() != nullptr;
        case ValueKind::Short:
            return as<std::int16_t>() != nullptr;
        case ValueKind::UnsignedByte:
            return as<std::uint8_t>() != nullptr;
        case ValueKind::Long:
            return as<std::int64_t>() != nullptr;
        case ValueKind::Double:
            return as<double>() != nullptr;
        case ValueKind::Boolean:
            return as<bool>() != nullptr;
        case ValueKind::AnyType:
            return as<AnyValue>() != nullptr;
        case ValueKind::DateTime:
            return as<DateTime>() != nullptr;
        case ValueKind::Decimal:
            return as<Decimal>() != nullptr;
        case ValueKind::Base64:
            return as<Bytes>() != nullptr;
        case ValueKind::XmlDocument:
            return as<XmlDocumentRef>() != nullptr;
        case ValueKind::Enum: {
            const EnumValue* e = as<EnumValue>();
            // The enumeration is matched by descriptor address, and one with three values takes
            // the ordinals 0 to 2.
            return e != nullptr && e->type == type.enumDesc() && e->ordinal >= 0 &&
                   static_cast<std::size_t>(e->ordinal) < e->type->values.size();
        }
        case ValueKind::Class: {
            const ObjectPtr* o = as<ObjectPtr>();
            // A null ObjectPtr fits any class although isNull() is false for it; equals() tells it
            // apart from the empty value.
            return o != nullptr && (*o == nullptr || (*o)->type().derivesFrom(*type.classDesc()));
        }
        case ValueKind::Array: {
            const ArrayDesc* a = type.arrayDesc();
            // A byte stream is held as Bytes, so an Array of single byte values does not fit such
            // a type.
            if (a->isByteStream()) return as<Bytes>() != nullptr;
            const Array* arr = as<Array>();
            return arr != nullptr && itemsFit(*arr, a->item);
        }
    }
    return false;
}

bool Value::equals(const Value& other) const {
    // Different alternatives are never equal, even for the same number, and the std::get calls
    // below rely on both sides holding the same one.
    if (data_.index() != other.data_.index()) return false;
    if (const ObjectPtr* o = as<ObjectPtr>()) {
        const ObjectPtr& p = other.get<ObjectPtr>();
        if (*o == nullptr || p == nullptr) return *o == nullptr && p == nullptr;
        return (*o)->equals(*p);
    }
    if (const Array* a = as<Array>()) {
        const Array& b = other.get<Array>();
        if (a->items.size() != b.items.size()) return false;
        for (std::size_t i = 0; i < a->items.size(); ++i) {
            if (!a->items[i].equals(b.items[i])) return false;
        }
        return true;
    }
    return std::visit(
        [&](const auto& mine) -> bool {
            using T = std::decay_t<decltype(mine)>;
            // std::visit instantiates this lambda for every alternative, and Array has no
            // operator==, so this branch is needed for it to compile.
            if constexpr (std::is_same_v<T, ObjectPtr> || std::is_same_v<T, Array>) {
                return false;  // handled above
            } else if constexpr (std::is_same_v<T, double>) {
                const double theirs = std::get<double>(other.data_);
                // Only NaN differs from itself, so two NaNs count as equal here and a value always
                // equals itself.
                return mine == theirs || (mine != mine && theirs != theirs);
            } else {
                return mine == std::get<T>(other.data_);
            }
        },
        data_);
}

// Slots are created once, one for each entry of allProps(), so a property's index is also its
// slot's index.
RemotableObject::RemotableObject(const ClassDesc& type)
    : type_(&type), slots_(type.allProps().size()) {}

RemotableObject::~RemotableObject() = default;

std::size_t RemotableObject::indexOf(std::string_view name) const {
    const int i = type_->propIndex(name);
    if (i < 0) {
        throw std::out_of_range("class " + type_->name + " has no property " + std::string(name));
    }
    return static_cast<std::size_t>(i);
}

const Value& RemotableObject::get(std::string_view name) const {
    return slots_[indexOf(name)].value;
}

// Writing through the returned reference skips the fits() check and leaves the specified flag as
// it was; set() does both.
Value& RemotableObject::getMutable(std::string_view name) {
    return slots_[indexOf(name)].value;
}

void RemotableObject::set(std::string_view name, Value value) {
    set(indexOf(name), std::move(value));
}

void RemotableObject::set(std::size_t index, Value value) {
    const PropDesc& p = prop(index);
    // Checked before anything is stored, so a refused value leaves the slot and its flag
    // untouched.
    if (!value.fits(p.type)) {
        throw std::invalid_argument("value does not fit " + type_->name + "." + p.name);
    }
    Slot& slot = slots_.at(index);
    slot.value = std::move(value);
    slot.specified = true;
}

Value RemotableObject::take(std::string_view name) {
    Value out = std::move(slots_[indexOf(name)].value);
    // A moved-from variant keeps its alternative, and a number even its old value, so the slot
    // must be reset to become empty.
    slots_[indexOf(name)].value = Value();
    return out;
}

// Unlike set() with an empty value, which marks an optional element as specified, this clears the
// flag.
void RemotableObject::unset(std::string_view name) {
    Slot& slot = slots_[indexOf(name)];
    slot.value = Value();
    slot.specified = false;
}

bool RemotableObject::isSpecified(std::string_view name) const {
    return isSpecified(indexOf(name));
}

bool RemotableObject::isSpecified(std::size_t index) const {
    return (prop(index).flags & kOptional) == 0 || slots_.at(index).specified;
}

// Classes are compared by descriptor address, so both objects have the same slots. Flags go
// through isSpecified(), which makes the stored flag of a non-optional property irrelevant.
bool RemotableObject::equals(const RemotableObject& other) const {
    if (type_ != other.type_) return false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (isSpecified(i) != other.isSpecified(i)) return false;
        if (!slots_[i].value.equals(other.slots_[i].value)) return false;
    }
    return true;
}

}  // namespace web::soap
