#pragma once
// The course of the guides and certificates that print their product lines page by page and
// close every page with a block: product lines from a first row, a page break when the page's
// lines are used (the block, an optional "CONTINUA...", a new page, page totals back to 0), a
// line of asterisks, the observation, and the final block. A layout is a profile of it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/TextPrinter.h"
#include "printing/FormularioCertificado.h"

namespace CursoPaginado {

using FormularioCertificado::TF_CertificadoInspecao;

// The printer's default font: the plain print operation.
inline constexpr print::FontSet kPadrao = 0;

// One text of a product line: a report column as text (cut to `largura` characters when it is
// above 0) or, with a mask, as a number right-aligned to `largura`.
struct ColunaProduto {
    int coluna = 0;
    const char* campo = "";
    const char* mascara = nullptr;
    int largura = 0;
    print::FontSet fonte = print::comp17;
};

// The usual product line: description, weight, quantity and packing at these columns.
std::vector<ColunaProduto> LinhaProduto(int descricao, int peso, int quantidade,
                                        int larguraQuantidade, int natureza);

enum class Continua {
    Nenhum,
    NaUltimaLinha,    // on the row of the last product line printed
    AposUltimaLinha,  // on the row after it
    NaLinha,          // on the profile's row
};

// The observation after the products.
enum class Observacao {
    LinhasMemo,  // each line of Memo1 (as it wraps) under a label
    Fatias,      // the observation text in slices of a width
};

struct LinhasMemo {
    const char* rotulo = "OBS : ";
    int colRotulo = 6;
    const char* prefixo = "      ";
    int colTexto = 6;
    int justifica = 0;  // JustificaTexto to this width; 0: the line as it is
    int corte = 0;      // the line cut to this many characters; 0: whole
    print::FontSet fonte = print::normal;
};

struct Fatias {
    int largura = 126;
    int quantidade = 3;  // 0: as many as the text fills
    int coluna = 0;
    print::FontSet fonte = print::comp17;
};

struct Perfil {
    const char* impressora = "RDprint1";
    // Changes the printer's page before anything prints (and leaves it so).
    std::function<void(print::TextPrinterSettings&)> ajustaImpressora;
    int primeiraLinha = 0;
    int linhasPagina = 0;      // lines a page (products, asterisks and observation)
    int limiteAsteriscos = 0;  // the asterisk line prints while fewer lines than this are used
    std::vector<ColunaProduto> produto;
    const char* campoQuantidade = "QUANTIDADE";
    bool gravaValoresForm = true;  // PrimeiroConsignatario, PrimeiroDestino and the running totals
    std::optional<std::string> carimbo;  // the stamping select's tag; none: no stamping
    int asteriscos = 73;
    int colAsteriscos = 8;
    print::FontSet fonteAsteriscos = print::normal;
    Observacao observacao = Observacao::LinhasMemo;
    LinhasMemo linhasMemo;
    Fatias fatias;
    // The observation text of the slices; none: the text of Memo1.
    std::optional<std::string> textoObservacao;
    // The asterisk line prints when the observation text is not empty (else: when Memo1 has
    // lines), or while the page has room.
    bool asteriscosPeloTexto = false;
    // After the observation, before the final block, at the current row (no page check).
    std::function<void(int linha)> aposObservacao;
    Continua continua = Continua::Nenhum;
    int linhaContinua = 0;
    int colContinua = 0;
    print::FontSet fonteContinua = print::comp17;
    int colFinalizado =
        0;  // "FINALIZADO   " beside the last product line from 10 lines on; 0: never
    // The block at every page end, with the page's weight and quantity totals; `naObservacao`
    // when the observation lines broke the page.
    std::function<void(double peso, double quantidade, bool naObservacao)> bloco;
    // The first row's consignee and destination the print leaves on the form.
    std::string consignatario, destino;
};

// Runs the course; Q_Relatorio stands on its first row, or is moved there.
void Imprime(TF_CertificadoInspecao& f, const Perfil& perfil);

// Puts the text Memo1 held back when it goes out of scope, whatever ended the print.
class TRestauraMemo {
  public:
    explicit TRestauraMemo(TF_CertificadoInspecao& f, std::string texto);
    ~TRestauraMemo();
    TRestauraMemo(const TRestauraMemo&) = delete;
    TRestauraMemo& operator=(const TRestauraMemo&) = delete;

  private:
    TF_CertificadoInspecao& f_;
    std::string texto_;
};

// The company's billing date as QUARN_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO gives it from DUAL:
// none when the select fails or returns no row; the row's date, null included, otherwise.
std::optional<std::optional<double>> LeDataFaturamento(std::int64_t empresa);
// The billing date; no row, a null date or any error give today's date.
double DataFaturamento(TF_CertificadoInspecao& f, std::int64_t empresa);
// The issue date when typed, else the billing date of the first row's company.
double DataEmissaoOuFaturamento(TF_CertificadoInspecao& f);

}  // namespace CursoPaginado
