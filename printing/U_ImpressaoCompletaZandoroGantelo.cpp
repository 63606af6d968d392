/*
 * Derives two constant layouts from the Zandoro one and prints them through ImprimeLayoutCompleto.
 * The certificate copies the complete Zandoro profile and overrides a few fields, while the guide
 * starts from a default profile and borrows only the comestivel branch. Each accessor builds its
 * profile on first use and then returns the same object, so the form's state must not influence a
 * builder.
 */
#include "printing/U_ImpressaoCompletaZandoroGantelo.h"

#include "printing/RamosCompletos.h"
#include "printing/U_ImpressaoCompletaZandoro.h"

namespace {

using namespace LayoutCompleto;
using namespace RamosCompletos;
using I = ItemDados;

TPerfilImpressaoCompleta certificadoZandoroGantelo() {
    TPerfilImpressaoCompleta p =
        U_Impressao_Certificado_Sanitario_Zandoro::PerfilCertificadoZandoro();
    // Both branches print alike from here on. An adjustment to p.comestivel added below this line
    // would not reach naoComestivel.
    p.naoComestivel = p.comestivel;
    p.dataPadrao = DataPadrao::Hoje;
    p.marcadores.cursor = p.marcadores.atualizacao = "/*PRG# 8274*/";
    return p;
}

TPerfilImpressaoCompleta guiaZandoroGantelo() {
    TPerfilImpressaoCompleta p;
    p.naoComestivel = zandoroComestivel();
    // Only comestivel gets the adjustments; naoComestivel keeps the plain Zandoro branch. The four
    // closing-break entries share row 51 and apply unconditionally, unlike the Final year.
    p.comestivel = comAjustes(zandoroComestivel(),
                              {
                                  // clang-format off
                                  {Bloco::Final, I::Ano, Condicao::ImprimeDados, {50, 148}},
                                  {Bloco::QuebraFechamento, I::Cidade, Condicao::Sempre, {51, 64}},
                                  {Bloco::QuebraFechamento, I::Dia, Condicao::Sempre, {51, 101}},
                                  {Bloco::QuebraFechamento, I::Mes, Condicao::Sempre, {51, 115}},
                                  {Bloco::QuebraFechamento, I::Ano, Condicao::Sempre, {51, 150}},
                                  // clang-format on
                              });
    p.dataPadrao = DataPadrao::Hoje;
    p.marcadores = {"/*PRG# 8273*/", "/*PRG# 8273*/", "/*PRG# 8273*/"};
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

}  // namespace

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;
using LayoutCompleto::TPerfilImpressaoCompleta;

namespace U_ImpressaoCertificadoSanitarioZandoroGantelo {

const TPerfilImpressaoCompleta& PerfilCertificadoZandoroGantelo() {
    // Initialised once, on the first call, and alive until the program ends, so callers may keep
    // the reference.
    static const TPerfilImpressaoCompleta perfil = certificadoZandoroGantelo();
    return perfil;
}

void ImprimeCertificadoCompletoZandoroGantelo(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilCertificadoZandoroGantelo());
}

}  // namespace U_ImpressaoCertificadoSanitarioZandoroGantelo

namespace U_ImpressaoGuiaTransitoZandoroGantelo {

const TPerfilImpressaoCompleta& PerfilGuiaZandoroGantelo() {
    static const TPerfilImpressaoCompleta perfil = guiaZandoroGantelo();
    return perfil;
}

void ImprimeGuiaCompletaZandoroGantelo(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, PerfilGuiaZandoroGantelo());
}

}  // namespace U_ImpressaoGuiaTransitoZandoroGantelo
