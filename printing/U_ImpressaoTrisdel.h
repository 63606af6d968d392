#pragma once
// The Trisdel and TrisdelNorte certificates and guides, on the Trisdel form family's course
// (FormularioTrisdel; the TrisdelNorte guide on the certificate's geometry). The Trisdel guide
// and the TrisdelNorte certificate set their own report query in Q_Relatorio and leave it there;
// the TrisdelNorte certificate rebuilds key 0 from the grid's selection and starts a new page for
// every invoice. The guides that fill Memo1 for the print put its text back, whatever the outcome.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoTrisdel {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoTrisdel(TF_CertificadoInspecao& f);
void ImprimeGuiaTrisdel(TF_CertificadoInspecao& f);
void ImprimeCertificadoTrisdelNorte(TF_CertificadoInspecao& f);
void ImprimeGuiaTrisdelNorte(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoTrisdel
