// Feeds arbitrary bytes to the readers of the registry answers. Beyond not crashing: a tag's
// value lies inside the answer, and a decoded text decodes to itself once its "&" are escaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "integration/TextoCadastro.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string texto(reinterpret_cast<const char*>(data), size);
    for (const char* tag : {"cStat", "xMotivo", "infCad", "cSit", "xNome", "CEP", "ender"}) {
        const std::string valor = TextoCadastro::GetValueTag(tag, texto);
        if (!valor.empty() && texto.find(valor) == std::string::npos) std::abort();
    }
    try {
        const std::string decodificado = TextoCadastro::DecodificaHtml(texto);
        std::string escapado;
        for (char c : decodificado) escapado += c == '&' ? std::string("&amp;") : std::string(1, c);
        if (TextoCadastro::DecodificaHtml(escapado) != decodificado) std::abort();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
