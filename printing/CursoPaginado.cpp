/*
 * Prints a paged list of products with an asterisk line and the observation, all shaped by a
 * Perfil, and supplies the profile pieces, memo restoration and billing dates that layouts need
 * around it. Imprime builds a TCurso for a single print. Its linha_ runs through products,
 * asterisks and observation, and each step calls VerificaPagina before using a row. The profile's
 * bloco is called at every page break and once at the end, so it must be set.
 */
#include "printing/CursoPaginado.h"

#include <exception>

#include "framework/Consultas.h"
#include "framework/Rotinas.h"
#include "platform/base/Text.h"
#include "platform/data/Query.h"
#include "platform/ui/Utf8.h"
#include "printing/PassosImpressao.h"

namespace CursoPaginado {
namespace {

using namespace PassosImpressao;
using FormularioCertificado::TRDprint;

// A quantity of zero or less means no cut; otherwise characters are counted, not bytes.
std::string primeiros(const std::string& texto, int quantidade) {
    const std::u32string caracteres = ui::utf8::decode(texto);
    if (quantidade <= 0 || caracteres.size() <= static_cast<std::size_t>(quantidade)) return texto;
    return ui::utf8::encode(caracteres.substr(0, static_cast<std::size_t>(quantidade)));
}

class TCurso {
  public:
    TCurso(TF_CertificadoInspecao& f, const Perfil& p)
        : f_(f), p_(p), impressora_(f.Form(), p.impressora) {}

    void Imprime();

  private:
    bool PaginaCheia() const { return linha_ - p_.primeiraLinha >= p_.linhasPagina; }

    void VerificaPagina();
    void QuebraPagina();
    void Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte);
    void ImprimeProdutos();
    void ImprimeAsteriscos();
    void ImprimeLinhasMemo();
    void ImprimeFatias();

    TF_CertificadoInspecao& f_;
    const Perfil& p_;
    TRDprint impressora_;
    int linha_ = 0;
    int ultimaLinha_ = 0;
    int produtos_ = 0;
    bool naObservacao_ = false;
    double peso_ = 0;
    double quantidade_ = 0;
};

void TCurso::Imprime() {
    if (p_.ajustaImpressora) {
        // The settings are read, changed and written back, so those the profile does not touch
        // keep their values.
        print::TextPrinterSettings ajuste = impressora_.Settings();
        p_.ajustaImpressora(ajuste);
        impressora_.SetSettings(ajuste);
    }
    linha_ = ultimaLinha_ = p_.primeiraLinha;
    f_.Q_Relatorio.First();
    // Whether carimbo is set decides the stamping, not what its text holds; an empty report is not
    // stamped.
    if (p_.carimbo && !f_.Q_Relatorio.IsEmpty()) {
        CarimbaLotes(f_, Carimbo::PorSelecao, TipoDocumento(f_), f_.NumeroDocumento(), *p_.carimbo);
    }
    ImprimeProdutos();
    // produtos_ counts the whole print and is not reset at page breaks, so ten products spread
    // over two pages also bring the mark, beside the last product.
    if (p_.colFinalizado > 0 && produtos_ >= 10)
        Texto(ultimaLinha_, p_.colFinalizado, "FINALIZADO   ", print::comp17);
    ImprimeAsteriscos();
    // Set only after the asterisk line, so a break caused by that line still tells the block it is
    // not in the observation.
    naObservacao_ = true;
    if (p_.observacao == Observacao::LinhasMemo) {
        ImprimeLinhasMemo();
    } else {
        ImprimeFatias();
    }
    // Receives the first free row after the observation, before the last block prints.
    if (p_.aposObservacao) p_.aposObservacao(linha_);
    naObservacao_ = false;
    p_.bloco(peso_, quantidade_, false);
}

void TCurso::VerificaPagina() {
    if (PaginaCheia()) QuebraPagina();
}

// The block must print before the totals are cleared. Resetting linha_ early does not disturb the
// "CONTINUA..." mark, because its row comes from ultimaLinha_, which moves only with product rows,
// or from the profile's fixed row.
void TCurso::QuebraPagina() {
    p_.bloco(peso_, quantidade_, naObservacao_);
    linha_ = p_.primeiraLinha;
    switch (p_.continua) {
        case Continua::Nenhum:
            break;
        case Continua::NaUltimaLinha:
            Texto(ultimaLinha_, p_.colContinua, "CONTINUA...", p_.fonteContinua);
            break;
        case Continua::AposUltimaLinha:
            Texto(ultimaLinha_ + 1, p_.colContinua, "CONTINUA...", p_.fonteContinua);
            break;
        case Continua::NaLinha:
            Texto(p_.linhaContinua, p_.colContinua, "CONTINUA...", p_.fonteContinua);
            break;
    }
    impressora_.Novapagina();
    peso_ = quantidade_ = 0;
}

void TCurso::Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte) {
    // kPadrao means no font is passed, and the text prints in the printer's current one.
    if (fonte == kPadrao) {
        impressora_.Imp(linha, coluna, texto);
    } else {
        impressora_.ImpF(linha, coluna, texto, fonte);
    }
}

