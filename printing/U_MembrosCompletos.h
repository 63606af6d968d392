#pragma once
// The ten full-page certificates and transit guides: each is ImprimeLayoutCompleto bound to its
// plant's constant profile, in the unit of its name. The Zandoro certificate is the reference
// member; the guides stamp their first record's lots only.

#include "printing/U_LayoutCompleto.h"

namespace U_MembrosCompletos {

using U_FormularioCertificado::TF_CertificadoInspecao;
using U_LayoutCompleto::TPerfilImpressaoCompleta;

const TPerfilImpressaoCompleta& PerfilCertificadoZandoro();
const TPerfilImpressaoCompleta& PerfilCertificadoZandoroGantelo();
const TPerfilImpressaoCompleta& PerfilGuiaZandoro();
const TPerfilImpressaoCompleta& PerfilGuiaZandoroGantelo();
const TPerfilImpressaoCompleta& PerfilCertificadoZandoroBrisca();
const TPerfilImpressaoCompleta& PerfilGuiaZandoroBrisca();
const TPerfilImpressaoCompleta& PerfilCertificadoZandoroTolmira();
const TPerfilImpressaoCompleta& PerfilCertificadoSelvino();
const TPerfilImpressaoCompleta& PerfilCertificadoCoriban();
const TPerfilImpressaoCompleta& PerfilGuiaOstrel();

}  // namespace U_MembrosCompletos

namespace U_Impressao_Certificado_Sanitario_Zandoro {
void ImprimeCertificadoCompletoZandoro(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_ImpressaoCertificadoSanitarioZandoroGantelo {
void ImprimeCertificadoCompletoZandoroGantelo(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Guia_Transito_Zandoro {
void ImprimeGuiaCompletaZandoro(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_ImpressaoGuiaTransitoZandoroGantelo {
void ImprimeGuiaCompletaZandoroGantelo(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca {
void ImprimeCertificadoCompletoZandoroBrisca(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Guia_Transito_Zandoro_Brisca {
void ImprimeGuiaCompletaZandoroBrisca(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira {
void ImprimeCertificadoCompletoZandoroTolmira(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Selvino {
void ImprimeCertificadoCompletoSelvino(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Coriban {
void ImprimeCertificadoCompletoCoriban(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Guia_Transito_Ostrel {
void ImprimeGuiaCompletaOstrel(U_FormularioCertificado::TF_CertificadoInspecao& f);
}
