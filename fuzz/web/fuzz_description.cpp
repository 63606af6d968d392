// Feeds arbitrary bytes to the reader of service descriptions as the description of the
// postal-code service. Beyond not crashing: the reading is deterministic, and a port address it
// gives is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/web/soap/ServiceDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const web::soap::PortAddressResult first =
        web::soap::portAddress(text, "IYRVCepservice", "IYRVCepPort");
    const web::soap::PortAddressResult second =
        web::soap::portAddress(text, "IYRVCepservice", "IYRVCepPort");
    if (first.address != second.address || first.error != second.error) std::abort();
    if (first.ok() && first.address.empty()) std::abort();
    return 0;
}
