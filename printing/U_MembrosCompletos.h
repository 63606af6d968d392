/*
 * Declares the public face of these print members: accessors that hand out each member's constant
 * print profile, and print functions that take the inspection certificate form. The accessors
 * share one namespace, while each print function has a namespace to itself, so a caller must
 * qualify the call with that namespace or import it.
 */
#pragma once
// The ten full-page certificates and transit guides: each is ImprimeLayoutCompleto bound to its
// plant's constant profile, in the unit of its name. The Zandoro certificate is the reference
// member; the guides stamp their first record's lots only.

#include "printing/LayoutCompleto.h"

namespace U_MembrosCompletos {

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::TPerfilImpressaoCompleta;

// The accessors return const references, so callers read a profile in place and cannot alter it
// through the result.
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
// Takes the form by non-const reference, so the call may change it. The using-declarations above
// end with their namespace, which is why the type is qualified in full here.
void ImprimeCertificadoCompletoZandoro(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_ImpressaoCertificadoSanitarioZandoroGantelo {
// This namespace and that of the Gantelo guide are spelled without underscores between the words,
// unlike the other eight.
void ImprimeCertificadoCompletoZandoroGantelo(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Guia_Transito_Zandoro {
void ImprimeGuiaCompletaZandoro(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_ImpressaoGuiaTransitoZandoroGantelo {
void ImprimeGuiaCompletaZandoroGantelo(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca {
void ImprimeCertificadoCompletoZandoroBrisca(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Guia_Transito_Zandoro_Brisca {
void ImprimeGuiaCompletaZandoroBrisca(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira {
void ImprimeCertificadoCompletoZandoroTolmira(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Selvino {
void ImprimeCertificadoCompletoSelvino(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Certificado_Sanitario_Coriban {
void ImprimeCertificadoCompletoCoriban(FormularioCertificado::TF_CertificadoInspecao& f);
}
namespace U_Impressao_Guia_Transito_Ostrel {
void ImprimeGuiaCompletaOstrel(FormularioCertificado::TF_CertificadoInspecao& f);
}
