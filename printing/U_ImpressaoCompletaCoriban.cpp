/*
 * Builds the plant's full-page profile once and passes it to ImprimeLayoutCompleto, which does the
 * printing; only layout data and options are set here.
 */
#include "printing/U_ImpressaoCompletaCoriban.h"

#include "printing/RamosCompletos.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

// Each branch lists twenty row and column pairs in ItemDados order, ending with city, day, month
// and year. The order carries the meaning: a pair inserted or swapped moves other items without a
// compile error.
TPerfilImpressaoCompleta certificadoCoriban() {
    TPerfilImpressaoCompleta p;
    p.comestivel =
        ramo(20, 16, {{{37, 30},  {37, 60},  {37, 80}, {37, 103}, {37, 122}, {40, 37},  {40, 106},
                       {41, 37},  {41, 110}, {43, 49}, {43, 110}, {44, 36},  {44, 106}, {44, 49},
                       {45, 106}, {47, 88},  {53, 64}, {53, 101}, {53, 115}, {53, 150}}},
             8, 80, 103, 122);
    // Only the edible branch gets its own date rules, and the third differs from the first two;
    // the other branch keeps what ramo gave it.
    p.comestivel.regraData = {RegraData::HojeSalvoImprimeDados, RegraData::HojeSalvoImprimeDados,
                              RegraData::DataImpressao};
    p.naoComestivel =
        ramo(24, 11, {{{36, 30},  {36, 60},  {36, 78}, {36, 100}, {39, 120}, {39, 37},  {39, 106},
                       {41, 37},  {41, 106}, {43, 49}, {43, 106}, {45, 36},  {45, 106}, {45, 49},
                       {47, 110}, {50, 88},  {53, 52}, {53, 86},  {53, 105}, {53, 140}}},
             8, 78, 100, 119);
    p.campoPlacas = "PLACA_VEICULO";
    p.geometria = Geometria{57, 155, print::LinesPerInch::Oito, print::Pitch::S20cpp,
                            MomentoGeometria::AposVerificacao};
    p.marcadores.cursor = "/*PRG# 8165*/";
    p.juncao = JuncaoObservacao::MemoComoDigitado;
    p.remetenteFixo = "FRIGORIFICO CORIBAN LTDA";
    p.origemComSifDigitado = false;
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_Impressao_Certificado_Sanitario_Coriban {

// The profile is built on the first call and lives until the program ends, so callers may keep the
// reference.
const TPerfilImpressaoCompleta& PerfilCertificadoCoriban() {
    static const TPerfilImpressaoCompleta perfil = certificadoCoriban();
    return perfil;
}

void ImprimeCertificadoCompletoCoriban(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilCertificadoCoriban());
}

}  // namespace U_Impressao_Certificado_Sanitario_Coriban
