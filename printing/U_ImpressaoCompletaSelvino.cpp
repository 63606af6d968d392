/*
 * Derives a certificate profile from the two Zandoro branches and changes only what differs, so a
 * change to those branches also reaches this layout.
 */
#include "printing/U_ImpressaoCompletaSelvino.h"

#include "printing/RamosCompletos.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

TPerfilImpressaoCompleta certificadoSelvino() {
    TPerfilImpressaoCompleta p;
    p.comestivel = zandoroComestivel();
    // The changes must follow the assignment of the branch, which would overwrite them.
    p.comestivel.primeiraLinha = 18;
    p.comestivel.linhasPorPagina = 16;
    posicao(p.comestivel, I::Cidade, {49, 53});
    posicao(p.comestivel, I::Dia, {49, 92});
    posicao(p.comestivel, I::Mes, {49, 108});
    posicao(p.comestivel, I::Ano, {49, 142});
    p.naoComestivel = zandoroNaoComestivel();
    // Only the first row changes here; rows per page and the date positions stay as in the Zandoro
    // branch.
    p.naoComestivel.primeiraLinha = 18;
    p.naoComestivel.embarcadorPorEmpresa = {{2, "FRIGORIFICO ZANDORO S/A"},
                                            {6, "IND. COM. ALIM. PRADELO LTDA"}};
    // Iterates over pointers so that the profile's own branches are changed, not copies; it
    // replaces every date rule in both.
    for (Ramo* r : {&p.comestivel, &p.naoComestivel})
        r->regraData.fill(RegraData::HojeSalvoImprimeDados);
    p.baseColuna = 4;
    p.juncao = JuncaoObservacao::MemoComoDigitado;
    p.marcadores.cursor = "/*PRG# 8159*/";
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_Impressao_Certificado_Sanitario_Selvino {

const TPerfilImpressaoCompleta& PerfilCertificadoSelvino() {
    static const TPerfilImpressaoCompleta perfil = certificadoSelvino();
    return perfil;
}

void ImprimeCertificadoCompletoSelvino(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilCertificadoSelvino());
}

}  // namespace U_Impressao_Certificado_Sanitario_Selvino
