// Feeds arbitrary bytes to the member lookup of the card-payment answers and to the ISO 8601
// reader of their dates. Beyond not crashing: the lookup is deterministic, and a date that
// reads is a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "integration/CamposJson.h"
#include "platform/web/http/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    // One lookup per name and one repeated: a long input stays well inside the time-out.
    const std::string primeiro = CamposJson::Procura(texto, "orderNumber");
    for (const char* nome : {"status", "id"}) CamposJson::Procura(texto, nome);
    if (CamposJson::Procura(texto, "orderNumber") != primeiro) std::abort();
    if (auto dias = web::readIso8601(texto); dias && !std::isfinite(*dias)) std::abort();
    return 0;
}
