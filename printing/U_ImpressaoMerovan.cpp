/*
 * Prints a certificate and a guide in each of two layouts, Merovan and Tulvest. Every print
 * function builds a paging profile, collects the parties with partes and passes both, with a
 * function that lists the block items, to ImprimeComBloco. Certificates carry the observation as
 * text in the profile and leave Memo1 alone; guides join it into Memo1 and restore the memo
 * afterwards. The printer name goes into the profile, the context and the temperature callback,
 * and has to be the same in all of them.
 */
#include "printing/U_ImpressaoMerovan.h"

#include "platform/base/Text.h"
#include "printing/BlocoDados.h"
#include "printing/CursoComBloco.h"
#include "printing/CursoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoMerovan {
namespace {

using namespace CursoPaginado;
using namespace CursoComBloco;
using BlocoDados::Desdobra;
using BlocoDados::Desdobrado;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Quando;
using BlocoDados::Quantidade;
using PassosImpressao::TextoOuCampo;
using PassosImpressao::Variante;
using print::comp17;
using print::normal;

constexpr Desdobra kSempre = Desdobra::Sempre;

// The parties and the issue date, from the first report row. Certificates name sender and
// shipper after the company's plant number (the shipper defaulting to the sender column);
// the guides keep the names and their footers add the number.
BlocoDados::Contexto partes(TF_CertificadoInspecao& f, const char* impressora, bool certificado) {
    // Leaves the report on its first row, which the field reads below rely on.
    auto& r = f.Q_Relatorio;
    r.First();
    BlocoDados::Contexto c;
    c.impressora = impressora;
    c.colunaInicial = false;
    const std::string remetente = TextoOuCampo(f, f.edit_remetente, "REMETENTE", Variante::Aparado);
    if (certificado) {
        // The plant number is put in front here, so "123" and "Silva" give "123 - Silva". The
        // block must then use the layout sources without ComSIF, or the number would appear twice.
        const std::string sif = r.FieldByName("SIF_EMPRESA").AsString();
        c.remetente = sif + " - " + remetente;
        c.embarcador =
            sif + " - " + TextoOuCampo(f, f.edit_embarcador, "REMETENTE", Variante::Aparado);
        // A typed consignee wins over the report's, and one made only of blanks counts as not
        // typed.
        const std::string consignatario = base::trimSpacesAndControls(f.edit_consignatario.Text());
        c.consignatario =
            consignatario.empty() ? r.FieldByName("CONSIGNATARIO").AsString() : consignatario;
    } else {
        c.remetente = remetente;
        // The shipper falls back on its own column here, not on the sender's as in the certificate
        // branch.
        c.embarcador = TextoOuCampo(f, f.edit_embarcador, "EMBARCADOR", Variante::Aparado);
        c.consignatario = TextoOuCampo(f, f.edit_consignatario, "CONSIGNATARIO", Variante::Aparado);
    }
    const double digitada = f.edit_data_emissao.Value();
    // A date of zero or less counts as not typed, and the first row's issue date takes its place.
    c.data = digitada > 0 ? digitada : r.FieldByName("DATA_EMISSAO").AsDateTime();
    return c;
}

// The order's part comes from the current row of Q_Pedidos, not from the report. The trim gives an
// empty string when the memo and the field are both blank.
std::string observacaoDoPedido(TF_CertificadoInspecao& f) {
    return base::trimSpacesAndControls(
        f.Memo1.Text() + " " + f.Q_Pedidos.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
}

std::function<void(int)> linhaTemperatura(TF_CertificadoInspecao& f, const char* impressora,
                                          int coluna) {
    // The two degrees are read when the callback runs, giving for example "Temp.: -18 -12". The
    // printer name is captured as a bare pointer, so it must outlive the callback; the callers
    // pass string literals.
    return [&f, impressora, coluna](int linha) {
        FormularioCertificado::TRDprint(f.Form(), impressora)
            .ImpF(linha, coluna, "Temp.: " + f.edGrau1.Text() + " " + f.edGrau2.Text(), comp17);
    };
}

// The parameter is unnamed because this block is the same on every page; it exists so that the
// function fits the signature ImprimeComBloco takes. There is no temperature entry, since
// linhaTemperatura prints it after the observation.
std::vector<Item> blocoCertificadoMerovan(bool) {
    return {
        // clang-format off
        {25, 22, Fonte::Campo, "NOTAS"},
        {25, 52, Fonte::Serie},
        {25, 68, Fonte::PesoTotal},
        // clang-format on
        Quantidade(25, 92, 10),
        Desdobrado({27, 90, Fonte::RemetenteLayout}, kSempre, "edtRemetente"),
        {28, 90, Fonte::ConsignatarioDiversos},
        Desdobrado({28, 28, Fonte::MarcaNomeFantasia}, kSempre, "edtMarca"),
        Desdobrado({29, 35, Fonte::Campo, "ESTABELECIMENTO_ORIGEM"}, kSempre,
                   "edtEstabelecimentoOrigem"),
        Desdobrado({29, 90, Fonte::EmbarcadorLayout}, kSempre, "edtEmbarcador"),
        // clang-format off
        {30, 52, Fonte::Campo, "PLACA_VEICULO"},
        {30, 90, Fonte::DestinoDiversos},
        {31, 35, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {31, 90, Fonte::Campo, "NUMERO_LACRE"},
        {33, 71, Fonte::Vias, "", kPadrao, Quando::ViasPositivas},
        // clang-format on
        Desdobrado({35, 54, Fonte::Campo, "PONTO_EMBARQUE", normal}, kSempre, "edtPontoEmbarque",
                   21),
        // clang-format off
        {35, 92, Fonte::Dia, "", normal},
        {35, 102, Fonte::Mes, "", normal},
        {35, 132, Fonte::AnoCurto, "", normal},
        // clang-format on
    };
}

// Sender, shipper and seal use the SIF sources because partes leaves the plant number out for
// guides. The temperature stands in the block, as no callback prints it here.
std::vector<Item> blocoGuiaMerovan(bool) {
    return {
        // clang-format off
        {25, 22, Fonte::Campo, "NOTAS"},
        {25, 52, Fonte::Serie},
        {25, 70, Fonte::PesoTotal},
        // clang-format on
        Quantidade(25, 90, 9),
        {25, 110, Fonte::TemperaturaComRotulo},
        Desdobrado({27, 90, Fonte::RemetenteLayoutComSIF}, kSempre, "edtRemetente"),
        Desdobrado({28, 25, Fonte::MarcaNomeFantasia}, kSempre, "edtMarca"),
        {28, 90, Fonte::ConsignatarioDiversos},
        Desdobrado({29, 35, Fonte::Campo, "ESTABELECIMENTO_ORIGEM"}, kSempre,
                   "edtEstabelecimentoOrigem"),
        Desdobrado({29, 90, Fonte::EmbarcadorLayoutComSIF}, kSempre, "edtEmbarcador"),
        // clang-format off
        {30, 50, Fonte::Campo, "PLACA_VEICULO"},
        {30, 90, Fonte::DestinoDiversos},
        {31, 35, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {31, 90, Fonte::LacreSIF},
        // clang-format on
        Desdobrado({35, 54, Fonte::Campo, "PONTO_EMBARQUE", normal}, kSempre, "edtPontoEmbarque",
                   21),
        // clang-format off
        {35, 91, Fonte::Dia, "", normal},
        {35, 103, Fonte::Mes, "", normal},
        {35, 132, Fonte::AnoCurto, "", normal},
        // clang-format on
    };
}

// The block starts at row 30 because this layout's fourteen product lines run from row 15 to 28.
// It prints neither brand, boarding point nor number of copies.
std::vector<Item> blocoCertificadoTulvest(bool) {
    return {
        // clang-format off
        {30, 23, Fonte::Campo, "NOTAS"},
        {30, 53, Fonte::Serie},
        {30, 66, Fonte::PesoTotal},
        // clang-format on
        Quantidade(30, 85, 10),
        Desdobrado({32, 88, Fonte::RemetenteLayout}, kSempre, "edtRemetente"),
        {33, 88, Fonte::ConsignatarioDiversos},
        Desdobrado({34, 36, Fonte::Campo, "ESTABELECIMENTO_ORIGEM"}, kSempre,
                   "edtEstabelecimentoOrigem"),
        Desdobrado({34, 88, Fonte::EmbarcadorLayout}, kSempre, "edtEmbarcador"),
        // clang-format off
        {35, 50, Fonte::Campo, "PLACA_VEICULO"},
        {35, 88, Fonte::DestinoDiversos},
        {36, 35, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {36, 88, Fonte::Campo, "NUMERO_LACRE"},
        {40, 75, Fonte::Dia, "", normal},
        {40, 98, Fonte::Mes, "", normal},
        {40, 125, Fonte::Ano, "", normal},
        // clang-format on
    };
}

// A page broken by the observation lines prints the invoices and the series further apart.
std::vector<Item> blocoGuiaTulvest(bool naObservacao) {
    // With naObservacao the invoices and the series stand at columns 27 and 50; otherwise they
    // stand at 23 and 53. The remaining entries do not depend on the flag.
    return {
        // clang-format off
        {30, naObservacao ? 27 : 23, Fonte::Campo, "NOTAS"},
        {30, naObservacao ? 50 : 53, Fonte::Serie},
        {30, 108, Fonte::TemperaturaComRotulo},
        {30, 66, Fonte::PesoTotal},
        // clang-format on
        Quantidade(30, 85, 10),
        Desdobrado({32, 88, Fonte::RemetenteLayoutComSIF}, kSempre, "edtRemetente"),
        {33, 88, Fonte::ConsignatarioDiversos},
        Desdobrado({34, 90, Fonte::EmbarcadorLayoutComSIF}, kSempre, "edtEmbarcador"),
        // clang-format off
        {35, 50, Fonte::Campo, "PLACA_VEICULO"},
        {35, 88, Fonte::DestinoDiversos},
        {36, 35, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {36, 88, Fonte::LacreSIF},
        {40, 75, Fonte::Dia, "", normal},
        {40, 98, Fonte::Mes, "", normal},
        {40, 125, Fonte::Ano, "", normal},
        // clang-format on
    };
}

}  // namespace

void ImprimeCertificadoMerovan(TF_CertificadoInspecao& f) {
    // Ten lines from row 15 end at row 24, just above the block at 25.
    Perfil p = PerfilDezessete("RDprint1", 15, 10, LinhaProduto(6, 68, 92, 10, 110));
    BlocoDados::Contexto contexto = partes(f, "RDprint1", true);
    // Asterisks, observation slices and temperature all start at column 6, the same as the product
    // description. Move them together.
    p.colAsteriscos = 6;
    p.observacao = Observacao::Fatias;
    p.textoObservacao = observacaoDoPedido(f);
    p.fatias = {126, 0, 6, comp17};
    p.aposObservacao = linhaTemperatura(f, "RDprint1", 6);
    p.continua = Continua::NaLinha;
    // The continuation mark goes on the last product row, 15 + 10 - 1 = 24, so it has to follow
    // any change to the paging.
    p.linhaContinua = 24;
    p.colContinua = 124;
    ImprimeComBloco(f, p, contexto, blocoCertificadoMerovan);
}

void ImprimeGuiaMerovan(TF_CertificadoInspecao& f) {
    Perfil p = PerfilDezessete("RDprint2", 15, 10, LinhaProduto(6, 70, 90, 9, 110));
    // partes puts the report on its first row, and it runs before JuntaObservacao touches the
    // memo.
    BlocoDados::Contexto contexto = partes(f, "RDprint2", false);
    p.asteriscos = 74;
    p.colAsteriscos = 6;
    p.linhasMemo = {"OBS:", 6, " ", 12, 72, 0, comp17};
    // Takes the memo's text before JuntaObservacao changes it, and gives it back when the function
    // ends, even by an exception.
    TRestauraMemo restaura(f, f.Memo1.Text());
    JuntaObservacao(f);
    ImprimeComBloco(f, p, contexto, blocoGuiaMerovan);
}

void ImprimeCertificadoMerovanTulvest(TF_CertificadoInspecao& f) {
    // Fourteen lines from row 15 end at row 28, the row given to linhaContinua below.
    Perfil p = PerfilDezessete("RDprint2", 15, 14, LinhaProduto(4, 66, 85, 10, 108));
    // Positions the report before the observation is read; partes does the same again, harmlessly,
    // a little later.
    f.Q_Relatorio.First();
    p.textoObservacao = observacaoDoPedido(f);
    BlocoDados::Contexto contexto = partes(f, "RDprint2", true);
    p.asteriscosPeloTexto = true;
    // Column 4 is this layout's left margin, shared by the product lines, the slices and the
    // temperature.
    p.colAsteriscos = 4;
    p.observacao = Observacao::Fatias;
    p.fatias = {126, 3, 4, comp17};
    p.aposObservacao = linhaTemperatura(f, "RDprint2", 4);
    p.continua = Continua::NaLinha;
    p.linhaContinua = 28;
    p.colContinua = 122;
    ImprimeComBloco(f, p, contexto, blocoCertificadoTulvest);
}

void ImprimeGuiaMerovanTulvest(TF_CertificadoInspecao& f) {
    Perfil p = PerfilDezessete("RDprint2", 15, 14, LinhaProduto(4, 66, 85, 9, 108));
    p.asteriscos = 74;
    p.colAsteriscos = 4;
    p.linhasMemo = {"OBS:", 4, " ", 10, 72, 0, normal};
    f.Q_Relatorio.First();
    // The guard receives the trimmed text, so the memo comes back without outer blanks, whereas
    // ImprimeGuiaMerovan hands over the text as it stands.
    TRestauraMemo restaura(f, base::trimSpacesAndControls(f.Memo1.Text()));
    JuntaObservacao(f);
    BlocoDados::Contexto contexto = partes(f, "RDprint2", false);
    // The only block function that reads the flag ImprimeComBloco passes, so its columns can
    // differ from one page to the next.
    ImprimeComBloco(f, p, contexto, blocoGuiaTulvest);
}

}  // namespace U_ImpressaoMerovan
