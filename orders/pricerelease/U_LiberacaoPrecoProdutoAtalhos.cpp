// The sheet's ways in that are not its main path: the header searches (buttons, F3 and the grid's
// double click), the help line under the grid, Tab or Enter on the last cell of a new row, F3 on
// the product cell and the grid's context menu.
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"
#include "platform/ui/Builder.h"

namespace U_LiberacaoPrecoProduto {

namespace {

// The help text for the VENDA_LIBERADA column. MostraAjuda puts it in Panel1 while that column has
// the focus.
const char* const kAjudaVendaLiberada =
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar "
    "bloqueada na tabela de preço";

// Operator "Contendo" of the search dialog, from 1.
constexpr int kContendo = 3;

// A code pasted into a search's text: written by this program as a whole number.
std::string Numero(const data::Variant& valor) {
    // Whole-number text keeps decimals and separators out of the SQL: a value of 1234 is pasted as
    // 1234. The header's chosen values are doubles, so they pass through here before they join a
    // search.
    return valor.toWholeNumberText();
}

// The entity columns both entity searches show.
const char* const kColunasEntidade =
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", "
    "E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\" ";

}  // namespace

// Wires handlers to controls that already exist, and dereferences the search buttons, the four
// edits, the grid and its view. MontaTela therefore calls it last. Panel1 exists by then too, so a
// focus change that runs MostraAjuda finds its help line.
void TF_LiberacaoPrecoProduto::MontaAtalhos() {
    SpeedButton2->onClick.bind(this, &TF_LiberacaoPrecoProduto::SpeedButton2Click);
    SpeedButton8->onClick.bind(this, &TF_LiberacaoPrecoProduto::SpeedButton8Click);
    SpeedButton3->onClick.bind(this, &TF_LiberacaoPrecoProduto::SpeedButton3Click);
    SpeedButton4->onClick.bind(this, &TF_LiberacaoPrecoProduto::SpeedButton4Click);
    // The list's element type is spelled out because the pointers differ: NumEdit1 and NumEdit2
    // are TNumEdit, NumEdit3 and NumEdit4 plain Edit.
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{NumEdit1, NumEdit2, NumEdit3, NumEdit4})
        e->onKeyDown.bind(this, &TF_LiberacaoPrecoProduto::NumEditKeyDown);
    GridProduto->onDblClick.bind(this, &TF_LiberacaoPrecoProduto::SpeedButton8Click);

    DTVProduto->onFocusedItemChanged.bind(this,
                                          &TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged);
    DTVProduto->onFocusedRecordChanged.bind(
        this, &TF_LiberacaoPrecoProduto::DTVProdutoFocusedRecordChanged);
    // F3 counts only on the product code's cell, where it does what the cell's own button does. On
    // other columns the handler leaves the key alone.
    DTVProduto->onKeyDown.set([this](ui::Component*, ui::Key& Key, ui::Shift) {
        ui::GridColumn* codigo = DTVProduto->columnByFieldName("CODIGO_PRODUTO");
        if (Key == ui::Key::F3 && DTVProduto->focusedColumn() == codigo)
            DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(DTVProduto, *codigo);
    });
    // Tab walks the cells of a row, so that the key reaches FormKeyUp on the commission.
    DTVProduto->setFocusCellOnTab(true);
    onKeyUp.bind(this, &TF_LiberacaoPrecoProduto::FormKeyUp);

    // The menu items run the same handlers as the buttons beside the grid, so a change to one of
    // those handlers changes both ways in.
    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Incluir1 = ui::add<ui::MenuItem>(*this, "Incluir1")
                   .in(*PopupMenu1)
                   .caption("&Incluir")
                   .shortCut("Ctrl+Ins")
                   .onClick(this, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    Excluir1 = ui::add<ui::MenuItem>(*this, "Excluir1")
                   .in(*PopupMenu1)
                   .caption("&Excluir")
                   .shortCut("Ctrl+Del")
                   .onClick(this, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    ProdutosPadrao1 = ui::add<ui::MenuItem>(*this, "ProdutosPadrao1")
                          .in(*PopupMenu1)
                          .caption("&Produtos Padrão")
                          .onClick(this, &TF_LiberacaoPrecoProduto::b_produtosClick);
    GridProduto->setPopupMenu(PopupMenu1);
}

// ---- Header searches ----

void TF_LiberacaoPrecoProduto::Pesquisa(ui::Edit& edit, const std::string& sql, int resultado,
                                        int coluna,
                                        void (TF_LiberacaoPrecoProduto::*saida)(ui::Component*)) {
    // resultado and coluna are positions in the select list, counted from 1. The entity searches
    // pass 1 and 2 (code, then trade name); the condition search passes 2 and 1, because its
    // description comes first.
    const data::Variant escolhido = C_PesquisaGlobal5::F_PesquisaGlobal5->Open(
        sql, resultado, coluna, kContendo, C_PesquisaGlobal5::pgWordSearch);
    // Without a choice the edit keeps its text and the exit handler does not run, so the header
    // stays as it was.
    if (escolhido.isNullOrEmpty()) return;
    // The text has to be set before the exit handler runs, because the handler is called as if the
    // user had typed the code and left the field.
    edit.setText(escolhido.toText());
    (this->*saida)(&edit);
}

// Lists the agents with a live link to the chosen customer, so the customer comes first here. With
// none chosen, v_codigo_cliente is 0 and only links to customer 0 would match.
void TF_LiberacaoPrecoProduto::SpeedButton2Click(ui::Component*) {
    Pesquisa(*NumEdit1,
             std::string(kColunasEntidade) +
                 "FROM QUARN_FIN.CLIENTE_REPRESENTANTE CR JOIN QUARN_FIN.REPRESENTANTE R "
                 "ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE JOIN QUARN_VEN.V_ENTIDADE E "
                 "ON E.ID_ENTIDADE = R.ID_ENTIDADE WHERE CR.CODIGO_CLIENTE = " +
                 Numero(v_codigo_cliente) +
                 " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL ORDER BY 2",
             1, 2, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
}

// Lists every customer with a live agent link, whichever agent is chosen, so this search can be
// the first one used. DISTINCT matters: a customer linked to three agents would otherwise show
// three times.
void TF_LiberacaoPrecoProduto::SpeedButton8Click(ui::Component*) {
    Pesquisa(*NumEdit2,
             std::string(kColunasEntidade) +
                 "FROM QUARN_FIN.CLIENTE_REPRESENTANTE CR JOIN QUARN_FIN.CLIENTE C "
                 "ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE JOIN QUARN_VEN.V_ENTIDADE E "
                 "ON E.ID_ENTIDADE = C.ID_ENTIDADE "
                 "WHERE CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL ORDER BY 2",
             1, 2, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
}

// Lists the tables tied to the chosen agent within the current company. NVL makes a null CANCELADO
// count as 0, so such a table stays in the list; a bare comparison with 1 would drop it.
void TF_LiberacaoPrecoProduto::SpeedButton3Click(ui::Component*) {
    Pesquisa(*NumEdit3,
             "SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\" "
             "FROM QUARN_VEN.TABELA_PRECO T JOIN QUARN_VEN.TABELA_PRECO_REPRESENTANTE TR "
             "ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
             "WHERE TR.CODIGO_REPRESENTANTE = " +
                 Numero(v_codigo_representante) + " AND T.CODIGO_EMPRESA = " + Numero(Empresa()) +
                 " AND NVL(T.CANCELADO, 0) <> 1 ORDER BY 1",
             1, 1, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
}

// The dialog takes plain SQL text, so the parameters of CondicoesValidas are replaced by literals:
// with table 12, :TABELA becomes 12. :CONDICAO becomes NULL because the search names no single
// condition. The outer select drops repeated pairs and puts the description before the code, which
// is why the result is column 2.
void TF_LiberacaoPrecoProduto::SpeedButton4Click(ui::Component*) {
    std::string validas = SqlLiberacaoPreco::CondicoesValidas;
    validas = U_QUARN::SubstituiTexto(validas, ":TABELA", Numero(v_sequencial_tabela_preco));
    validas = U_QUARN::SubstituiTexto(validas, ":CLIENTE", Numero(v_codigo_cliente));
    validas = U_QUARN::SubstituiTexto(validas, ":CONDICAO", "NULL");
    Pesquisa(*NumEdit4, "SELECT DISTINCT V.\"Descrição\", V.\"Código\" FROM (" + validas + ") V", 2,
             1, &TF_LiberacaoPrecoProduto::NumEdit4Exit);
}

// Finds the button paired with the edit that sent the key and clicks it, so F3 and the mouse take
// the same path. A disabled button makes F3 do nothing.
void TF_LiberacaoPrecoProduto::NumEditKeyDown(ui::Component* Sender, ui::Key& Key, ui::Shift) {
    if (Key != ui::Key::F3) return;
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[] = {{NumEdit1, SpeedButton2},
                                                                  {NumEdit2, SpeedButton8},
                                                                  {NumEdit3, SpeedButton3},
                                                                  {NumEdit4, SpeedButton4}};
    for (const auto& [edit, botao] : botoes)
        if (edit == Sender && botao->isEnabled()) botao->click();
}

// ---- The grid ----

void TF_LiberacaoPrecoProduto::MostraAjuda() {
    // The help depends on the focused column alone. Other columns set an empty caption, which
    // clears the text left by the previous cell.
    const bool vendaLiberada =
        DTVProduto->focusedColumn() == DTVProduto->columnByFieldName("VENDA_LIBERADA");
    Panel1->setCaption(vendaLiberada ? kAjudaVendaLiberada : "");
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged(ui::Component*, ui::GridColumn*,
                                                            ui::GridColumn*) {
    MostraAjuda();
}

// Both focus handlers ignore their arguments, since MostraAjuda reads the current column from the
// grid itself.
void TF_LiberacaoPrecoProduto::DTVProdutoFocusedRecordChanged(ui::Component*, int, int) {
    MostraAjuda();
}

// Tab or Enter on the commission of a new row saves it and starts the next one, so that a list
// of products is typed without the mouse.
void TF_LiberacaoPrecoProduto::FormKeyUp(ui::Component*, ui::Key& Key, ui::Shift) {
    if (Key != ui::Key::Tab && Key != ui::Key::Enter) return;
    if (DTVProduto->focusedColumn() != DTVProduto->columnByFieldName("COMISSAO")) return;
    // Only a row still being inserted goes on. On an existing row the key just moves the focus,
    // and no empty row is added.
    if (Q_Produtos.state() != data::DatasetState::Insert) return;
    // The post comes before the append, so if it throws, no new row is started and the focus stays
    // where it was.
    Q_Produtos.post();
    Q_Produtos.append();
    // The row index is read after the append, and the focus goes from the commission back to the
    // product code, ready for the next product.
    DTVProduto->focusCell(DTVProduto->focusedRowIndex(),
                          *DTVProduto->columnByFieldName("CODIGO_PRODUTO"));
}

}  // namespace U_LiberacaoPrecoProduto
