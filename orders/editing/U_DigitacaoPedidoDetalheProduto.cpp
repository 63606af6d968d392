// The item form: its components, bound to the order form's item data source, and its own
// datasets. Opening, typing, saving, price and criteria are in the files beside it.

#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"

#include "framework/U_QUARN.h"
#include "orders/editing/Desenho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Keys.h"

namespace U_DigitacaoPedidoDetalheProduto {

// Left null until code outside this file sets it. The destructor clears it again, but only when it
// still points at the form being destroyed.
TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

namespace {

// Gives a query its name, the common database and its SQL text, and leaves it closed. Parameters
// and opening are left to whoever uses the query, so building the form runs no SELECT through this
// helper.
void consulta(data::Query& q, const char* nome, const char* sql) {
    q.setName(nome);
    q.setDatabaseName(U_QUARN::kDataBase);
    q.sql().setText(sql);
}

}  // namespace

// Puts text between single quotes and doubles each quote inside it, so that a quote in the text
// does not end the SQL literal early: D'Oeste becomes 'D''Oeste'. Empty text gives a pair of
// quotes with nothing between them. Other characters pass unchanged, and the result already has
// its outer quotes, so callers must not add their own.
std::string Literal(const std::string& texto) {
    std::string s = "'";
    for (char c : texto) {
        if (c == '\'') s += '\'';
        s += c;
    }
    return s + "'";
}

// The order form must already exist, because the controls are bound to its item data source while
// they are built. LigaEventos comes last: it dereferences the control pointers that
// MontaFormulario fills in.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto() {
    setCaption("Detalhe Itens");
    MontaDatasets();
    MontaFormulario();
    LigaEventos();
}

// Both pointers are cleared only when they hold this very instance, so destroying an old form does
// not wipe the reference to a newer one. The order form may already be gone by now, hence the null
// test before its FormularioItem is read.
TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
    if (F_DigitacaoPedidoDetalhe != nullptr && F_DigitacaoPedidoDetalhe->FormularioItem == this)
        F_DigitacaoPedidoDetalhe->FormularioItem = nullptr;
}

const ui::ClassInfo& TF_DigitacaoPedidoDetalheProduto::classInfo() const {
    return orders::kinds::TF_DigitacaoPedidoDetalheProduto;
}

// Looks the field up by name in the order form's item query, not in a dataset of this form. It is
// the same record that the bound controls show, so a value written through the returned reference
// belongs to the item being typed. The order form's pointer is not tested here: call it only while
// that form exists.
data::Field& TF_DigitacaoPedidoDetalheProduto::Item(const char* nome) const {
    return F_DigitacaoPedidoDetalhe->Q_Item_Pedido.fieldByName(nome);
}

// Reads the order's own data from the query of the order list, reached through the order form.
// Item gives the fields of the item and this one gives those of the order; a column name that
// exists in both has to be asked of the right one.
data::Field& TF_DigitacaoPedidoDetalheProduto::Pedido(const char* nome) const {
    return Lista().ConsultaPedidos().fieldByName(nome);
}

// Forwards to the order form, which holds the list, so this form keeps no reference of its own
// that could go stale. Like Item, it needs the order form to be alive.
U_DigitacaoPedidoDetalhe::IListaDePedidos& TF_DigitacaoPedidoDetalheProduto::Lista() const {
    return F_DigitacaoPedidoDetalhe->Lista();
}

// True for a new item only. An existing item being changed is in the Edit state and gives false
// here; use EmEdicao when both cases count.
bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const {
    return F_DigitacaoPedidoDetalhe->Q_Item_Pedido.state() == data::DatasetState::Insert;
}

// True when the item record can take values, whether new or existing. A query that is closed or
// only browsing gives false, so this is the test to make before writing through Item.
bool TF_DigitacaoPedidoDetalheProduto::EmEdicao() const {
    const auto s = F_DigitacaoPedidoDetalhe->Q_Item_Pedido.state();
    return s == data::DatasetState::Insert || s == data::DatasetState::Edit;
}

// Prepares the queries without opening them. The texts that select from DUAL are starting values
// that return a single row of zeros; the others wait for their parameters or for the moment they
// are needed.
void TF_DigitacaoPedidoDetalheProduto::MontaDatasets() {
    // The commercial stock: its SQL is chosen by the configuration's stock version when it opens.
    consulta(Q_Estoque_venda, "Q_Estoque_venda",
             "SELECT 0 DISPONIVEL_CAIXA, 0 DISPONIVEL_PESO FROM DUAL");
    consulta(Q_Disponibilidade, "Q_Disponibilidade", SqlPedidoDetalhe::Q_Disponibilidade);
    // The type is declared here so that the date is bound as a date with its time, whatever value
    // is assigned later. The name must stay equal to the parameter's name in the SQL constant.
    Q_Disponibilidade.paramByName("p_data").setDataType(data::FieldType::DateTime);
    consulta(Q_Verifica, "Q_Verifica", SqlPedidoDetalhe::UltimoBloqueioMaterial);
    // Takes one product code and returns the sequence number of its line. The parameter has to be
    // filled before each opening, and a code that is not in the table gives an empty result rather
    // than an error.
    consulta(
        Q_Linha, "Q_Linha",
        "SELECT SEQUENCIAL_LINHA FROM QUARN_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo_produto");
    consulta(Q_CodigoProdutoClienteAnterior, "Q_CodigoProdutoClienteAnterior",
             SqlPedidoDetalhe::Q_CodigoProdutoClienteAnterior);
    // USER is the database session's login, so the row found belongs to whoever is connected and
    // no parameter is needed. Both sides go through UPPER, so the case in which the user name was
    // stored does not matter. A login without an employee row leaves the query empty.
    consulta(
        Q_Parametro_Funcionario, "Q_Parametro_Funcionario",
        "SELECT PERMITE_VISUALIZAR_COMISSAO, MODO_ALTERACAO_COMISSAO, PERMITE_DESATIVAR_VALIDACAO, "
        "VISUALIZA_CRITERIO_EXPEDICAO FROM QUARN_RH.FUNCIONARIO WHERE UPPER(USERNAME) = "
        "UPPER(USER)");
    // A starting text with the key column alone, fixed at 0. It has no description column, so it
    // cannot feed a list that shows one.
    consulta(Q_TabelaPreco, "Q_TabelaPreco", "SELECT 0 SEQUENCIAL_TABELA_PRECO FROM DUAL");
    consulta(Q_Comissao, "Q_Comissao", SqlPedidoDetalhe::Q_Comissao);
}

// The designed size holds the "Geral" tab without scrolling: the item's fields on the left, its
// price and totals in a column on the right.
void TF_DigitacaoPedidoDetalheProduto::MontaFormulario() {
    setBounds(0, 0, kLarguraFormulario, kAlturaFormulario);
    PageControl1 =
        ui::add<ui::PageControl>(*this, "PageControl1").parent(*this).align(ui::Align::Client);
    auto aba = [this](const char* nome, const char* legenda) {
        // A sheet joins its page control hidden; the first one becomes the active page.
        ui::TabSheet* t = ui::add<ui::TabSheet>(*this, nome).caption(legenda);
        t->setPageControl(PageControl1);
        return t;
    };
    // The tab pointers are filled here, before the Monta calls below, because MontaGeral and
    // MontaCriterios use them as parents for their controls.
    TabGeral = aba("TabGeral", "Geral");
    TabCriterioExpedicao = aba("TabCriterioExpedicao", "Critério Expedição");
    TabCriterioFaturamento = aba("TabCriterioFaturamento", "Critério Faturamento");
    TabObservacao = aba("TabObservacao", "Observação");
    TabExportacao = aba("TabExportacao", "Exportação");
    PageControl1->setActivePage(TabGeral);
    MontaGeral();
    MontaCriterios();
    MontaCriteriosExpedicao();
    MontaReservas();
    MontaExportacao();
    // Can only be set after MontaGeral, which creates this edit; earlier the pointer would not yet
    // lead to a control.
    FirstTabField = Codigo_Produto;
}

// Builds the first tab from small local helpers: one creates a panel for a row, others create a
// button, an edit or a text, and the shared layout functions then place them. The helpers for
// edits and texts bind the control but give it no position, so each new one also needs a call to
// Edit, Texto, Codigo or setBounds.
void TF_DigitacaoPedidoDetalheProduto::MontaGeral() {
    using namespace orders::desenho;
    // This data source belongs to the order form, not to this one. The controls bound to it depend
    // on the order form for as long as they use their data.
    data::DataSource& ds = F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido;
    // The item's panels stack on the left of the tab, the values stand on its right; the focus
    // goes through the item's fields first.
    ui::Panel& item = ui::add<ui::Panel>(*this, "pnlDadosItem")
                          .parent(*TabGeral)
                          .align(ui::Align::Client)
                          .size(kLarguraDados, 300);
    pnlValores = ui::add<ui::Panel>(*this, "pnlValores")
                     .parent(*TabGeral)
                     .align(ui::Align::Right)
                     .size(kLarguraValores, 300);
    auto painel = [this, &item](const char* nome, int altura) {
        return &ui::add<ui::Panel>(*this, nome)
                    .parent(item)
                    .align(ui::Align::Top)
                    .size(kLarguraDados, altura)
                    .get();
    };
    auto botao = [this](ui::Control& pai, const char* nome) {
        return &ui::add<ui::SpeedButton>(*this, nome).parent(pai).caption("...").get();
    };
    auto edit = [this, &ds](ui::Control& pai, const char* nome, const char* campo) {
        return &ui::add<ui::DBEdit>(*this, nome).parent(pai).field(ds, campo).get();
    };
    auto texto = [this](ui::Control& pai, const char* nome, data::DataSource& fonte,
                        const char* campo) {
        return &ui::add<ui::DBText>(*this, nome).parent(pai).field(fonte, campo).get();
    };
    auto rotulo = [this](ui::Control& pai, const char* nome, const char* legenda, int x, int y,
                         int largura) { return Rotulo(*this, pai, nome, legenda, x, y, largura); };
    // Captions start at 8 and are 122 wide, so they end at 130, two pixels before the edits at
    // 132. Change the two numbers together.
    constexpr int kEdit = 132, kRotulo = 122;

    pnlTabelaPreco = painel("pnlTabelaPreco", kLinha);
    rotulo(*pnlTabelaPreco, "lbTabelaPreco", "Tabela Preço", 8, Linha(0), kRotulo);
    cmbTabelaPreco = ui::add<ui::DBLookupComboBox>(*this, "cmbTabelaPreco")
                         .parent(*pnlTabelaPreco)
                         .field(ds, "SEQUENCIAL_TABELA_PRECO");
    // Two datasets meet in this control: the chosen key is stored in the item's
    // SEQUENCIAL_TABELA_PRECO, while the list source supplies the choices. The dataset behind the
    // list must therefore have both the key column and DESCRICAO.
    cmbTabelaPreco->setListSource(&DSQ_TabelaPreco);
    cmbTabelaPreco->setKeyField("SEQUENCIAL_TABELA_PRECO");
    cmbTabelaPreco->setListField("DESCRICAO");
    Edit(*cmbTabelaPreco, kEdit, Linha(0), 330);

    pnlProduto = painel("pnlProduto", kLinha);
    rotulo(*pnlProduto, "lbProduto", "Produto", 8, Linha(0), kRotulo);
    Codigo_Produto = edit(*pnlProduto, "Codigo_Produto", "CODIGO_PRODUTO");
    B_Produto = botao(*pnlProduto, "B_Produto");
    DBTextNome = texto(*pnlProduto, "DBTextNome", ds, "NOME");
    Codigo(*Codigo_Produto, *B_Produto, *DBTextNome, kEdit, Linha(0), 80, 250);

    PnlItemPedidoCampanhaFIFO = painel("PnlItemPedidoCampanhaFIFO", kLinha);
    rotulo(*PnlItemPedidoCampanhaFIFO, "lbCampanha", "Campanha", 8, Linha(0), kRotulo);
    edtI_CamanhaFIFO = edit(*PnlItemPedidoCampanhaFIFO, "edtI_CamanhaFIFO", "ID_CAMPANHA_FIFO");
    B_Campanha = botao(*PnlItemPedidoCampanhaFIFO, "B_Campanha");
    DBTextCampanha = texto(*PnlItemPedidoCampanhaFIFO, "DBTextCampanha", ds, "DESCRICAO_CAMPANHA");
    Codigo(*edtI_CamanhaFIFO, *B_Campanha, *DBTextCampanha, kEdit, Linha(0), 80, 250);

    pnlProdutoCliente = painel("pnlProdutoCliente", 2 * kLinha);
    rotulo(*pnlProdutoCliente, "lbItemPedidoCliente", "Item Pedido Cliente", 8, Linha(0), kRotulo);
    edtItemPedidoCliente =
        edit(*pnlProdutoCliente, "edtItemPedidoCliente", "CODIGO_ITEM_PEDIDO_CLIENTE");
    // "Código Produto Cliente" is wider than the other rows' captions: this panel's edits start
    // after it.
    constexpr int kEditProdutoCliente = kEdit + 18;
    Edit(*edtItemPedidoCliente, kEditProdutoCliente, Linha(0), 110);
    rotulo(*pnlProdutoCliente, "lbCodigoProdutoCliente", "Código Produto Cliente", 8, Linha(1),
           kRotulo);
    edtCodigoProdutoCliente =
        edit(*pnlProdutoCliente, "edtCodigoProdutoCliente", "CODIGO_PRODUTO_CLIENTE");
    Edit(*edtCodigoProdutoCliente, kEditProdutoCliente, Linha(1), 160);

    // The two radio groups side by side, the quantity under them, then both stocks.
    pnlUnidade = painel("pnlUnidade", 206);
    dbRgTipoUnidadeMedida = ui::add<ui::DBRadioGroup>(*this, "dbRgTipoUnidadeMedida")
                                .parent(*pnlUnidade)
                                .caption("Tipo de Medida")
                                .field(ds, "TIPO_UNIDADE_MEDIDA")
                                .bounds(8, 2, 150, 62);
    dbRgTipoUnidadeMedida->setItems({"Unidade", "Quilos"});
    // Items and values are paired by position: "Unidade" stores U and "Quilos" stores P. An item
    // added or moved in one list needs the same change in the other, or the caption shown would no
    // longer match the stored code.
    dbRgTipoUnidadeMedida->setValues({"U", "P"});
    AdrockDBRadioGroup2 = ui::add<ui::DBRadioGroup>(*this, "AdrockDBRadioGroup2")
                              .parent(*pnlUnidade)
                              .caption("Forma de Expedição")
                              .field(ds, "MODO_EMBARQUE")
                              .bounds(166, 2, 150, 62);
    AdrockDBRadioGroup2->setItems({"Leitor", "Manual"});
    // Paired by position as above: "Leitor" stores L and "Manual" stores B. The stored letter is
    // not the caption's initial in the second case.
    AdrockDBRadioGroup2->setValues({"L", "B"});
    // The radio groups start at 2 and are 62 tall, so they end at 64; starting the quantity row at
    // 70 leaves six pixels under them.
    constexpr int kQuantidade = 70;
    rotulo(*pnlUnidade, "lbQuantidade", "Quantidade", 8, kQuantidade, kRotulo);
    DBEdit2 = edit(*pnlUnidade, "DBEdit2", "QUANTIDADE");
    Edit(*DBEdit2, kEdit, kQuantidade, 90);
    DBTextUnidade = texto(*pnlUnidade, "DBTextUnidade", ds, "DESC_UNIDADE");
    // The unit starts at 132 + 96 = 228 and is 70 wide, ending at 298. The panel below starts at
    // 300 on the same row, so a wider unit text would run under it.
    Texto(*DBTextUnidade, kEdit + 96, kQuantidade, 70);
    // Starts hidden, yet its edit is created, bound to the item and given its events like the
    // others. Showing the panel later is therefore enough to make the shipped quantity usable.
    pnlRefaturamento = ui::add<ui::Panel>(*this, "pnlRefaturamento")
                           .parent(*pnlUnidade)
                           .bounds(300, kQuantidade, 190, kLinha)
                           .visible(false);
    rotulo(*pnlRefaturamento, "lbQtdeExpedido", "Expedido", 4, 0, 70);
    edtQtdeExpedido = edit(*pnlRefaturamento, "edtQtdeExpedido", "QUANTIDADE_EXPEDIDO");
    Edit(*edtQtdeExpedido, 80, 0, 90);

    // A stock group: volumes and quantity with its unit, and the button that reads it again.
    auto estoque = [&](const char* nome, const char* legenda, int x) {
        return &ui::add<ui::GroupBox>(*this, nome)
                    .parent(*pnlUnidade)
                    .caption(legenda)
                    .bounds(x, kQuantidade + kLinha + 8, 240, 96)
                    .get();
    };
    auto valor = [&](ui::GroupBox& g, const char* nome, data::DataSource& fonte, const char* campo,
                     int y, int largura) {
        ui::DBText* t = texto(g, nome, fonte, campo);
        // The y is the top of the control itself. The captions of these groups are given 14 and 38
        // for values at 20 and 44, a steady difference of six that has to be kept when a line is
        // moved.
        t->setBounds(84, y, largura, kAlturaTexto);
        return t;
    };
    gbEstoqueVirtual = estoque("gbEstoqueVirtual", "Estoque Comercial", 8);
    rotulo(*gbEstoqueVirtual, "lbVolumes", "Volumes", 8, 14, 72);
    DBTextDisponivelCaixa = valor(*gbEstoqueVirtual, "DBTextDisponivelCaixa", DSQ_Estoque_venda,
                                  "DISPONIVEL_CAIXA", 20, 100);
    rotulo(*gbEstoqueVirtual, "lbQuantidadeEstoque", "Quantidade", 8, 38, 72);
    DBTextDisponivelPeso = valor(*gbEstoqueVirtual, "DBTextDisponivelPeso", DSQ_Estoque_venda,
                                 "DISPONIVEL_PESO", 44, 100);
    DBTextUnidadeEstoque = valor(*gbEstoqueVirtual, "DBTextUnidadeEstoque", DSQ_Estoque_venda,
                                 "UNIDADE_MEDIDA", 44, 40);
    // The valor helper puts every text at 84, where the unit would lie over the quantity. That one
    // spans 84 to 184, so the unit is moved to 188 and ends at 228, inside the group's 240.
    DBTextUnidadeEstoque->setLeft(188);
    btnAtualizaEstoque = botao(*gbEstoqueVirtual, "btnAtualizaEstoque");
    btnAtualizaEstoque->setBounds(208, 66, kBotaoPesquisa, kAlturaEdit);
    // The first group starts at 8 and is 240 wide, ending at 248; starting this one at 254 leaves
    // a gap of six.
    gbEstoqueDisponibilidade = estoque("gbEstoqueDisponibilidade", "Estoque Vendas (Cota)", 254);
    rotulo(*gbEstoqueDisponibilidade, "lbVolumesCota", "Volumes", 8, 14, 72);
    DBTextDisponivel = valor(*gbEstoqueDisponibilidade, "DBTextDisponivel", DSQ_Disponibilidade,
                             "DISPONIVEL", 20, 100);
    rotulo(*gbEstoqueDisponibilidade, "lbQuantidadeCota", "Quantidade", 8, 38, 72);
    DBTextDisponivelPesoCota = valor(*gbEstoqueDisponibilidade, "DBTextDisponivelPesoCota",
                                     DSQ_Disponibilidade, "DISPONIVEL_PESO", 44, 100);
    DBTextUnidadeCota = valor(*gbEstoqueDisponibilidade, "DBTextUnidadeCota", DSQ_Disponibilidade,
                              "UNIDADE_MEDIDA", 44, 40);
    // The same shift as in the commercial stock group, keeping the unit clear of the quantity on
    // its left.
    DBTextUnidadeCota->setLeft(188);
    btnAtualizaDisponibilidade = botao(*gbEstoqueDisponibilidade, "btnAtualizaDisponibilidade");
    btnAtualizaDisponibilidade->setBounds(208, 66, kBotaoPesquisa, kAlturaEdit);

    pnlItemPedidoQtdeAuxiliar = painel("pnlItemPedidoQtdeAuxiliar", kLinha);
    rotulo(*pnlItemPedidoQtdeAuxiliar, "lbQuantidadeAuxiliar", "Quantidade Auxiliar", 8, Linha(0),
           kRotulo);
    DBEdit10 = edit(*pnlItemPedidoQtdeAuxiliar, "DBEdit10", "QUANTIDADE_AUXILIAR");
    Edit(*DBEdit10, kEdit, Linha(0), 90);
    DBTextUnidadeProduto =
        texto(*pnlItemPedidoQtdeAuxiliar, "DBTextUnidadeProduto", ds, "DESC_UNIDADE_PRODUTO");
    Texto(*DBTextUnidadeProduto, kEdit + 96, Linha(0), 80);

    // Needs pnlValores, created at the top of this method, because every control it builds has
    // that panel as its parent.
    MontaValores();
}

// The price rows: the unit price, the discount under it when shown and the commission under
// those (the price rules move the commission to the discount's row when the discount is hidden);
// the totals and the average above them.
void TF_DigitacaoPedidoDetalheProduto::MontaValores() {
    using namespace orders::desenho;
    data::DataSource& ds = F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido;
    ui::Panel& v = *pnlValores;
    // Captions start at 6 and are 104 wide by default, ending at 110, just before the values at
    // 112. The texts take the rest of the panel less a margin of eight, so they follow
    // kLarguraValores when it changes.
    constexpr int kEdit = 112, kLarguraTexto = kLarguraValores - kEdit - 8;
    auto rotulo = [this, &v](const char* nome, const char* legenda, int y, int largura = 104) {
        return Rotulo(*this, v, nome, legenda, 6, y, largura);
    };
    auto texto = [this, &v, &ds](const char* nome, const char* campo, int y) {
        ui::DBText* t = ui::add<ui::DBText>(*this, nome).parent(v).field(ds, campo);
        t->setFontBold(true);
        Texto(*t, kEdit, y, kLarguraTexto);
        return t;
    };
    auto edit = [this, &v, &ds](const char* nome, const char* campo, int y, int largura) {
        ui::DBEdit* e = ui::add<ui::DBEdit>(*this, nome).parent(v).field(ds, campo);
        Edit(*e, kEdit, y, largura);
        return e;
    };
    rotulo("lbTotalPedido", "Total do Pedido", Linha(0));
    DBTextTotalPedido = texto("DBTextTotalPedido", "VALOR_TOTAL_GERAL_PEDIDO", Linha(0));
    rotulo("lbTotalItem", "Total do Item", Linha(1));
    DBTextValorTotal = texto("DBTextValorTotal", "VALOR_TOTAL", Linha(1));
    lbDescMedia = rotulo("lbDescMedia", "Peso Médio :", Linha(2));
    // A plain label, not bound to the item: moving to another record does not refresh it. Code has
    // to write the average here, and until then it shows 0.
    lbMedia = Rotulo(*this, v, "lbMedia", "0", kEdit, Linha(2), kLarguraTexto);
    // An empty line reserved between the average and the unit price, nearly as wide as the panel.
    // It takes no field; its caption has to be set by code.
    lb_descricao_preco = Rotulo(*this, v, "lb_descricao_preco", "", 6, 120, kLarguraValores - 12);
    // The rows' tops are the ones the price rules move the commission between.
    rotulo("lbUnitario", "Unitário", 153 - kTopoTexto);
    // 149 is the top wanted for the edit itself. The layout functions take the top of a row, so
    // their offset is subtracted first; the captions do the same with kTopoTexto, four pixels
    // lower at 153.
    DBEdit3 = edit("DBEdit3", "VALOR_UNITARIO", 149 - kTopoEdit, 100);
    lbDesconto = rotulo("lbDesconto", "Desconto", 178 - kTopoTexto);
    lbDesconto->setVisible(false);
    DBEdit5 = edit("DBEdit5", "DESCONTO", 174 - kTopoEdit, 70);
    DBEdit5->setVisible(false);
    // Shares the tops 178 and 174 with the discount above. That does no harm while either is
    // hidden, but when both are to be seen the commission must first be moved down, or the two
    // rows would cover each other.
    lbComissao = rotulo("lbComissao", "Comissão", 178 - kTopoTexto);
    DBEdit1 = edit("DBEdit1", "COMISSAO", 174 - kTopoEdit, 60);
    // The commission edit starts at 112 and is 60 wide, ending at 172; the percent sign at 112 +
    // 64 = 176 stands four pixels after it.
    lbPercentualComissao =
        Rotulo(*this, v, "lbPercentualComissao", "%", kEdit + 64, 178 - kTopoTexto, 14);
    // The casts are needed because a braced list must have a single element type, and labels and
    // edits have different pointer types. The three controls make up one row, so they should be
    // shown, hidden and moved together.
    for (ui::Control* c :
         {static_cast<ui::Control*>(lbComissao), static_cast<ui::Control*>(DBEdit1),
          static_cast<ui::Control*>(lbPercentualComissao)})
        c->setVisible(false);
}

// Builds more than the criteria: the shipping tab, the billing tab, the note's memo and the button
// panel of the export tab. The local helpers differ from those of MontaGeral in that rotulo also
// leaves its label without a position, so every caption here needs a call to Texto.
void TF_DigitacaoPedidoDetalheProduto::MontaCriterios() {
    data::DataSource& ds = F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido;
    auto botao = [this](ui::Control& pai, const char* nome) {
        // Created without a caption and in a default size. The three criterion buttons further
        // down set their own caption and bounds; the search buttons are placed by Codigo together
        // with their edit and text.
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
        // The fields behind these boxes hold 1 and 0, so both values are set explicitly. Code that
        // reads such a field must compare with those and not with a boolean text.
        c->setValueChecked("1");
        c->setValueUnchecked("0");
        return c;
    };

    // The criteria: the day's production, the sales order and the destination market in rows, the
    // FIFO/FEFO criteria and the reservations in two groups under them.
    using namespace orders::desenho;
    ui::TabSheet& exp = *TabCriterioExpedicao;
    constexpr int kEdit = 132, kRotulo = 120;
    chkPermiteCarregarProducaoDia =
        caixa(exp, "chkPermiteCarregarProducaoDia", "Permite Carregar Produção Dia",
              "PERMITE_CARREGAR_PRODUCAO_DIA");
    chkPermiteCarregarProducaoDia->setBounds(8, 8, 260, 17);
    pnlDesativarValidacaoOrdemVenda = ui::add<ui::Panel>(*this, "pnlDesativarValidacaoOrdemVenda")
                                          .parent(exp)
                                          .bounds(280, 4, 300, 24);
    chkDesativarValidacao = caixa(*pnlDesativarValidacaoOrdemVenda, "chkDesativarValidacao",
                                  "Desativar Validação da Ordem de Venda", "DESATIVAR_CONTRATO");
    // Positions are relative to the panel, which stands at 280, 4. The box thus appears at about
    // 284, 8 on the tab, level with the box on its left, which ends at 268.
    chkDesativarValidacao->setBounds(4, 4, 290, 17);
    lbOrdemVenda = rotulo(exp, "lbOrdemVenda", "Ordem de Venda");
    Texto(*lbOrdemVenda, 8, Linha(1), kRotulo);
    DBEdit9 = edit(exp, "DBEdit9", "ID_ORDEM_VENDA");
    b_OrdemVenda = botao(exp, "b_OrdemVenda");
    DBTextOrdemVenda = texto(exp, "DBTextOrdemVenda", "DESC_ORDEM_VENDA");
    Codigo(*DBEdit9, *b_OrdemVenda, *DBTextOrdemVenda, kEdit, Linha(1), 80, 400);
    lbDestinoAbate = rotulo(exp, "lbDestinoAbate", "Mercado Destino");
    Texto(*lbDestinoAbate, 8, Linha(2), kRotulo);
    dbedtDestinoAbate = edit(exp, "dbedtDestinoAbate", "ID_DESTINO_ABATE");
    btnDestinoAbate = botao(exp, "btnDestinoAbate");
    DBTextDestinoAbate = texto(exp, "DBTextDestinoAbate", "DESCRICAO_DESTINO_ABATE");
    Codigo(*dbedtDestinoAbate, *btnDestinoAbate, *DBTextDestinoAbate, kEdit, Linha(2), 80, 400);
    // Leaves three rows above the groups: the check boxes, the sales order and the destination
    // market. The FIFO / FEFO group spans 8 to 348 and the reservations 356 to 760, so widening
    // the first means moving the second.
    constexpr int kTopoGrupos = 3 * kLinha + 8, kAlturaGrupos = 300;
    gbCriterioExpedicao = ui::add<ui::GroupBox>(*this, "gbCriterioExpedicao")
                              .parent(exp)
                              .caption(" FIFO / FEFO ")
                              .bounds(8, kTopoGrupos, 340, kAlturaGrupos);
    btnIncluirCriterio = botao(*gbCriterioExpedicao, "btnIncluirCriterio");
    btnIncluirCriterio->setCaption("+");
    btnIncluirCriterio->setBounds(8, 44, kBotaoPesquisa, 22);
    btnAlterarCriterio = botao(*gbCriterioExpedicao, "btnAlterarCriterio");
    btnAlterarCriterio->setCaption("~");
    btnAlterarCriterio->setBounds(34, 44, kBotaoPesquisa, 22);
    btnExcluirCriterio = botao(*gbCriterioExpedicao, "btnExcluirCriterio");
    btnExcluirCriterio->setCaption("-");
    btnExcluirCriterio->setBounds(60, 44, kBotaoPesquisa, 22);
    // Only the frame is made here. MontaFormulario calls MontaReservas after this method, so the
    // group already exists by then.
    gbReservas = ui::add<ui::GroupBox>(*this, "gbReservas")
                     .parent(exp)
                     .caption(" Reservas ")
                     .bounds(356, kTopoGrupos, 404, kAlturaGrupos);

    // The billing product, its unit, quantity and price, one to a row, and their total.
    ui::TabSheet& fat = *TabCriterioFaturamento;
    constexpr int kEditFat = 172, kRotuloFat = 160;
    auto linhaFat = [&](const char* nome, const char* legenda, int n) {
        // Puts the caption in row n, four pixels lower than Linha gives. The edits and texts of
        // this tab add the same four by hand, so the number must be changed in all of them or the
        // captions lose their line.
        Texto(*rotulo(fat, nome, legenda), 8, Linha(n) + 4, kRotuloFat);
    };
    linhaFat("lbProdutoFaturamento", "Produto Faturamento", 0);
    DBEdit4 = edit(fat, "DBEdit4", "CODIGO_PRODUTO_FATURAMENTO");
    b_DescFaturamento = botao(fat, "b_DescFaturamento");
    DBTextProdutoFaturamento = texto(fat, "DBTextProdutoFaturamento", "NOME_PRODUTO_FATURAMENTO");
    Codigo(*DBEdit4, *b_DescFaturamento, *DBTextProdutoFaturamento, kEditFat, Linha(0) + 4, 80,
           400);
    linhaFat("lbUnidadeFaturamento", "Código Unidade Medida", 1);
    DBEdit6 = edit(fat, "DBEdit6", "UNIDADE_MEDIDA_FATURAMENTO");
    // Letters typed here become capitals, so a unit entered as kg reaches the field as KG.
    DBEdit6->setCharCase(ui::CharCase::Upper);
    btnUnidade = botao(fat, "btnUnidade");
    DBTextUnidadeFaturamento = texto(fat, "DBTextUnidadeFaturamento", "DESC_UNIDADE_MEDIDA_FAT");
    Codigo(*DBEdit6, *btnUnidade, *DBTextUnidadeFaturamento, kEditFat, Linha(1) + 4, 80, 400);
    linhaFat("lbQuantidadeFaturamento", "Quantidade Faturamento", 2);
    DBEdit7 = edit(fat, "DBEdit7", "QUANTIDADE_FATURAMENTO");
    Edit(*DBEdit7, kEditFat, Linha(2) + 4, 100);
    linhaFat("lbValorFaturamento", "Valor Unitário Faturamento", 3);
    DBEdit8 = edit(fat, "DBEdit8", "VALOR_UNITARIO_FATURAMENTO");
    Edit(*DBEdit8, kEditFat, Linha(3) + 4, 100);
    linhaFat("lbTotalFaturamento", "Total Pedido", 4);
    DBTextTotalFaturamento = texto(fat, "DBTextTotalFaturamento", "VALOR_TOTAL_FATURAMENTO");
    Texto(*DBTextTotalFaturamento, kEditFat, Linha(4) + 4, 120);

    DBMemoObservacao = ui::add<ui::DBMemo>(*this, "DBMemoObservacao")
                           .parent(*TabObservacao)
                           .align(ui::Align::Client)
                           .field(ds, "OBSERVACAO");

    pnlBotoesNotaExportacao = ui::add<ui::Panel>(*this, "pnlBotoesNotaExportacao")
                                  .parent(*TabExportacao)
                                  .bounds(8, 4, 4 * 26 + 8, 30);
}

// Needs every control already created, since the pointers are used without a test. The handlers
// keep the form's address, so they are valid only as long as the form itself.
void TF_DigitacaoPedidoDetalheProduto::LigaEventos() {
    using Self = TF_DigitacaoPedidoDetalheProduto;
    Codigo_Produto->onExit.bind(this, &Self::Codigo_ProdutoExit);
    B_Produto->onClick.bind(this, &Self::B_ProdutoClick);
    dbRgTipoUnidadeMedida->onClick.bind(this, &Self::dbRgTipoUnidadeMedidaClick);
    dbRgTipoUnidadeMedida->onExit.bind(this, &Self::dbRgTipoUnidadeMedidaExit);
    AdrockDBRadioGroup2->onClick.bind(this, &Self::AdrockDBRadioGroup2Click);
    // The three quantities share one pair of handlers, so a change made in QuantidadeEnter or
    // QuantidadeExit also affects the shipped and the auxiliary quantity.
    for (ui::DBEdit* e : {DBEdit2, edtQtdeExpedido, DBEdit10}) {
        e->onEnter.bind(this, &Self::QuantidadeEnter);
        e->onExit.bind(this, &Self::QuantidadeExit);
    }
    DBEdit3->onExit.bind(this, &Self::DBEdit3Exit);
    DBEdit5->onExit.bind(this, &Self::DBEdit5Exit);
    DBEdit1->onExit.bind(this, &Self::DBEdit1Exit);
    // Bound to the change event although the handler is named after the closing of the list. It
    // answers to changes of the choice, not to the list merely being closed.
    cmbTabelaPreco->onChange.bind(this, &Self::cmbTabelaPrecoCloseUp);
    cmbTabelaPreco->onExit.bind(this, &Self::cmbTabelaPrecoExit);
    B_Campanha->onClick.bind(this, &Self::B_CampanhaClick);
    edtI_CamanhaFIFO->onExit.bind(this, &Self::edtI_CamanhaFIFOExit);
    b_DescFaturamento->onClick.bind(this, &Self::b_DescFaturamentoClick);
    DBEdit4->onExit.bind(this, &Self::DBEdit4Exit);
    btnUnidade->onClick.bind(this, &Self::btnUnidadeClick);
    DBEdit6->onExit.bind(this, &Self::DBEdit6Exit);
    // Quantity and unit price of the billing product end in the same handler, so whatever it does
    // happens after leaving either of them.
    DBEdit7->onExit.bind(this, &Self::ValorFaturamentoExit);
    DBEdit8->onExit.bind(this, &Self::ValorFaturamentoExit);
    b_OrdemVenda->onClick.bind(this, &Self::b_OrdemVendaClick);
    DBEdit9->onExit.bind(this, &Self::DBEdit9Exit);
    chkDesativarValidacao->onClick.bind(this, &Self::chkDesativarValidacaoClick);
    btnDestinoAbate->onClick.bind(this, &Self::btnDestinoAbateClick);
    dbedtDestinoAbate->onExit.bind(this, &Self::dbedtDestinoAbateExit);
    // The product code is read at the click, not when the event is bound, so the stock is that of
    // the item current at that moment.
    btnAtualizaEstoque->onClick.set(
        [this](ui::Component*) { Estoque_Vendas(Item("CODIGO_PRODUTO").asString()); });
    btnAtualizaDisponibilidade->onClick.set([this](ui::Component*) {
        // Closing and opening runs the query again with the parameters it already has. A closed
        // query has not been asked for any product yet, so the button does nothing instead of
        // running it with parameters that may never have been filled.
        if (!Q_Disponibilidade.isActive()) return;
        Q_Disponibilidade.close();
        Q_Disponibilidade.open();
    });

    // F3 opens the search of its edit (the sales order's and the destination's only while their
    // buttons are enabled); Enter on an empty product edit leaves the form.
    struct Pesquisa {
        ui::DBEdit* edit;
        ui::SpeedButton* botao;
        // True lets F3 search even while the button is disabled; false makes the key obey the
        // button's state.
        bool sempre;
    };
    const Pesquisa pesquisas[] = {{Codigo_Produto, B_Produto, true},
                                  {DBEdit4, b_DescFaturamento, true},
                                  {DBEdit6, btnUnidade, true},
                                  {DBEdit9, b_OrdemVenda, false},
                                  {dbedtDestinoAbate, btnDestinoAbate, false},
                                  {edtI_CamanhaFIFO, B_Campanha, true}};
    for (const Pesquisa& p : pesquisas) {
        // The handler outlives this method, while the pesquisas array does not. The pointers and
        // the flag are therefore copied into locals and captured by value; capturing p by
        // reference would leave the handler reading a destroyed array.
        ui::SpeedButton* b = p.botao;
        const bool sempre = p.sempre;
        ui::DBEdit* edit = p.edit;
        edit->onKeyDown.set([this, b, sempre, edit](ui::Component*, ui::Key& key, ui::Shift) {
            if (key == ui::Key::F3 && (sempre || b->isEnabled())) {
                // The key is cleared so that it has no further effect after the search. The
                // button's event is called directly, which is what lets the entries marked true
                // work with a disabled button. With DBEdit9 and its button disabled, the condition
                // fails and F3 goes on untouched.
                key = ui::Key::None;
                b->onClick(b);
            } else if (key == ui::Key::Enter && edit == Codigo_Produto &&
                       Codigo_Produto->text().empty()) {
                key = ui::Key::None;
                // Key preview is switched off first, so that the form no longer gets an early look
                // at what follows from this same Enter. The click comes last because it leaves the
                // form, and nothing here should touch the form after that.
                setKeyPreview(false);
                B_Sair->click();
            }
        });
    }
    DBEdit5->onKeyDown.set([this](ui::Component*, ui::Key& key, ui::Shift) {
        // Enter in the discount goes on to the next item. Unlike the handlers above, this one does
        // not clear the key, so its usual handling still follows after NovoItemAposValor returns.
        if (key == ui::Key::Enter) NovoItemAposValor();
    });
    onDestroy.bind(this, &TF_DigitacaoPedidoDetalheProduto::FormDestroy);
}

}  // namespace U_DigitacaoPedidoDetalheProduto
