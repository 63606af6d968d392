/*
 * Shows the cuts of products for the order's client on two tabs, pending and discarded, each fed
 * by its own query. Both queries take their parameters in the before-open hook from the order form
 * and the filter, so reopening them is all it takes to refresh. The after-open hooks set formats,
 * redraw the grids and enable the commands for pending cuts. Ticks live only in the cached FLAG
 * field of the pending query and are lost when the lists are reopened. The constructor builds
 * every control first, as the hooks use them; the queries open from FormShow on.
 */
#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutos.h"

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/cortes/SqlCortes.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"

namespace U_DigitacaoPedidoListaCortesProdutos {

namespace {

// One grid column: field, caption, width and the index of the band it stands under, counted from 0
// in the order the bands were added.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    int banda;
};

// Each column is named by the prefix followed by its field, which keeps names distinct between the
// two grids. All columns come out read-only; a caller that wants one editable has to reopen it
// afterwards.
void MontaColunas(ui::BandedGridTableView& view, const char* prefixo,
                  std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        ui::GridColumn& coluna = view.createColumn(std::string(prefixo) + c.campo, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
        coluna.setBandIndex(c.banda);
        coluna.setReadOnly(true);
    }
}

}  // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido)
    : pedido_(pedido) {
    setCaption("Lista de Cortes de Produtos");
    Q_Pendentes.setDatabaseName(U_QUARN::kDataBase);
    Q_Pendentes.sql().setText(SqlCortes::Q_Pendentes);
    Q_Pendentes.setCachedUpdates(true);  // the ticks only; nothing is ever applied
    // The parameters are bound in this hook rather than before each open call, so no path can open
    // the list with the values of an earlier filter.
    Q_Pendentes.beforeOpen = [this](data::Dataset& d) { Q_PendentesBeforeOpen(d); };
    Q_Pendentes.afterOpen = [this](data::Dataset& d) { Q_PendentesAfterOpen(d); };
    Q_Descartados.setDatabaseName(U_QUARN::kDataBase);
    Q_Descartados.sql().setText(SqlCortes::Q_Descartados);
    Q_Descartados.beforeOpen = [this](data::Dataset& d) { Q_DescartadosBeforeOpen(d); };
    Q_Descartados.afterOpen = [this](data::Dataset& d) { Q_DescartadosAfterOpen(d); };
    MontaComandos();
    // The filter must exist before either query opens, because ParametrosDaLista reads its index.
    MontaFiltro();
    pgCtlListaCortesProdutos = ui::add<ui::PageControl>(*this, "pgCtlListaCortesProdutos")
                                   .parent(*this)
                                   .align(ui::Align::Client);
    MontaPendentes();
    MontaDescartados();
    onShow.bind(this, &TF_DigitacaoPedidoListaCortesProdutos::FormShow);
}

void TF_DigitacaoPedidoListaCortesProdutos::MontaComandos() {
    ToolButton1 = ui::add<ui::Bevel>(*this, "ToolButton1").parent(*ToolBar1).size(8, 26);
    btnRecuperar = ui::add<ui::SpeedButton>(*this, "btnRecuperar")
                       .parent(*ToolBar1)
                       .caption("&Recuperar")
                       .hint("Recuperar Produto")
                       .size(70, 26)
                       .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
    btnDescartar = ui::add<ui::SpeedButton>(*this, "btnDescartar")
                       .parent(*ToolBar1)
                       .caption("&Descartar")
                       .hint("Descartar Produto")
                       .size(70, 26)
                       .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
    // The popup entries share the handlers of the toolbar buttons, so both ways run the same code.
    Recuperar1 = ui::add<ui::MenuItem>(*this, "Recuperar1")
                     .in(*PopupMenu3)
                     .caption("Recuperar ")
                     .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
    Descartar1 = ui::add<ui::MenuItem>(*this, "Descartar1")
                     .in(*PopupMenu3)
                     .caption("Descartar")
                     .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
}

void TF_DigitacaoPedidoListaCortesProdutos::MontaFiltro() {
    rdgTipoFiltro = ui::add<ui::RadioGroup>(*this, "rdgTipoFiltro")
                        .parent(*this)
                        .align(ui::Align::Top)
                        .with([](ui::RadioGroup& r) {
                            r.setItems({"Todos", "Meu Pedido"});
                            r.setColumns(2);
                            // The index is set before the click handler is attached, so this first
                            // choice cannot reach ReabreListas while the grids are still null. The
                            // order of the items matters too: their index goes to the SQL as
                            // LISTA_PEDIDOS.
                            r.setItemIndex(0);
                        })
                        .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick);
}

void TF_DigitacaoPedidoListaCortesProdutos::MontaPendentes() {
    tsPendentes = ui::add<ui::TabSheet>(*this, "tsPendentes").caption("Pendentes");
    tsPendentes->setPageControl(pgCtlListaCortesProdutos);
    pnlBotoes = ui::add<ui::Panel>(*this, "pnlBotoes").parent(*tsPendentes).align(ui::Align::Top);
    btnSelecionarTodos =
        ui::add<ui::SpeedButton>(*this, "btnSelecionarTodos")
            .parent(*pnlBotoes)
            .hint("Selecionar Todos")
            .glyph(ui::Glyph::SelectAll)
            .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick);
    btnDesmarcarTodos =
        ui::add<ui::SpeedButton>(*this, "btnDesmarcarTodos")
            .parent(*pnlBotoes)
            .hint("Desmarcar Todos")
            .glyph(ui::Glyph::UnselectAll)
            .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick);
    btnInverterSelecao =
        ui::add<ui::SpeedButton>(*this, "btnInverterSelecao")
            .parent(*pnlBotoes)
            .hint("Inverter Seleção")
            .glyph(ui::Glyph::InvertSelection)
            .onClick(this, &TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick);

    cxGridPendentes =
        ui::addGrid(
            *this,
            {"cxGridPendentes", "cxGridPendentesDBBandedTableView1", "cxGridPendentesLevel1"},
            DSQ_Pendentes, cxGridPendentesDBBandedTableView1, cxGridPendentesLevel1)
            .parent(*tsPendentes)
            .align(ui::Align::Client);
    ui::BandedGridTableView& view = *cxGridPendentesDBBandedTableView1;
    view.setFooterVisible(true);
    view.setEditing(true);
    // The bands are added before the columns, which refer to them by position: index 1 is the cut
    // and index 3 the stock, which tells apart the two pairs of columns captioned "Qtde" and "KG".
    // Inserting a band shifts the indexes used below.
    for (const char* banda : {"", "Corte", "", "Estoque Diponível", ""}) view.addBand(banda);
    const char* p = "cxGridPendentesDBBandedTableView1";
    MontaColunas(view, p,
                 {{"FLAG", "...", 33, 0},
                  {"CODIGO_PRODUTO", "Código", 68, 0},
                  {"DESCRICAO_PRODUTO", "Descrição", 188, 0},
                  {"NUMERO_PEDIDO", "Pedido", 70, 0},
                  {"QTDE_CORTE", "Qtde", 60, 1},
                  {"PESO_CORTE", "KG", 60, 1},
                  {"CODIGO_UNIDADE_MEDIDO", "Unid.", 48, 2},
                  {"VALOR_UNITARIO", "Vlr. Unit.", 67, 2},
                  {"VALOR_TOTAL_ITEM", "Vlr. Total Item", 103, 2},
                  {"DISPONIVEL_CAIXA", "Qtde", 60, 3},
                  {"DISPONIVEL_PESO", "KG", 60, 3},
                  {"DATA_CORTE", "Data Corte", 110, 4},
                  {"USUARIO_CORTE", "Usuário Corte", 100, 4},
                  {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", 64, 4},
                  {"JUSTIFICATIVA_CORTE", "Justificativa Corte", 670, 4}});
    // FLAG has to remain the first column, as it is fetched by position. It is the one column made
    // editable again after MontaColunas.
    ui::GridColumn& flag = view.column(0);
    flag.setReadOnly(false);
    // The checkbox stores the same 1 and 0 that MarcaLinhasVisiveis writes and tests.
    flag.setCheckBox("1", "0");
    // A tick goes to the dataset at once, without waiting for the user to leave the row.
    flag.setImmediatePost(true);
    // Hidden but needed: MarcaLinhasVisiveis reads the key of each shown row from this column.
    view.columnByFieldName("SEQUENCIAL_ITEM_PEDIDO")->setVisible(false);
    for (const char* soma : {"QTDE_CORTE", "PESO_CORTE", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO"})
        view.columnByFieldName(soma)->setSummary(ui::SummaryKind::Sum);
}

void TF_DigitacaoPedidoListaCortesProdutos::MontaDescartados() {
    tsDescartados = ui::add<ui::TabSheet>(*this, "tsDescartados").caption("Descartados");
    tsDescartados->setPageControl(pgCtlListaCortesProdutos);
    cxGridDescartados =
        ui::addGrid(
            *this,
            {"cxGridDescartados", "cxGridDescartadosDBBandedTableView1", "cxGridDescartadosLevel1"},
            DSQ_Descartados, cxGridDescartadosDBBandedTableView1, cxGridDescartadosLevel1)
            .parent(*tsDescartados)
            .align(ui::Align::Client);
    ui::BandedGridTableView& view = *cxGridDescartadosDBBandedTableView1;
    view.setFooterVisible(true);
    // Three bands here, so the columns below use the indexes 0 to 2.
    for (const char* banda : {"", "Corte", ""}) view.addBand(banda);
    MontaColunas(view, "cxGridDescartadosDBBandedTableView1",
                 {{"CODIGO_PRODUTO", "Código", 74, 0},
                  {"DESCRICAO_PRODUTO", "Descrição", 319, 0},
                  {"NUMERO_PEDIDO", "Pedido", 70, 0},
                  {"QTDE_CORTE", "Qtde", 60, 1},
                  {"PESO_CORTE", "KG", 60, 1},
                  {"CODIGO_UNIDADE_MEDIDO", "Unid.", 58, 2},
                  {"VALOR_UNITARIO", "Vlr. Unit.", 81, 2},
                  {"DATA_DESCARTE", "Data Descarte", 117, 2},
                  {"USUARIO_DESCARTE", "Usuário Descarte", 128, 2}});
    for (const char* soma : {"QTDE_CORTE", "PESO_CORTE"})
        view.columnByFieldName(soma)->setSummary(ui::SummaryKind::Sum);
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The form starts on the pending tab each time it is shown, whichever tab was left active.
    pgCtlListaCortesProdutos->setActivePage(tsPendentes);
    ReabreListas();
}

// Closing before opening makes the before-open hooks run again with the current filter. Both lists
// are read again, not just the one on the active tab, so they match the same filter.
void TF_DigitacaoPedidoListaCortesProdutos::ReabreListas() {
    Q_Pendentes.close();
    Q_Pendentes.open();
    Q_Descartados.close();
    Q_Descartados.open();
}

void TF_DigitacaoPedidoListaCortesProdutos::ParametrosDaLista(data::Dataset& lista) {
    auto& q = static_cast<data::Query&>(lista);
    q.paramByName("CODIGO_CLIENTE").setValue(pedido_.ValorPedido("CODIGO_CLIENTE"));
    q.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido_.ValorPedido("SEQUENCIAL_PEDIDO"));
    q.paramByName("LISTA_PEDIDOS").setAsInteger(rdgTipoFiltro->itemIndex());
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen(data::Dataset& DataSet) {
    ParametrosDaLista(DataSet);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosBeforeOpen(data::Dataset& DataSet) {
    ParametrosDaLista(DataSet);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(data::Dataset& DataSet) {
    // With no pending cut there is nothing to recover, discard or tick, so the buttons and the
    // selection panel are disabled; a later reopening that finds rows enables them again.
    const bool haPendentes = !DataSet.isEmpty();
    btnRecuperar->setEnabled(haPendentes);
    btnDescartar->setEnabled(haPendentes);
    U_QUARN::HabilitaControles(*pnlBotoes, haPendentes);
    DataSet.fieldByName("VALOR_UNITARIO").setDisplayFormat("###,##0.0000");
    DataSet.fieldByName("VALOR_TOTAL_ITEM").setDisplayFormat("###,##0.00");
    DataSet.fieldByName("PESO_CORTE").setDisplayFormat("###,##0.000");
    DataSet.fieldByName("DISPONIVEL_PESO").setDisplayFormat("###,##0.000");
    cxGridPendentesDBBandedTableView1->refresh();  // the rows were read when the query opened
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(data::Dataset& DataSet) {
    DataSet.fieldByName("VALOR_UNITARIO").setDisplayFormat("###,##0.0000");
    DataSet.fieldByName("PESO_CORTE").setDisplayFormat("###,##0.000");
    cxGridDescartadosDBBandedTableView1->refresh();
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(ui::Component*) {
    ReabreListas();
}

// Works on the rows the grid shows, so those hidden by a grid filter keep their ticks. With
// `inverte` set, `marca` is ignored and each row is switched on its own: 1 becomes 0, anything
// else becomes 1.
void TF_DigitacaoPedidoListaCortesProdutos::MarcaLinhasVisiveis(int marca, bool inverte) {
    ui::BandedGridTableView& view = *cxGridPendentesDBBandedTableView1;
    const ui::GridColumn& chave = *view.columnByFieldName("SEQUENCIAL_ITEM_PEDIDO");
    std::vector<data::Variant> itens;
    // The keys are collected before the first edit, because locating and posting move the dataset
    // under the grid and could change the rows while they are being counted.
    for (int linha = 0; linha < view.rowCount(); ++linha) itens.push_back(view.value(linha, chave));
    for (const data::Variant& item : itens) {
        // A key the dataset does not find is skipped; editing anyway would change whichever row is
        // current.
        if (!Q_Pendentes.locate("SEQUENCIAL_ITEM_PEDIDO", item)) continue;
        data::Field& flag = Q_Pendentes.fieldByName("FLAG");
        Q_Pendentes.edit();
        flag.setAsInteger(inverte ? (flag.asInteger() == 1 ? 0 : 1) : marca);
        Q_Pendentes.post();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(ui::Component*) {
    MarcaLinhasVisiveis(1, false);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(ui::Component*) {
    MarcaLinhasVisiveis(0, false);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(ui::Component*) {
    // The 0 has no effect here, since the second argument asks for inversion.
    MarcaLinhasVisiveis(0, true);
}

}  // namespace U_DigitacaoPedidoListaCortesProdutos
