/*
 * Shows a modal search dialog: the caller fills parametrosPesquisa with a statement and its
 * options, calls Open and gets back the values of one result column, or nullopt. Open runs the
 * statement once to learn its columns, lays them out in the grid and shows the form, and FormShow
 * makes the first search. Every search goes through B_LocalizaClick, which rebuilds the statement
 * and adds the condition chosen in the boxes. Grid, marking and result share Query_, so it must
 * stay open until Resultado has read it. In a multiple choice the marks live in its SEL column.
 */
#include "stock/C_PesquisaGlobal5Report.h"

#include <stdexcept>

#include "framework/U_QUARN.h"
#include "framework/dialogs/MarcadoresSQL.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/GridBuilder.h"
#include "platform/ui/Interaction.h"

namespace C_PesquisaGlobal5Report {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

constexpr ui::ClassInfo kClasse{"TF_PesquisaGlobal5Report", &ui::kinds::TForm};
// Predicado writes this name after a colon into the condition and B_LocalizaClick sets the value
// under it, so both have to take it from here.
constexpr const char* kParametro = "VALOR_PESQUISA";
// The data columns sit at grid indexes 1 to 9, between the selection column at 0 and grdAtivo at
// 10. A single choice can therefore take 9 fields, and a multiple choice 10, because its first
// field goes into column 0.
constexpr int kColunasDados = 9;
constexpr ui::Color kFundoSelecionado = 0x6A240A;  // red 10, green 36, blue 106

// DefaultOperator counts from 1 into this order, so 3 picks "Contendo", and moving an entry
// changes what existing callers get. Predicado compares with the same texts and throws for one it
// does not know, so a new operator needs a case there as well.
const std::vector<std::string> kOperadores = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                              "<=",       ">",          ">=",       "<>"};

}  // namespace

