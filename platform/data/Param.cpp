/*
 * Holds statement parameters and the list that owns them. Names are brought to one form when a
 * parameter is built, and lookups strip the same blanks and colon, so ":id" and "ID" reach the
 * same entry. Each value setter ends in setValue, which marks the parameter bound; unbind takes
 * that mark away. The list keeps each Param in its own heap allocation, so copying a list clones
 * them one by one.
 */
#include "platform/data/Param.h"

#include "platform/base/Text.h"
#include "platform/data/Error.h"
#include "platform/data/detail/Text.h"

namespace data {
namespace {
std::string normalName(std::string_view name) {
    auto n = base::trimmedView(name);
    // Only one colon goes, after trimming: " :id " becomes "ID". The empty check guards n[0].
    if (!n.empty() && n[0] == ':') n.remove_prefix(1);
    return base::asciiUpper(n);
}
}  // namespace

Param::Param(std::string name, FieldType type, ParamDirection direction)
    : name_(normalName(name)), type_(type), direction_(direction) {}

void Param::setValue(const Variant& value) {
    // An empty Variant is stored as null, so that a bound parameter never looks like an unbound
    // one.
    value_ = value.isEmpty() ? Variant::null() : value;
    bound_ = true;
}
// clang-format off
void Param::setAsString(std::string_view v) { type_ = FieldType::String; setValue(Variant(v)); }
void Param::setAsInteger(std::int32_t v) { type_ = FieldType::Integer; setValue(Variant(v)); }
void Param::setAsLargeInt(std::int64_t v) { type_ = FieldType::LargeInt; setValue(Variant(v)); }
void Param::setAsFloat(double v) { type_ = FieldType::Float; setValue(Variant(v)); }
void Param::setAsCurrency(Currency v) { type_ = FieldType::Currency; setValue(Variant(v)); }
void Param::setAsDateTime(DateTime v) { type_ = FieldType::DateTime; setValue(Variant(v)); }
void Param::setAsDate(DateTime v) { type_ = FieldType::Date; setValue(Variant(v)); }
void Param::setAsBoolean(bool v) { type_ = FieldType::Boolean; setValue(Variant(v)); }
void Param::setAsBlob(Bytes v) { type_ = FieldType::Blob; setValue(Variant(std::move(v))); }
void Param::setAsMemo(std::string_view v) { type_ = FieldType::Memo; setValue(Variant(v)); }
// clang-format on
void Param::clear() {
    setValue(Variant::null());
}
// The data type stays; only the value and the bound mark go back.
void Param::unbind() {
    value_ = Variant();
    bound_ = false;
}

std::string Param::asString() const {
    return value_.toText();
}
std::int32_t Param::asInteger() const {
    return value_.toIntegerOrZero();
}
double Param::asFloat() const {
    return value_.toFloatOrZero();
}
DateTime Param::asDateTime() const {
    return value_.isNull() ? DateTime{} : value_.toDateTime();
}

Params::Params(const Params& other) {
    for (const auto& p : other.items_) items_.push_back(std::make_unique<Param>(*p));
}

Params& Params::operator=(const Params& other) {
    // Without this test, self-assignment would clear the list it is about to copy from.
    if (this != &other) {
        items_.clear();
        for (const auto& p : other.items_) items_.push_back(std::make_unique<Param>(*p));
    }
    return *this;
}

Param& Params::at(int index) {
    if (index < 0 || index >= count())
        throw Error("parameter index out of range: " + std::to_string(index));
    return *items_[static_cast<std::size_t>(index)];
}
const Param& Params::at(int index) const {
    return const_cast<Params*>(this)->at(index);
}

Param* Params::find(std::string_view name) {
    // Names are kept in upper case: the one asked for compares without a copy.
    auto n = base::trimmedView(name);
    if (!n.empty() && n[0] == ':') n.remove_prefix(1);
    // Names are unique without regard to case, so at most one matches: the name as kept is
    // looked for first (callers write names in upper case), then without regard to case.
    for (auto& p : items_)
        if (p->name() == n) return p.get();
    for (auto& p : items_)
        if (detail::iequals(p->name(), n)) return p.get();
    return nullptr;
}
const Param* Params::find(std::string_view name) const {
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(std::string_view name) {
    if (Param* p = find(name)) return *p;
    throw Error("Parameter '" + normalName(name) + "' not found");
}
const Param& Params::byName(std::string_view name) const {
    return const_cast<Params*>(this)->byName(name);
}

Param& Params::add(std::string name, FieldType type, ParamDirection direction) {
    // Checked before the push, so a duplicate such as ":id" beside "ID" leaves the list unchanged.
    if (find(name)) throw Error("Parameter '" + normalName(name) + "' already exists");
    items_.push_back(std::make_unique<Param>(std::move(name), type, direction));
    // The reference survives later adds: a growing vector moves the pointers, not the Param
    // objects.
    return *items_.back();
}

// Parameters are matched by name, not position. Names found only in other are skipped, and names
// found only here keep their type and value.
void Params::assignValues(const Params& other) {
    for (const auto& src : other.items_) {
        if (Param* p = find(src->name())) {
            // The type is copied even from an unbound parameter, whose target then loses its old
            // value.
            p->setDataType(src->dataType());
            if (src->isBound())
                p->setValue(src->value());
            else
                p->unbind();
        }
    }
}

}  // namespace data
