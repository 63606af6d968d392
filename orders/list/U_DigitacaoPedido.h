#pragma once
// TF_DigitacaoPedido: the sales-order list ("Digitação Pedido Venda"). One company's orders of a
// period, filtered by the user's rights (in the query), by a search field and by situation. Its
// MainTable is the order header that the order form edits; the list hands itself to the order
// form as its IListaDePedidos (MainTable, Q_Parametros, Q_Empresa, Q_Observacoes and the settings
// kept in its public fields).
//
// What stays true:
// - Every search starts from MainTableOriginal (the SQL as created): conditions put at the
//   markers by one search never reach the next. The search value is always the bound parameter
//   VALOR_PESQUISA; the statement text holds only this program's own words.
// - Until the first search every parameter of MainTable is bound to null, so the list is empty.
// - The situation boxes and " &Todas Situações " agree: the latter is ticked exactly when all
//   eight are, and setting one box from the other never runs the other's handler.
// - F_DigitacaoPedido holds the one list there is; it is cleared when that list is destroyed.
//
// New orders and changes open the order form (orders/editing). Every insert and save of a header
// runs the list's MainTable events, whatever screen triggered them: the insert defaults, the
// header checks (one function per check, in their fixed order; the first refusal shows its box
// and aborts the post) and the delivery window after the post (U_DigitacaoPedidoCabecalho.cpp
// and U_DigitacaoPedidoVerificacoes.cpp). The grid, its marks and items, and the list's commands
// (load list, print, cancellation, move, stock balance) have files of their own, named in the
// header's blocks below. The load-list screens and the page layouts of the print screen are
// not carried: each raises the "não está disponível" error of orders::Indisponivel, naming
// itself.

#include <set>
#include <span>
#include <string>
#include <unordered_map>

#include "framework/bases/C_EntryGrid5.h"
#include "integration/U_SEFAZ.h"
#include "orders/editing/ListaDePedidos.h"
#include "orders/list/AbreTelaRomaneio.h"
#include "orders/list/CabecalhoPedido.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Lists.h"

namespace U_DigitacaoPedidoDetalhe {
class TF_DigitacaoPedidoDetalhe;
}
namespace U_DigitacaoPedidoParametroRelatorio {
class TF_DigitacaoPedidoParametroRelatorio;
}

namespace orders::kinds {
inline constexpr ui::ClassInfo TF_DigitacaoPedido{"TF_DigitacaoPedido",
                                                  &bases::kinds::TF_EntryGrid5};
}

namespace U_DigitacaoPedido {

// The route-planner link of an order (cancellation).
struct TRetornoPedido {
    int idRoteirizador = 0;
    int idRoteirizadorPedido = 0;
};

// Index of the search fields in ComboCampo.
enum Campo {
    cpNumeroPedido = 0,
    cpCategoria,
    cpRomaneio,
    cpCliente,
    cpCnpjCliente,
    cpEquipeVenda,
    cpRegiaoVenda
};
// Index of the periods in ComboPeriodo.
enum Periodo {
    prHoje = 0,
    prOntem,
    prEstaSemana,
    prSemanaPassada,
    prEsteMes,
    prMesPassado,
    prPersonalizado
};

class TF_DigitacaoPedido : public C_EntryGrid5::TF_EntryGrid5,
                           public U_DigitacaoPedidoDetalhe::IListaDePedidos {
  public:
    TF_DigitacaoPedido();
    ~TF_DigitacaoPedido() override;
    const ui::ClassInfo& classInfo() const override;

    // ---- Public fields ----
    bool novo = false;
    bool altera = false;
    double codigo_agente = 0;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    int vGerarRomaneioPedido = 0;
    std::string origem;
    // Set by whoever opens the list as "BO": the return bulletin being re-invoiced. Not owned.
    U_DigitacaoPedidoDetalhe::IContextoBoletim* contextoBoletim = nullptr;
    std::string MainTableOriginal;
    std::string usuarioInclusaoRomaneio;
    data::DateTime dataInclusaoRomaneio;
    bool validarGravacaoPedido = false;
    std::string vCalculoFaturamento;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool ChamadaTelaDetalhe = false;
    // The list's own taxpayer-registry consult, created with the list and freed with it; the
    // header checks consult SEFAZ through it.
    U_SEFAZ::TF_SEFAZ* FSEFAZ = nullptr;

    // ---- Datasets ----
    data::Query Q_Empresa;
    data::DataSource DS_Empresa{&Q_Empresa};
    data::Query Q_Parametros;
    data::Query Q_VerificaPermissao;
    data::Query Q_Funcionario;
    data::Query Q_Observacoes;
    data::UpdateSql UPD_Observacoes;
    data::DataSource DS_Observacoes{&Q_Observacoes};
    data::Query Q_AcordoComercial;
    data::Query Q_EspecieCobranca;
    data::Query Q_ItemPedido;
    data::DataSource DS_ItemPedido{&Q_ItemPedido};
    data::Query Q_Nota_Saida;
    data::Query Q_VerificaBoletimOcorrencia;

    // ---- What the order form reads and sets of the list ----
    data::Query& ConsultaPedidos() override { return MainTable; }
    data::DataSource& FontePedidos() override { return DS_MainTable; }
    data::Query& ConsultaEmpresa() override { return Q_Empresa; }
    data::DataSource& FonteEmpresa() override { return DS_Empresa; }
    data::Query& ConsultaParametros() override { return Q_Parametros; }
    data::Query& ConsultaObservacoes() override { return Q_Observacoes; }
    data::DataSource& FonteObservacoes() override { return DS_Observacoes; }
    const std::string& Origem() const override { return origem; }
    U_DigitacaoPedidoDetalhe::IContextoBoletim* ContextoBoletim() const override {
        return contextoBoletim;
    }
    int GerarRomaneioPedido() const override { return vGerarRomaneioPedido; }
    bool ProcessoSimplificadoExpedicao() const override {
        return ProcessoSimplificadoExpedicaoManual;
    }
    bool QtdeNegociadaMixProduto() const override { return vExibirQtdeNegociadaMixProduto; }
    bool QtdeNegociadaPorItem() const override { return vQtdeNegociadaPorItem; }
    void DefineQtdeNegociada(bool mixProduto, bool porItem) override {
        vExibirQtdeNegociadaMixProduto = mixProduto;
        vQtdeNegociadaPorItem = porItem;
    }
    void MarcaNovo(bool pedidoNovo) override { novo = pedidoNovo; }
    void MarcaAlteracao(bool alteracao) override { altera = alteracao; }

    // ---- Public operations ----
    // Reopens Q_VerificaPermissao for UsuarioAtual.
    void BuscaPermissaoUsuario();
    // The typed team code (trimmed; "" when none) when the field is "Equipe de Venda", else "0".
    std::string EqpVenda();
    // The typed region (trimmed) when the field is "Região de Venda" and a value is typed, else
    // "0".
    std::string RegVenda();
    // The key of the company chosen in ComboEmpresa; null when none.
    data::Variant EmpresaSelecionada() const;
    // Chooses the company of `codigo` in ComboEmpresa as code does (no event); Q_Empresa follows.
    void SelecionaEmpresa(const data::Variant& codigo);
    // ---- The load lists' checks (U_DigitacaoPedidoRomaneioValidacoes.cpp) ----
    // The release's freight gate: true unless the company asks for one freight modality per
    // load list (VALIDAR_TIPO_FRETE_ROMANEIO) and the list's orders mix modalities (a null one
    // counts as its own); then the warning box and false.
    bool ValidaTipoFretePedidoRomaneio(double romaneio);
    // Whether an order of `codigoCliente` may join a load list of `codigoEmpresa`. A customer
    // without debts that bar loading: true. Otherwise the user is asked and a supervisor holding
    // PERMITE_CLIENTE_DEV_ROMANEIO must consent. On true, usuarioInclusaoRomaneio and
    // dataInclusaoRomaneio say who let the order in (the session user, or the one who
    // consented) and when (the server's time).
    bool validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente);
    void ConsultaClienteNotaRemessaSituacaoSEFAZ() override;
    bool VisualizaTodasAsRegioes() override;

    // ---- List commands ----
    // The load-list command (U_DigitacaoPedidoRomaneio.cpp): the user's right to make load
    // lists from this screen; the orders the grid shows put under key 2 (true when any was);
    // the screen the sales parameters choose.
    bool PermiteGerarRomaneio();
    bool EntregaPedidosMostrados();
    TelaRomaneio TelaDeRomaneio() const;
    // The SEQUENCIAL_PEDIDO of each row the order view shows, in its order (read by value).
    std::vector<data::Variant> PedidosMostrados() const;
    ui::GridColumn* view_PedidoSEQUENCIAL_PEDIDO = nullptr;

    // ---- Order grid, marks and items (U_DigitacaoPedidoGrade.cpp) ----
    // Marks are the orders' SEQUENCIAL_PEDIDO kept by the list, outside MainTable: marking
    // never edits or posts a row; every opening of MainTable clears them.
    void MainTableAfterOpen(data::Dataset& DataSet) override;
    // Marks (1) or unmarks (0) the orders of the rows the order view shows.
    void MarcaSelecao(int valor);
    // Inverts the mark of each order the order view shows (an order listed twice once).
    void InverteMarcacao();
    // The rows the order view shows whose "Imprime" reads 1.
    int ContaSelecionados() const;
    bool Marcado(double pedido) const;
    double PedidoDaLinha(int linha) const;
    ui::CellStyle view_PedidoCustomDrawCell(int linha);
    void view_PedidoFocusedRecordChanged();
    // Reads the user's rights again when another order took the focus.
    void LeDireitosDoPedidoFocado();
    // The order focused when the focus handler last read the rights.
    data::Variant pedidoDosDireitos_;
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void b_ExpandirClick(ui::Component* Sender);
    void b_RetrairClick(ui::Component* Sender);
    void btnExportaExcelClick(ui::Component* Sender);
    ui::GridColumn* view_PedidoSELECIONA = nullptr;
    ui::GridTableView* view_ItemPedido = nullptr;
    ui::GridLevel* lvl_ItemPedido = nullptr;
    ui::Panel* pnGrade = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::SpeedButton* b_Expandir = nullptr;
    ui::SpeedButton* b_Retrair = nullptr;
    ui::SpeedButton* btnExportaExcel = nullptr;

    // ---- Cancellation (U_DigitacaoPedidoCancelaPedido.cpp) ----
    // The motive dialog for the order, after the route planner's question; false when the user
    // answered No to it (the list is then not reopened).
    bool Cancela_Pedido(double pedido);
    TRetornoPedido verificaPedidoTemRoteirizador(int empresa, int pedido);
    // MainTable closed and opened again on the same order (else the same row number).
    void ReabreMantendoPosicao();

    // ---- Move (U_DigitacaoPedidoComandos.cpp) ----
    // The warning that refuses moving the current order; empty when it may move.
    std::string RecusaMover() const;

    // ---- Printing (U_DigitacaoPedidoImpressao.cpp) ----
    // Key 2 := the marked orders the view shows (each once), else `atual`.
    void EntregaPedidosParaImpressao(double atual);
    // The print screen's company, model and order query's parameters.
    void PreparaImpressao(
        U_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio& tela);
    ui::MenuItem* Estoque1 = nullptr;

    // ---- Handlers ----
    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormDestroy(ui::Component* Sender) override;
    void B_LocalizaClick(ui::Component* Sender) override;
    void B_AlteraClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void B_CarregamentoClick(ui::Component* Sender);
    void B_Pesquisa_PrincipalClick(ui::Component* Sender);
    void B_MoverPedidoClick(ui::Component* Sender);
    void ComboEmpresaCloseUp(ui::Component* Sender);
    void ComboCampoCloseUp(ui::Component* Sender);
    void ComboPeriodoCloseUp(ui::Component* Sender);
    void Word_SearchChange(ui::Component* Sender);
    void Word_SearchEnter(ui::Component* Sender);
    void Word_SearchExit(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Key& Key, ui::Shift Shift);
    void btnPesquisaClienteClick(ui::Component* Sender);
    void btnPesqEquipeVendasClick(ui::Component* Sender);
    void btnPesqRegiaoVendaClick(ui::Component* Sender);
    void cbSituacaoClick(ui::Component* Sender);
    void cbSituacoesClick(ui::Component* Sender);
    void cb_somente_aguardando_liberacaoClick(ui::Component* Sender);
    void cxButton1Click(ui::Component* Sender);
    void Q_EmpresaAfterOpen(data::Dataset& DataSet);
    void Q_EmpresaAfterScroll(data::Dataset& DataSet);
    void Q_ObservacoesAfterPost(data::Dataset& DataSet);
    void MainTableNewRecord(data::Dataset& DataSet);
    void MainTableAfterInsert(data::Dataset& DataSet);
    void MainTableAfterCancel(data::Dataset& DataSet);
    void MainTableBeforePost(data::Dataset& DataSet);
    void MainTableBeforeDelete(data::Dataset& DataSet);

    // ---- Order header: insert defaults, checks and the work after the save ----
    // True while the list posts only its selection column: the header events then check nothing
    // and the after-post only resets it. Every edit start resets it.
    bool vSelecao = false;
    void MainTableBeforeEdit(data::Dataset& DataSet);
    void MainTableAfterPost(data::Dataset& DataSet) override;
    // Rewrites the reserved invoice number rows of the current order (refuses a number that a
    // void or another order of the series holds).
    void geraRegistroNumeroReservado();
    // The warnings about the user's older orders, shown after a new header is numbered.
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();

    // ---- Components (besides the list base's) ----
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Carregamento = nullptr;
    ui::SpeedButton* B_MoverPedido = nullptr;
    ui::SpeedButton* cxButton1 = nullptr;
    ui::MenuItem* Localiza1 = nullptr;
    ui::Panel* pnPesquisa = nullptr;
    ui::ComboBox* ComboEmpresa = nullptr;
    ui::ComboBox* ComboCampo = nullptr;
    ui::ComboBox* ComboOperador = nullptr;
    ui::Edit* Word_Search = nullptr;
    ui::Panel* pnPesqCliente = nullptr;
    ui::SpeedButton* btnPesquisaCliente = nullptr;
    ui::Label* lbCliente = nullptr;
    ui::Panel* pnPesqEquipeVendas = nullptr;
    ui::SpeedButton* btnPesqEquipeVendas = nullptr;
    ui::Label* lbEquipeVendas = nullptr;
    ui::Panel* pnPesqRegiaoVenda = nullptr;
    ui::SpeedButton* btnPesqRegiaoVenda = nullptr;
    ui::Label* lbRegiaoVenda = nullptr;
    ui::Label* lbPeriodo = nullptr;
    ui::ComboBox* ComboTipoData = nullptr;
    ui::ComboBox* ComboPeriodo = nullptr;
    ui::Panel* pnData = nullptr;
    ui::DateEdit* Data = nullptr;
    ui::Label* lb1 = nullptr;
    ui::DateEdit* DataFinal = nullptr;
    ui::Panel* pnl_aguardando_liberacao_preco = nullptr;
    ui::CheckBox* cb_somente_aguardando_liberacao = nullptr;
    ui::GroupBox* gbSituacoes = nullptr;
    ui::CheckBox* cbIncompletos = nullptr;
    ui::CheckBox* cbPendentes = nullptr;
    ui::CheckBox* cbAprovados = nullptr;
    ui::CheckBox* cbEmExpedicao = nullptr;
    ui::CheckBox* cbFaturados = nullptr;
    ui::CheckBox* cbCancelados = nullptr;
    ui::CheckBox* cbReprovados = nullptr;
    ui::CheckBox* cbExpedidos = nullptr;
    ui::CheckBox* cbSituacoes = nullptr;
    ui::Grid* grd_Pedido = nullptr;
    ui::GridLevel* grd_PedidoLevel1 = nullptr;
    ui::BandedGridTableView* view_Pedido = nullptr;

    // The eight situation boxes in the order of the situation condition (Incompleto, Pendente,
    // Expedido, Em Expedição, Aprovado, Cancelado, Faturado, Reprovado).
    std::vector<ui::CheckBox*> CaixasSituacao() const;

  private:
    // ---- The grid (U_DigitacaoPedidoGrade.cpp) ----
    void MontaGrade();
    void MontaColunasPedido();
    // Gives every column of MainTable that no band shows a hidden column of the hidden band.
    void MontaColunasOcultas();
    void MontaRodapePedido();
    void MontaNivelItens();
    void MontaPainelGrade();
    // Key 2 := the listed orders, and Q_ItemPedido reopened on them (closed for no order).
    void RecarregaItens();
    void FormataItens();
    bool PedidoCancelado() const;
    // The user's CANCELAR_PEDIDO right (the rights read first when closed).
    bool PodeCancelar();
    std::set<double> marcados_;
    // The cancellation's refusals: each shows its warning and answers true.
    bool PedidoNoBoletim(double pedido);
    bool TemNotaValida(double pedido);

    void MontaFormulario();
    void MontaDatasets();
    // Enables or disables the period and situation controls together.
    void HabilitaPeriodoSituacao(bool habilita);
    // True when the field is "Número Pedido" or "Romaneio" and a value is typed: the search then
    // runs over every date and situation.
    bool PesquisaPorNumero() const;
    void AtualizaRotuloCampo();

    // ---- The search (B_LocalizaClick), in its order ----
    // MainTable back to MainTableOriginal, closed, with its parameters' types.
    void RestauraConsultaOriginal();
    // The typed value's condition at the search field's marker.
    void FiltraPorCampo();
    void FiltraPorPeriodo();
    void FiltraPorSituacao();
    void AtribuiParametrosDaPesquisa();

    void AbreParametros();
    void AtualizaProcessoSimplificado();
    // The customer-name column is captioned as the current company of Q_Empresa names its
    // customers.
    void AtualizaTituloCliente();
    // Sets a check box without running its click handler.
    static void MarcaSemEvento(ui::CheckBox& caixa, bool marcado);
    // The B_Cancela rule after a search.
    void AtualizaBotaoCancela();
    // The order form of a new order or a change: created into F_DigitacaoPedidoDetalhe, and
    // released when the command ends (also after an error).
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& CriaFormularioPedido();
    void LiberaFormularioPedido();
    // The search after the order form, back on the order that was current.
    void PesquisaEVoltaAoPedido();
    // The search after another screen closed (ChamadaTelaDetalhe while it runs).
    void PesquisaChamadaPorTela();

    // ---- A new header (MainTableAfterInsert), in its order ----
    // Takes the new order's number and gives it to the header.
    double NumeraNovoPedido(const data::Variant& empresa);
    // The company, user, region and sales team chosen in the list.
    void AtribuiSelecaoDaLista(const data::Variant& empresa);
    // The dates, situation and zeroed figures a header starts with.
    void AtribuiValoresIniciais(double numero);
    // ---- Order header checks, in their order (VerificacoesDoCabecalho) ----
    using Verificacao = void (TF_DigitacaoPedido::*)();
    static std::span<const Verificacao> VerificacoesDoCabecalho();
    void VerificaCategoriaAtiva();
    void DefineTipoFrete();
    void VerificaGruposIcmsItens();
    void VerificaEnderecoEntidadeCliente();
    void VerificaEnderecoCliente();
    void DefineRegiaoVenda();
    void VerificaNumeroReservado();
    void VerificaRegiaoPermitida();
    void VerificaEquipeVenda();
    void GuardaAgente();
    void VerificaPedidoDuplicado();
    void VerificaClienteBloqueado();
    void VerificaRemessaInativaSefaz();
    void VerificaClienteDoAgente();
    void DefineTabelaPreco();
    void VerificaTabelaBloqueada();
    void VerificaTabelaDoAgente();
    void DefineCondicaoPagamento();
    void VerificaCondicaoDoCliente();
    void VerificaParcelasCondicao();
    void VerificaCondicaoDaTabela();
    void VerificaEspecieCobranca();
    void VerificaEspecieDaRegiao();
    void VerificaAgenteDaRegiao();
    void VerificaCategoriaPermitida();
    void VerificaClienteDoAgentePorEntidade();
    void VerificaAlmoxarifadoTerceiro();
    void VerificaCategoriaEmExpedicao();
    void VerificaLimiteCredito();
    void VerificaLimitePedido();
    void VerificaDescontoPromocional();
    void VerificaDescontoEspecial();
    void VerificaDescontoFinanceiro();
    void DefineLocalEntrega();
    void VerificaSecaoComercial();
    void VerificaSuframa();
    void VerificaPedidoAgrupado();
    void VerificaPedidoFaturado();
    void VerificaPortoExportacao();
    void ConsultaSefazCliente();
    void ConsultaSefazRemessa();
    void DefineOrigemRefaturamento();
    void VerificaEquipeRefaturamento();
    void DefineAcordoComercial();
    void VerificaNotaDevolucao();
    void DefineSetorVenda();
    void ExcluiDistribuicaoRedeDesmarcada();
    void VerificaDataEntregaInformada();
    void VerificaClienteAtivo();
    void VerificaAgenteAtivo();
    void VerificaCobrancaFrete();
    // ---- Their helpers ----
    // The header's field of that column. The checks of every save ask for some hundred of them
    // by their names' constants: each is found once while the header keeps its fields.
    data::Field& Cabecalho(const char* coluna) const;
    mutable std::unordered_map<const char*, data::Field*> camposCabecalho_;
    mutable std::uint64_t camposCabecalhoStamp_ = 0;
    bool Inserindo() const;
    // On edit: the column's value differs from the one it had when the row was read.
    bool Mudou(const char* coluna) const;
    // The taxpayer status of a customer: "H" enabled, "B" blocked, "N" not consulted.
    std::string ConsultaSituacaoSefaz(double cliente, double empresa);
    // `dias` working days of the header's company after `inicio`.
    data::DateTime DataLimiteDiasUteis(int dias, data::DateTime inicio);
    void VerificaJanelaEntrega();
    // The login of validaClienteInadimplenteRomaneio: true when someone holding
    // PERMITE_CLIENTE_DEV_ROMANEIO consented.
    bool ConsentimentoClienteInadimplente();
    // RETORNO_BENEF_TERCEIRO of the category found by VerificaCategoriaPermitida.
    int retornoBenefTerceiro_ = 0;
    framework::Consultas consultas_;

    std::string SqlItemPedido;
    std::string vFiltro_digitacao_pedido;
    int v_controla_numeracao_pedido = 0;
    std::vector<data::Variant> chavesEmpresa_;  // keys of ComboEmpresa's items, same order
};

// The one order list of the library; null when there is none.
extern TF_DigitacaoPedido* F_DigitacaoPedido;

}  // namespace U_DigitacaoPedido
