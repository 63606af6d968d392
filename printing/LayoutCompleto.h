#pragma once
// The full-page certificates and transit guides: one layout procedure, ImprimeLayoutCompleto,
// driven by a member profile (TPerfilImpressaoCompleta) that holds everything one plant's form
// does differently: per branch (edible, inedible) the product area and the print map, with
// positions of their own for one kind of data block or under a condition; the date-line rule
// per data block; the print-date fallback, plates field and year format; the page geometry and
// when it is written; the markers of the statements; how the entry lots are stamped; how the
// observation is joined; and the few item variants some plants print.
//
// A page holds up to L product lines from the branch's first row, an observation block in its
// last rows when there is an observation, strike lines over the rows left empty on the last
// page, and a data block (invoice numbers, page totals, parties, transport, seal, copies, place
// and date) below the product area.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/print/TextPrinter.h"
#include "printing/FormularioCertificado.h"

namespace LayoutCompleto {

using FormularioCertificado::TF_CertificadoInspecao;

// The twenty data-block items, in the order a data block prints them (a later text lies over
// an earlier one where positions overlap).
enum class ItemDados {
    Notas,
    Serie,
    PesoTotal,
    QuantidadeTotal,
    Temperatura,
    PontoEmbarque,
    Remetente,
    Marca,
    Consignatario,
    Origem,
    Embarcador,
    Placas,
    Destino,
    HoraLacre,
    NumeroLacre,
    Vias,
    Cidade,
    Dia,
    Mes,
    Ano,
};
inline constexpr std::size_t kItensDados = 20;

struct Posicao {
    int linha = 0;
    int coluna = 0;  // offset: the profile's column base is added
};

// The three places a branch prints its data block.
enum class Bloco {
    QuebraProdutos,    // the page break in the product loop
    QuebraFechamento,  // the page break in the closing fill
    Final,             // after the closing fill
};

enum class Condicao {
    Sempre,
    ImprimeDados,  // the company's IMPRIME_DADOS_CERTIFICADO is 1
    Substituto,    // the item prints its fallback ("DIVERSOS" or the report's value), not the typed
                   // edit
};

// A position of its own for one item in one kind of data block.
struct Ajuste {
    Bloco bloco;
    ItemDados item;
    Condicao condicao;
    Posicao posicao;
};

// Which date the day, month and year of a data block print.
enum class RegraData {
    DataImpressao,          // the print date
    HojeSalvoImprimeDados,  // the print date when IMPRIME_DADOS_CERTIFICADO is 1, else today
};

struct Ramo {
    int primeiraLinha = 0;    // first row of the product area
    int linhasPorPagina = 0;  // L
    std::array<Posicao, kItensDados> dados{};
    int colDescricao = 8, colPeso = 0, colQuantidade = 0, colEmbalagem = 0, colObservacao = 8,
        colRisco = 8;
    std::vector<Ajuste> ajustes;
    std::array<RegraData, 3> regraData{RegraData::DataImpressao, RegraData::DataImpressao,
                                       RegraData::DataImpressao};
    // Shipper start value by the first record's company (the report's CODIGO_EMPRESA).
    std::vector<std::pair<std::int64_t, const char*>> embarcadorPorEmpresa;
};

enum class DataPadrao { DataEmissao, Hoje };  // print date when edit_data_emissao holds none

enum class MomentoGeometria { AntesDaVerificacao, AposVerificacao };

struct Geometria {
    int linhas = 0;
    int colunas = 0;
    print::LinesPerInch linhasPorPolegada = print::LinesPerInch::Seis;
    print::Pitch fonte = print::Pitch::S17cpp;
    MomentoGeometria momento = MomentoGeometria::AntesDaVerificacao;
};

struct Marcadores {
    const char* verificacao = "";  // right after the edible check's SELECT
    const char* cursor = "";       // right after the stamping cursor's SELECT
    const char* atualizacao = "";  // right after the stamping UPDATE
};

enum class CarimboLote {
    PorLinha,       // every record's order and product (certificates)
    UmaVezPorRamo,  // the first record's, before the first product line (guides)
};

enum class JuncaoObservacao {
    MemoAparado,      // Trim(Trim(Memo1) + " " + OBSERVACAO_CERTIFICADO)
    MemoComoDigitado  // Trim(Memo1 + " " + OBSERVACAO_CERTIFICADO)
};

struct TPerfilImpressaoCompleta {
    Ramo comestivel;
    Ramo naoComestivel;
    int baseColuna = 0;
    int larguraObservacao = 120;  // W
    DataPadrao dataPadrao = DataPadrao::DataEmissao;
    const char* campoPlacas = "PLACAS";
    bool anoQuatroDigitos = true;  // "YYYY", else "YY"
    std::optional<Geometria> geometria;
    Marcadores marcadores;
    CarimboLote carimbo = CarimboLote::PorLinha;
    JuncaoObservacao juncao = JuncaoObservacao::MemoAparado;
    const char* remetenteFixo = nullptr;  // printed in place of the sender start value
    bool origemComSifDigitado = true;     // the origin's EdtSIF step
    int larguraConsignatario = 0;         // > 0: the consignee cut to so many characters
    const char* semHoraLacre = nullptr;   // printed when there is no seal time
};

// Prints one document of the host's form with the member profile. Failures leave as
// exceptions; an order without invoiced products shows "Não há produtos para imprimir!" and
// aborts silently, with nothing printed or stamped.
void ImprimeLayoutCompleto(TF_CertificadoInspecao& f, const TPerfilImpressaoCompleta& perfil);

}  // namespace LayoutCompleto
