/*
 * Prints a guide or a certificate by laying product rows and then the memo text into a fixed body
 * and closing each page with a foot. Two factories return the Geometria that holds what differs
 * between the documents, and TAvulsa runs the same steps over either one. Imprime asks Usadas()
 * how full the page is before each row and calls QuebraPagina at the limit. The row counter and
 * page totals are shared with QuebraPagina and Rodape, so the foot has to print before the totals
 * are cleared. Each print needs a new TAvulsa, since Imprime resets the row but not the totals.
 */
#include "printing/U_ImpressaoAvulsaKolvane.h"

#include <string>
#include <vector>

#include "platform/base/Text.h"
#include "platform/ui/Utf8.h"
#include "printing/PassosImpressao.h"

namespace U_ImpressaoAvulsaKolvane {
namespace {

using FormularioCertificado::TEdit;
using FormularioCertificado::TF_CertificadoInspecao;
using FormularioCertificado::TMemo;
using FormularioCertificado::TQuery;
using FormularioCertificado::TRDprint;
using PassosImpressao::NumeroAlinhado;
using print::comp17;
using print::normal;

// Counted in code points, because the observation is cut as a u32string; an accented letter uses
// one place, not its two UTF-8 bytes.
constexpr std::size_t kFatia = 126;

// What the foot prints at a position.
enum class Conteudo {
    Edit,
    Temperatura,
    Peso,
    Volume,
    LacreOrigem,
    Carimbo,
    Cidade,
    Dia,
    Mes,
    Ano
};

// Both factories fill this by position, so a new field belongs at the end, with a default.
struct ItemRodape {
    int linha;
    int coluna;
    Conteudo conteudo;
    const char* edit = "";
    int largura = 0;  // Volume: its width; Ano: its digits
};

// Filled by position: swapping two of the int fields still compiles and only shows on paper.
struct Geometria {
    int primeiraLinha;
    int linhasProdutos;    // body lines a page
    int linhasObservacao;  // the observation's lines a page (the guide keeps its last body line)
    std::vector<int> colunas;  // DESCRICAO, PESO, VOLUME, NATUREZA
    int larguraVolume;
    int colAsteriscos;
    int asteriscos;
    const char* prefixo;  // before the observation text
    bool continua;        // "CONTINUA..." at a page break
    std::vector<ItemRodape> rodape;
};

// The body takes rows 12 to 26 (12 + 15 - 1) and the foot starts on row 27. The foot's weight and
// volume repeat columns 76 and 96 and width 9 of the product rows, so move both together to keep
// totals under their columns.
Geometria guia() {
    return {12,
            15,
            14,
            {5, 76, 96, 115},
            9,
            5,
            74,
            "OBS:",
            false,
            {
                // clang-format off
                {27, 18, Conteudo::Edit, "Edit8"},
                {27, 58, Conteudo::Edit, "Edit9"},
                {27, 122, Conteudo::Temperatura},
                {27, 76, Conteudo::Peso},
                {27, 96, Conteudo::Volume, "", 9},
                {29, 28, Conteudo::Edit, "Edit12"},
                {29, 84, Conteudo::Edit, "Edit13"},
                {31, 28, Conteudo::Carimbo},
                {31, 84, Conteudo::Edit, "Edit2"},
                {32, 35, Conteudo::Edit, "Edit14"},
                {32, 86, Conteudo::Edit, "Edit15"},
                {34, 33, Conteudo::Edit, "Edit3"},
                {34, 84, Conteudo::Edit, "Edit4"},
                {35, 35, Conteudo::Edit, "Edit5"},
                {35, 84, Conteudo::LacreOrigem},
                {37, 74, Conteudo::Edit, "Edit7"},
                {39, 72, Conteudo::Cidade},
                {39, 98, Conteudo::Dia},
                {39, 110, Conteudo::Mes},
                {39, 128, Conteudo::Ano, "", 4},
                // clang-format on
            }};
}

// Products and observation share one limit of 12 rows, 11 to 22, and the foot starts on row 24.
// Columns 76 and 97 and width 10 again appear both in the product layout and in the foot.
Geometria certificado() {
    return {11,
            12,
            12,
            {9, 76, 97, 110},
            10,
            9,
            73,
            "",
            true,
            {
                // clang-format off
                {24, 22, Conteudo::Edit, "Edit8"},
                {24, 52, Conteudo::Edit, "Edit9"},
                {24, 76, Conteudo::Peso},
                {24, 97, Conteudo::Volume, "", 10},
                {24, 116, Conteudo::Temperatura},
                {26, 86, Conteudo::Edit, "Edit13"},
                {27, 86, Conteudo::Edit, "Edit2"},
                {28, 86, Conteudo::Edit, "Edit15"},
                {28, 36, Conteudo::Edit, "Edit14"},
                {29, 29, Conteudo::Edit, "Edit3"},
                {29, 86, Conteudo::Edit, "Edit4"},
                {30, 30, Conteudo::Edit, "Edit5"},
                {30, 86, Conteudo::LacreOrigem},
                {31, 61, Conteudo::Edit, "Edit7"},
                {34, 76, Conteudo::Dia},
                {34, 86, Conteudo::Mes},
                {34, 126, Conteudo::Ano, "", 2},
                // clang-format on
            }};
}

class TAvulsa {
  public:
    TAvulsa(TF_CertificadoInspecao& f, Geometria g)
        : f_(f),
          g_(std::move(g)),
          produtos_(f.Form(), "Q_Certificado_Avulsa"),
          empresa_(f.Form(), "Q_Empresa"),
          memo_(f.Form(), "Memo1"),
          impressora_(f.Form(), "RDprint1") {}

    void Imprime();

  private:
    // Body rows already taken on this page; linha_ is the next row to print, so this is 0 right
    // after a page break.
    int Usadas() const { return linha_ - g_.primeiraLinha; }

    void QuebraPagina();
    void Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte);

    std::string Edit(const char* nome) const { return TEdit(f_.Form(), nome).Text(); }

    void Rodape();

    TF_CertificadoInspecao& f_;
    Geometria g_;
    TQuery produtos_;
    TQuery empresa_;
    TMemo memo_;
    TRDprint impressora_;
    int linha_ = 0;
    // Row of the latest product printed, kept across page breaks. Body rows start at 11 or later,
    // so 0 can only mean that no product has printed.
    int ultimaLinha_ = 0;
    // Totals of the current page, not of the whole document.
    double peso_ = 0;
    double volume_ = 0;
};

void TAvulsa::Imprime() {
    std::string observacao = base::trimSpacesAndControls(memo_.Text());
    // The prefix goes only before real text; otherwise "OBS:" alone would count as an observation
    // and could force a page.
    if (!observacao.empty()) observacao = g_.prefixo + observacao;
    linha_ = g_.primeiraLinha;
    produtos_.First();
    while (!produtos_.Eof()) {
        // Tested before printing, not after: 15 products fill a guide page exactly, and only a
        // 16th opens another.
        if (Usadas() == g_.linhasProdutos) QuebraPagina();
        const auto& c = g_.colunas;
        Texto(linha_, c[0], produtos_.FieldByName("DESCRICAO").AsString(), comp17);
        const double peso = produtos_.FieldByName("PESO").AsFloat();
        const double volume = produtos_.FieldByName("VOLUME").AsFloat();
        Texto(linha_, c[1], NumeroAlinhado(peso, ",0.000", 15), comp17);
        Texto(linha_, c[2], NumeroAlinhado(volume, ",0.00", g_.larguraVolume), comp17);
        Texto(linha_, c[3], produtos_.FieldByName("NATUREZA").AsString(), comp17);
        // Added after the break test, so a product that opens a page counts in that page's foot
        // and not in the previous one.
        peso_ += peso;
        volume_ += volume;
        produtos_.Next();
        ultimaLinha_ = linha_;
        ++linha_;
    }
    // A full page with an empty memo skips this step, which avoids a page break just for the
    // asterisk line.
    if (!memo_.Lines().empty() || Usadas() < g_.linhasProdutos) {
        if (Usadas() == g_.linhasProdutos) QuebraPagina();
        // No separator at the top of a body, either because there were no products or because the
        // page has just been broken.
        if (linha_ != g_.primeiraLinha) {
            Texto(linha_, g_.colAsteriscos,
                  std::string(static_cast<std::size_t>(g_.asteriscos), '*'), normal);
            ++linha_;
        }
    }
    // No observation row left on this page: the observation goes to the next one.
    if (Usadas() >= g_.linhasObservacao && !observacao.empty()) QuebraPagina();
    // In the guide, 12 products and the asterisk line use 13 of 14 rows, leaving one for text;
    // with 13 products none is left, and a non-empty observation has already moved to a fresh
    // page.
    if (Usadas() < g_.linhasObservacao) {
        std::u32string resto = ui::utf8::decode(observacao);
        // Runs until the text is used up and the page is full. A 130-character text gives one full
        // slice, one of 4 characters plus 122 "X", then rows of 126 "X" to the limit.
        while (!resto.empty() || Usadas() < g_.linhasObservacao) {
            // Reached only with text still left, since otherwise the loop has ended; the new page
            // is then filled down to its limit too.
            if (Usadas() == g_.linhasObservacao) QuebraPagina();
            if (resto.size() < kFatia) resto.append(kFatia - resto.size(), U'X');
            // The cut comes before the encoding, so no multi-byte character is split. Trimming can
            // leave a row shorter than 126.
            Texto(linha_, g_.colAsteriscos,
                  TF_CertificadoInspecao::RemoveQuebraLinha(
                      base::trimSpacesAndControls(ui::utf8::encode(resto.substr(0, kFatia)))),
                  comp17);
            resto.erase(0, kFatia);
            ++linha_;
        }
    }
    // Closes the last page, which no QuebraPagina has closed.
    Rodape();
}

// Rodape comes first because it prints peso_ and volume_ on the page being left; "CONTINUA..."
// must also precede Novapagina to land on that page.
void TAvulsa::QuebraPagina() {
    Rodape();
    linha_ = g_.primeiraLinha;
    if (g_.continua) {
        // With no product line printed yet, on the last body row.
        const int linha =
            ultimaLinha_ > 0 ? ultimaLinha_ : g_.primeiraLinha + g_.linhasProdutos - 1;
        Texto(linha, 124, "CONTINUA...", comp17);
    }
    impressora_.Novapagina();
    peso_ = volume_ = 0;
}

void TAvulsa::Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte) {
    impressora_.ImpF(linha, coluna, texto, fonte);
}

void TAvulsa::Rodape() {
    // Read on each call, so every page's foot takes its date from the form's Hoje().
    const auto data = PassosImpressao::DataPorExtenso(f_.Hoje(), true);
    for (const ItemRodape& item : g_.rodape) {
        std::string texto;
        print::FontSet fonte = comp17;
        // There is no default case: a new Conteudo without a case here would print an empty text.
        switch (item.conteudo) {
            case Conteudo::Edit:
                texto = Edit(item.edit);
                break;
            case Conteudo::Temperatura:
                texto = Edit("Edit10") + " " + Edit("Edit11");
                break;
            case Conteudo::Peso:
                texto = NumeroAlinhado(peso_, ",0.000", 15);
                break;
            case Conteudo::Volume:
                texto = NumeroAlinhado(volume_, ",0.00", item.largura);
                break;
            case Conteudo::LacreOrigem:
                texto = Edit("Edit6") + " / " + Edit("Edit14");
                break;
            case Conteudo::Carimbo:
                texto = "CARIMBO OFICIAL";
                break;
            case Conteudo::Cidade:
                texto = empresa_.FieldByName("DESCRICAO_CIDADE").AsString();
                break;
            case Conteudo::Dia:
                texto = data.dia;
                fonte = normal;
                break;
            case Conteudo::Mes:
                texto = data.mes;
                fonte = normal;
                break;
            case Conteudo::Ano:
                // For the year, largura picks the form: 4 prints it whole, any other value drops
                // the first two characters. The text must have at least two, or substr throws.
                texto = item.largura == 4 ? data.ano : data.ano.substr(2);
                fonte = normal;
                break;
        }
        Texto(item.linha, item.coluna, texto, fonte);
    }
}

}  // namespace

// The temporary object gives each print zeroed totals and ends with the statement.
void ImprimeGuiaAvulsaKolvane(TF_CertificadoInspecao& f) {
    TAvulsa(f, guia()).Imprime();
}

void ImprimeCertificadoAvulsoKolvane(TF_CertificadoInspecao& f) {
    TAvulsa(f, certificado()).Imprime();
}

}  // namespace U_ImpressaoAvulsaKolvane
