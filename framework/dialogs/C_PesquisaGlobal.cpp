/*
 * Runs a modal search over a query whose SQL the caller has prepared and hands back one column of
 * the chosen row. Open shows the form, which fires FormShow; that clears the word and runs
 * B_PesquisaClick, so the query is reopened before the user can choose. Menu items and the double
 * click go through the buttons, and OK and Cancel just set the modal result. Open then copies the
 * current row into resultados_, from which GetResults answers. A title click rewrites the SQL
 * through Ordenada and restores the old text on failure.
 */
#include "framework/dialogs/C_PesquisaGlobal.h"

#include <exception>
#include <string>
#include <string_view>

#include "framework/dialogs/MarcadoresSQL.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace C_PesquisaGlobal {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

constexpr const char* kParametro = "WordSearch";
// The trailing comment is part of what Ordenada looks for at the end of the SQL to tell whether
// the next click goes to descending, so writing and comparing must use this same text.
constexpr std::string_view kAscendente = " ASC /* ORDER ASC */";
constexpr std::string_view kDescendente = " DESC /* ORDER DESC */";

// The SQL sorted by `campo`: the text up to its first "where", " where " and the condition up
// to the first "order by" after it, then the sort. A text without "where" keeps its head as it
// is, so a sort never turns the whole query into a condition.
std::string Ordenada(const std::string& sql, const std::string& campo) {
    const std::string maiusculas = base::asciiUpper(sql);
    const std::string coluna = MarcadoresSQL::NomeEntreAspas(campo);
    // Recognises the sort in the form written below, with a lower-case " order by ". A caller's
    // own ORDER BY in upper case therefore counts as not sorted yet, and the first click on its
    // column gives ascending.
    const bool jaAscendente = base::trimSpacesAndControls(sql).ends_with(" order by " + coluna +
                                                                         std::string(kAscendente));

    std::string novo;
    const std::size_t w = maiusculas.find("WHERE");
    if (w == std::string::npos) {
        novo = sql.substr(0, maiusculas.find("ORDER BY"));
    } else {
        // 5 is the length of "WHERE". Sorting "select * from T where A = 1 order by B" by C keeps
        // the condition "A = 1" and replaces the sort by C ascending; a second click on C gives
        // descending, a third ascending again.
        const std::size_t inicio = w + 5;
        const std::size_t o = maiusculas.find("ORDER BY", inicio);
        const std::size_t tamanho = o == std::string::npos ? std::string::npos : o - inicio;
        novo = sql.substr(0, w) + " where " +
               base::trimSpacesAndControls(std::string_view(sql).substr(inicio, tamanho));
    }
    novo += " order by " + coluna + std::string(jaAscendente ? kDescendente : kAscendente);
    return novo;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal() {
    setCaption("Pesquisa ");
    setKeyPreview(false);
    setPosition(ui::FormPosition::ScreenCenter);
    setWidth(640);
    setHeight(440);

    Query_ = std::make_unique<data::Query>();
    Query_->setName("Query");
    Query_->setDatabaseName("Data_Base");
    // Takes the query's raw pointer, so the query is created first; as the later member it is also
    // destroyed first.
    DataSource1_ = std::make_unique<data::DataSource>(Query_.get());

    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Pesquisar1 = ui::add<ui::MenuItem>(*this, "Pesquisar1")
                     .in(*PopupMenu1)
                     .caption("&Pesquisar")
                     .shortCut("F3")
                     .onClick(this, &TF_PesquisaGlobal::Pesquisar1Click);
    OK1 = ui::add<ui::MenuItem>(*this, "OK1")
              .in(*PopupMenu1)
              .caption("OK")
              .shortCut("Enter")
              .onClick(this, &TF_PesquisaGlobal::OK1Click);
    Cancela1 = ui::add<ui::MenuItem>(*this, "Cancela1")
                   .in(*PopupMenu1)
                   .caption("Cancela")
                   .shortCut("Esc")
                   .onClick(this, &TF_PesquisaGlobal::Cancela1Click);
    // Enter is in both menus: in the search field, which has this menu, it runs the search, while
    // on the grid PopupMenu1 makes it OK.
    PopupMenu2 = ui::add<ui::PopupMenu>(*this, "PopupMenu2");
    Localizar1 = ui::add<ui::MenuItem>(*this, "Localizar1")
                     .in(*PopupMenu2)
                     .caption("Pesquisar")
                     .shortCut("Enter")
                     .onClick(this, &TF_PesquisaGlobal::Localizar1Click);
    setPopupMenu(PopupMenu1);

    // The search panel: the word and its button on the first row, the modes under them.
    Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).align(ui::Align::Top).size(640, 66);
    Word_Search = ui::add<ui::Edit>(*this, "Word_Search")
                      .parent(*Panel1)
                      .bounds(8, 8, 250, 24)
                      .popupMenu(*PopupMenu2);
    RadioConteudo = ui::add<ui::RadioButton>(*this, "RadioConteudo")
                        .parent(*Panel1)
                        .caption("Conteúdo")
                        .bounds(8, 40, 130, 20);
    RadioIniciado = ui::add<ui::RadioButton>(*this, "RadioIniciado")
                        .parent(*Panel1)
                        .caption("Iniciado por")
                        .bounds(144, 40, 130, 20);
    RadioFinalizado = ui::add<ui::RadioButton>(*this, "RadioFinalizado")
                          .parent(*Panel1)
                          .caption("Finalizado por")
                          .bounds(280, 40, 130, 20);
    // Set here and not in FormShow, so a mode the user picks stays for the next Open.
    RadioConteudo->setChecked(true);
    B_Pesquisa = ui::add<ui::SpeedButton>(*this, "B_Pesquisa")
                     .parent(*Panel1)
                     .caption("&Pesquisar")
                     .bounds(264, 7, 100, 26)
                     .onClick(this, &TF_PesquisaGlobal::B_PesquisaClick);

    DBGrid1 = ui::add<ui::DBGrid>(*this, "DBGrid1")
                  .parent(*this)
                  .align(ui::Align::Client)
                  .readOnly()
                  .popupMenu(*PopupMenu1);
    DBGrid1->setDataSource(DataSource1_.get());
    DBGrid1->onTitleClick.bind(this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    DBGrid1->onDblClick.bind(this, &TF_PesquisaGlobal::DBGrid1DblClick);

    PanelBotoes = ui::add<ui::Panel>(*this, "PanelBotoes")
                      .parent(*this)
                      .align(ui::Align::Bottom)
                      .size(640, 36);
    B_OK = ui::add<ui::SpeedButton>(*this, "B_OK")
               .parent(*PanelBotoes)
               .bounds(8, 5, 90, 26)
               .caption("&OK")
               .bold()
               .onClick(this, &TF_PesquisaGlobal::B_OKClick);
    B_Cancela = ui::add<ui::SpeedButton>(*this, "B_Cancela")
                    .parent(*PanelBotoes)
                    .bounds(104, 5, 100, 26)
                    .caption("&Cancela")
                    .bold()
                    .onClick(this, &TF_PesquisaGlobal::B_CancelaClick);

    onShow.bind(this, &TF_PesquisaGlobal::FormShow);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::Open(data::Variant& Result) {
    // Emptied before the dialog shows, so the early returns below leave nothing of an earlier
    // call's row for GetResults.
    resultados_.clear();
    Result = data::Variant::null();
    setModalResult(ui::ModalResult::None);
    if (showModal() != ui::ModalResult::OK) return;
    if (!Query_->isActive() || Query_->isEmpty()) return;
    // Copied while the query still stands on the chosen row, so GetResults does not depend on the
    // query afterwards.
    for (int i = 0; i < Query_->fieldCount(); ++i) resultados_.push_back(Query_->field(i).value());
    Result = GetResults(ResultField);
}

data::Variant TF_PesquisaGlobal::GetResults(int Coluna) const {
    // Columns count from 1: with three kept, 1 to 3 map to indexes 0 to 2, while 0 and 4 give
    // null. After a cancelled Open the list is empty, so no number passes.
    if (Coluna < 1 || Coluna > static_cast<int>(resultados_.size())) return data::Variant::null();
    const data::Variant& valor = resultados_[static_cast<std::size_t>(Coluna - 1)];
    return valor.isEmpty() ? data::Variant::null() : valor;
}

void TF_PesquisaGlobal::FormShow(ui::Component*) {
    // Cleared before the search at the end reads it; a leftover word would filter the rows even
    // with the panel hidden.
    Word_Search->setText("");
    Panel1->setVisible(WordSearch);
    Pesquisar1->setEnabled(WordSearch);
    if (WordSearch) {
        setActiveControl(Word_Search);
    } else if (DBGrid1->canFocus()) {
        setActiveControl(DBGrid1);
    }
    B_PesquisaClick(this);
}

// Puts the wildcards into the bound value: " silva " becomes "SILVA%", "%SILVA" or "%SILVA%" by
// the mode. Just the word is put in upper case; how the column is compared is left to the caller's
// SQL.
void TF_PesquisaGlobal::B_PesquisaClick(ui::Component*) {
    ui::CursorScope ampulheta(ui::Cursor::HourGlass);
    const std::string palavra = base::asciiUpper(base::trimSpacesAndControls(Word_Search->text()));
    std::string valor;
    if (RadioIniciado->isChecked()) {
        valor = palavra + "%";
    } else if (RadioFinalizado->isChecked()) {
        valor = "%" + palavra;
    } else {
        valor = "%" + palavra + "%";
    }
    Query_->close();
    Query_->paramByName(kParametro).setAsString(valor);
    Query_->open();
}

void TF_PesquisaGlobal::B_OKClick(ui::Component*) {
    setModalResult(ui::ModalResult::OK);
}

void TF_PesquisaGlobal::B_CancelaClick(ui::Component*) {
    setModalResult(ui::ModalResult::Cancel);
}

// Clicks the button instead of setting the result here, so the mouse, the menu and the button
// share one path.
void TF_PesquisaGlobal::DBGrid1DblClick(ui::Component*) {
    B_OK->click();
}

void TF_PesquisaGlobal::Pesquisar1Click(ui::Component*) {
    B_Pesquisa->click();
}

void TF_PesquisaGlobal::OK1Click(ui::Component*) {
    B_OK->click();
}

void TF_PesquisaGlobal::Cancela1Click(ui::Component*) {
    B_Cancela->click();
}

void TF_PesquisaGlobal::Localizar1Click(ui::Component*) {
    B_Pesquisa->click();
    // The rows found are chosen from the grid (arrows, then Enter).
    if (DBGrid1->canFocus()) setActiveControl(DBGrid1);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::Component*, ui::DBGridColumn& column) {
    // Read before the SQL changes: closing the query rebuilds the grid's columns.
    const std::string campo = column.fieldName();
    const std::vector<std::string> anterior = Query_->sql().lines();
    // The parameter values go back with either text: a text that failed may have lost them.
    const data::Params valores = Query_->params();
    try {
        // Declared inside the try, so its scope ends before the catch block shows the message.
        ui::CursorScope ampulheta(ui::Cursor::HourGlass);
        Query_->sql().setText(Ordenada(Query_->sql().text(), campo));
        Query_->params().assignValues(valores);
        Query_->open();
    } catch (const std::exception&) {
        ui::messageDlg("Erro no filtro!", ui::MessageKind::Error, ui::Buttons::OK);
        // Text first, then values, then open. This open stands outside the try, so an error in it
        // leaves the handler.
        Query_->sql().setLines(anterior);
        Query_->params().assignValues(valores);
        Query_->open();
    }
}

}  // namespace C_PesquisaGlobal
