/*
 * Prints a block of items, each one text at a row and column of a form's printer. For each item in
 * list order, Imprime asks Vale whether the method and the condition allow it, takes the text from
 * a split edit or from the item's source, cuts it and sends it out. Throughout, a missing optional
 * means that nothing is printed, while an empty string still goes to the printer. Desdobrado and
 * Quantidade help to build the table, ContextoDoForm the context.
 */
#include "printing/BlocoDados.h"

#include <optional>

#include "framework/Rotinas.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Utf8.h"
#include "printing/PassosImpressao.h"

namespace BlocoDados {
namespace {

using namespace PassosImpressao;

// Counts characters, not bytes, so an accented letter is never cut in half: "São Paulo" cut to 3
// gives "São", which is four bytes in UTF-8. A text that is short enough comes back unchanged.
std::string primeiros(const std::string& texto, int quantidade) {
    const std::u32string caracteres = ui::utf8::decode(texto);
    if (caracteres.size() <= static_cast<std::size_t>(quantidade)) return texto;
    return ui::utf8::encode(caracteres.substr(0, static_cast<std::size_t>(quantidade)));
}

// Lives for one block. It keeps references to the form and the context, so both must outlive it,
// and it reads the method once at construction, so all items of a block are judged by the same
// one.
class TImpressorBloco {
  public:
    TImpressorBloco(TF_CertificadoInspecao& f, const Contexto& c)
        : f_(f), c_(c), impressora_(f.Form(), c.impressora), metodoC_(f.MetodoC()) {}

    void Imprime(const std::vector<Item>& bloco);

  private:
    bool Vale(const Item& item);

    // Compared with exactly 1 in Vale, so any other value counts as FlagNaoUm.
    double Flag() {
        return f_.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat();
    }

    std::string Campo(const char* nome) { return f_.Q_Relatorio.FieldByName(nome).AsString(); }

    std::string Desdobrado(const TEdit& edit, const std::string& valor);

    std::string DiversosOu(const std::string& valor) {
        return f_.Diversos() ? std::string("DIVERSOS") : valor;
    }

    std::string DigitadoOuDiversos(const TEdit& edit, const std::string& valor);
    double DataCertificado();
    std::optional<std::string> Observacao(std::size_t linha);
    std::optional<std::string> Texto(const Item& item);
    std::optional<std::string> TextoDigitado(Fonte fonte);
    std::optional<std::string> TextoDesdobrado(Fonte fonte);
    static bool EhData(Fonte fonte);
    std::string TextoDaData(Fonte fonte);
    std::optional<std::string> TextoDoRelatorio(const Item& item);
    std::optional<std::string> CampoNaoVazio(const char* nome);
    std::optional<std::string> OrigemGuia();
    std::string OrigemOu(const std::string& semOrigem);
    std::string RemetenteCertificado();

    TF_CertificadoInspecao& f_;
    const Contexto& c_;
    TRDprint impressora_;
    bool metodoC_;
};

void TImpressorBloco::Imprime(const std::vector<Item>& bloco) {
    // Read once for the whole block. With a ColunaInicial of 3, an item at column 10 prints at 13;
    // without colunaInicial in the context it stays at 10.
    const int colunaInicial = c_.colunaInicial ? f_.ColunaInicial() : 0;
    for (const Item& item : bloco) {
        if (!Vale(item)) continue;
        const int coluna = colunaInicial + item.coluna;
        // The plant numbers are printed by their own routine, so the item's split, cut and font
        // settings have no effect on them. Vale and the column offset still apply.
        if (item.fonte == Fonte::NumerosSIFVirgula || item.fonte == Fonte::NumerosSIFBranco) {
            ImprimeNumerosSIF(f_, item.linha, coluna,
                              item.fonte == Fonte::NumerosSIFVirgula ? "," : " ");
            continue;
        }
        std::optional<std::string> texto;
        // With an empty edit, Sempre still sets the text, so the source is not asked and an empty
        // string is printed; Preenchido leaves it unset and the source below decides.
        if (item.desdobra != Desdobra::Nao && f_.CheckBox2.Checked()) {
            std::string digitado = TEdit(f_.Form(), item.edit).Text();
            if (item.desdobra == Desdobra::Sempre || !digitado.empty()) texto = std::move(digitado);
        }
        if (!texto) texto = Texto(item);
        if (!texto) continue;
        // The cut comes after the choice of text, so it binds the typed text and the source alike.
        if (item.corte > 0) texto = primeiros(*texto, item.corte);
        if (item.fonteImpressao == kPadrao) {
            impressora_.Imp(item.linha, coluna, *texto);
        } else {
            impressora_.ImpF(item.linha, coluna, *texto, item.fonteImpressao);
        }
    }
}

bool TImpressorBloco::Vale(const Item& item) {
    // The method is tested before the condition, so an item meant for the other method reads
    // neither the queries nor the edits.
    if (item.metodo == Metodo::SoMetodoC && !metodoC_) return false;
    if (item.metodo == Metodo::OutrosMetodos && metodoC_) return false;
    switch (item.quando) {
        case Quando::Sempre:
            return true;
        case Quando::HoraNaoZero:
            return f_.AdrockDateTimeEdit3.Value() != 0;
        case Quando::ViasPositivas:
            return f_.edVias.Value() > 0;
        case Quando::FlagUm:
            return Flag() == 1;
        case Quando::FlagNaoUm:
            return Flag() != 1;
        case Quando::CampoNaoVazio:
            return !Campo(item.campoCondicao).empty();
        case Quando::Diversos:
            return f_.Diversos();
        case Quando::NaoDiversos:
            return !f_.Diversos();
    }
    // The switch names every Quando and has no default; a value added to the enum but not handled
    // there would end here and print unconditionally.
    return true;
}

// valor is worked out by the caller beforehand, so the report column is read even when the edit
// supplies the text.
std::string TImpressorBloco::Desdobrado(const TEdit& edit, const std::string& valor) {
    return TextoOuValor(f_, edit, valor, Variante::Desdobramento);
}

// What was typed wins over the Diversos setting: with Diversos on, "Santos" in the edit prints
// "Santos", and only an empty edit prints "DIVERSOS". With Diversos off, an empty edit gives
// valor.
std::string TImpressorBloco::DigitadoOuDiversos(const TEdit& edit, const std::string& valor) {
    const std::string digitado = edit.Text();
    return digitado.empty() ? DiversosOu(valor) : digitado;
}

double TImpressorBloco::DataCertificado() {
    // A value of 0 or less counts as no date typed, and the report's issue date is used.
    const double digitada = f_.edit_data_emissao.Value();
    return digitada > 0 ? digitada : f_.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
}

// linha counts from 0. When the note splits into fewer lines, the missing one gives no text and
// its item is skipped.
std::optional<std::string> TImpressorBloco::Observacao(std::size_t linha) {
    const auto linhas = ObservacaoDuasLinhas(Campo("OBSERVACAO_CERTIFICADO"));
    if (linha >= linhas.size()) return std::nullopt;
    return linhas[linha];
}

// Sources by what they read: the form's edits, the report row, the layout's own values, the
// print date. A source that prints nothing (the plant numbers print on their own) gives none.
std::optional<std::string> TImpressorBloco::Texto(const Item& item) {
    // Each group answers nothing for a source that is not its own, and the next is tried. A source
    // that may itself yield no text therefore belongs in the last group, TextoDoRelatorio, where
    // nothing follows to mistake it for an unknown one. A new Fonte that no group handles prints
    // nothing, without an error.
    if (auto texto = TextoDigitado(item.fonte)) return texto;
    if (auto texto = TextoDesdobrado(item.fonte)) return texto;
    if (EhData(item.fonte)) return TextoDaData(item.fonte);
    return TextoDoRelatorio(item);
}

std::optional<std::string> TImpressorBloco::TextoDigitado(Fonte fonte) {
    switch (fonte) {
        case Fonte::Notas:
            return TextoOuCampo(f_, f_.edit_notas, "NOTAS", Variante::Simples);
        case Fonte::Serie:
            return f_.edSerie.Text();
        case Fonte::Temperatura:
            // The blank is added regardless, so two empty edits give " " and not an empty text.
            return f_.edGrau1.Text() + " " + f_.edGrau2.Text();
        case Fonte::TemperaturaComRotulo:
            return "Temp.: " + f_.edGrau1.Text() + " " + f_.edGrau2.Text();
        case Fonte::HoraLacre:
            return HoraTexto(f_.AdrockDateTimeEdit3.Value());
        case Fonte::Vias:
            // Formats the number with at least two digits, so 3 copies print as "03", whereas
            // ViasDigitadas repeats the edit's text as typed.
            return data::formatFloat("00", f_.edVias.Value());
        case Fonte::ViasDigitadas:
            return f_.edVias.Text();
        case Fonte::ObsGeral:
            return f_.edObsGeral.Text();
        case Fonte::Consignatario:
            return DigitadoOuDiversos(f_.edit_consignatario, f_.Texto("ConsignatarioReferencia"));
        case Fonte::Destino:
            return DigitadoOuDiversos(f_.edit_destino, Campo("DESTINO"));
        case Fonte::RemetenteCertificado:
            return RemetenteCertificado();
        default:
            return std::nullopt;
    }
}

std::optional<std::string> TImpressorBloco::TextoDesdobrado(Fonte fonte) {
    switch (fonte) {
        case Fonte::PontoEmbarqueDesdobrado:
            return Desdobrado(f_.edtPontoEmbarque, Campo("PONTO_EMBARQUE"));
        case Fonte::RemetenteDesdobrado:
            return Desdobrado(f_.edtRemetente, Campo("REMETENTE"));
        case Fonte::MarcaDesdobrada:
            return Desdobrado(f_.edtMarca, Campo("MARCA"));
        case Fonte::MarcaFenwaldDesdobrada:
            return Desdobrado(f_.edtMarca, "FENWALD");
        case Fonte::EmbarcadorDesdobrado:
            return Desdobrado(f_.edtEmbarcador, Campo("EMBARCADOR"));
        case Fonte::OrigemDesdobrada:
            return Desdobrado(f_.edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"));
        default:
            return std::nullopt;
    }
}

// Must list the same sources that TextoDaData handles. One added here alone would reach the
// default there and print the certificate's year.
bool TImpressorBloco::EhData(Fonte fonte) {
    switch (fonte) {
        case Fonte::Dia:
        case Fonte::Mes:
        case Fonte::Ano:
        case Fonte::AnoCurto:
        case Fonte::DiaCertificado:
        case Fonte::MesCertificado:
        case Fonte::AnoCertificado:
            return true;
        default:
            return false;
    }
}

// The first four sources split the block's date from the context, the others the certificate's
// date. The flag is false for AnoCurto alone, which is what separates it from Ano. The default
// stands for AnoCertificado, the one date source left once EhData has let the item through.
std::string TImpressorBloco::TextoDaData(Fonte fonte) {
    switch (fonte) {
        case Fonte::Dia:
            return DataPorExtenso(c_.data, true).dia;
        case Fonte::Mes:
            return DataPorExtenso(c_.data, true).mes;
        case Fonte::Ano:
            return DataPorExtenso(c_.data, true).ano;
        case Fonte::AnoCurto:
            return DataPorExtenso(c_.data, false).ano;
        case Fonte::DiaCertificado:
            return DataPorExtenso(DataCertificado(), true).dia;
        case Fonte::MesCertificado:
            return DataPorExtenso(DataCertificado(), true).mes;
        default:
            return DataPorExtenso(DataCertificado(), true).ano;
    }
}

// The meaning of item.texto depends on the source: a column name for Campo, CampoCorte and
// CampoNaoVazio, but literal text for Texto and the SIF sources that use it. largura is likewise
// an alignment width for QuantidadeTotal and a cut for CampoCorte.
std::optional<std::string> TImpressorBloco::TextoDoRelatorio(const Item& item) {
    switch (item.fonte) {
        case Fonte::PesoTotal:
            // The width is fixed at 15 here; the item's largura is not consulted.
            return NumeroAlinhado(c_.peso, ",0.000", 15);
        case Fonte::QuantidadeTotal:
            return NumeroAlinhado(c_.quantidade, ",0.00", item.largura);
        case Fonte::Campo:
            return Campo(item.texto);
        case Fonte::CampoCorte:
            // An item that sets no largura has the default 9, so its column is cut to 9
            // characters.
            return primeiros(Campo(item.texto), item.largura);
        case Fonte::CampoNaoVazio:
            return CampoNaoVazio(item.texto);
        case Fonte::OrigemGuia:
            return OrigemGuia();
        case Fonte::OrigemSIF:
            // With no origin in the report, a text of "X" and a SIF of 123 print "X - S.I.F 123".
            return OrigemOu(std::string(item.texto) + " - S.I.F " + Campo("SIF"));
        case Fonte::OrigemOuTextoSIF:
            return OrigemOu(std::string(item.texto) + Campo("SIF"));
        case Fonte::RemetenteLayout:
            return c_.remetente;
        case Fonte::EmbarcadorLayout:
            return c_.embarcador;
        case Fonte::ConsignatarioDiversos:
            return DiversosOu(c_.consignatario);
        case Fonte::ConsignatarioLayout:
            return c_.consignatario;
        case Fonte::DestinoDiversos:
            return DiversosOu(Campo("DESTINO"));
        case Fonte::LacreSIF:
            return Campo("NUMERO_LACRE") + " / S.I.F " + Campo("SIF");
        case Fonte::TextoSIF:
            return std::string(item.texto) + Campo("SIF");
        case Fonte::SIFRelatorio:
            return "S.I.F. " + Campo("SIF");
        case Fonte::Rodoviario:
            return "Rodoviário - " + Campo("MEIO_TRANSPORTE");
        case Fonte::CidadeRelatorio24:
            return Rotinas::PreencheEsquerda(Campo("CIDADE"), 24);
        case Fonte::CidadeEmpresa:
            return f_.Q_Empresa.FieldByName("CIDADE").AsString();
        case Fonte::CidadeEmpresa30:
            return Rotinas::PreencheEsquerda(f_.Q_Empresa.FieldByName("CIDADE").AsString(), 30);
        case Fonte::NomeEmpresa:
            return f_.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
        case Fonte::Texto:
            return std::string(item.texto);
        case Fonte::RemetenteLayoutComSIF:
            return Campo("SIF_EMPRESA") + " - " + c_.remetente;
        case Fonte::EmbarcadorLayoutComSIF:
            return Campo("SIF_EMPRESA") + " - " + c_.embarcador;
        case Fonte::MarcaNomeFantasia:
            return Campo("NOME_FANTASIA") + " - S.I.F.: " + Campo("SIF_EMPRESA");
        case Fonte::NotaOuCampo:
            return c_.nota.empty() ? Campo("NOTAS") : c_.nota;
        case Fonte::Observacao1:
            return Observacao(0);
        case Fonte::Observacao2:
            return Observacao(1);
        default:
            return std::nullopt;
    }
}

std::optional<std::string> TImpressorBloco::CampoNaoVazio(const char* nome) {
    std::string valor = Campo(nome);
    // Gives no text instead of an empty one, so that the printer is not called at all; a plain
    // Campo source would send the empty string.
    if (valor.empty()) return std::nullopt;
    return valor;
}

std::optional<std::string> TImpressorBloco::OrigemGuia() {
    // The split is tested first, so its edit prints under METODO_C too, even when empty. Only
    // without the split does METODO_C suppress the item.
    if (f_.CheckBox2.Checked()) return f_.edtEstabelecimentoOrigem.Text();
    if (metodoC_) return std::nullopt;
    return OrigemOu(Campo("MARCA") + " - S.I.F " + Campo("SIF"));
}

std::string TImpressorBloco::OrigemOu(const std::string& semOrigem) {
    const std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
    return origem.empty() ? semOrigem : origem;
}

std::string TImpressorBloco::RemetenteCertificado() {
    // Two different edits are involved: edtRemetente belongs to the split and is taken even when
    // empty, edit_remetente is the ordinary override of the REMETENTE column.
    if (f_.CheckBox2.Checked()) return f_.edtRemetente.Text();
    return TextoOuCampo(f_, f_.edit_remetente, "REMETENTE", Variante::Simples);
}

}  // namespace

// Works on its own copy of the item, so it can wrap one in place inside a table, such as the
// result of Quantidade. Only the pointer edit is stored, so the name must live as long as the
// item; a string literal does.
Item Desdobrado(Item item, Desdobra desdobra, const char* edit, int corte) {
    item.desdobra = desdobra;
    item.edit = edit;
    item.corte = corte;
    return item;
}

Item Quantidade(int linha, int coluna, int largura) {
    // The values follow the field order of Item, so moving a field there means changing this list.
    // The fields after largura keep their defaults: no column condition, no split, no cut.
    return {linha,         coluna,         Fonte::QuantidadeTotal, "",
            print::comp17, Quando::Sempre, Metodo::Ambos,          largura};
}

// Leaves remetente, embarcador and consignatario empty, so the layout sources print nothing useful
// until the caller fills them in. An empty nota makes NotaOuCampo fall back to the NOTAS column.
Contexto ContextoDoForm(TF_CertificadoInspecao& f) {
    Contexto c;
    c.peso = f.Numero("PesoTotal");
    c.quantidade = f.Numero("QuantidadeTotal");
    c.data = f.Hoje();
    return c;
}

void Imprime(TF_CertificadoInspecao& f, const Contexto& contexto, const std::vector<Item>& bloco) {
    TImpressorBloco(f, contexto).Imprime(bloco);
}

}  // namespace BlocoDados
