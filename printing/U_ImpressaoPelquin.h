#pragma once
// The Pelquin short certificate and transit guide; the certificate's edible mark chooses its
// geometry. Both print on RDprint1 of the host's certificate form, into the job the host has
// open, through the paged body (CorpoPaginado).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoPelquin {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoResumidoPelquin(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaPelquin(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoPelquin
