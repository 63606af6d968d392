// The 38 print entry points of K20417_PV30611.so. Each takes the host's certificate form (a
// print::PrintForm*), runs its plant's layout on it and reports how the print ended through the
// form; no exception crosses into the host. Without the library's application (its start
// failed) no layout runs and the print fails.

#include "frame/K20417_PV30611.h"
#include "printing/PontosEntrada.h"
#include "printing/U_ImpressaoAvulsaKolvane.h"
#include "printing/U_ImpressaoBelvanza.h"
#include "printing/U_ImpressaoCompletaCoriban.h"
#include "printing/U_ImpressaoCompletaOstrel.h"
#include "printing/U_ImpressaoCompletaSelvino.h"
#include "printing/U_ImpressaoCompletaZandoro.h"
#include "printing/U_ImpressaoCompletaZandoroBrisca.h"
#include "printing/U_ImpressaoCompletaZandoroGantelo.h"
#include "printing/U_ImpressaoCompletaZandoroTolmira.h"
#include "printing/U_ImpressaoDravena.h"
#include "printing/U_ImpressaoFenwald.h"
#include "printing/U_ImpressaoGantelo.h"
#include "printing/U_ImpressaoHadrelBeef.h"
#include "printing/U_ImpressaoKolvane.h"
#include "printing/U_ImpressaoMerovan.h"
#include "printing/U_ImpressaoPelquin.h"
#include "printing/U_ImpressaoPordaxAlimentos.h"
#include "printing/U_ImpressaoQuiloma.h"
#include "printing/U_ImpressaoQuilomaAmbrell.h"
#include "printing/U_ImpressaoTesmaro.h"
#include "printing/U_ImpressaoTrisdel.h"
#include "printing/U_ImpressaoVarnesk.h"

// extern "C" keeps the identifier itself as the symbol, and default visibility keeps it exported
// even when the library is built with hidden visibility. The mixed spelling of the names below is
// therefore part of the binary interface: renaming one to match its neighbours breaks a host that
// looks up the old symbol.
#define QUARN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Stands in for the layout when the library has no application: the print fails with the
// reason, and nothing is read, printed or stamped.
void semAplicacao(FormularioCertificado::TF_CertificadoInspecao&) {
    // Called for its exception only: with no application, Aplicacao throws std::runtime_error,
    // which gives the failed print its reason. The signature is that of a layout, so this function
    // can take a layout's place in the call to Imprime.
    K20417_PV30611::Aplicacao();
}

// `form` must have been a print::PrintForm* when it became void*: the cast back checks nothing and
// adjusts no address. All layouts share one type, so the compiler does not notice an export that
// is given another plant's layout, or a guide's in place of a certificate's.
void imprime(void* form, PontosEntrada::Layout layout) {
    // Tests the pointer instead of calling Aplicacao, whose exception would be raised here,
    // outside Imprime, and so inside a C export. With a null aplicacao, semAplicacao is passed on
    // instead and raises the same error where it can be reported through the form.
    const bool iniciada = K20417_PV30611::biblioteca().aplicacao != nullptr;
    // Only the day part of the local clock is handed on; a clock pinned by the headless script
    // therefore decides this date too.
    PontosEntrada::Imprime(static_cast<print::PrintForm*>(form), iniciada ? layout : semAplicacao,
                           K20417_PV30611::DataHoraLocal().days);
}

}  // namespace

