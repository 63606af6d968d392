#include "soap/Units.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "soap/DescriptionParser.h"
#include "soap/SchemaFiles.h"
#include "soap/Text.h"

namespace soap {

namespace {

// The units start in this order: route monitoring (1), meat traceability (2), the postal-code
// proxy (3), cargo (4), electronic invoices (5), transport documents (6), manifests (7),
// invoice custody (8), the e-document data module (9), route planning (10), freight payment
// (11), insurance endorsement (12). Each unit is listed with its position.
struct StartupEntry {
    std::string_view unit;
    int position;
};
constexpr StartupEntry kStartupOrder[] = {
    // clang-format off
    {"WSIntegracaoRavex", 1},
    {"WSIntegracaoSafeTrace", 2},
    {"WS_CEP", 3},
    {"WSCargas", 4},
    {"WSNFe", 5},
    {"WSCTe", 6},
    {"WSMDFe", 7},
    {"InvoiceCareServices1", 8},
    {"WS_MDE", 9},
    {"U_RoterizacaoVisilogWS", 10},
    {"WS_PamCard", 11},
    {"U_AverbacaoSeguroATM", 12},
    // clang-format on
};

}  // namespace

std::vector<std::unique_ptr<web::soap::UnitDesc>> readUnits() {
    std::vector<StartupEntry> order(std::begin(kStartupOrder), std::end(kStartupOrder));
    std::sort(order.begin(), order.end(),
              [](const StartupEntry& a, const StartupEntry& b) { return a.position < b.position; });
    const std::span<const SchemaFile> files = schemaFiles();
    std::vector<std::unique_ptr<web::soap::UnitDesc>> units;
    for (const StartupEntry& entry : order) {
        const std::string fileName = cat({entry.unit, ".svc"});
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const SchemaFile& f) { return f.name == fileName; });
        if (file == files.end()) {
            throw std::logic_error(
                cat({"the description ", fileName, " is not embedded in the library"}));
        }
        std::vector<const web::soap::UnitDesc*> earlier;
        for (const auto& u : units) earlier.push_back(u.get());
        DescriptionResult read = parseDescription(file->name, file->text, earlier);
        if (read.error) throw std::logic_error(read.error->text());
        if (read.unit->name != entry.unit) {
            throw std::logic_error(cat({fileName, " describes unit ", read.unit->name}));
        }
        read.unit->startupOrder = entry.position;
        units.push_back(std::move(read.unit));
    }
    return units;
}

namespace {

// Read once per load; the registries keep pointers into these units until unload.
const std::vector<std::unique_ptr<web::soap::UnitDesc>>& units() {
    static const std::vector<std::unique_ptr<web::soap::UnitDesc>> kUnits = readUnits();
    return kUnits;
}

}  // namespace

void registerUnits(web::soap::Registries& registries) {
    for (const auto& unit : units()) registries.registerUnit(*unit);
}

const web::soap::UnitDesc& describedUnit(std::string_view name) {
    for (const auto& unit : units()) {
        if (unit->name == name) return *unit;
    }
    throw std::out_of_range(cat({"no described SOAP unit ", name}));
}

}  // namespace soap
