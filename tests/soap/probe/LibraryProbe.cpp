// A stand-in for one plug-in library's load-time step, built twice from this one source into
// two shared objects (as both plug-ins carry the proxy units): each registers the units into
// its own registries and reports what they hold.
#include <cstddef>

#include "platform/web/soap/Registries.h"
#include "soap/Units.h"

extern "C" {

struct ProbeCounts {
    const void* registries;  // identity of the library's registries
    std::size_t interfaces;
    std::size_t methodInfos;
    std::size_t paramInfos;
    std::size_t types;
    std::size_t itemNames;
};

// The library's start-up registration, then its registries' counts.
__attribute__((visibility("default"))) ProbeCounts probe_start() {
    web::soap::Registries& registries = web::soap::libraryRegistries();
    soap::registerUnits(registries);
    return {&registries,
            registries.invoke.interfaceCount(),
            registries.invoke.methodCount(),
            registries.invoke.paramCount(),
            registries.types.size(),
            registries.types.externalPropNameCount()};
}

}  // extern "C"
