/*
 * Lays out the data blocks of five guides and certificates as lists of positioned items, then
 * hands the chosen list to BlocoDados for printing. Two layouts share one table that holds a pair
 * of positions for each item, and it is flattened for the layout asked for; the other lists are
 * ready to print. Three of the entry points first replace the form's totals with the running ones
 * under METODO_C, and that step has to stay ahead of the printing. The tables are built once and
 * do not change, so the state that moves is on the form.
 */
#include "printing/DadosCertificado.h"

#include <vector>

#include "printing/BlocoDados.h"

namespace DadosCertificado {
namespace {

using namespace BlocoDados;
using print::comp17;
using print::expandido;
using print::normal;

// A row and a column as the tables write them. The column counts from ColunaInicial: with 3 there,
// column 25 prints at 28.
struct Posicao {
    int linha = 0;
    int coluna = 0;
};

// One item of the Quiloma and guide-Fenwald blocks: the same source, two positions.
struct ItemGuia {
    // In a table row the Quiloma position is the first brace and the guide-Fenwald one the second;
    // swapping them still compiles and moves the item on both forms.
    Posicao quiloma, guiaFenwald;
    Fonte fonte;
    // Limits the item to one side of the billing method, so two rows with opposite values can
    // stand in for each other.
    Metodo metodo = Metodo::Ambos;
    print::FontSet fonteImpressao = comp17;
    Quando quando = Quando::Sempre;
    // Filled for Campo rows, with a name such as MEIO_TRANSPORTE, and for the Texto row with its
    // words; the other rows leave it empty.
    const char* texto = "";
};

// The first five items and the last four keep the same row in both layouts. Between them the
// guide-Fenwald rows lie two below the Quiloma ones, for instance 26 against 24, except HoraLacre
// and the Vias item of the other methods, which lie three below. Place and date are listed twice,
// once for METODO_C and once for the other methods, so moving one set leaves the other where it
// was.
const std::vector<ItemGuia>& itensGuia() {
    // Built at the first call and kept to the end of the program, which is what lets the function
    // hand out a reference.
    static const std::vector<ItemGuia> itens = {
        // clang-format off
        {{23, 25}, {23, 25}, Fonte::Notas},
        {{23, 55}, {23, 49}, Fonte::Serie},
        {{23, 71}, {23, 71}, Fonte::PesoTotal},
        {{23, 92}, {23, 92}, Fonte::QuantidadeTotal},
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
        // clang-format on
    };
    return itens;
}

// Keeps the table's order. The list is new at each call, and as a temporary in the caller it lives
// until the Imprime call returns.
std::vector<Item> blocoGuia(bool quiloma) {
    std::vector<Item> bloco;
    for (const ItemGuia& i : itensGuia()) {
        // The Serie row, {23, 55} and {23, 49}, gives column 55 for the Quiloma and 49 for the
        // guide-Fenwald.
        const Posicao p = quiloma ? i.quiloma : i.guiaFenwald;
        // Item takes its values in another order than ItemGuia: text, font and condition come
        // before the method, so a row of one table cannot be pasted into the other.
        bloco.push_back(
            {p.linha, p.coluna, i.fonte, i.texto, i.fonteImpressao, i.quando, i.metodo});
    }
    return bloco;
}

// The Fenwald and Gantelo blocks: one list, the brand, origin, seal-time rule and positions apart.
const std::vector<Item>& blocoFenwald() {
    // The seal time has two items at column 40: the HORA_LACRE field on row 30 and, when the hour
    // is not zero, the HoraLacre rule on row 31. No item here names a billing method, so the same
    // list serves them all.
    static const std::vector<Item> bloco = {
        // clang-format off
        {22, 25, Fonte::Notas},
        {22, 49, Fonte::Serie},
        {22, 71, Fonte::PesoTotal},
        {22, 92, Fonte::QuantidadeTotal},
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
        // clang-format on
    };
    return bloco;
}

const std::vector<Item>& blocoGantelo() {
    // Both seal-time items sit at row 33, column 49, so their order in the list matters: HoraLacre
    // comes after the field.
    static const std::vector<Item> bloco = {
        // clang-format off
        {27, 26, Fonte::Notas},
        {27, 53, Fonte::Serie},
        {27, 80, Fonte::PesoTotal},
        {27, 101, Fonte::QuantidadeTotal},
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
        // clang-format on
    };
    return bloco;
}

// The Fenwald certificate: one table a billing method, in the order printed.
const std::vector<Item>& certificadoOutrosMetodos() {
    // Values are given by position, so the quantity row spells out text, font, condition and
    // method only to reach the last one, 10 here and 12 in the METODO_C list. Some flag conditions
    // come in opposites: on row 29 Rodoviario prints at column 39 when the flag is one, and
    // MEIO_TRANSPORTE at column 35 otherwise.
    static const std::vector<Item> bloco = {
        // clang-format off
        {23, 77, Fonte::PesoTotal},
        {23, 97, Fonte::QuantidadeTotal, "", comp17, Quando::Sempre, Metodo::Ambos, 10},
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
        // clang-format on
    };
    return bloco;
}

const std::vector<Item>& certificadoMetodoC() {
    // The day, month and year stand twice, on row 33 when the flag is not one and on row 34 when
    // it is, so a page gets a single date. The company's city likewise goes to row 33 or row 26.
    // The list does not run down the page: an item of row 28 comes before two of row 27.
    static const std::vector<Item> bloco = {
        // clang-format off
        {22, 80, Fonte::Texto, "Totais"},
        {22, 88, Fonte::PesoTotal},
        {22, 107, Fonte::QuantidadeTotal, "", comp17, Quando::Sempre, Metodo::Ambos, 12},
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
        // clang-format on
    };
    return bloco;
}

// Under METODO_C the printed totals become the running totals of the page just printed.
void copiaTotaisAcumulados(TF_CertificadoInspecao& f) {
    if (!f.MetodoC()) return;
    // An overwrite, not a sum: with 300 in QuantidadeTotal and 120 accumulated, the form is left
    // with 120 and the 300 is gone. Calling again before the accumulators change gives the same
    // result.
    f.SetNumero("QuantidadeTotal", f.Numero("QuantidadeAcumulada"));
    f.SetNumero("PesoTotal", f.Numero("PesoAcumulado"));
}

}  // namespace

void ImprimeDadosQuiloma(TF_CertificadoInspecao& f) {
    // Comes before the context is taken, so whatever is read from the form from here on sees the
    // copied totals.
    copiaTotaisAcumulados(f);
    Imprime(f, ContextoDoForm(f), blocoGuia(true));
}

void ImprimeDadosGuiaFenwald(TF_CertificadoInspecao& f) {
    copiaTotaisAcumulados(f);
    Imprime(f, ContextoDoForm(f), blocoGuia(false));
}

void ImprimeDadosFenwald(TF_CertificadoInspecao& f) {
    // The running totals are not copied here: QuantidadeTotal and PesoTotal stay on the form as
    // the caller left them, under METODO_C too.
    Imprime(f, ContextoDoForm(f), blocoFenwald());
}

void ImprimeDadosGantelo(TF_CertificadoInspecao& f) {
    Imprime(f, ContextoDoForm(f), blocoGantelo());
}

void ImprimeCertificadoFenwald(TF_CertificadoInspecao& f) {
    copiaTotaisAcumulados(f);
    // The copy above has already asked for the billing method and MetodoC keeps its answer, so the
    // totals and the table follow the same method.
    Imprime(f, ContextoDoForm(f), f.MetodoC() ? certificadoMetodoC() : certificadoOutrosMetodos());
}

}  // namespace DadosCertificado
