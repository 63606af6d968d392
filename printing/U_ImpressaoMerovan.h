#pragma once
// The Merovan certificate and guide and their MerovanTulvest variants for a taller form:
// product lines from row 15 with a footer on every page (CursoComBloco), the printer's default
// pitch set to 17 characters per inch (and left so). The guides print the
// memo with the first order's certificate observation and give the memo back when the print
// ends, whatever the outcome (MerovanTulvest: trimmed).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoMerovan {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoMerovan(TF_CertificadoInspecao& f);         // RDprint1
void ImprimeGuiaMerovan(TF_CertificadoInspecao& f);                // RDprint2
void ImprimeCertificadoMerovanTulvest(TF_CertificadoInspecao& f);  // RDprint2
void ImprimeGuiaMerovanTulvest(TF_CertificadoInspecao& f);         // RDprint2

}  // namespace U_ImpressaoMerovan
