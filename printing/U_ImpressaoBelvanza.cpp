/*
 * Prints one guide by filling a Perfil and a data-block context and handing them to
 * CursoPaginado's Imprime. The block's positions come from a constant table, while its texts and
 * date are gathered once from the form and the first record. During the print, the bloco callback
 * puts the weight and quantity it receives into that context and prints the table. The memo is
 * changed for the print under a guard, so the guard has to exist before the change.
 */
#include "printing/U_ImpressaoBelvanza.h"

#include "platform/base/Text.h"
#include "printing/BlocoDados.h"
#include "printing/CursoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoBelvanza {
namespace {

using namespace CursoPaginado;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Metodo;
using BlocoDados::Quando;
using PassosImpressao::TextoOuCampo;
using PassosImpressao::Variante;
using print::comp17;
using print::comp20;

// Built on the first call and then shared by reference. Weight at column 73 and quantity at column
// 95 match the product columns set in ImprimeGuiaBelvanza; move them together.
const std::vector<Item>& blocoBelvanza() {
    static const std::vector<Item> bloco = {
        // clang-format off
        {39, 19, Fonte::Campo, "NOTAS"},
        {39, 56, Fonte::Serie},
        {39, 73, Fonte::PesoTotal},
        // clang-format on
        BlocoDados::Quantidade(39, 95, 10),
        // clang-format off
        {42, 23, Fonte::Campo, "PONTO_EMBARQUE", comp20},
        {42, 84, Fonte::RemetenteLayout, "", comp20},
        {44, 23, Fonte::Texto, "BELVANZA", comp20},
        {44, 88, Fonte::ConsignatarioDiversos, "", comp20},
        {46, 33, Fonte::Texto, "S.I.F.: 4570", comp20},
        {46, 88, Fonte::EmbarcadorLayout, "", comp20},
        {48, 26, Fonte::Campo, "MEIO_TRANSPORTE", comp20},
        {48, 84, Fonte::DestinoDiversos, "", comp20},
        {50, 23, Fonte::HoraLacre, "", comp20, Quando::HoraNaoZero},
        {50, 84, Fonte::LacreSIF, "", comp20, Quando::CampoNaoVazio, Metodo::Ambos, 0, "NUMERO_LACRE"},
        {51, 71, Fonte::Vias},
        {54, 66, Fonte::CampoCorte, "CIDADE", comp17, Quando::Sempre, Metodo::Ambos, 20},
        {54, 97, Fonte::Dia},
        {54, 107, Fonte::Mes},
        {54, 127, Fonte::Ano},
        // clang-format on
    };
    return bloco;
}

}  // namespace

void ImprimeGuiaBelvanza(TF_CertificadoInspecao& f) {
    auto& relatorio = f.Q_Relatorio;
    Perfil p;
    p.impressora = "RDprint2";
    p.ajustaImpressora = [](print::TextPrinterSettings& s) {
        s.pitch = print::Pitch::S17cpp;
        s.linesPerInch = print::LinesPerInch::Oito;
        s.lines = 68;
    };
    // Must come before the field reads below, which use the query's current record.
    relatorio.First();
    BlocoDados::Contexto contexto;
    // The block has its own printer name, so it must match p.impressora for both to reach the same
    // page.
    contexto.impressora = "RDprint2";
    contexto.colunaInicial = false;
    contexto.consignatario =
        TextoOuCampo(f, f.edit_consignatario, "CONSIGNATARIO", Variante::Aparado);
    contexto.remetente = TextoOuCampo(f, f.edit_remetente, "REMETENTE", Variante::Aparado);
    contexto.embarcador = TextoOuCampo(f, f.edit_embarcador, "EMBARCADOR", Variante::Aparado);

    // Takes the trimmed memo text before the observation is joined to it; created any later, it
    // would hold the joined text.
    TRestauraMemo restaura(f, base::trimSpacesAndControls(f.Memo1.Text()));
    const std::string observacao =
        base::trimSpacesAndControls(relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
    // The outer trim removes the joining space when the memo is empty: "" and "ABC" give "ABC",
    // not " ABC".
    if (!observacao.empty())
        f.Memo1.SetText(base::trimSpacesAndControls(f.Memo1.Text() + " " + observacao));
    contexto.data = DataEmissaoOuFaturamento(f);

    p.primeiraLinha = 19;
    // Nineteen rows from row 19 end at row 37, which keeps them above the data block's first row,
    // 39.
    p.linhasPagina = p.limiteAsteriscos = 19;
    p.produto = {
        // clang-format off
        {4, "DESCRICAO"},
        {73, "PESO", ",0.000", 15},
        {95, "NUMERO_VOLUMES", ",0.00", 9},
        {115, "EMBALAGEM"},
        // clang-format on
    };
    // The same field as the product column at 95, so the printed values and the quantity share one
    // source.
    p.campoQuantidade = "NUMERO_VOLUMES";
    p.gravaValoresForm = false;
    p.asteriscos = 78;
    p.colAsteriscos = 2;
    p.linhasMemo = {"OBS:", 4, " ", 8, 74, 0, comp17};
    // Captures contexto by reference, so p.bloco may only be called while this function is
    // running. The third argument is not used.
    p.bloco = [&f, &contexto](double peso, double quantidade, bool) {
        contexto.peso = peso;
        contexto.quantidade = quantidade;
        BlocoDados::Imprime(f, contexto, blocoBelvanza());
    };
    Imprime(f, p);
    f.SetDiversosAvaliado(false);
    f.SetDiversos(false);
}

}  // namespace U_ImpressaoBelvanza
