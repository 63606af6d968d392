#pragma once
// The guides and the certificate that close every page with a data block (DadosCertificado):
// product lines page by page on RDprint1, a line of asterisks, the observation, the final block.
// One course; each layout is a profile of it (first row, lines a page, columns, asterisks,
// observation, block choice).

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoDados {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeGuiaResumidaQuiloma(TF_CertificadoInspecao& f);
void ImprimeGuiaResumidaFenwald(TF_CertificadoInspecao& f);
// Gantelo prints its memo with the first order's certificate observation appended; the memo
// holds its own text again when the print ends, whatever the outcome.
void ImprimeGuiaResumidaGantelo(TF_CertificadoInspecao& f);
void ImprimeCertificadoResumidoFenwald(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoDados
