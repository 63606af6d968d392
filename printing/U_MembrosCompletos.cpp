/*
 * Holds the layouts of ten full certificates and guides as data, all printed by the same routine,
 * ImprimeLayoutCompleto. A builder in the unnamed namespace fills a profile with one Ramo for
 * edible and one for non-edible products, often by copying another layout and moving a few items.
 * A Perfil function keeps the finished profile for the life of the program, and an entry point
 * passes it on with the form. Because builders share branches, changing a position in a shared one
 * moves it on several documents.
 */
#include "printing/U_MembrosCompletos.h"

namespace U_MembrosCompletos {
namespace {

using namespace LayoutCompleto;
using I = ItemDados;

// A branch: its product area, the twenty data-block positions in print order (invoice numbers,
// series, weight total, quantity total, temperature, boarding point, sender, brand, consignee,
// origin, shipper, plates, destination, seal time, seal number, copies, city, day, month,
// year) and the product columns (description, weight, quantity, packing).
Ramo ramo(int primeira, int linhas, std::array<Posicao, kItensDados> dados, int descricao, int peso,
          int quantidade, int embalagem) {
    // Fields of Ramo not set here, such as the adjustments and the date rules, keep their defaults
    // until a builder changes them.
    Ramo r;
    r.primeiraLinha = primeira;
    r.linhasPorPagina = linhas;
    r.dados = dados;
    r.colDescricao = descricao;
    r.colPeso = peso;
    r.colQuantidade = quantidade;
    r.colEmbalagem = embalagem;
    // The observation and the strike-out start at the description's column, so the three move
    // together unless a builder sets them apart.
    r.colObservacao = descricao;
    r.colRisco = descricao;
    return r;
}

// The Zandoro certificate's branches, which other members take over.
Ramo zandoroComestivel() {
    // Eighteen product rows from row 16 end at row 33, clear of the data block that opens at row
    // 35. Keep that relation when changing the first row or the count. The Gantelo documents and
    // the Selvino certificate use this branch too.
    return ramo(16, 18,
                {{{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 106},
                  {39, 37},  {39, 106}, {41, 49}, {41, 106}, {43, 36},  {43, 106}, {45, 49},
                  {45, 106}, {47, 99},  {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
                8, 80, 103, 122);
}

// Starts three rows lower than the edible branch and has four rows fewer: 19 to 32, with the data
// block at row 34.
Ramo zandoroNaoComestivel() {
    return ramo(19, 14,
                {{{34, 30},  {34, 60},  {34, 78}, {34, 100}, {34, 120}, {36, 37},  {36, 106},
                  {38, 37},  {38, 106}, {40, 49}, {40, 106}, {42, 36},  {42, 106}, {45, 49},
                  {45, 106}, {47, 95},  {49, 62}, {49, 101}, {49, 115}, {49, 150}}},
                8, 78, 100, 119);
}

// Works on a copy, so the branch passed in stays as it was. The list replaces any adjustments the
// branch already had; it does not add to them.
Ramo comAjustes(Ramo r, std::vector<Ajuste> ajustes) {
    r.ajustes = std::move(ajustes);
    return r;
}

// Changes the base position only; adjustments for the same item are untouched. The enum value is
// the index into dados, so the order of ItemDados must match the order in which ramo() receives
// the positions. The index is not checked.
void posicao(Ramo& r, ItemDados item, Posicao p) {
    r.dados[static_cast<std::size_t>(item)] = p;
}

TPerfilImpressaoCompleta certificadoZandoro() {
    TPerfilImpressaoCompleta p;
    p.comestivel = zandoroComestivel();
    p.naoComestivel = zandoroNaoComestivel();
    p.marcadores.cursor = "/*PRG# 6111*/";
    return p;
}

// Starts from the plain certificate, so changes made there carry over, except for what is
// overwritten here. The non-edible branch is replaced by the edible one, which makes both print at
// the same positions.
TPerfilImpressaoCompleta certificadoZandoroGantelo() {
    TPerfilImpressaoCompleta p = certificadoZandoro();
    p.naoComestivel = p.comestivel;
    p.dataPadrao = DataPadrao::Hoje;
    p.marcadores.cursor = p.marcadores.atualizacao = "/*PRG# 8274*/";
    return p;
}

TPerfilImpressaoCompleta guiaZandoro() {
    TPerfilImpressaoCompleta p;
    // The year's base position is row 51, column 150. The adjustment moves it two columns left, to
    // 148, in the final block under the ImprimeDados condition; the row stays the same.
    p.comestivel = comAjustes(
        ramo(17, 18, {{{36, 30},  {36, 60},  {36, 80}, {36, 103}, {36, 122}, {38, 37},  {38, 107},
                       {40, 37},  {40, 107}, {42, 49}, {42, 107}, {44, 37},  {44, 107}, {47, 49},
                       {47, 107}, {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150}}},
             8, 80, 103, 122),
        {{Bloco::Final, I::Ano, Condicao::ImprimeDados, {51, 148}}});
    // One product row fewer than the edible branch, 17 to 33, because this data block opens one
    // row higher, at 35 instead of 36.
    p.naoComestivel =
        ramo(17, 17, {{{35, 30},  {35, 60},  {35, 80}, {35, 103}, {35, 122}, {37, 37},  {37, 107},
                       {39, 37},  {39, 107}, {42, 49}, {42, 107}, {44, 36},  {44, 107}, {46, 49},
                       {46, 107}, {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}},
             8, 80, 103, 122);
    p.dataPadrao = DataPadrao::Hoje;
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

TPerfilImpressaoCompleta guiaZandoroGantelo() {
    TPerfilImpressaoCompleta p;
    // Both branches use the certificate's edible positions; the adjustments below belong to the
    // edible one alone.
    p.naoComestivel = zandoroComestivel();
    // On a closing page break, city, day, month and year go on row 51 instead of 50, at their
    // usual columns. In the final block they stay on row 50, where only the year moves, from
    // column 150 to 148, under its condition.
    p.comestivel = comAjustes(zandoroComestivel(),
                              {
                                  {Bloco::Final, I::Ano, Condicao::ImprimeDados, {50, 148}},
                                  {Bloco::QuebraFechamento, I::Cidade, Condicao::Sempre, {51, 64}},
                                  {Bloco::QuebraFechamento, I::Dia, Condicao::Sempre, {51, 101}},
                                  {Bloco::QuebraFechamento, I::Mes, Condicao::Sempre, {51, 115}},
                                  {Bloco::QuebraFechamento, I::Ano, Condicao::Sempre, {51, 150}},
                              });
    p.dataPadrao = DataPadrao::Hoje;
    p.marcadores = {"/*PRG# 8273*/", "/*PRG# 8273*/", "/*PRG# 8273*/"};
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

// Twelve rows from row 17 end at row 28 and the data block opens at row 29, so there is no spare
// row: one more product row would print over the block.
Ramo brisca() {
    return ramo(17, 12,
                {{{29, 30},  {29, 60},  {29, 85}, {29, 106}, {29, 132}, {33, 37},  {33, 106},
                  {35, 37},  {35, 106}, {37, 40}, {37, 106}, {39, 34},  {39, 106}, {41, 49},
                  {41, 106}, {43, 85},  {47, 64}, {47, 101}, {47, 117}, {47, 150}}},
                8, 85, 106, 130);
}

TPerfilImpressaoCompleta certificadoZandoroBrisca() {
    TPerfilImpressaoCompleta p;
    p.comestivel = brisca();
    p.naoComestivel = brisca();
    // Only the non-edible branch has the city at column 62; the edible one keeps 64.
    posicao(p.naoComestivel, I::Cidade, {47, 62});
    p.dataPadrao = DataPadrao::Hoje;
    p.campoPlacas = "PLACA_VEICULO";
    p.marcadores.cursor = "/*PRG# 6111*/";
    return p;
}

TPerfilImpressaoCompleta guiaZandoroBrisca() {
    Ramo guia = brisca();
    // These five items stand at column 106 in brisca(), and the guide needs them at 107. Only the
    // column is written, so their rows still follow brisca().
    for (const I item :
         {I::Remetente, I::Consignatario, I::Embarcador, I::Destino, I::NumeroLacre}) {
        guia.dados[static_cast<std::size_t>(item)].coluna = 107;
    }
    TPerfilImpressaoCompleta p;
    p.comestivel = comAjustes(guia, {{Bloco::Final, I::Ano, Condicao::ImprimeDados, {47, 148}}});
    // Works together with the posicao call below: the base position of the plates moves from
    // column 34 to 37, while this adjustment keeps them at 34 on a closing page break. Changing
    // one without the other alters how the pages differ.
    p.naoComestivel =
        comAjustes(guia, {{Bloco::QuebraFechamento, I::Placas, Condicao::Sempre, {39, 34}}});
    posicao(p.naoComestivel, I::Placas, {39, 37});
    p.dataPadrao = DataPadrao::Hoje;
    p.campoPlacas = "PLACA_VEICULO";
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

TPerfilImpressaoCompleta certificadoZandoroTolmira() {
    // Common base of both branches. Sixteen rows from row 20 end at row 35, and the data block
    // opens at row 38. It is const, and comAjustes copies it, so neither branch can affect the
    // other.
    const Ramo tolmira =
        ramo(20, 16, {{{38, 30},  {38, 60},  {38, 77}, {38, 100}, {38, 132}, {40, 37},  {40, 110},
                       {42, 37},  {42, 112}, {44, 40}, {44, 112}, {46, 34},  {46, 112}, {48, 49},
                       {48, 112}, {50, 90},  {53, 64}, {53, 101}, {53, 117}, {53, 150}}},
             8, 77, 100, 130);
    TPerfilImpressaoCompleta p;
    // Both adjustments shift an item three columns right, from 112 to 115, and keep its row. The
    // destination moves only under the Substituto condition; the seal number moves whenever the
    // final block is printed.
    p.comestivel =
        comAjustes(tolmira, {
                                {Bloco::Final, I::Destino, Condicao::Substituto, {46, 115}},
                                {Bloco::Final, I::NumeroLacre, Condicao::Sempre, {48, 115}},
                            });
    // Here the seal number moves to column 115 at a page break between products, not in the final
    // block as in the edible branch, and the conditional shift applies to the consignee instead of
    // the destination.
    p.naoComestivel = comAjustes(
        tolmira, {
                     {Bloco::QuebraProdutos, I::NumeroLacre, Condicao::Sempre, {48, 115}},
                     {Bloco::Final, I::Consignatario, Condicao::Substituto, {42, 115}},
                 });
    posicao(p.naoComestivel, I::Temperatura, {38, 130});
    posicao(p.naoComestivel, I::Cidade, {53, 62});
    p.dataPadrao = DataPadrao::Hoje;
    p.anoQuatroDigitos = false;
    p.semHoraLacre = "XXXXXX";
    p.larguraConsignatario = 36;
    p.marcadores.cursor = "/*PRG# 6111*/";
    return p;
}

// The edible area starts two rows lower than Zandoro's but is two rows shorter, so it still ends
// at row 33 (18 + 16 and 16 + 18 both give 34). The whole date line moves up from row 50 to 49,
// with its columns shifted left.
TPerfilImpressaoCompleta certificadoSelvino() {
    TPerfilImpressaoCompleta p;
    p.comestivel = zandoroComestivel();
    p.comestivel.primeiraLinha = 18;
    p.comestivel.linhasPorPagina = 16;
    posicao(p.comestivel, I::Cidade, {49, 53});
    posicao(p.comestivel, I::Dia, {49, 92});
    posicao(p.comestivel, I::Mes, {49, 108});
    posicao(p.comestivel, I::Ano, {49, 142});
    p.naoComestivel = zandoroNaoComestivel();
    // Only the first row changes, from 19 to 18; the fourteen rows of the borrowed branch stay, so
    // the area now ends at row 31.
    p.naoComestivel.primeiraLinha = 18;
    // Shipper names keyed by company number, for the non-edible branch alone; numbers other than 2
    // and 6 have no entry here.
    p.naoComestivel.embarcadorPorEmpresa = {{2, "FRIGORIFICO ZANDORO S/A"},
                                            {6, "IND. COM. ALIM. PRADELO LTDA"}};
    // Goes through pointers so that the profile's own branches are changed and not copies. It must
    // follow the assignments above, which replace the branches whole and would undo the rules.
    for (Ramo* r : {&p.comestivel, &p.naoComestivel})
        r->regraData.fill(RegraData::HojeSalvoImprimeDados);
    p.baseColuna = 4;
    p.juncao = JuncaoObservacao::MemoComoDigitado;
    p.marcadores.cursor = "/*PRG# 8159*/";
    return p;
}

// In both branches the seal time shares its row with the plates, at columns 49 and 36, so the
// plates have thirteen columns before the time begins.
TPerfilImpressaoCompleta certificadoCoriban() {
    TPerfilImpressaoCompleta p;
    p.comestivel =
        ramo(20, 16, {{{37, 30},  {37, 60},  {37, 80}, {37, 103}, {37, 122}, {40, 37},  {40, 106},
                       {41, 37},  {41, 110}, {43, 49}, {43, 110}, {44, 36},  {44, 106}, {44, 49},
                       {45, 106}, {47, 88},  {53, 64}, {53, 101}, {53, 115}, {53, 150}}},
             8, 80, 103, 122);
    // Rules are given by position, and the third differs from the first two. Only the edible
    // branch receives them; the non-edible one keeps the default rules.
    p.comestivel.regraData = {RegraData::HojeSalvoImprimeDados, RegraData::HojeSalvoImprimeDados,
                              RegraData::DataImpressao};
    p.naoComestivel =
        ramo(24, 11, {{{36, 30},  {36, 60},  {36, 78}, {36, 100}, {39, 120}, {39, 37},  {39, 106},
                       {41, 37},  {41, 106}, {43, 49}, {43, 106}, {45, 36},  {45, 106}, {45, 49},
                       {47, 110}, {50, 88},  {53, 52}, {53, 86},  {53, 105}, {53, 140}}},
             8, 78, 100, 119);
    p.campoPlacas = "PLACA_VEICULO";
    // This layout brings its own page setup, applied after the check; guiaOstrel asks for its
    // setup before it.
    p.geometria = Geometria{57, 155, print::LinesPerInch::Oito, print::Pitch::S20cpp,
                            MomentoGeometria::AposVerificacao};
    p.marcadores.cursor = "/*PRG# 8165*/";
    p.juncao = JuncaoObservacao::MemoComoDigitado;
    p.remetenteFixo = "FRIGORIFICO CORIBAN LTDA";
    p.origemComSifDigitado = false;
    return p;
}

TPerfilImpressaoCompleta guiaOstrel() {
    TPerfilImpressaoCompleta p;
    p.comestivel =
        ramo(17, 14, {{{33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122}, {36, 29}, {36, 90},
                       {38, 29}, {38, 90}, {40, 39}, {40, 90}, {42, 32},  {42, 90}, {44, 49},
                       {44, 90}, {46, 88}, {49, 40}, {49, 80}, {49, 90},  {49, 130}}},
             8, 75, 93, 115);
    // Copied after the edible branch is complete, so both print alike. A later change to one
    // branch would not reach the other.
    p.naoComestivel = p.comestivel;
    p.baseColuna = -7;
    p.larguraObservacao = 131;
    p.geometria = Geometria{48, 136, print::LinesPerInch::Oito, print::Pitch::S17cpp,
                            MomentoGeometria::AntesDaVerificacao};
    p.carimbo = CarimboLote::UmaVezPorRamo;
    return p;
}

}  // namespace

// The profile is built on the first call and then shared; C++ makes that first construction safe
// between threads. The reference stays valid until the program ends, and being const it cannot
// carry changes from one print to the next. The functions below follow the same pattern.
const TPerfilImpressaoCompleta& PerfilCertificadoZandoro() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoro();
    return perfil;
}
// Its builder calls certificadoZandoro() for a fresh copy, so this profile does not depend on
// whether PerfilCertificadoZandoro has run.
const TPerfilImpressaoCompleta& PerfilCertificadoZandoroGantelo() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoroGantelo();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilGuiaZandoro() {
    static const TPerfilImpressaoCompleta perfil = guiaZandoro();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilGuiaZandoroGantelo() {
    static const TPerfilImpressaoCompleta perfil = guiaZandoroGantelo();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilCertificadoZandoroBrisca() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoroBrisca();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilGuiaZandoroBrisca() {
    static const TPerfilImpressaoCompleta perfil = guiaZandoroBrisca();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilCertificadoZandoroTolmira() {
    static const TPerfilImpressaoCompleta perfil = certificadoZandoroTolmira();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilCertificadoSelvino() {
    static const TPerfilImpressaoCompleta perfil = certificadoSelvino();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilCertificadoCoriban() {
    static const TPerfilImpressaoCompleta perfil = certificadoCoriban();
    return perfil;
}
const TPerfilImpressaoCompleta& PerfilGuiaOstrel() {
    static const TPerfilImpressaoCompleta perfil = guiaOstrel();
    return perfil;
}

}  // namespace U_MembrosCompletos

using FormularioCertificado::TF_CertificadoInspecao;
using LayoutCompleto::ImprimeLayoutCompleto;

// The entry points are defined by qualified name, which C++ accepts only if the header has already
// declared them in those namespaces. They hold no layout of their own: positions are changed in
// the builders above.
void U_Impressao_Certificado_Sanitario_Zandoro::ImprimeCertificadoCompletoZandoro(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilCertificadoZandoro());
}
void U_ImpressaoCertificadoSanitarioZandoroGantelo::ImprimeCertificadoCompletoZandoroGantelo(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilCertificadoZandoroGantelo());
}
void U_Impressao_Guia_Transito_Zandoro::ImprimeGuiaCompletaZandoro(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilGuiaZandoro());
}
void U_ImpressaoGuiaTransitoZandoroGantelo::ImprimeGuiaCompletaZandoroGantelo(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilGuiaZandoroGantelo());
}
void U_Impressao_Certificado_Sanitario_Zandoro_Brisca::ImprimeCertificadoCompletoZandoroBrisca(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilCertificadoZandoroBrisca());
}
void U_Impressao_Guia_Transito_Zandoro_Brisca::ImprimeGuiaCompletaZandoroBrisca(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilGuiaZandoroBrisca());
}
void U_Impressao_Certificado_Sanitario_Zandoro_Tolmira::ImprimeCertificadoCompletoZandoroTolmira(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilCertificadoZandoroTolmira());
}
void U_Impressao_Certificado_Sanitario_Selvino::ImprimeCertificadoCompletoSelvino(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilCertificadoSelvino());
}
void U_Impressao_Certificado_Sanitario_Coriban::ImprimeCertificadoCompletoCoriban(
    TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilCertificadoCoriban());
}
// Follows the same path as the others: a further document needs a builder, a Perfil function, a
// declaration and an entry point like this one.
void U_Impressao_Guia_Transito_Ostrel::ImprimeGuiaCompletaOstrel(TF_CertificadoInspecao& f) {
    ImprimeLayoutCompleto(f, U_MembrosCompletos::PerfilGuiaOstrel());
}
