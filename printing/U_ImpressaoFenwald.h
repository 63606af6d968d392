#pragma once
// The Fenwald short transit guide and certificate on RDprint1, on the course that closes every
// page with a data block (CursoComDados).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoFenwald {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeGuiaResumidaFenwald(TF_CertificadoInspecao& f);
void ImprimeCertificadoResumidoFenwald(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoFenwald
