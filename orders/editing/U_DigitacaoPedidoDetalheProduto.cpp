// The item form: its components, bound to the order form's item data source, and its own
// datasets. Opening, typing, saving, price and criteria are in the files beside it.

#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"

#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Keys.h"

namespace U_DigitacaoPedidoDetalheProduto {

TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

namespace {

void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

std::string Literal(const std::string& texto) {
    std::string s = "'";
    for (char c : texto) {
        if (c == '\'') s += '\'';
        s += c;
    }
    return s + "'";
}

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto() {
    setCaption("Detalhe Itens");
    MontaDatasets();
    MontaFormulario();
    LigaEventos();
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
    if (F_DigitacaoPedidoDetalhe != nullptr && F_DigitacaoPedidoDetalhe->FormularioItem == this)
        F_DigitacaoPedidoDetalhe->FormularioItem = nullptr;
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalheProduto::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalheProduto;
}

data::Field& TF_DigitacaoPedidoDetalheProduto::Item(const char* nome) const {
    return F_DigitacaoPedidoDetalhe->Q_Item_Pedido.fieldByName(nome);
}

data::Field& TF_DigitacaoPedidoDetalheProduto::Pedido(const char* nome) const {
    return Lista().ConsultaPedidos().fieldByName(nome);
}

U_DigitacaoPedidoDetalhe::IListaDePedidos& TF_DigitacaoPedidoDetalheProduto::Lista() const {
    return F_DigitacaoPedidoDetalhe->Lista();
}

bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const {
    return F_DigitacaoPedidoDetalhe->Q_Item_Pedido.state() == data::DatasetState::Insert;
}

bool TF_DigitacaoPedidoDetalheProduto::EmEdicao() const {
    const auto s = F_DigitacaoPedidoDetalhe->Q_Item_Pedido.state();
    return s == data::DatasetState::Insert || s == data::DatasetState::Edit;
}

void TF_DigitacaoPedidoDetalheProduto::MontaDatasets() {
    // The commercial stock: its SQL is chosen by the configuration's stock version when it opens.
    consulta(Q_Estoque_venda, "Q_Estoque_venda",
             "SELECT 0 DISPONIVEL_CAIXA, 0 DISPONIVEL_PESO FROM DUAL");
    consulta(Q_Disponibilidade, "Q_Disponibilidade", SqlPedidoDetalhe::Q_Disponibilidade);
    Q_Disponibilidade.paramByName("p_data").setDataType(data::FieldType::DateTime);
    consulta(Q_Verifica, "Q_Verifica", SqlPedidoDetalhe::UltimoBloqueioMaterial);
    consulta(
        Q_Linha, "Q_Linha",
        "SELECT SEQUENCIAL_LINHA FROM QUARN_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo_produto");
    consulta(Q_CodigoProdutoClienteAnterior, "Q_CodigoProdutoClienteAnterior",
             SqlPedidoDetalhe::Q_CodigoProdutoClienteAnterior);
    consulta(
        Q_Parametro_Funcionario, "Q_Parametro_Funcionario",
        "SELECT PERMITE_VISUALIZAR_COMISSAO, MODO_ALTERACAO_COMISSAO, PERMITE_DESATIVAR_VALIDACAO, "
        "VISUALIZA_CRITERIO_EXPEDICAO FROM QUARN_RH.FUNCIONARIO WHERE UPPER(USERNAME) = "
        "UPPER(USER)");
    consulta(Q_TabelaPreco, "Q_TabelaPreco", "SELECT 0 SEQUENCIAL_TABELA_PRECO FROM DUAL");
    consulta(Q_Comissao, "Q_Comissao", SqlPedidoDetalhe::Q_Comissao);
}

void TF_DigitacaoPedidoDetalheProduto::MontaFormulario() {
    PageControl1 =
        ui::add<ui::PageControl>(*this, "PageControl1").parent(*this).align(ui::Align::Client);
    auto aba = [this](const char* nome, const char* legenda) {
        ui::TabSheet* t = ui::add<ui::TabSheet>(*this, nome).parent(*PageControl1).caption(legenda);
        t->setPageControl(PageControl1);
        return t;
    };
    TabGeral = aba("TabGeral", "Geral");
    TabCriterioExpedicao = aba("TabCriterioExpedicao", "Critério Expedição");
    TabCriterioFaturamento = aba("TabCriterioFaturamento", "Critério Faturamento");
    TabObservacao = aba("TabObservacao", "Observação");
    TabExportacao = aba("TabExportacao", "Exportação");
    MontaGeral();
    MontaCriterios();
    MontaCriteriosExpedicao();
    MontaReservas();
    MontaExportacao();
    FirstTabField = Codigo_Produto;
}

void TF_DigitacaoPedidoDetalheProduto::MontaGeral() {
    data::DataSource& ds = F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido;
    auto painel = [this](const char* nome) {
        return &ui::add<ui::Panel>(*this, nome).parent(*TabGeral).align(ui::Align::Top).get();
    };
    auto botao = [this](ui::Control& pai, const char* nome) {
        return &ui::add<ui::SpeedButton>(*this, nome).parent(pai).size(23, 22).get();
    };
    auto edit = [this, &ds](ui::Control& pai, const char* nome, const char* campo) {
        return &ui::add<ui::DBEdit>(*this, nome).parent(pai).field(ds, campo).get();
    };
    auto texto = [this](ui::Control& pai, const char* nome, data::DataSource& fonte,
                        const char* campo) {
        return &ui::add<ui::DBText>(*this, nome).parent(pai).field(fonte, campo).get();
    };
    auto rotulo = [this](ui::Control& pai, const char* nome, const char* legenda) {
        return &ui::add<ui::Label>(*this, nome).parent(pai).caption(legenda).get();
    };

    pnlTabelaPreco = painel("pnlTabelaPreco");
    rotulo(*pnlTabelaPreco, "lbTabelaPreco", "Tabela Preço");
    cmbTabelaPreco = ui::add<ui::DBLookupComboBox>(*this, "cmbTabelaPreco")
                         .parent(*pnlTabelaPreco)
                         .field(ds, "SEQUENCIAL_TABELA_PRECO");
    cmbTabelaPreco->setListSource(&DSQ_TabelaPreco);
    cmbTabelaPreco->setKeyField("SEQUENCIAL_TABELA_PRECO");
    cmbTabelaPreco->setListField("DESCRICAO");

    pnlProduto = painel("pnlProduto");
    rotulo(*pnlProduto, "lbProduto", "Produto");
    Codigo_Produto = edit(*pnlProduto, "Codigo_Produto", "CODIGO_PRODUTO");
    B_Produto = botao(*pnlProduto, "B_Produto");
    DBTextNome = texto(*pnlProduto, "DBTextNome", ds, "NOME");

    PnlItemPedidoCampanhaFIFO = painel("PnlItemPedidoCampanhaFIFO");
    rotulo(*PnlItemPedidoCampanhaFIFO, "lbCampanha", "Campanha");
    edtI_CamanhaFIFO = edit(*PnlItemPedidoCampanhaFIFO, "edtI_CamanhaFIFO", "ID_CAMPANHA_FIFO");
    B_Campanha = botao(*PnlItemPedidoCampanhaFIFO, "B_Campanha");
    DBTextCampanha = texto(*PnlItemPedidoCampanhaFIFO, "DBTextCampanha", ds, "DESCRICAO_CAMPANHA");

    pnlProdutoCliente = painel("pnlProdutoCliente");
    rotulo(*pnlProdutoCliente, "lbItemPedidoCliente", "Item Pedido Cliente");
    edtItemPedidoCliente =
        edit(*pnlProdutoCliente, "edtItemPedidoCliente", "CODIGO_ITEM_PEDIDO_CLIENTE");
    rotulo(*pnlProdutoCliente, "lbCodigoProdutoCliente", "Código Produto Cliente");
    edtCodigoProdutoCliente =
        edit(*pnlProdutoCliente, "edtCodigoProdutoCliente", "CODIGO_PRODUTO_CLIENTE");

    pnlUnidade = painel("pnlUnidade");
    dbRgTipoUnidadeMedida = ui::add<ui::DBRadioGroup>(*this, "dbRgTipoUnidadeMedida")
                                .parent(*pnlUnidade)
                                .caption("Tipo de Medida")
                                .field(ds, "TIPO_UNIDADE_MEDIDA");
    dbRgTipoUnidadeMedida->setItems({"Unidade", "Quilos"});
    dbRgTipoUnidadeMedida->setValues({"U", "P"});
    AdrockDBRadioGroup2 = ui::add<ui::DBRadioGroup>(*this, "AdrockDBRadioGroup2")
                              .parent(*pnlUnidade)
                              .caption("Forma de Expedição")
                              .field(ds, "MODO_EMBARQUE");
    AdrockDBRadioGroup2->setItems({"Leitor", "Manual"});
    AdrockDBRadioGroup2->setValues({"L", "B"});
    rotulo(*pnlUnidade, "lbQuantidade", "Quantidade");
    DBEdit2 = edit(*pnlUnidade, "DBEdit2", "QUANTIDADE");
    DBTextUnidade = texto(*pnlUnidade, "DBTextUnidade", ds, "DESC_UNIDADE");
    pnlRefaturamento =
        ui::add<ui::Panel>(*this, "pnlRefaturamento").parent(*pnlUnidade).visible(false);
    edtQtdeExpedido = edit(*pnlRefaturamento, "edtQtdeExpedido", "QUANTIDADE_EXPEDIDO");

    gbEstoqueVirtual = ui::add<ui::GroupBox>(*this, "gbEstoqueVirtual")
                           .parent(*pnlUnidade)
                           .caption("Estoque Comercial");
    rotulo(*gbEstoqueVirtual, "lbVolumes", "Volumes");
    DBTextDisponivelCaixa =
        texto(*gbEstoqueVirtual, "DBTextDisponivelCaixa", DSQ_Estoque_venda, "DISPONIVEL_CAIXA");
    rotulo(*gbEstoqueVirtual, "lbQuantidadeEstoque", "Quantidade");
    DBTextDisponivelPeso =
        texto(*gbEstoqueVirtual, "DBTextDisponivelPeso", DSQ_Estoque_venda, "DISPONIVEL_PESO");
    DBTextUnidadeEstoque =
        texto(*gbEstoqueVirtual, "DBTextUnidadeEstoque", DSQ_Estoque_venda, "UNIDADE_MEDIDA");
    btnAtualizaEstoque = botao(*gbEstoqueVirtual, "btnAtualizaEstoque");
    gbEstoqueDisponibilidade = ui::add<ui::GroupBox>(*this, "gbEstoqueDisponibilidade")
                                   .parent(*pnlUnidade)
                                   .caption("Estoque Vendas (Cota)");
    DBTextDisponivel =
        texto(*gbEstoqueDisponibilidade, "DBTextDisponivel", DSQ_Disponibilidade, "DISPONIVEL");
    DBTextDisponivelPesoCota = texto(*gbEstoqueDisponibilidade, "DBTextDisponivelPesoCota",
                                     DSQ_Disponibilidade, "DISPONIVEL_PESO");
    DBTextUnidadeCota = texto(*gbEstoqueDisponibilidade, "DBTextUnidadeCota", DSQ_Disponibilidade,
                              "UNIDADE_MEDIDA");
    btnAtualizaDisponibilidade = botao(*gbEstoqueDisponibilidade, "btnAtualizaDisponibilidade");

    pnlItemPedidoQtdeAuxiliar = painel("pnlItemPedidoQtdeAuxiliar");
    rotulo(*pnlItemPedidoQtdeAuxiliar, "lbQuantidadeAuxiliar", "Quantidade Auxiliar");
    DBEdit10 = edit(*pnlItemPedidoQtdeAuxiliar, "DBEdit10", "QUANTIDADE_AUXILIAR");
    DBTextUnidadeProduto =
        texto(*pnlItemPedidoQtdeAuxiliar, "DBTextUnidadeProduto", ds, "DESC_UNIDADE_PRODUTO");

    pnlValores = painel("pnlValores");
    rotulo(*pnlValores, "lbUnitario", "Unitário");
    DBEdit3 = edit(*pnlValores, "DBEdit3", "VALOR_UNITARIO");
    lbDesconto = rotulo(*pnlValores, "lbDesconto", "Desconto");
    lbDesconto->setVisible(false);
    DBEdit5 = edit(*pnlValores, "DBEdit5", "DESCONTO");
    DBEdit5->setVisible(false);
    lbComissao = rotulo(*pnlValores, "lbComissao", "Comissão");
    DBEdit1 = edit(*pnlValores, "DBEdit1", "COMISSAO");
    lbPercentualComissao = rotulo(*pnlValores, "lbPercentualComissao", "%");
    for (ui::Control* c :
         {static_cast<ui::Control*>(lbComissao), static_cast<ui::Control*>(DBEdit1),
          static_cast<ui::Control*>(lbPercentualComissao)})
        c->setVisible(false);
    lb_descricao_preco = rotulo(*pnlValores, "lb_descricao_preco", "");
    rotulo(*pnlValores, "lbTotalItem", "Total do Item");
    DBTextValorTotal = texto(*pnlValores, "DBTextValorTotal", ds, "VALOR_TOTAL");
    rotulo(*pnlValores, "lbTotalPedido", "Total do Pedido");
    DBTextTotalPedido = texto(*pnlValores, "DBTextTotalPedido", ds, "VALOR_TOTAL_GERAL_PEDIDO");
    lbDescMedia = rotulo(*pnlValores, "lbDescMedia", "Peso Médio :");
    lbMedia = rotulo(*pnlValores, "lbMedia", "0");
}

void TF_DigitacaoPedidoDetalheProduto::MontaCriterios() {
    data::DataSource& ds = F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido;
    auto botao = [this](ui::Control& pai, const char* nome) {
        return &ui::add<ui::SpeedButton>(*this, nome).parent(pai).size(23, 22).get();
    };
    auto edit = [this, &ds](ui::Control& pai, const char* nome, const char* campo) {
        return &ui::add<ui::DBEdit>(*this, nome).parent(pai).field(ds, campo).get();
    };
    auto texto = [this, &ds](ui::Control& pai, const char* nome, const char* campo) {
        return &ui::add<ui::DBText>(*this, nome).parent(pai).field(ds, campo).get();
    };
    auto rotulo = [this](ui::Control& pai, const char* nome, const char* legenda) {
        return &ui::add<ui::Label>(*this, nome).parent(pai).caption(legenda).get();
    };
    auto caixa = [this, &ds](ui::Control& pai, const char* nome, const char* legenda,
                             const char* campo) {
        ui::DBCheckBox* c =
            ui::add<ui::DBCheckBox>(*this, nome).parent(pai).caption(legenda).field(ds, campo);
        c->setValueChecked("1");
        c->setValueUnchecked("0");
        return c;
    };

    ui::TabSheet& exp = *TabCriterioExpedicao;
    chkPermiteCarregarProducaoDia =
        caixa(exp, "chkPermiteCarregarProducaoDia", "Permite Carregar Produção Dia",
              "PERMITE_CARREGAR_PRODUCAO_DIA");
    pnlDesativarValidacaoOrdemVenda =
        ui::add<ui::Panel>(*this, "pnlDesativarValidacaoOrdemVenda").parent(exp);
    chkDesativarValidacao = caixa(*pnlDesativarValidacaoOrdemVenda, "chkDesativarValidacao",
                                  "Desativar Validação da Ordem de Venda", "DESATIVAR_CONTRATO");
    lbOrdemVenda = rotulo(exp, "lbOrdemVenda", "Ordem de Venda");
    DBEdit9 = edit(exp, "DBEdit9", "ID_ORDEM_VENDA");
    b_OrdemVenda = botao(exp, "b_OrdemVenda");
    DBTextOrdemVenda = texto(exp, "DBTextOrdemVenda", "DESC_ORDEM_VENDA");
    lbDestinoAbate = rotulo(exp, "lbDestinoAbate", "Mercado Destino");
    dbedtDestinoAbate = edit(exp, "dbedtDestinoAbate", "ID_DESTINO_ABATE");
    btnDestinoAbate = botao(exp, "btnDestinoAbate");
    DBTextDestinoAbate = texto(exp, "DBTextDestinoAbate", "DESCRICAO_DESTINO_ABATE");
    gbCriterioExpedicao =
        ui::add<ui::GroupBox>(*this, "gbCriterioExpedicao").parent(exp).caption(" FIFO / FEFO ");
    btnIncluirCriterio = botao(*gbCriterioExpedicao, "btnIncluirCriterio");
    btnAlterarCriterio = botao(*gbCriterioExpedicao, "btnAlterarCriterio");
    btnExcluirCriterio = botao(*gbCriterioExpedicao, "btnExcluirCriterio");
    gbReservas = ui::add<ui::GroupBox>(*this, "gbReservas").parent(exp).caption(" Reservas ");

    ui::TabSheet& fat = *TabCriterioFaturamento;
    rotulo(fat, "lbProdutoFaturamento", "Produto Faturamento");
    DBEdit4 = edit(fat, "DBEdit4", "CODIGO_PRODUTO_FATURAMENTO");
    b_DescFaturamento = botao(fat, "b_DescFaturamento");
    DBTextProdutoFaturamento = texto(fat, "DBTextProdutoFaturamento", "NOME_PRODUTO_FATURAMENTO");
    rotulo(fat, "lbUnidadeFaturamento", "Código Unidade Medida");
    DBEdit6 = edit(fat, "DBEdit6", "UNIDADE_MEDIDA_FATURAMENTO");
    DBEdit6->setCharCase(ui::CharCase::Upper);
    btnUnidade = botao(fat, "btnUnidade");
    DBTextUnidadeFaturamento = texto(fat, "DBTextUnidadeFaturamento", "DESC_UNIDADE_MEDIDA_FAT");
    rotulo(fat, "lbQuantidadeFaturamento", "Quantidade Faturamento");
    DBEdit7 = edit(fat, "DBEdit7", "QUANTIDADE_FATURAMENTO");
    rotulo(fat, "lbValorFaturamento", "Valor Unitário Faturamento");
    DBEdit8 = edit(fat, "DBEdit8", "VALOR_UNITARIO_FATURAMENTO");
    rotulo(fat, "lbTotalFaturamento", "Total Pedido");
    DBTextTotalFaturamento = texto(fat, "DBTextTotalFaturamento", "VALOR_TOTAL_FATURAMENTO");

    DBMemoObservacao = ui::add<ui::DBMemo>(*this, "DBMemoObservacao")
                           .parent(*TabObservacao)
                           .align(ui::Align::Client)
                           .field(ds, "OBSERVACAO");

    pnlBotoesNotaExportacao =
        ui::add<ui::Panel>(*this, "pnlBotoesNotaExportacao").parent(*TabExportacao);
}

void TF_DigitacaoPedidoDetalheProduto::LigaEventos() {
    using Self = TF_DigitacaoPedidoDetalheProduto;
    Codigo_Produto->onExit.bind(this, &Self::Codigo_ProdutoExit);
    B_Produto->onClick.bind(this, &Self::B_ProdutoClick);
    dbRgTipoUnidadeMedida->onClick.bind(this, &Self::dbRgTipoUnidadeMedidaClick);
    dbRgTipoUnidadeMedida->onExit.bind(this, &Self::dbRgTipoUnidadeMedidaExit);
    AdrockDBRadioGroup2->onClick.bind(this, &Self::AdrockDBRadioGroup2Click);
    for (ui::DBEdit* e : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        e->onEnter.bind(this, &Self::QuantidadeEnter);
        e->onExit.bind(this, &Self::QuantidadeExit);
    }
    DBEdit3->onExit.bind(this, &Self::DBEdit3Exit);
    DBEdit5->onExit.bind(this, &Self::DBEdit5Exit);
    DBEdit1->onExit.bind(this, &Self::DBEdit1Exit);
    cmbTabelaPreco->onChange.bind(this, &Self::cmbTabelaPrecoCloseUp);
    cmbTabelaPreco->onExit.bind(this, &Self::cmbTabelaPrecoExit);
    B_Campanha->onClick.bind(this, &Self::B_CampanhaClick);
    edtI_CamanhaFIFO->onExit.bind(this, &Self::edtI_CamanhaFIFOExit);
    b_DescFaturamento->onClick.bind(this, &Self::b_DescFaturamentoClick);
    DBEdit4->onExit.bind(this, &Self::DBEdit4Exit);
    btnUnidade->onClick.bind(this, &Self::btnUnidadeClick);
    DBEdit6->onExit.bind(this, &Self::DBEdit6Exit);
    DBEdit7->onExit.bind(this, &Self::ValorFaturamentoExit);
    DBEdit8->onExit.bind(this, &Self::ValorFaturamentoExit);
    b_OrdemVenda->onClick.bind(this, &Self::b_OrdemVendaClick);
    DBEdit9->onExit.bind(this, &Self::DBEdit9Exit);
    chkDesativarValidacao->onClick.bind(this, &Self::chkDesativarValidacaoClick);
    btnDestinoAbate->onClick.bind(this, &Self::btnDestinoAbateClick);
    dbedtDestinoAbate->onExit.bind(this, &Self::dbedtDestinoAbateExit);
    btnAtualizaEstoque->onClick.set(
        [this](ui::Component*) { Estoque_Vendas(Item("CODIGO_PRODUTO").asString()); });
    btnAtualizaDisponibilidade->onClick.set([this](ui::Component*) {
        if (!Q_Disponibilidade.isActive()) return;
        Q_Disponibilidade.close();
        Q_Disponibilidade.open();
    });

    // F3 opens the search of its edit (the sales order's and the destination's only while their
    // buttons are enabled); Enter on an empty product edit leaves the form.
    struct Pesquisa {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
        bool sempre;
    };
    const Pesquisa pesquisas[] = {{Codigo_Produto, B_Produto, true},
                                  {DBEdit4, b_DescFaturamento, true},
                                  {DBEdit6, btnUnidade, true},
                                  {DBEdit9, b_OrdemVenda, false},
                                  {dbedtDestinoAbate, btnDestinoAbate, false},
                                  {edtI_CamanhaFIFO, B_Campanha, true}};
    for (const Pesquisa& p : pesquisas) {
        ui::SpeedButton* b = p.botao;
        const bool sempre = p.sempre;
        ui::DBEdit* edit = p.edit;
        edit->onKeyDown.set([this, b, sempre, edit](ui::Component*, ui::Key& key, ui::Shift) {
            if (key == ui::Key::F3 && (sempre || b->isEnabled())) {
                key = ui::Key::None;
                b->onClick(b);
            } else if (key == ui::Key::Enter && edit == Codigo_Produto &&
                       Codigo_Produto->text().empty()) {
                key = ui::Key::None;
                setKeyPreview(false);
                B_Sair->click();
            }
        });
    }
    DBEdit5->onKeyDown.set([this](ui::Component*, ui::Key& key, ui::Shift) {
        if (key == ui::Key::Enter) NovoItemAposValor();
    });
    onDestroy.bind(this, &TF_DigitacaoPedidoDetalheProduto::FormDestroy);
}

}  // namespace U_DigitacaoPedidoDetalheProduto
