// The C exports of K20417_PV30611.so and its load-time initialisation. The linker version script
// (exports.map) keeps every other symbol of the object local.

#include "frame/K20417_PV30611.h"
#include "platform/web/http/HttpClient.h"

#define QUARN_EXPORT extern "C" __attribute__((visibility("default")))

QUARN_EXPORT void DBSync(void* reservado1, void* handle, void* reservado2) {
    K20417_PV30611::DBSync(reservado1, handle, reservado2);
}

QUARN_EXPORT void LibExit() {
    try {
        K20417_PV30611::LibExit();
    } catch (...) {
        // Freeing the singletons must never unwind into the host.
    }
}

QUARN_EXPORT void Ex_F_DigitacaoPedido(void* reservado, bool modal) {
    K20417_PV30611::Ex_F_DigitacaoPedido(reservado, modal);
}

namespace {

// The one initialisation function of the object: the HTTP libraries made resident (see
// keepHttpLibrariesResident), the units' start-up work in order (the SOAP registrations first),
// then the main block. Nothing here depends on the order of C++ static
// constructors.
__attribute__((constructor)) void carregaBiblioteca() {
    web::keepHttpLibrariesResident();
    K20417_PV30611::Inicializa();
}

__attribute__((destructor)) void descarregaBiblioteca() {
    K20417_PV30611::Finaliza();
}

}  // namespace
