// The remotable-type registry: which classes, enumerations and array types a library knows,
// under which namespace and XML name, and the array item names of their properties.
//
// Rules that must stay true (callers and the envelope codec rely on them):
//  (1) Entries keep their registration order.
//  (2) A type is recorded once per internal name: registering the same type again under an
//      internal name it already has changes nothing (the first registration wins); under
//      another internal name it adds a further entry.
//  (3) An external property name attaches to the first entry of its type; for a type that is
//      not registered yet it is ignored.
//  (4) resolve(ns, xmlName) returns the first entry whose namespace matches and whose XML name
//      (the external name when one was given, else the internal name) matches.
//  (5) When an element is read, its object is of the resolved class only when that class is the
//      element's declared class or derives from it; otherwise it is of the declared class.
//
// Thread safety: registrations take an exclusive lock, lookups a shared one. Entry pointers
// stay valid for the registry's lifetime (entries are never removed or moved).
#pragma once

#include <cstddef>
#include <deque>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/web/soap/Descriptors.h"
#include "platform/web/soap/OptionText.h"

namespace web::soap {

class TypeRegistry {
  public:
    struct ExternalPropName {
        std::string internalName;  // the property's name
        std::string externalName;  // the option text as registered, e.g. [ArrayItemName="Carga"]
        std::string itemName;      // the item name read from the option text
    };

    struct Entry {
        const TypeDesc* type = nullptr;  // identity of the registered type
        std::string unit;                // name of the unit that registered it (may be empty)
        std::string ns;
        std::string name;     // internal name
        std::string extName;  // XML name when it differs from `name`; else empty
        bool isScalar = false;
        std::vector<ExternalPropName> externalPropNames;  // in registration order

        const std::string& xmlName() const { return extName.empty() ? name : extName; }
        // The item name registered for property `prop`, or an empty view.
        std::string_view itemNameOf(std::string_view prop) const;
    };

    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // RegisterXSClass. REQUIRES: `cls` outlives the registry. Returns false when the class is
    // already registered under `name` (rule 2).
    bool registerClass(const ClassDesc& cls, std::string_view ns, std::string_view name,
                       std::string_view extName, std::string_view unit = {});
    // RegisterXSInfo for an enumeration or array type; same rules as registerClass.
    bool registerInfo(const TypeDesc& type, std::string_view ns, std::string_view name,
                      std::string_view extName, std::string_view unit = {});
    // RegisterExternalPropName. `externalName` is an option text such as [ArrayItemName="X"]
    // or a bare item name. Returns false when the type is not registered (rule 3) or the
    // property already has an entry.
    bool registerExternalPropName(const TypeDesc& type, std::string_view internalName,
                                  std::string_view externalName);

    // Rule 4. Returns nullptr when nothing matches.
    const Entry* resolve(std::string_view ns, std::string_view xmlName) const;
    // Rule 5: the class an element of declared class `declared` becomes when its type is given
    // as (ns, xmlName). Never nullptr.
    const ClassDesc& classForElement(const ClassDesc& declared, std::string_view ns,
                                     std::string_view xmlName) const;
    // The first entry of `type`, or nullptr when it is not registered.
    const Entry* find(const TypeDesc& type) const;
    // The first entry with internal name `name` (of unit `unit` when that is given), or nullptr.
    const Entry* findByName(std::string_view name, std::string_view unit = {}) const;
    // The item name registered for property `prop` of `type` (on its first entry, or on the
    // first entry of a base class), or an empty view.
    std::string_view itemName(const TypeDesc& type, std::string_view prop) const;

    // Counts for inventories and tests.
    std::size_t size() const;        // all entries
    std::size_t classCount() const;  // entries of classes
    std::size_t infoCount() const;   // entries of enumerations and arrays
    std::size_t externalPropNameCount() const;
    // A copy of every entry pointer, in registration order.
    std::vector<const Entry*> entries() const;

  private:
    bool add(const TypeDesc& type, std::string_view ns, std::string_view name,
             std::string_view extName, std::string_view unit);
    const Entry* findLocked(const TypeDesc& type) const;

    mutable std::shared_mutex mutex_;
    std::deque<Entry> entries_;
    std::unordered_map<const TypeDesc*, std::vector<Entry*>> byType_;
    std::unordered_map<std::string, const Entry*> byQName_;  // ns + '\n' + xml name -> first
    std::unordered_map<std::string_view, std::vector<const Entry*>> byName_;
    std::size_t classCount_ = 0;
    std::size_t externalPropNameCount_ = 0;
};

}  // namespace web::soap
