/*
 * Prints four Trisdel forms, each a subclass of the shared TFormulario. A constructor prepares
 * what the print needs (queries, consignee, date, observation); Imprime then runs the common
 * course, and the overrides supply what differs: the geometry, the data-block items, and what
 * follows a product line or the last one. The entry functions at the end build a temporary form
 * and print it at once. The constructors move or replace the report query, so their steps depend
 * on their order.
 */
#include "printing/U_ImpressaoTrisdel.h"

#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "platform/base/Text.h"
#include "printing/BlocoDados.h"
#include "printing/ConsultasCertificado.h"
#include "printing/CursoPaginado.h"
#include "printing/FormularioTrisdel.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoTrisdel {
namespace {

using BlocoDados::Desdobra;
using BlocoDados::Desdobrado;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Quando;
using BlocoDados::Quantidade;
using CursoPaginado::LinhaProduto;
using print::comp17;
using print::normal;

constexpr Desdobra kSempre = Desdobra::Sempre;
using namespace FormularioTrisdel;

// ---- Trisdel certificate ---------------------------------------------------------------------

class TCertificadoTrisdel : public TFormulario {
  public:
    // geometria() is static because it is called for the base class's argument, before this
    // object's own members exist.
    explicit TCertificadoTrisdel(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsignatarioDaPrimeiraLinha();
        RemetenteEEmbarcador(false);
    }

  private:
    // Starts from the family's certificate geometry and changes just the place of the continuation
    // mark, so a change to the shared geometry reaches this form too.
    static Geometria geometria() {
        Geometria g = geometriaCertificado();
        g.continua = Geometria::Continua::NaUltimaLinha;
        return g;
    }
    void Fim() override { AsteriscosEObservacaoDoMemo(); }
    std::vector<Item> ItensBloco() const override {
        return {
            // clang-format off
            {24, 22, Fonte::Campo, "NOTAS"},
            {24, 52, Fonte::Serie},
            {24, 76, Fonte::PesoTotal},
            // clang-format on
            Quantidade(24, 97, 10),
            {24, 116, Fonte::Temperatura},
            Desdobrado({26, 86, Fonte::RemetenteLayout}, kSempre, "edtRemetente"),
            {27, 86, Fonte::ConsignatarioDiversos},
            Desdobrado({28, 86, Fonte::EmbarcadorLayout}, kSempre, "edtEmbarcador"),
            // clang-format off
            {29, 29, Fonte::Campo, "MEIO_TRANSPORTE"},
            {29, 86, Fonte::DestinoDiversos},
            {30, 30, Fonte::HoraLacre},
            {30, 86, Fonte::Campo, "NUMERO_LACRE"},
            {31, 61, Fonte::Vias},
            {34, 76, Fonte::Dia, "", normal},
            {34, 86, Fonte::Mes, "", normal},
            {34, 126, Fonte::AnoCurto, "", normal},
            // clang-format on
        };
    }
};

// ---- Trisdel guide: the observation buffer with its "X" filler -------------------------------

class TGuiaTrisdel : public TFormulario {
  public:
    // The observation is copied, trimmed and measured first; a blank memo gives zero lines, which
    // switches AposLinha off. The report's query is replaced before First and before the consignee
    // is read, so the fallback name comes from the first row of the new query and not from the old
    // one.
    explicit TGuiaTrisdel(TF_CertificadoInspecao& f) : TFormulario(f, geometriaGuia()) {
        memo_ = base::trimSpacesAndControls(f.Memo1.Text());
        RefazBuffer();
        linhasObservacao_ = memo_.empty() ? 0 : linhasDoBuffer(buffer_);
        ConsultasCertificado::SubstituiSQLRelatorio(f);
        auto& r = f.Q_Relatorio;
        r.First();
        // Trimming serves only the test: an edit holding just spaces counts as empty and the
        // query's name is used, while a typed name goes to the context as it was typed, outer
        // spaces included.
        const std::string digitado = f.edit_consignatario.Text();
        contexto_.consignatario = base::trimSpacesAndControls(digitado).empty()
                                      ? r.FieldByName("CONSIGNATARIO").AsString()
                                      : digitado;
        // Kept for ItensBloco, which picks the consignee's source by it.
        consignatarioDigitado_ = !base::trimSpacesAndControls(digitado).empty();
        // A zero or negative value means no date was typed, and the context keeps the date it
        // already had.
        if (f.edit_data_emissao.Value() > 0) contexto_.data = f.edit_data_emissao.Value();
        RemetenteEEmbarcador(true);
    }

  private:
    // LinhaDoBuffer uses the buffer up as it prints, so it is rebuilt from memo_, which stays
    // unchanged after the constructor.
    void RefazBuffer() { buffer_ = bufferObservacao(memo_); }

    void AposLinha() override;