void TCurso::ImprimeProdutos() {
    auto& relatorio = f_.Q_Relatorio;
    while (!relatorio.Eof()) {
        VerificaPagina();
        for (const ColunaProduto& c : p_.produto) {
            const auto campo = relatorio.FieldByName(c.campo);
            // A mask makes the column a number aligned to largura; without one the field is text,
            // cut to largura characters.
            const std::string texto = c.mascara != nullptr
                                          ? NumeroAlinhado(campo.AsFloat(), c.mascara, c.largura)
                                          : primeiros(campo.AsString(), c.largura);
            Texto(linha_, c.coluna, texto, c.fonte);
        }
        quantidade_ += relatorio.FieldByName(p_.campoQuantidade).AsFloat();
        peso_ += relatorio.FieldByName("PESO").AsFloat();
        // Every field of the row must be read before this, since FieldByName follows the current
        // row.
        relatorio.Next();
        ultimaLinha_ = linha_;
        ++linha_;
        ++produtos_;
        if (p_.gravaValoresForm) {
            f_.SetTexto("PrimeiroConsignatario", p_.consignatario);
            f_.SetTexto("PrimeiroDestino", p_.destino);
            f_.SetNumero("QuantidadeAcumulada", quantidade_);
            f_.SetNumero("PesoAcumulado", peso_);
        }
        f_.AvaliaDiversos();
    }
}

// Without an observation the line is printed only while it fits under limiteAsteriscos, so it
// never opens a page for itself. With one, a full page breaks first, and the line is then left out
// because it would stand at the top of the new page. An empty report gets none either.
// asteriscosPeloTexto requires textoObservacao to be set.
void TCurso::ImprimeAsteriscos() {
    const bool haObservacao =
        p_.asteriscosPeloTexto ? !p_.textoObservacao->empty() : !f_.Memo1.Lines().empty();
    if (!haObservacao && linha_ - p_.primeiraLinha >= p_.limiteAsteriscos) return;
    VerificaPagina();
    if (linha_ == p_.primeiraLinha) return;
    Texto(linha_, p_.colAsteriscos, std::string(static_cast<std::size_t>(p_.asteriscos), '*'),
          p_.fonteAsteriscos);
    ++linha_;
}

void TCurso::ImprimeLinhasMemo() {
    const LinhasMemo& m = p_.linhasMemo;
    const std::vector<std::string> memo = f_.Memo1.Lines();
    for (std::size_t i = 0; i < memo.size(); ++i) {
        VerificaPagina();
        // The label goes beside the first memo line and is repeated on the first line of each new
        // page.
        if (i == 0 || linha_ == p_.primeiraLinha) Texto(linha_, m.colRotulo, m.rotulo, m.fonte);
        std::string texto =
            m.justifica > 0 ? Rotinas::JustificaTexto(memo[i], m.justifica) : memo[i];
        // The cut comes after the justification and so limits the final width, prefix not
        // included.
        if (m.corte > 0) texto = primeiros(texto, m.corte);
        Texto(linha_, m.colTexto, m.prefixo + texto, m.fonte);
        ++linha_;
    }
}

