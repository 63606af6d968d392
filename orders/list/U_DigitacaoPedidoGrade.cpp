// The order list's grid: the order view's bands, columns, colours and footers, the marks of the
// "Imprime" column, the button states that follow the focused order, the item level read after
// every opening of MainTable (and shown order by order as orders are expanded), and the commands
// of the panel under the grid.

#include <algorithm>
#include <set>

#include "framework/U_QUARN.h"
#include "orders/list/SqlPedido.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"

namespace U_DigitacaoPedido {

namespace {

constexpr ui::Color rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The number 2 marks this list's entries in CLAUSULA_IN. The insert, the filter below and the
// clearing in RecarregaItens must all use the same one, or the items would be read for the wrong
// orders.
constexpr const char* kInsereChavePedidos =
    "INSERT INTO QUARN.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :NUMERO)";
constexpr const char* kFiltroItens =
    " AND IT.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM QUARN.CLAUSULA_IN WHERE CHAVE = 2) ";

// The part after the semicolon is for negative values, which show in parentheses instead of with a
// minus sign.
constexpr const char* kQuantidade = ",0.000;(,0.000)";
constexpr const char* kValor = ",0.00;(,0.00)";

// The values are used as band indexes, so their order must match the order in which
// MontaColunasPedido adds the ten bands. bdOculta, for example, is 8, the ninth band added; a band
// put in just one of the two places would shift the columns after it.
enum Banda {
    bdFixaEsquerda,
    bdPedido,
    bdCondicoes,
    bdCliente,
    bdFaturamento,
    bdCriacao,
    bdAlteracao,
    bdCancelamento,
    bdOculta,  // every other column of MainTable, never shown
    bdFixaDireita
};

// A column with visivel false still exists in the view, and code relies on that: PedidoDaLinha
// reads SEQUENCIAL_PEDIDO and the footer sums VALOR_TOTAL, both hidden.
struct Coluna {
    Banda banda;
    const char* campo;
    const char* titulo;
    int largura;  // in pixels: the caption and the widest text the column usually holds
    bool visivel = true;
};

// The order view's columns, band by band, in their order.
constexpr Coluna kColunasPedido[] = {
    {bdFixaEsquerda, "CODIGO_EMPRESA", "Emp.", 95},
    {bdFixaEsquerda, "SEQUENCIAL_PEDIDO", "Nº Pedido", 80, false},
    {bdFixaEsquerda, "NUMERO_PEDIDO", "Nº Pedido", 90},
    {bdFixaEsquerda, "SITUACAO_PED", "Situação", 110},
    {bdPedido, "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 85},
    {bdPedido, "SEQUENCIAL_ROMANEIO", "Romaneio", 85},
    {bdPedido, "DATA_ENTREGA", "Data Entrega", 105},
    {bdPedido, "CODIGO_CLIENTE", "Cliente", 70},
    {bdPedido, "NOME_CLIENTE", "Nome", 260},
    {bdPedido, "PESO", "Peso Total", 105},
    {bdPedido, "TOTAL_DESCONTOS", "Desconto", 95},
    {bdPedido, "VALOR_TOTAL_GRID", "Valor Total", 115},
    {bdPedido, "VALOR_TOTAL", "Valor Total", 115, false},
    {bdCondicoes, "CODIGO_REPRESENTANTE", "Agente Vendas", 115},
    {bdCondicoes, "NOME_FANTASIA_REPRESENTANTE", "Nome", 190},
    {bdCondicoes, "DESCRICAO_TABELA_PRECO", "Tabela de Preço", 150},
    {bdCondicoes, "DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 165},
    {bdCondicoes, "DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 160},
    {bdCliente, "TIPO_PESSOA", "Tipo Pessoa", 100},
    {bdCliente, "CGC_CLIENTE", "CNPJ/CPF", 150},
    {bdCliente, "CLIENTE_CEP", "CEP", 90},
    {bdCliente, "CLIENTE_CIDADE", "Cidade", 150},
    {bdCliente, "CLIENTE_UF", "UF", 45},
    {bdCliente, "REGIAO_VENDA", "Região de Venda", 170},
    {bdFaturamento, "MODELO_NF", "Modelo", 70},
    {bdFaturamento, "ESPECIE", "Espécie", 75},
    {bdFaturamento, "NR_NF", "Nota Fiscal", 95},
    {bdFaturamento, "SERIE", "Série", 55},
    {bdFaturamento, "DATA_FATURAMENTO", "Data", 100},
    {bdFaturamento, "SITUACAO_NF", "Situação", 90},
    {bdCriacao, "USUARIO_CRIACAO", "Usuário", 110},
    {bdCriacao, "DATA_CRIACAO_TRATADA", "Data", 145},
    {bdCriacao, "CRIACAO", "Criação", 145, false},
    {bdCriacao, "DATA_CRIACAO", "Data Criação", 145, false},
    {bdAlteracao, "USUARIO_ALTERACAO", "Usuário", 110},
    {bdAlteracao, "DATA_ALTERACAO", "Data", 145},
    {bdCancelamento, "USUARIO_CANCELAMENTO", "Usuário", 110},
    {bdCancelamento, "DATA_CANCELAMENTO", "Data", 145},
};

// The display formats of MainTable's fields, set after each opening.
constexpr std::pair<const char*, const char*> kFormatosPedido[] = {
    {"DATA_ENTREGA", "dd/mm/yyyy"},
    {"PESO", kQuantidade},
    {"TOTAL_DESCONTOS", kValor},
    {"VALOR_TOTAL_GRID", kValor},
    {"DATA_FATURAMENTO", "dd/mm/yyyy"},
    {"DATA_CRIACAO_TRATADA", "dd/mm/yyyy hh:nn"},
    {"DATA_ALTERACAO", "dd/mm/yyyy hh:nn"},
    {"DESCONTO_PROMOCIONAL", ",0.000000"},
    {"DESCONTO_ESPECIAL", ",0.00"},
    {"DESCONTO_DUPLICATA", ",0.00"},
    {"VALOR_FRETE", ",0.00"},
};

// A null formato leaves the field's own display format, as for the product code. The format is not
// applied with the column but by FormataItens, once the query is open.
struct ColunaItem {
    const char* campo;
    const char* titulo;
    const char* formato;
    const char* rodape;  // the footer sum's format; none when null
    int largura;
    bool visivel = true;
};

constexpr ColunaItem kColunasItem[] = {
    {"CODIGO_PRODUTO", "Produto", nullptr, nullptr, 80},
    {"NOME", "Descrição", nullptr, nullptr, 280},
    {"QUANTIDADE", "Quantidade", kQuantidade, ",0.000", 110},
    {"PESO_LIQUIDO", "Peso", kQuantidade, ",0.000", 110},
    {"TIPO_UNIDADE", "Und.", nullptr, nullptr, 55},
    {"VALOR_UNITARIO", "Unitário", kValor, nullptr, 100},
    {"VALOR_TOTAL", "Total", kValor, ",0.00", 115},
    {"QUANTIDADE_ORIGINAL", "Qtde Original", kQuantidade, ",0.000", 115},
    {"TIPO_UNIDADE_MEDIDA", "Und.", nullptr, nullptr, 55, false},
};

}  // namespace

// ---- Building the grid ----

void TF_DigitacaoPedido::MontaGrade() {
    // The call also fills in view_Pedido and grd_PedidoLevel1, so it must come before everything
    // else here.
    grd_Pedido = ui::addGrid(*this, {"grd_Pedido", "view_Pedido", "grd_PedidoLevel1"}, DS_MainTable,
                             view_Pedido, grd_PedidoLevel1)
                     .parent(*this)
                     .align(ui::Align::Client);
    view_Pedido->setKeyFieldNames("SEQUENCIAL_PEDIDO");
    view_Pedido->setFooterVisible(true);
    MontaColunasPedido();
    // Must follow the columns: it looks them up by field name and uses the result without testing
    // for null.
    MontaRodapePedido();
    view_Pedido->onGetContentStyle = [this](ui::GridTableView&, int linha, ui::GridColumn&) {
        return view_PedidoCustomDrawCell(linha);
    };
    // A double click on a cell acts as a click on B_Altera, with that button as the sender.
    view_Pedido->onCellDblClick.set(
        [this](ui::Component*, int, ui::GridColumn&) { B_AlteraClick(B_Altera); });
    view_Pedido->onActiveRecordChanged.set(
        [this](ui::Component*) { view_PedidoFocusedRecordChanged(); });
    MontaNivelItens();
    MontaPainelGrade();
}

void TF_DigitacaoPedido::MontaColunasPedido() {
    for (const char* banda : {"", "Pedido", "Condições Comerciais", "Cliente", "Faturamento",
                              "Criação", "Alteração", "Cancelamento", "", ""})
        view_Pedido->addBand(banda);
    // Hides in one step the band that MontaColunasOcultas fills later, when the fields of
    // MainTable are known.
    view_Pedido->setBandVisible(bdOculta, false);
    for (const Coluna& c : kColunasPedido) {
        ui::GridColumn& coluna =
            view_Pedido->createColumn(std::string("view_Pedido") + c.campo, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
        coluna.setBandIndex(c.banda);
        coluna.setVisible(c.visivel);
        coluna.setReadOnly(true);
    }
    // Kept because PedidoDaLinha needs this column for each row it is asked about, and that
    // happens while the grid paints the marks.
    view_PedidoSEQUENCIAL_PEDIDO = view_Pedido->columnByFieldName("SEQUENCIAL_PEDIDO");
    // The mark shows whether the row's order is among the list's marked orders; a click changes
    // only that set: the row is neither edited nor posted.
    view_PedidoSELECIONA = &view_Pedido->createColumn("view_PedidoSELECIONA", "SELECIONA");
    view_PedidoSELECIONA->setCaption("Imprime");
    view_PedidoSELECIONA->setWidth(75);
    view_PedidoSELECIONA->setBandIndex(bdFixaDireita);
    view_PedidoSELECIONA->setCheckBox("1", "0");
    // The value is worked out from marcados_ whenever the grid asks for it, so there is no second
    // copy of the marks to keep in step.
    view_PedidoSELECIONA->onGetValue = [this](int linha) {
        return data::Variant(Marcado(PedidoDaLinha(linha)) ? 1 : 0);
    };
    view_PedidoSELECIONA->onCellClick.set([this](ui::Component*, int linha) {
        const double pedido = PedidoDaLinha(linha);
        // erase returns how many entries it removed: zero means that the order was not marked, so
        // it is inserted. The click thus toggles the mark.
        if (!marcados_.erase(pedido)) marcados_.insert(pedido);
        // The marks live outside the dataset, so no data change tells the grid to repaint; it has
        // to be told here.
        view_Pedido->rowsChanged(ui::Change::Cells);
    });
}

void TF_DigitacaoPedido::MontaColunasOcultas() {
    for (const std::string& campo : MainTable.fieldNames()) {
        // This runs after every opening, so columns made from the table above or by an earlier
        // opening are passed over. Only fields new to the view get a column, and reopening the
        // same fields adds none.
        if (view_Pedido->columnByFieldName(campo) != nullptr) continue;
        ui::GridColumn& coluna = view_Pedido->createColumn("view_Pedido" + campo, campo);
        coluna.setCaption(campo);
        coluna.setBandIndex(bdOculta);
        coluna.setVisible(false);
        coluna.setReadOnly(true);
    }
}

void TF_DigitacaoPedido::MontaRodapePedido() {
    auto soma = [this](const char* campo, const char* formato) {
        view_Pedido->columnByFieldName(campo)->setSummary(ui::SummaryKind::Sum, formato);
    };
    soma("PESO", ",0.000");
    soma("TOTAL_DESCONTOS", ",0.00");
    soma("VALOR_TOTAL", ",0.00");
    view_Pedido->columnByFieldName("NUMERO_PEDIDO")->setSummary(ui::SummaryKind::Count, ",0");
    // Adjusts the finished footer texts: a count of "12" becomes "12 Pedidos", while "0" or an
    // empty text becomes blank.
    view_Pedido->onGetFooterText = [this](const ui::GridColumn& coluna, std::string& texto) {
        if (coluna.fieldName() == "CODIGO_EMPRESA")
            texto = "Quantidade->";
        else if (coluna.fieldName() == "NUMERO_PEDIDO")
            texto = texto == "0" || texto.empty() ? std::string() : texto + " Pedidos";
        else if (coluna.fieldName() == "VALOR_TOTAL_GRID")
            texto = view_Pedido->footerText(*view_Pedido->columnByFieldName("VALOR_TOTAL"));
    };
}

void TF_DigitacaoPedido::MontaNivelItens() {
    view_ItemPedido = ui::add<ui::GridTableView>(*this, "view_ItemPedido");
    view_ItemPedido->setDataSource(&DS_ItemPedido);
    view_ItemPedido->setKeyFieldNames("SEQUENCIAL_ITEM_PEDIDO");
    // The item's SEQUENCIAL_PEDIDO is matched with the order's, so one query holding the items of
    // all listed orders can serve every expanded row.
    view_ItemPedido->setMasterKeyFieldNames("SEQUENCIAL_PEDIDO");
    view_ItemPedido->setDetailKeyFieldNames("SEQUENCIAL_PEDIDO");
    view_ItemPedido->setFooterVisible(true);
    for (const ColunaItem& c : kColunasItem) {
        ui::GridColumn& coluna =
            view_ItemPedido->createColumn(std::string("view_ItemPedido") + c.campo, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
        coluna.setVisible(c.visivel);
        coluna.setReadOnly(true);
        if (c.rodape != nullptr) coluna.setSummary(ui::SummaryKind::Sum, c.rodape);
    }
    lvl_ItemPedido = ui::add<ui::GridLevel>(*this, "lvl_ItemPedido");
    lvl_ItemPedido->setGridView(view_ItemPedido);
    grd_PedidoLevel1->add(*lvl_ItemPedido);
    // The fields to format are there only once the query is open, and RecarregaItens opens it
    // again with each listing; the hook reapplies the formats each time.
    Q_ItemPedido.afterOpen = [this](data::Dataset&) { FormataItens(); };
}

void TF_DigitacaoPedido::MontaPainelGrade() {
    pnGrade =
        ui::add<ui::Panel>(*this, "pnGrade").parent(*this).align(ui::Align::Bottom).size(1280, 34);
    // The buttons have no glyphs: each shows its hint as its caption.
    int esquerda = 6;
    // Each call places its button to the right of the last, so the order of the calls is the order
    // on screen. The step of 156 is the 150 of the button plus a gap of 6: the buttons start at 6,
    // 162, 318 and so on, and the sixth ends at 936.
    auto botao = [this, &esquerda](const char* nome, const char* dica, auto clique) {
        // The position is copied before esquerda, captured by reference, moves on for the next
        // button.
        const int x = esquerda;
        esquerda += 156;
        return &ui::add<ui::SpeedButton>(*this, nome)
                    .parent(*pnGrade)
                    .hint(dica)
                    .caption(dica)
                    .bounds(x, 4, 150, 26)
                    .onClick(this, clique)
                    .get();
    };
    b_SelecionarTodos =
        botao("b_SelecionarTodos", "Selecionar Todos", &TF_DigitacaoPedido::b_SelecionarTodosClick);
    b_DesmarcarTodos =
        botao("b_DesmarcarTodos", "Desmarcar Todos", &TF_DigitacaoPedido::b_DesmarcarTodosClick);
    b_InverterSelecao =
        botao("b_InverterSelecao", "Inverter Seleção", &TF_DigitacaoPedido::b_InverterSelecaoClick);
    b_Expandir = botao("b_Expandir", "Expandir Ítens", &TF_DigitacaoPedido::b_ExpandirClick);
    b_Retrair = botao("b_Retrair", "Retrair Ítens", &TF_DigitacaoPedido::b_RetrairClick);
    btnExportaExcel =
        botao("btnExportaExcel", "Exportar para Excel", &TF_DigitacaoPedido::btnExportaExcelClick);
}

// ---- After each opening of MainTable ----

void TF_DigitacaoPedido::MainTableAfterOpen(data::Dataset& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Marks do not survive a new opening, so no order that has left the list can stay marked
    // unseen.
    marcados_.clear();
    MontaColunasOcultas();
    // The listing need not bring every field in the table: one that findField does not find is
    // skipped.
    for (const auto& [campo, formato] : kFormatosPedido)
        if (data::Field* f = MainTable.findField(campo)) f->setDisplayFormat(formato);
    // Comes last because it moves MainTable back to its first row and reads the orders just
    // opened.
    RecarregaItens();
}

void TF_DigitacaoPedido::RecarregaItens() {
    // With no orders there is no row to take the company from. The items are closed so that those
    // of the previous listing do not remain.
    if (MainTable.isEmpty()) {
        Q_ItemPedido.close();
        return;
    }
    // Old numbers must go before the new ones are inserted, or the items of earlier listings would
    // be read as well.
    U_QUARN::LimpaClausulaIn(2);
    // The listed orders are read where they stand: walking MainTable through them would end in a
    // change notice that makes the grid read all its rows again.
    const data::Field& pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO");
    // pedido is a reference to the field, taken once, and gives the number of whichever row the
    // walk stands on. One insert is made per row, and all must be done before the item query
    // opens, since its filter reads them.
    MainTable.peekRows(1, [&](const data::Bookmark&) {
        consultas_.Executa(kInsereChavePedidos, {{"NUMERO", pedido.asFloat()}});
        return true;
    });
    Q_ItemPedido.close();
    Q_ItemPedido.sql().setText(SqlItemPedido);
    U_QUARN::SubstituiTextoSQL(Q_ItemPedido, "/*FILTRO*/", kFiltroItens);
    // The company parameter is taken from the first listed order, which is also where MainTable is
    // left.
    MainTable.first();
    Q_ItemPedido.paramByName("CODIGO_EMPRESA")
        .setAsFloat(MainTable.fieldByName("CODIGO_EMPRESA").asFloat());
    Q_ItemPedido.open();
}

void TF_DigitacaoPedido::FormataItens() {
    // Goes through the same table that built the columns. A field absent from the query, or one
    // without a format, is left alone.
    for (const ColunaItem& c : kColunasItem)
        if (data::Field* f = Q_ItemPedido.findField(c.campo); f != nullptr && c.formato != nullptr)
            f->setDisplayFormat(c.formato);
}

// ---- Colours and buttons ----

ui::CellStyle TF_DigitacaoPedido::view_PedidoCustomDrawCell(int linha) {
    // The style is built in layers, each overriding the one before: stripe, then the situation's
    // font colour, then the focus.
    ui::CellStyle estilo;
    // Rows count from 0, so the second, fourth and so on are shaded.
    if (linha % 2 == 1) estilo.color = rgb(244, 244, 244);
    const std::string situacao =
        view_Pedido->displayText(linha, *view_Pedido->columnByFieldName("SITUACAO_PED"));
    // Pairs each situation, exactly as the cell displays it, with its filter check box. The row
    // takes the box's font colour, so the boxes serve as the legend and a colour is changed in one
    // place. A situation not in the table keeps the default font.
    const std::pair<const char*, ui::CheckBox*> caixas[] = {
        {"Pendente", cbPendentes}, {"Incompleto", cbIncompletos}, {"Em Expedição", cbEmExpedicao},
        {"Expedido", cbExpedidos}, {"Aprovado", cbAprovados},     {"Cancelado", cbCancelados},
        {"Faturado", cbFaturados}, {"Reprovado", cbReprovados}};
    for (const auto& [texto, caixa] : caixas)
        if (situacao == texto) {
            estilo.fontColor = caixa->font().color;
            break;
        }
    // Tested last so that the focused row is white on dark blue whatever its situation or stripe.
    if (linha == view_Pedido->focusedRowIndex()) {
        estilo.color = rgb(10, 36, 106);
        estilo.fontColor = ui::colors::White;
    }
    return estilo;
}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged() {
    // There must be a current row to read, and while one is being edited or inserted the buttons
    // keep the states they have.
    if (!MainTable.isActive() || MainTable.isEmpty() ||
        MainTable.state() != data::DatasetState::Browse)
        return;
    LeDireitosDoPedidoFocado();
    // An order counts as shipped only with a romaneio whose ROM_EXPEDIDO is not zero; an order
    // without one leaves B_Carregamento enabled at this point.
    const bool romaneioExpedido = !MainTable.fieldByName("SEQUENCIAL_ROMANEIO").isNull() &&
                                  MainTable.fieldByName("ROM_EXPEDIDO").asInteger() != 0;
    B_Carregamento->setEnabled(!romaneioExpedido);
    // Comes after the romaneio test because a cancelled order disables B_Carregamento even where
    // that test has just enabled it.
    if (PedidoCancelado()) {
        B_Cancela->setEnabled(false);
        B_Carregamento->setEnabled(false);
    } else {
        B_Cancela->setEnabled(PodeCancelar());
    }
    // An order tied to a contract cannot be altered; B_Altera and Altera1 must always get the same
    // state.
    const bool contrato = !MainTable.fieldByName("ID_CONTRATO").isNull();
    B_Altera->setEnabled(!contrato);
    Altera1->setEnabled(!contrato);
}

// The grid tells of the focused order again when it shows it saved: its rights stay as read.
void TF_DigitacaoPedido::LeDireitosDoPedidoFocado() {
    const data::Variant pedido = MainTable.fieldByName("SEQUENCIAL_PEDIDO").value();
    // The rights are read again only when the order changes or the query has been closed. Both
    // tests are needed: a closed query has no rights to give, even for the same order.
    if (Q_VerificaPermissao.isActive() && pedido == pedidoDosDireitos_) return;
    BuscaPermissaoUsuario();
    // Noted only after the search has succeeded, so that one that throws is not taken for done on
    // a newly focused order.
    pedidoDosDireitos_ = pedido;
}

// All three fields must agree; an order with only one or two of them set is not treated as
// cancelled here.
bool TF_DigitacaoPedido::PedidoCancelado() const {
    return MainTable.fieldByName("SITUACAO").asString() == "C" &&
           MainTable.fieldByName("SITUACAO_PEDIDO").asString() == "CA" &&
           MainTable.fieldByName("CONDICAO_PEDIDO").asString() == "CANCELADO";
}

// Reads the rights first if nothing has opened them yet. No row at all means no permission, the
// same as a CANCELAR_PEDIDO other than 1.
bool TF_DigitacaoPedido::PodeCancelar() {
    if (!Q_VerificaPermissao.isActive()) BuscaPermissaoUsuario();
    return !Q_VerificaPermissao.isEmpty() &&
           Q_VerificaPermissao.fieldByName("CANCELAR_PEDIDO").asInteger() == 1;
}

// ---- Marks ----

double TF_DigitacaoPedido::PedidoDaLinha(int linha) const {
    // linha is a row of the view, not a position in MainTable, so the number is read through the
    // view and the dataset's cursor does not move.
    return view_Pedido->value(linha, *view_PedidoSEQUENCIAL_PEDIDO).toFloat();
}

// Comparing doubles exactly works here because the marks and the number asked about come from the
// same column through PedidoDaLinha.
bool TF_DigitacaoPedido::Marcado(double pedido) const {
    return marcados_.contains(pedido);
}

// A valor of 1 marks and any other unmarks. The loop covers the rows of the view, and an order
// listed twice does no harm, since adding or removing it again changes nothing.
void TF_DigitacaoPedido::MarcaSelecao(int valor) {
    for (int linha = 0; linha < view_Pedido->rowCount(); ++linha) {
        if (valor == 1)
            marcados_.insert(PedidoDaLinha(linha));
        else
            marcados_.erase(PedidoDaLinha(linha));
    }
    // One notice after the loop repaints all the marks, instead of one for each row.
    view_Pedido->rowsChanged(ui::Change::Cells);
}

void TF_DigitacaoPedido::InverteMarcacao() {
    // Remembers the orders already inverted. Without it, an order on two rows would be marked by
    // the first and unmarked by the second, ending as it began.
    std::set<double> vistos;
    for (int linha = 0; linha < view_Pedido->rowCount(); ++linha) {
        const double pedido = PedidoDaLinha(linha);
        if (!vistos.insert(pedido).second) continue;  // an order listed twice inverts once
        if (!marcados_.erase(pedido)) marcados_.insert(pedido);
    }
    view_Pedido->rowsChanged(ui::Change::Cells);
}

// Counts rows whose mark shows, not entries of marcados_: a marked order that stands on two rows
// counts as two.
int TF_DigitacaoPedido::ContaSelecionados() const {
    int marcadas = 0;
    for (int linha = 0; linha < view_Pedido->rowCount(); ++linha)
        if (view_Pedido->displayText(linha, *view_PedidoSELECIONA) == "1") ++marcadas;
    return marcadas;
}

// ---- The panel under the grid ----

void TF_DigitacaoPedido::b_SelecionarTodosClick(ui::Component*) {
    MarcaSelecao(1);
}
void TF_DigitacaoPedido::b_DesmarcarTodosClick(ui::Component*) {
    MarcaSelecao(0);
}
void TF_DigitacaoPedido::b_InverterSelecaoClick(ui::Component*) {
    InverteMarcacao();
}
void TF_DigitacaoPedido::b_ExpandirClick(ui::Component*) {
    view_Pedido->expandAllRows();
}
void TF_DigitacaoPedido::b_RetrairClick(ui::Component*) {
    view_Pedido->collapseAllRows();
}
void TF_DigitacaoPedido::btnExportaExcelClick(ui::Component*) {
    // The test is on MainTableOriginal, not on the rows in the view; while it is empty the click
    // ends without a message.
    if (MainTableOriginal.empty()) return;
    U_QUARN::ExportaGridExcel(*grd_Pedido);
}

}  // namespace U_DigitacaoPedido
