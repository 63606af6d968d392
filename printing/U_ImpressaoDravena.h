#pragma once
// The Dravena short certificate and transit guide: the production-and-validity line and a fixed
// block. Both print on RDprint1 of the host's certificate form, into the job the host has
// open, through the paged body (CorpoPaginado).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoDravena {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoResumidoDravena(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaDravena(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoDravena
