#pragma once
// The Ostrel full-page transit guide: ImprimeLayoutCompleto bound to the plant's constant
// profile; it stamps its first record's lots only.

#include "printing/LayoutCompleto.h"

namespace U_Impressao_Guia_Transito_Ostrel {
void ImprimeGuiaCompletaOstrel(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilGuiaOstrel();
}  // namespace U_Impressao_Guia_Transito_Ostrel
