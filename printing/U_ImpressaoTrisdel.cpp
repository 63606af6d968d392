#include "printing/U_ImpressaoTrisdel.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_QUARN.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Utf8.h"
#include "printing/BlocoDados.h"
#include "printing/ConsultasCertificado.h"
#include "printing/CursoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoTrisdel {
namespace {

using BlocoDados::Desdobra;
using BlocoDados::Desdobrado;
using BlocoDados::Fonte;
using BlocoDados::Item;
using BlocoDados::Quantidade;
using BlocoDados::Quando;
using CursoPaginado::ColunaProduto;
using CursoPaginado::LinhaProduto;
using PassosImpressao::Apara;
using PassosImpressao::NumeroAlinhado;
using print::comp17;
using print::normal;

constexpr Desdobra kSempre = Desdobra::Sempre;
constexpr std::size_t kFatia = 126;

std::u32string caracteres(const std::string& texto) { return ui::utf8::decode(texto); }
std::string utf8(const std::u32string& texto) { return ui::utf8::encode(texto); }

// A slice of the observation as it prints: trimmed, line breaks made blanks.
std::string linhaObservacao(const std::u32string& pedaco) {
    return TF_CertificadoInspecao::RemoveQuebraLinha(Apara(utf8(pedaco)));
}

// An observation buffer: a line of asterisks, "Obs:" and the text.
std::u32string bufferObservacao(const std::string& texto) {
    return caracteres(std::string(kFatia, '*') + "Obs:" + texto);
}

// How many lines of 126 characters the buffer takes.
int linhasDoBuffer(const std::u32string& buffer) { return static_cast<int>((buffer.size() + kFatia - 1) / kFatia); }

// The invoice number as the foot prints it: without decimals when whole.
std::string textoNota(double nota) {
    return nota == std::floor(nota) ? std::to_string(static_cast<long long>(nota)) : data::floatToText(nota);
}

struct Geometria {
    int primeiraLinha = 11;
    int linhasPagina = 12;
    std::vector<ColunaProduto> produto;
    bool quebraPorNota = false;
    enum class Continua { Nenhum, NaUltimaLinha, Linha23 } continua = Continua::Nenhum;
};

// The certificates' form: products from row 11, twelve to a page.
Geometria geometriaCertificado() {
    Geometria g;
    g.produto = LinhaProduto(9, 76, 97, 10, 110);
    return g;
}

// The guides' form: products from row 12, fifteen to a page.
Geometria geometriaGuia() {
    Geometria g;
    g.primeiraLinha = 12;
    g.linhasPagina = 15;
    g.produto = LinhaProduto(5, 76, 96, 9, 115);
    return g;
}

// The course of the family on RDprint2: product lines page by page, a new page for every
// invoice where the layout asks for it, the foot on every page; the layout adds what follows
// a product line and what ends the print.
class TFormulario {
public:
    TFormulario(TF_CertificadoInspecao& f, Geometria g) : f_(f), g_(std::move(g)), impressora_(f.Form(), "RDprint2") {
        contexto_.impressora = "RDprint2";
        contexto_.colunaInicial = false;
        contexto_.data = f.Hoje();
    }
    virtual ~TFormulario() = default;
    void Imprime();

protected:
    // After a product line, before the report moves on.
    virtual void AposLinha() {}
    // After the last product line, before the final foot.
    virtual void Fim() = 0;
    virtual std::vector<Item> ItensBloco() const = 0;

    bool PaginaCheia() const { return linha_ - g_.primeiraLinha >= g_.linhasPagina; }
    int Usadas() const { return linha_ - g_.primeiraLinha; }

    void Bloco(const std::string& nota);

    // The foot, "CONTINUA..." where the layout has it, a new page.
    void QuebraPagina();
    void NovaPagina();
    void Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte);
    void Asteriscos(int quantidade, int coluna, print::FontSet fonte);

    // The consignee of the report's first row.
    void ConsignatarioDaPrimeiraLinha();
    void RemetenteEEmbarcador(bool comEdicoes);

    // The asterisk line that opens the observation, while the page has room or the memo has
    // lines; not on a page's first row.
    void AsteriscosAntesDoMemo(int quantidade, int coluna);

    // One line of an observation buffer, filled with "X" to 126 characters.
    void LinhaDoBuffer(std::u32string& buffer, int coluna);

    // The certificates' close: the asterisk line while the page has room or the memo has
    // lines, then up to three slices of 126 characters of the memo's text.
    void AsteriscosEObservacaoDoMemo();

    TF_CertificadoInspecao& f_;
    Geometria g_;
    FormularioCertificado::TRDprint impressora_;
    BlocoDados::Contexto contexto_;
    int linha_ = 0;
    int ultimaLinha_ = 0;
    int linhasNota_ = 0;
    double nota_ = 0;
    double peso_ = 0;
    double quantidade_ = 0;
};

void TFormulario::Imprime() {
    auto& r = f_.Q_Relatorio;
    r.First();
    linha_ = ultimaLinha_ = g_.primeiraLinha;
    nota_ = r.FieldByName("NOTAS").AsFloat();
    while (!r.Eof()) {
        if (g_.quebraPorNota && r.FieldByName("NOTAS").AsFloat() != nota_) {
            Bloco(textoNota(nota_));
            linha_ = g_.primeiraLinha;
            NovaPagina();
            nota_ = r.FieldByName("NOTAS").AsFloat();
            linhasNota_ = 0;
        } else if (PaginaCheia()) {
            QuebraPagina();
        }
        for (const ColunaProduto& c : g_.produto) {
            const auto campo = r.FieldByName(c.campo);
            Texto(linha_, c.coluna,
                  c.mascara != nullptr ? NumeroAlinhado(campo.AsFloat(), c.mascara, c.largura) : campo.AsString(),
                  c.fonte);
        }
        ++linhasNota_;
        quantidade_ += r.FieldByName("QUANTIDADE").AsFloat();
        peso_ += r.FieldByName("PESO").AsFloat();
        ultimaLinha_ = linha_;
        ++linha_;
        AposLinha();
        r.Next();
        f_.AvaliaDiversos();
    }
    Fim();
    Bloco({});
}

void TFormulario::Bloco(const std::string& nota) {
    contexto_.peso = peso_;
    contexto_.quantidade = quantidade_;
    contexto_.nota = nota;
    BlocoDados::Imprime(f_, contexto_, ItensBloco());
}

void TFormulario::QuebraPagina() {
    Bloco({});
    linha_ = g_.primeiraLinha;
    if (g_.continua == Geometria::Continua::NaUltimaLinha) Texto(ultimaLinha_, 124, "CONTINUA...", comp17);
    if (g_.continua == Geometria::Continua::Linha23) Texto(23, 124, "CONTINUA...", comp17);
    NovaPagina();
}

void TFormulario::NovaPagina() {
    impressora_.Novapagina();
    peso_ = quantidade_ = 0;
}

void TFormulario::Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte) {
    impressora_.ImpF(linha, coluna, texto, fonte);
}

void TFormulario::Asteriscos(int quantidade, int coluna, print::FontSet fonte) {
    Texto(linha_, coluna, std::string(static_cast<std::size_t>(quantidade), '*'), fonte);
    ++linha_;
}

void TFormulario::ConsignatarioDaPrimeiraLinha() {
    f_.Q_Relatorio.First();
    contexto_.consignatario = f_.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
}

void TFormulario::RemetenteEEmbarcador(bool comEdicoes) {
    const auto r = ConsultasCertificado::RegraYorvane(f_, comEdicoes);
    contexto_.remetente = r.remetente;
    contexto_.embarcador = r.embarcador;
}

void TFormulario::AsteriscosAntesDoMemo(int quantidade, int coluna) {
    if (!f_.Memo1.Lines().empty() || Usadas() < g_.linhasPagina) {
        if (PaginaCheia()) QuebraPagina();
        if (linha_ != g_.primeiraLinha) Asteriscos(quantidade, coluna, normal);
    }
}

void TFormulario::LinhaDoBuffer(std::u32string& buffer, int coluna) {
    if (buffer.size() < kFatia) buffer.append(kFatia - buffer.size(), U'X');
    Texto(linha_, coluna, linhaObservacao(buffer.substr(0, kFatia)), comp17);
    buffer.erase(0, kFatia);
    ++linha_;
}

void TFormulario::AsteriscosEObservacaoDoMemo() {
    AsteriscosAntesDoMemo(73, 9);
    const std::string texto = f_.Memo1.Text();
    const std::size_t comprimento = caracteres(Apara(texto)).size();
    const std::u32string todos = caracteres(texto);
    for (std::size_t inicio = 0; inicio < 3 * kFatia && comprimento > inicio; inicio += kFatia) {
        if (PaginaCheia()) QuebraPagina();
        Texto(linha_, 9, linhaObservacao(inicio < todos.size() ? todos.substr(inicio, kFatia) : U""), comp17);
        ++linha_;
    }
}

// ---- Trisdel certificate ---------------------------------------------------------------------

class TCertificadoTrisdel : public TFormulario {
public:
    explicit TCertificadoTrisdel(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsignatarioDaPrimeiraLinha();
        RemetenteEEmbarcador(false);
    }

private:
    static Geometria geometria() {
        Geometria g = geometriaCertificado();
        g.continua = Geometria::Continua::NaUltimaLinha;
        return g;
    }
    void Fim() override { AsteriscosEObservacaoDoMemo(); }
    std::vector<Item> ItensBloco() const override {
        return {
            {24, 22, Fonte::Campo, "NOTAS"},
            {24, 52, Fonte::Serie},
            {24, 76, Fonte::PesoTotal},
            Quantidade(24, 97, 10),
            {24, 116, Fonte::Temperatura},
            Desdobrado({26, 86, Fonte::RemetenteLayout}, kSempre, "edtRemetente"),
            {27, 86, Fonte::ConsignatarioDiversos},
            Desdobrado({28, 86, Fonte::EmbarcadorLayout}, kSempre, "edtEmbarcador"),
            {29, 29, Fonte::Campo, "MEIO_TRANSPORTE"},
            {29, 86, Fonte::DestinoDiversos},
            {30, 30, Fonte::HoraLacre},
            {30, 86, Fonte::Campo, "NUMERO_LACRE"},
            {31, 61, Fonte::Vias},
            {34, 76, Fonte::Dia, "", normal},
            {34, 86, Fonte::Mes, "", normal},
            {34, 126, Fonte::AnoCurto, "", normal},
        };
    }
};

// ---- Trisdel guide: the observation buffer with its "X" filler -------------------------------

class TGuiaTrisdel : public TFormulario {
public:
    explicit TGuiaTrisdel(TF_CertificadoInspecao& f) : TFormulario(f, geometriaGuia()) {
        memo_ = Apara(f.Memo1.Text());
        RefazBuffer();
        linhasObservacao_ = memo_.empty() ? 0 : linhasDoBuffer(buffer_);
        ConsultasCertificado::SubstituiSQLRelatorio(f);
        auto& r = f.Q_Relatorio;
        r.First();
        const std::string digitado = f.edit_consignatario.Text();
        contexto_.consignatario =
            Apara(digitado).empty() ? r.FieldByName("CONSIGNATARIO").AsString() : digitado;
        consignatarioDigitado_ = !Apara(digitado).empty();
        if (f.edit_data_emissao.Value() > 0) contexto_.data = f.edit_data_emissao.Value();
        RemetenteEEmbarcador(true);
    }

private:
    void RefazBuffer() { buffer_ = bufferObservacao(memo_); }

    void AposLinha() override;

    // The last page's observation, after its products: an observation too long for the rows
    // left goes on over further pages, each closed by the foot (whose totals are those of the
    // products on its page, zero on a page of observation only); the last page's rows are
    // filled with "X". A page the observation already filled gets nothing more.
    void Fim() override;
    std::vector<Item> ItensBloco() const override;

    std::string memo_;
    std::u32string buffer_;
    int linhasObservacao_ = 0;
    bool consignatarioDigitado_ = false;
};

void TGuiaTrisdel::AposLinha() {
    if (linhasObservacao_ == 0 || Usadas() != g_.linhasPagina - linhasObservacao_) return;
    while (!buffer_.empty()) LinhaDoBuffer(buffer_, 5);
    RefazBuffer();
}

void TGuiaTrisdel::Fim() {
    if (memo_.empty()) {
        if (Usadas() >= 1 && Usadas() <= 14) Asteriscos(74, 5, normal);
        return;
    }
    if (PaginaCheia()) return;
    while (!buffer_.empty()) {
        if (PaginaCheia()) QuebraPagina();
        LinhaDoBuffer(buffer_, 5);
    }
    while (!PaginaCheia()) LinhaDoBuffer(buffer_, 5);
}

std::vector<Item> TGuiaTrisdel::ItensBloco() const {
    return {
        {27, 18, Fonte::Campo, "NOTAS"},
        {27, 58, Fonte::Serie},
        {27, 76, Fonte::PesoTotal},
        Quantidade(27, 96, 9),
        {27, 122, Fonte::Temperatura},
        Desdobrado({29, 28, Fonte::Campo, "PONTO_EMBARQUE"}, kSempre, "edtPontoEmbarque"),
        Desdobrado({29, 84, Fonte::RemetenteLayout}, kSempre, "edtRemetente"),
        {31, 28, Fonte::Texto, "CARIMBO OFICIAL"},
        {31, 84, consignatarioDigitado_ ? Fonte::ConsignatarioLayout : Fonte::ConsignatarioDiversos},
        Desdobrado({32, 35, Fonte::OrigemOuTextoSIF, "S.I.F "}, kSempre, "edtEstabelecimentoOrigem"),
        Desdobrado({32, 86, Fonte::EmbarcadorLayout}, kSempre, "edtEmbarcador"),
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
    };
}

// ---- TrisdelNorte ----------------------------------------------------------------------------

class TCertificadoTrisdelNorte : public TFormulario {
public:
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
            {24, 22, Fonte::NotaOuCampo},
            {24, 52, Fonte::Serie},
            {24, 76, Fonte::PesoTotal},
            Quantidade(24, 96, 10),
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
    static Geometria geometria() {
        Geometria g;
        g.produto = LinhaProduto(9, 76, 97, 9, 110);
        return g;
    }
    void Fim() override {
        AsteriscosAntesDoMemo(74, 9);
        f_.Memo1.SetText(Apara(f_.Memo1.Text()) + Rotinas::ReplicaTexto(" X", 584));
        while (f_.Memo1.Lines().size() > 8) f_.Memo1.DeleteLine(8);
        const std::vector<std::string> linhas = f_.Memo1.Lines();
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (PaginaCheia()) QuebraPagina();
            if (i == 0 || linha_ == g_.primeiraLinha) Texto(linha_, 4, "OBS:", normal);
            Texto(linha_, 9, " " + Rotinas::JustificaTexto(linhas[i], 74), normal);
            ++linha_;
        }
    }
    std::vector<Item> ItensBloco() const override {
        return {
            {24, 22, Fonte::Campo, "NOTAS"},
            {24, 52, Fonte::Serie},
            {24, 76, Fonte::PesoTotal},
            Quantidade(24, 96, 10),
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
        };
    }
};

// ---- Kolvane ---------------------------------------------------------------------------------

// The certificate's observation block fills the product area of every invoice's last page
// (and of a long invoice's pages) from the asterisk line down to row 22.
class TCertificadoKolvane : public TFormulario {
public:
    explicit TCertificadoKolvane(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsultasCertificado::AbreConsultaKolvane(f);
        auto& r = f.Q_Relatorio;
        r.First();
        const bool haObservacao = !ObservacaoDaLinha().empty();
        RefazBuffer();
        linhasObservacao_ = haObservacao ? linhasDoBuffer(buffer_) : 0;
        contexto_.consignatario = PassosImpressao::TextoOuCampo(f, f.edit_consignatario, "CONSIGNATARIO",
                                                                  PassosImpressao::Variante::Aparado);
        RemetenteEEmbarcador(true);
        contexto_.data = f.edit_data_emissao.Value() > 0 ? f.edit_data_emissao.Value() : U_QUARN::DataHoraServidor().days;
    }

private:
    static Geometria geometria();
    std::string ObservacaoDaLinha();
    void RefazBuffer() { buffer_ = bufferObservacao(ObservacaoDaLinha()); }

    void AposLinha() override;
    void Fim() override;
    std::vector<Item> ItensBloco() const override;

    std::u32string buffer_;
    int linhasObservacao_ = 0;
};

Geometria TCertificadoKolvane::geometria() {
    Geometria g = geometriaCertificado();
    g.quebraPorNota = true;
    g.continua = Geometria::Continua::Linha23;
    return g;
}

std::string TCertificadoKolvane::ObservacaoDaLinha() {
    return Apara(f_.Memo1.Text() + " " + f_.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
}

void TCertificadoKolvane::AposLinha() {
    if (linhasObservacao_ == 0) return;
    const bool fimDaArea = g_.linhasPagina - linhasObservacao_ == Usadas();
    const bool fimDaNota = f_.Q_Relatorio.FieldByName("QTDE_ITEM_NOTA").AsInteger() == linhasNota_;
    if (!fimDaArea && !fimDaNota) return;
    while (!buffer_.empty() || Usadas() < g_.linhasPagina) {
        // A line that would pass row 22 goes to a new page.
        if (PaginaCheia()) QuebraPagina();
        LinhaDoBuffer(buffer_, 9);
    }
    RefazBuffer();
}

void TCertificadoKolvane::Fim() {
    if (ObservacaoDaLinha().empty() && Usadas() < g_.linhasPagina && linha_ != g_.primeiraLinha) {
        Asteriscos(126, 9, comp17);
    }
}

std::vector<Item> TCertificadoKolvane::ItensBloco() const {
    return {
        {24, 22, Fonte::NotaOuCampo},
        {24, 52, Fonte::Serie},
        {24, 76, Fonte::PesoTotal},
        Quantidade(24, 97, 10),
        {24, 116, Fonte::Temperatura},
        {26, 86, Fonte::RemetenteLayout},
        {27, 86, Fonte::ConsignatarioDiversos},
        {28, 86, Fonte::EmbarcadorLayout},
        {29, 29, Fonte::Campo, "MEIO_TRANSPORTE"},
        {29, 86, Fonte::DestinoDiversos},
        {30, 30, Fonte::HoraLacre},
        {30, 86, Fonte::Campo, "NUMERO_LACRE"},
        {31, 61, Fonte::Vias},
        {34, 76, Fonte::Dia, "", normal},
        {34, 86, Fonte::Mes, "", normal},
        {34, 126, Fonte::AnoCurto, "", normal},
    };
}

// The guide's observation: the memo filled with " X" and cut to ten lines; the first five
// carry 126 characters each of the filled text.
class TGuiaKolvane : public TFormulario {
public:
    explicit TGuiaKolvane(TF_CertificadoInspecao& f) : TFormulario(f, geometria()) {
        ConsultasCertificado::RecriaSelecao(f);
        ConsultasCertificado::AbreConsultaTrisdelNorte(f);
        ConsignatarioDaPrimeiraLinha();
        RemetenteEEmbarcador(false);
    }

private:
    static Geometria geometria();
    void Fim() override;
    std::vector<Item> ItensBloco() const override;
};

Geometria TGuiaKolvane::geometria() {
    Geometria g = geometriaGuia();
    g.quebraPorNota = true;
    return g;
}

void TGuiaKolvane::Fim() {
    AsteriscosAntesDoMemo(74, 5);
    if (!f_.Memo1.Text().empty()) {
        f_.Memo1.SetText(Apara(f_.Memo1.Text()) + Rotinas::ReplicaTexto(" X", 2016));
    }
    while (f_.Memo1.Lines().size() > 10) f_.Memo1.DeleteLine(10);
    const std::u32string texto = caracteres(f_.Memo1.Text());
    const std::size_t linhas = f_.Memo1.Lines().size();
    std::size_t posicao = 0;
    for (std::size_t i = 0; i < linhas; ++i) {
        if (PaginaCheia()) QuebraPagina();
        if (i == 0 || linha_ == g_.primeiraLinha) Texto(linha_, 5, "OBS:", comp17);
        if (posicao < 5 * kFatia) {
            Texto(linha_, 9, linhaObservacao(posicao < texto.size() ? texto.substr(posicao, kFatia) : U""),
                  normal);
        }
        posicao += kFatia;
        ++linha_;
    }
}

std::vector<Item> TGuiaKolvane::ItensBloco() const {
    return {
        {27, 18, Fonte::NotaOuCampo},
        {27, 58, Fonte::Serie},
        {27, 76, Fonte::PesoTotal},
        Quantidade(27, 96, 9),
        {27, 122, Fonte::Temperatura},
        {29, 28, Fonte::Campo, "PONTO_EMBARQUE"},
        {29, 84, Fonte::RemetenteLayout},
        {31, 28, Fonte::Texto, "CARIMBO OFICIAL"},
        {31, 84, Fonte::ConsignatarioDiversos},
        {32, 35, Fonte::OrigemOuTextoSIF, "S.I.F "},
        {32, 86, Fonte::EmbarcadorLayout},
        {34, 33, Fonte::Campo, "MEIO_TRANSPORTE"},
        {34, 86, Fonte::Texto, "DIVERSOS", comp17, Quando::Diversos},
        {34, 84, Fonte::Campo, "DESTINO", comp17, Quando::NaoDiversos},
        {35, 35, Fonte::HoraLacre},
        {35, 84, Fonte::LacreSIF},
        {37, 74, Fonte::Vias},
        {39, 98, Fonte::Dia, "", normal},
        {39, 110, Fonte::Mes, "", normal},
        {39, 128, Fonte::Ano, "", normal},
    };
}

}  // namespace

void ImprimeCertificadoTrisdel(TF_CertificadoInspecao& f) { TCertificadoTrisdel(f).Imprime(); }

void ImprimeGuiaTrisdel(TF_CertificadoInspecao& f) { TGuiaTrisdel(f).Imprime(); }

void ImprimeCertificadoTrisdelNorte(TF_CertificadoInspecao& f) { TCertificadoTrisdelNorte(f).Imprime(); }

void ImprimeGuiaTrisdelNorte(TF_CertificadoInspecao& f) {
    CursoPaginado::TRestauraMemo restaura(f, f.Memo1.Text());
    TGuiaTrisdelNorte(f).Imprime();
}

void ImprimeCertificadoKolvane(TF_CertificadoInspecao& f) { TCertificadoKolvane(f).Imprime(); }

void ImprimeGuiaKolvane(TF_CertificadoInspecao& f) {
    CursoPaginado::TRestauraMemo restaura(f, f.Memo1.Text());
    TGuiaKolvane(f).Imprime();
}

}  // namespace U_ImpressaoTrisdel
