/*
 * Lets the user tick stores of the order customer's chain and turns the ticks into store columns
 * of the order. FormShow loads the stores and the starting count; each change of a tick then goes
 * through the change handler, which refuses it or keeps qtdeAdicionada in step. Confirming
 * compares each row's present tick with OLD_SELECAO and writes just the differences through
 * consultas_, freeing columns before filling them. The order number is asked of the order form
 * each time a statement needs it; no copy is kept here.
 */
#include "orders/editing/rede/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/rede/SqlRede.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalhesRedeLojas {

namespace {

// Red is in the low byte, then green, then blue: 10 + 36 * 256 + 106 * 65536 = 6956042.
constexpr ui::Color kFundoSelecionado = 6956042;  // red 10, green 36, blue 106

struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    bool visivel;
};

}  // namespace

// Prepares the query and the controls but reads no store yet: the query is opened in FormShow,
// where the order number is bound.
TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(
    U_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe& pedido)
    : pedido_(pedido) {
    setCaption("Redes Lojas");
    Q_RedesLojas.setName("Q_RedesLojas");
    Q_RedesLojas.setDatabaseName(U_QUARN::kDataBase);
    Q_RedesLojas.sql().setText(SqlRede::Q_RedesLojas);
    Q_RedesLojas.setCachedUpdates(true);  // the ticks only; nothing is ever applied
    MontaComandos();
    MontaGrade();
    onShow.bind(this, &TF_DigitacaoPedidoDetalhesRedeLojas::FormShow);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::MontaComandos() {
    ToolButton1 = ui::add<ui::Bevel>(*this, "ToolButton1").parent(*ToolBar1).size(8, 26);
    B_Adicionar = ui::add<ui::SpeedButton>(*this, "B_Adicionar")
                      .parent(*ToolBar1)
                      .caption("&Confirmar")
                      .hint("Adicionar Lojas Selecionadas")
                      .size(70, 26)
                      .onClick(this, &TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::MontaGrade() {
    cxGridRedesLojas =
        ui::addGrid(*this, {"cxGridRedesLojas", "cxGridRedesLojasDBTV", "cxGridRedesLojasLevel1"},
                    DS_RedesLojas, cxGridRedesLojasDBTV, cxGridRedesLojasLevel1)
            .parent(*this)
            .align(ui::Align::Client);
    ui::GridTableView& view = *cxGridRedesLojasDBTV;
    view.setColumnAutoWidth(true);
    view.setEditing(true);
    const Coluna colunas[] = {
        {"SELECIONADO", "", 28, true},
        {"OLD_SELECAO", "OLD_SELECAO", 64, false},
        {"COLUNA", "COLUNA", 64, false},
        {"CODIGO_CLIENTE", "Código", 54, true},
        {"CGC", "CNPJ", 139, true},
        {"NOME_FANTAZIA", "Fantasia", 235, true},
        {"RAZAO_SOCIAL", "Razão Social", 225, true},
        {"SITUACAO_CLIENTE", "SITUACAO_CLIENTE", 64, false},
        {"DESCRICAO_SIT_CLIENTE", "Situação", 124, true},
    };
    for (const Coluna& c : colunas) {
        ui::GridColumn& coluna =
            view.createColumn(std::string("cxGridRedesLojasDBTV") + c.campo, c.campo);
        coluna.setCaption(c.titulo);
        coluna.setWidth(c.largura);
        coluna.setVisible(c.visivel);
        // Read-only is the rule for the columns; the tick column alone is opened for editing
        // below.
        coluna.setReadOnly(true);
    }
    // Found by position, so SELECIONADO has to stay the first entry of the table above.
    ui::GridColumn& marca = view.column(0);
    marca.setReadOnly(false);
    marca.setCheckBox("1", "0");
    // The change handler reads the new tick from the dataset field, so the edit has to reach the
    // dataset at once and not when the row is left.
    marca.setImmediatePost(true);
    view.onEditValueChanged.bind(
        this,
        &TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange);
    // The style depends on the row alone, so the column is ignored and a whole row is painted
    // alike.
    view.onGetContentStyle = [this](ui::GridTableView&, int linha, ui::GridColumn&) {
        return cxGridRedesLojasDBTVCustomDrawCell(linha);
    };
}

data::Variant TF_DigitacaoPedidoDetalhesRedeLojas::Pedido() const {
    return pedido_.ValorPedido("SEQUENCIAL_PEDIDO");
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(ui::Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    int esquerda = 0;
    // Lays the commands side by side, each starting where the one before it ends: with the widths
    // set in MontaComandos they start at 0, 8 and 78.
    for (ui::Control* botao :
         {static_cast<ui::Control*>(ToolButton1), static_cast<ui::Control*>(B_Adicionar),
          static_cast<ui::Control*>(B_Sair)}) {
        botao->setLeft(esquerda);
        esquerda += botao->width();
    }
    // Closed first so that each showing binds the current order and reads its stores again; ticks
    // left unconfirmed are dropped.
    Q_RedesLojas.close();
    Q_RedesLojas.paramByName("SEQUENCIAL_PEDIDO").setValue(Pedido());
    Q_RedesLojas.open();
    // The count starts from the figure the query brings, not from zero, because stores may come
    // already ticked. A null counts as 0.
    qtdeAdicionada = Q_RedesLojas.fieldByName("QTDE_ADICIONADA").value().toIntegerOrZero();
    cxGridRedesLojasDBTV->refresh();  // the rows were read when the query opened
}

// Keeps qtdeAdicionada equal to the accepted ticks. The field already holds the new value here, so
// 0 means the user has just unticked the store.
void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(
    ui::Component*, ui::GridColumn& coluna) {
    if (coluna.fieldName() != "SELECIONADO") return;
    if (Q_RedesLojas.fieldByName("SELECIONADO").value().toIntegerOrZero() == 0) {
        --qtdeAdicionada;
        return;
    }
    // Both refusals return before the counter is raised, so RecusaMarca has only the field to put
    // back.
    if (Q_RedesLojas.fieldByName("SITUACAO_CLIENTE").asString() == "B") {
        RecusaMarca("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
        return;
    }
    // Tests the count as it would become: with 49 stores ticked, 50 > 50 is false and the tick
    // stands; with 50 ticked, 51 > 50 refuses it.
    if (qtdeAdicionada + 1 > kColunasLojas) {
        RecusaMarca(
            "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor "
            "verifique.");
        return;
    }
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::RecusaMarca(const char* texto) {
    ui::messageDlg(texto, ui::MessageKind::Error, ui::Buttons::OK);
    Q_RedesLojas.fieldByName("SELECIONADO").setAsInteger(0);
}

ui::CellStyle TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(int linha) {
    ui::GridTableView& view = *cxGridRedesLojasDBTV;
    ui::CellStyle estilo;
    const bool bloqueada =
        view.value(linha, *view.columnByFieldName("SITUACAO_CLIENTE")).toText() == "B";
    estilo.fontColor = bloqueada ? ui::colors::Red : ui::colors::Black;
    // Tested last so that the focused row's white on dark replaces the red of a blocked store.
    if (view.focusedRowIndex() == linha) {
        estilo.fontColor = ui::colors::White;
        estilo.color = kFundoSelecionado;
    }
    return estilo;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(ui::Component*) {
    // An exception here skips close(), so the picker stays open.
    GravaDistribuicaoRedeLojas();
    close();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::GravaDistribuicaoRedeLojas() {
    // With no store ticked, one statement deals with the whole order and the store by store
    // comparison is skipped.
    if (qtdeAdicionada <= 0) {
        consultas_.Executa(SqlRede::ExcluiDistribuicao, {{"SEQUENCIAL_PEDIDO", Pedido()}});
        return;
    }
    consultas_.Executa(SqlRede::InsereLinhasDistribuicao, {{"SEQUENCIAL_PEDIDO", Pedido()}});
    // Both passes below work on this copy, so the dataset is walked once, before any store is
    // written.
    const std::vector<Loja> lojas = Lojas();
    // Example: all 50 columns are in use and the store of column 7 is swapped for another.
    // ColunaLivre can offer 7 only because this pass has already run.
    for (const Loja& l : lojas)
        if (!l.marcada && l.marcadaAntes) RetiraLoja(l.codigo);
    for (const Loja& l : lojas)
        if (l.marcada && !l.marcadaAntes) ColocaLoja(l.codigo);
}

std::vector<TF_DigitacaoPedidoDetalhesRedeLojas::Loja>
TF_DigitacaoPedidoDetalhesRedeLojas::Lojas() {
    // A tick still in an open edit is posted first, so the walk below reads it.
    if (Q_RedesLojas.state() != data::DatasetState::Browse) Q_RedesLojas.post();
    std::vector<Loja> lojas;
    // Keeps the bound grid from following the cursor through the rows. The normal and the error
    // path must both enable the controls again.
    Q_RedesLojas.disableControls();
    try {
        for (Q_RedesLojas.first(); !Q_RedesLojas.eof(); Q_RedesLojas.next())
            lojas.push_back(
                {Q_RedesLojas.fieldByName("CODIGO_CLIENTE").value(),
                 Q_RedesLojas.fieldByName("SELECIONADO").value().toIntegerOrZero() == 1,
                 Q_RedesLojas.fieldByName("OLD_SELECAO").value().toIntegerOrZero() == 1});
    } catch (...) {
        Q_RedesLojas.enableControls();
        throw;
    }
    Q_RedesLojas.enableControls();
    return lojas;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::RetiraLoja(const data::Variant& loja) {
    data::Query& coluna =
        consultas_.Abre(SqlRede::Q_LocalizaColunaDaLoja,
                        {{"SEQUENCIAL_PEDIDO", Pedido()}, {"CODIGO_CLIENTE", loja}});
    // A store that no longer holds a column has nothing to free.
    if (coluna.isEmpty()) return;
    const data::Variant n = coluna.fieldByName("COLUNA").value();
    consultas_.Executa(SqlRede::LojaNaColuna, {{"SEQUENCIAL_PEDIDO", Pedido()},
                                               {"COLUNA", n},
                                               {"CODIGO_CLIENTE", data::Variant::null()}});
}

// ColunaLivre is asked again for each store, so the column written for the previous one already
// counts as used.
void TF_DigitacaoPedidoDetalhesRedeLojas::ColocaLoja(const data::Variant& loja) {
    consultas_.Executa(SqlRede::NovaLojaNaColuna, {{"SEQUENCIAL_PEDIDO", Pedido()},
                                                   {"COLUNA", data::Variant(ColunaLivre())},
                                                   {"CODIGO_CLIENTE", loja}});
}

int TF_DigitacaoPedidoDetalhesRedeLojas::ColunaLivre() {
    data::Query& usadas =
        consultas_.Abre(SqlRede::Q_LocalizaColuna, {{"SEQUENCIAL_PEDIDO", Pedido()}});
    // Indexed by the column number itself, 1 to 50; slot 0 stays unused.
    bool ocupada[kColunasLojas + 1] = {};
    for (usadas.first(); !usadas.eof(); usadas.next()) {
        const int n = usadas.fieldByName("COLUNA").value().toIntegerOrZero();
        // A null column reads as 0 and is skipped, which also keeps the index inside the array.
        if (n >= 1 && n <= kColunasLojas) ocupada[n] = true;
    }
    // With columns 1, 2 and 4 in use, the answer is 3.
    for (int n = 1; n <= kColunasLojas; ++n)
        if (!ocupada[n]) return n;
    // Columns held by stores that have left the chain are not counted by the picker's ticks.
    throw ui::Error(
        "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor "
        "verifique.");
}

}  // namespace U_DigitacaoPedidoDetalhesRedeLojas