void TCurso::ImprimeFatias() {
    const Fatias& s = p_.fatias;
    const std::string texto = p_.textoObservacao ? *p_.textoObservacao : f_.Memo1.Text();
    // The length is measured on the trimmed text, so trailing blanks add no slices.
    const std::size_t comprimento = ui::utf8::decode(base::trimSpacesAndControls(texto)).size();
    const std::u32string caracteres = ui::utf8::decode(texto);
    const auto largura = static_cast<std::size_t>(s.largura);
    const std::size_t limite =
        s.quantidade > 0 ? static_cast<std::size_t>(s.quantidade) : comprimento;
    // With a width of 40, a text of 100 characters gives slices at 0, 40 and 80, and stops at 120.
    // A quantidade of 2 would end after the second slice and leave the rest unprinted. A slice of
    // blanks still takes up a row.
    for (std::size_t k = 0; k < limite && comprimento > k * largura; ++k) {
        VerificaPagina();
        const std::size_t inicio = k * largura;
        const std::u32string fatia =
            inicio < caracteres.size() ? caracteres.substr(inicio, largura) : std::u32string();
        Texto(linha_, s.coluna,
              TF_CertificadoInspecao::RemoveQuebraLinha(
                  base::trimSpacesAndControls(ui::utf8::encode(fatia))),
              s.fonte);
        ++linha_;
    }
}

}  // namespace

void Imprime(TF_CertificadoInspecao& f, const Perfil& perfil) {
    TCurso(f, perfil).Imprime();
}

// Holds a memo text for the length of a scope and writes it back on leaving, also when the print
// throws. The form must outlive it.
TRestauraMemo::TRestauraMemo(TF_CertificadoInspecao& f, std::string texto)
    : f_(f), texto_(std::move(texto)) {}

TRestauraMemo::~TRestauraMemo() {
    try {
        f_.Memo1.SetText(texto_);
    } catch (...) {
        // The form refusing its own memo leaves nothing to put back.
    }
}

std::vector<ColunaProduto> LinhaProduto(int descricao, int peso, int quantidade,
                                        int larguraQuantidade, int natureza) {
    return {
        // clang-format off
        {descricao, "DESCRICAO"},
        {peso, "PESO", ",0.000", 15},
        {quantidade, "QUANTIDADE", ",0.00", larguraQuantidade},
        {natureza, "NATUREZA_VOLUME"},
        // clang-format on
    };
}

// Two levels of result: the outer one is empty when there is no row or the query fails, the inner
// one when the row exists but its date is null. Callers can thus tell a null date from a missing
// answer.
std::optional<std::optional<double>> LeDataFaturamento(std::int64_t empresa) {
    try {
        const auto q = framework::ConsultaAberta(
            "SELECT QUARN_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(:EMPRESA) Data_Faturamento FROM DUAL",
            {{"EMPRESA", empresa}});
        if (q->isEmpty()) return std::nullopt;
        const auto& campo = q->fieldByName("Data_Faturamento");
        if (campo.isNull()) return std::make_optional(std::optional<double>());
        return std::make_optional(std::make_optional(campo.asDateTime().days));
    } catch (const std::exception&) {
        // A billing date that cannot be read counts as none.
        return std::nullopt;
    }
}

double DataFaturamento(TF_CertificadoInspecao& f, std::int64_t empresa) {
    // A null date counts as no row: read as a date it would be 30/12/1899.
    const auto data = LeDataFaturamento(empresa);
    return data && *data ? **data : f.Hoje();
}

// A typed date above zero wins. Otherwise the billing date is looked up for the company of the
// current report row, with today as the last resort, so the report must be on a row when nothing
// is typed.
double DataEmissaoOuFaturamento(TF_CertificadoInspecao& f) {
    const double digitada = f.edit_data_emissao.Value();
    if (digitada > 0) return digitada;
    return DataFaturamento(f, f.Q_Relatorio.FieldByName("CODIGO_EMPRESA").AsInteger());
}

}  // namespace CursoPaginado
