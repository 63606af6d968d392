#pragma once
// The Quiloma short transit guide on RDprint1, on the course that closes every page with a data
// block (CursoComDados).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoQuiloma {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeGuiaResumidaQuiloma(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoQuiloma
