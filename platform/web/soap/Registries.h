// The two registries of one library, and the walk that registers a described unit.
//
// Each loaded plug-in owns one `Registries` (libraryRegistries()): the platform code is linked
// statically into each plug-in and compiled with hidden visibility, so two plug-ins in one
// process never share it. Nothing registers from a C++ static constructor: the plug-in's
// initialisation step calls registerUnit() for its units in their start-up order.
#pragma once

#include <mutex>
#include <set>
#include <string>

#include "platform/web/soap/Descriptors.h"
#include "platform/web/soap/InvokeRegistry.h"
#include "platform/web/soap/TypeRegistry.h"

namespace web::soap {

class Registries {
  public:
    InvokeRegistry invoke;
    TypeRegistry types;

    // Registers unit `unit` once: for each interface RegisterInterface, RegisterDefaultSOAPAction
    // and RegisterInvokeOptions; for each method in order RegisterMethodInfo, then
    // RegisterParamInfo for each registered parameter and for the result part; then every
    // registration of `unit.registrations` in its order.
    // REQUIRES: unit.link() has run and `unit` outlives these registries.
    // Returns false (and changes nothing) when a unit of that name is already registered.
    bool registerUnit(const UnitDesc& unit);
    bool isRegistered(const std::string& unitName) const;

  private:
    mutable std::mutex mutex_;
    std::set<std::string> units_;
};

// This library's registries, created on first use and kept until the library is unloaded.
Registries& libraryRegistries();

}  // namespace web::soap
