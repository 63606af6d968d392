#pragma once
// The Gantelo short transit guide on RDprint1, on the course that closes every page with a data
// block (CursoComDados). It prints its memo with the first order's certificate observation
// appended; the memo holds its own text again when the print ends, whatever the outcome.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoGantelo {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeGuiaResumidaGantelo(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoGantelo
