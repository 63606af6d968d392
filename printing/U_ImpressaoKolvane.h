#pragma once
// The Kolvane certificate and guide, on the Trisdel form family's course (FormularioTrisdel).
// Both set their own report query in Q_Relatorio and leave it there; the guide rebuilds key 0
// from the grid's selection; both start a new page for every invoice. The guide puts the text of
// Memo1, which it fills for the print, back whatever the outcome.

#include "printing/FormularioCertificado.h"

namespace U_ImpressaoKolvane {

using FormularioCertificado::TF_CertificadoInspecao;

void ImprimeCertificadoKolvane(TF_CertificadoInspecao& f);
void ImprimeGuiaKolvane(TF_CertificadoInspecao& f);

}  // namespace U_ImpressaoKolvane
