#pragma once
// A data block as a table: each item prints one text at a row and column (plus the form's
// ColunaInicial where the block asks for it), from a source rule, under a condition, in a font
// set (none: the printer's default font). The blocks of the guides and certificates are such
// tables (DadosCertificado and the per-plant layouts).

#include <string>
#include <vector>

#include "platform/print/TextPrinter.h"
#include "printing/FormularioCertificado.h"

namespace BlocoDados {

using FormularioCertificado::TF_CertificadoInspecao;
using FormularioCertificado::TRDprint;

// Where an item's text comes from. "Split" is the transfer split: the edit while CheckBox2 is
// ticked, else the value named.
enum class Fonte {
    Notas,                    // edit_notas, else NOTAS
    Serie,                    // edSerie
    PesoTotal,                // the block's weight total, ",0.000", width 15
    QuantidadeTotal,          // the block's quantity total, ",0.00", the item's width
    Temperatura,              // edGrau1 + " " + edGrau2
    Campo,                    // the report column named by the item's text
    CampoCorte,               // the same, cut to the item's width in characters
    CampoNaoVazio,            // the report column, printed only when not empty
    PontoEmbarqueDesdobrado,  // split edtPontoEmbarque / PONTO_EMBARQUE
    RemetenteDesdobrado,      // split edtRemetente / REMETENTE
    MarcaDesdobrada,          // split edtMarca / MARCA
    MarcaFenwaldDesdobrada,   // split edtMarca / "FENWALD"
    EmbarcadorDesdobrado,     // split edtEmbarcador / EMBARCADOR
    OrigemDesdobrada,         // split edtEstabelecimentoOrigem / ESTABELECIMENTO_ORIGEM
    OrigemGuia,  // split; other methods: ESTABELECIMENTO_ORIGEM or MARCA - S.I.F SIF; METODO_C:
                 // none
    OrigemSIF,   // ESTABELECIMENTO_ORIGEM, else the item's text + " - S.I.F " + SIF
    RemetenteCertificado,   // split edtRemetente / edit_remetente when filled / REMETENTE
    Consignatario,          // edit_consignatario, else DIVERSOS, else ConsignatarioReferencia
    Destino,                // edit_destino, else DIVERSOS, else DESTINO
    RemetenteLayout,        // the layout's sender
    EmbarcadorLayout,       // the layout's shipper
    ConsignatarioDiversos,  // DIVERSOS when Diversos is on, else the layout's consignee
    DestinoDiversos,        // DIVERSOS when Diversos is on, else DESTINO
    HoraLacre,              // AdrockDateTimeEdit3 as the time text
    Vias,                   // edVias as "00"
    ViasDigitadas,          // the text of edVias as typed
    LacreSIF,               // NUMERO_LACRE + " / S.I.F " + SIF
    TextoSIF,               // the item's text + SIF
    SIFRelatorio,           // "S.I.F. " + SIF
    Rodoviario,             // "Rodoviário - " + MEIO_TRANSPORTE
    ObsGeral,               // edObsGeral
    CidadeRelatorio24,      // CIDADE of the report, left-padded to 24
    CidadeEmpresa,          // CIDADE of Q_Empresa
    NomeEmpresa,            // NOME_EMPRESA of Q_Empresa
    Dia,
    Mes,
    Ano,
    AnoCurto,  // the block's date
    DiaCertificado,
    MesCertificado,
    AnoCertificado,          // edit_data_emissao, else DATA_EMISSAO
    Texto,                   // the item's text
    TemperaturaComRotulo,    // "Temp.: " + edGrau1 + " " + edGrau2
    RemetenteLayoutComSIF,   // SIF_EMPRESA + " - " + the layout's sender
    EmbarcadorLayoutComSIF,  // SIF_EMPRESA + " - " + the layout's shipper
    MarcaNomeFantasia,       // NOME_FANTASIA + " - S.I.F.: " + SIF_EMPRESA
    CidadeEmpresa30,         // CIDADE of Q_Empresa, left-padded to 30
    NotaOuCampo,             // the layout's invoice text, else NOTAS
    ConsignatarioLayout,     // the layout's consignee
    OrigemOuTextoSIF,        // ESTABELECIMENTO_ORIGEM, else the item's text + SIF
    NumerosSIFVirgula,       // the plant numbers of Q_SIF, "," before each
    NumerosSIFBranco,        // the same, a blank before each
    Observacao1,
    Observacao2,  // OBSERVACAO_CERTIFICADO in two lines of 82
};

enum class Quando {
    Sempre,
    HoraNaoZero,    // the seal time is not zero
    ViasPositivas,  // edVias above 0
    FlagUm,         // IMPRIME_DADOS_CERTIFICADO is 1
    FlagNaoUm,
    CampoNaoVazio,  // the report column named by `campoCondicao` is not empty
    Diversos,       // the form's Diversos is on
    NaoDiversos,
};

enum class Metodo { Ambos, SoMetodoC, OutrosMetodos };

// The transfer split of an item: while CheckBox2 is ticked, the named edit's text replaces the
// item's source (Sempre: even when empty; Preenchido: only when not empty).
enum class Desdobra { Nao, Sempre, Preenchido };

// The printer's default font: the plain print operation.
inline constexpr print::FontSet kPadrao = 0;

struct Item {
    int linha = 0;
    int coluna = 0;
    Fonte fonte = Fonte::Texto;
    const char* texto = "";
    print::FontSet fonteImpressao = print::comp17;
    Quando quando = Quando::Sempre;
    Metodo metodo = Metodo::Ambos;
    int largura = 9;
    const char* campoCondicao = "";
    Desdobra desdobra = Desdobra::Nao;
    const char* edit = "";
    int corte = 0;  // the text, from the edit or the source, cut to this many characters
};

// The item with a transfer split from `edit`, its text cut to `corte` characters (0: whole).
Item Desdobrado(Item item, Desdobra desdobra, const char* edit, int corte = 0);

// The quantity total, right-aligned to `largura` characters.
Item Quantidade(int linha, int coluna, int largura);

// What a block reads besides the form: the printer, its totals, date and the layout's parties.
struct Contexto {
    const char* impressora = "RDprint1";
    bool colunaInicial = true;  // add the form's ColunaInicial to every column
    double peso = 0;
    double quantidade = 0;
    double data = 0;
    std::string remetente, embarcador, consignatario;
    std::string nota;  // the invoice text of NotaOuCampo; empty: NOTAS
};

// The context of the form's own blocks: RDprint1, ColunaInicial, the form's PesoTotal and
// QuantidadeTotal, today.
Contexto ContextoDoForm(TF_CertificadoInspecao& f);

void Imprime(TF_CertificadoInspecao& f, const Contexto& contexto, const std::vector<Item>& bloco);

}  // namespace BlocoDados