    // The last page's observation, after its products: an observation too long for the rows
    // left goes on over further pages, each closed by the foot (whose totals are those of the
    // products on its page, zero on a page of observation only); the last page's rows are
    // filled with "X". A page the observation already filled gets nothing more.
    void Fim() override;
    std::vector<Item> ItensBloco() const override;

    std::string memo_;
    // Holds one element for each code point, so cutting a line cannot split an accented letter as
    // it could in UTF-8 bytes.
    std::u32string buffer_;
    // Rows that the complete buffer takes; zero stands for no observation.
    int linhasObservacao_ = 0;
    bool consignatarioDigitado_ = false;
};

// Puts the observation at the foot of a page that the products are about to fill. On a page of 14
// rows with an observation of 4, it prints when 10 rows are used and the page ends exactly full.
// The test is for equality, so it fires at one row count per page; an observation as long as the
// page or longer would need zero or fewer used rows, and is left to Fim.
void TGuiaTrisdel::AposLinha() {
    if (linhasObservacao_ == 0 || Usadas() != g_.linhasPagina - linhasObservacao_) return;
    while (!buffer_.empty()) LinhaDoBuffer(buffer_, 5);
    // The loop above emptied the buffer; without this the next page, or Fim, would have no
    // observation to print.
    RefazBuffer();
}

void TGuiaTrisdel::Fim() {
    // With no observation, the asterisks close the page only when 1 to 14 rows are used; at 0 or
    // at 15 they are left out.
    if (memo_.empty()) {
        if (Usadas() >= 1 && Usadas() <= 14) Asteriscos(74, 5, normal);
        return;
    }
    if (PaginaCheia()) return;
    // The page is tested before each line, so a new page is opened only when there is still text
    // for it. Once the buffer is empty, the second loop keeps calling LinhaDoBuffer, and those
    // calls give the filler rows.
    while (!buffer_.empty()) {
        if (PaginaCheia()) QuebraPagina();
        LinhaDoBuffer(buffer_, 5);
    }
    while (!PaginaCheia()) LinhaDoBuffer(buffer_, 5);
}

// Built for each call because the consignee's source depends on consignatarioDigitado_. The
// destination has two items on row 34 with opposite conditions: the fixed word at column 86, or
// the DESTINO field at column 84.
std::vector<Item> TGuiaTrisdel::ItensBloco() const {
    return {
        // clang-format off
        {27, 18, Fonte::Campo, "NOTAS"},
        {27, 58, Fonte::Serie},
        {27, 76, Fonte::PesoTotal},
        // clang-format on
        Quantidade(27, 96, 9),
        {27, 122, Fonte::Temperatura},
        Desdobrado({29, 28, Fonte::Campo, "PONTO_EMBARQUE"}, kSempre, "edtPontoEmbarque"),
        Desdobrado({29, 84, Fonte::RemetenteLayout}, kSempre, "edtRemetente"),
        {31, 28, Fonte::Texto, "CARIMBO OFICIAL"},
        {31, 84,
         consignatarioDigitado_ ? Fonte::ConsignatarioLayout : Fonte::ConsignatarioDiversos},
        Desdobrado({32, 35, Fonte::OrigemOuTextoSIF, "S.I.F "}, kSempre,
                   "edtEstabelecimentoOrigem"),
        Desdobrado({32, 86, Fonte::EmbarcadorLayout}, kSempre, "edtEmbarcador"),
        // clang-format off
        {34, 33, Fonte::Campo, "MEIO_TRANSPORTE"},
        {34, 86, Fonte::Texto, "DIVERSOS", comp17, Quando::Diversos},
        {34, 84, Fonte::Campo, "DESTINO", comp17, Quando::NaoDiversos},
        {35, 35, Fonte::HoraLacre},
        {35, 84, Fonte::LacreSIF},
        {37, 74, Fonte::Vias, "", comp17, Quando::ViasPositivas},
        {39, 72, Fonte::Campo, "CIDADE"},
        {39, 98, Fonte::Dia, "", normal},
        {39, 110, Fonte::Mes, "", normal},
        {39, 128, Fonte::Ano, "", normal},
        // clang-format on
    };
}

// ---- TrisdelNorte ----------------------------------------------------------------------------

class TCertificadoTrisdelNorte : public TFormulario {
  public:
    // The selection is rebuilt before the query is opened, and the consignee is taken last because
    // it comes from the first row of that query.
    explicit TCertificadoTrisdelNorte(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsultasCertificado::RecriaSelecao(f);
        ConsultasCertificado::AbreConsultaTrisdelNorte(f);
        ConsignatarioDaPrimeiraLinha();
    }

