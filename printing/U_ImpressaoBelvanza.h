#pragma once
// The Belvanza transit guide: a layout that sets up its printer's page itself (and leaves it so)
// and dates the document with the company's billing date when the issue date is empty.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoBelvanza {

using FormularioCertificado::TF_CertificadoInspecao;

// RDprint2 at 68 lines, 8 lines per inch, 17 characters per inch. The memo prints with the first
// order's certificate observation and holds its own text, trimmed, when the print ends.
void ImprimeGuiaBelvanza(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoBelvanza
