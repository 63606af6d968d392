#pragma once
// The ZandoroGantelo full-page certificate and transit guide: ImprimeLayoutCompleto bound to
// the plant's constant profiles; the guide stamps its first record's lots only.

#include "printing/LayoutCompleto.h"

namespace U_ImpressaoCertificadoSanitarioZandoroGantelo {
void ImprimeCertificadoCompletoZandoroGantelo(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilCertificadoZandoroGantelo();
}  // namespace U_ImpressaoCertificadoSanitarioZandoroGantelo

namespace U_ImpressaoGuiaTransitoZandoroGantelo {
void ImprimeGuiaCompletaZandoroGantelo(FormularioCertificado::TF_CertificadoInspecao& f);
const LayoutCompleto::TPerfilImpressaoCompleta& PerfilGuiaZandoroGantelo();
}  // namespace U_ImpressaoGuiaTransitoZandoroGantelo
