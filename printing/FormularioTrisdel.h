#pragma once
// The course of the Trisdel form family on RDprint2 (the Trisdel, TrisdelNorte and Kolvane
// layouts): certificates with products on rows 11 to 22 and the foot on rows 24 to 34, guides
// with products on rows 12 to 26 and the foot on rows 27 to 39, the observation as slices of
// 126 characters.

#include <string>
#include <vector>

#include "printing/BlocoDados.h"
#include "printing/CursoPaginado.h"
#include "printing/FormularioCertificado.h"

namespace FormularioTrisdel {

using BlocoDados::Item;
using CursoPaginado::ColunaProduto;
using FormularioCertificado::TF_CertificadoInspecao;

inline constexpr std::size_t kFatia = 126;

std::u32string caracteres(const std::string& texto);
std::string utf8(const std::u32string& texto);
// A slice of the observation as it prints: trimmed, line breaks made blanks.
std::string linhaObservacao(const std::u32string& pedaco);
// An observation buffer: a line of asterisks, "Obs:" and the text.
std::u32string bufferObservacao(const std::string& texto);
// How many lines of 126 characters the buffer takes.
int linhasDoBuffer(const std::u32string& buffer);
// The invoice number as the foot prints it: without decimals when whole.
std::string textoNota(double nota);

struct Geometria {
    int primeiraLinha = 11;
    int linhasPagina = 12;
    std::vector<ColunaProduto> produto;
    bool quebraPorNota = false;
    enum class Continua { Nenhum, NaUltimaLinha, Linha23 } continua = Continua::Nenhum;
};

// The certificates' form: products from row 11, twelve to a page.
Geometria geometriaCertificado();
// The guides' form: products from row 12, fifteen to a page.
Geometria geometriaGuia();

// The course of the family on RDprint2: product lines page by page, a new page for every
// invoice where the layout asks for it, the foot on every page; the layout adds what follows
// a product line and what ends the print.
class TFormulario {
  public:
    TFormulario(TF_CertificadoInspecao& f, Geometria g)
        : f_(f), g_(std::move(g)), impressora_(f.Form(), "RDprint2") {
        contexto_.impressora = "RDprint2";
        contexto_.colunaInicial = false;
        contexto_.data = f.Hoje();
    }
    virtual ~TFormulario() = default;
    void Imprime();

  protected:
    // After a product line, before the report moves on.
    virtual void AposLinha() {}
    // After the last product line, before the final foot.
    virtual void Fim() = 0;
    virtual std::vector<Item> ItensBloco() const = 0;

    bool PaginaCheia() const { return linha_ - g_.primeiraLinha >= g_.linhasPagina; }
    int Usadas() const { return linha_ - g_.primeiraLinha; }

    void Bloco(const std::string& nota);

    // The foot, "CONTINUA..." where the layout has it, a new page.
    void QuebraPagina();
    void NovaPagina();
    void Texto(int linha, int coluna, const std::string& texto, print::FontSet fonte);
    void Asteriscos(int quantidade, int coluna, print::FontSet fonte);

    // The consignee of the report's first row.
    void ConsignatarioDaPrimeiraLinha();
    void RemetenteEEmbarcador(bool comEdicoes);

    // The asterisk line that opens the observation, while the page has room or the memo has
    // lines; not on a page's first row.
    void AsteriscosAntesDoMemo(int quantidade, int coluna);

    // One line of an observation buffer, filled with "X" to 126 characters.
    void LinhaDoBuffer(std::u32string& buffer, int coluna);

    // The certificates' close: the asterisk line while the page has room or the memo has
    // lines, then up to three slices of 126 characters of the memo's text.
    void AsteriscosEObservacaoDoMemo();

    TF_CertificadoInspecao& f_;
    Geometria g_;
    FormularioCertificado::TRDprint impressora_;
    BlocoDados::Contexto contexto_;
    int linha_ = 0;
    int ultimaLinha_ = 0;
    int linhasNota_ = 0;
    double nota_ = 0;
    double peso_ = 0;
    double quantidade_ = 0;
};

}  // namespace FormularioTrisdel
