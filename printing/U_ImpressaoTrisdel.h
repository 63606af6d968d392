#pragma once
// The Trisdel form family on RDprint2: the Trisdel, TrisdelNorte and Kolvane certificates
// (products on rows 11 to 22, foot on rows 24 to 34) and guides (rows 12 to 26, foot on 27 to
// 39; the TrisdelNorte guide on the certificate's geometry). The Trisdel guide, the TrisdelNorte
// certificate and both Kolvane layouts set their own report query in Q_Relatorio and leave it
// there; the TrisdelNorte certificate and the Kolvane guide rebuild key 0 from the grid's
// selection; the TrisdelNorte, Kolvane certificate and Kolvane guide start a new page for every
// invoice. The guides that fill Memo1 for the print put its text back, whatever the outcome.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoTrisdel {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoTrisdel(TF_CertificadoInspecao& f);
void ImprimeGuiaTrisdel(TF_CertificadoInspecao& f);
void ImprimeCertificadoTrisdelNorte(TF_CertificadoInspecao& f);
void ImprimeGuiaTrisdelNorte(TF_CertificadoInspecao& f);
void ImprimeCertificadoKolvane(TF_CertificadoInspecao& f);
void ImprimeGuiaKolvane(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoTrisdel
