/*
 * Describes a guide whose two branches share one layout and lets ImprimeLayoutCompleto print it
 * from a profile built on first use.
 */
#include "printing/U_ImpressaoCompletaOstrel.h"

#include "printing/RamosCompletos.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

TPerfilImpressaoCompleta guiaOstrel() {
    TPerfilImpressaoCompleta p;
    p.comestivel =
        ramo(17, 14, {{{33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122}, {36, 29}, {36, 90},
                       {38, 29}, {38, 90}, {40, 39}, {40, 90}, {42, 32},  {42, 90}, {44, 49},
                       {44, 90}, {46, 88}, {49, 40}, {49, 80}, {49, 90},  {49, 130}}},
             8, 75, 93, 115);
    // Copies the finished branch, so it must follow the assignment above. The copies are
    // independent: a later change to one does not reach the other.
    p.naoComestivel = p.comestivel;
    p.baseColuna = -7;
    p.larguraObservacao = 131;
    // The page setup is marked for before the verification, where Coriban's profile has it after.
    p.geometria = Geometria{48, 136, print::LinesPerInch::Oito, print::Pitch::S17cpp,
                            MomentoGeometria::AntesDaVerificacao};
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_Impressao_Guia_Transito_Ostrel {

// Returns the same constant object on each call.
const TPerfilImpressaoCompleta& PerfilGuiaOstrel() {
    static const TPerfilImpressaoCompleta perfil = guiaOstrel();
    return perfil;
}

void ImprimeGuiaCompletaOstrel(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilGuiaOstrel());
}

}  // namespace U_Impressao_Guia_Transito_Ostrel
