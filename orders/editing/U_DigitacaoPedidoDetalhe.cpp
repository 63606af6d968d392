// The order form: its components, bound to the list's data sources, and its own datasets.
// Opening, control states, items and the operations not carried are in the files beside it.

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

#include "framework/U_QUARN.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "platform/ui/Builder.h"

namespace U_DigitacaoPedidoDetalhe {

TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;
double vIndiceDolar = 0;

namespace {

void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(IListaDePedidos& lista) : lista_(lista) {
    setCaption("Detalhe Pedido");
    MontaDatasets();
    MontaFormulario();
    onDestroy.bind(this, &TF_DigitacaoPedidoDetalhe::FormDestroy);
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    for (data::Dataset::Event* e :
         {&Q_Item_Pedido.beforeOpen, &Q_Item_Pedido.afterOpen, &Q_Item_Pedido.beforeInsert,
          &Q_Item_Pedido.afterInsert, &Q_Item_Pedido.beforePost, &Q_Item_Pedido.afterPost,
          &Q_Item_Pedido.beforeDelete, &Q_Item_Pedido.afterDelete, &Q_ItemComissao.afterOpen})
        *e = nullptr;
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalhe::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalhe;
}

void TF_DigitacaoPedidoDetalhe::MontaDatasets() {
    consulta(Q_Item_Pedido, "Q_Item_Pedido", SqlPedidoDetalhe::Q_Item_Pedido);
    Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setDataType(data::FieldType::Float);
    Q_Item_Pedido.paramByName("V_INDICE_DOLAR").clear();
    Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO").setDataType(data::FieldType::Float);
    Q_Item_Pedido.setCachedUpdates(true);
    UpdQ_Item_Pedido.insertSql().setText(SqlPedidoDetalhe::UpdQ_Item_Pedido_Insert);
    UpdQ_Item_Pedido.modifySql().setText(SqlPedidoDetalhe::UpdQ_Item_Pedido_Modify);
    UpdQ_Item_Pedido.deleteSql().setText(SqlPedidoDetalhe::UpdQ_Item_Pedido_Delete);
    Q_Item_Pedido.setUpdateObject(&UpdQ_Item_Pedido);
    Q_Item_Pedido.beforeOpen = [this](data::Dataset& d) { Q_Item_PedidoBeforeOpen(d); };
    Q_Item_Pedido.afterOpen = [this](data::Dataset& d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido.beforeInsert = [this](data::Dataset& d) { Q_Item_PedidoBeforeInsert(d); };
    Q_Item_Pedido.afterInsert = [this](data::Dataset& d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido.beforePost = [this](data::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.afterPost = [this](data::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido.beforeDelete = [this](data::Dataset& d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido.afterDelete = [this](data::Dataset& d) { Q_Item_PedidoAfterDelete(d); };
    consulta(Q_UpdateItemPedido, "Q_UpdateItemPedido", SqlPedidoDetalhe::Q_UpdateItemPedido);
    consulta(Q_PPL_TABELA_PRECO, "Q_PPL_TABELA_PRECO", SqlPedidoDetalhe::Q_PPL_TABELA_PRECO);
    Q_PPL_TABELA_PRECO.paramByName("DATA").setDataType(data::FieldType::DateTime);

    consulta(Q_CreditoCliente, "Q_CreditoCliente", SqlPedidoDetalhe::Q_CreditoCliente);
    consulta(Q_Credito_Cliente, "Q_Credito_Cliente", SqlPedidoDetalhe::Q_CreditoCliente);
    consulta(Q_Cliente, "Q_Cliente", SqlPedidoDetalhe::Q_Cliente);
    consulta(Q_Categoria, "Q_Categoria", SqlPedidoDetalhe::Q_Categoria);
    consulta(Q_LocalEntrega, "Q_LocalEntrega", SqlPedidoDetalhe::Q_LocalEntrega);
    consulta(Q_ModalidadePadrao, "Q_ModalidadePadrao", SqlPedidoDetalhe::Q_ModalidadePadrao);
    consulta(Q_HistoricoReentrega, "Q_HistoricoReentrega", SqlPedidoDetalhe::Q_HistoricoReentrega);
    consulta(Q_BuscaSituacao, "Q_BuscaSituacao", SqlPedidoDetalhe::Q_BuscaSituacao);
    consulta(Q_ValidaBotaoSolicitaCredito, "Q_ValidaBotaoSolicitaCredito",
             SqlPedidoDetalhe::Q_ValidaBotaoSolicitaCredito);
    consulta(Q_ItemComissao, "Q_ItemComissao", SqlPedidoDetalhe::Q_ItemComissao);
    Q_ItemComissao.afterOpen = [this](data::Dataset& d) { Q_ItemComissaoAfterOpen(d); };
    consulta(Q_ItemDistribuicaoRede, "Q_ItemDistribuicaoRede",
             SqlPedidoDetalhe::Q_ItemDistribuicaoRede);
    consulta(Q_Peso, "Q_Peso", SqlPedidoDetalhe::Q_Peso);
    consulta(Q_EspecieCobranca, "Q_EspecieCobranca", SqlPedidoDetalhe::IntegracaoDaCobranca);
}

void TF_DigitacaoPedidoDetalhe::MontaFormulario() {
    B_FecharPedido = ui::add<ui::SpeedButton>(*this, "B_FecharPedido")
                         .parent(*ToolBar1)
                         .caption("&Fechar")
                         .hint("Fechar Pedido")
                         .size(70, 26);
    MontaCabecalho();
    MontaAbas();
    MontaLateral();
    MontaCredito();
    MontaCamposCabecalho();
    LigaIndisponiveis();
    LigaItensDistribuicaoCortes();
    LigaDistribuicaoRede();
    LigaRefaturamentoBoletim();
    LigaFechamento();
    btnCalcular->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnCalcularClick);
    LigaTeclasPesquisa();
    edtQuantidadePrevista->onExit.bind(this, &TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit);
}

namespace {

// A data-aware edit of the list's order row.
template <class T>
T* campo(ui::Form& f, ui::Control& pai, const char* nome, data::DataSource* fonte,
         const char* coluna) {
    T* c = ui::add<T>(f, nome).parent(pai);
    c->setDataSource(fonte);
    c->setDataField(coluna);
    return c;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::MontaCabecalho() {
    data::DataSource* ds = &Lista().FontePedidos();
    auto botao = [this](ui::Control& pai, const char* nome) {
        return &ui::add<ui::SpeedButton>(*this, nome).parent(pai).size(23, 22).get();
    };
    auto painel = [this](const char* nome) {
        return &ui::add<ui::Panel>(*this, nome).parent(*this).align(ui::Align::Top).get();
    };
    pnlCabecalho = painel("pnlCabecalho");
    DBText13 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText13", ds, "NUMERO_PEDIDO");
    txtSituacaoPedido =
        campo<ui::DBText>(*this, *pnlCabecalho, "txtSituacaoPedido", ds, "SITUACAO_PED");
    DBText17 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText17", ds, "REGIAO_VENDA");
    DBText14 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText14", &Lista().FonteEmpresa(),
                                 "RAZAO_SOCIAL");
    DBText15 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText15", ds, "DATA_EMISSAO");
    dbCriacao = campo<ui::DBText>(*this, *pnlCabecalho, "dbCriacao", ds, "CRIACAO");

    Panel_Secao = painel("Panel_Secao");
    DBEdit9 = campo<ui::DBEdit>(*this, *Panel_Secao, "DBEdit9", ds, "ID_SECAO_COMERCIAL");
    b_secao = botao(*Panel_Secao, "b_secao");
    DBText30 = campo<ui::DBText>(*this, *Panel_Secao, "DBText30", ds, "DESCRICAO_SECAO_COMERCIAL");

    pnlNotaDevolucao = painel("pnlNotaDevolucao");
    pnlNotaDevolucao->setVisible(false);
    DBNotaDevolucao =
        campo<ui::DBEdit>(*this, *pnlNotaDevolucao, "DBNotaDevolucao", ds, "NOTA_DEVOLUCAO");
    b_nota_dev = botao(*pnlNotaDevolucao, "b_nota_dev");
    DBtDev = campo<ui::DBText>(*this, *pnlNotaDevolucao, "DBtDev", ds, "DESC_ENTRADA_DEV");

    pnlDataEntrega = painel("pnlDataEntrega");
    CheckBox1 =
        ui::add<ui::CheckBox>(*this, "CheckBox1").parent(*pnlDataEntrega).caption("Data Entrega");
    AdrockDBDateTimeEdit1 =
        campo<ui::DBEdit>(*this, *pnlDataEntrega, "AdrockDBDateTimeEdit1", ds, "DATA_ENTREGA");

    Panel4 = painel("Panel4");
    DBEdit3 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit3", ds, "SEQUENCIAL_CATEGORIA_PEDIDO");
    B_Categoria = botao(*Panel4, "B_Categoria");
    DBText1 = campo<ui::DBText>(*this, *Panel4, "DBText1", ds, "DESCRICAO_CATEGORIA");
    DBEdit5 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit5", ds, "NUMERO_TABELA");
    B_TabelaPreco = botao(*Panel4, "B_TabelaPreco");
    DBText3 = campo<ui::DBText>(*this, *Panel4, "DBText3", ds, "DESCRICAO_TABELA_PRECO");
    DBEdit6 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit6", ds, "CODIGO_CONDICAO_PAGAMENTO");
    B_CondicaoPagamento = botao(*Panel4, "B_CondicaoPagamento");
    DBText4 = campo<ui::DBText>(*this, *Panel4, "DBText4", ds, "DESCRICAO_CONDICAO_PAGAMENTO");
    DBEdit11 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit11", ds, "ID_ESPECIE_COBRANCA");
    B_EspeciePagamento = botao(*Panel4, "B_EspeciePagamento");
    DBText5 = campo<ui::DBText>(*this, *Panel4, "DBText5", ds, "DESCRICAO_ESPECIE_COBRANCA");

    pnlAgenteCliente = painel("pnlAgenteCliente");
    DBEdit4 = campo<ui::DBEdit>(*this, *pnlAgenteCliente, "DBEdit4", ds, "CODIGO_ENTIDADE_CLIENTE");
    B_Cliente = botao(*pnlAgenteCliente, "B_Cliente");
    DBText2 = campo<ui::DBText>(*this, *pnlAgenteCliente, "DBText2", ds, "NOME_CLIENTE");
    DBEdit1 =
        campo<ui::DBEdit>(*this, *pnlAgenteCliente, "DBEdit1", ds, "CODIGO_ENTIDADE_REPRESENTANTE");
    b_representante = botao(*pnlAgenteCliente, "b_representante");
    DBText16 =
        campo<ui::DBText>(*this, *pnlAgenteCliente, "DBText16", ds, "NOME_FANTASIA_REPRESENTANTE");

    Panel_EquipeVenda = painel("Panel_EquipeVenda");
    dbEquipeVenda =
        campo<ui::DBEdit>(*this, *Panel_EquipeVenda, "dbEquipeVenda", ds, "CODIGO_EQUIPE_VENDA");
    b_EquipeVenda = botao(*Panel_EquipeVenda, "b_EquipeVenda");
    DBText31 =
        campo<ui::DBText>(*this, *Panel_EquipeVenda, "DBText31", ds, "DESCRICAO_EQUIPE_VENDA");

    pnlQuantidadePrevista = painel("pnlQuantidadePrevista");
    edtQuantidadePrevista = campo<ui::DBEdit>(*this, *pnlQuantidadePrevista,
                                              "edtQuantidadePrevista", ds, "QUANTIDADE_PREVISTA");
    DBText9 =
        campo<ui::DBText>(*this, *pnlQuantidadePrevista, "DBText9", ds, "RESTANTE_MIX_PRODUTO");
    btnCalcular = ui::add<ui::SpeedButton>(*this, "btnCalcular")
                      .parent(*pnlQuantidadePrevista)
                      .caption("&Calcular")
                      .hint("Calcula Preço Mínimo para os itens do pedido");
}

void TF_DigitacaoPedidoDetalhe::MontaAbas() {
    data::DataSource* ds = &Lista().FontePedidos();
    PageControl1 =
        ui::add<ui::PageControl>(*this, "PageControl1").parent(*this).align(ui::Align::Client);
    PageControl1->onChange.bind(this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);
    auto aba = [this](const char* nome, const char* legenda) {
        ui::TabSheet* t = ui::add<ui::TabSheet>(*this, nome).parent(*PageControl1).caption(legenda);
        t->setPageControl(PageControl1);
        return t;
    };
    auto botao = [this](ui::Control& pai, const char* nome, const char* legenda) {
        return &ui::add<ui::SpeedButton>(*this, nome)
                    .parent(pai)
                    .caption(legenda)
                    .size(90, 26)
                    .get();
    };

    Tab_Produto = aba("Tab_Produto", "&Produtos");
    B_Adiciona = botao(*Tab_Produto, "B_Adiciona", "&Adiciona");
    B_Altera = botao(*Tab_Produto, "B_Altera", "&Modifica");
    B_Exclui = botao(*Tab_Produto, "B_Exclui", "&Exclui");
    btnListaCortesProdutos = botao(*Tab_Produto, "btnListaCortesProdutos", "Lista de Cortes");
    btnCortarProdutoPedido = botao(*Tab_Produto, "btnCortarProdutoPedido", "Cortar Produto");
    btnLiberarPrecoVenda = botao(*Tab_Produto, "btnLiberarPrecoVenda", "Liberar Preço de Venda");
    gbAdicionaItensBO = ui::add<ui::Panel>(*this, "gbAdicionaItensBO").parent(*Tab_Produto);
    b_Composicao = botao(*gbAdicionaItensBO, "b_Composicao", "Composição");
    B_AdicionaItens = botao(*gbAdicionaItensBO, "B_AdicionaItens", "Adicionar Itens");
    pnlMensagemGrid = ui::add<ui::Panel>(*this, "pnlMensagemGrid")
                          .parent(*Tab_Produto)
                          .caption("* Preço unitário venda menor que o preço mínimo permitido")
                          .visible(false);
    cxGridItens =
        ui::add<ui::Grid>(*this, "cxGridItens").parent(*Tab_Produto).align(ui::Align::Client);
    cxGridItensDBTableView1 = ui::add<ui::GridTableView>(*this, "cxGridItensDBTableView1");
    cxGridItensDBTableView1->setDataSource(&DSQ_Item_Pedido);
    cxGridItensLevel1 = ui::add<ui::GridLevel>(*this, "cxGridItensLevel1");
    cxGridItensLevel1->setGridView(cxGridItensDBTableView1);
    cxGridItens->addLevel(*cxGridItensLevel1);
    struct Coluna {
        const char* nome;
        const char* campo;
        const char* titulo;
    };
    static constexpr Coluna kColunas[] = {
        // clang-format off
      {"cxGridItensCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto"},
      {"cxGridItensNOME", "NOME", "Descrição"},
      {"cxGridItensNUMERO_TABELA", "NUMERO_TABELA", "Código"},
      {"cxGridItensDESCRICAO_TABELA", "DESCRICAO_TABELA", "Tabela de Preço"},
      {"cxGridItensDESC_UNIDADE", "DESC_UNIDADE", "Tipo"},
      {"cxGridItensQUANTIDADE", "QUANTIDADE", "Quantidade"},
      {"cxGridItensQUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO", "Unidade"},
      {"cxGridItensUNIDADES_VENDIDAS", "QUANTIDADE_ITEM_FATOR", "Nº Itens"},
      {"cxGridItensVALOR_UNITARIO", "VALOR_UNITARIO", "Valor Unitário"},
      {"cxGridItensPRECO_MINIMO", "PRECO_MINIMO", "Preço Mínimo"},
      {"cxGridItensVALOR_TOTAL", "VALOR_TOTAL", "Valor Total"},
        // clang-format on
    };
    for (const Coluna& c : kColunas)
        cxGridItensDBTableView1->createColumn(c.nome, c.campo).setCaption(c.titulo);
    // Hidden columns the minimum prices are computed from.
    for (const char* campo :
         {"TOTAL_QUANTIDADE_ITEM", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_PRODUTO",
          "SEQUENCIAL_LINHA", "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"})
        cxGridItensDBTableView1->createColumn(std::string("cxGridItens") + campo, campo)
            .setVisible(false);

    TabSheet1 = aba("TabSheet1", "&Descontos");
    DBEdit2 = campo<ui::DBEdit>(*this, *TabSheet1, "DBEdit2", ds, "DESCONTO_PROMOCIONAL");
    DBEdit7 = campo<ui::DBEdit>(*this, *TabSheet1, "DBEdit7", ds, "DESCONTO_ESPECIAL");
    DBEdit8 = campo<ui::DBEdit>(*this, *TabSheet1, "DBEdit8", ds, "DESCONTO_DUPLICATA");

    Tab_LocalEntrega = aba("Tab_LocalEntrega", "&Entrega");
    pnlOrdem = ui::add<ui::Panel>(*this, "pnlOrdem").parent(*Tab_LocalEntrega);
    DBEdit10 = campo<ui::DBEdit>(*this, *pnlOrdem, "DBEdit10", ds, "ORDEM_CARREGAMENTO");
    panelPedidoCliente = ui::add<ui::Panel>(*this, "panelPedidoCliente").parent(*Tab_LocalEntrega);
    DBEdit12 = campo<ui::DBEdit>(*this, *panelPedidoCliente, "DBEdit12", ds, "PEDIDO_CLIENTE");
    DBEdit12->setMaxLength(15);
    DBEdit16 = campo<ui::DBEdit>(*this, *panelPedidoCliente, "DBEdit16", ds, "OBS_CONT");
    pnlNumeroReservado = ui::add<ui::Panel>(*this, "pnlNumeroReservado").parent(*Tab_LocalEntrega);
    dbtnumres =
        campo<ui::DBEdit>(*this, *pnlNumeroReservado, "dbtnumres", ds, "NUMERO_RESERVADO_NOTA");
    dbEdtSerieRes =
        campo<ui::DBEdit>(*this, *pnlNumeroReservado, "dbEdtSerieRes", ds, "SERIE_RESERVADO_NOTA");
    cxDBDateEdit1 =
        campo<ui::DBEdit>(*this, *Tab_LocalEntrega, "cxDBDateEdit1", ds, "DATA_EMBARQUE");
    PageControlEntrega =
        ui::add<ui::PageControl>(*this, "PageControlEntrega").parent(*Tab_LocalEntrega);
    TbS_Local =
        ui::add<ui::TabSheet>(*this, "TbS_Local").parent(*PageControlEntrega).caption("Local");
    TbS_Local->setPageControl(PageControlEntrega);
    check_enderecoprincipal = ui::add<ui::CheckBox>(*this, "check_enderecoprincipal")
                                  .parent(*TbS_Local)
                                  .caption("Endereço Principal");
    check_outro = ui::add<ui::CheckBox>(*this, "check_outro").parent(*TbS_Local).caption("Outro");
    DBLookupComboBox2 = campo<ui::DBLookupComboBox>(*this, *TbS_Local, "DBLookupComboBox2", ds,
                                                    "SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListSource(&DS_LocalEntrega);
    DBLookupComboBox2->setKeyField("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListField("ENDERECO_LOCAL_ENTREGA");
    lbBairro = ui::add<ui::Label>(*this, "lbBairro").parent(*TbS_Local).caption("");
    lbCidade = ui::add<ui::Label>(*this, "lbCidade").parent(*TbS_Local).caption("");
    lbCep = ui::add<ui::Label>(*this, "lbCep").parent(*TbS_Local).caption("");
    lbUf = ui::add<ui::Label>(*this, "lbUf").parent(*TbS_Local).caption("");
    TbS_HistoricoReentrega = ui::add<ui::TabSheet>(*this, "TbS_HistoricoReentrega")
                                 .parent(*PageControlEntrega)
                                 .caption("Histórico Reentrega");
    TbS_HistoricoReentrega->setPageControl(PageControlEntrega);

    TabFretes = aba("TabFretes", "&Fretes");
    dblkModalidadeFrete = campo<ui::DBLookupComboBox>(*this, *TabFretes, "dblkModalidadeFrete", ds,
                                                      "CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete->setKeyField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->setListField("DESCRICAO");
    chkCobrarFrete =
        campo<ui::DBCheckBox>(*this, *TabFretes, "chkCobrarFrete", ds, "COBRAR_FRETE_VENDA");
    chkCobrarFrete->setCaption("Cobrar Frete");
    chkCobrarFrete->setValueChecked("1");
    chkCobrarFrete->setValueUnchecked("0");
    lbValorFrete =
        ui::add<ui::Label>(*this, "lbValorFrete").parent(*TabFretes).caption("Valor Frete");
    edtValorFrete = campo<ui::DBEdit>(*this, *TabFretes, "edtValorFrete", ds, "VALOR_FRETE");

    Tab_Exp = aba("Tab_Exp", "E&xportação");
    DBEdit14 = campo<ui::DBEdit>(*this, *Tab_Exp, "DBEdit14", ds, "SEQUENCIAL_PORTO");
    b_porto = ui::add<ui::SpeedButton>(*this, "b_porto").parent(*Tab_Exp);
    DBText7 = campo<ui::DBText>(*this, *Tab_Exp, "DBText7", ds, "DESCRICAO_PORTO");

    tabRemessaContaOrdem = aba("tabRemessaContaOrdem", "Remessa por Conta e Ordem");
    DBEdit15 =
        campo<ui::DBEdit>(*this, *tabRemessaContaOrdem, "DBEdit15", ds, "CODIGO_CLIENTE_REMESSA");
    SpeedButton4 = ui::add<ui::SpeedButton>(*this, "SpeedButton4").parent(*tabRemessaContaOrdem);
    DBText8 =
        campo<ui::DBText>(*this, *tabRemessaContaOrdem, "DBText8", ds, "RAZAO_CLIENTE_REMESSA");
    // Shown while the remittance customer is blocked as inactive at SEFAZ (order header checks).
    tabRemessaContaOrdemPanelSituacaoSEFAZ =
        ui::add<ui::Panel>(*this, "tabRemessaContaOrdemPanelSituacaoSEFAZ")
            .parent(*tabRemessaContaOrdem)
            .caption("NEGATIVADO - INATIVO NA SEFAZ")
            .visible(false);

    tabDistribuicaoRede = aba("tabDistribuicaoRede", "Distribuição Rede");
    chkDistribuicaoRede = ui::add<ui::CheckBox>(*this, "chkDistribuicaoRede")
                              .parent(*Tab_Produto)
                              .caption("Distribuição Rede");
    tabComissao = aba("tabComissao", "Comissão");

    PopupMenu5 = ui::add<ui::PopupMenu>(*this, "PopupMenu5");
    static constexpr const char* kEntradas[][2] = {
        // clang-format off
      {"Adiciona2", "&Adiciona"},
      {"Modifica2", "&Modifica"},
      {"Exclui2", "Exclui"},
      {"N1", "-"},
      {"ListadeCortesdeProdutos1", "Lista de Cortes de Produtos"},
      {"CortarProduto1", "Cortar Produto"},
      {"N2", "-"},
      {"IncluirProdutoBoletim1", "Incluir Produto do Boletim Ocorrência"},
      {"IncluirProdutoComposicao1", "Incluir Produto Composição"},
        // clang-format on
    };
    for (const auto& e : kEntradas)
        ui::add<ui::MenuItem>(*this, e[0]).in(*PopupMenu5).caption(e[1]);
    Adiciona2 = EntradaMenuItens(0);
    Exclui2 = EntradaMenuItens(2);
}

void TF_DigitacaoPedidoDetalhe::MontaLateral() {
    data::DataSource* ds = &Lista().FontePedidos();
    gbSituacaoCliente = ui::add<ui::GroupBox>(*this, "gbSituacaoCliente")
                            .parent(*this)
                            .align(ui::Align::Right)
                            .caption("Situação do Cliente ");
    pnlSituacao = ui::add<ui::Panel>(*this, "pnlSituacao").parent(*gbSituacaoCliente);
    lbLimitePedido = ui::add<ui::Label>(*this, "lbLimitePedido")
                         .parent(*pnlSituacao)
                         .caption("Limite p/ Pedido");
    pnlVencimentos = ui::add<ui::Panel>(*this, "pnlVencimentos").parent(*gbSituacaoCliente);
    B_SolicitaCredito = ui::add<ui::SpeedButton>(*this, "B_SolicitaCredito")
                            .parent(*pnlVencimentos)
                            .caption("Solicitar &Crédito")
                            .size(120, 25);
    pnlSituacaoPagamento = ui::add<ui::Panel>(*this, "pnlSituacaoPagamento")
                               .parent(*gbSituacaoCliente)
                               .caption("Situação Pagamento");
    DBText10 = campo<ui::DBText>(*this, *pnlSituacaoPagamento, "DBText10", ds,
                                 "DESCRICAO_CARTAO_SITUACAO");
    btnSituacaoPagamento = ui::add<ui::SpeedButton>(*this, "btnSituacaoPagamento")
                               .parent(*pnlSituacaoPagamento)
                               .hint("Consultar Histórico das Transações de Pagamento");
    Panel5 = ui::add<ui::Panel>(*this, "Panel5").parent(*gbSituacaoCliente);
    gbConsultaSefaz = ui::add<ui::GroupBox>(*this, "gbConsultaSefaz")
                          .parent(*this)
                          .align(ui::Align::Right)
                          .caption("Situação Cliente Sefaz");
    txtSituacaoConsultaSefaz = ui::add<ui::Label>(*this, "txtSituacaoConsultaSefaz")
                                   .parent(*gbConsultaSefaz)
                                   .caption("CONSULTAR SINTEGRA");
    btnHabilitaPedido = ui::add<ui::SpeedButton>(*this, "btnHabilitaPedido")
                            .parent(*gbConsultaSefaz)
                            .caption("&Habilitar Pedido");

    data::DataSource* obs = &Lista().FonteObservacoes();
    pnObervacao = ui::add<ui::Panel>(*this, "pnObervacao").parent(*this).align(ui::Align::Bottom);
    pnObervacao->setWidth(1000);
    auto grupo = [this](const char* nome, const char* legenda) {
        return &ui::add<ui::GroupBox>(*this, nome).parent(*pnObervacao).caption(legenda).get();
    };
    gbObsPedido = grupo("gbObsPedido", " Observações do Pedido ");
    DBMemo5 = campo<ui::DBMemo>(*this, *gbObsPedido, "DBMemo5", obs, "OBSERVACAO_PEDIDO");
    gbObsCorpo = grupo("gbObsCorpo", " Observações do Corpo da Nota  ");
    DBMemo2 = campo<ui::DBMemo>(*this, *gbObsCorpo, "DBMemo2", obs, "OBSERVACAO_CORPO_NOTA");
    gbObsExpedicao = grupo("gbObsExpedicao", " Observações de Expedição ");
    DBMemo1 = campo<ui::DBMemo>(*this, *gbObsExpedicao, "DBMemo1", obs, "OBSERVACAO");
    gbObsFaturamento = grupo("gbObsFaturamento", " Observações Faturamento");
    DBMemo3 = campo<ui::DBMemo>(*this, *gbObsFaturamento, "DBMemo3", obs, "OBSERVACAO_NOTA");
    DBMemo6 =
        campo<ui::DBMemo>(*this, *gbObsFaturamento, "DBMemo6", obs, "OBSERVACAO_NOTA_REMESSA");
}

ui::MenuItem* TF_DigitacaoPedidoDetalhe::EntradaMenuItens(int indice) const {
    return PopupMenu5->items()[static_cast<std::size_t>(indice)];
}

void TF_DigitacaoPedidoDetalhe::LigaTeclasPesquisa() {
    // F3 in a code edit clicks its search button while the button is enabled; the remittance
    // customer's button is clicked whatever its state.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> pares[] = {
        // clang-format off
      {DBEdit1, b_representante}, {DBEdit4, B_Cliente},     {dbEquipeVenda, b_EquipeVenda},
      {DBEdit9, b_secao},         {DBEdit3, B_Categoria},   {DBEdit14, b_porto},
      {DBNotaDevolucao, b_nota_dev}, {DBEdit5, B_TabelaPreco}, {DBEdit6, B_CondicaoPagamento},
      {DBEdit11, B_EspeciePagamento}, {DBEdit15, SpeedButton4},
        // clang-format on
    };
    for (const auto& [edit, botao] : pares) {
        ui::SpeedButton* b = botao;
        const bool sempre = b == SpeedButton4;
        edit->onKeyDown.set([this, b, sempre, edit](ui::Component*, ui::Key& key, ui::Shift) {
            if (key == ui::Key::F3 && (sempre || b->isEnabled())) {
                b->click();
            } else if (key == ui::Key::Escape && edit == DBEdit4) {
                // Escape in the customer edit goes back to the agent edit (or its panel).
                if (DBEdit1->canFocus()) {
                    DBEdit1->setFocus();
                } else if (pnlAgenteCliente->canFocus()) {
                    pnlAgenteCliente->setFocus();
                }
            }
        });
    }
}

ui::GridColumn* TF_DigitacaoPedidoDetalhe::ColunaItens(const std::string& campo) const {
    for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i)
        if (cxGridItensDBTableView1->column(i).fieldName() == campo)
            return &cxGridItensDBTableView1->column(i);
    return nullptr;
}

data::Field& TF_DigitacaoPedidoDetalhe::Campo(const char* nome) const {
    return MainTable->fieldByName(nome);
}

bool TF_DigitacaoPedidoDetalhe::Inserindo() const {
    return MainTable->state() == data::DatasetState::Insert;
}

const std::string& TF_DigitacaoPedidoDetalhe::Origem() const {
    return Lista().Origem();
}

}  // namespace U_DigitacaoPedidoDetalhe