const ui::ClassInfo& TF_PesquisaGlobal5Report::classInfo() const {
    return kClasse;
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report() {
    setCaption("Pesquisa ");
    setWidth(526);
    setHeight(380);
    setPosition(ui::FormPosition::ScreenCenter);

    Query_.setName("Query");
    Query_.setDatabaseName(U_QUARN::kDataBase);
    // Marking rows edits and posts the SEL field of this query. The edits are kept as cached
    // updates, and no method here applies them.
    Query_.setCachedUpdates(true);
    Query_.setUpdateObject(&UPD_Query);

    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Pesquisar1 = ui::add<ui::MenuItem>(*this, "Pesquisar1")
                     .in(*PopupMenu1)
                     .caption("&Localizar")
                     .shortCut("F3")
                     .onClick(this, &TF_PesquisaGlobal5Report::Pesquisar1Click);
    OK1 = ui::add<ui::MenuItem>(*this, "OK1")
              .in(*PopupMenu1)
              .caption("OK")
              .shortCut("Enter")
              .onClick(this, &TF_PesquisaGlobal5Report::OK1Click);
    Cancela1 = ui::add<ui::MenuItem>(*this, "Cancela1")
                   .in(*PopupMenu1)
                   .caption("Cancela")
                   .shortCut("Esc")
                   .onClick(this, &TF_PesquisaGlobal5Report::Cancela1Click);
    PopupMenu2 = ui::add<ui::PopupMenu>(*this, "PopupMenu2");
    Localizar1 = ui::add<ui::MenuItem>(*this, "Localizar1")
                     .in(*PopupMenu2)
                     .caption("Localizar")
                     .shortCut("Enter")
                     .onClick(this, &TF_PesquisaGlobal5Report::Localizar1Click);
    setPopupMenu(PopupMenu1);

    // The dialog's buttons under everything else, so the grid never covers them.
    PanelBotoes = ui::add<ui::Panel>(*this, "PanelBotoes")
                      .parent(*this)
                      .align(ui::Align::Bottom)
                      .size(526, 36);
    B_OK = ui::add<ui::SpeedButton>(*this, "B_OK")
               .parent(*PanelBotoes)
               .bounds(8, 5, 90, 26)
               .caption("&OK")
               .onClick(this, &TF_PesquisaGlobal5Report::B_OKClick);
    B_Cancela = ui::add<ui::SpeedButton>(*this, "B_Cancela")
                    .parent(*PanelBotoes)
                    .bounds(104, 5, 100, 26)
                    .caption("&Cancela")
                    .onClick(this, &TF_PesquisaGlobal5Report::B_CancelaClick);
    B_Localiza = ui::add<ui::SpeedButton>(*this, "B_Localiza")
                     .parent(*PanelBotoes)
                     .bounds(210, 5, 110, 26)
                     .caption("&Localizar")
                     .hint("Localiza um registro")
                     .enabled(false)
                     .onClick(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    B_Tabela = ui::add<ui::SpeedButton>(*this, "B_Tabela")
                   .parent(*PanelBotoes)
                   .bounds(326, 5, 90, 26)
                   .caption("&Tabela")
                   .visible(false);

    Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).align(ui::Align::Top).size(526, 66);
    ComboBox1 = ui::add<ui::ComboBox>(*this, "ComboBox1")
                    .parent(*Panel1)
                    .bounds(214, 8, 160, 24)
                    .with([](ui::ComboBox& c) { c.setStyle(ui::ComboStyle::DropDownList); });
    ComboBox2 = ui::add<ui::ComboBox>(*this, "ComboBox2")
                    .parent(*Panel1)
                    .bounds(380, 8, 138, 24)
                    .with([](ui::ComboBox& c) { c.setStyle(ui::ComboStyle::DropDownList); });
    ComboBox2->setItems(kOperadores);
    Word_Search = ui::add<ui::Edit>(*this, "Word_Search")
                      .parent(*Panel1)
                      .bounds(8, 8, 200, 24)
                      .popupMenu(*PopupMenu2);
    Word_Search->onChange.bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    Word_Search->onKeyDown.bind(this, &TF_PesquisaGlobal5Report::Word_SearchKeyDown);
    RadioMaiuscula = ui::add<ui::RadioButton>(*this, "RadioMaiuscula")
                         .parent(*Panel1)
                         .bounds(8, 40, 130, 20)
                         .caption("&Maiúsculas");
    RadioMinuscula = ui::add<ui::RadioButton>(*this, "RadioMinuscula")
                         .parent(*Panel1)
                         .bounds(144, 40, 130, 20)
                         .caption("Mi&núsculas");
    RadioIdentico = ui::add<ui::RadioButton>(*this, "RadioIdentico")
                        .parent(*Panel1)
                        .bounds(280, 40, 120, 20)
                        .caption("&Idêntico");
    // Upper case is the starting choice, so the first search compares Upper(column) with the word
    // in capitals and ignores case.
    RadioMaiuscula->setChecked(true);

    pnlAtivo =
        ui::add<ui::Panel>(*this, "pnlAtivo").parent(*this).align(ui::Align::Top).size(526, 28);
    chkAtivos = ui::add<ui::CheckBox>(*this, "chkAtivos")
                    .parent(*pnlAtivo)
                    .bounds(8, 4, 100, 20)
                    .caption("Ativos")
                    .onClick(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    chkInativos = ui::add<ui::CheckBox>(*this, "chkInativos")
                      .parent(*pnlAtivo)
                      .bounds(114, 4, 100, 20)
                      .caption("Inativos")
                      .onClick(this, &TF_PesquisaGlobal5Report::chkInativosClick);
    // The click handler is already bound here, but it searches only on an open query, and Query_
    // has not been opened yet.
    chkAtivos->setChecked(true);

    // The marking buttons have no glyphs: each shows its hint as its caption.
    pnlMultiplasSelecao = ui::add<ui::Panel>(*this, "pnlMultiplasSelecao")
                              .parent(*this)
                              .align(ui::Align::Bottom)
                              .size(526, 34);
    b_SelecionarTodos = ui::add<ui::SpeedButton>(*this, "b_SelecionarTodos")
                            .parent(*pnlMultiplasSelecao)
                            .bounds(8, 4, 150, 26)
                            .caption("Selecionar Todos")
                            .hint("Selecionar Todos")
                            .onClick(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos = ui::add<ui::SpeedButton>(*this, "b_DesmarcarTodos")
                           .parent(*pnlMultiplasSelecao)
                           .bounds(164, 4, 150, 26)
                           .caption("Desmarcar Todos")
                           .hint("Desmarcar Todos")
                           .onClick(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao = ui::add<ui::SpeedButton>(*this, "b_InverterSelecao")
                            .parent(*pnlMultiplasSelecao)
                            .bounds(320, 4, 150, 26)
                            .caption("Inverter Seleção")
                            .hint("Inverter Seleção")
                            .onClick(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);

    cxGrid1 = ui::addGrid(*this, {"cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1"}, DataSource1,
                          cxGrid1DBTableView1, cxGrid1Level1)
                  .parent(*this)
                  .align(ui::Align::Client)
                  .popupMenu(*PopupMenu1);
    cxGrid1DBTableView1->setColumnSorting(false);
    // The order of creation fixes the column indexes MontaColunas counts on: this column is 0, the
    // data columns follow as 1 to 9 and grdAtivo comes last.
    grdColunSelecionado = &cxGrid1DBTableView1->createColumn("grdColunSelecionado");
    grdColunSelecionado->setWidth(41);
    // The names run from Column2 to Column10 while the indexes run from 1 to 9, so a name's number
    // is one more than its index.
    for (int i = 2; i <= kColunasDados + 1; ++i)
        colunasDados.push_back(
            &cxGrid1DBTableView1->createColumn("cxGrid1DBTableView1Column" + std::to_string(i)));
    grdAtivo = &cxGrid1DBTableView1->createColumn("grdAtivo");
    // Hidden, yet bound to a field by MostraPaineis: the drawing handler reads the active flag of
    // a row through it.
    grdAtivo->setVisible(false);
    cxGrid1DBTableView1->onCellDblClick.bind(
        this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    cxGrid1DBTableView1->onGetContentStyle = [this](ui::GridTableView& v, int row,
                                                    ui::GridColumn& c) {
        return cxGrid1DBTableView1CustomDrawCell(v, row, c);
    };

    onCreate.bind(this, &TF_PesquisaGlobal5Report::FormCreate);
    onShow.bind(this, &TF_PesquisaGlobal5Report::FormShow);
    onCloseQuery.bind(this, &TF_PesquisaGlobal5Report::FormCloseQuery);
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() {
    // Only the form the global points to clears it, so destroying another instance leaves the
    // pointer as it is.
    if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

// Goes back to the default parameters, including an active column that MostraPaineis filled in
// itself, so that nothing of one search reaches the next.
void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa() {
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::FormCreate(ui::Component*) {
    LimpaParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::FormCloseQuery(ui::Component*, ui::CloseQuery& canClose) {
    // After OK the parameters must outlive the closing, because Resultado reads ResultField and
    // the choice mode once showModal has returned; Escolhe clears them then. Any other way of
    // closing clears them here.
    if (modalResult() != ui::ModalResult::OK) LimpaParametrosPesquisa();
    canClose = ui::CloseQuery::Allow;
}

// Wraps the caller's statement as a derived table T, so that a condition can name its output
// columns, computed ones too. The marker lines are written afresh each time, which drops the
// condition of the previous search. The query is opened without a condition; Open needs that to
// read the field names.
void TF_PesquisaGlobal5Report::MontaSQLPesquisa() {
    Query_.close();
    Query_.sql().setLines({"SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ",
                           std::string(MarcadoresSQL::ClausulaWhere),
                           std::string(MarcadoresSQL::ClausulaOrderBy)});
    Query_.open();
}

// The order of the steps matters: MostraPaineis settles the active column that MontaColunas leaves
// out of the searchable ones, the query must be open before its fields are read, and
// PreparaCriterio needs the resulting list. A cancelled dialog and a failure both give nullopt,
// but a failure is also handed to the application's exception handler.
std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open() {
    try {
        MostraPaineis();
        MontaSQLPesquisa();
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Pesquisar1->setEnabled(true);
        const std::vector<std::string> itens = MontaColunas();
        PreparaCriterio(itens);
        // Tells FormShow to put the focus in the word field instead of the grid.
        setTag(1);
        return Escolhe();
    } catch (const std::exception& e) {
        LimpaParametrosPesquisa();
        Query_.close();
        ui::Application::current().handleException(this, e);
        return std::nullopt;
    }
}

// The selection panel for a multiple choice; the active column's panel when the statement has
// one (a column named ATIVO is taken when none is named).
void TF_PesquisaGlobal5Report::MostraPaineis() {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multipla);
    grdColunSelecionado->setVisible(multipla);
    // A plain text test that ignores case: the letters ATIVO anywhere in the statement are enough.
    // The name is stored in the parameters because MontaColunas and B_LocalizaClick read it from
    // there.
    if (parametrosPesquisa.nomeCampoAtivo.empty() &&
        base::utf8::toUpper(parametrosPesquisa.Sql).find("ATIVO") != std::string::npos)
        parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
    // The panel's visibility also serves as a switch: B_LocalizaClick adds the active filter and
    // the drawing handler colours inactive rows only while it is visible.
    pnlAtivo->setVisible(!ativo.empty());
    grdAtivo->setFieldName(ativo.empty() ? std::string{} : ativo);
}

// One grid column per column of the statement (after the selection column of a single choice);
// the rest hidden. Gives the columns that may be searched: all but the active flag and SEL.
std::vector<std::string> TF_PesquisaGlobal5Report::MontaColunas() {
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
    const std::vector<std::string> campos = Query_.fieldNames();
    // A single choice skips the hidden selection column, so field 0 goes to grid column 1. A
    // multiple choice starts at column 0.
    const int deslocamento = multipla ? 0 : 1;
    // The limit is 10 columns including the offset: 9 fields pass in a single choice (9 + 1), a
    // tenth throws. Without this test the fields would run into grdAtivo.
    if (static_cast<int>(campos.size()) + deslocamento > kColunasDados + 1)
        throw std::runtime_error("A consulta tem mais colunas do que a pesquisa mostra.");
    std::vector<std::string> itens = campos;
    int indiceAtivo = -1;
    int indiceSel = -1;
    for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
        const std::string nome = base::utf8::toUpper(campos[static_cast<std::size_t>(i)]);
        if (!ativo.empty() && nome == base::utf8::toUpper(ativo)) indiceAtivo = i;
        if (multipla && nome == "SEL") indiceSel = i;
        ui::GridColumn& coluna = cxGrid1DBTableView1->column(i + deslocamento);
        coluna.setFieldName(campos[static_cast<std::size_t>(i)]);
        coluna.setVisible(true);
        coluna.setCaption(campos[static_cast<std::size_t>(i)]);
    }
    if (multipla && indiceSel < 0) throw std::runtime_error("A consulta não tem a coluna SEL.");
    if (indiceAtivo >= 0) itens.erase(itens.begin() + indiceAtivo);
    // Counted without the active flag, so for the fields COD, NOME, CIDADE, ATIVO in a single
    // choice k is 3 + 1 = 4, and columns 4 to 9 are hidden, the one holding ATIVO among them.
    const int k = static_cast<int>(itens.size()) + deslocamento;
    for (int i = k; i <= kColunasDados; ++i) cxGrid1DBTableView1->column(i).setVisible(false);
    if (multipla) cxGrid1DBTableView1->column(indiceSel).setCaption("");
    // SEL is still in the list here, so in a multiple choice it counts as one of the three
    // columns.
    cxGrid1DBTableView1->setColumnAutoWidth(itens.size() <= 3);
    // Removed by name and not by index, because taking out the active flag may have shifted the
    // positions.
    if (multipla) std::erase(itens, campos[static_cast<std::size_t>(indiceSel)]);
    return itens;
}

// The search's column and operator, as the caller chose them (none outside the lists).
void TF_PesquisaGlobal5Report::PreparaCriterio(const std::vector<std::string>& itens) {
    ComboBox1->setItems(itens);
    // DefaultField counts from 1 among the searchable columns only, not among all fields of the
    // statement: 2 gives index 1. Zero or a number past the end selects nothing.
    const int campo = parametrosPesquisa.DefaultField - 1;
    ComboBox1->setItemIndex(campo >= 0 && campo < static_cast<int>(itens.size()) ? campo : -1);
    const int operador = parametrosPesquisa.DefaultOperator - 1;
    ComboBox2->setItemIndex(
        operador >= 0 && operador < static_cast<int>(kOperadores.size()) ? operador : -1);
}

std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Escolhe() {
    // Clears the result of an earlier showing, since the form can be opened again.
    setModalResult(ui::ModalResult::None);
    std::optional<std::vector<std::string>> resultado;
    if (showModal() == ui::ModalResult::OK) {
        // The values are read before the parameters are cleared and the query closed, as Resultado
        // needs both. OK without a chosen row gives an empty list, which differs from the nullopt
        // of a cancel.
        resultado = Resultado();
        LimpaParametrosPesquisa();
    }
    Query_.close();
    return resultado;
}

std::vector<std::string> TF_PesquisaGlobal5Report::Resultado() {
    std::vector<std::string> valores;
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    // ResultField is used as it stands in a multiple choice and less one in a single choice. With
    // SEL as the first field, 1 thus means the first field after it in the one case and the first
    // field of all in the other.
    const int indice =
        multipla ? parametrosPesquisa.ResultField : parametrosPesquisa.ResultField - 1;
    if (indice < 0 || indice >= Query_.fieldCount())
        throw std::runtime_error("Coluna de resultado inexistente.");
    auto valor = [&] { return Query_.field(indice).asString(); };
    if (!Query_.isActive() || Query_.isEmpty()) return valores;
    if (!multipla) {
        // A single choice returns the value of the query's current record.
        valores.push_back(valor());
        return valores;
    }
    Query_.first();
    // A lone row is returned whether or not it is marked. This lets a search with one hit, which
    // presses OK by itself, give its value in a multiple choice too.
    if (Query_.recordCount() == 1) {
        valores.push_back(valor());
        return valores;
    }
    // Only rows whose SEL reads exactly "1" count, which is the value Marca and the double click
    // write.
    for (Query_.first(); !Query_.eof(); Query_.next())
        if (Query_.fieldByName("SEL").asString() == "1") valores.push_back(valor());
    return valores;
}

void TF_PesquisaGlobal5Report::FormShow(ui::Component*) {
    if (tag() == 1) {
        setActiveControl(Word_Search);
        Word_Search->selectAll();
    } else if (cxGrid1->canFocus()) {
        setActiveControl(cxGrid1);
    }
    // The showing sets both boxes and then searches once: their click handlers do not search
    // meanwhile (a box cleared before the other is ticked would ask for a situation).
    abrindo_ = true;
    // The destructor resets the flag even when the search throws; otherwise the boxes would stop
    // searching and a single hit would no longer close the dialog.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{abrindo_};
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick(this);
}

// Splits the criterion into the condition text and the value for its parameter, so the typed word
// never becomes part of the statement. For "Contendo" and " ana " it gives "LIKE :VALOR_PESQUISA"
// and "%ana%"; for "<=" and "10" it gives "<= :VALOR_PESQUISA" and "10". An empty operator throws
// like an unknown one.
TF_PesquisaGlobal5Report::Condicao TF_PesquisaGlobal5Report::Predicado(const std::string& operador,
                                                                       const std::string& palavra) {
    const std::string valor = base::trimSpaces(palavra);
    const std::string parametro = std::string(":") + kParametro;
    if (operador == "Contendo") return {"LIKE " + parametro, "%" + valor + "%"};
    if (operador == "Iniciado") return {"LIKE " + parametro, valor + "%"};
    if (operador == "Finalizado") return {"LIKE " + parametro, "%" + valor};
    for (const char* comparacao : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == comparacao) return {operador + " " + parametro, valor};
    throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component*) {
    const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
    if (pnlAtivo->isVisible() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !",
                       ui::MessageKind::Information, ui::Buttons::OK);
        // Minus one stands for a search that was not made, so Localizar1Click does not take it for
        // one that found no row.
        ultimaContagem_ = -1;
        return;
    }
    // Has to come before the condition is put in, because it restores the markers in the
    // statement.
    MontaSQLPesquisa();
    int linhas = 0;
    {
        ui::CursorScope ampulheta(ui::Cursor::HourGlass);
        const std::string coluna = MarcadoresSQL::NomeEntreAspas(ComboBox1->text());
        std::string expressao;
        std::string palavra = Word_Search->text();
        // The column and the word are changed to the same case. With "Maria", operator "Iniciado"
        // and capitals, Upper(column) is compared with "MARIA%"; with neither case button checked,
        // both stay as they are.
        if (RadioMaiuscula->isChecked()) {
            expressao = "Upper(" + coluna + ")";
            palavra = base::utf8::toUpper(palavra);
        } else if (RadioMinuscula->isChecked()) {
            expressao = "Lower(" + coluna + ")";
            palavra = base::utf8::toLower(palavra);
        } else {
            expressao = coluna;
        }
        const Condicao condicao = Predicado(ComboBox2->text(), palavra);
        MarcadoresSQL::TrocaCondicao(Query_.sql(), "WHERE " + expressao + " " + condicao.texto);
        // With one box ticked the filter asks for flag 1 or 0; with both ticked it stays empty and
        // both kinds of row come. It begins with AND, so it relies on the WHERE condition set just
        // above.
        if (pnlAtivo->isVisible()) {
            std::string filtro;
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                filtro = " AND " + MarcadoresSQL::NomeEntreAspas(ativo) + " = 1 ";
            if (chkInativos->isChecked() && !chkAtivos->isChecked())
                filtro = " AND " + MarcadoresSQL::NomeEntreAspas(ativo) + " = 0 ";
            Query_.sql().add(filtro);
        }
        // MontaSQLPesquisa left the query open on the statement without a condition. It is closed
        // here, given its parameter value and opened again on the changed statement.
        Query_.close();
        Query_.paramByName(kParametro).setAsString(condicao.valor);
        Query_.open();
        linhas = Query_.recordCount();
    }
    ultimaContagem_ = linhas;
    if (linhas == 1) {
        // A single hit is accepted at once as if OK had been pressed, but not during the first
        // search, so that the dialog stays on screen when it opens.
        if (!abrindo_) B_OK->click();
    } else if (linhas >= 2) {
        Query_.first();
    }
}

void TF_PesquisaGlobal5Report::B_OKClick(ui::Component*) {
    setModalResult(ui::ModalResult::OK);
}

void TF_PesquisaGlobal5Report::B_CancelaClick(ui::Component*) {
    setModalResult(ui::ModalResult::Cancel);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(ui::Component*) {
    // This governs the button only. The menu items, the situation boxes and the first search call
    // B_LocalizaClick directly, so they can search with an empty word.
    B_Localiza->setEnabled(!Word_Search->text().empty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(ui::Component*, ui::Key& key, ui::Shift) {
    if (key == ui::Key::Enter) B_Localiza->click();
}

// The focus goes to the grid only after a search that found no row; with two rows or more it stays
// in the word field, where a further Enter searches again.
void TF_PesquisaGlobal5Report::Localizar1Click(ui::Component*) {
    B_LocalizaClick(this);
    if (ultimaContagem_ == 0 && isModal() && modalResult() == ui::ModalResult::None &&
        cxGrid1->canFocus())
        setActiveControl(cxGrid1);
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(ui::Component*) {
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::OK1Click(ui::Component*) {
    B_OKClick(this);
}

void TF_PesquisaGlobal5Report::Cancela1Click(ui::Component*) {
    B_CancelaClick(this);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(ui::Component*) {
    // Ticking or clearing a box repeats the search at once, except while FormShow sets both boxes
    // or before the query is open.
    if (!abrindo_ && Query_.isActive()) B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::chkInativosClick(ui::Component*) {
    if (!abrindo_ && Query_.isActive()) B_LocalizaClick(this);
}

// Writes SEL in each grid row by moving the grid's focus and editing the query's current record,
// so it relies on the query following the focused row. The parameter says "enum Marca" because
// this method has the same name and would otherwise hide the type.
void TF_PesquisaGlobal5Report::Marca(enum Marca como) {
    if (!Query_.isActive() || Query_.isEmpty()) return;
    const data::Bookmark lembrada = Query_.bookmark();
    for (int linha = 0; linha < cxGrid1DBTableView1->rowCount(); ++linha) {
        cxGrid1DBTableView1->setFocusedRowIndex(linha);
        if (!Query_.isActive()) Query_.open();
        data::Field& sel = Query_.fieldByName("SEL");
        // Null and "0" count as unmarked and anything else as marked, so inverting turns null into
        // 1 and 1 into 0.
        const bool marcada = !sel.isNull() && sel.asString() != "0";
        Query_.edit();
        switch (como) {
            case Marca::Todos:
                sel.setAsInteger(1);
                break;
            case Marca::Nenhum:
                sel.setAsInteger(0);
                break;
            case Marca::Inverte:
                sel.setAsInteger(marcada ? 0 : 1);
                break;
        }
        Query_.post();
    }
    // The walk leaves the query on the last row; this takes the user back to the row that was
    // current before.
    Query_.gotoBookmark(lembrada);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(ui::Component*) {
    Marca(Marca::Todos);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(ui::Component*) {
    Marca(Marca::Nenhum);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(ui::Component*) {
    Marca(Marca::Inverte);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::Component*, int, ui::GridColumn&) {
    if (!Query_.isActive() || Query_.isEmpty()) return;
    // In a multiple choice the double-clicked row is marked and joins those already marked, and OK
    // then returns them all. In a single choice the current record is enough.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query_.edit();
        Query_.fieldByName("SEL").setAsInteger(1);
        Query_.post();
    }
    B_OKClick(this);
}

ui::CellStyle TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::GridTableView& view,
                                                                          int row,
                                                                          ui::GridColumn&) {
    // The order sets the precedence: the focused row keeps its white text on the selection colour
    // even when inactive. Of the other rows, those whose flag does not show "1", an empty one
    // included, are red while the active panel is visible.
    if (row == view.focusedRowIndex()) return {kFundoSelecionado, ui::colors::White, std::nullopt};
    if (pnlAtivo->isVisible() && view.displayText(row, *grdAtivo) != "1")
        return {std::nullopt, ui::colors::Red, std::nullopt};
    return {std::nullopt, ui::colors::Black, std::nullopt};
}

}  // namespace C_PesquisaGlobal5Report
