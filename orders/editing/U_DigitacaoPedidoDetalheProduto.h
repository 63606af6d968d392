#pragma once
// TF_DigitacaoPedidoDetalheProduto: the item form ("Detalhe Itens"). It edits the current row of
// the order form's Q_Item_Pedido through the record-edit protocol; every data control is bound
// to the order form's DSQ_Item_Pedido. The rules that run when an item is posted belong to the
// order form, which reads this form through IFormularioItem while it is open.
//
// What stays true:
// - The form lives for one click of the order form's item buttons; the order form creates it,
//   runs one protocol call and frees it (F_DigitacaoPedidoDetalheProduto and the order form's
//   FormularioItem point to it only in between).
// - Gravou is set by a save under way or done and cleared by each showing and by a failed save:
//   one item is never saved twice by one showing.
// - Codes typed by the user enter a search's SQL only as numbers or as quoted literals.
// - Shipping criteria, export references and reservations are written at once by their own
//   dialogs, apart from the item's save; a dialog opened on an item being typed stores the item
//   first. The export-reference dialog lives as long as the form.
//
// The class spans files named after what they hold: this unit's .cpp (components and datasets),
// Abertura (create, show, control states, close), Entrada (product, units, quantity, weights,
// totals and stock), Gravacao (save, next item, leave), Preco (price table, price, commission,
// campaign) and Criterios (billing criterion, sales order, destination).

#include <functional>
#include <string>
#include <vector>

#include "framework/bases/C_DetailGrid5.h"
#include "orders/editing/FormularioItem.h"
#include "orders/editing/ListaDePedidos.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Lists.h"

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_DigitacaoPedidoDetalheProduto{"TF_DigitacaoPedidoDetalheProduto",
                                                                &bases::kinds::TF_DetailGrid5};
}

namespace U_DigitacaoPedidoDetalheProduto {

class TF_DigitacaoPedidoDetalheProduto : public C_DetailGrid5::TF_DetailGrid5,
                                         public U_DigitacaoPedidoDetalhe::IFormularioItem {
  public:
    TF_DigitacaoPedidoDetalheProduto();
    ~TF_DigitacaoPedidoDetalheProduto() override;
    const ui::ClassInfo& classInfo() const override;

    // ---- Form state ----
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    std::string Old_produto;
    std::string New_produto;
    double Old_quantidade = 0;
    double New_quantidade = 0;
    double quantidade_pedido = 0;
    int situacao_alteracao = 0;
    bool AlteraPreco = false;
    bool Gravou = false;
    double xPeso_ = 0;
    int MediaQuantidade_ = 0;
    double MediaPeso_ = 0;
    double Quantidade_ = 0;
    int peso_anterior = 0;
    double v_preco_tabela = 0;
    std::string vUnidadeMedida_;
    int vVisualizaCriterioFat_ = 0;
    double OldComissao = 0;

    // ---- What the order form reads (IFormularioItem) ----
    bool Visivel() const override;
    std::string LegendaMedia() const override;
    double MediaQuantidade() const override { return MediaQuantidade_; }
    double MediaPeso() const override { return MediaPeso_; }
    double Quantidade() const override { return Quantidade_; }
    double xPeso() const override { return xPeso_; }
    int vVisualizaCriterioFat() const override { return vVisualizaCriterioFat_; }
    std::string vUnidadeMedida() const override { return vUnidadeMedida_; }
    void validaTabelaPrecoItem() override;
    void VerificaExpedicao() override;
    bool ValidaPermissaoUsuario(double comissao) override;
    void FocaEditAposMensagem() override;
    void FocaControle(const std::string& nome) override;
    double EstoqueComercial(bool unidade) const override;

    // ---- Operations ----
    void Valor_Total();
    void ExibePesoMedio();
    void Estoque_Vendas(const std::string& codigoProduto);
    void NovoItemAposValor();
    void HabilitaEdicaoItem();
    void HabilitaFormaExpedicao();
    bool UsuarioLiberaFormaExpedicao();
    // Price (table, price, commission, campaign).
    double CarregaPrecoTabela(const std::string& codigoProduto);
    bool PermiteAlterarPreco(double tabela);
    bool ExisteCampanhaFifo(const std::string& codigoProduto);

    // ---- Own datasets (host connection) ----
    data::Query Q_Estoque_venda;
    data::DataSource DSQ_Estoque_venda{&Q_Estoque_venda};
    data::Query Q_Disponibilidade;
    data::DataSource DSQ_Disponibilidade{&Q_Disponibilidade};
    data::Query Q_Verifica;
    data::Query Q_Linha;
    data::Query Q_CodigoProdutoClienteAnterior;
    data::Query Q_Parametro_Funcionario;
    data::Query Q_TabelaPreco;
    data::DataSource DSQ_TabelaPreco{&Q_TabelaPreco};
    data::Query Q_Comissao;

    // ---- Handlers ----
    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormClose(ui::Component* Sender, ui::CloseAction& Action) override;
    void FormKeyPress(ui::Component* Sender, char32_t& Key) override;
    void B_NovoClick(ui::Component* Sender) override;
    void B_GravaClick(ui::Component* Sender) override;
    void B_SairClick(ui::Component* Sender) override;
    void Novo1Click(ui::Component* Sender) override;
    void Grava1Click(ui::Component* Sender) override;
    void Codigo_ProdutoExit(ui::Component* Sender);
    void B_ProdutoClick(ui::Component* Sender);
    void dbRgTipoUnidadeMedidaClick(ui::Component* Sender);
    void dbRgTipoUnidadeMedidaExit(ui::Component* Sender);
    void AdrockDBRadioGroup2Click(ui::Component* Sender);
    void QuantidadeEnter(ui::Component* Sender);
    void QuantidadeExit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void cmbTabelaPrecoCloseUp(ui::Component* Sender);
    void cmbTabelaPrecoExit(ui::Component* Sender);
    void B_CampanhaClick(ui::Component* Sender);
    void edtI_CamanhaFIFOExit(ui::Component* Sender);
    void b_DescFaturamentoClick(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void btnUnidadeClick(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void ValorFaturamentoExit(ui::Component* Sender);
    void b_OrdemVendaClick(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void chkDesativarValidacaoClick(ui::Component* Sender);
    void btnDestinoAbateClick(ui::Component* Sender);
    void dbedtDestinoAbateExit(ui::Component* Sender);

    // ---- Components ----
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabGeral = nullptr;
    ui::TabSheet* TabCriterioExpedicao = nullptr;
    ui::TabSheet* TabCriterioFaturamento = nullptr;
    ui::TabSheet* TabObservacao = nullptr;
    ui::TabSheet* TabExportacao = nullptr;
    // "Geral"
    ui::Panel* pnlTabelaPreco = nullptr;
    ui::DBLookupComboBox* cmbTabelaPreco = nullptr;
    ui::Panel* pnlProduto = nullptr;
    ui::DBEdit* Codigo_Produto = nullptr;
    ui::SpeedButton* B_Produto = nullptr;
    ui::DBText* DBTextNome = nullptr;
    ui::Panel* PnlItemPedidoCampanhaFIFO = nullptr;
    ui::DBEdit* edtI_CamanhaFIFO = nullptr;
    ui::SpeedButton* B_Campanha = nullptr;
    ui::DBText* DBTextCampanha = nullptr;
    ui::Panel* pnlProdutoCliente = nullptr;
    ui::DBEdit* edtItemPedidoCliente = nullptr;
    ui::DBEdit* edtCodigoProdutoCliente = nullptr;
    ui::Panel* pnlUnidade = nullptr;
    ui::DBRadioGroup* dbRgTipoUnidadeMedida = nullptr;
    ui::DBRadioGroup* AdrockDBRadioGroup2 = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;
    ui::DBText* DBTextUnidade = nullptr;
    ui::Panel* pnlRefaturamento = nullptr;
    ui::DBEdit* edtQtdeExpedido = nullptr;
    ui::GroupBox* gbEstoqueVirtual = nullptr;
    ui::DBText* DBTextDisponivelCaixa = nullptr;
    ui::DBText* DBTextDisponivelPeso = nullptr;
    ui::DBText* DBTextUnidadeEstoque = nullptr;
    ui::SpeedButton* btnAtualizaEstoque = nullptr;
    ui::GroupBox* gbEstoqueDisponibilidade = nullptr;
    ui::DBText* DBTextDisponivel = nullptr;
    ui::DBText* DBTextDisponivelPesoCota = nullptr;
    ui::DBText* DBTextUnidadeCota = nullptr;
    ui::SpeedButton* btnAtualizaDisponibilidade = nullptr;
    ui::Panel* pnlItemPedidoQtdeAuxiliar = nullptr;
    ui::DBEdit* DBEdit10 = nullptr;
    ui::DBText* DBTextUnidadeProduto = nullptr;
    ui::Panel* pnlValores = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;
    ui::Label* lbDesconto = nullptr;
    ui::DBEdit* DBEdit5 = nullptr;
    ui::Label* lbComissao = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::Label* lbPercentualComissao = nullptr;
    ui::Label* lb_descricao_preco = nullptr;
    ui::DBText* DBTextValorTotal = nullptr;
    ui::DBText* DBTextTotalPedido = nullptr;
    ui::Label* lbDescMedia = nullptr;
    ui::Label* lbMedia = nullptr;
    // "Critério Expedição"
    ui::DBCheckBox* chkPermiteCarregarProducaoDia = nullptr;
    ui::Panel* pnlDesativarValidacaoOrdemVenda = nullptr;
    ui::DBCheckBox* chkDesativarValidacao = nullptr;
    ui::Label* lbOrdemVenda = nullptr;
    ui::DBEdit* DBEdit9 = nullptr;
    ui::SpeedButton* b_OrdemVenda = nullptr;
    ui::DBText* DBTextOrdemVenda = nullptr;
    ui::Label* lbDestinoAbate = nullptr;
    ui::DBEdit* dbedtDestinoAbate = nullptr;
    ui::SpeedButton* btnDestinoAbate = nullptr;
    ui::DBText* DBTextDestinoAbate = nullptr;
    ui::GroupBox* gbCriterioExpedicao = nullptr;
    ui::SpeedButton* btnIncluirCriterio = nullptr;
    ui::SpeedButton* btnAlterarCriterio = nullptr;
    ui::SpeedButton* btnExcluirCriterio = nullptr;
    ui::GroupBox* gbReservas = nullptr;
    // "Critério Faturamento"
    ui::DBEdit* DBEdit4 = nullptr;
    ui::SpeedButton* b_DescFaturamento = nullptr;
    ui::DBText* DBTextProdutoFaturamento = nullptr;
    ui::DBEdit* DBEdit6 = nullptr;
    ui::SpeedButton* btnUnidade = nullptr;
    ui::DBText* DBTextUnidadeFaturamento = nullptr;
    ui::DBEdit* DBEdit7 = nullptr;
    ui::DBEdit* DBEdit8 = nullptr;
    ui::DBText* DBTextTotalFaturamento = nullptr;
    // "Observação"
    ui::DBMemo* DBMemoObservacao = nullptr;
    // "Exportação"
    ui::Panel* pnlBotoesNotaExportacao = nullptr;

  public:
    // The user changed the item since the showing prepared it: leaving asks whether to save it.
    bool ItemDigitado() const;

  private:
    std::vector<std::string> ValoresDoItem() const;
    std::vector<std::string> itemAoAbrir_;

    void MontaDatasets();
    void MontaFormulario();
    void MontaGeral();
    void MontaValores();
    // The designed size: the "Geral" tab's item panels beside the values column.
    static constexpr int kLarguraFormulario = 800;
    static constexpr int kAlturaFormulario = 540;
    static constexpr int kLarguraValores = 250;
    static constexpr int kLarguraDados = kLarguraFormulario - 16 - 8 - kLarguraValores;
    void MontaCriterios();
    void LigaEventos();
    // The steps of each showing, in order (FormShow).
    void AlmoxarifadoPadrao();
    void DisponibilidadeAoAbrir(bool inserindo);
    void UnidadeNosValoresDoRadio(bool inserindo);
    // Control states by the order's state: the item of a closed or derived order is read-only; that
    // of a re-invoicing order keeps its product and units.
    void EstadoPorPedido();
    void ComissaoAoAbrir(bool inserindo);
    void AbasDoFuncionario();
    void AbaCriterioFaturamento();
    void EstoqueAoAbrir(bool inserindo);
    void ProdutoEUnidadesEditaveis(bool inserindo);
    void CriteriosDoItemExpedido();
    void PaineisDoPedido();
    void ItemDeCampanha();
    // The steps of the product's exit, in order (Codigo_ProdutoExit); `produto` is the product
    // typed (Q_ProdutoItem). A refusal shows its message, focuses the product and aborts.
    void ProdutoNaTabelaDoItem(const std::string& codigo);
    void UnidadeEFormaDoProdutoNovo(data::Query& produto);
    void LinhaLiberadaAoAgente(data::Query& produto);
    void CriteriosDoProdutoTrocado(data::Query& produto, const std::string& codigo);
    void MaterialDesbloqueado(data::Query& produto);
    void DescontoPelaLinha(data::Query& produto);
    void LinhaDoProduto(const std::string& codigo);
    void DisponibilidadeDoProduto(data::Query& produto);
    void PrecoDoProduto(data::Query& produto, const std::string& codigo);
    void CodigoProdutoClienteAnterior(const std::string& codigo);
    // Whether the order is made against a return invoice: its products must be that invoice's
    // materials.
    bool NotaDevolucao() const;
    // The weights the average shown is made of (ExibePesoMedio).
    struct PesosDoItem {
        double expedido = 0;            // weight shipped
        double quantidadeExpedida = 0;  // units shipped
        double liquido = 0;             // the product's net weight
        double quantidade = 0;          // the item's quantity
        bool unidadeKg = false;         // the product is sold by the kilo
        bool quilos = false;            // the item is typed in kilos
    };
    PesosDoItem LePesosDoItem();
    // A shipped item's average comes from what was shipped.
    void ExibeMediaDoExpedido(const PesosDoItem& pesos);
    // The average weight of one unit: the product's net weight or the warehouse's average.
    double PesoMedioDoProduto(const PesosDoItem& pesos);
    void ExibeMedia(const PesosDoItem& pesos, double peso);
    void ExibeComissao();
    void CarregaComissao();
    // The order's commission settings reopened: whether the item's commission may change and the
    // user may see it.
    bool ComissaoEditavel();
    // The default commission of the item's product on the item's table.
    double ComissaoPadrao();
    void OfereceCampanha();
    void TabelaPrecoItem();
    // Takes the table the price-table combo shows when it differs from the item's: the product
    // and its name are cleared. Returns whether it did.
    bool TrocaTabelaPrecoItem();
    void ReabreDisponibilidade();
    bool PrecoDigitado() const;
    bool Inserindo() const;
    bool EmEdicao() const;
    // The order form's item and the list's order row.
    data::Field& Item(const char* nome) const;
    data::Field& Pedido(const char* nome) const;
    // The order list that created the order form.
    U_DigitacaoPedidoDetalhe::IListaDePedidos& Lista() const;

    // ---- Shipping criteria, indirect export and reservations of the item ----
  public:
    data::Query Q_CriterioExpedicao;
    data::UpdateSql Upd_CriterioExpedicao;
    data::DataSource DS_CriterioExpedicao{&Q_CriterioExpedicao};
    ui::Label* lbCriterio = nullptr;
    ui::RadioButton* RBDataProducao = nullptr;
    ui::RadioButton* RbDataValidade = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    void AbreCriterioExpedicao();
    // The radio buttons follow the stored criteria; with none the user chooses.
    void ConfiguraCriterioData();
    void ExibeColunasCriterio();
    void btnIncluirCriterioClick(ui::Component* Sender);
    void btnAlterarCriterioClick(ui::Component* Sender);
    void btnExcluirCriterioClick(ui::Component* Sender);
    data::Query Q_ReservaPallet;
    data::DataSource DS_ReservaPallet{&Q_ReservaPallet};
    data::Query Q_ReservaCaixa;
    data::DataSource DS_ReservaCaixa{&Q_ReservaCaixa};
    data::Query Q_Reserva;
    ui::Label* lbTotalItemValor = nullptr;
    ui::Label* lbFaltamValor = nullptr;
    ui::DBGrid* grdReservaPallet = nullptr;
    ui::SpeedButton* btnReservaPallet = nullptr;
    ui::SpeedButton* btnExcluiReservaPallet = nullptr;
    ui::DBGrid* grdReservaCaixa = nullptr;
    ui::SpeedButton* btnReservaCaixa = nullptr;
    ui::SpeedButton* btnExcluiReservaCaixa = nullptr;
    // Reopens the item's reservations and shows the item's total and what it still lacks.
    void AtualizaDadosReserva();
    // The item's reserved quantity as last read (Q_Reserva).
    double TotalReservado();
    data::Query Q_ItemPedidoExportacao;
    data::UpdateSql Upd_ItemPedidoExportacao;
    data::DataSource DS_ItemPedidoExportacao{&Q_ItemPedidoExportacao};
    ui::Label* lblpesoexpr = nullptr;
    ui::Label* lblQuantExpt = nullptr;
    ui::DBEdit* edtDrawnback = nullptr;
    ui::GroupBox* GroupBoxExp = nullptr;
    ui::Grid* cxGridExportacao = nullptr;
    ui::GridTableView* cxGridExportacaoView = nullptr;
    ui::SpeedButton* btnincluiNEEXP = nullptr;
    ui::SpeedButton* btnAlteraItemExp = nullptr;
    ui::SpeedButton* btnexcluiItemExp = nullptr;
    // The tab and its note group are shown: the item is sold for indirect export.
    bool vExportacaoIndireta = false;
    void HabilitaAbaExportacao();
    // Refuses leaving or saving an indirect-export item of an open order while the quantities
    // its notes export differ from the item's (in kilos, at 3 decimals).
    void validaQuantidadeExpIndireta();
    void FormActivate(ui::Component* Sender) override;
    void FormDestroy(ui::Component* Sender);

  private:
    void MontaCriteriosExpedicao();
    bool CriterioPorData() const;
    void RecusaCriterioAutomatico(const char* acao);
    void ComDialogoCriterio(
        const std::function<void(U_DigitacaoPedidoDetalheProdutoCriterioExpedicao::
                                     TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao&)>& acao);
    // An item being typed is stored first, so that what its dialogs write points at a stored
    // item; it goes back into edit.
    void GravaItemAntesDoDialogo();
    // The item's quantity in units of composition (Q_Peso).
    double QuantidadeComposicao();
    void Q_CriterioExpedicaoBeforePost(data::Dataset& d);
    void CriterioDentroDoPedido(data::Dataset& d);
    void MontaReservas();
    template <class Dialogo>
    void AbreReserva(const char* nome, Dialogo*& variavel);
    void ExcluiReserva(data::Query& reservas, const char* pergunta, const char* sql,
                       const char* chave);
    void MontaExportacao();
    void CriaDialogoExportacao();
    void ReabreReferencias();
    void ComReferencia(
        const std::function<void(U_DigitacaoPedidoDetalheProdutoExportacao::
                                     TF_DigitacaoPedidoDetalheProdutoExportacao&)>& acao);
    void ReferenciaCompleta(data::Dataset& d);
    // The stored item's average weight, else its product's net weight; 0 without a stored item.
    double PesoMedioGravado();
    void QuantidadeDaAbaExportacao();
    bool ItemEmQuilos() const;
};

// The item form while the order form has one open; null otherwise.
extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;

// A text as an SQL literal: quoted, with its quotes doubled.
std::string Literal(const std::string& texto);

}  // namespace U_DigitacaoPedidoDetalheProduto
