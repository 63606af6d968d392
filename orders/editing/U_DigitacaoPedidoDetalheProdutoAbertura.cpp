// The item form: creation, each showing (the control states by the order and the item), the
// edit rights of the tabs and the tool bar, closing, and what the order form reads of it.

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"

namespace U_DigitacaoPedidoDetalheProduto {

namespace {

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

// The first value of a one-row query, or null.
data::Variant valor(const std::string& sql, framework::Parametros binds) {
    auto q = framework::ConsultaAberta(sql, binds);
    // No row and a null column give the same null. The callers read it through toFloatOrZero, so a
    // company without a parameter row counts as 0, which is the same as the option being off.
    if (q->isEmpty()) return {};
    return q->field(0).value();
}

void exibe(std::initializer_list<ui::Control*> controles, bool visivel) {
    for (ui::Control* c : controles) c->setVisible(visivel);
}

void habilita(std::initializer_list<ui::Control*> controles, bool habilitado) {
    for (ui::Control* c : controles) c->setEnabled(habilitado);
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::FormCreate(ui::Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    FirstTabField = Codigo_Produto;
    CriaDialogoExportacao();
    // The campaign panel starts hidden here because ItemDeCampanha only turns it on; for an item
    // without a campaign it returns before touching the panel.
    PnlItemPedidoCampanhaFIFO->setVisible(false);
}

// The export tab is worked out again on each activation as well as in FormShow, so it follows the
// item when the form becomes active again.
void TF_DigitacaoPedidoDetalheProduto::FormActivate(ui::Component* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    HabilitaAbaExportacao();
}

// The steps share control states and fields, so their order counts: a later step overrides what an
// earlier one enabled, and several read values that an earlier one prepared. The insert state is
// read once, at the start, and handed to the steps that differ between a new and a stored item.
void TF_DigitacaoPedidoDetalheProduto::FormShow(ui::Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    const bool inserindo = Inserindo();
    TabelaPrecoItem();
    AlmoxarifadoPadrao();
    DisponibilidadeAoAbrir(inserindo);
    {
        // The page the showing starts on is no page change of the user's.
        const ui::NotifyEvent::Handler mudanca = PageControl1->onChange.handler();
        PageControl1->onChange.clear();
        PageControl1->setActivePage(TabGeral);
        PageControl1->onChange.set(mudanca);
    }
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    // Must come before EstadoPorPedido and the setting of vUnidadeMedida_, which compare the unit
    // with P and U. A stored UN left as it is would fail the test for U below and be taken for KG.
    UnidadeNosValoresDoRadio(inserindo);
    ExibePesoMedio();
    EstadoPorPedido();
    ComissaoAoAbrir(inserindo);
    AbasDoFuncionario();
    AbreCriterioExpedicao();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    AbaCriterioFaturamento();
    lb_descricao_preco->setCaption("");
    // A new item starts in UN whatever the field holds. For a stored one only U gives UN; P and
    // anything else give KG.
    vUnidadeMedida_ = inserindo || Item("TIPO_UNIDADE_MEDIDA").asString() == "U" ? "UN" : "KG";
    EstoqueAoAbrir(inserindo);
    exibe({lbDestinoAbate, dbedtDestinoAbate, btnDestinoAbate, DBTextDestinoAbate},
          Item("TIPO_CLASSIFICACAO").asString() == "CCO");
    // Runs after EstadoPorPedido, which enables the product and unit for an open order; for a
    // stored item this step turns them off again.
    ProdutoEUnidadesEditaveis(inserindo);
    CriteriosDoItemExpedido();
    Gravou = false;
    PaineisDoPedido();
    HabilitaEdicaoItem();
    ConfiguraCriterioData();
    HabilitaAbaExportacao();
    ItemDeCampanha();
    HabilitaFormaExpedicao();
    if (Lista().ProcessoSimplificadoExpedicao()) AdrockDBRadioGroup2->setEnabled(false);
    // The product of a stored item has been disabled by now, so the focus given to it above moves
    // to the quantity. The quantity may be locked too, by a closed order or a re-invoiced item,
    // hence the test.
    if (!inserindo && DBEdit2->canFocus()) DBEdit2->setFocus();
    // Taken last, so that what the showing itself changes in the item, such as UN becoming U, is
    // part of the starting values and ItemDigitado does not take it for typing.
    itemAoAbrir_ = ValoresDoItem();
}

void TF_DigitacaoPedidoDetalheProduto::AlmoxarifadoPadrao() {
    // Without a default warehouse for the order's company the code becomes 0.
    Codigo_Almoxarifado = (valor(SqlPedidoDetalhe::AlmoxarifadoPadraoDaEmpresa,
                                 {{"EMPRESA", Pedido("CODIGO_EMPRESA").value()}}))
                              .toFloatOrZero();
}

void TF_DigitacaoPedidoDetalheProduto::DisponibilidadeAoAbrir(bool inserindo) {
    Old_produto = Item("CODIGO_PRODUTO").asString();
    Q_Disponibilidade.close();
    sequencial_produto = Item("SEQUENCIAL_PRODUTO").value().toFloatOrZero();
    // The availability depends on the product, so a new item leaves the query closed, while a
    // stored one reopens it after sequencial_produto has been set.
    if (!inserindo) ReabreDisponibilidade();
    F_DigitacaoPedidoDetalhe->old_sequencial_produto = sequencial_produto;
}

void TF_DigitacaoPedidoDetalheProduto::UnidadeNosValoresDoRadio(bool inserindo) {
    // The stored unit words go back to the radio's values.
    if (inserindo) return;
    const std::string unidade = Item("TIPO_UNIDADE_MEDIDA").asString();
    // UN becomes U and KG becomes P; a unit already in the radio's values, or any other text,
    // stays as it is.
    if (unidade == "UN") Item("TIPO_UNIDADE_MEDIDA").setAsString("U");
    if (unidade == "KG") Item("TIPO_UNIDADE_MEDIDA").setAsString("P");
}

void TF_DigitacaoPedidoDetalheProduto::ComissaoAoAbrir(bool inserindo) {
    if (!inserindo) Quantidade_ = Item("QUANTIDADE").value().toFloatOrZero();
    // The commission controls are hidden first and ExibeComissao, called only for a stored item,
    // decides about them; a new item therefore opens without them.
    exibe({lbComissao, DBEdit1, lbPercentualComissao}, false);
    // Closed and opened again to read the employee's settings afresh. AbasDoFuncionario reads this
    // same row next, so it depends on this step having run.
    Q_Parametro_Funcionario.close();
    Q_Parametro_Funcionario.open();
    if (!inserindo) ExibeComissao();
}

void TF_DigitacaoPedidoDetalheProduto::AbasDoFuncionario() {
    pnlDesativarValidacaoOrdemVenda->setVisible(
        Q_Parametro_Funcionario.fieldByName("PERMITE_DESATIVAR_VALIDACAO")
            .value()
            .toFloatOrZero() == 1);
    TabCriterioExpedicao->setTabVisible(
        Q_Parametro_Funcionario.fieldByName("VISUALIZA_CRITERIO_EXPEDICAO")
            .value()
            .toFloatOrZero() == 1);
    TabGeral->setTabVisible(true);
}

void TF_DigitacaoPedidoDetalheProduto::AbaCriterioFaturamento() {
    // The value is kept in a field as well as used for the tab, because the order form reads it
    // through vVisualizaCriterioFat. Only 1 shows the tab; a missing row gives 0 and hides it.
    vVisualizaCriterioFat_ =
        static_cast<int>((valor("SELECT HABILITA_CRITERIO_FATURAMENTO FROM QUARN_VEN.PARAMETROS "
                                "WHERE CODIGO_EMPRESA = :E",
                                {{"E", Pedido("CODIGO_EMPRESA").value()}}))
                             .toFloatOrZero());
    TabCriterioFaturamento->setTabVisible(vVisualizaCriterioFat_ == 1);
}

void TF_DigitacaoPedidoDetalheProduto::EstoqueAoAbrir(bool inserindo) {
    // An item shipped by hand reads no stock; the configuration shows the quota or the commercial
    // stock.
    if (!inserindo && Item("MODO_EMBARQUE").asString() != "L") {
        exibe({gbEstoqueVirtual, gbEstoqueDisponibilidade}, false);
    } else {
        // The two groups take opposite values of one setting, so exactly one of them is made
        // visible.
        gbEstoqueDisponibilidade->setVisible(
            F_DigitacaoPedidoDetalhe->vValidarCotaEstoqueComercial);
        gbEstoqueVirtual->setVisible(!F_DigitacaoPedidoDetalhe->vValidarCotaEstoqueComercial);
    }
    if (inserindo) {
        Q_Estoque_venda.close();
    } else {
        Estoque_Vendas(Item("CODIGO_PRODUTO").asString());
        Item("QUANTIDADE").setDisplayFormat("###,###,##0.000");
    }
}

void TF_DigitacaoPedidoDetalheProduto::ProdutoEUnidadesEditaveis(bool inserindo) {
    // A saved item keeps its product, unit and shipping form.
    if (inserindo) {
        // The simplified shipping process keeps the shipping form locked even while a new item is
        // being typed.
        AdrockDBRadioGroup2->setEnabled(!Lista().ProcessoSimplificadoExpedicao());
        habilita({dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, true);
    } else {
        habilita({AdrockDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, false);
    }
}

void TF_DigitacaoPedidoDetalheProduto::CriteriosDoItemExpedido() {
    // An item with batches read keeps its criteria.
    habilita({chkPermiteCarregarProducaoDia, lbOrdemVenda, DBEdit9, b_OrdemVenda, DBTextOrdemVenda,
              lbDestinoAbate, dbedtDestinoAbate, btnDestinoAbate, DBTextDestinoAbate,
              btnIncluirCriterio, btnAlterarCriterio, btnExcluirCriterio},
             Item("EXPEDIDO").value().toFloatOrZero() <= 0);
}

void TF_DigitacaoPedidoDetalheProduto::PaineisDoPedido() {
    pnlProdutoCliente->setVisible(F_DigitacaoPedidoDetalhe->vExigeInfPedidoCompraXML == 1);
    // The auxiliary quantity needs both the order form's setting and the second choice of the
    // radio group, as itemIndex counts from 0.
    pnlItemPedidoQtdeAuxiliar->setVisible(F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1 &&
                                          AdrockDBRadioGroup2->itemIndex() == 1);
}

void TF_DigitacaoPedidoDetalheProduto::ItemDeCampanha() {
    // A campaign's item keeps its campaign and price, and its quantity once the order is closed.
    if (Item("ID_CAMPANHA_FIFO").value().toFloatOrZero() <= 0) return;
    habilita({edtI_CamanhaFIFO, B_Campanha, DBEdit3}, false);
    if (Pedido("FECHADO").value().toFloatOrZero() == 1) DBEdit2->setEnabled(false);
    PnlItemPedidoCampanhaFIFO->setVisible(true);
}

// Three cases, tested in this order: a closed or derived order locks the item and returns before
// any query; a re-invoicing order locks product and units but may leave the quantity open; any
// other order opens them.
void TF_DigitacaoPedidoDetalheProduto::EstadoPorPedido() {
    if (Pedido("FECHADO").value().toFloatOrZero() == 1 ||
        !Pedido("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) {
        habilita({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2, DBEdit2,
                  DBEdit3},
                 false);
        pnlRefaturamento->setVisible(false);
        pnlBotoesNotaExportacao->setEnabled(false);
        return;
    }
    // Origin BO settles the question without a query. For other origins, one row tying the order
    // to a return is enough to treat it as re-invoicing.
    const bool refatura =
        Lista().Origem() == "BO" ||
        (valor("SELECT COUNT(*) FROM QUARN_VEN.DEVOLUCAO_PEDIDO_REFATURADO R, "
               "QUARN_VEN.DEVOLUCAO_PEDIDO D "
               "WHERE D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO AND R.SEQUENCIAL_PEDIDO = :P",
               {{"P", Pedido("SEQUENCIAL_PEDIDO").value()}}))
                .toFloatOrZero() > 0;
    if (refatura) {
        habilita({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida, AdrockDBRadioGroup2}, false);
        // The shipped quantity is asked for only when the item is in kilos. The test for P relies
        // on UnidadeNosValoresDoRadio having turned KG into P.
        pnlRefaturamento->setVisible(Item("TIPO_UNIDADE_MEDIDA").asString() == "P");
        // Only a flag of 1 locks the quantity; null reads as 0 and leaves it editable. The shipped
        // quantity follows the same lock when its panel shows.
        const bool trava = Item("TRAVA_QTDE_ITEM_REFATURADO").value().toFloatOrZero() == 1;
        DBEdit2->setEnabled(!trava);
        if (pnlRefaturamento->isVisible()) edtQtdeExpedido->setEnabled(!trava);
    } else {
        habilita({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2}, true);
        AdrockDBRadioGroup2->setEnabled(!Lista().ProcessoSimplificadoExpedicao());
        pnlRefaturamento->setVisible(false);
        pnlBotoesNotaExportacao->setEnabled(true);
    }
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaEdicaoItem() {
    // A BO order not yet invoiced can have its item saved but takes no new ones. Otherwise
    // alterarPedido decides for the tabs and the tool bar alike; the "Geral" tab is left out
    // because EstadoPorPedido and ProdutoEUnidadesEditaveis set its controls one by one.
    if (Lista().Origem() == "BO" && Pedido("SITUACAO_PED").asString() != "Faturado") {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(true);
    } else {
        const bool altera = F_DigitacaoPedidoDetalhe->alterarPedido();
        for (ui::Control* c :
             {static_cast<ui::Control*>(TabCriterioExpedicao),
              static_cast<ui::Control*>(TabCriterioFaturamento),
              static_cast<ui::Control*>(TabObservacao), static_cast<ui::Control*>(ToolBar1)})
            U_QUARN::HabilitaControles(*c, altera);
    }
    // Set after both branches, since the pass over the tool bar may have disabled its buttons and
    // the user must still be able to leave.
    B_Sair->setEnabled(true);
    if (F_DigitacaoPedidoDetalhe->pnlNotaDevolucao->isVisible())
        AdrockDBRadioGroup2->setEnabled(false);
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    if (Lista().ProcessoSimplificadoExpedicao()) {
        AdrockDBRadioGroup2->setEnabled(false);
    } else {
        AdrockDBRadioGroup2->setEnabled(UsuarioLiberaFormaExpedicao());
    }
}

bool TF_DigitacaoPedidoDetalheProduto::UsuarioLiberaFormaExpedicao() {
    const data::Variant empresa = Pedido("CODIGO_EMPRESA").value();
    const double bloqueia =
        valor("SELECT BLOQUEIA_FORMA_EXPEDICAO FROM QUARN_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
              {{"E", empresa}})
            .toFloatOrZero();
    // With the company's block at 1, only users listed for that company may change the shipping
    // form, and the order's own flag is not consulted. The name is compared without regard to case
    // against the database session's user.
    if (static_cast<int>(bloqueia) == 1)
        return (valor("SELECT COUNT(*) FROM QUARN_VEN.USUARIO_FORMA_EXPEDICAO WHERE CODIGO_EMPRESA "
                      "= :E AND "
                      "UPPER(USUARIO) = UPPER(USER)",
                      {{"E", empresa}}))
                   .toFloatOrZero() > 0;
    // Without the company's block the order's flag decides: null or 0 frees the shipping form,
    // anything else blocks it.
    return Pedido("BLOQUEIA_FORMA_EXPEDICAO").value().toFloatOrZero() == 0;
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(ui::Component* Sender, ui::CloseAction& Action) {
    // The check runs before the base close and before the order form is touched, so a refusal
    // leaves both as they were. Only Abort is turned into a refusal; other exceptions go on to the
    // caller.
    try {
        validaQuantidadeExpIndireta();
    } catch (const ui::Abort&) {
        Action = ui::CloseAction::None;  // the refusal keeps the form open
        return;
    }
    TF_DetailGrid5::FormClose(Sender, Action);
    // The base class may refuse the close as well; the order form must not be refreshed or
    // refocused while this form stays open.
    if (Action == ui::CloseAction::None) return;
    data::Query& itens = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
    // The field belongs to the order form's dataset, which outlives this form, so its
    // three-decimal format is set again before leaving.
    if (itens.isActive()) Item("QUANTIDADE").setDisplayFormat("###,###,##0.000");
    F_DigitacaoPedidoDetalhe->inseriu = true;
    // The first control in this list that can take the focus becomes the order form's active one;
    // if none can, its active control is left alone.
    for (ui::Control* c : {static_cast<ui::Control*>(F_DigitacaoPedidoDetalhe->DBEdit1),
                           static_cast<ui::Control*>(F_DigitacaoPedidoDetalhe->dbEquipeVenda),
                           static_cast<ui::Control*>(F_DigitacaoPedidoDetalhe->pnlAgenteCliente),
                           static_cast<ui::Control*>(F_DigitacaoPedidoDetalhe->PageControl1)}) {
        if (c->canFocus()) {
            F_DigitacaoPedidoDetalhe->setActiveControl(c);
            break;
        }
    }
    // An item still in edit or insert is not reopened, as closing the dataset would take the row
    // being typed away. Otherwise the items are read again for the list's current order, with the
    // parameter set between close and open.
    if (itens.state() != data::DatasetState::Edit && itens.state() != data::DatasetState::Insert) {
        itens.close();
        itens.paramByName("SEQUENCIAL_PEDIDO").setValue(Pedido("SEQUENCIAL_PEDIDO").value());
        itens.open();
    }
}

void TF_DigitacaoPedidoDetalheProduto::FormKeyPress(ui::Component* Sender, char32_t& Key) {
    // Noted before the base call, which can change Key: the test below takes an Enter that came
    // back as 0, with the focus on another control, as a move already made.
    const bool enter = Key == 13;
    ui::Control* antes = activeControl();
    TF_DetailGrid5::FormKeyPress(Sender, Key);
    // Enter moves once more when it lands on a radio group.
    ui::Control* depois = activeControl();
    if (enter && Key == 0 && depois != antes && depois != nullptr &&
        depois->inheritsFrom("TCustomRadioGroup")) {
        // A separate variable keeps the caller's Key at 0. The extra move is made once, so of two
        // radio groups in a row the focus stops on the second.
        char32_t outra = 13;
        TF_DetailGrid5::FormKeyPress(Sender, outra);
    }
}

// ---- What the order form reads ----

bool TF_DigitacaoPedidoDetalheProduto::Visivel() const {
    return isVisible();
}

std::string TF_DigitacaoPedidoDetalheProduto::LegendaMedia() const {
    return lbMedia->caption();
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    // A new item goes back to the product and one in edit to the quantity; in any other state the
    // focus stays where it is. A new item whose product cannot take the focus does not fall back
    // to the quantity.
    if (Inserindo()) {
        if (Codigo_Produto->canFocus()) Codigo_Produto->setFocus();
    } else if (EmEdicao() && DBEdit2->canFocus()) {
        DBEdit2->setFocus();
    }
}

void TF_DigitacaoPedidoDetalheProduto::FocaControle(const std::string& nome) {
    // Only the controls listed here can be reached by name. The name must match exactly, and an
    // unlisted name or a control that cannot take the focus changes nothing and raises no error.
    for (ui::Control* c :
         {static_cast<ui::Control*>(Codigo_Produto), static_cast<ui::Control*>(DBEdit2),
          static_cast<ui::Control*>(DBEdit3), static_cast<ui::Control*>(DBEdit6),
          static_cast<ui::Control*>(DBEdit10), static_cast<ui::Control*>(edtItemPedidoCliente),
          static_cast<ui::Control*>(edtCodigoProdutoCliente)})
        if (c->name() == nome && c->canFocus()) c->setFocus();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
