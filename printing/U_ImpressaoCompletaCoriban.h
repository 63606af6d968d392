#pragma once
// The Coriban full-page certificate: ImprimeLayoutCompleto bound to the plant's constant
// profile.

#include "printing/LayoutCompleto.h"

namespace U_Impressao_Certificado_Sanitario_Coriban {
void ImprimeCertificadoCompletoCoriban(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilCertificadoCoriban();
}  // namespace U_Impressao_Certificado_Sanitario_Coriban
