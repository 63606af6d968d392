// The second library, K20417_PV30611_2: the stock query for sales on the shared frame
// (K20417_PV30611.h). What it adds: TF_PesquisaGlobal5Report as the fourth singleton (the first
// library's TF_PesquisaGlobalXE is not part of it) and the screen entry point.
#pragma once

#include "frame/K20417_PV30611.h"

namespace K20417_PV30611_2 {

// The profile the shared frame runs this library with.
K20417_PV30611::Perfil PerfilSegundaBiblioteca();

// The stock query: creates TF_ConsultaEstoqueVendas, owned by the application, into
// F_ConsultaEstoqueVendas (a new instance on every call) and shows it with MostraFormulario (a
// modal query is freed when it closes; a non-modal one stays until the library is unloaded).
void Ex_F_ConsultaEstoqueVendas(void* reservado, bool modal);

}  // namespace K20417_PV30611_2
