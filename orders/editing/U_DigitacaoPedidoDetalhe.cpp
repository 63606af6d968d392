// The order form: its components, bound to the list's data sources, and its own datasets.
// Opening, control states, items and the operations not carried are in the files beside it.

#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

#include "framework/U_QUARN.h"
#include "orders/editing/Desenho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"

namespace U_DigitacaoPedidoDetalhe {

// The constructor does not set this pointer, so whoever creates the form assigns it. The
// destructor sets it back to null, but only when it still points at the form being destroyed.
// Check it for null before use.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;
double vIndiceDolar = 0;

namespace {

// The designed size: the whole form on a 1366x768 screen, its client area split between the body
// (header and tabs), the customer's situation on the right and the notes at the bottom.
constexpr int kLarguraFormulario = 1280;
// 700 of the screen's 768 pixels, which leaves 68 for whatever else the desktop shows.
constexpr int kAlturaFormulario = 700;
// The 16 pixels taken off are the window frame's share, which gives 1264. The notes panel and its
// four groups are sized from this width, not from the full 1280.
constexpr int kLarguraCliente = kLarguraFormulario - 16;
constexpr int kLarguraLateral = 270;
// 1264 - 270 = 994 pixels. The header panels and the message under the items grid take their
// widths from it, so a wider customer column narrows them without further edits.
constexpr int kLarguraCorpo = kLarguraCliente - kLarguraLateral;
constexpr int kAlturaObservacoes = 84;

// Names the query, ties it to the application's database and loads its SQL, but does not open it.
// Parameter types are set after this call, because the parameters are the ones named in the SQL
// text.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

// The edits are bound to data sources that belong to the list, by address, so the list must
// outlive the form. The datasets are prepared before the components, so the grid and the lookups
// are built over queries that already have their SQL and handlers.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(IListaDePedidos& lista) : lista_(lista) {
    setCaption("Detalhe Pedido");
    MontaDatasets();
    MontaFormulario();
    onDestroy.bind(this, &TF_DigitacaoPedidoDetalhe::FormDestroy);
}

// The handlers set in MontaDatasets are lambdas that hold this. The datasets are members, so they
// are destroyed after this body has run, and an event raised then would call into a form already
// half gone. Clearing the handlers first prevents that. The list has to match MontaDatasets: eight
// events of Q_Item_Pedido and one of Q_ItemComissao, so a handler added there needs its entry
// here.
TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    for (data::Dataset::Event* e :
         {&Q_Item_Pedido.beforeOpen, &Q_Item_Pedido.afterOpen, &Q_Item_Pedido.beforeInsert,
          &Q_Item_Pedido.afterInsert, &Q_Item_Pedido.beforePost, &Q_Item_Pedido.afterPost,
          &Q_Item_Pedido.beforeDelete, &Q_Item_Pedido.afterDelete, &Q_ItemComissao.afterOpen})
        *e = nullptr;
    // Another form may have taken over the global pointer by now, and clearing it without this
    // test would lose that one.
    if (F_DigitacaoPedidoDetalhe == this) F_DigitacaoPedidoDetalhe = nullptr;
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalhe::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalhe;
}

// Prepares each query and opens none of them. The items query is the one that is edited, so it
// also gets cached updates, its three update statements and its event handlers. Most of the others
// only need their SQL.
void TF_DigitacaoPedidoDetalhe::MontaDatasets() {
    consulta(Q_Item_Pedido, "Q_Item_Pedido", SqlPedidoDetalhe::Q_Item_Pedido);
    Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setDataType(data::FieldType::Float);
    // The parameter starts as null. Its type is declared on the line before because a null value
    // carries no type of its own.
    Q_Item_Pedido.paramByName("V_INDICE_DOLAR").clear();
    // Only the type is fixed here. The order's key has to be given as a value before the query is
    // opened.
    Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO").setDataType(data::FieldType::Float);
    // With cached updates a posted item stays in memory until the updates are applied, so items
    // can be added, changed and deleted without touching the database at each post.
    Q_Item_Pedido.setCachedUpdates(true);
    UpdQ_Item_Pedido.insertSql().setText(SqlPedidoDetalhe::UpdQ_Item_Pedido_Insert);
    UpdQ_Item_Pedido.modifySql().setText(SqlPedidoDetalhe::UpdQ_Item_Pedido_Modify);
    UpdQ_Item_Pedido.deleteSql().setText(SqlPedidoDetalhe::UpdQ_Item_Pedido_Delete);
    // Links the three statements to the query. When the cached rows are applied, each one is
    // written by the insert, modify or delete text that fits its change, so a column added to the
    // items has to be added to those texts as well.
    Q_Item_Pedido.setUpdateObject(&UpdQ_Item_Pedido);
    // Each lambda only passes the event on to the form's method of the same name. They capture
    // this, which is why the destructor has to clear them.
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
    // The same SQL as the query before it, whose name differs by one underscore. They are two
    // separate datasets, each with its own parameters and current row, so opening or closing one
    // leaves the other alone, while a change to the SQL text reaches both.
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
    // Also cleared in the destructor, for the same reason as the items query's events.
    Q_ItemComissao.afterOpen = [this](data::Dataset& d) { Q_ItemComissaoAfterOpen(d); };
    consulta(Q_ItemDistribuicaoRede, "Q_ItemDistribuicaoRede",
             SqlPedidoDetalhe::Q_ItemDistribuicaoRede);
    consulta(Q_Peso, "Q_Peso", SqlPedidoDetalhe::Q_Peso);
    // The SQL constant does not share the query's name here, so a search for Q_EspecieCobranca
    // will not lead to its text.
    consulta(Q_EspecieCobranca, "Q_EspecieCobranca", SqlPedidoDetalhe::IntegracaoDaCobranca);
}

// The order of the steps matters. The three main panels come first because the Monta methods place
// their controls on them. The bindings come last because they use pointers to controls which those
// methods create. A call moved up would work with a pointer that is not set yet.
void TF_DigitacaoPedidoDetalhe::MontaFormulario() {
    setBounds(0, 0, kLarguraFormulario, kAlturaFormulario);
    // ToolBar1 is used here but not created here, so it must already exist when this method runs.
    B_FecharPedido = ui::add<ui::SpeedButton>(*this, "B_FecharPedido")
                         .parent(*ToolBar1)
                         .caption("&Fechar")
                         .hint("Fechar Pedido")
                         .bounds(211, 2, 70, 26);
    // The notes along the bottom, the customer's situation on the right, the body in between.
    pnObervacao = ui::add<ui::Panel>(*this, "pnObervacao")
                      .parent(*this)
                      .align(ui::Align::Bottom)
                      .size(kLarguraCliente, kAlturaObservacoes);
    // An aligned panel is stretched by the layout, so only the width of 270 counts and the height
    // of 400 is just a starting value. The body panel is stretched both ways and takes what the
    // other two leave.
    pnlLateral = ui::add<ui::Panel>(*this, "pnlLateral")
                     .parent(*this)
                     .align(ui::Align::Right)
                     .size(kLarguraLateral, 400);
    pnlCorpo = ui::add<ui::Panel>(*this, "pnlCorpo")
                   .parent(*this)
                   .align(ui::Align::Client)
                   .size(kLarguraCorpo, 400);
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
    // btnCalcular is created in MontaCabecalho, so it can only be bound after that call. The same
    // goes for edtQuantidadePrevista below.
    btnCalcular->onClick.bind(this, &TF_DigitacaoPedidoDetalhe::btnCalcularClick);
    // Has to follow both MontaCabecalho and MontaAbas: the edit and button pairs it wires come
    // from the two of them, and it copies the pointers as they are at this moment.
    LigaTeclasPesquisa();
    edtQuantidadePrevista->onExit.bind(this, &TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit);
}

namespace {

// A data-aware edit of the list's order row.
template <class T>
T* campo(ui::Form& f, ui::Control& pai, const char* nome, data::DataSource* fonte,
         const char* coluna) {
    // The source is a parameter because not every caller uses the orders: the company name and the
    // notes come from other sources of the list. The control gets no position here. The caller
    // places it with Texto, Edit or Codigo, or aligns it, as the memos are.
    T* c = ui::add<T>(f, nome).parent(pai);
    c->setDataSource(fonte);
    c->setDataField(coluna);
    return c;
}

}  // namespace

// The header: the panels stack from the top of the body, beside the customer's situation on the
// right, in the order a clerk reads them; each row is a caption, the code edit, its search button
// and the text the code finds (two fields to a row where both are short).
void TF_DigitacaoPedidoDetalhe::MontaCabecalho() {
    using namespace orders::desenho;
    // The fields work directly on the list's current order. The form keeps no copy, so what is
    // typed here goes into the list's own row.
    data::DataSource* ds = &Lista().FontePedidos();
    // Gives the button no bounds. Codigo places it later, between the code edit and the found
    // text.
    auto botao = [this](ui::Control& pai, const char* nome) {
        return &ui::add<ui::SpeedButton>(*this, nome).parent(pai).caption("...").get();
    };
    // Panels aligned to the top stack one under the other, so the order of these calls is the
    // order on screen. The width is only a starting value, and the height decides where the next
    // panel begins.
    auto painel = [this](ui::Control& pai, const char* nome, int altura) {
        return &ui::add<ui::Panel>(*this, nome)
                    .parent(pai)
                    .align(ui::Align::Top)
                    .size(kLarguraCorpo, altura)
                    .get();
    };
    // The two columns of a row of fields.
    constexpr int kA = 8, kEditA = 140, kB = 500, kEditB = 636, kLarguraRotulo = 128;

    pnlCabecalho = painel(*pnlCorpo, "pnlCabecalho", 2 * kLinha);
    Rotulo(*this, *pnlCabecalho, "lbNumeroPedido", "Pedido", kA, Linha(0), 50);
    DBText13 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText13", ds, "NUMERO_PEDIDO");
    DBText13->setFontBold(true);
    Texto(*DBText13, 60, Linha(0), 110);
    txtSituacaoPedido =
        campo<ui::DBText>(*this, *pnlCabecalho, "txtSituacaoPedido", ds, "SITUACAO_PED");
    txtSituacaoPedido->setFontBold(true);
    Texto(*txtSituacaoPedido, 180, Linha(0), 120);
    Rotulo(*this, *pnlCabecalho, "lbEmpresa", "Empresa", 310, Linha(0), 60);
    // The company name comes from the list's company source, while the other texts of this panel
    // come from the order row.
    DBText14 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText14", &Lista().FonteEmpresa(),
                                 "RAZAO_SOCIAL");
    Texto(*DBText14, 372, Linha(0), 600);
    Rotulo(*this, *pnlCabecalho, "lbRegiao", "Região", kA, Linha(1), 50);
    DBText17 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText17", ds, "REGIAO_VENDA");
    Texto(*DBText17, 60, Linha(1), 240);
    Rotulo(*this, *pnlCabecalho, "lbEmissao", "Emissão", 310, Linha(1), 60);
    DBText15 = campo<ui::DBText>(*this, *pnlCabecalho, "DBText15", ds, "DATA_EMISSAO");
    Texto(*DBText15, 372, Linha(1), 100);
    Rotulo(*this, *pnlCabecalho, "lbCriacao", "Criação", kB, Linha(1), 60);
    dbCriacao = campo<ui::DBText>(*this, *pnlCabecalho, "dbCriacao", ds, "CRIACAO");
    Texto(*dbCriacao, 562, Linha(1), 160);

    Panel_Secao = painel(*pnlCorpo, "Panel_Secao", kLinha);
    Rotulo(*this, *Panel_Secao, "lbSecao", "Seção Comercial", kA, Linha(0), kLarguraRotulo);
    DBEdit9 = campo<ui::DBEdit>(*this, *Panel_Secao, "DBEdit9", ds, "ID_SECAO_COMERCIAL");
    b_secao = botao(*Panel_Secao, "b_secao");
    DBText30 = campo<ui::DBText>(*this, *Panel_Secao, "DBText30", ds, "DESCRICAO_SECAO_COMERCIAL");
    // Lays out the three controls as one row: the edit starts at 140 and is 70 wide, then come the
    // button and a text 500 wide.
    Codigo(*DBEdit9, *b_secao, *DBText30, kEditA, Linha(0), 70, 500);

    // The return note, the delivery date and the commercial terms: its height follows the panels
    // shown in it (AjustaAlturaCabecalho).
    Panel_Categoria_Tabela_Condi_Esp =
        painel(*pnlCorpo, "Panel_Categoria_Tabela_Condi_Esp", 3 * kLinha + 2);
    pnlNotaDevolucao = painel(*Panel_Categoria_Tabela_Condi_Esp, "pnlNotaDevolucao", kLinha);
    // Hidden at first, and the panel around it is sized to match: one row for the delivery date
    // and two for Panel4 make three. Showing this one adds a fourth row, so the height has to be
    // adjusted at the same time or the last row is cut off.
    pnlNotaDevolucao->setVisible(false);
    Rotulo(*this, *pnlNotaDevolucao, "lbNotaDevolucao", "Chave Nota Devolução", kA, Linha(0),
           kLarguraRotulo);
    DBNotaDevolucao =
        campo<ui::DBEdit>(*this, *pnlNotaDevolucao, "DBNotaDevolucao", ds, "NOTA_DEVOLUCAO");
    b_nota_dev = botao(*pnlNotaDevolucao, "b_nota_dev");
    DBtDev = campo<ui::DBText>(*this, *pnlNotaDevolucao, "DBtDev", ds, "DESC_ENTRADA_DEV");
    Codigo(*DBNotaDevolucao, *b_nota_dev, *DBtDev, kEditA, Linha(0), 120, 500);

    pnlDataEntrega = painel(*Panel_Categoria_Tabela_Condi_Esp, "pnlDataEntrega", kLinha);
    // A plain check box, not bound to a column, so ticking it does not by itself change the order.
    // The date beside it is the bound field.
    CheckBox1 = ui::add<ui::CheckBox>(*this, "CheckBox1")
                    .parent(*pnlDataEntrega)
                    .caption("Data Entrega")
                    .bounds(kA, Linha(0) + kTopoTexto - 1, kLarguraRotulo, 17);
    AdrockDBDateTimeEdit1 =
        campo<ui::DBEdit>(*this, *pnlDataEntrega, "AdrockDBDateTimeEdit1", ds, "DATA_ENTREGA");
    Edit(*AdrockDBDateTimeEdit1, kEditA, Linha(0), 100);

    Panel4 = painel(*Panel_Categoria_Tabela_Condi_Esp, "Panel4", 2 * kLinha);
    // The two columns of this panel: a caption starts at 8, is 128 wide and so ends at 136, just
    // before its edit at 140. In the second column the caption runs from 500 to 628 and the edit
    // starts at 636.
    Rotulo(*this, *Panel4, "lbCategoria", "Categoria", kA, Linha(0), kLarguraRotulo);
    DBEdit3 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit3", ds, "SEQUENCIAL_CATEGORIA_PEDIDO");
    B_Categoria = botao(*Panel4, "B_Categoria");
    DBText1 = campo<ui::DBText>(*this, *Panel4, "DBText1", ds, "DESCRICAO_CATEGORIA");
    // The text is 250 wide here, not 500, because a second field shares the row: 140 + 70 + 250 =
    // 460, which leaves 40 pixels for the button and the gaps before the next caption at 500.
    Codigo(*DBEdit3, *B_Categoria, *DBText1, kEditA, Linha(0), 70, 250);
    Rotulo(*this, *Panel4, "lbTabelaPreco", "Tabela de Preço", kB, Linha(0), kLarguraRotulo);
    DBEdit5 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit5", ds, "NUMERO_TABELA");
    B_TabelaPreco = botao(*Panel4, "B_TabelaPreco");
    DBText3 = campo<ui::DBText>(*this, *Panel4, "DBText3", ds, "DESCRICAO_TABELA_PRECO");
    // 636 + 70 + 240 = 946, plus the button and gaps, stays inside the body's 994 pixels. A wider
    // text would run under the customer's panel.
    Codigo(*DBEdit5, *B_TabelaPreco, *DBText3, kEditB, Linha(0), 70, 240);
    Rotulo(*this, *Panel4, "lbCondicaoPagamento", "Condição Pagamento", kA, Linha(1),
           kLarguraRotulo);
    DBEdit6 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit6", ds, "CODIGO_CONDICAO_PAGAMENTO");
    B_CondicaoPagamento = botao(*Panel4, "B_CondicaoPagamento");
    DBText4 = campo<ui::DBText>(*this, *Panel4, "DBText4", ds, "DESCRICAO_CONDICAO_PAGAMENTO");
    Codigo(*DBEdit6, *B_CondicaoPagamento, *DBText4, kEditA, Linha(1), 70, 250);
    Rotulo(*this, *Panel4, "lbEspecieCobranca", "Espécie Cobrança", kB, Linha(1), kLarguraRotulo);
    DBEdit11 = campo<ui::DBEdit>(*this, *Panel4, "DBEdit11", ds, "ID_ESPECIE_COBRANCA");
    B_EspeciePagamento = botao(*Panel4, "B_EspeciePagamento");
    DBText5 = campo<ui::DBText>(*this, *Panel4, "DBText5", ds, "DESCRICAO_ESPECIE_COBRANCA");
    Codigo(*DBEdit11, *B_EspeciePagamento, *DBText5, kEditB, Linha(1), 70, 240);

    pnlAgenteCliente = painel(*pnlCorpo, "pnlAgenteCliente", 2 * kLinha);
    Rotulo(*this, *pnlAgenteCliente, "lbRepresentante", "Representante", kA, Linha(0),
           kLarguraRotulo);
    DBEdit1 =
        campo<ui::DBEdit>(*this, *pnlAgenteCliente, "DBEdit1", ds, "CODIGO_ENTIDADE_REPRESENTANTE");
    b_representante = botao(*pnlAgenteCliente, "b_representante");
    DBText16 =
        campo<ui::DBText>(*this, *pnlAgenteCliente, "DBText16", ds, "NOME_FANTASIA_REPRESENTANTE");
    Codigo(*DBEdit1, *b_representante, *DBText16, kEditA, Linha(0), 70, 500);
    Rotulo(*this, *pnlAgenteCliente, "lbCliente", "Cliente", kA, Linha(1), kLarguraRotulo);
    DBEdit4 = campo<ui::DBEdit>(*this, *pnlAgenteCliente, "DBEdit4", ds, "CODIGO_ENTIDADE_CLIENTE");
    B_Cliente = botao(*pnlAgenteCliente, "B_Cliente");
    DBText2 = campo<ui::DBText>(*this, *pnlAgenteCliente, "DBText2", ds, "NOME_CLIENTE");
    Codigo(*DBEdit4, *B_Cliente, *DBText2, kEditA, Linha(1), 70, 500);

    Panel_EquipeVenda = painel(*pnlCorpo, "Panel_EquipeVenda", kLinha);
    Rotulo(*this, *Panel_EquipeVenda, "lbEquipeVenda", "Equipe de Venda", kA, Linha(0),
           kLarguraRotulo);
    dbEquipeVenda =
        campo<ui::DBEdit>(*this, *Panel_EquipeVenda, "dbEquipeVenda", ds, "CODIGO_EQUIPE_VENDA");
    b_EquipeVenda = botao(*Panel_EquipeVenda, "b_EquipeVenda");
    DBText31 =
        campo<ui::DBText>(*this, *Panel_EquipeVenda, "DBText31", ds, "DESCRICAO_EQUIPE_VENDA");
    Codigo(*dbEquipeVenda, *b_EquipeVenda, *DBText31, kEditA, Linha(0), 70, 500);

    // Four pixels taller than a plain row, to hold the 24-pixel button that starts two pixels
    // below the top of the row.
    pnlQuantidadePrevista = painel(*pnlCorpo, "pnlQuantidadePrevista", kLinha + 4);
    Rotulo(*this, *pnlQuantidadePrevista, "lbQuantidadePrevista", "Quantidade Prevista", kA,
           Linha(0), kLarguraRotulo);
    edtQuantidadePrevista = campo<ui::DBEdit>(*this, *pnlQuantidadePrevista,
                                              "edtQuantidadePrevista", ds, "QUANTIDADE_PREVISTA");
    Edit(*edtQuantidadePrevista, kEditA, Linha(0), 90);
    Rotulo(*this, *pnlQuantidadePrevista, "lbRestanteMix", "Restante", 230, Linha(0), 60);
    DBText9 =
        campo<ui::DBText>(*this, *pnlQuantidadePrevista, "DBText9", ds, "RESTANTE_MIX_PRODUTO");
    Texto(*DBText9, 292, Linha(0), 100);
    // Only created here. MontaFormulario binds its click once the components are built.
    btnCalcular = ui::add<ui::SpeedButton>(*this, "btnCalcular")
                      .parent(*pnlQuantidadePrevista)
                      .caption("&Calcular")
                      .hint("Calcula Preço Mínimo para os itens do pedido")
                      .bounds(400, Linha(0) + 2, 90, 24);
}

// The tabs fill the body under the header; the items toolbar stands at the right of the items
// grid, its buttons top to bottom.
void TF_DigitacaoPedidoDetalhe::MontaAbas() {
    using namespace orders::desenho;
    data::DataSource* ds = &Lista().FontePedidos();
    PageControl1 =
        ui::add<ui::PageControl>(*this, "PageControl1").parent(*pnlCorpo).align(ui::Align::Client);
    // The tabs appear in the order of these calls. The lambda reads PageControl1 when it is
    // called, so the page control must have been assigned before the first tab is made.
    auto aba = [this](const char* nome, const char* legenda) {
        // A sheet joins its page control hidden; the first one becomes the active page.
        ui::TabSheet* t = ui::add<ui::TabSheet>(*this, nome).caption(legenda);
        t->setPageControl(PageControl1);
        return t;
    };
    // A button starts at 5 and is 154 wide, so it ends at 159 and leaves the same 5 pixels on the
    // right of the 164-pixel bar.
    constexpr int kLarguraBarra = 164, kLarguraBotao = 154, kAlturaBotao = 26;
    auto botao = [this](ui::Control& pai, const char* nome, const char* legenda, int topo) {
        return &ui::add<ui::SpeedButton>(*this, nome)
                    .parent(pai)
                    .caption(legenda)
                    .bounds(5, topo, kLarguraBotao, kAlturaBotao)
                    .get();
    };

    Tab_Produto = aba("Tab_Produto", "&Produtos");
    Panel2 = ui::add<ui::Panel>(*this, "Panel2")
                 .parent(*Tab_Produto)
                 .align(ui::Align::Right)
                 .size(kLarguraBarra, 300);
    // The tops are fixed numbers. Buttons of one group are 30 apart, which is 26 of height and a
    // gap of 4, and a new group starts 36 below the last one, as at 64 and 100. The bar does not
    // close up by itself when a button is hidden.
    B_Adiciona = botao(*Panel2, "B_Adiciona", "&Adiciona", 4);
    B_Altera = botao(*Panel2, "B_Altera", "&Modifica", 34);
    B_Exclui = botao(*Panel2, "B_Exclui", "&Exclui", 64);
    btnListaCortesProdutos = botao(*Panel2, "btnListaCortesProdutos", "Lista de Cortes", 100);
    btnCortarProdutoPedido = botao(*Panel2, "btnCortarProdutoPedido", "Cortar Produto", 130);
    btnLiberarPrecoVenda = botao(*Panel2, "btnLiberarPrecoVenda", "Liberar Preço de Venda", 166);
    // Starts at 214, below the check box that MontaAbas adds to this bar later, which covers 194
    // to 211. Its height is 2 * 26 + 12 = 64, enough for the two buttons inside, the second of
    // which ends at 60.
    gbAdicionaItensBO = ui::add<ui::Panel>(*this, "gbAdicionaItensBO")
                            .parent(*Panel2)
                            .bounds(1, 214, kLarguraBarra - 2, 2 * kAlturaBotao + 12);
    b_Composicao = botao(*gbAdicionaItensBO, "b_Composicao", "Composição", 4);
    B_AdicionaItens = botao(*gbAdicionaItensBO, "B_AdicionaItens", "Adicionar Itens", 34);
    // While hidden it takes no room and the grid fills the tab. Once shown, the grid gives up 20
    // pixels at the bottom.
    pnlMensagemGrid = ui::add<ui::Panel>(*this, "pnlMensagemGrid")
                          .parent(*Tab_Produto)
                          .align(ui::Align::Bottom)
                          .size(kLarguraCorpo - kLarguraBarra, 20)
                          .caption("* Preço unitário venda menor que o preço mínimo permitido")
                          .fontColor(ui::colors::Red)
                          .visible(false);
    // The call creates the grid, its view and its level together and fills in the two pointers
    // passed to it. The view pointer is used right after this, so the columns cannot be set up any
    // earlier.
    cxGridItens =
        ui::addGrid(*this, {"cxGridItens", "cxGridItensDBTableView1", "cxGridItensLevel1"},
                    DSQ_Item_Pedido, cxGridItensDBTableView1, cxGridItensLevel1)
            .parent(*Tab_Produto)
            .align(ui::Align::Client);
    // The sums added to the columns below are drawn in the footer, so they would not show without
    // it.
    cxGridItensDBTableView1->setFooterVisible(true);
    // The columns a clerk reads, in order; the figures with their footer sums.
    struct Coluna {
        // The component name and the field can differ: cxGridItensUNIDADES_VENDIDAS shows
        // QUANTIDADE_ITEM_FATOR. ColunaItens searches by field, so that is the name to use when
        // looking up a column in code.
        const char* nome;
        const char* campo;
        const char* titulo;
        int largura;
        const char* formato;  // cells and footer sum; null: the field's own text, no sum
    };
    static constexpr Coluna kColunas[] = {
        // clang-format off
      {"cxGridItensCODIGO_PRODUTO", "CODIGO_PRODUTO", "Produto", 60, nullptr},
      {"cxGridItensNOME", "NOME", "Descrição", 210, nullptr},
      {"cxGridItensDATA_VALIDADE", "DATA_VALIDADE", "Validade", 70, nullptr},
      {"cxGridItensUNIDADES_VENDIDAS", "QUANTIDADE_ITEM_FATOR", "Nº Itens", 60, ",##0"},
      {"cxGridItensQUANTIDADE", "QUANTIDADE_ITEM", "Quantidade", 80, nullptr},
      {"cxGridItensPESO_ITEM", "PESO_ITEM", "Peso", 80, "###,##0.000"},
      {"cxGridItensTIPO_UNIDADE_MEDIDA", "TIPO_UNIDADE_MEDIDA", "Und", 35, nullptr},
      {"cxGridItensVALOR_UNITARIO", "VALOR_UNITARIO", "Unitário", 75, nullptr},
      {"cxGridItensPRECO_MINIMO", "PRECO_MINIMO", "Preço Mínimo", 80, nullptr},
      {"cxGridItensVALOR_TOTAL", "VALOR_TOTAL", "Total", 90, "###,##0.00"},
      {"cxGridItensQUANTIDADE_ORIGINAL", "QUANTIDADE_ORIGINAL", "Qtde Original", 95, "###,##0.000"},
      {"cxGridItensQUANTIDADE_EXPEDIDO", "QUANTIDADE_EXPEDIDO", "Unidade", 60, nullptr},
      {"cxGridItensNUMERO_TABELA", "NUMERO_TABELA", "Código", 50, nullptr},
      {"cxGridItensDESCRICAO_TABELA", "DESCRICAO_TABELA", "Tabela de Preço", 160, nullptr},
        // clang-format on
    };
    for (const Coluna& c : kColunas) {
        ui::GridColumn& coluna = cxGridItensDBTableView1->createColumn(c.nome, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
        // Leaves out both the format and the sum. Quantidade is such a column: it keeps its
        // field's own text and has no total in the footer.
        if (c.formato == nullptr) continue;
        coluna.setDisplayFormat(c.formato);
        // The sum uses the same pattern as the cells, so both show the same decimals. With three
        // decimals a weight of 2.5 reads 2.500 and so does a footer sum of that value.
        coluna.setSummary(ui::SummaryKind::Sum, c.formato);
    }
    // Shown only for a table that varies by unit sold (the form's opening shows them).
    for (const char* campo : {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO"})
        ColunaItens(campo)->setVisible(false);
    // Hidden columns the minimum prices are computed from.
    for (const char* campo :
         {"TOTAL_QUANTIDADE_ITEM", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_PRODUTO",
          "SEQUENCIAL_LINHA", "SEQUENCIAL_ITEM_PEDIDO", "ID_CAMPANHA_FIFO"})
        cxGridItensDBTableView1->createColumn(std::string("cxGridItens") + campo, campo)
            .setVisible(false);

    TabSheet1 = aba("TabSheet1", "&Descontos");
    DBEdit2 = campo<ui::DBEdit>(*this, *TabSheet1, "DBEdit2", ds, "DESCONTO_PROMOCIONAL");
    Edit(*DBEdit2, 140, Linha(0) + 8, 70);
    DBEdit7 = campo<ui::DBEdit>(*this, *TabSheet1, "DBEdit7", ds, "DESCONTO_ESPECIAL");
    Edit(*DBEdit7, 140, Linha(1) + 8, 70);
    DBEdit8 = campo<ui::DBEdit>(*this, *TabSheet1, "DBEdit8", ds, "DESCONTO_DUPLICATA");
    Edit(*DBEdit8, 140, Linha(2) + 8, 70);

    Tab_LocalEntrega = aba("Tab_LocalEntrega", "&Entrega");
    // Left: the order's numbers, one panel each; right: the delivery place and its history.
    auto bloco = [this](const char* nome, int topo, int linhas) {
        // The tops passed in (4, 36 and 94) are worked out by hand from the number of rows above,
        // so giving a block another row means moving the blocks below it too.
        return &ui::add<ui::Panel>(*this, nome)
                    .parent(*Tab_LocalEntrega)
                    .bounds(4, topo, 300, linhas * kLinha + 4)
                    .get();
    };
    pnlOrdem = bloco("pnlOrdem", 4, 1);
    Rotulo(*this, *pnlOrdem, "lbOrdemCarregamento", "Ordem Carregamento", 4, Linha(0), 120);
    DBEdit10 = campo<ui::DBEdit>(*this, *pnlOrdem, "DBEdit10", ds, "ORDEM_CARREGAMENTO");
    Edit(*DBEdit10, 130, Linha(0), 80);
    panelPedidoCliente = bloco("panelPedidoCliente", 36, 2);
    Rotulo(*this, *panelPedidoCliente, "lbPedidoCliente", "Pedido Cliente", 4, Linha(0), 120);
    DBEdit12 = campo<ui::DBEdit>(*this, *panelPedidoCliente, "DBEdit12", ds, "PEDIDO_CLIENTE");
    // Stops typing at 15 characters, and the hint tells the user about that limit. The two numbers
    // have to be changed together.
    DBEdit12->setMaxLength(15);
    DBEdit12->setHint("Tamanho máximo de 15 posições - TecnoSpeed");
    DBEdit12->setShowHint(true);
    Edit(*DBEdit12, 130, Linha(0), 130);
    Rotulo(*this, *panelPedidoCliente, "lbFilialCliente", "Filial Cliente", 4, Linha(1), 120);
    // The column is called OBS_CONT, but the screen presents it as the customer's branch. Look for
    // that name when tracing the value.
    DBEdit16 = campo<ui::DBEdit>(*this, *panelPedidoCliente, "DBEdit16", ds, "OBS_CONT");
    Edit(*DBEdit16, 130, Linha(1), 160);
    pnlNumeroReservado = bloco("pnlNumeroReservado", 94, 2);
    Rotulo(*this, *pnlNumeroReservado, "lbNumeroReservado", "Número Nota  Fiscal", 4, Linha(0),
           120);
    dbtnumres =
        campo<ui::DBEdit>(*this, *pnlNumeroReservado, "dbtnumres", ds, "NUMERO_RESERVADO_NOTA");
    Edit(*dbtnumres, 130, Linha(0), 90);
    Rotulo(*this, *pnlNumeroReservado, "lbSerieReservada", "Série", 4, Linha(1), 120);
    dbEdtSerieRes =
        campo<ui::DBEdit>(*this, *pnlNumeroReservado, "dbEdtSerieRes", ds, "SERIE_RESERVADO_NOTA");
    Edit(*dbEdtSerieRes, 130, Linha(1), 50);
    Rotulo(*this, *Tab_LocalEntrega, "lbPrevisaoEmbarque", "Previsão de Embarque", 320,
           Linha(0) + 4, 130);
    cxDBDateEdit1 =
        campo<ui::DBEdit>(*this, *Tab_LocalEntrega, "cxDBDateEdit1", ds, "DATA_EMBARQUE");
    Edit(*cxDBDateEdit1, 456, Linha(0) + 4, 100);
    PageControlEntrega = ui::add<ui::PageControl>(*this, "PageControlEntrega")
                             .parent(*Tab_LocalEntrega)
                             .bounds(316, 40, 500, 180);
    // Attached by hand and not through aba, since aba puts its sheets into PageControl1 and this
    // one belongs to the inner page control.
    TbS_Local = ui::add<ui::TabSheet>(*this, "TbS_Local").caption("Local");
    TbS_Local->setPageControl(PageControlEntrega);
    // This box and the next are plain check boxes bound to no column, and unlike radio buttons
    // they do not switch each other off by themselves.
    check_enderecoprincipal = ui::add<ui::CheckBox>(*this, "check_enderecoprincipal")
                                  .parent(*TbS_Local)
                                  .caption("Endereço Principal")
                                  .bounds(8, 8, 140, 17);
    check_outro = ui::add<ui::CheckBox>(*this, "check_outro")
                      .parent(*TbS_Local)
                      .caption("Outro")
                      .bounds(160, 8, 80, 17);
    // Two sources meet here. The chosen key is written to the order, while the addresses offered
    // come from DS_LocalEntrega. The key has the same name on both sides, so the two settings are
    // easy to confuse.
    DBLookupComboBox2 = campo<ui::DBLookupComboBox>(*this, *TbS_Local, "DBLookupComboBox2", ds,
                                                    "SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListSource(&DS_LocalEntrega);
    DBLookupComboBox2->setKeyField("SEQUENCIAL_LOCAL_ENTREGA");
    DBLookupComboBox2->setListField("ENDERECO_LOCAL_ENTREGA");
    Edit(*DBLookupComboBox2, 8, Linha(1) + 4, 420);
    auto endereco = [this](const char* nome, const char* legenda, int linha, int x) {
        // nome + 2 skips the first two letters, so "lbBairro" gives "Bairro" and the caption is
        // named "lbTituloBairro". Names passed in must therefore begin with a two-letter prefix.
        // The temporary string lives only until this call ends.
        Rotulo(*this, *TbS_Local, (std::string("lbTitulo") + (nome + 2)).c_str(), legenda, x,
               Linha(linha) + 4, 45);
        // The label that receives the value starts empty. With x = 8 the caption covers 8 to 53
        // and the value 56 to 236, so the second column can start at 240. A longer text does not
        // fit in the 180 pixels.
        return &ui::add<ui::Label>(*this, nome)
                    .parent(*TbS_Local)
                    .caption("")
                    .bounds(x + 48, Linha(linha) + 4 + kTopoTexto, 180, kAlturaTexto)
                    .get();
    };
    lbBairro = endereco("lbBairro", "Bairro", 2, 8);
    lbCidade = endereco("lbCidade", "Cidade", 2, 240);
    lbCep = endereco("lbCep", "CEP", 3, 8);
    lbUf = endereco("lbUf", "UF", 3, 240);
    TbS_HistoricoReentrega =
        ui::add<ui::TabSheet>(*this, "TbS_HistoricoReentrega").caption("Histórico Reentrega");
    TbS_HistoricoReentrega->setPageControl(PageControlEntrega);
    PageControlEntrega->setActivePage(TbS_Local);

    TabFretes = aba("TabFretes", "&Fretes");
    Rotulo(*this, *TabFretes, "lbModalidadeFrete", "Modalidade Frete", 8, Linha(0) + 4, 110);
    // The order stores the code of the freight type, while the user picks it by the description
    // read from DS_ModalidadePadrao.
    dblkModalidadeFrete = campo<ui::DBLookupComboBox>(*this, *TabFretes, "dblkModalidadeFrete", ds,
                                                      "CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete->setKeyField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete->setListField("DESCRICAO");
    Edit(*dblkModalidadeFrete, 122, Linha(0) + 4, 260);
    chkCobrarFrete =
        campo<ui::DBCheckBox>(*this, *TabFretes, "chkCobrarFrete", ds, "COBRAR_FRETE_VENDA");
    chkCobrarFrete->setCaption("Cobrar Frete");
    // Maps the tick to the column's own values: "1" when ticked and "0" when not. Both have to
    // match what the column holds, or the box would not show the stored state.
    chkCobrarFrete->setValueChecked("1");
    chkCobrarFrete->setValueUnchecked("0");
    chkCobrarFrete->setBounds(122, Linha(1) + 4 + kTopoTexto - 1, 110, 17);
    lbValorFrete = Rotulo(*this, *TabFretes, "lbValorFrete", "Valor Frete", 8, Linha(2) + 4, 110);
    edtValorFrete = campo<ui::DBEdit>(*this, *TabFretes, "edtValorFrete", ds, "VALOR_FRETE");
    Edit(*edtValorFrete, 122, Linha(2) + 4, 100);

    Tab_Exp = aba("Tab_Exp", "E&xportação");
    Rotulo(*this, *Tab_Exp, "lbPortoOrigem", "Porto Origem", 8, Linha(0) + 4, 110);
    DBEdit14 = campo<ui::DBEdit>(*this, *Tab_Exp, "DBEdit14", ds, "SEQUENCIAL_PORTO");
    b_porto = ui::add<ui::SpeedButton>(*this, "b_porto").parent(*Tab_Exp).caption("...");
    DBText7 = campo<ui::DBText>(*this, *Tab_Exp, "DBText7", ds, "DESCRICAO_PORTO");
    Codigo(*DBEdit14, *b_porto, *DBText7, 122, Linha(0) + 4, 70, 400);

    tabRemessaContaOrdem = aba("tabRemessaContaOrdem", "Remessa por Conta e Ordem");
    Rotulo(*this, *tabRemessaContaOrdem, "lbClienteRemessa", "Cliente Nota Remessa", 8,
           Linha(0) + 4, 120);
    DBEdit15 =
        campo<ui::DBEdit>(*this, *tabRemessaContaOrdem, "DBEdit15", ds, "CODIGO_CLIENTE_REMESSA");
    // LigaTeclasPesquisa treats this button differently from the other search buttons: F3 clicks
    // it even while it is disabled.
    SpeedButton4 = ui::add<ui::SpeedButton>(*this, "SpeedButton4")
                       .parent(*tabRemessaContaOrdem)
                       .caption("...");
    DBText8 =
        campo<ui::DBText>(*this, *tabRemessaContaOrdem, "DBText8", ds, "RAZAO_CLIENTE_REMESSA");
    Codigo(*DBEdit15, *SpeedButton4, *DBText8, 132, Linha(0) + 4, 70, 400);
    // Shown while the remittance customer is blocked as inactive at SEFAZ (order header checks).
    tabRemessaContaOrdemPanelSituacaoSEFAZ =
        ui::add<ui::Panel>(*this, "tabRemessaContaOrdemPanelSituacaoSEFAZ")
            .parent(*tabRemessaContaOrdem)
            .bounds(4, Linha(1) + 8, 460, kLinha)
            .visible(false);
    Rotulo(*this, *tabRemessaContaOrdemPanelSituacaoSEFAZ, "lbSituacaoSefazRemessa",
           "Situação SEFAZ", 4, Linha(0), 120);
    Rotulo(*this, *tabRemessaContaOrdemPanelSituacaoSEFAZ, "lbNegativadoSefaz",
           "NEGATIVADO - INATIVO NA SEFAZ", 128, Linha(0), 300)
        ->setFontColor(ui::colors::Red);

    tabDistribuicaoRede = aba("tabDistribuicaoRede", "Distribuição Rede");
    // Although it shares its caption with a tab, this box stands on the items toolbar, in the
    // space from 194 to 211 between the last button and the group below.
    chkDistribuicaoRede = ui::add<ui::CheckBox>(*this, "chkDistribuicaoRede")
                              .parent(*Panel2)
                              .caption("Distribuição Rede")
                              .bounds(8, 194, kLarguraBotao - 4, 17);
    tabComissao = aba("tabComissao", "Comissão");
    // The order opens on its items; choosing the page here is no change of the user's.
    PageControl1->setActivePage(Tab_Produto);
    // Bound only now, so that no page choice made above can reach PageControl1Change while the
    // side panel and the later bindings do not exist yet.
    PageControl1->onChange.bind(this, &TF_DigitacaoPedidoDetalhe::PageControl1Change);

    PopupMenu5 = ui::add<ui::PopupMenu>(*this, "PopupMenu5");
    // Position matters as well as name: EntradaMenuItens finds entries by index, and the "-"
    // separators count. Adiciona2 is 0, Exclui2 is 2 and the first separator is 3. An entry put in
    // at the top would shift the indexes used below.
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
    // The items grid's own pop-up: its keys (Ins, Ctrl+Del) act while the grid has the focus,
    // before the form's.
    cxGridItens->setPopupMenu(PopupMenu5);
}

// The customer's situation and the SEFAZ consult stand one under the other on the right (the
// credit routines set their heights); the notes share the bottom panel's width.
void TF_DigitacaoPedidoDetalhe::MontaLateral() {
    using namespace orders::desenho;
    data::DataSource* ds = &Lista().FontePedidos();
    // 270 - 6 = 264, a margin of 3 pixels on each side for boxes that start at 3.
    constexpr int kLargura = kLarguraLateral - 6;
    gbSituacaoCliente = ui::add<ui::GroupBox>(*this, "gbSituacaoCliente")
                            .parent(*pnlLateral)
                            .caption("Situação do Cliente ")
                            .bounds(3, 2, kLargura, 203);
    pnlSituacao = ui::add<ui::Panel>(*this, "pnlSituacao")
                      .parent(*gbSituacaoCliente)
                      .align(ui::Align::Top)
                      .size(kLargura, 116);
    // Rotulo adds kTopoTexto to the row it is given, so it is subtracted here to cancel out. The
    // caption lands at 3 * 16 + 2 = 50, on the fourth of the 16-pixel lines of this panel.
    lbLimitePedido = Rotulo(*this, *pnlSituacao, "lbLimitePedido", "Limite p/ Pedido", 6,
                            3 * 16 - kTopoTexto + 2, 110);
    pnlVencimentos = ui::add<ui::Panel>(*this, "pnlVencimentos")
                         .parent(*gbSituacaoCliente)
                         .align(ui::Align::Top)
                         .size(kLargura, 35);
    B_SolicitaCredito = ui::add<ui::SpeedButton>(*this, "B_SolicitaCredito")
                            .parent(*pnlVencimentos)
                            .caption("Solicitar &Crédito")
                            .bounds(kLargura - 144, 5, 120, 25);
    // A card payment shows its situation (SituacaoDoPagamento), and the box grows to hold it.
    pnlSituacaoPagamento = ui::add<ui::Panel>(*this, "pnlSituacaoPagamento")
                               .parent(*gbSituacaoCliente)
                               .align(ui::Align::Top)
                               .size(kLargura, 44)
                               .visible(false);
    Rotulo(*this, *pnlSituacaoPagamento, "lbSituacaoPagamento", "Situação Pagamento", 6, 0, 140);
    DBText10 = campo<ui::DBText>(*this, *pnlSituacaoPagamento, "DBText10", ds,
                                 "DESCRICAO_CARTAO_SITUACAO");
    // The text starts at 6 and is 264 - 44 = 220 wide, so it ends at 226, four pixels before the
    // button at 230.
    Texto(*DBText10, 6, 18, kLargura - 44);
    btnSituacaoPagamento = ui::add<ui::SpeedButton>(*this, "btnSituacaoPagamento")
                               .parent(*pnlSituacaoPagamento)
                               .caption("...")
                               .hint("Consultar Histórico das Transações de Pagamento")
                               .bounds(kLargura - 34, 18, kBotaoPesquisa, kAlturaEdit);
    // Takes whatever height the three panels above leave in the box, so it shrinks when the
    // payment panel is shown, unless the box grows with it.
    Panel5 =
        ui::add<ui::Panel>(*this, "Panel5").parent(*gbSituacaoCliente).align(ui::Align::Client);
    // The box above ends at 2 + 203 = 205 and this one starts at 207. Neither is aligned, so when
    // the upper box changes height this one has to be moved as well or they overlap.
    gbConsultaSefaz = ui::add<ui::GroupBox>(*this, "gbConsultaSefaz")
                          .parent(*pnlLateral)
                          .caption("Situação Cliente Sefaz")
                          .bounds(3, 207, kLargura, 80);
    txtSituacaoConsultaSefaz = ui::add<ui::Label>(*this, "txtSituacaoConsultaSefaz")
                                   .parent(*gbConsultaSefaz)
                                   .caption("CONSULTAR SINTEGRA")
                                   .bounds(8, 20, kLargura - 16, kAlturaTexto);
    btnHabilitaPedido = ui::add<ui::SpeedButton>(*this, "btnHabilitaPedido")
                            .parent(*gbConsultaSefaz)
                            .caption("&Habilitar Pedido")
                            .bounds(8, 42, 130, 26);

    // The notes have a source of their own in the list, separate from the order row that the
    // header fields use.
    data::DataSource* obs = &Lista().FonteObservacoes();
    auto grupo = [this](const char* nome, const char* legenda) {
        // Each group is 1264 / 4 = 316 wide, so four of them aligned to the left fill the panel
        // exactly. A fifth would fall outside it unless the divisor is changed too.
        return &ui::add<ui::GroupBox>(*this, nome)
                    .parent(*pnObervacao)
                    .align(ui::Align::Left)
                    .caption(legenda)
                    .size(kLarguraCliente / 4, kAlturaObservacoes)
                    .get();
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
    // DBMemo6 is left out on purpose: it shares its group with DBMemo3, and the two cannot both
    // fill the same area.
    for (ui::DBMemo* m : {DBMemo5, DBMemo2, DBMemo1, DBMemo3}) m->setAlign(ui::Align::Client);
    // The remittance note's text shares the invoicing notes' group, under them.
    DBMemo6->setAlign(ui::Align::Bottom);
    // This height is reserved at the bottom of the group and DBMemo3 gets the rest. The hint set
    // next is the only label this memo has, since the group's title speaks of the invoicing notes
    // alone.
    DBMemo6->setHeight(26);
    DBMemo6->setHint("Observação Dados Adic. Nota Remessa");
    DBMemo6->setShowHint(true);
}

ui::MenuItem* TF_DigitacaoPedidoDetalhe::EntradaMenuItens(int indice) const {
    // The index must be from 0 to 8, for the nine entries created in MontaAbas, separators
    // included. A negative number would turn into a huge one in the cast. PopupMenu5 has to exist
    // before the first call.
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
        // Settled once, when the key is wired, and true for one button only. The handler then
        // needs no further look at which pair it serves.
        const bool sempre = b == SpeedButton4;
        // The pointers are captured by value, so the handler stays valid after the local table of
        // pairs is gone. It also means that replacing one of these controls later would leave the
        // handler on the old one.
        edit->onKeyDown.set([this, b, sempre, edit](ui::Component*, ui::Key& key, ui::Shift) {
            // With DBEdit6, F3 does nothing while B_CondicaoPagamento is disabled. With DBEdit15
            // it clicks at once, because sempre is true and the state is not asked for.
            if (key == ui::Key::F3 && (sempre || b->isEnabled())) {
                b->click();
            } else if (key == ui::Key::Escape && edit == DBEdit4) {
                // Escape in the customer edit goes back to the agent edit (or its panel).
                if (DBEdit1->canFocus()) {
                    // Focus is tested first because a hidden or disabled control cannot take it.
                    // If neither the agent edit nor its panel can, the focus stays in the customer
                    // edit.
                    DBEdit1->setFocus();
                } else if (pnlAgenteCliente->canFocus()) {
                    pnlAgenteCliente->setFocus();
                }
            }
        });
    }
}

ui::GridColumn* TF_DigitacaoPedidoDetalhe::ColunaItens(const std::string& campo) const {
    // Walks through the columns and returns the first whose field name matches exactly, including
    // case. Hidden columns are found too. The result is null when no column shows the field, and
    // MontaAbas uses it without a test, so the two fields it hides there must stay in the table of
    // columns.
    for (int i = 0; i < cxGridItensDBTableView1->columnCount(); ++i)
        if (cxGridItensDBTableView1->column(i).fieldName() == campo)
            return &cxGridItensDBTableView1->column(i);
    return nullptr;
}

data::Field& TF_DigitacaoPedidoDetalhe::Campo(const char* nome) const {
    // The method is const, yet the field it returns can be changed, so callers can write to the
    // order through it. MainTable must be set before the first call.
    return MainTable->fieldByName(nome);
}

bool TF_DigitacaoPedidoDetalhe::Inserindo() const {
    // True only for a new order that has not been posted yet. Editing an existing order gives
    // false, and so does merely browsing.
    return MainTable->state() == data::DatasetState::Insert;
}

const std::string& TF_DigitacaoPedidoDetalhe::Origem() const {
    // Asks the list each time and keeps no copy in the form, so a change made in the list is seen
    // at the next call.
    return Lista().Origem();
}

}  // namespace U_DigitacaoPedidoDetalhe
