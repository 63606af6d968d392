/*
 * Builds a certificate and a guide profile from one shared branch, each applying its own small
 * changes before ImprimeLayoutCompleto prints. A change in brisca() therefore reaches both
 * documents and both of their branches.
 */
#include "printing/U_ImpressaoCompletaZandoroBrisca.h"

#include "printing/RamosCompletos.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

// Returns a new branch on each call, so callers can change theirs freely.
Ramo brisca() {
    return ramo(17, 12,
                // clang-format off
                {{{29, 30},  {29, 60},  {29, 85}, {29, 106}, {29, 132}, {33, 37},  {33, 106},
                  {35, 37},  {35, 106}, {37, 40}, {37, 106}, {39, 34},  {39, 106}, {41, 49},
                  {41, 106}, {43, 85},  {47, 64}, {47, 101}, {47, 117}, {47, 150}}},
                // clang-format on
                8, 85, 106, 130);
}

TPerfilImpressaoCompleta certificadoZandoroBrisca() {
    TPerfilImpressaoCompleta p;
    p.comestivel = brisca();
    p.naoComestivel = brisca();
    // Moves the city two columns left, from 64 to 62, in this branch only.
    posicao(p.naoComestivel, I::Cidade, {47, 62});
    p.dataPadrao = DataPadrao::Hoje;
    p.campoPlacas = "PLACA_VEICULO";
    p.marcadores.cursor = "/*PRG# 6111*/";
    return p;
}

TPerfilImpressaoCompleta guiaZandoroBrisca() {
    Ramo guia = brisca();
    // Moves five right-hand items from column 106 to 107 and keeps their rows. It has to run
    // before the two branches are made from guia below. ItemDados values serve as indexes into
    // dados.
    for (const I item :
         {I::Remetente, I::Consignatario, I::Embarcador, I::Destino, I::NumeroLacre}) {
        guia.dados[static_cast<std::size_t>(item)].coluna = 107;
    }
    TPerfilImpressaoCompleta p;
    // Under ImprimeDados the final block's year goes to column 148; otherwise the listed 150
    // holds.
    p.comestivel = comAjustes(guia, {{Bloco::Final, I::Ano, Condicao::ImprimeDados, {47, 148}}});
    p.naoComestivel =
        comAjustes(guia, {{Bloco::QuebraFechamento, I::Placas, Condicao::Sempre, {39, 34}}});
    // The plates' general position becomes column 37, while the adjustment above names column 34
    // for the closing at a page break.
    posicao(p.naoComestivel, I::Placas, {39, 37});
    p.dataPadrao = DataPadrao::Hoje;
    p.campoPlacas = "PLACA_VEICULO";
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca {

const TPerfilImpressaoCompleta& PerfilCertificadoZandoroBrisca() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoroBrisca();
    return perfil;
}

void ImprimeCertificadoCompletoZandoroBrisca(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilCertificadoZandoroBrisca());
}

}  // namespace U_Impressao_Certificado_Sanitario_Zandoro_Brisca

namespace U_Impressao_Guia_Transito_Zandoro_Brisca {

const TPerfilImpressaoCompleta& PerfilGuiaZandoroBrisca() {
    static const TPerfilImpressaoCompleta perfil = guiaZandoroBrisca();
    return perfil;
}

void ImprimeGuiaCompletaZandoroBrisca(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilGuiaZandoroBrisca());
}

}  // namespace U_Impressao_Guia_Transito_Zandoro_Brisca
