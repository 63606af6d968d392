#pragma once
// The Varnesk certificate and the Belvanza guide: layouts that set up their printer's page
// themselves (and leave it so) and date the document with the company's billing date when the
// issue date is empty.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoPropria {

using FormularioCertificado::TF_CertificadoInspecao;

// RDprint1 at 44 lines of 94 columns, 10 characters per inch.
void ImprimeCertificadoVarnesk(TF_CertificadoInspecao& f);
// RDprint2 at 68 lines, 8 lines per inch, 17 characters per inch. The memo prints with the first
// order's certificate observation and holds its own text, trimmed, when the print ends.
void ImprimeGuiaBelvanza(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoPropria
