#pragma once
// The PordaxAlimentos short certificate and transit guide. Both print on RDprint1 of the host's
// certificate form, into the job the host has open, through the paged body (CorpoPaginado).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoPordaxAlimentos {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoResumidoPordaxAlimentos(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaPordaxAlimentos(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoPordaxAlimentos
