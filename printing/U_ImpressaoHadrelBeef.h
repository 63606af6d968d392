#pragma once
// The HadrelBeef short certificate and transit guide (the guide in two layouts, by the form's
// layout option). Both print on RDprint1 of the host's certificate form, into the job the host has
// open, through the paged body (CorpoPaginado).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoHadrelBeef {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoResumidoHadrelBeef(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaHadrelBeef(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoHadrelBeef
