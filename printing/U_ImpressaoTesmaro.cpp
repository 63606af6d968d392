/*
 * Describes the Tesmaro guide as data and leaves the printing to the shared course in
 * CursoComBloco. The entry function builds a page profile and a context (printer, consignee,
 * date), and passes both to ImprimeComBloco together with the function that lists the positioned
 * items. The consignee and the date come from the report query, which must therefore be open and
 * on its first row before they are read. Memo1 is borrowed for the joined observation while the
 * guide prints.
 */
#include "printing/U_ImpressaoTesmaro.h"

#include "printing/BlocoDados.h"
#include "printing/CursoComBloco.h"
#include "printing/CursoPaginado.h"

namespace U_ImpressaoTesmaro {
namespace {

using namespace CursoPaginado;
using namespace CursoComBloco;
using BlocoDados::Desdobra;
using BlocoDados::Desdobrado;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Quando;
using BlocoDados::Quantidade;
using print::comp17;
using print::normal;

// Tesmaro's split items take the edit only when it holds text.
std::vector<Item> blocoTesmaro(bool) {
    constexpr Desdobra preenchido = Desdobra::Preenchido;
    return {
        // clang-format off
        {24, 25, Fonte::Campo, "NOTAS"},
        {24, 52, Fonte::Serie},
        {24, 70, Fonte::PesoTotal},
        // clang-format on
        Quantidade(24, 90, 9),
        {24, 110, Fonte::TemperaturaComRotulo},
        Desdobrado({27, 31, Fonte::Campo, "PONTO_EMBARQUE"}, preenchido, "edtPontoEmbarque", 21),
        Desdobrado({27, 90, Fonte::Campo, "REMETENTE"}, preenchido, "edtRemetente"),
        Desdobrado({28, 25, Fonte::Texto, "TESMARO - S.I.F.: 6183"}, preenchido, "edtMarca"),
        {28, 90, Fonte::ConsignatarioDiversos},
        Desdobrado({29, 35, Fonte::Campo, "ESTABELECIMENTO_ORIGEM"}, preenchido,
                   "edtEstabelecimentoOrigem"),
        Desdobrado({29, 90, Fonte::Campo, "EMBARCADOR"}, preenchido, "edtEmbarcador"),
        // clang-format off
        {30, 50, Fonte::Campo, "PLACA_VEICULO"},
        {30, 90, Fonte::DestinoDiversos},
        {31, 39, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {31, 90, Fonte::LacreSIF},
        {32, 80, Fonte::ViasDigitadas},
        {35, 33, Fonte::CidadeEmpresa30, "", normal},
        {35, 88, Fonte::Dia, "", normal},
        {35, 99, Fonte::Mes, "", normal},
        {35, 126, Fonte::AnoCurto, "", normal},
        // clang-format on
    };
}

}  // namespace

// The guide date: today, unless the billing-date select returns a row; then the first row's
// issue date (whatever date the routine gave).
void ImprimeGuiaTesmaro(TF_CertificadoInspecao& f) {
    // The product area begins at row 14, and 14 + 10 = 24 is the row of the first items in
    // blocoTesmaro; change either number only together with the rows of that list.
    Perfil p = PerfilDezessete("RDprint2", 14, 10, LinhaProduto(6, 70, 90, 9, 110));
    p.asteriscos = 74;
    p.colAsteriscos = 6;
    p.linhasMemo = {"OBS:", 6, " ", 12, 0, 72, comp17};
    auto& r = f.Q_Relatorio;
    r.First();
    BlocoDados::Contexto contexto;
    contexto.impressora = "RDprint2";
    contexto.colunaInicial = false;
    contexto.consignatario = r.FieldByName("CONSIGNATARIO").AsString();
    // Takes the memo's text before JuntaObservacao changes it. Being a local object, it puts the
    // text back when the function is left, by return or by exception, so it has to stay declared
    // ahead of that call.
    TRestauraMemo restaura(f, f.Memo1.Text());
    JuntaObservacao(f);
    contexto.data = f.Hoje();
    // The emptiness test comes first, so an empty report runs no billing-date select and keeps
    // today's date.
    if (!r.IsEmpty() && LeDataFaturamento(r.FieldByName("CODIGO_EMPRESA").AsInteger())) {
        contexto.data = r.FieldByName("DATA_EMISSAO").AsDateTime();
    }
    ImprimeComBloco(f, p, contexto, blocoTesmaro);
}

}  // namespace U_ImpressaoTesmaro
