/*
 * Fills one Perfil and one Contexto for the Varnesk certificate and hands them to the common
 * Imprime of CursoPaginado. The profile carries the printer setup, the product area, the
 * observation and a callback that prints the data block. The context carries the values which that
 * block needs beyond the form itself. The observation is passed as text in the profile, so this
 * code does not write to Memo1.
 */
#include "printing/U_ImpressaoVarnesk.h"

#include "platform/base/Text.h"
#include "printing/BlocoDados.h"
#include "printing/CursoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoVarnesk {
namespace {

using namespace CursoPaginado;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Metodo;
using BlocoDados::Quando;
using PassosImpressao::TextoOuCampo;
using PassosImpressao::Variante;
using print::comp17;

// Built on the first call and shared by later prints. That works because the list holds positions
// and sources only; what changes from one print to the next comes through the form and the
// Contexto.
const std::vector<Item>& blocoVarnesk() {
    static const std::vector<Item> bloco = {
        // clang-format off
        {24, 12, Fonte::Campo, "NOTAS", kPadrao},
        {24, 45, Fonte::Serie, "", kPadrao},
        {24, 75, Fonte::Temperatura, "", kPadrao},
        {26, 18, Fonte::RemetenteLayout, "", kPadrao},
        {26, 56, Fonte::ConsignatarioDiversos, "", kPadrao},
        {27, 17, Fonte::TextoSIF, "VARNESK - SIF ", kPadrao},
        {28, 23, Fonte::Texto, "VARNESK", kPadrao},
        {28, 56, Fonte::NomeEmpresa, "", kPadrao},
        {29, 18, Fonte::Campo, "PLACA_VEICULO", kPadrao},
        {29, 53, Fonte::DestinoDiversos, "", kPadrao},
        {30, 24, Fonte::HoraLacre, "", kPadrao, Quando::HoraNaoZero},
        {31, 13, Fonte::Campo, "NUMERO_LACRE", kPadrao},
        {32, 55, Fonte::ViasDigitadas, "", kPadrao, Quando::ViasPositivas},
        {34, 47, Fonte::CampoCorte, "PONTO_EMBARQUE", comp17, Quando::Sempre, Metodo::Ambos, 21},
        {34, 66, Fonte::Dia, "", kPadrao},
        {34, 71, Fonte::Mes, "", kPadrao},
        {34, 89, Fonte::AnoCurto, "", kPadrao},
        // clang-format on
    };
    return bloco;
}

}  // namespace

void ImprimeCertificadoVarnesk(TF_CertificadoInspecao& f) {
    auto& relatorio = f.Q_Relatorio;
    Perfil p;
    p.ajustaImpressora = [](print::TextPrinterSettings& s) {
        s.lines = 44;
        s.columns = 94;
        s.pitch = print::Pitch::S10cpp;
    };
    // Goes to the first row before the date and the fallback fields are fetched.
    relatorio.First();
    BlocoDados::Contexto contexto;
    contexto.colunaInicial = false;
    contexto.data = DataEmissaoOuFaturamento(f);
    contexto.remetente = TextoOuCampo(f, f.edit_remetente, "REMETENTE", Variante::Aparado);
    contexto.consignatario =
        TextoOuCampo(f, f.edit_consignatario, "CONSIGNATARIO", Variante::Aparado);
    // The outer trim matters when a part is missing: with both empty, the joining space alone
    // would be left and would count as text. With only the order's observation, it removes the
    // leading space.
    p.textoObservacao = base::trimSpacesAndControls(
        f.Memo1.Text() + " " + f.Q_Pedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
    p.asteriscosPeloTexto = true;
    p.primeiraLinha = 12;
    // Both limits are set together: ten rows from row 12 end at row 21, above the data block that
    // starts at row 24.
    p.linhasPagina = p.limiteAsteriscos = 10;
    p.produto = {
        // clang-format off
        {4, "DESCRICAO", nullptr, 50, comp17},
        {55, "PESO", ",0.000", 10, kPadrao},
        {66, "QUANTIDADE", ",0.00", 7, kPadrao},
        {78, "NATUREZA_VOLUME", nullptr, 0, kPadrao},
        // clang-format on
    };
    p.gravaValoresForm = false;
    p.asteriscos = 90;
    p.colAsteriscos = 3;
    p.fonteAsteriscos = kPadrao;
    p.observacao = Observacao::Fatias;
    p.fatias = {86, 3, 4, kPadrao};
    p.continua = Continua::AposUltimaLinha;
    p.colContinua = 4;
    p.fonteContinua = kPadrao;
    // Captures the form and the context by reference. Both outlive the call to Imprime below, but
    // the callback must not be kept after this function returns.
    p.bloco = [&f, &contexto](double, double, bool) {
        BlocoDados::Imprime(f, contexto, blocoVarnesk());
    };
    Imprime(f, p);
}

}  // namespace U_ImpressaoVarnesk
