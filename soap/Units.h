// The outside-service proxy units that both libraries carry, and their registration at load.
//
// Each unit is a description file (soap/schema/<Unit>.svc) embedded in the library. The
// library's initialisation step calls registerUnits(web::soap::libraryRegistries()) once,
// before LibInit; nothing registers from a C++ static constructor, so the start-up order kept
// in Units.cpp is the only order there is.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/web/soap/Descriptors.h"
#include "platform/web/soap/Registries.h"

namespace soap {

// Registers every unit into `registries` in the units' start-up order: for each unit its
// interfaces (with method and parameter information), then its types in the unit's order.
// A unit already registered in `registries` is left alone, so a second call changes nothing.
// The descriptions are read on the first call of the process and kept until unload.
// Throws std::logic_error naming file and line when an embedded description is faulty (a
// build defect: the tests read every description).
void registerUnits(web::soap::Registries& registries);

// Reads every embedded description afresh, in start-up order (each unit may model classes on
// the units before it), linked and numbered with its start-up position. registerUnits keeps
// the result of its first call; this is the same work, for measuring and checking it.
// Throws std::logic_error naming file and line when an embedded description is faulty.
std::vector<std::unique_ptr<web::soap::UnitDesc>> readUnits();

// The described unit `name` (for example "WSCargas"), read on first use like registerUnits.
// The reference stays valid until the library is unloaded.
// Throws std::out_of_range when no unit has that name.
const web::soap::UnitDesc& describedUnit(std::string_view name);

}  // namespace soap
