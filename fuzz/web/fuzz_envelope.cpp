// Feeds arbitrary bytes to the envelope reader as the answer of each method of a sample unit.
// Beyond not crashing: an answer that reads must write, read and write again to the same text
// (an absent required value is written as its zero value, so the first write may normalise).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SampleUnit.h"
#include "platform/web/soap/Envelope.h"

namespace {

using namespace web::soap;

struct Fixture {
    std::unique_ptr<UnitDesc> unit = testing::makeSampleUnit();
    Registries registries;
    web::xml::Limits limits;
    Fixture() {
        registries.registerUnit(*unit);
        limits.maxBytes = 1u << 20;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    EnvelopeCodec codec(f.registries, f.limits);
    for (const InterfaceDesc& desc : f.unit->interfaces) {
        const InterfaceInfo& iface = *f.registries.invoke.find(desc);
        for (const MethodDesc& method : desc.methods) {
            ReadResult first = codec.readResponse(iface, method, text);
            if (!first.ok()) continue;
            const std::string again = codec.writeResponse(iface, method, first.message);
            ReadResult second = codec.readResponse(iface, method, again);
            if (!second.ok() || codec.writeResponse(iface, method, second.message) != again)
                std::abort();
        }
    }
    return 0;
}