  private:
    static Geometria geometria() {
        Geometria g = geometriaCertificado();
        g.quebraPorNota = true;
        g.continua = Geometria::Continua::NaUltimaLinha;
        return g;
    }
    void Fim() override { AsteriscosEObservacaoDoMemo(); }
    std::vector<Item> ItensBloco() const override {
        return {
            // clang-format off
            {24, 22, Fonte::NotaOuCampo},
            {24, 52, Fonte::Serie},
            {24, 76, Fonte::PesoTotal},
            // clang-format on
            Quantidade(24, 96, 10),
            // clang-format off
            {24, 116, Fonte::Temperatura},
            {26, 86, Fonte::Campo, "REMETENTE"},
            {27, 86, Fonte::ConsignatarioDiversos},
            {28, 86, Fonte::NomeEmpresa},
            {29, 29, Fonte::Campo, "MEIO_TRANSPORTE"},
            {29, 86, Fonte::DestinoDiversos},
            {30, 30, Fonte::HoraLacre},
            {30, 86, Fonte::Campo, "NUMERO_LACRE"},
            {31, 61, Fonte::Vias},
            {34, 76, Fonte::Dia, "", normal},
            {34, 86, Fonte::Mes, "", normal},
            {34, 126, Fonte::AnoCurto, "", normal},
            // clang-format on
        };
    }
};

// The guide's observation: the memo filled with " X" and cut to eight lines, each justified.
class TGuiaTrisdelNorte : public TFormulario {
  public:
    explicit TGuiaTrisdelNorte(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsignatarioDaPrimeiraLinha();
    }

  private:
    // Builds on a default Geometria rather than on geometriaCertificado(), so later changes to
    // that shared function do not reach this guide.
    static Geometria geometria() {
        Geometria g;
        g.produto = LinhaProduto(9, 76, 97, 9, 110);
        return g;
    }
    // Memo1 does the line breaking: text and filler are written to it, and Lines() returns them
    // wrapped. Deleting index 8 again and again drops the ninth line until eight remain, so 11
    // lines take three deletions. The asterisks come first, while the memo still holds the
    // observation alone. The caller must restore the memo afterwards.
    void Fim() override {
        AsteriscosAntesDoMemo(74, 9);
        f_.Memo1.SetText(base::trimSpacesAndControls(f_.Memo1.Text()) +
                         Rotinas::ReplicaTexto(" X", 584));
        while (f_.Memo1.Lines().size() > 8) f_.Memo1.DeleteLine(8);
        const std::vector<std::string> linhas = f_.Memo1.Lines();
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (PaginaCheia()) QuebraPagina();
            // The label goes on the first observation line and again at the top of a page the
            // observation runs on to.
            if (i == 0 || linha_ == g_.primeiraLinha) Texto(linha_, 4, "OBS:", normal);
            Texto(linha_, 9, " " + Rotinas::JustificaTexto(linhas[i], 74), normal);
            ++linha_;
        }
    }
    std::vector<Item> ItensBloco() const override {
        return {
            // clang-format off
            {24, 22, Fonte::Campo, "NOTAS"},
            {24, 52, Fonte::Serie},
            {24, 76, Fonte::PesoTotal},
            // clang-format on
            Quantidade(24, 96, 10),
            // clang-format off
            {24, 116, Fonte::Temperatura},
            {26, 86, Fonte::Campo, "REMETENTE"},
            {27, 86, Fonte::ConsignatarioDiversos},
            {28, 30, Fonte::CampoNaoVazio, "ESTABELECIMENTO_ORIGEM"},
            {28, 86, Fonte::Campo, "EMBARCADOR"},
            {29, 28, Fonte::Campo, "MEIO_TRANSPORTE"},
            {29, 86, Fonte::DestinoDiversos},
            {30, 30, Fonte::HoraLacre},
            {30, 86, Fonte::LacreSIF},
            {31, 61, Fonte::Vias},
            {34, 78, Fonte::Dia, "", normal},
            {34, 88, Fonte::Mes, "", normal},
            {34, 128, Fonte::AnoCurto, "", normal},
            // clang-format on
        };
    }
};

}  // namespace

void ImprimeCertificadoTrisdel(TF_CertificadoInspecao& f) {
    TCertificadoTrisdel(f).Imprime();
}

void ImprimeGuiaTrisdel(TF_CertificadoInspecao& f) {
    // No memo guard is needed for the observation here, as the form works on its own copy in memo_
    // and buffer_.
    TGuiaTrisdel(f).Imprime();
}

void ImprimeCertificadoTrisdelNorte(TF_CertificadoInspecao& f) {
    TCertificadoTrisdelNorte(f).Imprime();
}

void ImprimeGuiaTrisdelNorte(TF_CertificadoInspecao& f) {
    // Declared before the form, so the original text is saved before Fim overwrites Memo1 and is
    // put back after the form is gone, also when printing throws.
    CursoPaginado::TRestauraMemo restaura(f, f.Memo1.Text());
    TGuiaTrisdelNorte(f).Imprime();
}

}  // namespace U_ImpressaoTrisdel
