/*
 * Implements the search dialog that the variants share: they supply operators, button texts and a
 * database name, and call Abre. Abre wraps the caller's select between marker lines, opens it,
 * shows the form modally and returns a column of the row the query stands on. While the form is
 * up, B_LocalizaClick replaces the condition and DBGrid1TitleClick the sort, both by rewriting the
 * SQL and reopening the query. Those reopenings run QueryAfterOpen again, which hides ROWID. OK
 * and Cancel just set the modal result, which Abre reads after the form closes.
 */
#include "framework/dialogs/PesquisaGlobalBase.h"

#include <algorithm>

#include "framework/dialogs/MarcadoresSQL.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"

namespace {

// Names the parameter both in the condition text and in the binding, which have to agree.
constexpr const char* kParametro = "PESQUISA_PALAVRA";

// Only the letters a to z (A to Z) change case: the case options of the search promise no more.
std::string MudaCaixa(std::string s, bool maiuscula) {
    for (char& c : s) {
        // 32 is the distance between the two cases in ASCII: 'a' is 97 and 'A' is 65. Bytes
        // outside the range, such as those of accented letters, stay as they are.
        if (maiuscula && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (!maiuscula && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return s;
}

bool EhRowId(const std::string& nome) {
    return MudaCaixa(nome, true) == "ROWID";
}

}  // namespace

namespace PesquisaGlobal {

// The argument is moved from here, so the body has to read variante_, not the parameter.
PesquisaGlobalBase::PesquisaGlobalBase(Variante variante) : variante_(std::move(variante)) {
    setCaption("Pesquisa ");
    setKeyPreview(false);
    setPosition(ui::FormPosition::ScreenCenter);
    setWidth(640);
    setHeight(440);

    Query_ = std::make_unique<data::Query>();
    Query_->setName("Query");
    Query_->setDatabaseName(variante_.banco);
    // Hooked up before the first open, so the searches and sorts that reopen the query get their
    // ROWID column hidden too.
    Query_->afterOpen = [this](data::Dataset& d) { QueryAfterOpen(d); };
    DataSource1_ = std::make_unique<data::DataSource>(Query_.get());

    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Pesquisar1 = ui::add<ui::MenuItem>(*this, "Pesquisar1")
                     .in(*PopupMenu1)
                     .caption("&Localizar")
                     .shortCut("F3")
                     .onClick(this, &PesquisaGlobalBase::Pesquisar1Click);
    OK1 = ui::add<ui::MenuItem>(*this, "OK1")
              .in(*PopupMenu1)
              .caption("OK")
              .shortCut("Enter")
              .onClick(this, &PesquisaGlobalBase::OK1Click);
    Cancela1 = ui::add<ui::MenuItem>(*this, "Cancela1")
                   .in(*PopupMenu1)
                   .caption("Cancela")
                   .shortCut("Esc")
                   .onClick(this, &PesquisaGlobalBase::Cancela1Click);
    // The search field has its own menu because Enter means something else there: it runs the
    // search, while in PopupMenu1 it is OK.
    PopupMenu2 = ui::add<ui::PopupMenu>(*this, "PopupMenu2");
    Localizar1 = ui::add<ui::MenuItem>(*this, "Localizar1")
                     .in(*PopupMenu2)
                     .caption("Localizar")
                     .shortCut("Enter")
                     .onClick(this, &PesquisaGlobalBase::Localizar1Click);
    setPopupMenu(PopupMenu1);

    // The search strip on top: the word, the column and the operator, then the case options.
    Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).align(ui::Align::Top).size(640, 66);
    Word_Search = ui::add<ui::Edit>(*this, "Word_Search")
                      .parent(*Panel1)
                      .bounds(8, 8, 250, 24)
                      .popupMenu(*PopupMenu2);
    Word_Search->onChange.bind(this, &PesquisaGlobalBase::Word_SearchChange);
    Word_Search->onKeyDown.bind(this, &PesquisaGlobalBase::Word_SearchKeyDown);
    ComboBox1 = ui::add<ui::ComboBox>(*this, "ComboBox1")
                    .parent(*Panel1)
                    .bounds(264, 8, 200, 24)
                    .with([](ui::ComboBox& c) { c.setStyle(ui::ComboStyle::DropDownList); });
    ComboBox2 = ui::add<ui::ComboBox>(*this, "ComboBox2")
                    .parent(*Panel1)
                    .bounds(470, 8, 160, 24)
                    .with([](ui::ComboBox& c) { c.setStyle(ui::ComboStyle::DropDownList); });
    std::vector<std::string> itens;
    // Fills the list in the order of operadores, so B_LocalizaClick can use the selected position
    // as an index into that vector.
    for (const Operador& o : variante_.operadores) itens.push_back(o.item);
    ComboBox2->setItems(itens);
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
    RadioMaiuscula->setChecked(true);

    DBGrid1 = ui::add<ui::DBGrid>(*this, "DBGrid1")
                  .parent(*this)
                  .align(ui::Align::Client)
                  .readOnly()
                  .popupMenu(*PopupMenu1);
    DBGrid1->setDataSource(DataSource1_.get());
    DBGrid1->onTitleClick.bind(this, &PesquisaGlobalBase::DBGrid1TitleClick);
    DBGrid1->onDblClick.bind(this, &PesquisaGlobalBase::DBGrid1DblClick);

    // The buttons under the grid, so the grid never covers them.
    PanelBotoes = ui::add<ui::Panel>(*this, "PanelBotoes")
                      .parent(*this)
                      .align(ui::Align::Bottom)
                      .size(640, 36);
    B_OK = ui::add<ui::SpeedButton>(*this, "B_OK")
               .parent(*PanelBotoes)
               .bounds(8, 5, 90, 26)
               .caption("&OK")
               .bold()
               .onClick(this, &PesquisaGlobalBase::B_OKClick);
    B_Cancela = ui::add<ui::SpeedButton>(*this, "B_Cancela")
                    .parent(*PanelBotoes)
                    .bounds(104, 5, 100, 26)
                    .caption("&Cancela")
                    .bold()
                    .onClick(this, &PesquisaGlobalBase::B_CancelaClick);
    // The variant gives the component's name and caption. It starts disabled because the search
    // field is empty; Word_SearchChange enables it once there is text.
    B_Pesquisa = ui::add<ui::SpeedButton>(*this, variante_.botaoPesquisa)
                     .parent(*PanelBotoes)
                     .bounds(210, 5, 110, 26)
                     .caption(variante_.legendaPesquisa)
                     .hint("Localiza um registro")
                     .enabled(false)
                     .onClick(this, &PesquisaGlobalBase::B_LocalizaClick);
    B_Tabela = ui::add<ui::SpeedButton>(*this, "B_Tabela")
                   .parent(*PanelBotoes)
                   .bounds(326, 5, 90, 26)
                   .caption("&Tabela")
                   .visible(false);

    onShow.bind(this, &PesquisaGlobalBase::FormShow);
}

PesquisaGlobalBase::~PesquisaGlobalBase() = default;

data::Variant PesquisaGlobalBase::Abre(const std::string& sql, int resultField, int defaultField,
                                       int defaultOperator, pgStyle style,
                                       const std::string& orderField) {
    Query_->close();
    // The caller's select becomes a subquery, so conditions and sorts can name its result columns
    // whatever joins or conditions it has inside. Each marker gets its own line because
    // MarcadoresSQL works by lines. The line break before ")" also keeps a trailing "--" comment
    // in the caller's text from swallowing the parenthesis.
    std::string texto = "SELECT * FROM (\n" + sql + "\n)\n" +
                        std::string(MarcadoresSQL::ClausulaWhere) + "\n" +
                        std::string(MarcadoresSQL::ClausulaOrderBy);
    const std::string ordem = base::trimSpaces(orderField);
    // Without a first sort the ORDER BY marker ends the text as a plain comment, and later
    // searches and sorts still find it.
    if (!ordem.empty()) texto += "\nORDER BY " + MarcadoresSQL::NomeEntreAspas(ordem);
    Query_->sql().setText(texto);

    // Closes the query on the ways out below: a cancel, a missing column, a value returned or an
    // exception. The returned value is read before the destructor runs.
    struct Fecha {
        data::Query& q;
        ~Fecha() { q.close(); }
    } fecha{*Query_};
    // Opened before the form shows, so an error reaches the caller without a dialog, and the field
    // names are known for the column list.
    Query_->open();

    palavraChave_ = style == pgWordSearch;
    B_Pesquisa->setVisible(palavraChave_);
    Panel1->setVisible(palavraChave_);
    Pesquisar1->setEnabled(palavraChave_);
    if (palavraChave_) {
        std::vector<std::string> campos = Query_->fieldNames();
        // The ROWID column goes before the preselection, so DefaultField counts the columns
        // offered.
        if (variante_.ocultaRowId) std::erase_if(campos, EhRowId);
        ComboBox1->setItems(campos);
        const int campo = defaultField - 1;
        // From 1 to an index from 0: with three columns offered, 3 selects index 2, while 0 and 4
        // select nothing.
        ComboBox1->setItemIndex(campo >= 0 && campo < static_cast<int>(campos.size()) ? campo : -1);
        const int operador = defaultOperator - 1;
        // Also -1 when out of range; B_LocalizaClick then searches as Contendo.
        ComboBox2->setItemIndex(
            operador >= 0 && operador < static_cast<int>(variante_.operadores.size()) ? operador
                                                                                      : -1);
    }

    // The same dialog serves many calls, so the result of the last one is cleared first.
    setModalResult(ui::ModalResult::None);
    if (showModal() != ui::ModalResult::OK) return data::Variant::null();
    if (!Query_->isActive() || Query_->isEmpty()) return data::Variant::null();
    // Counts the query's own fields, hidden ones included, unlike defaultField. With ROWID, CODIGO
    // and NOME and the ROWID rule on, CODIGO is resultField 2 but defaultField 1.
    const int coluna = resultField - 1;
    if (coluna < 0 || coluna >= Query_->fieldCount()) return data::Variant::null();
    data::Variant valor = Query_->field(coluna).value();
    return valor.isEmpty() ? data::Variant::null() : valor;
}

void PesquisaGlobalBase::FormShow(ui::Component*) {
    if (palavraChave_) {
        setActiveControl(Word_Search);
        // Abre does not clear the word of the previous call; selecting it lets typing replace it.
        Word_Search->selectAll();
    } else if (DBGrid1->canFocus()) {
        setActiveControl(DBGrid1);
    }
}

void PesquisaGlobalBase::QueryAfterOpen(data::Dataset& dataset) {
    if (!variante_.ocultaRowId) return;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        data::Field& f = dataset.field(i);
        if (!EhRowId(f.fieldName())) continue;
        f.setVisible(false);
        // Hides the grid column as well as the field; the grid may have no column of that name,
        // hence the test.
        if (ui::DBGridColumn* c = DBGrid1->findColumn(f.fieldName())) c->setVisible(false);
    }
}

// Leaves the row alone: Abre reads it from the query once showModal returns.
void PesquisaGlobalBase::B_OKClick(ui::Component*) {
    setModalResult(ui::ModalResult::OK);
}

void PesquisaGlobalBase::B_CancelaClick(ui::Component*) {
    setModalResult(ui::ModalResult::Cancel);
}

void PesquisaGlobalBase::DBGrid1DblClick(ui::Component*) {
    B_OK->click();
}

void PesquisaGlobalBase::OK1Click(ui::Component*) {
    B_OK->click();
}

void PesquisaGlobalBase::Cancela1Click(ui::Component*) {
    B_Cancela->click();
}

void PesquisaGlobalBase::Pesquisar1Click(ui::Component*) {
    B_Pesquisa->click();
}

void PesquisaGlobalBase::Localizar1Click(ui::Component*) {
    B_Pesquisa->click();
    // A search that chose its single row has already set the modal result through B_OK, and then
    // the focus is left alone because the form is closing.
    if (isModal() && modalResult() == ui::ModalResult::None && DBGrid1->canFocus())
        setActiveControl(DBGrid1);
}

void PesquisaGlobalBase::Word_SearchChange(ui::Component*) {
    B_Pesquisa->setEnabled(!Word_Search->text().empty());
}

void PesquisaGlobalBase::Word_SearchKeyDown(ui::Component*, ui::Key& key, ui::Shift) {
    if (key == ui::Key::Enter) B_Pesquisa->click();
}

// Turns the word, column, operator and case option into one condition with a bound value. For
// "silva" in NOME with "Iniciado" and Maiúsculas, the line is WHERE Upper("NOME") LIKE
// :PESQUISA_PALAVRA and the value is "SILVA%". The word replaces the one of the previous search,
// so searches do not narrow each other.
void PesquisaGlobalBase::B_LocalizaClick(ui::Component*) {
    ui::CursorScope ampulheta(ui::Cursor::HourGlass);
    // A column name cannot be a bound parameter, so it goes into the text as a quoted identifier.
    const std::string coluna = MarcadoresSQL::NomeEntreAspas(ComboBox1->text());
    const std::string palavra = base::trimSpaces(Word_Search->text());
    std::string expressao;
    std::string valor;
    // The case change is applied to both sides, the column in SQL and the word here; changing one
    // side alone would miss rows. Idêntico leaves both as they are.
    if (RadioMaiuscula->isChecked()) {
        expressao = "Upper(" + coluna + ")";
        valor = MudaCaixa(palavra, true);
    } else if (RadioMinuscula->isChecked()) {
        expressao = "Lower(" + coluna + ")";
        valor = MudaCaixa(palavra, false);
    } else {
        expressao = coluna;
        valor = palavra;
    }
    const int indice = ComboBox2->itemIndex();
    const Condicao condicao = indice >= 0
                                  ? variante_.operadores[static_cast<std::size_t>(indice)].condicao
                                  : Condicao::Contendo;
    std::string comparacao;
    // The three LIKE operators put their wildcards into the value, not into the SQL text; the
    // others bind the word unchanged.
    switch (condicao) {
        case Condicao::Iniciado:
            comparacao = "LIKE";
            valor += "%";
            break;
        case Condicao::Finalizado:
            comparacao = "LIKE";
            valor = "%" + valor;
            break;
        case Condicao::Contendo:
            comparacao = "LIKE";
            valor = "%" + valor + "%";
            break;
        case Condicao::Igual:
            comparacao = "=";
            break;
        case Condicao::Menor:
            comparacao = "<";
            break;
        case Condicao::MenorIgual:
            comparacao = "<=";
            break;
        case Condicao::Maior:
            comparacao = ">";
            break;
        case Condicao::MaiorIgual:
            comparacao = ">=";
            break;
        case Condicao::Diferente:
            comparacao = "<>";
            break;
    }
    // The text is changed before the binding, because the first search is what brings this
    // parameter into the SQL. The sort lines after the condition are kept.
    MarcadoresSQL::TrocaCondicao(Query_->sql(),
                                 "WHERE " + expressao + " " + comparacao + " :" + kParametro);
    Query_->paramByName(kParametro).setAsString(valor);
    Query_->open();

    const int linhas = Query_->recordCount();
    // Accepts the row on the user's behalf, through the same button as a manual OK.
    if (linhas == 1 && variante_.escolheUnico) {
        B_OK->click();
    } else if (linhas >= 1) {
        Query_->first();
        // Stops here, so the focus stays in the search field for the next word.
        ui::abort();
    } else if (DBGrid1->canFocus()) {
        setActiveControl(DBGrid1);
    }
}

void PesquisaGlobalBase::DBGrid1TitleClick(ui::Component*, ui::DBGridColumn& column) {
    ui::CursorScope ampulheta(ui::Cursor::HourGlass);
    const std::string campo = column.fieldName();
    // Abre has already written both markers, so the rule that adds nothing fits. The word
    // condition stands before the ORDER BY marker and survives the sort. A second click on the
    // same column writes the same ascending sort again.
    MarcadoresSQL::OrdenaPorCampo(Query_->sql(), campo, MarcadoresSQL::RegraWhere::NuncaAcrescenta);
    Query_->open();
}

}  // namespace PesquisaGlobal