// The two avulso exports, this one and its guide below, take their layouts from
// U_ImpressaoAvulsaKolvane; the other two Kolvane exports use U_ImpressaoKolvane.
QUARN_EXPORT void ex_impressao_certificado_sanitario_avulso_kolvane(void* form) {
    imprime(form, U_ImpressaoAvulsaKolvane::ImprimeCertificadoAvulsoKolvane);
}
// U_ImpressaoTrisdel serves four exports, a certificate and a guide for both trisdel and
// trisdelnorte, so check all four after changing it.
QUARN_EXPORT void ex_impressao_certificado_sanitario_trisdel(void* form) {
    imprime(form, U_ImpressaoTrisdel::ImprimeCertificadoTrisdel);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_trisdelnorte(void* form) {
    imprime(form, U_ImpressaoTrisdel::ImprimeCertificadoTrisdelNorte);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_kolvane(void* form) {
    imprime(form, U_ImpressaoKolvane::ImprimeCertificadoKolvane);
}
// The export's name does not tell which kind of layout it runs: this one is a Resumido layout,
// while the zandoro exports below run Completo ones.
QUARN_EXPORT void ex_impressao_certificado_sanitario_pelquin(void* form) {
    imprime(form, U_ImpressaoPelquin::ImprimeCertificadoResumidoPelquin);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_zandoro(void* form) {
    imprime(form, U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro);
}
// The variant is settled by which export the host calls; nothing in the form is examined here to
// choose it.
QUARN_EXPORT void ex_impressao_certificado_sanitario_zandoro_brisca(void* form) {
    imprime(
        form,
        U_Impressao_Certificado_Sanitario_Zandoro_Brisca::ImprimeCertificadoCompletoZandoroBrisca);
}
// This variant has a certificate only; no guide export below matches it.
QUARN_EXPORT void ex_impressao_certificado_sanitario_zandoro_tolmira(void* form) {
    imprime(form, U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::
                      ImprimeCertificadoCompletoZandoroTolmira);
}
// Spelled without underscores, as is its guide, unlike the other zandoro exports.
QUARN_EXPORT void ex_ImpressaoCertificadoSanitarioZandoroGantelo(void* form) {
    imprime(
        form,
        U_ImpressaoCertificadoSanitarioZandoroGantelo::ImprimeCertificadoCompletoZandoroGantelo);
}
// As with Trisdel, one unit holds four layouts: certificate and guide, for merovan and for
// merovan_tulvest.
QUARN_EXPORT void ex_impressao_certificado_sanitario_merovan(void* form) {
    imprime(form, U_ImpressaoMerovan::ImprimeCertificadoMerovan);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_merovan_tulvest(void* form) {
    imprime(form, U_ImpressaoMerovan::ImprimeCertificadoMerovanTulvest);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_varnesk(void* form) {
    imprime(form, U_ImpressaoVarnesk::ImprimeCertificadoVarnesk);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_selvino(void* form) {
    imprime(form, U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_dravena(void* form) {
    imprime(form, U_ImpressaoDravena::ImprimeCertificadoResumidoDravena);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_coriban(void* form) {
    imprime(form, U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_fenwald(void* form) {
    imprime(form, U_ImpressaoFenwald::ImprimeCertificadoResumidoFenwald);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_hadrelbeef(void* form) {
    imprime(form, U_ImpressaoHadrelBeef::ImprimeCertificadoResumidoHadrelBeef);
}
QUARN_EXPORT void ex_impressao_certificado_sanitario_pordax_alimentos(void* form) {
    imprime(form, U_ImpressaoPordaxAlimentos::ImprimeCertificadoResumidoPordaxAlimentos);
}
// The transit guides start here. They go through the same imprime, so they too must receive a
// print::PrintForm.
QUARN_EXPORT void ex_impressao_guia_transito_avulso_kolvane(void* form) {
    imprime(form, U_ImpressaoAvulsaKolvane::ImprimeGuiaAvulsaKolvane);
}
QUARN_EXPORT void ex_impressao_guia_transito_trisdel(void* form) {
    imprime(form, U_ImpressaoTrisdel::ImprimeGuiaTrisdel);
}
QUARN_EXPORT void ex_impressao_guia_transito_trisdelnorte(void* form) {
    imprime(form, U_ImpressaoTrisdel::ImprimeGuiaTrisdelNorte);
}
QUARN_EXPORT void ex_impressao_guia_transito_ostrel(void* form) {
    imprime(form, U_Impressao_Guia_Transito_Ostrel::ImprimeGuiaCompletaOstrel);
}
// The export says kolvanebeef but the layout is plain Kolvane's, the counterpart of
// ex_impressao_certificado_sanitario_kolvane; a search for one name misses the other.
QUARN_EXPORT void ex_impressao_guia_transito_kolvanebeef(void* form) {
    imprime(form, U_ImpressaoKolvane::ImprimeGuiaKolvane);
}
QUARN_EXPORT void ex_ImpressaoGuiaTransitoPelquin(void* form) {
    imprime(form, U_ImpressaoPelquin::ImprimeGuiaResumidaPelquin);
}
QUARN_EXPORT void ex_impressao_guia_transito_belvanza(void* form) {
    imprime(form, U_ImpressaoBelvanza::ImprimeGuiaBelvanza);
}
QUARN_EXPORT void ex_impressao_guia_transito_zandoro(void* form) {
    imprime(form, U_Impressao_Guia_Transito_Zandoro::ImprimeGuiaCompletaZandoro);
}
QUARN_EXPORT void ex_impressao_guia_transito_zandoro_brisca(void* form) {
    imprime(form, U_Impressao_Guia_Transito_Zandoro_Brisca::ImprimeGuiaCompletaZandoroBrisca);
}
QUARN_EXPORT void ex_ImpressaoGuiaTransitoZandoroGantelo(void* form) {
    imprime(form, U_ImpressaoGuiaTransitoZandoroGantelo::ImprimeGuiaCompletaZandoroGantelo);
}
QUARN_EXPORT void ex_impressao_guia_transito_tesmaro(void* form) {
    imprime(form, U_ImpressaoTesmaro::ImprimeGuiaTesmaro);
}
QUARN_EXPORT void ex_impressao_guia_transito_merovan(void* form) {
    imprime(form, U_ImpressaoMerovan::ImprimeGuiaMerovan);
}
QUARN_EXPORT void ex_impressao_guia_transito_merovan_tulvest(void* form) {
    imprime(form, U_ImpressaoMerovan::ImprimeGuiaMerovanTulvest);
}
QUARN_EXPORT void ex_ImpressaoGuiaTransitoQuiloma(void* form) {
    imprime(form, U_ImpressaoQuiloma::ImprimeGuiaResumidaQuiloma);
}
// Uses a unit of its own, so a change to the Quiloma guide's unit does not by itself change which
// layout runs here.
QUARN_EXPORT void ex_impressao_guia_transito_quiloma_ambrell(void* form) {
    imprime(form, U_ImpressaoQuilomaAmbrell::ImprimeGuiaResumidaQuilomaAmbrell);
}
// Not the zandoro Gantelo guide above: this is a Resumido layout from a different unit.
QUARN_EXPORT void ex_impressao_guia_transito_gantelo(void* form) {
    imprime(form, U_ImpressaoGantelo::ImprimeGuiaResumidaGantelo);
}
QUARN_EXPORT void ex_impressao_guia_transito_dravena(void* form) {
    imprime(form, U_ImpressaoDravena::ImprimeGuiaResumidaDravena);
}
QUARN_EXPORT void ex_impressao_guia_transito_fenwald(void* form) {
    imprime(form, U_ImpressaoFenwald::ImprimeGuiaResumidaFenwald);
}
QUARN_EXPORT void ex_impressao_guia_transito_hadrelbeef(void* form) {
    imprime(form, U_ImpressaoHadrelBeef::ImprimeGuiaResumidaHadrelBeef);
}
QUARN_EXPORT void ex_impressao_guia_transito_pordax_alimentos(void* form) {
    imprime(form, U_ImpressaoPordaxAlimentos::ImprimeGuiaResumidaPordaxAlimentos);
}
