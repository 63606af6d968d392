// What registering the proxy units costs at library load: reading the embedded descriptions
// and registering their interfaces and types into fresh registries. The load-time budget is
// 5 ms for the cargo unit and 20 ms for all of the library's units.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "platform/web/soap/Registries.h"
#include "soap/DescriptionParser.h"
#include "soap/SchemaFiles.h"
#include "soap/Units.h"

namespace {

const soap::SchemaFile& cargoDescription() {
    for (const soap::SchemaFile& f : soap::schemaFiles()) {
        if (f.name == "WSCargas.svc") return f;
    }
    throw std::logic_error("WSCargas.svc is not embedded");
}

// Reading and linking the description.
void BM_ReadWSCargas(benchmark::State& state) {
    const soap::SchemaFile& file = cargoDescription();
    for (auto _ : state) {
        soap::DescriptionResult r = soap::parseDescription(file.name, file.text);
        if (r.error) state.SkipWithError(r.error->text().c_str());
        benchmark::DoNotOptimize(r.unit);
    }
}
BENCHMARK(BM_ReadWSCargas)->Unit(benchmark::kMillisecond);

// The registrations alone, into fresh registries.
void BM_RegisterWSCargas(benchmark::State& state) {
    const web::soap::UnitDesc& unit = soap::describedUnit("WSCargas");
    for (auto _ : state) {
        web::soap::Registries registries;
        registries.registerUnit(unit);
        benchmark::DoNotOptimize(registries.types.size());
    }
}
BENCHMARK(BM_RegisterWSCargas)->Unit(benchmark::kMillisecond);

// The whole load-time step for the unit: read, link, register.
void BM_LoadWSCargas(benchmark::State& state) {
    const soap::SchemaFile& file = cargoDescription();
    for (auto _ : state) {
        soap::DescriptionResult r = soap::parseDescription(file.name, file.text);
        web::soap::Registries registries;
        registries.registerUnit(*r.unit);
        benchmark::DoNotOptimize(registries.types.size());
    }
}
BENCHMARK(BM_LoadWSCargas)->Unit(benchmark::kMillisecond);

// The whole load-time step for every unit of the library, in start-up order: read, link
// (the later units modelled on the earlier ones), register.
void BM_LoadAllUnits(benchmark::State& state) {
    for (auto _ : state) {
        const auto units = soap::readUnits();
        web::soap::Registries registries;
        for (const auto& unit : units) registries.registerUnit(*unit);
        benchmark::DoNotOptimize(registries.types.size());
    }
}
BENCHMARK(BM_LoadAllUnits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
