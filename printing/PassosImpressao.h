#pragma once
// The steps the guide and certificate layouts share: the edible check, the document kind, the
// stamping of the printed orders' entry lots, the edit-or-column rule, number and date texts.
// They run on the host's session (queries on Data_Base) while the host's print job is open;
// database errors propagate unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Consultas.h"
#include "printing/FormularioCertificado.h"

namespace PassosImpressao {

using FormularioCertificado::TEdit;
using FormularioCertificado::TF_CertificadoInspecao;

// The message the user sees before a print with no product is aborted.
inline constexpr const char* kSemProdutos = "Não há produtos para imprimir!";

enum class Abrangencia {
    PorSelecao,  // every order of the print (key 0 of the key table)
    PorPedido,   // the order of the report row current now
};

// 1 when the print's products are edible. Edible comes first, so a selection of both kinds
// always gives 1. With no product: the error box kSemProdutos (OK), then ui::Abort.
// `etiqueta` is the layout's program tag, put right after SELECT.
int VerificaComestivel(TF_CertificadoInspecao& f, Abrangencia abrangencia,
                       std::string_view etiqueta);
// Its statement; the first line reads "SELECT <etiqueta> DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL
// ".
std::string SqlVerificaComestivel(Abrangencia abrangencia, std::string_view etiqueta);

// "G" when the document kind stands on item 0 ("Guia de Trânsito"), else "C".
std::string TipoDocumento(TF_CertificadoInspecao& f);

enum class Carimbo {
    PorSelecao,  // every order of the print
    PorLinha,    // the order and product of the current report row
};

// Stamps the entry lots of the company's own plant (the company's SIF) of the printed orders
// with the document kind and number, through one block. Commits nothing. `etiqueta` is put
// right after the cursor's SELECT, `etiquetaAtualizacao` right after its UPDATE.
void CarimbaLotes(TF_CertificadoInspecao& f, Carimbo carimbo, std::string_view tipoDocumento,
                  std::int64_t numeroDocumento, std::string_view etiqueta = {},
                  std::string_view etiquetaAtualizacao = {});
// The stamping block prepared once for many runs (a layout that stamps every report row).
class TCarimboLotes {
  public:
    TCarimboLotes(Carimbo carimbo, std::string_view etiqueta, std::string_view etiquetaAtualizacao);
    ~TCarimboLotes();
    TCarimboLotes(const TCarimboLotes&) = delete;
    TCarimboLotes& operator=(const TCarimboLotes&) = delete;
    // Stamps with the current report row's order and product (PorLinha) or key 0's orders.
    void Executa(TF_CertificadoInspecao& f, std::string_view tipoDocumento,
                 std::int64_t numeroDocumento);

  private:
    Carimbo carimbo_;
    std::string sql_;
    framework::Consultas consultas_;
};
// Its block; the cursor line reads "FOR REG IN (SELECT <etiqueta> LE.ID_LOTE_ENTRADA", the update
// line "   UPDATE <etiquetaAtualizacao> QUARN_PCP.LOTE_ENTRADA".
std::string SqlCarimbaLotes(Carimbo carimbo, std::string_view etiqueta,
                            std::string_view etiquetaAtualizacao);

enum class Variante {
    Simples,        // the edit when its text is not empty
    Aparado,        // the edit (as typed) when its text without blanks and control characters
                    // at either end is not empty (a memo holding only a line break is empty)
    Desdobramento,  // the edit, whatever it holds, while CheckBox2 is ticked
};

// The edit's text or, by the variant's rule, the value of the report column.
std::string TextoOuCampo(TF_CertificadoInspecao& f, const TEdit& edit, std::string_view campo,
                         Variante variante);
// The same rule with the report value already read.
std::string TextoOuValor(TF_CertificadoInspecao& f, const TEdit& edit, const std::string& valor,
                         Variante variante);

// The value formatted with the mask (library settings: "1.234,500"), right-aligned by blanks
// on the left to the width; a longer text is whole.
std::string NumeroAlinhado(double valor, std::string_view mascara, int largura);

struct DataExtenso {
    std::string dia;  // "DD"
    std::string mes;  // "Março"
    std::string ano;  // "YYYY" or "YY"
};
DataExtenso DataPorExtenso(double data, bool anoComQuatroDigitos);

// The time part of a date-time edit as "hh:nn:ss".
std::string HoraTexto(double valor);

// The plant numbers of Q_SIF: closes and re-opens it, then prints each SIF from its first row on
// at `coluna` + 5·k, each preceded by `separador`.
void ImprimeNumerosSIF(TF_CertificadoInspecao& f, int linha, int coluna,
                       std::string_view separador);

// An observation cut for two print lines: none for a blank text; line 1 the first 82 characters
// trimmed, line 2 the next 82 trimmed when not empty; line breaks made blanks; the rest dropped.
std::vector<std::string> ObservacaoDuasLinhas(const std::string& texto);

}  // namespace PassosImpressao
