#pragma once
// The Selvino full-page certificate: ImprimeLayoutCompleto bound to the plant's constant
// profile.

#include "printing/LayoutCompleto.h"

namespace U_Impressao_Certificado_Sanitario_Selvino {
void ImprimeCertificadoCompletoSelvino(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilCertificadoSelvino();
}  // namespace U_Impressao_Certificado_Sanitario_Selvino
