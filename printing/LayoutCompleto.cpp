/*
 * Prints one document from a profile: a check picks the edible or inedible branch, and an
 * Impressao walks the report and fills a product area of L rows page by page. Products start at
 * the top of the area, and the last b_ rows are kept for the observation, cut into lines of W
 * characters. When the records end, a closing fill strikes the empty rows and prints the text
 * still due. Each page gets its data block before its totals are cleared. linha_, b_ and e_ steer
 * all of this, so Reserva must run before the first product.
 */
#include "printing/LayoutCompleto.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/Rotinas.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Utf8.h"
#include "printing/PassosImpressao.h"

namespace LayoutCompleto {
namespace {

using namespace PassosImpressao;

// The most rows an observation block reserves.
constexpr int kMaisLinhasObservacao = 8;

// Counts characters, not bytes: "Ação" cut to 3 gives "Açã", where three bytes of UTF-8 would hold
// only "Aç".
std::string primeiros(const std::string& texto, int quantidade) {
    const std::u32string caracteres = ui::utf8::decode(texto);
    if (static_cast<int>(caracteres.size()) <= quantidade) return texto;
    return ui::utf8::encode(caracteres.substr(0, static_cast<std::size_t>(quantidade)));
}

// One call of the procedure on one branch.
class Impressao {
  public:
    Impressao(TF_CertificadoInspecao& f, const TPerfilImpressaoCompleta& p, const Ramo& ramo)
        : f_(f), p_(p), ramo_(ramo), primeira_(ramo.primeiraLinha), l_(ramo.linhasPorPagina) {}

    void Imprime();

  private:
    void ValoresIniciais();
    std::u32string MontaObservacao();
    void Reserva();
    void Carimba();
    void QuebraPagina(Bloco bloco);
    void ImprimeLinhaProduto();
    void ImprimeLinhaObservacao();
    void ImprimeLinhaRisco();
    // True on the free rows of the observation block. With first row 10, L = 20 and b_ = 3, e_ is
    // 26 and the block is rows 27 to 29; with b_ = 0 no row passes.
    bool TesteLinha() const { return linha_ > e_ && linha_ - primeira_ < l_; }
    void ImprimeDados(Bloco bloco);
    bool ImprimeDadosCertificado();
    std::string TextoItem(ItemDados item, bool& imprime, Condicao& fonte, double dataBloco);
    std::string Temperatura(bool& imprime);
    std::string Consignatario(Condicao& fonte);
    std::string Origem(bool desdobra);
    std::string Destino(Condicao& fonte);
    std::string HoraLacre(bool& imprime);
    std::string Vias(bool& imprime);
    void Imprime(int linha, int coluna, const std::string& texto) {
        f_.RDprint1.ImpF(linha, p_.baseColuna + coluna, texto, print::comp17);
    }

    TF_CertificadoInspecao& f_;
    // Must stay declared before carimbo_, whose initializer reads the markers through it; members
    // are initialised in the order of declaration.
    const TPerfilImpressaoCompleta& p_;
    const Ramo& ramo_;
    const int primeira_;
    const int l_;
    int linha_ = 0;
    // Counts the records of the whole document and is not reset at a page break, so it equals l_ -
    // b_ at most once, on the first page.
    int contagem_ = 0;
    int b_ = 0;
    int e_ = 0;
    double pesoPagina_ = 0;
    double quantidadePagina_ = 0;
    std::string consignatario_, embarcador_, remetente_;
    double dataImpressao_ = 0;
    std::u32string observacao_;
    // One statement for every stamp of the call, freed when the call ends.
    TCarimboLotes carimbo_{Carimbo::PorLinha, p_.marcadores.cursor, p_.marcadores.atualizacao};
};

void Impressao::Imprime() {
    auto& relatorio = f_.Q_Relatorio;
    relatorio.First();
    ValoresIniciais();
    observacao_ = MontaObservacao();
    linha_ = primeira_;
    Reserva();
    if (p_.carimbo == CarimboLote::UmaVezPorRamo) Carimba();

    while (!relatorio.Eof()) {
        ++contagem_;
        if (p_.carimbo == CarimboLote::PorLinha) Carimba();
        // With L = 20 and b_ = 3, products 1 to 17 and three observation lines fill the first
        // page, so product 18 breaks it. Later pages print no block inside this loop and take 20
        // products, so the next break comes at product 38.
        if (contagem_ + b_ > l_ && linha_ - primeira_ == l_) QuebraPagina(Bloco::QuebraProdutos);
        ImprimeLinhaProduto();
        relatorio.Next();
        ++linha_;
        f_.AvaliaDiversos();
        if (!observacao_.empty() && contagem_ == l_ - b_) {
            // The block prints while the text lasts and the rows of the block are left; a text
            // longer than the block goes on in the closing fill.
            while (!observacao_.empty() && TesteLinha()) ImprimeLinhaObservacao();
        }
    }

    // A count equal to l_ - b_ means the block has just printed on this page, and only its
    // remainder may follow. Otherwise the text is built again: either it has not printed yet, or
    // it printed on the first page and now prints again on the last.
    if (contagem_ != l_ - b_) {
        observacao_ = MontaObservacao();
        // A text that only the last record brings has no rows yet: it takes the last rows of the
        // last product area like any observation.
        if (b_ == 0 && !observacao_.empty()) Reserva();
    }

    // The closing fill ends: with text left at the end of a product area a new page prints at
    // least one observation line (b >= 1, so e lies above the area's last row), and with no text
    // left every turn moves one row down to the end of the area.
    for (;;) {
        // With first row 10, L = 20, b_ = 3 and 5 products, rows 15 to 26 are struck and rows 27
        // to 29 take the text. After 36 products only row 29 is free: one slice prints there, then
        // a new page is struck from row 10 to 26 and takes the rest from row 27.
        if (observacao_.empty() && linha_ - primeira_ >= l_) break;
        if (linha_ - primeira_ >= l_) {
            QuebraPagina(Bloco::QuebraFechamento);
            if (b_ > 0) e_ = primeira_ + l_ - 1 - b_;
        }
        if (linha_ - primeira_ < l_ && linha_ <= e_) ImprimeLinhaRisco();
        // Once the text is used up this prints an empty line and moves linha_ on, which the exit
        // test needs to be met.
        if (TesteLinha()) ImprimeLinhaObservacao();
    }
    ImprimeDados(Bloco::Final);
}

// Runs while the report stands on its first record, so whatever these values take from the report
// holds for all pages, even if later records differ.
void Impressao::ValoresIniciais() {
    auto& r = f_.Q_Relatorio;
    consignatario_ = TextoOuCampo(f_, f_.edit_consignatario, "CONSIGNATARIO", Variante::Aparado);
    remetente_ = p_.remetenteFixo != nullptr
                     ? std::string(p_.remetenteFixo)
                     : TextoOuCampo(f_, f_.edit_remetente, "REMETENTE", Variante::Aparado);
    embarcador_.clear();
    bool embarcadorFixo = false;
    if (!ramo_.embarcadorPorEmpresa.empty()) {
        const auto empresa = static_cast<std::int64_t>(r.FieldByName("CODIGO_EMPRESA").AsFloat());
        // The search goes on after a match, so of two entries for one company the last wins. A
        // match also passes over edit_embarcador.
        for (const auto& [codigo, texto] : ramo_.embarcadorPorEmpresa) {
            if (codigo == empresa) {
                embarcador_ = texto;
                embarcadorFixo = true;
            }
        }
    }
    if (!embarcadorFixo)
        embarcador_ = TextoOuCampo(f_, f_.edit_embarcador, "EMBARCADOR", Variante::Aparado);
    const double digitada = f_.edit_data_emissao.Value();
    if (digitada > 0) {
        dataImpressao_ = digitada;
    } else if (p_.dataPadrao == DataPadrao::DataEmissao) {
        dataImpressao_ = r.FieldByName("DATA_EMISSAO").AsDateTime();
    } else {
        dataImpressao_ = f_.Hoje();
    }
}

std::u32string Impressao::MontaObservacao() {
    std::string memo = f_.Memo1.Text();
    if (p_.juncao == JuncaoObservacao::MemoAparado) memo = base::trimSpacesAndControls(memo);
    const std::string pedido = f_.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString();
    // Two empty parts join to a single blank, which the outer trim makes empty; Reserva and the
    // loops rely on that to see that there is no observation.
    return ui::utf8::decode(base::trimSpacesAndControls(memo + " " + pedido));
}

void Impressao::Reserva() {
    const auto n = static_cast<int>(observacao_.size());
    const int w = p_.larguraObservacao;
    if (n == 0) {
        b_ = 0;
    } else {
        // A text longer than the largest block reserves it and goes on in the closing fill.
        b_ = std::min((n + w - 1) / w, kMaisLinhasObservacao);
    }
    e_ = primeira_ + l_ - 1 - b_;
}

void Impressao::Carimba() {
    carimbo_.Executa(f_, TipoDocumento(f_), f_.NumeroDocumento());
}

void Impressao::QuebraPagina(Bloco bloco) {
    // Prints the totals of the page being left, so it must come before the new page and the reset.
    // contagem_, b_ and e_ keep their values across the break.
    ImprimeDados(bloco);
    linha_ = primeira_;
    f_.RDprint1.Novapagina();
    pesoPagina_ = 0;
    quantidadePagina_ = 0;
}

void Impressao::ImprimeLinhaProduto() {
    auto& r = f_.Q_Relatorio;
    const double peso = r.FieldByName("PESO").AsFloat();
    const double quantidade = r.FieldByName("QUANTIDADE").AsFloat();
    Imprime(linha_, ramo_.colDescricao, r.FieldByName("DESCRICAO").AsString());
    Imprime(linha_, ramo_.colPeso, NumeroAlinhado(peso, ",0.000", 15));
    Imprime(linha_, ramo_.colQuantidade, NumeroAlinhado(quantidade, ",0.00", 10));
    Imprime(linha_, ramo_.colEmbalagem, r.FieldByName("NATUREZA_VOLUME").AsString());
    quantidadePagina_ += quantidade;
    pesoPagina_ += peso;
}

void Impressao::ImprimeLinhaObservacao() {
    const auto w = static_cast<std::size_t>(p_.larguraObservacao);
    const std::u32string pedaco = observacao_.substr(0, w);
    observacao_.erase(0, pedaco.size());
    Imprime(linha_, ramo_.colObservacao,
            TF_CertificadoInspecao::RemoveQuebraLinha(
                base::trimSpacesAndControls(ui::utf8::encode(pedaco))));
    ++linha_;
}

void Impressao::ImprimeLinhaRisco() {
    Imprime(linha_, ramo_.colRisco, Rotinas::ReplicaCaractere("x", p_.larguraObservacao));
    ++linha_;
}

bool Impressao::ImprimeDadosCertificado() {
    return f_.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

void Impressao::ImprimeDados(Bloco bloco) {
    const bool imprimeDados = ImprimeDadosCertificado();
    // The array follows the order of Bloco. Under HojeSalvoImprimeDados, a flag other than 1
    // prints today even where a date was typed.
    const RegraData regra = ramo_.regraData[static_cast<std::size_t>(bloco)];
    const double dataBloco =
        regra == RegraData::HojeSalvoImprimeDados && !imprimeDados ? f_.Hoje() : dataImpressao_;
    for (std::size_t i = 0; i < kItensDados; ++i) {
        const auto item = static_cast<ItemDados>(i);
        bool imprime = true;
        Condicao fonte = Condicao::Sempre;
        // Comes before the choice of position because it sets fonte, which the Substituto
        // adjustments test.
        const std::string texto = TextoItem(item, imprime, fonte, dataBloco);
        if (!imprime) continue;
        Posicao posicao = ramo_.dados[i];
        // The first adjustment that fits wins, so a conditional entry must stand before a Sempre
        // entry for the same block and item, or it is never reached.
        for (const Ajuste& ajuste : ramo_.ajustes) {
            if (ajuste.bloco != bloco || ajuste.item != item) continue;
            if (ajuste.condicao == Condicao::ImprimeDados && !imprimeDados) continue;
            if (ajuste.condicao == Condicao::Substituto && fonte != Condicao::Substituto) continue;
            posicao = ajuste.posicao;
            break;
        }
        Imprime(posicao.linha, posicao.coluna, texto);
    }
}

// The item's text; `imprime` false when its condition fails, `fonte` Substituto when it prints
// its fallback in place of a typed edit.
std::string Impressao::TextoItem(ItemDados item, bool& imprime, Condicao& fonte, double dataBloco) {
    auto& r = f_.Q_Relatorio;
    const auto campo = [&](const char* nome) { return r.FieldByName(nome).AsString(); };
    // When checked, sender, shipper and origin come straight from their own edits, even empty
    // ones, and remetenteFixo is passed over.
    const bool desdobra = f_.CheckBox2.Checked();
    switch (item) {
        case ItemDados::Notas:
            return TextoOuCampo(f_, f_.edit_notas, "NOTAS", Variante::Simples);
        case ItemDados::Serie:
            return f_.edSerie.Text();
        case ItemDados::PesoTotal:
            return NumeroAlinhado(pesoPagina_, ",0.000", 15);
        case ItemDados::QuantidadeTotal:
            return NumeroAlinhado(quantidadePagina_, ",0.00", 10);
        case ItemDados::Temperatura:
            return Temperatura(imprime);
        case ItemDados::PontoEmbarque:
            return TextoOuCampo(f_, f_.edtPontoEmbarque, "PONTO_EMBARQUE", Variante::Desdobramento);
        case ItemDados::Remetente:
            return desdobra ? f_.edtRemetente.Text() : remetente_;
        case ItemDados::Marca:
            return TextoOuCampo(f_, f_.edtMarca, "MARCA", Variante::Desdobramento);
        case ItemDados::Consignatario:
            return Consignatario(fonte);
        case ItemDados::Origem:
            return Origem(desdobra);
        case ItemDados::Embarcador:
            return desdobra ? f_.edtEmbarcador.Text() : embarcador_;
        case ItemDados::Placas:
            return "ROD: " + campo(p_.campoPlacas);
        case ItemDados::Destino:
            return Destino(fonte);
        case ItemDados::HoraLacre:
            return HoraLacre(imprime);
        case ItemDados::NumeroLacre:
            return campo("NUMERO_LACRE");
        case ItemDados::Vias:
            return Vias(imprime);
        case ItemDados::Cidade:
            return Rotinas::PreencheEsquerda(f_.Q_Empresa.FieldByName("CIDADE").AsString(), 30);
        case ItemDados::Dia:
            return DataPorExtenso(dataBloco, p_.anoQuatroDigitos).dia;
        case ItemDados::Mes:
            return DataPorExtenso(dataBloco, p_.anoQuatroDigitos).mes;
        case ItemDados::Ano:
            return DataPorExtenso(dataBloco, p_.anoQuatroDigitos).ano;
    }
    return {};
}

// The grade of "0" leaves the temperature out.
std::string Impressao::Temperatura(bool& imprime) {
    const std::string grau = f_.edGrau1.Text();
    // Compared as text, so "0.0" or an empty grade still prints.
    imprime = grau != "0";
    return grau + " " + f_.edGrau2.Text();
}

std::string Impressao::Consignatario(Condicao& fonte) {
    const std::string digitado = f_.edit_consignatario.Text();
    const int corte = p_.larguraConsignatario;
    // A typed text leaves fonte as it was. Both fallbacks below count as Substituto, and
    // "DIVERSOS" is not cut to the width.
    if (!digitado.empty()) return corte > 0 ? primeiros(digitado, corte) : digitado;
    fonte = Condicao::Substituto;
    if (f_.Diversos()) return "DIVERSOS";
    return corte > 0 ? primeiros(consignatario_, corte) : consignatario_;
}

std::string Impressao::Origem(bool desdobra) {
    if (desdobra) return f_.edtEstabelecimentoOrigem.Text();
    auto& r = f_.Q_Relatorio;
    const std::string origem = r.FieldByName("ESTABELECIMENTO_ORIGEM").AsString();
    if (!origem.empty()) return origem;
    if (p_.origemComSifDigitado) {
        const std::string sif = f_.EdtSIF.Text();
        // An EdtSIF of blanks counts as not typed, and the SIF of the current record is used
        // instead.
        if (!base::trimSpacesAndControls(sif).empty()) return "SIF - " + sif;
    }
    return "SIF - " + r.FieldByName("SIF").AsString();
}

std::string Impressao::Destino(Condicao& fonte) {
    const std::string digitado = f_.edit_destino.Text();
    if (!digitado.empty()) return digitado;
    fonte = Condicao::Substituto;
    return f_.Diversos() ? std::string("DIVERSOS")
                         : f_.Q_Relatorio.FieldByName("DESTINO").AsString();
}

// A seal time of midnight counts as none: the profile's text for it, or nothing.
std::string Impressao::HoraLacre(bool& imprime) {
    const double hora = f_.AdrockDateTimeEdit3.Value();
    // The fraction is the time of day: 45000.5 is noon and prints, while 45000 counts as no seal
    // time.
    if (hora - std::floor(hora) != 0) return HoraTexto(hora);
    imprime = p_.semHoraLacre != nullptr;
    return imprime ? std::string(p_.semHoraLacre) : std::string();
}

std::string Impressao::Vias(bool& imprime) {
    const double vias = f_.edVias.Value();
    // With no copies the text is still returned, but ImprimeDados drops it; 3 copies print as
    // "03".
    imprime = vias > 0;
    return data::formatFloat("00", vias);
}

void EscreveGeometria(TF_CertificadoInspecao& f, const Geometria& g) {
    // Starts from the current settings, so those the profile does not name keep their values.
    print::TextPrinterSettings s = f.RDprint1.Settings();
    s.lines = g.linhas;
    s.columns = g.colunas;
    s.linesPerInch = g.linhasPorPolegada;
    s.pitch = g.fonte;
    f.RDprint1.SetSettings(s);
}

}  // namespace

void ImprimeLayoutCompleto(TF_CertificadoInspecao& f, const TPerfilImpressaoCompleta& perfil) {
    const auto& g = perfil.geometria;
    // The moment matters if the check throws: geometry written before it stays set in the printer,
    // geometry due after it is not written.
    if (g && g->momento == MomentoGeometria::AntesDaVerificacao) EscreveGeometria(f, *g);
    const int comestivel =
        VerificaComestivel(f, Abrangencia::PorPedido, perfil.marcadores.verificacao);
    if (g && g->momento == MomentoGeometria::AposVerificacao) EscreveGeometria(f, *g);
    // Only a result of 1 takes the edible branch; any other value takes the inedible one.
    Impressao(f, perfil, comestivel == 1 ? perfil.comestivel : perfil.naoComestivel).Imprime();
}

}  // namespace LayoutCompleto
