/*
 * Prints a guide or certificate whose pages share one body area and end in a data block, driven by
 * a Perfil. Imprime fixes the consignee, sender, shipper and date, stamps the lots, then runs the
 * product rows, the observation with its asterisk filling, and the last block. linha_ is the next
 * free row and carries over from the products to the observation. The page totals grow with each
 * product, are printed by the block and return to zero on a new page, so a block has to print
 * before NovaPagina.
 */
#include "printing/CorpoPaginado.h"

#include "framework/Rotinas.h"
#include "framework/U_QUARN.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Utf8.h"
#include "printing/PassosImpressao.h"

namespace CorpoPaginado {
namespace {

using namespace PassosImpressao;

// Counts characters instead of bytes, so an accented letter counts as one and is not split at the
// cut.
std::string primeiros(const std::string& texto, std::size_t quantidade) {
    const std::u32string caracteres = ui::utf8::decode(texto);
    if (caracteres.size() <= quantidade) return texto;
    return ui::utf8::encode(caracteres.substr(0, quantidade));
}

}  // namespace

// Keeps a reference to the form, which must outlive the print, and its own copy of the profile,
// which Configura may change.
TCorpoPaginado::TCorpoPaginado(TF_CertificadoInspecao& f, Perfil perfil)
    : f_(f), p_(std::move(perfil)) {}

void TCorpoPaginado::Imprime() {
    // Stays 0 when the profile has no edible tag; Configura is called either way.
    int marca = 0;
    if (p_.etiquetaComestivel != nullptr)
        marca = VerificaComestivel(f_, Abrangencia::PorSelecao, p_.etiquetaComestivel);
    // Has to come before linha_ is set, since an override may change primeiraLinha or other
    // geometry in p_.
    Configura(marca);
    linha_ = p_.primeiraLinha;
    ultimaLinha_ = linha_;
    pesoPagina_ = quantidadePagina_ = 0;

    auto& relatorio = f_.Q_Relatorio;
    // The fields and the TextoOuCampo fallbacks below are meant to come from the first row, so the
    // report is rewound before them.
    relatorio.First();
    consignatario_ = relatorio.FieldByName("CONSIGNATARIO").AsString();
    destino_ = relatorio.FieldByName("DESTINO").AsString();
    dataLayout_ = f_.Hoje();
    // Pelquin keeps the first row's consignee and today's date and leaves sender and shipper to be
    // read when the block prints. The other captures fix all of them here, so every page shows the
    // same names.
    capturouRemetente_ = p_.captura != Captura::Pelquin;
    if (capturouRemetente_) {
        consignatario_ =
            TextoOuCampo(f_, f_.edit_consignatario, "CONSIGNATARIO", Variante::Aparado);
        remetente_ = TextoOuCampo(f_, f_.edit_remetente, "REMETENTE", Variante::Aparado);
        embarcador_ = TextoOuCampo(f_, f_.edit_embarcador, "EMBARCADOR", Variante::Aparado);
        // A value of zero or less counts as no issue date, and today stays.
        if (f_.edit_data_emissao.Value() > 0) dataLayout_ = f_.edit_data_emissao.Value();
        if (p_.captura == Captura::Corte34) consignatario_ = primeiros(consignatario_, 34);
    }

    const std::string tipo = TipoDocumento(f_);
    // An empty report has no lots to stamp, but its body and block are still printed.
    if (!relatorio.IsEmpty())
        CarimbaLotes(f_, Carimbo::PorSelecao, tipo, f_.NumeroDocumento(), p_.etiquetaCarimbo);

    ImprimeProdutos();
    ImprimeObservacaoEAsteriscos();
    // Closes the last page directly, without QuebraPagina, so it gets no "CONTINUA..." and no
    // further page.
    ImprimeDados();
}

void TCorpoPaginado::ImprimeProdutos() {
    auto& relatorio = f_.Q_Relatorio;
    const int c = p_.colunaInicial;
    while (!relatorio.Eof()) {
        // Tested before a row prints, so products that fill the page exactly cause no break by
        // themselves. At this break the report already stands on the row that opens the next page,
        // and block items reading the current row take their text from it.
        if (PaginaCheia(true)) QuebraPagina(false);
        ImprimeLinha(linha_, p_.colDescricao + c, relatorio.FieldByName("DESCRICAO").AsString());
        const double peso = relatorio.FieldByName("PESO").AsFloat();
        const double quantidade = relatorio.FieldByName("QUANTIDADE").AsFloat();
        ImprimeLinha(linha_, p_.colPeso + c + p_.desvio, NumeroAlinhado(peso, ",0.000", 15));
        ImprimeLinha(linha_, p_.colQuantidade + c + p_.desvio,
                     NumeroAlinhado(quantidade, ",0.00", p_.larguraQuantidade));
        ImprimeLinha(linha_, p_.colEmbalagem + c + p_.desvio,
                     relatorio.FieldByName("NATUREZA_VOLUME").AsString());
        ultimaLinha_ = linha_;
        quantidadePagina_ += quantidade;
        pesoPagina_ += peso;
        // Called while the report is still on the printed row and linha_ still points at its line.
        AposLinhaProduto();
        relatorio.Next();
        ++linha_;
        f_.SetTexto("PrimeiroConsignatario", consignatario_);
        f_.SetTexto("PrimeiroDestino", destino_);
        // These are the page's running totals, not the print's: after a break they start again
        // from zero.
        f_.SetNumero("QuantidadeAcumulada", quantidadePagina_);
        f_.SetNumero("PesoAcumulado", pesoPagina_);
        f_.AvaliaDiversos();
    }
}

// Each part is trimmed before joining, so the separator comes from the profile's choice alone and
// not from stray blanks in the edits.
std::string TCorpoPaginado::MontaObservacao() {
    const auto parte = [](const std::string& texto) { return base::trimSpacesAndControls(texto); };
    std::string texto;
    switch (p_.observacao) {
        case Observacao::TresPartes:
            texto = parte(f_.edObsGeral.Text()) + parte(f_.Memo1.Text()) + parte(f_.DBMemo1.Text());
            break;
        case Observacao::TresPartesComBranco:
            texto = parte(f_.edObsGeral.Text()) + " " + parte(f_.Memo1.Text()) + " " +
                    parte(f_.DBMemo1.Text());
            break;
        case Observacao::SoMemo:
            texto = parte(f_.Memo1.Text());
            break;
    }
    return U_QUARN::JuntaLinhas(texto);
}

void TCorpoPaginado::ImprimeObservacaoEAsteriscos() {
    const int coluna = p_.colDescricao + p_.colunaInicial;
    const auto largura = static_cast<std::size_t>(p_.larguraObservacao);
    std::string observacao = MontaObservacao();
    // With TresPartesComBranco, empty parts can still leave their separating blanks, so the
    // trimmed text decides whether "OBS: " is put in front.
    if (!base::trimSpacesAndControls(observacao).empty()) observacao = "OBS: " + observacao;
    std::u32string resto = ui::utf8::decode(observacao);
    // Cuts the text into lines of larguraObservacao characters and fills the last one with
    // asterisks. With a width of 40, a text of 53 characters gives one full line and one of 13
    // characters followed by 27 asterisks. The width must be above zero, or the remainder would
    // never shrink.
    while (!resto.empty()) {
        if (PaginaCheia(false)) QuebraPagina(true);
        std::u32string pedaco = resto.substr(0, largura);
        resto.erase(0, pedaco.size());
        pedaco.append(largura - pedaco.size(), U'*');
        ImprimeLinha(linha_, coluna, ui::utf8::encode(pedaco));
        ultimaLinha_ = linha_;
        ++linha_;
    }
    // Fills what is left of the body down to linhasPagina. This loop never breaks the page: a full
    // body simply gets no asterisks.
    while (!PaginaCheia(false)) {
        ImprimeLinha(linha_, coluna, std::string(largura, '*'));
        ultimaLinha_ = linha_;
        ++linha_;
    }
}

// linha_ is the row about to be printed. With primeiraLinha 20 and linhasPagina 10, rows 20 to 29
// are usable and row 30 is full. If linhasProdutos is 6, products stop after row 25, while the
// observation and asterisks may still go down to row 29.
bool TCorpoPaginado::PaginaCheia(bool produtos) const {
    const int limite = produtos && p_.linhasProdutos > 0 ? p_.linhasProdutos : p_.linhasPagina;
    return linha_ - p_.primeiraLinha >= limite;
}

// The block goes first because NovaPagina clears the totals it prints. The parameter is unused
// here and serves overrides that treat the observation's pages differently.
void TCorpoPaginado::QuebraPagina(bool) {
    ImprimeDados();
    // Without a fixed row the mark goes on linha_, the first row below the filled body;
    // desvioBloco shifts only a fixed row, together with the block.
    const int linha = p_.linhaContinua > 0 ? p_.linhaContinua + p_.desvioBloco : linha_;
    ImprimeLinha(linha, p_.colContinua + p_.colunaInicial, "CONTINUA...");
    NovaPagina();
}

void TCorpoPaginado::NovaPagina() {
    linha_ = p_.primeiraLinha;
    f_.RDprint1.Novapagina();
    // The next block counts only its own page's products, so a page holding nothing but
    // observation text closes with zero totals.
    pesoPagina_ = quantidadePagina_ = 0;
}

void TCorpoPaginado::ImprimeDados() {
    for (const auto& item : p_.bloco) ImprimeItem(item);
}

// A condition that is not met returns without printing and leaves the item's position blank; the
// other items do not move.
void TCorpoPaginado::ImprimeItem(const ItemBloco& item) {
    switch (item.quando) {
        case Quando::Sempre:
            break;
        case Quando::HoraNaoZero:
            if (f_.AdrockDateTimeEdit3.Value() == 0) return;
            break;
        case Quando::ViasPositivas:
            if (f_.edVias.Value() <= 0) return;
            break;
        case Quando::ComCheckBox2:
            if (!f_.CheckBox2.Checked()) return;
            break;
        case Quando::SemCheckBox2:
            if (f_.CheckBox2.Checked()) return;
            break;
        case Quando::OrigemPorMetodo:
            if (!f_.CheckBox2.Checked() && f_.MetodoC()) return;
            break;
    }
    // Profile positions are relative: an item at row 60, column 10 with desvioBloco 2 and
    // colunaInicial 5 prints at row 62, column 15.
    ImprimeLinha(item.linha + p_.desvioBloco, item.coluna + p_.colunaInicial, TextoItem(item),
                 item.fonte);
}

std::string TCorpoPaginado::TextoItem(const ItemBloco& item) {
    auto& r = f_.Q_Relatorio;
    const auto campo = [&](const char* nome) { return r.FieldByName(nome).AsString(); };
    // The year's length is settled here from the item, which is why AnoCurto and AnoLongo can
    // share one return below.
    const DataExtenso data = DataPorExtenso(dataLayout_, item.item == Item::AnoLongo);
    switch (item.item) {
        case Item::Notas:
            return TextoOuCampo(f_, f_.edit_notas, "NOTAS", Variante::Simples);
        case Item::Serie:
            return f_.edSerie.Text();
        case Item::PesoTotal:
            return NumeroAlinhado(pesoPagina_, ",0.000", 15);
        case Item::QuantidadeTotal:
            return NumeroAlinhado(quantidadePagina_, ",0.000", 9);
        case Item::QuantidadeTotalDuasCasas:
            return NumeroAlinhado(quantidadePagina_, ",0.00", 9);
        case Item::Temperatura:
            return f_.edGrau1.Text() + " " + f_.edGrau2.Text();
        case Item::PontoEmbarque:
            return TextoOuCampo(f_, f_.edtPontoEmbarque, "PONTO_EMBARQUE", Variante::Desdobramento);
        case Item::Marca:
            return TextoOuCampo(f_, f_.edtMarca, "MARCA", Variante::Desdobramento);
        case Item::MarcaDigitada:
            return f_.edtMarca.Text();
        case Item::MarcaRelatorio:
            return campo("MARCA");
        case Item::Origem:
            return Origem();
        case Item::Placas:
            return "RODOVIARIO - " + campo("PLACA_VEICULO");
        case Item::HoraLacre:
            return HoraTexto(f_.AdrockDateTimeEdit3.Value());
        case Item::NumeroLacre:
            return campo("NUMERO_LACRE");
        // The split edit comes first. Behind it stands the sender fixed at the start of the print,
        // or with Pelquin the one of the current row.
        case Item::Remetente:
            return TextoOuValor(f_, f_.edtRemetente,
                                capturouRemetente_ ? remetente_ : campo("REMETENTE"),
                                Variante::Desdobramento);
        case Item::Embarcador:
            return TextoOuValor(f_, f_.edtEmbarcador,
                                capturouRemetente_ ? embarcador_ : campo("EMBARCADOR"),
                                Variante::Desdobramento);
        case Item::EmbarcadorCapturado:
            return embarcador_;
        case Item::EmbarcadorDaLinha:
            return TextoOuCampo(f_, f_.edtEmbarcador, "EMBARCADOR", Variante::Desdobramento);
        case Item::Consignatario:
            return DigitadoOuDiversos(f_.edit_consignatario, consignatario_, 0);
        // Cuts whatever is chosen, typed or captured, while ConsignatarioDigitadoCorte34 cuts only
        // typed text and lets a captured name of 50 characters print whole.
        case Item::ConsignatarioCorte34:
            return primeiros(DigitadoOuDiversos(f_.edit_consignatario, consignatario_, 0), 34);
        case Item::ConsignatarioDigitadoCorte34:
            return DigitadoOuDiversos(f_.edit_consignatario, consignatario_, 34);
        case Item::Destino:
            return DigitadoOuDiversos(f_.edit_destino, campo("DESTINO"), 0);
        case Item::Vias:
            return data::formatFloat("00", f_.edVias.Value());
        case Item::MeioTransporte:
            return campo("MEIO_TRANSPORTE");
        case Item::CidadeEmpresa30:
            return Rotinas::PreencheEsquerda(f_.Q_Empresa.FieldByName("CIDADE").AsString() + ",",
                                             30);
        case Item::CidadeRelatorio24:
            return Rotinas::PreencheEsquerda(campo("CIDADE"), 24);
        case Item::CidadeRelatorioVirgula24:
            return Rotinas::PreencheEsquerda(campo("CIDADE") + ",", 24);
        case Item::Dia:
            return data.dia;
        case Item::Mes:
            return data.mes;
        case Item::AnoCurto:
        case Item::AnoLongo:
            return data.ano;
        case Item::Texto:
            return item.texto;
    }
    return {};
}

std::string TCorpoPaginado::Origem() {
    if (f_.CheckBox2.Checked()) return f_.edtEstabelecimentoOrigem.Text();
    auto& r = f_.Q_Relatorio;
    const std::string origem = r.FieldByName("ESTABELECIMENTO_ORIGEM").AsString();
    return origem.empty()
               ? r.FieldByName("MARCA").AsString() + " - S.I.F " + r.FieldByName("SIF").AsString()
               : origem;
}

// The typed text (cut to `corteDigitado` characters when above 0), else the value or "DIVERSOS"
// where the print's rows differ.
std::string TCorpoPaginado::DigitadoOuDiversos(const TEdit& edit, const std::string& valor,
                                               int corteDigitado) {
    const std::string digitado = edit.Text();
    if (digitado.empty()) return f_.Diversos() ? std::string("DIVERSOS") : valor;
    return corteDigitado > 0 ? primeiros(digitado, static_cast<std::size_t>(corteDigitado))
                             : digitado;
}

void TCorpoPaginado::ImprimeLinha(int linha, int coluna, const std::string& texto,
                                  print::FontSet fonte) {
    f_.RDprint1.ImpF(linha, coluna, texto, fonte);
}

// Leaves the remaining fields at their defaults: no edible check, no column offset, product rows
// limited by linhasPagina and an empty bloco. The caller must add the block's items before
// printing, or the pages close without data.
Perfil PerfilComum(int f, int n, int descricao, int peso, int quantidade, int embalagem,
                   Observacao observacao, int largura, int linhaContinua) {
    Perfil p;
    p.primeiraLinha = f;
    p.linhasPagina = n;
    p.colDescricao = descricao;
    p.colPeso = peso;
    p.colQuantidade = quantidade;
    p.larguraQuantidade = 9;
    p.colEmbalagem = embalagem;
    p.observacao = observacao;
    p.larguraObservacao = largura;
    p.linhaContinua = linhaContinua;
    p.colContinua = 125;
    return p;
}

std::vector<ItemBloco> DatasEm(int linha, int dia, int mes, int ano, bool anoLongo) {
    return {
        {linha, dia, Item::Dia, Quando::Sempre, print::normal},
        {linha, mes, Item::Mes, Quando::Sempre, print::normal},
        {linha, ano, anoLongo ? Item::AnoLongo : Item::AnoCurto, Quando::Sempre, print::normal}};
}

// Appends in order, and items print in that order. The two arguments must be different vectors,
// because insert cannot take a range from the vector it is growing.
void Junta(std::vector<ItemBloco>& bloco, const std::vector<ItemBloco>& mais) {
    bloco.insert(bloco.end(), mais.begin(), mais.end());
}

}  // namespace CorpoPaginado
