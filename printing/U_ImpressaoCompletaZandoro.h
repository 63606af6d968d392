#pragma once
// The Zandoro full-page certificate and transit guide: ImprimeLayoutCompleto bound to the
// plant's constant profiles. The certificate is the reference member, whose branches others take
// over (RamosCompletos); the guide stamps its first record's lots only.

#include "printing/LayoutCompleto.h"

namespace U_Impressao_Certificado_Sanitario_Zandoro {
void ImprimeCertificadoCompletoZandoro(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilCertificadoZandoro();
}  // namespace U_Impressao_Certificado_Sanitario_Zandoro

namespace U_Impressao_Guia_Transito_Zandoro {
void ImprimeGuiaCompletaZandoro(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilGuiaZandoro();
}  // namespace U_Impressao_Guia_Transito_Zandoro
