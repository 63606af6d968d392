#pragma once
// The Tesmaro transit guide on RDprint2: product lines from row 14 with a footer on every page
// (CursoComBloco), the printer's default pitch set to 17 characters per inch (and left so). The
// memo prints with the first order's certificate observation and is given back when the print
// ends, whatever the outcome.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoTesmaro {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeGuiaTesmaro(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoTesmaro
