#pragma once
// The Zandoro_Tolmira full-page certificate: ImprimeLayoutCompleto bound to the plant's
// constant profile.

#include "printing/LayoutCompleto.h"

namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira {
void ImprimeCertificadoCompletoZandoroTolmira(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilCertificadoZandoroTolmira();
}  // namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira
