// The order form's opening: creation, showing (the settings, the datasets and the starting
// state of every control), activation (the charging-species check), closing and destruction.

#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using framework::ConsultaAberta;

// A sales parameter of the list's Q_Parametros (null when the company has none).
data::Variant parametro(IListaDePedidos& lista, const char* coluna) {
    // An inactive or empty parameter dataset gives null instead of a failed field read. Callers
    // here mostly pass the result through toIntegerOrZero, so a missing row works as an option
    // that is off.
    data::Query& q = lista.ConsultaParametros();
    if (!q.isActive() || q.isEmpty()) return data::Variant::null();
    return q.fieldByName(coluna).value();
}

// A column of the current user's QUARN_RH.FUNCIONARIO row.
data::Variant funcionario(const std::string& coluna) {
    // The row is found by USERNAME, so the rights read through here belong to whoever is logged
    // in, not to the order's agent.
    return U_QUARN::BuscaCampo("QUARN_RH.FUNCIONARIO", coluna, "USERNAME", "",
                               data::Variant(U_QUARN::UsuarioAtual()));
}

}  // namespace

// The three flags are cleared before the base class's creation runs, so anything it triggers
// already finds them false. CriaLiberacaoPreco is paired with DestroiLiberacaoPreco in
// FormDestroy.
void TF_DigitacaoPedidoDetalhe::FormCreate(ui::Component* Sender) {
    FConsultaRomaneio = false;
    FEdicaoDoRomaneio = false;
    v_gerado_automatico_ordem_transferencia = false;
    TF_DetailGrid5::FormCreate(Sender);
    promocional_ate = 0;
    especial_ate = 0;
    financeiro_ate = 0;
    CriaLiberacaoPreco();
}

// The global form pointer is cleared only when it still points to this instance; destroying one
// form must not drop the reference to another.
void TF_DigitacaoPedidoDetalhe::FormDestroy(ui::Component*) {
    DestroiLiberacaoPreco();
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

// The showing in the order it runs: the settings and datasets first, then the controls that
// depend on them; the control states of the order come after everything they read is loaded.
const TF_DigitacaoPedidoDetalhe::PassoDaExibicao TF_DigitacaoPedidoDetalhe::kPassosDaExibicao[] = {
    &TF_DigitacaoPedidoDetalhe::ColunasDeMultiTabela,
    &TF_DigitacaoPedidoDetalhe::ConsultaDeCreditoLocal,
    &TF_DigitacaoPedidoDetalhe::AbreObservacoes,
    &TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar,
    &TF_DigitacaoPedidoDetalhe::ReiniciaEstadoDaExibicao,
    &TF_DigitacaoPedidoDetalhe::QuantidadeNegociada,
    &TF_DigitacaoPedidoDetalhe::UfDoCliente,
    &TF_DigitacaoPedidoDetalhe::ConfiguraRemessaContaOrdem,
    &TF_DigitacaoPedidoDetalhe::GravacaoDaComissaoDoItem,
    &TF_DigitacaoPedidoDetalhe::CortesAutomaticos,
    &TF_DigitacaoPedidoDetalhe::PaineisDeObservacao,
    &TF_DigitacaoPedidoDetalhe::LeParametrosVenda,
    &TF_DigitacaoPedidoDetalhe::EquipeDeVenda,
    &TF_DigitacaoPedidoDetalhe::ConfiguracoesDoPedido,
    &TF_DigitacaoPedidoDetalhe::ClienteAoAbrir,
    &TF_DigitacaoPedidoDetalhe::OrdemDeCarregamento,
    &TF_DigitacaoPedidoDetalhe::ValidacoesPendentes,
    &TF_DigitacaoPedidoDetalhe::CategoriaEditavel,
    &TF_DigitacaoPedidoDetalhe::SecaoOculta,
    &TF_DigitacaoPedidoDetalhe::LimiteDoCliente,
    &TF_DigitacaoPedidoDetalhe::CarregaLocalEntrega,
    &TF_DigitacaoPedidoDetalhe::CreditoAoAbrir,
    &TF_DigitacaoPedidoDetalhe::AbreItensEPeso,
    &TF_DigitacaoPedidoDetalhe::EspeciesDoCliente,
    &TF_DigitacaoPedidoDetalhe::DataDeEntrega,
    &TF_DigitacaoPedidoDetalhe::SituacaoSefaz,
    &TF_DigitacaoPedidoDetalhe::VisibilidadeDoFrete,
    &TF_DigitacaoPedidoDetalhe::ConfiguraBotoesItem,
    &TF_DigitacaoPedidoDetalhe::AgenteConectado,
    &TF_DigitacaoPedidoDetalhe::AbaDeFretes,
    &TF_DigitacaoPedidoDetalhe::AgenteEClienteEditaveis,
    &TF_DigitacaoPedidoDetalhe::AlteracaoDeItens,
    &TF_DigitacaoPedidoDetalhe::ItensDoRefaturamento,
    &TF_DigitacaoPedidoDetalhe::ConsultaSefaz,
    &TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente,
    &TF_DigitacaoPedidoDetalhe::PrimeiroItem,
    &TF_DigitacaoPedidoDetalhe::LimitesDaNota,
    &TF_DigitacaoPedidoDetalhe::NotaDeDevolucao,
    &TF_DigitacaoPedidoDetalhe::SomenteConsulta,
    &TF_DigitacaoPedidoDetalhe::ExisteOrdemTransferencia,
    &TF_DigitacaoPedidoDetalhe::AvisaPedidoOrdemTransferencia,
    &TF_DigitacaoPedidoDetalhe::AtualizaBotaoFechar,
    &TF_DigitacaoPedidoDetalhe::PermissaoDeLiberarPreco,
    &TF_DigitacaoPedidoDetalhe::ColunasDeVariacaoDeUnidade,
    &TF_DigitacaoPedidoDetalhe::BotaoLiberarPreco,
    &TF_DigitacaoPedidoDetalhe::DistribuicaoRede,
    &TF_DigitacaoPedidoDetalhe::AtualizaControlesPedido,
    &TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido,
    &TF_DigitacaoPedidoDetalhe::CarregaModalidadeFretePadrao,
    &TF_DigitacaoPedidoDetalhe::ModalidadeDeFrete,
    &TF_DigitacaoPedidoDetalhe::AjustaAlturaCabecalho,
    &TF_DigitacaoPedidoDetalhe::SolicitacaoDeCredito,
    &TF_DigitacaoPedidoDetalhe::EspecieCobrancaDaVenda,
    &TF_DigitacaoPedidoDetalhe::PedidoClienteEditavel,
    &TF_DigitacaoPedidoDetalhe::PaginaInicial,
    &TF_DigitacaoPedidoDetalhe::SituacaoDoPagamento,
    &TF_DigitacaoPedidoDetalhe::CotaDeEstoque,
    &TF_DigitacaoPedidoDetalhe::HistoricoDeReentrega,
};

// The base showing runs first, then the steps of kPassosDaExibicao in table order. Steps pass data
// through fields: LeParametrosVenda sets vFiltro_digitacao_pedido for EquipeDeVenda and
// AgenteConectado, and AgenteConectado sets the agent fields that AgenteEClienteEditaveis reads.
// Moving a step ahead of its source makes it work with values from an earlier showing. An
// exception leaving one step skips the rest.
void TF_DigitacaoPedidoDetalhe::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // The callback captures this form, so it must not be called after the form is destroyed. The
    // number it receives decides in GravaObservacoesPedido whether the notes are posted.
    OnCommit = [this](int n) { GravaObservacoesPedido(n); };
    // Cleared per showing, so the transfer-order notice can appear once again each time the form
    // is shown.
    avisouOrdemTransferencia_ = false;
    for (PassoDaExibicao passo : kPassosDaExibicao) (this->*passo)();
}

// ---- The steps of the showing ----

// The items' table columns show only where an order may take items of several tables.
void TF_DigitacaoPedidoDetalhe::ColunasDeMultiTabela() {
    // A setting that is missing or not numeric counts as 0 and hides both columns. They are
    // matched by field name, so their position in the grid does not matter.
    const bool multiTabela =
        U_QUARN::LeConfiguracao("MULTI_TABELA_APP_PEDIDO").toIntegerOrZero() == 1;
    for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i) {
        ui::GridColumn& c = cxGridItensDBTableView1->column(i);
        if (c.fieldName() == "NUMERO_TABELA" || c.fieldName() == "DESCRICAO_TABELA")
            c.setVisible(multiTabela);
    }
}

// The credit figures start from the locally computed statement; the one read from the replicated
// history replaces it when the company's sales parameters say so.
void TF_DigitacaoPedidoDetalhe::ConsultaDeCreditoLocal() {
    // The two queries differ by one underscore: Q_CreditoCliente supplies the text and
    // Q_Credito_Cliente receives it. Copying it at each showing also undoes a replacement made
    // during an earlier one, and it has to happen before CreditoAoAbrir loads the credit.
    Q_Credito_Cliente.sql().setText(Q_CreditoCliente.sql().text());
}

// The order's notes are edited with the header and saved with it (GravaObservacoesPedido).
void TF_DigitacaoPedidoDetalhe::AbreObservacoes() {
    // The dataset belongs to the list, so it is closed and reopened with this order's key;
    // otherwise it could still hold the notes of the order shown before.
    data::Query& obs = Lista().ConsultaObservacoes();
    obs.close();
    obs.paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    obs.open();
    // GravaObservacoesPedido posts only a dataset in the Edit state, so the notes are put in that
    // state here. The test avoids a second edit() on a dataset that is already being edited.
    if (obs.state() != data::DatasetState::Edit) obs.edit();
}

// What a previous showing of the form may have left set.
void TF_DigitacaoPedidoDetalhe::ReiniciaEstadoDaExibicao() {
    // vExigeInfQtdeAuxiliar goes back to 0 here and LimiteDoCliente reloads it for an existing
    // order, so a new order keeps the 0. With exibeMensagem true, FormClose goes through the base
    // class's closing.
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
}

// A table that negotiates quantities does so per order (a product mix) or per item.
void TF_DigitacaoPedidoDetalhe::QuantidadeNegociada() {
    // The two flags passed on exclude each other: "P" with variation 1 gives true and false, "I"
    // with variation 1 gives false and true. A null variation, or one such as 2, gives false for
    // both.
    const std::string tipoQtde = Campo("TIPO_QTDE_NEGOCIADA").asString();
    const int variacao = Campo("VARIACAO_UNIDADE_VENDIDA").value().toIntegerOrZero();
    Lista().DefineQtdeNegociada(tipoQtde == "P" && variacao == 1, tipoQtde == "I" && variacao == 1);
}

// A customer abroad ("EX") is shipped through a port.
void TF_DigitacaoPedidoDetalhe::UfDoCliente() {
    // This must run before ConfiguraRemessaContaOrdem, which reads vUf_Cliente and may change the
    // tab again: an "EXP" category shows it for a domestic customer too. A new order is left out,
    // and its tab is decided by that later step.
    if (Inserindo()) return;
    auto q =
        ConsultaAberta("SELECT uf FROM QUARN_FIN.cliente WHERE codigo_cliente = :p_codigo_cliente",
                       {{"p_codigo_cliente", Campo("CODIGO_ENTIDADE_CLIENTE").value()}});
    // A customer that is not found gives an empty state, which hides the port tab.
    vUf_Cliente = q->isEmpty() ? "" : q->fieldByName("uf").asString();
    Tab_Exp->setTabVisible(vUf_Cliente == "EX");
}

// A company that lets the commission of an item change writes it with the item.
void TF_DigitacaoPedidoDetalhe::GravacaoDaComissaoDoItem() {
    // The original modify statement is kept the first time only. On a later showing the component
    // may already hold the commission variant, and saving that would lose the original.
    if (vUpdateItemPedido.empty()) vUpdateItemPedido = UpdQ_Item_Pedido.modifySql().text();
    // The statement is chosen again at each showing, so turning the parameter off brings the saved
    // original back.
    UpdQ_Item_Pedido.modifySql().setText(
        parametro(Lista(), "ALTERA_COMISSAO_ITEM_PEDIDO").toIntegerOrZero() != 0
            ? Q_UpdateItemPedido.sql().text()
            : vUpdateItemPedido);
}

// The two buttons and the two menu entries follow the same parameter. The entries are found by
// position, so inserting or reordering menu items means changing the indexes 4 and 5.
void TF_DigitacaoPedidoDetalhe::CortesAutomaticos() {
    const bool cortes = parametro(Lista(), "CORTE_AUTOMATICO_PEDIDO").toIntegerOrZero() != 0;
    for (ui::SpeedButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
        b->setEnabled(cortes);
        b->setVisible(cortes);
    }
    EntradaMenuItens(4)->setVisible(cortes);
    EntradaMenuItens(5)->setVisible(cortes);
}

// The notes the company uses share the panel's width equally.
void TF_DigitacaoPedidoDetalhe::PaineisDeObservacao() {
    // Both parameters are used as a condition and as a count, which relies on them being 0 or 1. A
    // value of 2 would hide its box and still take up two shares of the width.
    const int obsCorpo = parametro(Lista(), "PED_EXIBIR_OBS_CORPO").toIntegerOrZero();
    const int obsFaturamento = parametro(Lista(), "PED_EXIBIR_OBS_FATURAMENTO").toIntegerOrZero();
    gbObsCorpo->setVisible(obsCorpo == 1);
    gbObsFaturamento->setVisible(obsFaturamento == 1);
    // The 2 stands for the order and dispatch notes, whose visibility is not touched here. A panel
    // 800 wide gives 200 to each of four boxes when both parameters are 1, and 400 to each of two
    // when both are 0.
    const int largura = pnObervacao->width() / (obsCorpo + obsFaturamento + 2);
    for (ui::GroupBox* g : {gbObsPedido, gbObsCorpo, gbObsExpedicao, gbObsFaturamento})
        g->setWidth(largura);
}

// A company that types orders by sales team starts on the team.
void TF_DigitacaoPedidoDetalhe::EquipeDeVenda() {
    // The filter comes from LeParametrosVenda, which runs earlier in the table. The panel's
    // visibility is set before it is read back to choose the control that gets the focus.
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == "E");
    setActiveControl(Panel_EquipeVenda->isVisible() ? static_cast<ui::Control*>(dbEquipeVenda)
                                                    : DBEdit1);
}

// The reserved-number panel is hidden here first, and LimiteDoCliente may show it again through
// HabilitaNumeroReservado; swapping the two steps would leave it hidden. A null or empty
// replication setting is stored as 0, while the credit-limit parameter is kept as read and may be
// null.
void TF_DigitacaoPedidoDetalhe::ConfiguracoesDoPedido() {
    limite_itens_pedido = U_QUARN::LeConfiguracao("limite_itens_pedido").toIntegerOrZero();
    pnlNumeroReservado->setVisible(false);
    const data::Variant replicacao = U_QUARN::LeConfiguracao("utiliza_replicacao_dados");
    vUtilizaReplicacaoDados = replicacao.isNullOrEmpty() ? data::Variant(0) : replicacao;
    vUtilizaLimiteCreditoRpl = parametro(Lista(), "UTILIZA_LIMITE_CREDITO_RPL");
}

// The customer as the order was opened, to tell a change of customer later.
void TF_DigitacaoPedidoDetalhe::ClienteAoAbrir() {
    // From this step on vUf_Cliente holds the UF of the order's own row in place of the one
    // UfDoCliente queried. ConfiguraRemessaContaOrdem has already used the queried value by then.
    vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE").asFloat();
    vUf_Cliente = Campo("UF").asString();
}

// The loading-order number is typed here unless loading orders are generated from the order.
void TF_DigitacaoPedidoDetalhe::OrdemDeCarregamento() {
    pnlOrdem->setVisible(Lista().GerarRomaneioPedido() == 0);
}

// The header fields' checks start over; the delivery date needs one only for the export
// layout 3.
void TF_DigitacaoPedidoDetalhe::ValidacoesPendentes() {
    // False means that the field still has to pass its check. The return note and the expected
    // quantity start as accepted; NotaDeDevolucao runs later and takes the acceptance back when
    // the order carries a return note, so it must stay after this step.
    modifica_item = inseriu = Agente_OK = Cliente_OK = Categoria_OK = false;
    TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK = Secao_OK = false;
    NotaDevolucao_Ok = QuantidadePrevista_OK = true;
    // Only the parameter value "3" leaves the date pending; any other value accepts it from the
    // start.
    DataEntrega_OK = parametro(Lista(), "LAYOUT_EXPORTACAO_DADOS").toText() != "3";
}

// The category of an invoiced order, or of one generated from another, stays as it is.
void TF_DigitacaoPedidoDetalhe::CategoriaEditavel() {
    // Both conditions must hold: an order with situation "F" is locked even without an origin, and
    // one with an origin is locked whatever its situation. The menu colour shows the user that the
    // field is locked.
    const bool categoriaAberta =
        Campo("SITUACAO").asString() != "F" && Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
    DBEdit3->setEnabled(categoriaAberta);
    B_Categoria->setEnabled(categoriaAberta);
    DBEdit3->setColor(categoriaAberta ? ui::colors::Window : ui::colors::Menu);
}

// The panel is hidden with no condition; no parameter read during the showing brings it back here.
void TF_DigitacaoPedidoDetalhe::SecaoOculta() {
    Panel_Secao->setVisible(false);
}

// An existing order shows its discounts and the customer's kind of limit; a new one has no
// discounts and no remittance yet.
void TF_DigitacaoPedidoDetalhe::LimiteDoCliente() {
    // The early return leaves Q_Cliente, the limit label and the reserved-number panel alone for a
    // new order. Hiding the remittance tab here overrides what ConfiguraRemessaContaOrdem decided
    // earlier in the same showing.
    if (Inserindo()) {
        TabSheet1->setTabVisible(false);
        tabRemessaContaOrdem->setTabVisible(false);
        return;
    }
    Visualiza_Descontos();
    vExigeInfQtdeAuxiliar = Campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE").value().toIntegerOrZero();
    // The panel was hidden by ConfiguracoesDoPedido, so this call only has to show it where the
    // category uses reserved numbers.
    HabilitaNumeroReservado();
    // The query is closed before its parameters change, so that opening it runs it again for this
    // order's customer and company.
    Q_Cliente.close();
    Q_Cliente.paramByName("CODIGO_ENTIDADE").setValue(Campo("CODIGO_ENTIDADE_CLIENTE").value());
    Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_Cliente.open();
    // The empty test comes first so that no field is read without a row. Only "D" gives the daily
    // label; a customer without a row or with another type gets the per-order one.
    const bool porDia =
        !Q_Cliente.isEmpty() && Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() == "D";
    lbLimitePedido->setCaption(porDia ? "Limite p/ Dia" : "Limite p/ Pedido");
}

// The flag is cleared before the load, so CarregaCreditoCliente starts with no limit update
// recorded from an earlier showing.
void TF_DigitacaoPedidoDetalhe::CreditoAoAbrir() {
    vExecutouAtualizacaoLimiteCredCliente = false;
    CarregaCreditoCliente();
}

// ConfiguraBotoesItem and PrimeiroItem work on the rows opened here, so they must come later in
// the table.
void TF_DigitacaoPedidoDetalhe::AbreItensEPeso() {
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido.open();
    Q_Peso.close();
    Q_Peso.paramByName("sequencial_pedido").setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_Peso.open();
    // FormClose sets this to true for orders of origin "CA" and "BO"; it goes back to false so
    // that a form shown again does not start as already leaving.
    sair = false;
}

// Whether the customer has charging species of its own allowed for the order's condition.
void TF_DigitacaoPedidoDetalhe::EspeciesDoCliente() {
    if (Inserindo()) return;
    // The result is a flag and not the count: three allowed species give 1, none gives 0. For a
    // new order the field is left as it was.
    auto q = ConsultaAberta(
        SqlPedidoDetalhe::CobrancasPermitidasAoCliente,
        {{"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
         {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}});
    especie_pagamento_cliente = q->fieldByName("QTDE").asInteger() > 0 ? 1 : 0;
}

void TF_DigitacaoPedidoDetalhe::DataDeEntrega() {
    // The box is set from the row before HabilitaDataEntrega runs, because that method erases the
    // delivery date when it finds the box unchecked. Calling it first could wipe a stored date
    // just by opening the order.
    CheckBox1->setChecked(!Campo("DATA_ENTREGA").isNull());
    HabilitaDataEntrega();
}

// The SEFAZ consultation is offered again only for a customer not yet consulted ("N").
void TF_DigitacaoPedidoDetalhe::SituacaoSefaz() {
    // The button depends only on the stored code, while the caption shows the description that
    // goes with it.
    btnHabilitaPedido->setEnabled(Campo("SITUACAO_SINTEGRA").asString() == "N");
    txtSituacaoConsultaSefaz->setCaption(Campo("DESCRICAO_SITUACAO_SINTEGRA").asString());
}

// The freight charge shows for a company that charges it, to an employee allowed to see it.
void TF_DigitacaoPedidoDetalhe::VisibilidadeDoFrete() {
    // The employee's right is looked up only when the company's parameter is 1. This step settles
    // visibility alone; whether the charge can be ticked and the value typed is decided by
    // AplicaModalidadeFrete and AplicaCobrarFrete.
    const bool frete = parametro(Lista(), "UTILIZA_FRETE_PEDIDO").toIntegerOrZero() == 1 &&
                       funcionario("VISUALIZA_FRETE_PEDIDO").toIntegerOrZero() == 1;
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{chkCobrarFrete, lbValorFrete, edtValorFrete})
        c->setVisible(frete);
}

// The tab shows whatever VisibilidadeDoFrete decided for the freight charge controls.
void TF_DigitacaoPedidoDetalhe::AbaDeFretes() {
    TabFretes->setTabVisible(true);
}

// The agent and the customer of an existing order do not change; a new order's agent is typed
// unless a sales-team typist other than a supervisor ("S") or manager ("G") is connected.
void TF_DigitacaoPedidoDetalhe::AgenteEClienteEditaveis() {
    // This runs after AgenteConectado, which may have enabled b_representante for an open order;
    // the lock on an existing order has to come last to prevail.
    if (!Inserindo()) {
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
            c->setEnabled(false);
        DBEdit1->setColor(ui::colors::Menu);
        DBEdit4->setColor(ui::colors::Menu);
        return;
    }
    DBEdit1->setEnabled(true);
    DBEdit1->setColor(ui::colors::Window);
    // Typing by team ("E") with a connected agent of a type other than "S" or "G" disables the
    // button. Without a connected agent, or with another filter, it is enabled. The read-only
    // state that AgenteConectado gave DBEdit1 is not touched here.
    b_representante->setEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) ||
                                vTipoRepresentante == "S" || vTipoRepresentante == "G");
    DBEdit4->setEnabled(true);
    DBEdit4->setColor(ui::colors::Window);
    B_Cliente->setEnabled(true);
}

// The button is enabled whatever access ConfiguraBotoesItem found. On an order generated from a
// transfer order, AvisaPedidoOrdemTransferencia locks the form's controls later in the table.
void TF_DigitacaoPedidoDetalhe::AlteracaoDeItens() {
    B_Altera->setEnabled(true);
}

// A re-invoicing order ("BO") adds items by its own commands and shows the shipped quantities.
void TF_DigitacaoPedidoDetalhe::ItensDoRefaturamento() {
    // The group, menu entries 7 and 8 and the shipped-quantity column show by origin alone. Using
    // the group's commands asks for more, as tested below, so it can be visible and disabled at
    // the same time.
    const bool boletim = Origem() == "BO";
    gbAdicionaItensBO->setVisible(boletim);
    EntradaMenuItens(7)->setVisible(boletim);
    EntradaMenuItens(8)->setVisible(boletim);
    // Three conditions are needed together: origin "BO", an order being edited or inserted, and a
    // situation other than "Faturado". SITUACAO_PED holds the situation as a word, unlike
    // SITUACAO, which CategoriaEditavel compares with the code "F".
    U_QUARN::HabilitaControles(
        *gbAdicionaItensBO, boletim &&
                                (MainTable->state() == data::DatasetState::Edit || Inserindo()) &&
                                Campo("SITUACAO_PED").asString() != "Faturado");
    for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i)
        if (cxGridItensDBTableView1->column(i).fieldName() == "QUANTIDADE_EXPEDIDO")
            cxGridItensDBTableView1->column(i).setVisible(boletim);
}

// A category that cannot be read hides the consultation rather than stop the showing.
void TF_DigitacaoPedidoDetalhe::ConsultaSefaz() {
    // The exception is caught here because this runs inside FormShow's loop, where letting it out
    // would keep the steps that follow from running.
    try {
        gbConsultaSefaz->setVisible(
            ativaConsultaSEFAZ(Campo("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat()));
    } catch (const std::exception&) {
        gbConsultaSefaz->setVisible(false);
    }
}

// The item cursor goes to the first row, wherever the earlier steps left it.
void TF_DigitacaoPedidoDetalhe::PrimeiroItem() {
    Q_Item_Pedido.first();
}

// The company's country and its limit of items per invoice, for the item rules.
void TF_DigitacaoPedidoDetalhe::LimitesDaNota() {
    // A null or empty setting is tested before the conversion and becomes 0. Here the country is
    // kept as a number, while HabilitaNumeroReservado and ValidaIndiceDolar compare the same
    // setting as text.
    v_codigo_pais_empresa = U_QUARN::LeConfiguracao("codigo_pais_empresa").isNullOrEmpty()
                                ? 0
                                : U_QUARN::LeConfiguracao("codigo_pais_empresa").toFloat();
    const data::Variant totalItens = U_QUARN::LeConfiguracao("total_itens_nota");
    v_total_itens_nota = totalItens.isNullOrEmpty() ? 0 : totalItens.toFloat();
}

// An existing order of returned goods shows its return note, which is checked on leaving it.
void TF_DigitacaoPedidoDetalhe::NotaDeDevolucao() {
    // The check flag is the opposite of the panel's visibility: a visible return note is pending,
    // a hidden one counts as accepted. This replaces the value ValidacoesPendentes set, and a new
    // order has no note to check.
    const bool notaDevolucao = !Inserindo() && !Campo("NOTA_DEVOLUCAO").isNull();
    pnlNotaDevolucao->setVisible(notaDevolucao);
    NotaDevolucao_Ok = !notaDevolucao;
}

// An order opened for consultation ("CO") can only be left.
void TF_DigitacaoPedidoDetalhe::SomenteConsulta() {
    // For other origins the commands stay as the earlier steps left them. The exit button is
    // enabled explicitly, so leaving does not depend on those steps.
    if (Origem() != "CO") return;
    B_Sair->setEnabled(true);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    Adiciona2->setEnabled(false);
    Exclui2->setEnabled(false);
}

// A null right is no right.
void TF_DigitacaoPedidoDetalhe::PermissaoDeLiberarPreco() {
    // BotaoLiberarPreco reads this field a few steps later, so the right has to be looked up
    // first.
    vPERMITE_LIBERAR_PRECO_VENDA =
        funcionario("PERMITE_LIBERAR_PRECO_VENDA").toIntegerOrZero() == 1;
}

// A table with a variation of the sold unit shows the units sold and the minimum price.
void TF_DigitacaoPedidoDetalhe::ColunasDeVariacaoDeUnidade() {
    // Any variation above 0 shows the columns, whereas QuantidadeNegociada asks for exactly 1: a
    // table with variation 2 shows them and negotiates neither way.
    const bool variacaoUnidade = Campo("VARIACAO_UNIDADE_VENDIDA").value().toIntegerOrZero() > 0;
    for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i) {
        ui::GridColumn& c = cxGridItensDBTableView1->column(i);
        // These columns are matched by component name and not by field name as in the other grid
        // steps, so renaming a column in the form would silently leave it out.
        if (c.name() == "cxGridItensUNIDADES_VENDIDAS" || c.name() == "cxGridItensPRECO_MINIMO")
            c.setVisible(variacaoUnidade);
    }
}

// Prices are released on an open order of its own, by an employee allowed to.
void TF_DigitacaoPedidoDetalhe::BotaoLiberarPreco() {
    // The caption of the close button serves as the test for an open order, so rewording that
    // button would disable the release of prices. The employee's right controls only the
    // visibility.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->caption() == "&Fechar" &&
                                     Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
    btnLiberarPrecoVenda->setVisible(vPERMITE_LIBERAR_PRECO_VENDA);
}

void TF_DigitacaoPedidoDetalhe::DistribuicaoRede() {
    const bool distribuicao = Campo("DISTRIBUICAO_REDE").value().toIntegerOrZero() == 1;
    {
        // The click handler is put aside while the box is set, since a programmatic change could
        // otherwise run it as if the user had clicked. It must be restored afterwards or later
        // clicks would do nothing.
        auto clique =
            chkDistribuicaoRede->onClick.handler();  // checked from the row, not by the user
        chkDistribuicaoRede->onClick.clear();
        chkDistribuicaoRede->setChecked(distribuicao);
        chkDistribuicaoRede->onClick.set(clique);
    }
    tabDistribuicaoRede->setTabVisible(distribuicao);
    // An order without network distribution stops here, with its tab hidden and the query left as
    // it was.
    if (!distribuicao) return;
    Q_ItemDistribuicaoRede.close();
    Q_ItemDistribuicaoRede.paramByName("SEQUENCIAL_PEDIDO")
        .setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_ItemDistribuicaoRede.open();
}

void TF_DigitacaoPedidoDetalhe::ModalidadeDeFrete() {
    // By now CarregaModalidadeFretePadrao may have written the customer's default into a new
    // order, so the combo is set from the field. The rules are then applied again, which also
    // covers the freight charge written at the end of that step.
    dblkModalidadeFrete->chooseKey(Campo("CODIGO_MODALIDADE_FRETE").value());
    AplicaModalidadeFrete();
}

// The credit request shows where the company controls credit analysis, and is enabled for those
// allowed to request.
void TF_DigitacaoPedidoDetalhe::SolicitacaoDeCredito() {
    // The lookup uses the company the user is working in, not the company of the order. Visibility
    // and permission come from two separate columns, so the button can be visible but disabled;
    // with no row it is both hidden and disabled.
    Q_ValidaBotaoSolicitaCredito.close();
    Q_ValidaBotaoSolicitaCredito.paramByName("CODIGO_EMPRESA").setValue(U_QUARN::EmpresaAtual());
    Q_ValidaBotaoSolicitaCredito.open();
    const bool solicita =
        !Q_ValidaBotaoSolicitaCredito.isEmpty() &&
        Q_ValidaBotaoSolicitaCredito.fieldByName("SOLICITAR_CREDITO").asInteger() == 1;
    B_SolicitaCredito->setShowHint(true);
    B_SolicitaCredito->setVisible(
        !Q_ValidaBotaoSolicitaCredito.isEmpty() &&
        Q_ValidaBotaoSolicitaCredito.fieldByName("ATIVAR_CONTROLE_ANALI_CREDITO").asInteger() == 1);
    B_SolicitaCredito->setEnabled(solicita);
    // The hint of a disabled button tells the user that the permission is missing.
    B_SolicitaCredito->setHint(solicita ? "Criar Solicitação de Crédito"
                                        : "Você não possui permissão para Solicitar Crédito!");
}

// A company that takes the charging species from the sale does not let it be typed.
void TF_DigitacaoPedidoDetalhe::EspecieCobrancaDaVenda() {
    // LeParametrosVenda sets this flag. When it is false the controls keep their state; when it is
    // true FormActivate also skips its species check, as the user could not correct the field.
    if (!buscaEspecieCobrancaVenda_) return;
    DBEdit11->setEnabled(false);
    B_EspeciePagamento->setEnabled(false);
    DBEdit11->setColor(ui::colors::Menu);
}

// The customer's purchase order stays editable while the origin order has no authorised note.
void TF_DigitacaoPedidoDetalhe::PedidoClienteEditavel() {
    // ExisteNotaAutorizadaOrigem answers true when the order has an origin and no authorised note
    // was counted. For an order without an origin it answers false, and the field keeps the state
    // it had.
    if (!ExisteNotaAutorizadaOrigem()) return;
    DBEdit12->setReadOnly(false);
    DBEdit12->setEnabled(true);
}

// The form opens on the items, the delivery page having been made current first when it shows.
void TF_DigitacaoPedidoDetalhe::PaginaInicial() {
    if (Tab_LocalEntrega->tabVisible()) PageControl1->setActivePage(Tab_LocalEntrega);
    PageControl1->setActivePage(Tab_Produto);
}

// A card payment ("CT") shows its situation.
void TF_DigitacaoPedidoDetalhe::SituacaoDoPagamento() {
    pnlSituacaoPagamento->setVisible(Campo("TIPO_ESPECIE_COBRANCA").asString() == "CT");
    // The customer panel was already adjusted earlier in the showing; it is adjusted again now
    // that the payment panel's visibility is settled.
    AjustaPainelSituacaoCliente();
}

// Only the value 1 turns the quota check on; null and other values leave it off.
void TF_DigitacaoPedidoDetalhe::CotaDeEstoque() {
    vValidarCotaEstoqueComercial = Campo("UTILIZA_COTA_ESTOQUE").value().toIntegerOrZero() == 1;
}

// A redelivered order shows its redelivery history when it has one.
void TF_DigitacaoPedidoDetalhe::HistoricoDeReentrega() {
    // The address page is made current before the history tab is hidden, so the hidden tab is not
    // left as the active one. Hiding it up front lets the early return below leave it hidden.
    PageControlEntrega->setActivePage(TbS_Local);
    TbS_HistoricoReentrega->setTabVisible(false);
    if (Campo("REENTREGA").value().toIntegerOrZero() != 1) return;
    Q_HistoricoReentrega.close();
    Q_HistoricoReentrega.paramByName("sequencial_pedido")
        .setValue(Campo("SEQUENCIAL_PEDIDO").value());
    Q_HistoricoReentrega.open();
    // The redelivery mark alone is not enough: without history rows the tab stays hidden.
    TbS_HistoricoReentrega->setTabVisible(!Q_HistoricoReentrega.isEmpty());
}

// The local lookup goes by the company of the order's row, while parametro reads the dataset the
// list already holds. EquipeDeVenda, AgenteConectado, EspecieCobrancaDaVenda and FormActivate
// depend on what is set here, so this step comes before them.
void TF_DigitacaoPedidoDetalhe::LeParametrosVenda() {
    const data::Variant empresa = Campo("CODIGO_EMPRESA").value();
    auto busca = [&](const char* coluna) {
        return U_QUARN::BuscaCampo("QUARN_VEN.PARAMETROS", coluna, "CODIGO_EMPRESA", "", empresa);
    };
    busca("PERCENTUAL_FRETE_PEDIDO");
    vFiltroCategoriaVenda = busca("FILTRO_CATEGORIA_PEDIDO").toIntegerOrZero();
    vFiltro_digitacao_pedido = busca("FILTRO_DIGITACAO_PEDIDO").toText();
    vCota_Estoque_Segmentar = busca("COTA_ESTOQUE_SEGMENTAR").toText();
    buscaEspecieCobrancaVenda_ =
        parametro(Lista(), "BUSCA_ESPECIE_COBRANCA_VENDA").toIntegerOrZero() == 1;
}

void TF_DigitacaoPedidoDetalhe::ConfiguraBotoesItem() {
    using Tipo = AcessoAosItens::Tipo;
    // This looks at the current item only. An EXPEDIDO of 0, or an order without items, allows
    // deletion; an EXPEDIDO of 1 does not. The empty test protects the field read.
    const bool itemSemLote =
        Q_Item_Pedido.isEmpty() || Q_Item_Pedido.fieldByName("EXPEDIDO").asInteger() <= 0;
    // MetodoC leaves the three buttons untouched, and the invoiced and other cases leave B_Altera
    // alone. There is no default branch, so a new Tipo value would change nothing until it gets a
    // case of its own.
    switch (ClassificaAcessoAosItens(true).tipo) {
        case Tipo::MetodoC:
            return;
        case Tipo::Aberto:
            B_Adiciona->setEnabled(true);
            B_Altera->setEnabled(true);
            B_Exclui->setEnabled(itemSemLote);
            return;
        case Tipo::Boletim:
            B_Adiciona->setEnabled(false);
            B_Altera->setEnabled(true);
            B_Exclui->setEnabled(true);
            return;
        case Tipo::Faturado:
        case Tipo::Outro:
            B_Adiciona->setEnabled(false);
            B_Exclui->setEnabled(false);
            return;
    }
}

// The logged-in user is looked up as a sales agent. If one is found, a new order receives that
// agent's data; if not, a new order has its agent fields cleared. On open orders the step also
// decides whether the agent may be typed, and AgenteEClienteEditaveis completes this later.
void TF_DigitacaoPedidoDetalhe::AgenteConectado() {
    auto q = ConsultaAberta(SqlPedidoDetalhe::RepresentanteDoUsuario, {});
    vRepresentanteDigitando = !q->isEmpty();
    // Code and type are emptied before the result is looked at, so a user who is not an agent does
    // not keep the values of an earlier showing.
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    const std::string condicao = Campo("CONDICAO_PEDIDO").asString();
    // An order counts as open when it is neither invoiced nor cancelled and has not been
    // re-invoiced; any one of the three closes it for the changes below.
    const bool aberto = condicao != "FATURADO" && condicao != "CANCELADO" &&
                        Campo("PEDIDO_REFATURADO").value().toIntegerOrZero() != 1;
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = q->fieldByName("codigo_entidade").asFloat();
        vTipoRepresentante = q->fieldByName("tipo_agente").asString();
        if (Inserindo()) {
            Campo("CODIGO_ENTIDADE_REPRESENTANTE")
                .setValue(q->fieldByName("codigo_entidade").value());
            Campo("CODIGO_REPRESENTANTE").setValue(q->fieldByName("codigo_representante").value());
            Campo("NOME_FANTASIA_REPRESENTANTE").setValue(q->fieldByName("fantasia").value());
            Campo("FORMA_PEDIDO").setValue(q->fieldByName("venda_padrao").value());
            // The team is filled in only when typing goes by team and none is set yet, so a team
            // already chosen is kept.
            if (Campo("CODIGO_EQUIPE_VENDA").asString().empty() &&
                vFiltro_digitacao_pedido == "E") {
                Campo("CODIGO_EQUIPE_VENDA")
                    .setAsString(BuscaEquipeVendaUsuario(vCodigoRepresentanteConectado));
                // Setting the field from code does not make the control lose focus, so its exit
                // handler is called directly to do what follows a typed team.
                dbEquipeVendaExit(dbEquipeVenda);
            }
        }
        // Only "S" and "G" may change the agent on an open order typed by team. For other filters
        // or closed orders these controls are not touched in this branch.
        if (vFiltro_digitacao_pedido == "E" && aberto) {
            const bool edita = vTipoRepresentante == "S" || vTipoRepresentante == "G";
            DBEdit1->setReadOnly(!edita);
            DBEdit1->setColor(edita ? ui::colors::Window : ui::colors::Menu);
            b_representante->setEnabled(edita);
        }
        return;
    }
    if (Inserindo()) {
        for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE",
                              "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
            Campo(c).clear();
    }
    if (aberto) {
        DBEdit1->setReadOnly(false);
        DBEdit1->setColor(ui::colors::Window);
        b_representante->setEnabled(true);
    }
}

// After the base activation, the charging species on screen is checked for an existing order. No
// flag records that it was done, so an order whose species is not allowed gives the message again
// at each activation.
void TF_DigitacaoPedidoDetalhe::FormActivate(ui::Component* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    if (Inserindo()) return;
    if (buscaEspecieCobrancaVenda_) return;
    const data::Variant especie(DBEdit11->text());
    // COUNT(*) without grouping returns one row even when nothing matches, so the field can be
    // read without an empty test.
    auto conta = [](const std::string& sql, const framework::Parametros& parametros) {
        return ConsultaAberta(sql, parametros)->fieldByName("QTDE").asInteger();
    };
    // Customer, agent and species are taken from the text of the edit controls, so the check
    // follows what is on screen.
    const data::Variant cliente(DBEdit4->text());
    const int especiesCliente = conta(
        "SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = "
        ":CLIENTE",
        {{"CLIENTE", cliente}});
    // A customer with any species of its own is judged by that list alone; the agent's list counts
    // only when the customer has none. With three species registered and this one not among them,
    // the answer is no even if the agent's list has it.
    const bool permitida =
        especiesCliente == 0
            ? conta(
                  "SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_REPRES\n"
                  " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_REPRESENTANTE = :REPRESENTANTE",
                  {{"REPRESENTANTE", data::Variant(DBEdit1->text())}, {"ESPECIE", especie}}) > 0
            : conta(
                  "SELECT COUNT(*) QTDE FROM QUARN_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                  " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_CLIENTE = :CLIENTE",
                  {{"CLIENTE", cliente}, {"ESPECIE", especie}}) > 0;
    if (permitida) return;
    ui::messageDlg("Essa Espécie Cobrança não é autorizada para este Cliente!",
                   ui::MessageKind::Error, ui::Buttons::OK);
    // The species field and its button may have been locked earlier, so they are opened here to
    // let the user correct the species.
    DBEdit11->setEnabled(true);
    DBEdit11->setReadOnly(false);
    DBEdit11->setColor(ui::colors::White);
    B_EspeciePagamento->setEnabled(true);
    // The activation ends here and the form stays open on the species edit.
    if (DBEdit11->canFocus()) DBEdit11->setFocus();
}

// The base class's closing is skipped when exibeMensagem is false. If the action is None the form
// stays open, so nothing after that test may run before the close is certain.
void TF_DigitacaoPedidoDetalhe::FormClose(ui::Component* Sender, ui::CloseAction& Action) {
    if (exibeMensagem) TF_DetailGrid5::FormClose(Sender, Action);
    if (Action == ui::CloseAction::None) return;
    ValidaFecharAutomatico();
    const std::string& origem = Origem();
    // For "CA" the agent and customer controls are enabled again, undoing the lock
    // AgenteEClienteEditaveis put on an existing order. "CA" and "BO" signal the exit through
    // sair; other origins end the modal showing with Cancel.
    if (origem == "CA") {
        sair = true;
        for (ui::Control* c :
             std::initializer_list<ui::Control*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
            c->setEnabled(true);
    } else if (origem == "BO") {
        sair = true;
    } else {
        setModalResult(ui::ModalResult::Cancel);
    }
}

// The notes in the two memos can be changed only until the order has an invoicing date; this is
// evaluated again at each page change.
void TF_DigitacaoPedidoDetalhe::PageControl1Change(ui::Component*) {
    const bool semFaturamento = Campo("DATA_FATURAMENTO").isNull();
    DBMemo5->setEnabled(semFaturamento);
    DBMemo2->setEnabled(semFaturamento);
    if (PageControl1->activePage() == tabDistribuicaoRede) ConfiguraGradeDistribuicaoRede();
    // The commission rows are read on entering their page, so they reflect the items as stored at
    // that moment and cost nothing while the page is not used.
    if (PageControl1->activePage() == tabComissao) {
        Q_ItemComissao.close();
        Q_ItemComissao.paramByName("sequencial_pedido")
            .setValue(Campo("SEQUENCIAL_PEDIDO").value());
        Q_ItemComissao.open();
    }
}

// FormShow installs this as the commit callback. Any operation other than 0 is ignored, and the
// state test avoids posting notes that are not being edited.
void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(int operacao) {
    if (operacao != 0) return;
    data::Query& obs = Lista().ConsultaObservacoes();
    if (obs.state() == data::DatasetState::Edit) obs.post();
}

// ---- Delivery and freight at opening ----

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    // Unchecking the box erases the delivery date as well as disabling the control, so the box
    // must already match the row when this is called. The null test avoids writing to the row when
    // there is no date to erase.
    const bool marcado = CheckBox1->isChecked();
    AdrockDBDateTimeEdit1->setEnabled(marcado);
    if (marcado) {
        AdrockDBDateTimeEdit1->setColor(ui::colors::Window);
    } else {
        if (!Campo("DATA_ENTREGA").isNull()) Campo("DATA_ENTREGA").clear();
        AdrockDBDateTimeEdit1->setColor(ui::colors::Menu);
    }
}

void TF_DigitacaoPedidoDetalhe::CarregaLocalEntrega() {
    // Having a delivery-place number on the order is what marks another address; the two boxes
    // take opposite values from it.
    const bool outro = !Campo("SEQUENCIAL_LOCAL_ENTREGA").isNull();
    check_enderecoprincipal->setChecked(!outro);
    check_outro->setChecked(outro);
    Q_LocalEntrega.close();
    Q_LocalEntrega.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    Q_LocalEntrega.paramByName("LOCAL_ENTREGA").setAsFloat(outro ? 1 : 0);
    Q_LocalEntrega.paramByName("SEQUENCIAL_LOCAL_ENTREGA").setAsFloat(0);
    Q_LocalEntrega.open();
    // With no row found the labels are blanked, so the address of a customer shown before does not
    // remain on screen.
    const bool vazio = Q_LocalEntrega.isEmpty();
    auto rotulo = [&](ui::Label* l, const char* coluna) {
        l->setCaption(vazio ? "" : Q_LocalEntrega.fieldByName(coluna).asString());
    };
    rotulo(lbBairro, "BAIRRO_LOCAL_ENTREGA");
    rotulo(lbCidade, "CIDADE_LOCAL_ENTREGA");
    rotulo(lbCep, "CEP_LOCAL_ENTREGA");
    rotulo(lbUf, "UF_LOCAL_ENTREGA");
}

// The default is looked up for any order but written only to a new one, so an existing order keeps
// its own freight mode. The mode must be in the field before AplicaModalidadeFrete, which reads it
// from there.
void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFretePadrao() {
    Q_ModalidadePadrao.close();
    Q_ModalidadePadrao.paramByName("CODIGO_CLIENTE").setValue(Campo("CODIGO_CLIENTE").value());
    Q_ModalidadePadrao.paramByName("CODIGO_EMPRESA").setValue(Campo("CODIGO_EMPRESA").value());
    Q_ModalidadePadrao.open();
    if (!Inserindo() || Q_ModalidadePadrao.isEmpty()) return;
    Campo("CODIGO_MODALIDADE_FRETE")
        .setValue(Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    dblkModalidadeFrete->chooseKey(
        Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    AplicaModalidadeFrete();
    // The default charge is skipped only when the box is both disabled and read-only. Otherwise it
    // is written even for a mode that cannot be charged: with mode 1 and a default of 1 the field
    // gets 1, and the next step, ModalidadeDeFrete, returns it to 0.
    if (!chkCobrarFrete->isEnabled() && chkCobrarFrete->isReadOnly()) return;
    Campo("COBRAR_FRETE_VENDA")
        .setAsFloat(Q_ModalidadePadrao.fieldByName("COBRAR_FRETE_VENDA").asInteger() == 1 ? 1 : 0);
}

void TF_DigitacaoPedidoDetalhe::AplicaModalidadeFrete() {
    const data::Variant modo = Campo("CODIGO_MODALIDADE_FRETE").value();
    // Freight can be charged only in modes 0 and 3. The empty test comes first so that an order
    // without a mode is not taken for mode 0.
    const bool cobravel = !modo.isNullOrEmpty() && (modo.toFloat() == 0 || modo.toFloat() == 3);
    const bool editando = MainTable->state() == data::DatasetState::Edit || Inserindo();
    if (!cobravel) {
        chkCobrarFrete->setChecked(false);
        // The field is written only while the order is being edited or inserted, and only if it is
        // not 0 already. Merely viewing an order therefore leaves its row alone.
        if (editando && Campo("COBRAR_FRETE_VENDA").value().toIntegerOrZero() != 0)
            Campo("COBRAR_FRETE_VENDA").setAsFloat(0);
        chkCobrarFrete->setEnabled(false);
    } else {
        // A closed order keeps its charge, but the box can no longer be changed.
        chkCobrarFrete->setEnabled(Campo("FECHADO").value().toIntegerOrZero() == 0);
    }
    // This comes last because it sets the value field by COBRAR_FRETE_VENDA, which the lines above
    // may have just set to 0.
    AplicaCobrarFrete();
}

// Without the charge the value field is locked and, during editing, a freight of 150 becomes 0; an
// order only being viewed keeps its 150. With the charge on a closed order, the field stays as it
// was.
void TF_DigitacaoPedidoDetalhe::AplicaCobrarFrete() {
    const bool editando = MainTable->state() == data::DatasetState::Edit || Inserindo();
    if (Campo("COBRAR_FRETE_VENDA").value().toIntegerOrZero() != 1) {
        edtValorFrete->setReadOnly(true);
        edtValorFrete->setColor(ui::colors::BtnFace);
        if (editando && Campo("VALOR_FRETE").asFloat() > 0) Campo("VALOR_FRETE").setAsFloat(0);
    } else if (Campo("FECHADO").value().toIntegerOrZero() == 0) {
        edtValorFrete->setReadOnly(false);
        edtValorFrete->setColor(ui::colors::White);
    }
}

// ---- Export, remittance, reserved number, transfer orders, currency index ----

void TF_DigitacaoPedidoDetalhe::ConfiguraRemessaContaOrdem() {
    // The category decides two tabs, export and remittance. When a tab does not apply it is hidden
    // and its field on the order is cleared during editing, so no port or remittance customer
    // remains where the user cannot see it.
    Q_Categoria.close();
    const data::Variant categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .setValue(categoria.isNull() ? data::Variant(0) : categoria);
    Q_Categoria.open();
    const bool editando = MainTable->state() == data::DatasetState::Edit || Inserindo();
    auto limpaPorto = [&] {
        Tab_Exp->setTabVisible(false);
        if (editando && !Campo("SEQUENCIAL_PORTO").isNull()) Campo("SEQUENCIAL_PORTO").clear();
    };
    // Without a category the port is dropped and the method ends, leaving the remittance tab as it
    // was.
    if (Q_Categoria.isEmpty()) {
        limpaPorto();
        return;
    }
    // Either condition is enough to keep the port: an "EXP" category with a domestic customer, or
    // a customer in "EX" with any category.
    if (Q_Categoria.fieldByName("SUB_OPERACAO").asString() != "EXP" && vUf_Cliente != "EX") {
        limpaPorto();
    } else {
        Tab_Exp->setTabVisible(true);
    }
    if (Q_Categoria.fieldByName("GERAR_NOTA_REMESSA").value().toIntegerOrZero() != 1) {
        tabRemessaContaOrdem->setTabVisible(false);
        if (editando && !Campo("CODIGO_CLIENTE_REMESSA").isNull())
            Campo("CODIGO_CLIENTE_REMESSA").clear();
        data::Query& obs = Lista().ConsultaObservacoes();
        if (obs.isActive() && !obs.isEmpty()) {
            std::string atual = obs.fieldByName("OBSERVACAO_NOTA_REMESSA").asString();
            // A note made only of spaces counts as empty and is not touched. A real one is cleared
            // with the tab, and the dataset is put in edit first because a field can only be
            // changed in that state.
            if (atual.find_first_not_of(' ') != std::string::npos) {
                if (obs.state() != data::DatasetState::Edit) obs.edit();
                obs.fieldByName("OBSERVACAO_NOTA_REMESSA").clear();
            }
        }
    } else {
        tabRemessaContaOrdem->setTabVisible(true);
    }
}

// For any other country setting the panel stays as ConfiguracoesDoPedido left it, hidden. A null
// in the category's column is read as 0, so reserved numbers have to be turned on explicitly.
void TF_DigitacaoPedidoDetalhe::HabilitaNumeroReservado() {
    if (U_QUARN::LeConfiguracao("codigo_pais_empresa").toText() != "5860") return;
    auto q = ConsultaAberta(
        "SELECT NVL(UTILIZA_NUMERACAO_NF_RESERVADA, 0) R FROM QUARN_VEN.CATEGORIA_PEDIDO\n"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    pnlNumeroReservado->setVisible(!q->isEmpty() && q->fieldByName("R").asInteger() == 1);
}

// The answer is true when the order has an origin and no authorised note was counted, and false
// when one was counted or there is no origin. A caller has to read it as "free of an authorised
// note".
bool TF_DigitacaoPedidoDetalhe::ExisteNotaAutorizadaOrigem() {
    if (Campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    const data::Variant nota = Campo("NOTA_SAIDA").value();
    auto q = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_NFE.NOTA_FISCAL\n"
        " WHERE SEQUENCIAL_NOTA = :NOTA AND TIPO_DOCUMENTO = 1 AND SITUACAO = 'A'",
        {{"NOTA", nota.isNull() ? data::Variant(0) : nota}});
    return q->fieldByName("QTDE").asInteger() == 0;
}

// One linked transfer order is enough to set the flag. AvisaPedidoOrdemTransferencia and
// BloqueiaPedidoOrdemTransferencia rely on it, so this has to run before them.
void TF_DigitacaoPedidoDetalhe::ExisteOrdemTransferencia() {
    auto q = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_PCP.ORDEM_TRANSFERENCIA WHERE TRANSF_SEQUENCIAL_PEDIDO = "
        ":P",
        {{"P", Campo("SEQUENCIAL_PEDIDO").value()}});
    v_gerado_automatico_ordem_transferencia = q->fieldByName("QTDE").asInteger() > 0;
}

// The whole form is disabled first and the exit button enabled afterwards; in the reverse order
// the user would be left without it.
void TF_DigitacaoPedidoDetalhe::BloqueiaPedidoOrdemTransferencia() {
    if (!v_gerado_automatico_ordem_transferencia) return;
    U_QUARN::HabilitaControles(*this, false);
    B_Sair->setEnabled(true);
}

// The lock is applied on each call, but the message appears once per showing. Its flag is set
// before the dialog opens, so a call made while the message is on screen does not open a second
// one.
void TF_DigitacaoPedidoDetalhe::AvisaPedidoOrdemTransferencia() {
    if (!v_gerado_automatico_ordem_transferencia) return;
    BloqueiaPedidoOrdemTransferencia();
    if (avisouOrdemTransferencia_) return;
    avisouOrdemTransferencia_ = true;
    ui::messageDlg(
        "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. Somente é "
        "permitido visualizar "
        "os dados",
        ui::MessageKind::Information, ui::Buttons::OK);
}

// vIndiceDolar is looked up only when the country setting is 5860 and otherwise keeps its value.
// The join drops a price table whose index has no INDICE row, and the result is then 0, as for a
// table not found.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    if (U_QUARN::LeConfiguracao("codigo_pais_empresa").toText() != "5860") return;
    data::Query& empresa = Lista().ConsultaEmpresa();
    auto q = ConsultaAberta(
        "SELECT P.CODIGO_INDICE FROM QUARN_VEN.TABELA_PRECO P JOIN QUARN_FIN.INDICE I ON "
        "I.CODIGO_INDICE = P.CODIGO_INDICE\n"
        " WHERE P.NUMERO_TABELA = :NUMERO_TABELA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        {{"NUMERO_TABELA", data::Variant(Campo("NUMERO_TABELA").asString())},
         {"CODIGO_EMPRESA",
          data::Variant(empresa.isEmpty() ? std::string()
                                          : empresa.fieldByName("CODIGO_EMPRESA").asString())}});
    vIndiceDolar = q->isEmpty() ? 0 : q->fieldByName("CODIGO_INDICE").asFloat();
}

// Category 0 enables the consultation without a query. A null CONSULTA_SIT_CLIENTE_SEFAZ counts as
// 1 and enables it too; a 0 there, or a category that does not exist, gives a count of 0 and
// disables it.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoriaPedido) {
    if (categoriaPedido == 0) return true;
    auto q = ConsultaAberta(
        "SELECT COUNT(*) QTDE FROM QUARN_VEN.CATEGORIA_PEDIDO\n"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C AND NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1",
        {{"C", data::Variant(categoriaPedido)}});
    return q->fieldByName("QTDE").asInteger() > 0;
}

// A setting that cannot be read answers false, as if price tables were not in use, so the caller
// gets no standard exception from this check.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    try {
        return U_QUARN::LeConfiguracao("UTILIZA_TABELA_PRECO").toIntegerOrZero() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace U_DigitacaoPedidoDetalhe
