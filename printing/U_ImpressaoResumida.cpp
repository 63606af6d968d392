/*
 * Prints a family of short certificates and transit guides, each described by a Perfil of rows and
 * columns and a block of positioned items. The public functions at the end fill the profile,
 * through perfilComum where layouts are alike, and move it into a paged body. Plain layouts run on
 * TCorpoPaginado itself. Subclasses step in where the mark decides the geometry, where a product
 * can take a second line, or where memo and block need their own flow; they do so by changing the
 * base's protected state, above all p_ and linha_.
 */
#include "printing/U_ImpressaoResumida.h"

#include "platform/ui/Utf8.h"
#include "printing/CorpoPaginado.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoResumida {
namespace {

using namespace CorpoPaginado;
using PassosImpressao::Apara;
using print::normal;

// ---- Pelquin certificate: the edible mark chooses the geometry ---------------------------------

class TCertificadoPelquin : public TCorpoPaginado {
public:
    using TCorpoPaginado::TCorpoPaginado;

protected:
    // Completes the profile once the mark is known. With mark 1 the page has 10 lines from row 15
    // and the block opens on row 25; with other marks it has 12 lines from row 12, and 12 + 12 =
    // 24 is the row where the block opens when it is moved up.
    void Configura(int marca) override {
        const bool comestivel = marca == 1;
        p_.primeiraLinha = comestivel ? 15 : 12;
        p_.linhasPagina = comestivel ? 10 : 12;
        p_.desvio = comestivel ? -4 : 0;
        // The block's rows are written for row 25; any mark but 0 and 1 prints it a row higher.
        p_.desvioBloco = marca == 0 || marca == 1 ? 0 : -1;
        // Applied by hand to three columns only, for example 76 - 4 = 72 for the weight with mark
        // 1. The names and the seal keep their columns under every mark.
        const int s = p_.desvio;
        // Assignment replaces any earlier list, so the inserts below cannot pile up if this runs
        // again.
        p_.bloco = {
            {25, 22, Item::Notas},
            {25, 55, Item::Serie},
            {25, 76 + s, Item::PesoTotal},
            {25, 96 + s, Item::QuantidadeTotal},
            {25, 113 + s, Item::Temperatura},
            {31, 33, Item::HoraLacre, Quando::HoraNaoZero},
            {31, 89, Item::NumeroLacre},
            {27, 89, Item::Remetente},
            {28, 89, Item::Consignatario},
            {29, 89, Item::Embarcador},
            {30, 89, Item::Destino},
        };
        // Loading point, brand, origin, plates, copies and city print for mark 1 alone; the other
        // marks add just the date, at columns of their own.
        if (comestivel) {
            p_.bloco.insert(p_.bloco.end(), {
                {27, 33, Item::PontoEmbarque},
                {28, 33, Item::Marca},
                {29, 33, Item::Origem},
                {30, 33, Item::Placas},
                {33, 71, Item::Vias},
                {35, 62, Item::CidadeEmpresa30, Quando::Sempre, normal},
                {35, 94, Item::Dia, Quando::Sempre, normal},
                {35, 107, Item::Mes, Quando::Sempre, normal},
                {35, 130, Item::AnoCurto, Quando::Sempre, normal},
            });
        } else {
            p_.bloco.insert(p_.bloco.end(), {
                {35, 75, Item::Dia, Quando::Sempre, normal},
                {35, 103, Item::Mes, Quando::Sempre, normal},
                {35, 121, Item::AnoCurto, Quando::Sempre, normal},
            });
        }
    }
};

// ---- Dravena: the production-and-validity line and the fixed block -----------------------------

std::vector<ItemBloco> blocoDravena() {
    // Columns are written without the offset that TDravena::ImprimeDados applies: the notes,
    // written at 20, go to 15. The weight has a total here, but the quantity column does not.
    return {
        {38, 20, Item::Notas},
        {38, 78, Item::Serie},
        {38, 93, Item::PesoTotal},
        {38, 130, Item::Temperatura},
        {41, 29, Item::PontoEmbarque},
        {41, 96, Item::Remetente},
        {42, 28, Item::Marca},
        {42, 98, Item::Consignatario},
        {43, 35, Item::Origem, Quando::OrigemPorMetodo},
        {43, 95, Item::Embarcador},
        {44, 28, Item::MeioTransporte},
        {44, 93, Item::Destino},
        {45, 43, Item::HoraLacre, Quando::HoraNaoZero},
        {46, 25, Item::NumeroLacre},
        {47, 94, Item::Vias, Quando::ViasPositivas},
        {51, 67, Item::CidadeRelatorio24, Quando::Sempre, normal},
        {51, 115, Item::Dia, Quando::Sempre, normal},
        {51, 124, Item::Mes, Quando::Sempre, normal},
        {51, 152, Item::AnoLongo, Quando::Sempre, normal},
    };
}

// Serves both Dravena documents. The flag guia_ decides only where "CONTINUA..." goes; their other
// differences are in perfilDravena, so the constructor and that function must be given the same
// flag.
class TDravena : public TCorpoPaginado {
public:
    TDravena(TF_CertificadoInspecao& f, Perfil perfil, bool guia) : TCorpoPaginado(f, std::move(perfil)), guia_(guia) {}

protected:
    // Adds a second row under a product when CheckBox1 is ticked and the record has a text. linha_
    // advances before printing and is left on the row just printed, not past it; with no text
    // nothing moves.
    void AposLinhaProduto() override {
        if (!f_.CheckBox1.Checked()) return;
        const std::string texto =
            Apara(f_.Q_Relatorio.FieldByName("producao_validade_produto").AsString());
        if (texto.empty()) return;
        ++linha_;
        std::string linha = texto;
        // Counts decoded characters, not bytes: an accented letter takes two bytes in UTF-8 and
        // would cost the line an asterisk. A text of 40 characters gets 110 asterisks, and one of
        // 150 or more prints as it is.
        const auto comprimento = ui::utf8::decode(texto).size();
        if (comprimento < 150) linha += std::string(150 - comprimento, '*');
        // The column comes to 7 - 5 = 2 on the certificate and 7 + 0 = 7 on the guide.
        ImprimeLinha(linha_, p_.colDescricao + p_.colunaInicial, linha);
        // Without this, "CONTINUA..." on the certificate would go beside an earlier row instead of
        // this one.
        ultimaLinha_ = linha_;
    }

    // The block sits at fixed rows; "CONTINUA..." goes beside the last line printed (the
    // certificate's product loop) or at the current row.
    void QuebraPagina(bool naObservacao) override {
        // The block belongs to the page being closed, so it has to print before NovaPagina.
        ImprimeDados();
        const int linhaContinua = guia_ || naObservacao ? linha_ : ultimaLinha_;
        // The block's columns carry the certificate's offset; "CONTINUA..." too.
        f_.RDprint1.ImpF(linhaContinua, 135 + colunaBloco_, "CONTINUA...", print::comp17);
        NovaPagina();
    }

    // Lends the block's offset to the base for one call and puts the product offset back, since
    // later product lines still need it. The guide goes from 0 to -5 and back; on the certificate
    // both values are -5 and the swap changes nothing.
    void ImprimeDados() override {
        const int salva = p_.colunaInicial;
        p_.colunaInicial = colunaBloco_;
        TCorpoPaginado::ImprimeDados();
        p_.colunaInicial = salva;
    }

private:
    bool guia_;
    // The certificate's column offset, which the guide's block keeps too.
    static constexpr int colunaBloco_ = -5;
};

Perfil perfilDravena(bool guia) {
    Perfil p;
    p.etiquetaCarimbo = guia ? "" : "/*PRG# 6111*/";
    p.primeiraLinha = 15;
    // First row 15 plus 22 lines gives 37, just short of the block's fixed first row, 38. Raising
    // either number eats into that margin.
    p.linhasPagina = 22;
    p.linhasProdutos = guia ? 21 : 22;
    p.colunaInicial = guia ? 0 : -5;  // the guide's product columns already carry the offset
    p.colDescricao = 7;
    p.colPeso = 93;
    p.colQuantidade = 113;
    p.larguraQuantidade = guia ? 9 : 12;
    p.colEmbalagem = 130;
    p.observacao = Observacao::SoMemo;
    p.larguraObservacao = 150;
    p.colContinua = 135;
    p.captura = Captura::Completa;
    p.bloco = blocoDravena();
    return p;
}

// ---- Quiloma-Ambrell guide: memo lines and its own block ----------------------------------------

class TGuiaQuilomaAmbrell : public TCorpoPaginado {
public:
    using TCorpoPaginado::TCorpoPaginado;

    void ImprimeGuia();

protected:
    // No "CONTINUA..." on this guide.
    void QuebraPagina(bool) override;
    void ImprimeDados() override;
};

// Runs the whole guide in place of the inherited Imprime. Row, page totals, names and date are set
// before ImprimeProdutos, and the memo then goes on from the row where the products stopped.
void TGuiaQuilomaAmbrell::ImprimeGuia() {
    linha_ = p_.primeiraLinha;
    pesoPagina_ = quantidadePagina_ = 0;
    auto& relatorio = f_.Q_Relatorio;
    // The destination below is read from the current record, so the report has to be on its first
    // one.
    relatorio.First();
    destino_ = relatorio.FieldByName("DESTINO").AsString();
    consignatario_ = PassosImpressao::TextoOuCampo(f_, f_.edit_consignatario, "CONSIGNATARIO",
                                                     PassosImpressao::Variante::Aparado);
    remetente_ = PassosImpressao::TextoOuCampo(f_, f_.edit_remetente, "REMETENTE",
                                                 PassosImpressao::Variante::Aparado);
    embarcador_ = PassosImpressao::TextoOuCampo(f_, f_.edit_embarcador, "EMBARCADOR",
                                                  PassosImpressao::Variante::Aparado);
    capturouRemetente_ = true;
    // Zero stands for an empty issue date; today's date then fills the date items.
    dataLayout_ = f_.edit_data_emissao.Value() > 0 ? f_.edit_data_emissao.Value() : f_.Hoje();
    const std::string tipo = PassosImpressao::TipoDocumento(f_);
    // With an empty report there is nothing to stamp, but the memo and the closing block still
    // print.
    if (!relatorio.IsEmpty())
        PassosImpressao::CarimbaLotes(f_, PassosImpressao::Carimbo::PorSelecao, tipo, f_.NumeroDocumento());
    ImprimeProdutos();

    const std::vector<std::string> memo = f_.Memo1.Lines();
    // Three cases meet here. A memo on a full page breaks the page first; an empty memo on a page
    // with room still gets the asterisk line; an empty memo on a full page gets nothing, which
    // avoids a page with no content.
    if (!memo.empty() || !PaginaCheia(false)) {
        if (PaginaCheia(false)) QuebraPagina(false);
        if (linha_ != p_.primeiraLinha) {
            // 76 asterisks from column 2 end at column 77.
            ImprimeLinha(linha_, 2, std::string(76, '*'), normal);
            ++linha_;
        }
    }
    for (std::size_t i = 0; i < memo.size(); ++i) {
        bool primeiraDaPagina = false;
        // Checked before each memo line, so the break happens only when another line is waiting
        // and never after the last one.
        if (PaginaCheia(false)) {
            QuebraPagina(false);
            primeiraDaPagina = true;
        }
        // The label is repeated on each page the memo reaches. It fits in the six blanks that open
        // every memo line, columns 6 to 11, so neither overprints the other.
        if (i == 0 || primeiraDaPagina) ImprimeLinha(linha_, 6, "OBS : ", normal);
        ImprimeLinha(linha_, 6, "      " + memo[i], normal);
        ++linha_;
    }
    // The final page has had no page break, so its block is printed here.
    ImprimeDados();
}

// The argument is ignored because products and memo break in the same way on this guide.
void TGuiaQuilomaAmbrell::QuebraPagina(bool) {
    ImprimeDados();
    NovaPagina();
}

// Builds the block for the page being closed, prints it through the base, then adds the SIF
// numbers. MetodoC selects between two sets of positions and also brings in the fixed "S.I.F."
// text and the observation.
void TGuiaQuilomaAmbrell::ImprimeDados() {
    const bool metodoC = f_.MetodoC();
    // Must stay ahead of the base call, so the form holds this page's totals by the time the block
    // prints.
    if (metodoC) {
        f_.SetNumero("QuantidadeAcumulada", quantidadePagina_);
        f_.SetNumero("PesoAcumulado", pesoPagina_);
    }
    p_.bloco = {
        {24, 20, Item::Notas},
        {24, 50, Item::Serie},
        {24, 68, Item::PesoTotal},
        {24, 91, Item::QuantidadeTotalDuasCasas},
        {24, 107, Item::Temperatura},
        {26, 21, Item::PontoEmbarque},
        {26, 84, Item::Remetente},
        {27, 20, Item::Marca},
        {27, 85, Item::Consignatario},
        {28, 84, Item::Embarcador},
        {29, 20, Item::MeioTransporte},
        {29, 79, Item::Destino},
        {30, 83, Item::NumeroLacre},
        {30, 31, Item::HoraLacre, Quando::HoraNaoZero},
    };
    // Only MetodoC with CheckBox2 clear drops the origin; row 28 then opens with the "S.I.F." text
    // at column 28.
    if (f_.CheckBox2.Checked() || !metodoC) p_.bloco.push_back({28, 22, Item::Origem});
    if (metodoC) {
        p_.bloco.insert(p_.bloco.end(), {
            {28, 28, Item::Texto, Quando::Sempre, print::comp17, "S.I.F."},
            {31, 55, Item::Vias, Quando::ViasPositivas},
            {34, 20, Item::CidadeRelatorio24, Quando::Sempre, normal},
            {34, 70, Item::Dia, Quando::Sempre, normal},
            {34, 90, Item::Mes, Quando::Sempre, normal},
            {34, 115, Item::AnoCurto, Quando::Sempre, normal},
        });
    } else {
        p_.bloco.insert(p_.bloco.end(), {
            {31, 59, Item::Vias, Quando::ViasPositivas},
            {35, 40, Item::CidadeRelatorio24, Quando::Sempre, normal},
            {35, 81, Item::Dia, Quando::Sempre, normal},
            {35, 91, Item::Mes, Quando::Sempre, normal},
            {36, 120, Item::AnoLongo, Quando::Sempre, normal},
        });
    }
    TCorpoPaginado::ImprimeDados();
    if (metodoC) {
        PassosImpressao::ImprimeNumerosSIF(f_, 28, 33, " ");
        const auto linhas =
            PassosImpressao::ObservacaoDuasLinhas(f_.Q_Relatorio.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
        // Uses rows 32 and 33, free between the copies on row 31 and the date on row 34. More than
        // two lines would run into the date.
        for (std::size_t i = 0; i < linhas.size(); ++i) ImprimeLinha(32 + static_cast<int>(i), 10, linhas[i]);
    } else {
        PassosImpressao::ImprimeNumerosSIF(f_, 28, 47, ",");
    }
}

// Sets the values that vary between layouts and fixes two for all callers: quantity width 9 and
// "CONTINUA..." at column 125. Six integers come in a row, so swapping two of them compiles
// without complaint; f becomes the first row and n the lines per page. Labels, capture and block
// are left for the caller.
Perfil perfilComum(int f, int n, int descricao, int peso, int quantidade, int embalagem, Observacao observacao,
                   int largura, int linhaContinua) {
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

// Day, month and year share one row at normal pitch. For example, datasEm(33, 95, 105, 134) puts
// them on row 33 at columns 95, 105 and 134, with the short year.
std::vector<ItemBloco> datasEm(int linha, int dia, int mes, int ano, bool anoLongo = false) {
    return {{linha, dia, Item::Dia, Quando::Sempre, normal},
            {linha, mes, Item::Mes, Quando::Sempre, normal},
            {linha, ano, anoLongo ? Item::AnoLongo : Item::AnoCurto, Quando::Sempre, normal}};
}

// Call it after p.bloco has been assigned; an assignment afterwards would throw away the added
// items.
void junta(std::vector<ItemBloco>& bloco, const std::vector<ItemBloco>& mais) {
    bloco.insert(bloco.end(), mais.begin(), mais.end());
}

}  // namespace

// Does not go through perfilComum, because first row, lines per page and block come from Configura
// and "CONTINUA..." stands at 124, not 125.
void ImprimeCertificadoResumidoPelquin(TF_CertificadoInspecao& f) {
    Perfil p;
    p.etiquetaComestivel = "/*PRG#8641*/";
    p.colunaInicial = -1;
    p.colDescricao = 4;
    p.colPeso = 76;
    p.colQuantidade = 96;
    p.larguraQuantidade = 9;
    p.colEmbalagem = 113;
    p.observacao = Observacao::TresPartes;
    p.larguraObservacao = 132;
    p.linhaContinua = 25;
    p.colContinua = 124;
    p.captura = Captura::Pelquin;
    TCertificadoPelquin(f, std::move(p)).Imprime();
}

void ImprimeCertificadoResumidoDravena(TF_CertificadoInspecao& f) { TDravena(f, perfilDravena(false), false).Imprime(); }

void ImprimeCertificadoResumidoHadrelBeef(TF_CertificadoInspecao& f) {
    // Weight 78, quantity 95 and packaging 111 are repeated on row 24 of the block, which keeps
    // the totals under their columns. Change both places together.
    Perfil p = perfilComum(14, 10, 5, 78, 95, 111, Observacao::TresPartesComBranco, 132, 25);
    p.etiquetaComestivel = "/*PRG#8936*/";
    p.bloco = {
        {24, 20, Item::Notas},         {24, 54, Item::Serie},
        {24, 78, Item::PesoTotal},     {24, 95, Item::QuantidadeTotal},
        {24, 111, Item::Temperatura},  {26, 25, Item::PontoEmbarque},
        {26, 93, Item::Remetente},     {27, 24, Item::Marca},
        {27, 94, Item::Consignatario}, {28, 28, Item::Origem},
        {28, 93, Item::Embarcador},    {29, 25, Item::Placas},
        {29, 92, Item::Destino},       {30, 29, Item::HoraLacre, Quando::HoraNaoZero},
        {30, 93, Item::NumeroLacre},   {31, 61, Item::Vias, Quando::ViasPositivas},
    };
    junta(p.bloco, datasEm(33, 95, 105, 134));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeCertificadoResumidoPordaxAlimentos(TF_CertificadoInspecao& f) {
    Perfil p = perfilComum(12, 11, 7, 75, 95, 120, Observacao::TresPartesComBranco, 130, 25);
    p.etiquetaComestivel = "/*PRG#8992*/";
    // Goes with the ConsignatarioCorte34 item in the block; the PordaxAlimentos guide leaves the
    // capture at its default and uses a different consignee item.
    p.captura = Captura::Corte34;
    p.bloco = {
        {24, 25, Item::Notas},         {24, 55, Item::Serie},
        {24, 75, Item::PesoTotal},     {24, 95, Item::QuantidadeTotal},
        {24, 120, Item::Temperatura},  {26, 25, Item::PontoEmbarque},
        {26, 87, Item::Remetente},     {27, 23, Item::Marca},
        {27, 89, Item::ConsignatarioCorte34}, {28, 32, Item::Origem},
        {28, 88, Item::Embarcador},    {29, 25, Item::Placas},
        {29, 84, Item::Destino},       {30, 32, Item::HoraLacre, Quando::HoraNaoZero},
        {30, 87, Item::NumeroLacre},   {31, 64, Item::Vias, Quando::ViasPositivas},
    };
    junta(p.bloco, datasEm(34, 87, 95, 132));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaPelquin(TF_CertificadoInspecao& f) {
    Perfil p = perfilComum(15, 10, 5, 77, 97, 114, Observacao::TresPartes, 132, 26);
    p.etiquetaComestivel = "/*PRG#8637*/";
    p.captura = Captura::Pelquin;
    // The copies item has no condition here, unlike the layouts that print it only under
    // ViasPositivas.
    p.bloco = {
        {26, 20, Item::Notas},         {26, 53, Item::Serie},
        {26, 77, Item::PesoTotal},     {26, 97, Item::QuantidadeTotal},
        {26, 114, Item::Temperatura},  {28, 34, Item::PontoEmbarque},
        {28, 90, Item::Remetente},     {29, 34, Item::Marca},
        {29, 90, Item::Consignatario}, {30, 34, Item::Origem},
        {30, 90, Item::Embarcador},    {31, 34, Item::Placas},
        {31, 90, Item::Destino},       {32, 34, Item::HoraLacre, Quando::HoraNaoZero},
        {32, 90, Item::NumeroLacre},   {34, 70, Item::Vias},
    };
    junta(p.bloco, datasEm(36, 95, 108, 131));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaDravena(TF_CertificadoInspecao& f) { TDravena(f, perfilDravena(true), true).Imprime(); }

void ImprimeGuiaResumidaHadrelBeef(TF_CertificadoInspecao& f) {
    // Option 0 prints the shorter layout, 9 lines with a block from row 25 to 35, and returns. Any
    // other value falls through to the taller one, 12 lines with a block from row 29 to 49.
    if (f.OpcaoLayout() == 0) {
        Perfil p = perfilComum(15, 9, 8, 70, 90, 110, Observacao::TresPartes, 128, 26);
        // This layout has no plates item: row 30 carries a fixed "RODOVIARIO" and the captured
        // shipper instead, while row 29 uses the line's own shipper.
        p.bloco = {
            {25, 25, Item::Notas},         {25, 57, Item::Serie},
            {25, 70, Item::PesoTotal},     {25, 90, Item::QuantidadeTotal},
            {25, 110, Item::Temperatura},  {27, 32, Item::PontoEmbarque},
            {27, 92, Item::Remetente},     {28, 30, Item::Marca},
            {28, 97, Item::Consignatario}, {29, 37, Item::Origem},
            {29, 95, Item::EmbarcadorDaLinha},
            {30, 30, Item::Texto, Quando::Sempre, print::comp17, "RODOVIARIO"},
            {30, 55, Item::EmbarcadorCapturado},
            {30, 90, Item::Destino},       {31, 39, Item::HoraLacre, Quando::HoraNaoZero},
            {31, 92, Item::NumeroLacre},   {33, 78, Item::Vias, Quando::ViasPositivas},
            {35, 50, Item::CidadeRelatorioVirgula24, Quando::Sempre, normal},
        };
        junta(p.bloco, datasEm(35, 95, 108, 134));
        TCorpoPaginado(f, std::move(p)).Imprime();
        return;
    }
    Perfil p = perfilComum(16, 12, 8, 70, 90, 114, Observacao::TresPartes, 128, 30);
    p.bloco = {
        {29, 32, Item::Notas},         {29, 63, Item::Serie},
        {29, 70, Item::PesoTotal},     {29, 90, Item::QuantidadeTotal},
        {29, 114, Item::Temperatura},  {31, 27, Item::PontoEmbarque},
        {31, 98, Item::Remetente},     {33, 26, Item::Marca},
        {33, 103, Item::Consignatario}, {35, 35, Item::Origem},
        {35, 102, Item::Embarcador},   {37, 28, Item::Placas},
        {37, 97, Item::Destino},       {39, 36, Item::HoraLacre, Quando::HoraNaoZero},
        {39, 100, Item::NumeroLacre},  {41, 75, Item::Vias, Quando::ViasPositivas},
        {49, 50, Item::CidadeRelatorioVirgula24, Quando::Sempre, normal},
    };
    junta(p.bloco, datasEm(49, 92, 103, 134));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaPordaxAlimentos(TF_CertificadoInspecao& f) {
    Perfil p = perfilComum(12, 12, 13, 75, 95, 119, Observacao::TresPartes, 125, 24);
    // Ticking CheckBox2 picks the brand item at column 30, clearing it the one at column 34; the
    // conditions exclude each other, so row 26 never gets both.
    p.bloco = {
        {24, 33, Item::Notas},         {24, 64, Item::Serie},
        {24, 75, Item::PesoTotal},     {24, 95, Item::QuantidadeTotal},
        {24, 119, Item::Temperatura},  {25, 36, Item::PontoEmbarque},
        {25, 100, Item::Remetente},
        {26, 30, Item::MarcaDigitada, Quando::ComCheckBox2},
        {26, 34, Item::MarcaRelatorio, Quando::SemCheckBox2},
        {26, 104, Item::ConsignatarioDigitadoCorte34},
        {27, 44, Item::Origem},        {27, 102, Item::Embarcador},
        {28, 36, Item::Placas},        {28, 97, Item::Destino},
        {29, 45, Item::HoraLacre, Quando::HoraNaoZero},
        {29, 101, Item::NumeroLacre},  {30, 87, Item::Vias, Quando::ViasPositivas},
        {33, 38, Item::CidadeRelatorioVirgula24, Quando::Sempre, normal},
    };
    junta(p.bloco, datasEm(33, 84, 95, 132));
    TCorpoPaginado(f, std::move(p)).Imprime();
}

void ImprimeGuiaResumidaQuilomaAmbrell(TF_CertificadoInspecao& f) {
    // The two zeros are observation width and "CONTINUA..." row, which this guide's own memo loop
    // and page break do not read. The block stays unset because ImprimeDados assigns it on each
    // call.
    Perfil p = perfilComum(11, 12, 2, 68, 92, 108, Observacao::SoMemo, 0, 0);
    TGuiaQuilomaAmbrell(f, std::move(p)).ImprimeGuia();
}

}  // namespace U_ImpressaoResumida
