/*
 * Keeps each registration as an entry in a deque and indexes its address three ways: by type
 * descriptor, by namespace plus XML name, and by internal name. Class and info registrations share
 * one insertion path that updates entries, indexes and class counter under a single exclusive
 * lock, so lookups under the shared lock see them in step. An external property name needs its
 * type registered beforehand, because it is attached to that type's first entry.
 */
#include "platform/web/soap/TypeRegistry.h"

#include <mutex>

namespace web::soap {

namespace {

// The separator keeps different pairs apart: without it "ab" + "c" and "a" + "bc" would both give
// "abc".
std::string qualifiedKey(std::string_view ns, std::string_view xmlName) {
    std::string key;
    key.reserve(ns.size() + xmlName.size() + 1);
    key.append(ns).push_back('\n');
    key.append(xmlName);
    return key;
}

}  // namespace

std::string_view TypeRegistry::Entry::itemNameOf(std::string_view prop) const {
    for (const auto& e : externalPropNames) {
        if (e.internalName == prop) return e.itemName;
    }
    return {};
}

bool TypeRegistry::add(const TypeDesc& type, std::string_view ns, std::string_view name,
                       std::string_view extName, std::string_view unit) {
    std::unique_lock lock(mutex_);
    auto& sameType = byType_[&type];
    for (const Entry* e : sameType) {
        // Only the internal name is compared, so a repeat with another namespace or external name
        // is refused too.
        if (e->name == name) return false;
    }
    // A deque keeps its elements in place when it grows at the end; the indexes depend on that, as
    // they hold entry addresses.
    Entry& entry = entries_.emplace_back();
    entry.type = &type;
    entry.unit = unit;
    entry.ns = ns;
    entry.name = name;
    entry.extName = extName;
    sameType.push_back(&entry);
    // try_emplace leaves an existing key alone, so a second type under the same qualified name
    // never displaces the first here, yet find() and findByName() can still reach it.
    byQName_.try_emplace(qualifiedKey(entry.ns, entry.xmlName()), &entry);
    // The key is a view, so it must point into the stored entry.name and not into the caller's
    // `name`, which may not outlive the call.
    byName_[entry.name].push_back(&entry);
    if (type.category == TypeCategory::Class) ++classCount_;
    return true;
}

bool TypeRegistry::registerClass(const ClassDesc& cls, std::string_view ns, std::string_view name,
                                 std::string_view extName, std::string_view unit) {
    return add(cls, ns, name, extName, unit);
}

// The class count follows the descriptor's category, not the method used to register it.
bool TypeRegistry::registerInfo(const TypeDesc& type, std::string_view ns, std::string_view name,
                                std::string_view extName, std::string_view unit) {
    return add(type, ns, name, extName, unit);
}

bool TypeRegistry::registerExternalPropName(const TypeDesc& type, std::string_view internalName,
                                            std::string_view externalName) {
    std::unique_lock lock(mutex_);
    auto it = byType_.find(&type);
    if (it == byType_.end() || it->second.empty()) return false;
    Entry& first = *it->second.front();
    for (const auto& e : first.externalPropNames) {
        if (e.internalName == internalName) return false;
    }
    std::string item = optionValue(externalName, "ArrayItemName");
    // A bare text such as Carga is itself the item name. A text with '[' but no item name found is
    // still recorded, with an empty item, and blocks later registrations for that property.
    if (item.empty() && externalName.find('[') == std::string_view::npos) item = externalName;
    first.externalPropNames.push_back(
        {std::string(internalName), std::string(externalName), std::move(item)});
    ++externalPropNameCount_;
    return true;
}

const TypeRegistry::Entry* TypeRegistry::resolve(std::string_view ns,
                                                 std::string_view xmlName) const {
    std::shared_lock lock(mutex_);
    auto it = byQName_.find(qualifiedKey(ns, xmlName));
    return it == byQName_.end() ? nullptr : it->second;
}

// An unknown name, a non-class type or an unrelated class all fall back to `declared`. The
// category test must come before the cast, since an entry may describe an enumeration or array.
const ClassDesc& TypeRegistry::classForElement(const ClassDesc& declared, std::string_view ns,
                                               std::string_view xmlName) const {
    const Entry* e = resolve(ns, xmlName);
    if (e == nullptr || e->type->category != TypeCategory::Class) return declared;
    const auto& resolved = static_cast<const ClassDesc&>(*e->type);
    return resolved.derivesFrom(declared) ? resolved : declared;
}

// The caller must hold mutex_. itemName() uses this instead of find(), because a thread must not
// lock a std::shared_mutex it already holds.
const TypeRegistry::Entry* TypeRegistry::findLocked(const TypeDesc& type) const {
    auto it = byType_.find(&type);
    return it == byType_.end() || it->second.empty() ? nullptr : it->second.front();
}

const TypeRegistry::Entry* TypeRegistry::find(const TypeDesc& type) const {
    std::shared_lock lock(mutex_);
    return findLocked(type);
}

const TypeRegistry::Entry* TypeRegistry::findByName(std::string_view name,
                                                    std::string_view unit) const {
    std::shared_lock lock(mutex_);
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (const Entry* e : it->second) {
        if (unit.empty() || e->unit == unit) return e;
    }
    return nullptr;
}

// Walks from the type to its base classes and stops at the first non-empty item name, so a derived
// class's name hides its base's. Unregistered classes on the way are passed over.
std::string_view TypeRegistry::itemName(const TypeDesc& type, std::string_view prop) const {
    std::shared_lock lock(mutex_);
    const TypeDesc* t = &type;
    while (t != nullptr) {
        if (const Entry* e = findLocked(*t)) {
            std::string_view item = e->itemNameOf(prop);
            if (!item.empty()) return item;
        }
        t = t->category == TypeCategory::Class ? static_cast<const ClassDesc*>(t)->baseDesc
                                               : nullptr;
    }
    return {};
}

std::size_t TypeRegistry::size() const {
    std::shared_lock lock(mutex_);
    return entries_.size();
}

std::size_t TypeRegistry::classCount() const {
    std::shared_lock lock(mutex_);
    return classCount_;
}

std::size_t TypeRegistry::infoCount() const {
    std::shared_lock lock(mutex_);
    return entries_.size() - classCount_;
}

std::size_t TypeRegistry::externalPropNameCount() const {
    std::shared_lock lock(mutex_);
    return externalPropNameCount_;
}

// Registrations made after the call do not show up in the returned vector, but the pointers in it
// stay valid.
std::vector<const TypeRegistry::Entry*> TypeRegistry::entries() const {
    std::shared_lock lock(mutex_);
    std::vector<const Entry*> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(&e);
    return out;
}

}  // namespace web::soap
