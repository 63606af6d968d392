/*
 * Supplies two constant profiles, certificate and guide, to the same ImprimeLayoutCompleto. The
 * certificate takes its branches from RamosCompletos, while the guide lists its own positions
 * here.
 */
#include "printing/U_ImpressaoCompletaZandoro.h"

#include "printing/RamosCompletos.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

// Beyond the branches only the cursor marker is set; the other options keep the profile's
// defaults.
TPerfilImpressaoCompleta certificadoZandoro() {
    TPerfilImpressaoCompleta p;
    p.comestivel = zandoroComestivel();
    p.naoComestivel = zandoroNaoComestivel();
    p.marcadores.cursor = "/*PRG# 6111*/";
    return p;
}

TPerfilImpressaoCompleta guiaZandoro() {
    TPerfilImpressaoCompleta p;
    // The adjustment gives the year in the final block its own place under ImprimeDados: column
    // 148 instead of the 150 in the list.
    p.comestivel = comAjustes(
        ramo(17, 18, {{{36, 30},  {36, 60},  {36, 80}, {36, 103}, {36, 122}, {38, 37},  {38, 107},
                       {40, 37},  {40, 107}, {42, 49}, {42, 107}, {44, 37},  {44, 107}, {47, 49},
                       {47, 107}, {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150}}},
             8, 80, 103, 122),
        {{Bloco::Final, I::Ano, Condicao::ImprimeDados, {51, 148}}});
    // Not the edible branch moved up by one row: most rows are one less, such as 36 to 35 and 51
    // to 50, but rows 42 and 44 are the same in both. Edit each list separately.
    p.naoComestivel =
        ramo(17, 17, {{{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 107},
                       {39, 37},  {39, 107}, {42, 49}, {42, 107}, {44, 36},  {44, 107}, {46, 49},
                       {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
             8, 80, 103, 122);
    p.dataPadrao = DataPadrao::Hoje;
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_Impressao_Certificado_Sanitario_Zandoro {

const TPerfilImpressaoCompleta& PerfilCertificadoZandoro() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoro();
    return perfil;
}

void ImprimeCertificadoCompletoZandoro(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilCertificadoZandoro());
}

}  // namespace U_Impressao_Certificado_Sanitario_Zandoro

namespace U_Impressao_Guia_Transito_Zandoro {

// Separate from the certificate's profile, so neither document's options affect the other.
const TPerfilImpressaoCompleta& PerfilGuiaZandoro() {
    static const TPerfilImpressaoCompleta perfil = guiaZandoro();
    return perfil;
}

void ImprimeGuiaCompletaZandoro(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilGuiaZandoro());
}

}  // namespace U_Impressao_Guia_Transito_Zandoro
