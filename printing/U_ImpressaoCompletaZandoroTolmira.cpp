/*
 * Builds one constant profile from a single base branch and prints it through
 * ImprimeLayoutCompleto. The comestivel and naoComestivel branches start from the same twenty
 * positions and then receive their own adjustments, so a change to the base moves both.
 */
#include "printing/U_ImpressaoCompletaZandoroTolmira.h"

#include "printing/RamosCompletos.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

TPerfilImpressaoCompleta certificadoZandoroTolmira() {
    // The position pairs carry no item names, so their order alone ties them to the items.
    // Inserting or swapping a pair shifts the meaning of those after it.
    const Ramo tolmira =
        ramo(20, 16, {{{38, 30},  {38, 60},  {38, 77}, {38, 100}, {38, 132}, {40, 37},  {40, 110},
                       {42, 37},  {42, 112}, {44, 40}, {44, 112}, {46, 34},  {46, 112}, {48, 49},
                       {48, 112}, {50, 90},  {53, 64}, {53, 101}, {53, 117}, {53, 150}}},
             8, 77, 100, 130);
    TPerfilImpressaoCompleta p;
    p.comestivel =
        comAjustes(tolmira, {
                                {Bloco::Final, I::Destino, Condicao::Substituto, {46, 115}},
                                {Bloco::Final, I::NumeroLacre, Condicao::Sempre, {48, 115}},
                            });
    p.naoComestivel = comAjustes(
        tolmira, {
                     {Bloco::QuebraProdutos, I::NumeroLacre, Condicao::Sempre, {48, 115}},
                     {Bloco::Final, I::Consignatario, Condicao::Substituto, {42, 115}},
                 });
    // These two positions are set on naoComestivel alone, two columns to the left of the base
    // pairs {38, 132} and {53, 64}. comestivel keeps the base ones.
    posicao(p.naoComestivel, I::Temperatura, {38, 130});
    posicao(p.naoComestivel, I::Cidade, {53, 62});
    p.dataPadrao = DataPadrao::Hoje;
    p.anoQuatroDigitos = false;
    p.semHoraLacre = "XXXXXX";
    p.larguraConsignatario = 36;
    // Only the cursor marker is set; the other markers keep the profile's defaults.
    p.marcadores.cursor = "/*PRG# 6111*/";
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira {

const TPerfilImpressaoCompleta& PerfilCertificadoZandoroTolmira() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoroTolmira();
    return perfil;
}

void ImprimeCertificadoCompletoZandoroTolmira(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilCertificadoZandoroTolmira());
}

}  // namespace U_Impressao_Certificado_Sanitario_Zandoro_Tolmira
