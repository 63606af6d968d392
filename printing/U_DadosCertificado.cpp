/*
 * Prints the data blocks of several guide and certificate layouts from tables. An entry point
 * makes a TImpressorBloco on the form, in some layouts first copies the running totals over the
 * printed ones, and then passes it a list of items. For each item the printer checks the billing
 * method and the condition, gets the text from its source (edits, queries, totals or dates) and
 * writes it at its line and column. The queries are read on the row they stand on, so the caller
 * must place them before printing.
 */
#include "printing/U_DadosCertificado.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/Rotinas.h"
#include "platform/data/FormatSettings.h"
#include "printing/U_PassosImpressao.h"

namespace U_DadosCertificado {
namespace {

using namespace U_PassosImpressao;
using print::comp17;
using print::expandido;
using print::normal;

// Where an item's text comes from.
enum class Fonte {
    Notas,                    // edit_notas, else NOTAS
    Serie,                    // edSerie
    PesoTotal,                // PesoTotal, ",0.000", width 15
    Quantidade9,              // QuantidadeTotal, ",0.00", width 9
    Quantidade10,             // the same, width 10
    Quantidade12,             // the same, width 12
    Temperatura,              // edGrau1 + " " + edGrau2
    Campo,                    // the report column named by the item's text
    PontoEmbarqueDesdobrado,  // split edtPontoEmbarque / PONTO_EMBARQUE
    RemetenteDesdobrado,      // split edtRemetente / REMETENTE
    MarcaDesdobrada,          // split edtMarca / MARCA
    MarcaFenwaldDesdobrada,   // split edtMarca / "FENWALD"
    EmbarcadorDesdobrado,     // split edtEmbarcador / EMBARCADOR
    OrigemDesdobrada,         // split edtEstabelecimentoOrigem / ESTABELECIMENTO_ORIGEM
    OrigemGuia,               // split; other methods: ESTABELECIMENTO_ORIGEM or MARCA - S.I.F SIF; METODO_C: none
    OrigemSIF,                // ESTABELECIMENTO_ORIGEM, else the item's text + " - S.I.F " + SIF
    RemetenteCertificado,     // split edtRemetente / edit_remetente when filled / REMETENTE
    Consignatario,            // edit_consignatario, else DIVERSOS, else ConsignatarioReferencia
    Destino,                  // edit_destino, else DIVERSOS, else DESTINO
    HoraLacre,                // AdrockDateTimeEdit3 as the time text
    Vias,                     // edVias as "00"
    LacreSIF,                 // NUMERO_LACRE + " / S.I.F " + SIF
    SIFRelatorio,             // "S.I.F. " + SIF
    Rodoviario,               // "Rodoviário - " + MEIO_TRANSPORTE
    ObsGeral,                 // edObsGeral
    CidadeRelatorio24,        // CIDADE of the report, left-padded to 24
    CidadeEmpresa,            // CIDADE of Q_Empresa
    NomeEmpresa,              // NOME_EMPRESA of Q_Empresa
    Dia, Mes, Ano, AnoCurto,  // today
    DiaCertificado, MesCertificado, AnoCertificado,  // edit_data_emissao, else DATA_EMISSAO
    Texto,                    // the item's text
    NumerosSIFVirgula,        // the plant numbers of Q_SIF, "," before each
    NumerosSIFBranco,         // the same, a blank before each
    Observacao1, Observacao2, // OBSERVACAO_CERTIFICADO in two lines of 82
};

// The condition is tested when the item's turn comes, against the form's edits and queries as they
// stand then.
enum class Quando {
    Sempre,
    HoraNaoZero,    // the seal time is not zero
    ViasPositivas,  // edVias above 0
    FlagUm,         // IMPRIME_DADOS_CERTIFICADO is 1
    FlagNaoUm,
};

// METODO_C against the other billing methods; Ambos puts no limit on the item.
enum class Metodo { Ambos, SoMetodoC, OutrosMetodos };

// One text on the page. The tables fill it by position, so a new field belongs at the end, with a
// default, or the existing rows would shift.
struct Item {
    int linha = 0;
    // Counted from the form's starting column, which Imprime adds; the line is used as it is.
    int coluna = 0;
    Fonte fonte = Fonte::Texto;
    // Its meaning depends on the source: the text itself for Texto, a column name of Q_Relatorio
    // for Campo, the name before " - S.I.F " for OrigemSIF. The pointer is not owned and must not
    // be null; the tables pass literals, which live as long as the program.
    const char* texto = "";
    print::FontSet fonteImpressao = comp17;
    Quando quando = Quando::Sempre;
    Metodo metodo = Metodo::Ambos;
};

struct Posicao {
    int linha = 0;
    int coluna = 0;
};

// One item of the Quiloma and guide-Fenwald blocks: the same source, two positions.
struct ItemGuia {
    Posicao quiloma, guiaFenwald;
    Fonte fonte;
    // Here the method comes before the print font, while in Item it comes last, so a row cannot be
    // moved between the two kinds of table unchanged.
    Metodo metodo = Metodo::Ambos;
    print::FontSet fonteImpressao = comp17;
    Quando quando = Quando::Sempre;
    const char* texto = "";
};

const std::vector<ItemGuia>& itensGuia() {
    // Built at the first call and kept. Several texts appear twice, once for METODO_C and once for
    // the other methods, because their places differ: in the Quiloma layout the copies go to
    // column 80 under METODO_C and to column 75 otherwise. A change to such a text usually
    // concerns both rows.
    static const std::vector<ItemGuia> itens = {
        {{23, 25}, {23, 25}, Fonte::Notas},
        {{23, 55}, {23, 49}, Fonte::Serie},
        {{23, 71}, {23, 71}, Fonte::PesoTotal},
        {{23, 92}, {23, 92}, Fonte::Quantidade9},
        {{23, 107}, {23, 107}, Fonte::Temperatura},
        {{24, 31}, {26, 31}, Fonte::PontoEmbarqueDesdobrado},
        {{24, 95}, {26, 95}, Fonte::RemetenteDesdobrado},
        {{25, 28}, {27, 28}, Fonte::MarcaDesdobrada},
        {{25, 98}, {27, 98}, Fonte::Consignatario},
        {{26, 39}, {28, 39}, Fonte::OrigemGuia},
        {{26, 52}, {28, 52}, Fonte::NumerosSIFVirgula, Metodo::OutrosMetodos},
        {{26, 45}, {28, 52}, Fonte::Texto, Metodo::SoMetodoC, comp17, Quando::Sempre, "S.I.F."},
        {{26, 50}, {28, 58}, Fonte::NumerosSIFBranco, Metodo::SoMetodoC},
        {{26, 97}, {28, 97}, Fonte::EmbarcadorDesdobrado},
        {{27, 30}, {29, 30}, Fonte::Campo, Metodo::Ambos, comp17, Quando::Sempre, "MEIO_TRANSPORTE"},
        {{27, 92}, {29, 92}, Fonte::Destino},
        {{28, 96}, {30, 96}, Fonte::Campo, Metodo::Ambos, comp17, Quando::Sempre, "NUMERO_LACRE"},
        {{28, 40}, {31, 40}, Fonte::HoraLacre, Metodo::Ambos, comp17, Quando::HoraNaoZero},
        {{29, 80}, {31, 80}, Fonte::Vias, Metodo::SoMetodoC},
        {{29, 75}, {32, 75}, Fonte::Vias, Metodo::OutrosMetodos},
        {{30, 15}, {32, 15}, Fonte::Observacao1, Metodo::SoMetodoC},
        {{31, 15}, {33, 15}, Fonte::Observacao2, Metodo::SoMetodoC},
        {{32, 25}, {34, 45}, Fonte::CidadeRelatorio24, Metodo::SoMetodoC, normal},
        {{32, 77}, {34, 90}, Fonte::Dia, Metodo::SoMetodoC, normal},
        {{32, 95}, {34, 100}, Fonte::Mes, Metodo::SoMetodoC, normal},
        {{32, 126}, {34, 130}, Fonte::Ano, Metodo::SoMetodoC, normal},
        {{33, 45}, {33, 45}, Fonte::CidadeRelatorio24, Metodo::OutrosMetodos, normal},
        {{33, 86}, {33, 86}, Fonte::Dia, Metodo::OutrosMetodos, normal},
        {{33, 96}, {33, 96}, Fonte::Mes, Metodo::OutrosMetodos, normal},
        {{34, 125}, {34, 125}, Fonte::Ano, Metodo::OutrosMetodos, normal},
    };
    return itens;
}

// Picks one of the two positions of each shared item and keeps the list's order, so both guides
// stay alike except for their places.
std::vector<Item> blocoGuia(bool quiloma) {
    std::vector<Item> bloco;
    for (const ItemGuia& i : itensGuia()) {
        const Posicao p = quiloma ? i.quiloma : i.guiaFenwald;
        // The values follow the field order of Item, not that of ItemGuia.
        bloco.push_back({p.linha, p.coluna, i.fonte, i.texto, i.fonteImpressao, i.quando, i.metodo});
    }
    return bloco;
}

// The Fenwald and Gantelo blocks: one list, the brand, origin, seal-time rule and positions apart.
const std::vector<Item>& blocoFenwald() {
    // No item here depends on the billing method or on the split box. An empty origin column
    // prints as "FENWALD - S.I.F " and the plant number, and the year has two digits.
    static const std::vector<Item> bloco = {
        {22, 25, Fonte::Notas},
        {22, 49, Fonte::Serie},
        {22, 71, Fonte::PesoTotal},
        {22, 92, Fonte::Quantidade9},
        {22, 107, Fonte::Temperatura},
        {25, 31, Fonte::Campo, "PONTO_EMBARQUE"},
        {25, 95, Fonte::Campo, "REMETENTE"},
        {26, 31, Fonte::Texto, "FENWALD"},
        {26, 95, Fonte::Consignatario},
        {28, 31, Fonte::OrigemSIF, "FENWALD"},
        {28, 95, Fonte::Campo, "EMBARCADOR"},
        {29, 30, Fonte::Campo, "MEIO_TRANSPORTE"},
        {29, 95, Fonte::Destino},
        {30, 40, Fonte::Campo, "HORA_LACRE"},
        {31, 40, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {31, 96, Fonte::LacreSIF},
        {33, 71, Fonte::Vias},
        {36, 48, Fonte::CidadeRelatorio24, "", normal},
        {36, 92, Fonte::Dia, "", normal},
        {36, 104, Fonte::Mes, "", normal},
        {36, 134, Fonte::AnoCurto, "", normal},
    };
    return bloco;
}

const std::vector<Item>& blocoGantelo() {
    // Unlike the Fenwald list, the brand can come from the split edit, so it follows CheckBox2.
    static const std::vector<Item> bloco = {
        {27, 26, Fonte::Notas},
        {27, 53, Fonte::Serie},
        {27, 80, Fonte::PesoTotal},
        {27, 101, Fonte::Quantidade9},
        {27, 116, Fonte::Temperatura},
        {29, 40, Fonte::Campo, "PONTO_EMBARQUE"},
        {29, 104, Fonte::Campo, "REMETENTE"},
        {30, 40, Fonte::MarcaDesdobrada},
        {30, 104, Fonte::Consignatario},
        {31, 40, Fonte::OrigemSIF, ""},
        {31, 104, Fonte::Campo, "EMBARCADOR"},
        {32, 39, Fonte::Campo, "MEIO_TRANSPORTE"},
        {32, 104, Fonte::Destino},
        {33, 49, Fonte::Campo, "HORA_LACRE"},
        {33, 49, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {33, 105, Fonte::LacreSIF},
        {34, 89, Fonte::Vias},
        {40, 49, Fonte::CidadeRelatorio24, "", normal},
        {40, 99, Fonte::Dia, "", normal},
        {40, 113, Fonte::Mes, "", normal},
        {40, 143, Fonte::AnoCurto, "", normal},
    };
    return bloco;
}

// The Fenwald certificate: one table a billing method, in the order printed.
const std::vector<Item>& certificadoOutrosMetodos() {
    static const std::vector<Item> bloco = {
        {23, 77, Fonte::PesoTotal},
        {23, 97, Fonte::Quantidade10},
        {23, 30, Fonte::Notas},
        {23, 60, Fonte::Serie},
        {23, 113, Fonte::Temperatura},
        {25, 15, Fonte::ObsGeral, "", expandido},
        {26, 37, Fonte::CidadeEmpresa, "", comp17, Quando::FlagUm},
        {26, 103, Fonte::NomeEmpresa, "", comp17, Quando::FlagUm},
        {27, 33, Fonte::MarcaDesdobrada},
        {27, 103, Fonte::Consignatario},
        {28, 47, Fonte::SIFRelatorio, "", comp17, Quando::FlagUm},
        {28, 103, Fonte::NomeEmpresa, "", comp17, Quando::FlagUm},
        {28, 52, Fonte::NumerosSIFBranco},
        {29, 39, Fonte::Rodoviario, "", comp17, Quando::FlagUm},
        {29, 35, Fonte::Campo, "MEIO_TRANSPORTE", comp17, Quando::FlagNaoUm},
        {29, 96, Fonte::Destino},
        {30, 47, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {30, 100, Fonte::Campo, "NUMERO_LACRE"},
        {31, 87, Fonte::Vias, "", comp17, Quando::ViasPositivas},
        {34, 55, Fonte::CidadeEmpresa, "", normal, Quando::FlagNaoUm},
        {34, 94, Fonte::DiaCertificado, "", normal},
        {34, 106, Fonte::MesCertificado, "", normal},
        {34, 135, Fonte::AnoCertificado, "", normal},
    };
    return bloco;
}

const std::vector<Item>& certificadoMetodoC() {
    static const std::vector<Item> bloco = {
        {22, 80, Fonte::Texto, "Totais"},
        {22, 88, Fonte::PesoTotal},
        {22, 107, Fonte::Quantidade12},
        {23, 25, Fonte::Notas},
        {23, 75, Fonte::Serie},
        {23, 129, Fonte::Temperatura},
        {24, 5, Fonte::ObsGeral, "", expandido},
        {25, 28, Fonte::PontoEmbarqueDesdobrado},
        {25, 92, Fonte::RemetenteCertificado},
        {26, 37, Fonte::CidadeEmpresa, "", comp17, Quando::FlagUm},
        {26, 27, Fonte::MarcaFenwaldDesdobrada},
        {26, 96, Fonte::Consignatario},
        {27, 36, Fonte::OrigemDesdobrada},
        {27, 93, Fonte::EmbarcadorDesdobrado},
        {28, 47, Fonte::SIFRelatorio, "", comp17, Quando::FlagUm},
        {27, 52, Fonte::Texto, "S.I.F."},
        {27, 58, Fonte::NumerosSIFBranco},
        {28, 27, Fonte::Campo, "MEIO_TRANSPORTE"},
        {28, 88, Fonte::Destino},
        {29, 74, Fonte::Observacao1},
        {30, 74, Fonte::Observacao2},
        {29, 39, Fonte::HoraLacre, "", comp17, Quando::HoraNaoZero},
        {30, 20, Fonte::Campo, "NUMERO_LACRE"},
        {31, 93, Fonte::Vias, "", comp17, Quando::ViasPositivas},
        {33, 71, Fonte::CidadeEmpresa, "", normal, Quando::FlagNaoUm},
        {33, 109, Fonte::DiaCertificado, "", normal, Quando::FlagNaoUm},
        {33, 121, Fonte::MesCertificado, "", normal, Quando::FlagNaoUm},
        {33, 150, Fonte::AnoCertificado, "", normal, Quando::FlagNaoUm},
        {34, 84, Fonte::DiaCertificado, "", normal, Quando::FlagUm},
        {34, 96, Fonte::MesCertificado, "", normal, Quando::FlagUm},
        {34, 125, Fonte::AnoCertificado, "", normal, Quando::FlagUm},
    };
    return bloco;
}

// Prints a block's items on RDprint1 of the form.
class TImpressorBloco {
public:
    // Keeps a reference to the form, which must outlive the printer, and asks for the billing
    // method once, so a whole block is printed under one answer.
    explicit TImpressorBloco(TF_CertificadoInspecao& f) : f_(f), metodoC_(f.MetodoC()) {}

    // Under METODO_C the printed totals become the running totals of the page just printed.
    void CopiaTotaisAcumulados() {
        // Has to run before Imprime, which reads QuantidadeTotal and PesoTotal by name. The form
        // keeps the new values afterwards, so later readers of these two also see the running
        // totals. Under the other methods nothing changes.
        if (!metodoC_) return;
        f_.SetNumero("QuantidadeTotal", f_.Numero("QuantidadeAcumulada"));
        f_.SetNumero("PesoTotal", f_.Numero("PesoAcumulado"));
    }

    void Imprime(const std::vector<Item>& bloco) {
        // With a starting column of 3, an item at column 25 is printed at 28.
        const int colunaInicial = f_.ColunaInicial();
        for (const Item& item : bloco) {
            if (!Vale(item)) continue;
            const int coluna = colunaInicial + item.coluna;
            switch (item.fonte) {
                // These two sources print a series of texts, one for each row of Q_SIF, so they
                // bypass Texto. ImprimeNumerosSIF sets its own font, and the item's font has no
                // effect here.
                case Fonte::NumerosSIFVirgula: ImprimeNumerosSIF(f_, item.linha, coluna, ","); continue;
                case Fonte::NumerosSIFBranco: ImprimeNumerosSIF(f_, item.linha, coluna, " "); continue;
                default: break;
            }
            const std::optional<std::string> texto = Texto(item);
            // No value means the item is left out; an empty string is a value and still goes to
            // ImpF.
            if (texto) f_.RDprint1.ImpF(item.linha, coluna, *texto, item.fonteImpressao);
        }
    }

private:
    bool Vale(const Item& item) {
        // The method is tested before the condition, so an item of the other method never reads
        // the edits or the flag query.
        if (item.metodo == Metodo::SoMetodoC && !metodoC_) return false;
        if (item.metodo == Metodo::OutrosMetodos && metodoC_) return false;
        switch (item.quando) {
            case Quando::Sempre: return true;
            // A value of exactly 0, which is midnight without a date, counts as no seal time.
            case Quando::HoraNaoZero: return f_.AdrockDateTimeEdit3.Value() != 0;
            case Quando::ViasPositivas: return f_.edVias.Value() > 0;
            case Quando::FlagUm: return Flag() == 1;
            case Quando::FlagNaoUm: return Flag() != 1;
        }
        // Reached just for a value outside the enumeration; such an item would be printed.
        return true;
    }

    // Read anew for each item that asks. FlagUm and FlagNaoUm test the same value for and against
    // 1, so one item of a pair is printed and never both.
    double Flag() { return f_.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat(); }

    std::string Campo(const char* nome) { return f_.Q_Relatorio.FieldByName(nome).AsString(); }

    // The caller has already read the column when it passes the value, even if the ticked box then
    // makes the edit win. An empty edit under a ticked box prints as empty.
    std::string Desdobrado(const TEdit& edit, const std::string& valor) {
        return TextoOuValor(f_, edit, valor, Variante::Desdobramento);
    }

    // Typed text wins over DIVERSOS, and DIVERSOS over the value. The text is not trimmed, so a
    // single blank counts as typed.
    std::string DiversosOu(const TEdit& edit, const std::string& valor) {
        const std::string digitado = edit.Text();
        if (!digitado.empty()) return digitado;
        return f_.Diversos() ? std::string("DIVERSOS") : valor;
    }

    // The name is that of a number kept on the form. A PesoTotal of 1234.5 with mask ",0.000" and
    // width 15 becomes "1.234,500" after six blanks.
    std::string Total(const char* nome, const char* mascara, int largura) {
        return NumeroAlinhado(f_.Numero(nome), mascara, largura);
    }

    double DataCertificado() {
        const double digitada = f_.edit_data_emissao.Value();
        // A typed date counts when it is above 0; otherwise the report row's issue date is used.
        // Day, month and year each come through here, so the three parts belong to the same date.
        return digitada > 0 ? digitada : f_.Q_Relatorio.FieldByName("DATA_EMISSAO").AsDateTime();
    }

    // The index starts at 0. The text is cut anew for each call, and a line that does not exist
    // gives no value: an observation of 60 characters prints its first item and skips the second.
    std::optional<std::string> Observacao(std::size_t linha) {
        const auto linhas = ObservacaoDuasLinhas(Campo("OBSERVACAO_CERTIFICADO"));
        if (linha >= linhas.size()) return std::nullopt;
        return linhas[linha];
    }

    // Gives the text of one item, or no value when there is nothing to print. The cases with
    // fallbacks ask in a fixed order, and the first source that applies wins.
    std::optional<std::string> Texto(const Item& item) {
        switch (item.fonte) {
            case Fonte::Notas: return TextoOuCampo(f_, f_.edit_notas, "NOTAS", Variante::Simples);
            case Fonte::Serie: return f_.edSerie.Text();
            case Fonte::PesoTotal: return Total("PesoTotal", ",0.000", 15);
            case Fonte::Quantidade9: return Total("QuantidadeTotal", ",0.00", 9);
            case Fonte::Quantidade10: return Total("QuantidadeTotal", ",0.00", 10);
            case Fonte::Quantidade12: return Total("QuantidadeTotal", ",0.00", 12);
            case Fonte::Temperatura: return f_.edGrau1.Text() + " " + f_.edGrau2.Text();
            case Fonte::Campo: return Campo(item.texto);
            case Fonte::PontoEmbarqueDesdobrado: return Desdobrado(f_.edtPontoEmbarque, Campo("PONTO_EMBARQUE"));
            case Fonte::RemetenteDesdobrado: return Desdobrado(f_.edtRemetente, Campo("REMETENTE"));
            case Fonte::MarcaDesdobrada: return Desdobrado(f_.edtMarca, Campo("MARCA"));
            case Fonte::MarcaFenwaldDesdobrada: return Desdobrado(f_.edtMarca, "FENWALD");
            case Fonte::EmbarcadorDesdobrado: return Desdobrado(f_.edtEmbarcador, Campo("EMBARCADOR"));
            case Fonte::OrigemDesdobrada:
                return Desdobrado(f_.edtEstabelecimentoOrigem, Campo("ESTABELECIMENTO_ORIGEM"));
            case Fonte::OrigemGuia: {
                // The ticked box is tested before the method, so a typed origin is printed under
                // METODO_C as well. Without the tick METODO_C prints no origin, and its "S.I.F."
                // and plant numbers stand alone.
                if (f_.CheckBox2.Checked()) return f_.edtEstabelecimentoOrigem.Text();
                if (metodoC_) return std::nullopt;
                const std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
                // With an empty origin, brand ABC and plant number 12 give "ABC - S.I.F 12".
                return origem.empty() ? Campo("MARCA") + " - S.I.F " + Campo("SIF") : origem;
            }
            case Fonte::OrigemSIF: {
                const std::string origem = Campo("ESTABELECIMENTO_ORIGEM");
                return origem.empty() ? std::string(item.texto) + " - S.I.F " + Campo("SIF") : origem;
            }
            case Fonte::RemetenteCertificado: {
                // Under the ticked box edtRemetente is printed even when empty. Without it
                // edit_remetente comes first, and REMETENTE is read when that edit is empty.
                if (f_.CheckBox2.Checked()) return f_.edtRemetente.Text();
                return TextoOuCampo(f_, f_.edit_remetente, "REMETENTE", Variante::Simples);
            }
            case Fonte::Consignatario: return DiversosOu(f_.edit_consignatario, f_.Texto("ConsignatarioReferencia"));
            case Fonte::Destino: return DiversosOu(f_.edit_destino, Campo("DESTINO"));
            case Fonte::HoraLacre: return HoraTexto(f_.AdrockDateTimeEdit3.Value());
            case Fonte::Vias: return data::formatFloat("00", f_.edVias.Value());
            case Fonte::LacreSIF: return Campo("NUMERO_LACRE") + " / S.I.F " + Campo("SIF");
            case Fonte::SIFRelatorio: return "S.I.F. " + Campo("SIF");
            case Fonte::Rodoviario: return "Rodoviário - " + Campo("MEIO_TRANSPORTE");
            case Fonte::ObsGeral: return f_.edObsGeral.Text();
            case Fonte::CidadeRelatorio24: return Rotinas::PreencheEsquerda(Campo("CIDADE"), 24);
            case Fonte::CidadeEmpresa: return f_.Q_Empresa.FieldByName("CIDADE").AsString();
            case Fonte::NomeEmpresa: return f_.Q_Empresa.FieldByName("NOME_EMPRESA").AsString();
            // These four use the day given to the form, while the Certificado ones below use the
            // issue date; the two can differ when a certificate is printed later.
            case Fonte::Dia: return DataPorExtenso(f_.Hoje(), true).dia;
            case Fonte::Mes: return DataPorExtenso(f_.Hoje(), true).mes;
            case Fonte::Ano: return DataPorExtenso(f_.Hoje(), true).ano;
            case Fonte::AnoCurto: return DataPorExtenso(f_.Hoje(), false).ano;
            case Fonte::DiaCertificado: return DataPorExtenso(DataCertificado(), true).dia;
            case Fonte::MesCertificado: return DataPorExtenso(DataCertificado(), true).mes;
            case Fonte::AnoCertificado: return DataPorExtenso(DataCertificado(), true).ano;
            case Fonte::Texto: return std::string(item.texto);
            case Fonte::Observacao1: return Observacao(0);
            case Fonte::Observacao2: return Observacao(1);
            // Imprime handles these two before it asks for a text. They are listed so that the
            // switch names each source and a compiler can point out a new one left without a case.
            case Fonte::NumerosSIFVirgula:
            case Fonte::NumerosSIFBranco: break;
        }
        return std::nullopt;
    }

    TF_CertificadoInspecao& f_;
    // Must agree with the form's method for the whole block, as it decides both which items pass
    // and whether the totals are copied.
    bool metodoC_;
};

}  // namespace

// The totals are replaced first, because the block prints them. The list made by blocoGuia is a
// temporary that lives until Imprime returns, which is long enough since the printer keeps no
// reference to it.
void ImprimeDadosQuiloma(TF_CertificadoInspecao& f) {
    TImpressorBloco bloco(f);
    bloco.CopiaTotaisAcumulados();
    bloco.Imprime(blocoGuia(true));
}

// Same items and steps as the Quiloma guide, taken from the second position of each row.
void ImprimeDadosGuiaFenwald(TF_CertificadoInspecao& f) {
    TImpressorBloco bloco(f);
    bloco.CopiaTotaisAcumulados();
    bloco.Imprime(blocoGuia(false));
}

// Prints the totals as the form holds them, without the METODO_C copy, so the layout must have
// them right before this call.
void ImprimeDadosFenwald(TF_CertificadoInspecao& f) { TImpressorBloco(f).Imprime(blocoFenwald()); }

// Leaves the totals alone, as the Fenwald block does.
void ImprimeDadosGantelo(TF_CertificadoInspecao& f) { TImpressorBloco(f).Imprime(blocoGantelo()); }

void ImprimeCertificadoFenwald(TF_CertificadoInspecao& f) {
    TImpressorBloco bloco(f);
    bloco.CopiaTotaisAcumulados();
    // No row of these two tables limits its method, so this choice alone separates the billing
    // methods. Swapping the tables would print the wrong places without any item being filtered
    // out.
    bloco.Imprime(f.MetodoC() ? certificadoMetodoC() : certificadoOutrosMetodos());
}

}  // namespace U_DadosCertificado
