#pragma once
// The paged body of the short guides and certificates: product rows in a fixed body area, the
// observation, asterisk lines up to the end of the body, and a data block closing every page
// (with "CONTINUA..." on a page another follows). A layout is a profile: geometry, product
// columns, observation, capture rule and its data block as a table of items; a few hooks carry
// what one layout alone does.

#include <string>
#include <vector>

#include "platform/print/TextPrinter.h"
#include "printing/FormularioCertificado.h"

namespace CorpoPaginado {

using FormularioCertificado::TF_CertificadoInspecao;

// What a data-block position prints.
enum class Item {
    Notas,                     // edit_notas, else NOTAS
    Serie,                     // edSerie
    PesoTotal,                 // page weight, ",0.000", width 15
    QuantidadeTotal,           // page quantity, ",0.000", width 9
    QuantidadeTotalDuasCasas,  // page quantity, ",0.00", width 9
    Temperatura,               // edGrau1 + " " + edGrau2
    PontoEmbarque,             // split edtPontoEmbarque / PONTO_EMBARQUE
    Marca,                     // split edtMarca / MARCA
    MarcaDigitada,             // edtMarca
    MarcaRelatorio,            // MARCA
    Origem,       // split edtEstabelecimentoOrigem / ESTABELECIMENTO_ORIGEM or MARCA - S.I.F SIF
    Placas,       // "RODOVIARIO - " + PLACA_VEICULO
    HoraLacre,    // AdrockDateTimeEdit3 as hh:nn:ss
    NumeroLacre,  // NUMERO_LACRE
    Remetente,    // split edtRemetente / the layout's sender
    Embarcador,   // split edtEmbarcador / the layout's shipper
    EmbarcadorCapturado,           // the layout's shipper
    EmbarcadorDaLinha,             // split edtEmbarcador / EMBARCADOR of the current row
    Consignatario,                 // edit_consignatario, else DIVERSOS, else the captured one
    ConsignatarioCorte34,          // the same, every form cut to 34 characters
    ConsignatarioDigitadoCorte34,  // edit_consignatario cut to 34, else DIVERSOS, else the captured
                                   // one whole
    Destino,                       // edit_destino, else DIVERSOS, else DESTINO of the current row
    Vias,                          // edVias as "00"
    MeioTransporte,                // MEIO_TRANSPORTE
    CidadeEmpresa30,               // CIDADE of Q_Empresa + ",", left-padded to 30
    CidadeRelatorio24,             // CIDADE of the current row, left-padded to 24
    CidadeRelatorioVirgula24,      // CIDADE of the current row + ",", left-padded to 24
    Dia,
    Mes,
    AnoCurto,
    AnoLongo,  // the layout date
    Texto,     // a fixed text
};

enum class Quando {
    Sempre,
    HoraNaoZero,    // the seal time is not zero
    ViasPositivas,  // edVias is greater than 0
    ComCheckBox2,
    SemCheckBox2,
    OrigemPorMetodo,  // CheckBox2 ticked, or a billing method other than "METODO_C"
};

struct ItemBloco {
    int linha = 0;
    int coluna = 0;
    Item item = Item::Texto;
    Quando quando = Quando::Sempre;
    print::FontSet fonte = print::comp17;
    const char* texto = "";
};

enum class Observacao {
    TresPartes,           // edObsGeral, Memo1, DBMemo1 with nothing between
    TresPartesComBranco,  // the same, each separated by one blank
    SoMemo,               // Memo1 alone
};

enum class Captura {
    Pelquin,   // CONSIGNATARIO and DESTINO of the first row; sender and shipper of the current row;
               // today
    Completa,  // trimmed edits over the first row's consignee, sender, shipper; DESTINO; issue date
               // or today
    Corte34,   // Completa, the consignee cut to 34 characters
};

struct Perfil {
    const char* etiquetaComestivel = nullptr;  // the edible check's tag; none: no check
    const char* etiquetaCarimbo = "";          // the stamping select's tag
    int primeiraLinha = 0;                     // F
    int linhasPagina = 0;                      // N: rows of the observation and asterisk part
    int linhasProdutos = 0;                    // rows of products a page; 0: N
    int colunaInicial = 0;                     // C, added to every column of the profile
    int desvio = 0;                            // S, added to the number columns
    int colDescricao = 0, colPeso = 0, colQuantidade = 0, larguraQuantidade = 9, colEmbalagem = 0;
    Observacao observacao = Observacao::TresPartes;
    int larguraObservacao = 0;
    int linhaContinua = 0;  // 0: the current row
    int colContinua = 0;
    Captura captura = Captura::Completa;
    std::vector<ItemBloco> bloco;
    int desvioBloco = 0;  // added to every row of the block
};

// One print of a paged layout.
class TCorpoPaginado {
  public:
    TCorpoPaginado(TF_CertificadoInspecao& f, Perfil perfil);
    virtual ~TCorpoPaginado() = default;

    void Imprime();

  protected:
    // Hooks. The edible mark can change the profile before anything prints.
    virtual void Configura(int /*marcaComestivel*/) {}
    // After a product line, before the report moves on (Dravena's production line).
    virtual void AposLinhaProduto() {}
    // The page break; `naObservacao` after the product loop.
    virtual void QuebraPagina(bool naObservacao);
    virtual void ImprimeDados();

    bool PaginaCheia(bool produtos) const;
    void NovaPagina();
    void ImprimeItem(const ItemBloco& item);
    std::string TextoItem(const ItemBloco& item);
    std::string Origem();
    std::string DigitadoOuDiversos(const FormularioCertificado::TEdit& edit,
                                   const std::string& valor, int corteDigitado);
    void ImprimeLinha(int linha, int coluna, const std::string& texto,
                      print::FontSet fonte = print::comp17);
    std::string MontaObservacao();
    void ImprimeProdutos();
    void ImprimeObservacaoEAsteriscos();

    TF_CertificadoInspecao& f_;
    Perfil p_;
    int linha_ = 0;
    int ultimaLinha_ = 0;
    double pesoPagina_ = 0;
    double quantidadePagina_ = 0;
    std::string consignatario_, destino_, remetente_, embarcador_;
    bool capturouRemetente_ = false;
    double dataLayout_ = 0;
};

// The profile most short layouts start from: products from row `f`, `n` a page, in the columns
// given (quantity 9 wide), the observation as `observacao` in lines of `largura`, and
// "CONTINUA..." on row `linhaContinua` at column 125.
Perfil PerfilComum(int f, int n, int descricao, int peso, int quantidade, int embalagem,
                   Observacao observacao, int largura, int linhaContinua);
// Day, month and year of the layout's date on `linha`, in the plain font.
std::vector<ItemBloco> DatasEm(int linha, int dia, int mes, int ano, bool anoLongo = false);
void Junta(std::vector<ItemBloco>& bloco, const std::vector<ItemBloco>& mais);

}  // namespace CorpoPaginado
