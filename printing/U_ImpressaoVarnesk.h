#pragma once
// The Varnesk certificate: a layout that sets up its printer's page itself (and leaves it so)
// and dates the document with the company's billing date when the issue date is empty.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoVarnesk {

using FormularioCertificado::TF_CertificadoInspecao;

// RDprint1 at 44 lines of 94 columns, 10 characters per inch.
void ImprimeCertificadoVarnesk(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoVarnesk
