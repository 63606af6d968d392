/*
 * Connects the type descriptions of a unit so that they can be found by name and followed by
 * pointer. link does the work: it builds a sorted index, resolves type references and bases,
 * gathers inherited properties and checks registrations, throwing std::invalid_argument at the
 * first contradiction. The lookups read what link stored, so it must run before them and again
 * after the descriptions change.
 */
#include "platform/web/soap/Descriptors.h"

#include <algorithm>
#include <stdexcept>

namespace web::soap {

std::string_view xsdTypeName(ValueKind kind) {
    switch (kind) {
        case ValueKind::String:
            return "string";
        case ValueKind::Int:
            return "int";
        case ValueKind::Short:
            return "short";
        case ValueKind::UnsignedByte:
            return "unsignedByte";
        case ValueKind::Long:
            return "long";
        case ValueKind::Double:
            return "double";
        case ValueKind::Boolean:
            return "boolean";
        case ValueKind::AnyType:
            return "anyType";
        case ValueKind::DateTime:
            return "dateTime";
        case ValueKind::Decimal:
            return "decimal";
        case ValueKind::Base64:
            return "base64Binary";
        // Kinds described by the unit itself, such as Enum, Class and Array, end here, so callers
        // must expect an empty name.
        default:
            return {};
    }
}

// The cast in this and the next two accessors is unchecked: ask only for the description that
// matches kind. link guarantees that match, and leaves desc null for kinds that name no type.
const ClassDesc* TypeRef::classDesc() const {
    return static_cast<const ClassDesc*>(desc);
}
const EnumDesc* TypeRef::enumDesc() const {
    return static_cast<const EnumDesc*>(desc);
}
const ArrayDesc* TypeRef::arrayDesc() const {
    return static_cast<const ArrayDesc*>(desc);
}

// Positions count inherited properties first: with two in the base, a class's own first property
// has index 2. If a name occurs twice, the one nearest the root class is found.
int ClassDesc::propIndex(std::string_view propName) const {
    for (std::size_t i = 0; i < linkedProps_.size(); ++i) {
        if (linkedProps_[i].name == propName) return static_cast<int>(i);
    }
    return -1;
}

// A class counts as deriving from itself. Descriptions are compared by address, and the walk ends
// because link refuses circular bases.
bool ClassDesc::derivesFrom(const ClassDesc& other) const {
    for (const ClassDesc* c = this; c != nullptr; c = c->baseDesc) {
        if (c == &other) return true;
    }
    return false;
}

int EnumDesc::ordinalOf(std::string_view value) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == value) return static_cast<int>(i);
    }
    return -1;
}

namespace {

TypeCategory categoryOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Enum:
            return TypeCategory::Enum;
        case ValueKind::Array:
            return TypeCategory::Array;
        // Right only for Class; resolve filters out the kinds that name no type before it asks.
        default:
            return TypeCategory::Class;
    }
}

bool isNamedKind(ValueKind kind) {
    return kind == ValueKind::Enum || kind == ValueKind::Class || kind == ValueKind::Array;
}

}  // namespace

const TypeDesc* UnitDesc::findType(std::string_view typeName) const {
    auto it =
        std::lower_bound(index_.begin(), index_.end(), typeName,
                         [](const auto& entry, std::string_view n) { return entry.first < n; });
    // lower_bound gives the first entry not below the name, which may be a different one, so
    // equality is tested as well.
    if (it == index_.end() || it->first != typeName) return nullptr;
    return it->second;
}

const ClassDesc* UnitDesc::findClass(std::string_view typeName) const {
    const TypeDesc* t = findType(typeName);
    // A name that belongs to an enumeration, array or text gives null, just like an unknown one.
    return t != nullptr && t->category == TypeCategory::Class ? static_cast<const ClassDesc*>(t)
                                                              : nullptr;
}

// The order of the steps matters: resolving needs the index, property lists need resolved types
// and bases, and the registration check needs the property lists. A throw leaves the unit partly
// linked.
void UnitDesc::link() {
    index_.clear();
    index_.reserve(classes.size() + enums.size() + arrays.size() + texts.size());
    for (const auto& c : classes) index_.emplace_back(c->name, c.get());
    for (const auto& e : enums) index_.emplace_back(e->name, e.get());
    for (const auto& a : arrays) index_.emplace_back(a->name, a.get());
    for (const auto& t : texts) index_.emplace_back(t->name, t.get());
    std::sort(index_.begin(), index_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // After sorting, equal names are neighbours. All four lists share one index, so a class and an
    // enumeration cannot have the same name either.
    for (std::size_t i = 1; i < index_.size(); ++i) {
        if (index_[i].first == index_[i - 1].first) {
            throw std::invalid_argument("unit " + name + ": type " + std::string(index_[i].first) +
                                        " is described twice");
        }
    }

    auto resolve = [&](TypeRef& ref, const std::string& where) {
        if (!isNamedKind(ref.kind)) {
            // Clears a pointer that an earlier link may have left.
            ref.desc = nullptr;
            return;
        }
        const TypeDesc* t = findType(ref.name);
        if (t == nullptr) {
            throw std::invalid_argument("unit " + name + ": " + where + " names unknown type " +
                                        ref.name);
        }
        if (t->category != categoryOf(ref.kind)) {
            throw std::invalid_argument("unit " + name + ": " + where + " names " + ref.name +
                                        ", which is of another kind");
        }
        ref.desc = t;
    };

    for (auto& a : arrays) resolve(a->item, "array " + a->name);
    for (auto& c : classes) {
        // Must come before the property lists are gathered below, because those hold copies and
        // would otherwise keep unresolved types.
        for (auto& p : c->props) resolve(p.type, c->name + "." + p.name);
        c->baseDesc = nullptr;
        if (!c->base.empty()) {
            c->baseDesc = findClass(c->base);
            if (c->baseDesc == nullptr) {
                throw std::invalid_argument("unit " + name + ": base " + c->base + " of " +
                                            c->name + " is not a class of the unit");
            }
        }
    }
    // Base chains must end; then each class's properties are its bases' followed by its own.
    for (auto& c : classes) {
        std::vector<const ClassDesc*> chain;
        for (const ClassDesc* k = c.get(); k != nullptr; k = k->baseDesc) {
            // Without this test a circular base would loop forever. The error names the class
            // where the walk began, which may only lead into the circle: with C from A, A from B
            // and B from A, starting at C reports C.
            if (std::find(chain.begin(), chain.end(), k) != chain.end()) {
                throw std::invalid_argument("unit " + name + ": class " + c->name +
                                            " derives from itself");
            }
            chain.push_back(k);
        }
        // Emptied first so that linking again does not double the properties.
        c->linkedProps_.clear();
        // The chain runs from the class up to its root, so it is read backwards: C, B, A gives the
        // properties of A, then B, then C.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            c->linkedProps_.insert(c->linkedProps_.end(), (*it)->props.begin(), (*it)->props.end());
        }
    }
    for (auto& iface : interfaces) {
        for (auto& m : iface.methods) {
            for (auto& p : m.params)
                resolve(p.type, iface.name + "." + m.name + "(" + p.name + ")");
            resolve(m.result.type, iface.name + "." + m.name + " result");
        }
    }
    for (auto& r : registrations) {
        r.desc = findType(r.typeName);
        if (r.desc == nullptr) {
            throw std::invalid_argument("unit " + name + ": registration names unknown type " +
                                        r.typeName);
        }
        // XSInfo registrations must name something other than a class, and the other kinds must
        // name a class.
        const bool isClass = r.desc->category == TypeCategory::Class;
        if (r.kind == RegistrationKind::XSInfo && isClass) {
            throw std::invalid_argument("unit " + name + ": " + r.typeName +
                                        " is a class, registered as an enumeration, array or text");
        }
        if (r.kind != RegistrationKind::XSInfo && !isClass) {
            throw std::invalid_argument("unit " + name + ": " + r.typeName + " is not a class");
        }
        // The cast holds because non-classes were refused just above. propIndex also accepts an
        // inherited property.
        if (r.kind == RegistrationKind::ExternalPropName &&
            static_cast<const ClassDesc*>(r.desc)->propIndex(r.propName) < 0) {
            throw std::invalid_argument("unit " + name + ": class " + r.typeName +
                                        " has no property " + r.propName);
        }
    }
}

}  // namespace web::soap
