#pragma once
// The QuilomaAmbrell short transit guide: memo lines and its own block. It prints on RDprint1 of
// the host's certificate form, into the job the host has open, through the paged body
// (CorpoPaginado).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoQuilomaAmbrell {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeGuiaResumidaQuilomaAmbrell(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoQuilomaAmbrell
