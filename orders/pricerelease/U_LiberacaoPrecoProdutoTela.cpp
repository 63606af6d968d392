// The sheet's controls and their geometry: the header's rows of caption, code, search button and
// found text with the period, "Rede" and "Execute" on the right; under it the group " Produtos "
// with the grid and, beside it, the column of its buttons; the help line at the bottom.

#include "orders/editing/Desenho.h"
#include "orders/pricerelease/U_LiberacaoPrecoProduto.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridBuilder.h"

namespace U_LiberacaoPrecoProduto {

namespace {

using namespace orders::desenho;

constexpr int kLargura = 1120;
constexpr int kAltura = 660;
// The header: five rows, the captions at the left, the codes after them, and the period's column.
constexpr int kTopo = 4;
// Rows 0 to 4 hold company, agent, customer, table and condition. The header's height is worked
// out from this number, so a sixth row needs it raised.
constexpr int kLinhas = 5;
constexpr int kLegenda = 8;
constexpr int kLarguraLegenda = 100;
// The codes start at 8 + 100 + 4 = 112, so a wider caption moves the whole code column to the
// right.
constexpr int kCampo = kLegenda + kLarguraLegenda + 4;
constexpr int kLarguraCodigo = 80;
constexpr int kLarguraTexto = 300;
constexpr int kDireita = 560;
// The period's edits start at 560 + 44 = 604, which leaves room for the caption "Data", 40 wide.
constexpr int kCampoDireita = kDireita + 44;
constexpr int kLarguraData = 100;
// The buttons' column beside the grid and the help line.
constexpr int kLarguraBotoes = 124;
constexpr int kAlturaAjuda = 22;

// The top of a header row, counted from 0 and pushed down by the panel's margin.
int Topo(int linha) {
    return kTopo + Linha(linha);
}

}  // namespace

// Creates the controls in the order they depend on each other: the header panel before its
// contents, the group before its buttons and grid, and the shortcuts last, since MontaAtalhos uses
// controls from all the earlier steps.
void TF_LiberacaoPrecoProduto::MontaTela() {
    setWidth(kLargura);
    setHeight(kAltura);
    // The height is five rows plus the margin kTopo above and below them: 8 + 5 * kLinha.
    pnlCabecalho = ui::add<ui::Panel>(*this, "pnlCabecalho")
                       .parent(*this)
                       .align(ui::Align::Top)
                       .size(kLargura, 2 * kTopo + kLinhas * kLinha);
    MontaCabecalho();
    gbProdutos = ui::add<ui::GroupBox>(*this, "gbProdutos")
                     .parent(*this)
                     .align(ui::Align::Client)
                     .caption(" Produtos ");
    MontaBotoes();
    MontaGrade();
    Panel1 = ui::add<ui::Panel>(*this, "Panel1")
                 .parent(*this)
                 .align(ui::Align::Bottom)
                 .size(kLargura, kAlturaAjuda);
    MontaAtalhos();
}

// Fills the header from the top: company, the four code rows, then the period at the right. The
// search buttons get no click handler here; MontaAtalhos binds them.
void TF_LiberacaoPrecoProduto::MontaCabecalho() {
    ui::Panel& p = *pnlCabecalho;
    Rotulo(*this, p, "lblEmpresa", "Empresa", kLegenda, Topo(0), kLarguraLegenda);
    dblEmpresa = ui::add<ui::DBLookupComboBox>(*this, "dblEmpresa").parent(p);
    // The combo is as wide as a code, its search button, a gap of 8 and the found text together:
    // 388 + kBotaoPesquisa. It has to end before kDireita at 560, where the period's column
    // begins.
    Edit(*dblEmpresa, kCampo, Topo(0), kLarguraCodigo + kBotaoPesquisa + 8 + kLarguraTexto);
    dblEmpresa->setListSource(&DS_Empresa);
    dblEmpresa->setKeyField("CODIGO_EMPRESA");
    dblEmpresa->setListField("RAZAO_SOCIAL");
    // Choosing another company runs the same handler as the Execute button.
    dblEmpresa->onChange.bind(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    // A code's row: its caption, the edit, the search button and the text the code finds.
    auto linha = [this, &p](int n, const char* legenda, const char* rotulo, ui::Edit& edit,
                            const char* botao, ui::Label*& texto, const char* nomeTexto) {
        Rotulo(*this, p, rotulo, legenda, kLegenda, Topo(n), kLarguraLegenda);
        auto& b = ui::add<ui::SpeedButton>(*this, botao).parent(p).caption("...").get();
        // texto is a reference to the form's pointer (Label2, Label5, Label6 or Label9), so this
        // fills the member. It has to happen before Codigo places the label.
        texto = ui::add<ui::Label>(*this, nomeTexto).parent(p);
        Codigo(edit, b, *texto, kCampo, Topo(n), kLarguraCodigo, kLarguraTexto);
        return &b;
    };
    // The entity codes are whole numbers without a thousands separator, so code 1234 shows as
    // 1234.
    auto numero = [this, &p](const char* nome) {
        auto& e = ui::add<NumEdit::TNumEdit>(*this, nome).parent(p).get();
        e.setDecimals(0);
        e.setShowSeparator(false);
        return &e;
    };
    NumEdit1 = numero("NumEdit1");
    NumEdit1->onExit.bind(this, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
    // The edit must already exist, because the call dereferences it. linha returns the new button
    // and sets the label through its reference.
    SpeedButton2 =
        linha(1, "Representante", "lblRepresentante", *NumEdit1, "SpeedButton2", Label2, "Label2");
    NumEdit2 = numero("NumEdit2");
    NumEdit2->onExit.bind(this, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
    SpeedButton8 = linha(2, "Cliente", "lblCliente", *NumEdit2, "SpeedButton8", Label5, "Label5");
    // Table and condition use plain edits without the number settings above, so their exit
    // handlers receive whatever text was typed.
    NumEdit3 = ui::add<ui::Edit>(*this, "NumEdit3").parent(p);
    NumEdit3->onExit.bind(this, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
    SpeedButton3 =
        linha(3, "Tabela de Preço", "lblTabela", *NumEdit3, "SpeedButton3", Label6, "Label6");
    NumEdit4 = ui::add<ui::Edit>(*this, "NumEdit4").parent(p);
    NumEdit4->onExit.bind(this, &TF_LiberacaoPrecoProduto::NumEdit4Exit);
    SpeedButton4 = linha(4, "Condição", "lblCondicao", *NumEdit4, "SpeedButton4", Label9, "Label9");
    MontaPeriodo();
}

// Puts the two dates on the company's row and "Rede" and Execute on the agent's row. The second
// date starts at 604 + 100 + 6 = 710, and Execute uses the same left edge and width to line up
// under it.
void TF_LiberacaoPrecoProduto::MontaPeriodo() {
    ui::Panel& p = *pnlCabecalho;
    Rotulo(*this, p, "lblData", "Data", kDireita, Topo(0), 40);
    AdrockDateTimeEdit1 = ui::add<ui::DateEdit>(*this, "AdrockDateTimeEdit1").parent(p);
    Edit(*AdrockDateTimeEdit1, kCampoDireita, Topo(0), kLarguraData);
    AdrockDateTimeEdit2 = ui::add<ui::DateEdit>(*this, "AdrockDateTimeEdit2").parent(p);
    Edit(*AdrockDateTimeEdit2, kCampoDireita + kLarguraData + 6, Topo(0), kLarguraData);
    // Leaving the end date runs Execute's handler. The start date gets no handler here, so the
    // period is acted on once its end has been passed.
    AdrockDateTimeEdit2->onExit.bind(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    CheckBox1 = ui::add<ui::CheckBox>(*this, "CheckBox1")
                    .parent(p)
                    .caption("Rede")
                    .bounds(kCampoDireita, Topo(1) + kTopoEdit + 2, 80, 17);
    CheckBox1->onClick.bind(this, &TF_LiberacaoPrecoProduto::CheckBox1Click);
    b_execute = ui::add<ui::SpeedButton>(*this, "b_execute")
                    .parent(p)
                    .caption("Execute")
                    .onClick(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    Edit(*b_execute, kCampoDireita + kLarguraData + 6, Topo(1), kLarguraData);
}

void TF_LiberacaoPrecoProduto::MontaBotoes() {
    // The buttons have no glyphs: adding and deleting show the captions of their menu items.
    pnlBotoes = ui::add<ui::Panel>(*this, "pnlBotoes")
                    .parent(*gbProdutos)
                    .align(ui::Align::Right)
                    .size(kLarguraBotoes, 0);
    // Each button is 124 - 12 = 112 wide from 8, which leaves 4 at the right of the panel. The
    // tops 4, 36 and 68 are 32 apart, so buttons 26 high have 6 between them; a further one would
    // go at 100.
    auto botao = [this](const char* nome, const char* legenda, int topo,
                        void (TF_LiberacaoPrecoProduto::*clique)(ui::Component*)) {
        return &ui::add<ui::SpeedButton>(*this, nome)
                    .parent(*pnlBotoes)
                    .caption(legenda)
                    .bounds(8, topo, kLarguraBotoes - 12, 26)
                    .onClick(this, clique)
                    .get();
    };
    B_Adiciona = botao("B_Adiciona", "&Incluir", 4, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    // Adding and deleting start disabled, as no company or rows have been loaded yet. b_produtos
    // below is left enabled.
    B_Adiciona->setEnabled(false);
    B_Exclui = botao("B_Exclui", "&Excluir", 36, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    B_Exclui->setEnabled(false);
    b_produtos =
        botao("b_produtos", "Produtos Padrão", 68, &TF_LiberacaoPrecoProduto::b_produtosClick);
}

// Sets up the grid's view and its columns. The field names given here are also the keys by which
// the shortcuts find columns through columnByFieldName, so a renamed field has to change there as
// well.
void TF_LiberacaoPrecoProduto::MontaGrade() {
    GridProduto = ui::addGrid(*this, {"GridProduto", "DTVProduto", "GridProdutoLevel1"},
                              DS_Produtos, DTVProduto, GridProdutoLevel1)
                      .parent(*gbProdutos)
                      .align(ui::Align::Client);
    DTVProduto->setEditing(true);
    DTVProduto->setGoToNextCellOnEnter(true);
    // The new-item row allows a product to be typed straight into the grid, without the add
    // button.
    DTVProduto->setNewItemRowVisible(true);
    // The column's name is the view's name followed by the field: COMISSAO gives
    // DTVProdutoCOMISSAO.
    auto coluna = [this](const char* campo, const char* titulo, int largura) -> ui::GridColumn& {
        ui::GridColumn& c = DTVProduto->createColumn(std::string("DTVProduto") + campo, campo);
        c.setCaption(titulo);
        c.setWidth(largura);
        return c;
    };
    ui::GridColumn& codigo = coluna("CODIGO_PRODUTO", "Código", 80);
    codigo.setButtonEditor();
    codigo.onButtonClick.bind(
        this, &TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick);
    // The description and the table price are shown for reference and cannot be typed.
    coluna("DESCRICAO", "Descrição", 280).setReadOnly(true);
    ui::GridColumn& peso = coluna("PESO_MINIMO_LIBERACAO", "Peso Mínimo", 100);
    // The editor and the display format both use three decimals, so a weight looks the same while
    // typed and afterwards. Change them together.
    peso.setNumberEditor(3);
    peso.setDisplayFormat("###,##0.000");
    coluna("PRECO_ANTERIOR", "Preço Tabela", 100).setReadOnly(true);
    coluna("PRECO_LIBERADO", "Preço Liberado", 100).setNumberEditor(2);
    // The field holds "1" for checked and "0" for unchecked, and so does ALTERA_COMISSAO.
    coluna("VENDA_LIBERADA", "Forçar Venda Liberada", 150).setCheckBox("1", "0");
    coluna("ALTERA_COMISSAO", "", 40).setCheckBox("1", "0");
    coluna("COMISSAO", "Comissão", 90).setNumberEditor(2);
    // Passes the references on, so the validation method can change the value, raise the error
    // flag and set its text.
    peso.onValidate = [this](ui::GridColumn& c, std::string& v, bool& e, std::string& t) {
        DTVProdutoPESO_MINIMOPropertiesValidate(c, v, e, t);
    };
    // A typed code looks up the product's data as the cell is validated. An empty code is skipped,
    // so leaving the cell blank starts no lookup and raises no error here.
    codigo.onValidate = [this](ui::GridColumn&, std::string& v, bool&, std::string&) {
        if (!v.empty()) BuscaPrecoMinimoProduto(v);
    };
}

}  // namespace U_LiberacaoPrecoProduto
