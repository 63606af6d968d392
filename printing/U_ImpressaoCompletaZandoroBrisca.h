#pragma once
// The Zandoro_Brisca full-page certificate and transit guide: ImprimeLayoutCompleto bound to
// the plant's constant profiles; the guide stamps its first record's lots only.

#include "printing/LayoutCompleto.h"

namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca {
void ImprimeCertificadoCompletoZandoroBrisca(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilCertificadoZandoroBrisca();
}  // namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca

namespace U_Impressao_Guia_Transito_Zandoro_Brisca {
void ImprimeGuiaCompletaZandoroBrisca(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilGuiaZandoroBrisca();
}  // namespace U_Impressao_Guia_Transito_Zandoro_Brisca
