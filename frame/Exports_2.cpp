// The C exports of K20417_PV30611_2.so and its load-time initialisation. The linker version
// script (exports_2.map) keeps every other symbol of the object local.

#include "frame/K20417_PV30611_2.h"
#include "platform/web/http/HttpClient.h"

#define QUARN_EXPORT extern "C" __attribute__((visibility("default")))

QUARN_EXPORT void Ex_F_ConsultaEstoqueVendas(void* reservado, bool modal) {
    K20417_PV30611_2::Ex_F_ConsultaEstoqueVendas(reservado, modal);
}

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

namespace {

__attribute__((constructor)) void carregaBiblioteca() {
    web::keepHttpLibrariesResident();
    K20417_PV30611::Inicializa(K20417_PV30611_2::PerfilSegundaBiblioteca());
}

__attribute__((destructor)) void descarregaBiblioteca() {
    K20417_PV30611::Finaliza();
}

}  // namespace
