/*
 * Runs a list screen around one cached-updates query. Showing the form opens the filter criteria,
 * reads the user's rights and then opens the list; from there the query's open, post and delete
 * events keep recomputing which buttons and menu items are enabled. Menu items press their
 * buttons, so both take the same path. Filtering lends the saved criteria to a dialog and takes
 * them back only when confirmed, printing turns the first grid set into a previewed listing, and a
 * title click rewrites the query's ordering and opens it again. Descendants supply the SQL, the
 * grid and the row-opening handlers.
 */
#include "framework/bases/C_EntryGrid5.h"

#include "framework/NavegacaoEnter.h"
#include "framework/SqlFramework.h"
#include "framework/bases/OrdenacaoTitulo.h"
#include "framework/bases/Permissoes.h"
#include "framework/bases/U_Listagem5.h"
#include "framework/dialogs/C_FiltroGlobal2.h"
#include "framework/dialogs/U_Preview.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"

namespace C_EntryGrid5 {

TF_EntryGrid5::TF_EntryGrid5() {
    setPosition(ui::FormPosition::ScreenCenter);

    MainTable.setName("MainTable");
    MainTable.setDatabaseName("Data_Base");
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // These three hooks keep the buttons right without the descendant asking: opening the list,
    // posting a row or deleting one can each change whether there are rows, which is what
    // Ativa_Desativa_Botoes looks at.
    MainTable.afterOpen = [this](data::Dataset& d) { MainTableAfterOpen(d); };
    MainTable.afterPost = [this](data::Dataset& d) { MainTableAfterPost(d); };
    MainTable.afterDelete = [this](data::Dataset& d) { MainTableAfterDelete(d); };

    Q_Criterio_Filtro2.setName("Q_Criterio_Filtro2");
    Q_Criterio_Filtro2.setDatabaseName("Data_Base");
    Q_Criterio_Filtro2.sql().setText(SqlFramework::CriterioFiltroVazio);
    Q_Criterio_Filtro2.setCachedUpdates(true);
    // The three statements hold nothing but an SQL comment, so the criteria can be edited like any
    // cached-updates query while there is no table for them to be written to.
    Upd_Criterio.modifySql().setText("/* inserido para permitir alterar */");
    Upd_Criterio.insertSql().setText("/* inserido para permitir inserir */");
    Upd_Criterio.deleteSql().setText("/* inserido para permitir excluir */");
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);

    ToolBar1 = ui::add<ui::ToolBar>(*this, "ToolBar1")
                   .parent(*this)
                   .align(ui::Align::Top)
                   .color(ui::colors::White);
    auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        return ui::add<ui::SpeedButton>(*this, nome)
            .parent(*ToolBar1)
            .caption(legenda)
            .hint(dica)
            .size(70, 26);
    };
    // Unlike its neighbours, B_Novo gets no click handler here. Novo1 only presses this button, so
    // a descendant that binds B_Novo serves the menu item and its Insert shortcut as well.
    B_Novo = botao("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = botao("B_Altera", "&Altera", "Altera o registro corrente")
                   .onClick(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui = botao("B_Exclui", "&Exclui", "Exclui o registro corrente")
                   .onClick(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza = botao("B_Localiza", "&Localiza", "Localiza um registro")
                     .onClick(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Pesquisa_Principal =
        botao("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro").visible(false);
    B_Filtro = botao("B_Filtro", "&Filtro", "Filtra os dados")
                   .onClick(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print = botao("B_Print", "&Imprime", "Imprime relatório de conferência")
                  .onClick(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair = botao("B_Sair", "&Sair", "Fechar a janela").onClick(this, &TF_EntryGrid5::B_SairClick);

    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    auto item = [this](const char* nome, const char* legenda, const char* atalho) {
        return ui::add<ui::MenuItem>(*this, nome).in(*PopupMenu1).caption(legenda).shortCut(atalho);
    };
    Novo1 = item("Novo1", "&Novo", "Insert").onClick(this, &TF_EntryGrid5::Novo1Click);
    Altera1 = item("Altera1", "&Altera", "Alt+Enter").onClick(this, &TF_EntryGrid5::Altera1Click);
    Exclui1 = item("Exclui1", "&Exclui", "Ctrl+Del").onClick(this, &TF_EntryGrid5::Exclui1Click);
    Filtro1 = item("Filtro1", "&Filtro", "Ctrl+F").onClick(this, &TF_EntryGrid5::Filtro1Click);
    Imprime1 = item("Imprime1", "&Imprime", "Ctrl+P").onClick(this, &TF_EntryGrid5::Imprime1Click);
    Sair1 = item("Sair1", "&Sair", "Alt+F4").onClick(this, &TF_EntryGrid5::Sair1Click);
    setPopupMenu(PopupMenu1);

    siLang_F_EntryGrid5 = &create<ui::Translation>("siLang_F_EntryGrid5");
    auto& t = *siLang_F_EntryGrid5;
    t.addString("IDS_0", {"Listagem ", "Listado", "Report"});
    // Each caption list is in the order Portuguese, Spanish, English. A button and its menu twin
    // are given the same list in one loop, so a changed wording cannot make them differ.
    for (const char* c : {"B_Novo", "Novo1"}) t.addCaption(c, {"&Novo", "&Nuevo", "&New"});
    for (const char* c : {"B_Altera", "Altera1"}) t.addCaption(c, {"&Altera", "&Edita", "&Edit"});
    for (const char* c : {"B_Exclui", "Exclui1"}) t.addCaption(c, {"&Exclui", "&Borra", "&Delete"});
    t.addCaption("B_Localiza", {"&Localiza", "En&contra", "&Find"});
    for (const char* c : {"B_Filtro", "Filtro1"})
        t.addCaption(c, {"&Filtro", "&Filtro", "&Filter"});
    for (const char* c : {"B_Print", "Imprime1"})
        t.addCaption(c, {"&Imprime", "&Imprime", "&Print"});
    for (const char* c : {"B_Sair", "Sair1"}) t.addCaption(c, {"&Sair", "&Salir", "E&xit"});
    t.apply();

    onCreate.bind(this, &TF_EntryGrid5::FormCreate);
    onShow.bind(this, &TF_EntryGrid5::FormShow);
    onClose.bind(this, &TF_EntryGrid5::FormClose);
    onDestroy.bind(this, &TF_EntryGrid5::FormDestroy);
    onKeyPress.bind(this, &TF_EntryGrid5::FormKeyPress);
}

// The datasets are members: their events point into this form, so they are closed and unhooked
// before the members go.
TF_EntryGrid5::~TF_EntryGrid5() {
    MainTable.afterOpen = nullptr;
    MainTable.afterPost = nullptr;
    MainTable.afterDelete = nullptr;
}

const ui::ClassInfo& TF_EntryGrid5::classInfo() const {
    return bases::kinds::TF_EntryGrid5;
}

// Works from the rights and the list's present state, so it can be called at any moment and
// repeated freely. For an empty list and a user with every right, B_Novo ends enabled while the
// visible B_Altera, B_Print and B_Exclui end disabled.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    // A closed list counts as one without rows; isActive is tested first, so isEmpty is asked only
    // of an open dataset.
    const bool temLinhas = MainTable.isActive() && !MainTable.isEmpty();
    if (B_Altera->isVisible()) B_Altera->setEnabled(temLinhas);
    if (B_Print->isVisible()) B_Print->setEnabled(temLinhas);
    if (B_Exclui->isVisible()) B_Exclui->setEnabled(temLinhas && !NO_Delete);
    // The menu items copy the buttons' final state, so these lines must stay after the button
    // lines. A hidden button was skipped above, and its twin copies whatever state it had.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CopiaRegistros(data::Dataset& Target, data::Dataset& Source) {
    // Closing and reopening drops the rows appended to the target by an earlier copy, provided
    // they were never written to the database; without it each copy would add to the last one.
    Target.close();
    Target.open();
    Source.first();
    while (!Source.eof()) {
        Target.append();
        // The shorter field list sets the limit: with five source fields and three target fields,
        // only the first three are copied. Matching goes by position, so both datasets must list
        // their fields in the same order.
        for (int i = 0; i < Source.fieldCount() && i < Target.fieldCount(); ++i)
            Target.field(i).setValue(Source.field(i).value());
        Source.next();
        Target.post();
    }
}

void TF_EntryGrid5::FormCreate(ui::Component*) {}

void TF_EntryGrid5::FormShow(ui::Component*) {
    // The criteria must be open before the user can press B_Filtro, because B_FiltroClick reads
    // their rows straight away.
    Q_Criterio_Filtro2.open();
    ui::Application::current().processMessages();
    // The rights are read before MainTable opens because its afterOpen event already sets the
    // buttons. In the other order that first pass would use the initial false flags, which forbid
    // nothing.
    const framework::TPermissoes p = framework::LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::Component*, ui::CloseAction&) {
    Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::FormDestroy(ui::Component*) {
    // The list is closed when the form is destroyed, not in FormClose, which ends only the
    // criteria.
    MainTable.close();
}

void TF_EntryGrid5::FormKeyPress(ui::Component*, char32_t& Key) {
    framework::NavegacaoEnter(*this, Key, true);
}

void TF_EntryGrid5::MainTableAfterOpen(data::Dataset&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterPost(data::Dataset&) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterDelete(data::Dataset&) {
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::B_AlteraClick(ui::Component*) {}
void TF_EntryGrid5::B_ExcluiClick(ui::Component*) {}

void TF_EntryGrid5::B_LocalizaClick(ui::Component*) {
    ui::Control* focused = activeControl();
    setActiveControl(nullptr);
    // The exit handler that runs when the focus leaves may disable or hide the control, so the
    // focus goes back only if the control can still take it.
    if (focused != nullptr && focused->canFocus()) focused->setFocus();
}

void TF_EntryGrid5::B_FiltroClick(ui::Component*) {
    auto& dialogo = ui::createForm<C_FiltroGlobal2::TF_FiltroGlobal2>(*this, "F_FiltroGlobal2");
    F_FiltroGlobal2 = &dialogo;
    try {
        // The dialog works on its own copy of the criteria, which is why a cancelled filter needs
        // no undoing: Q_Criterio_Filtro2 is rewritten only when OK is set.
        CopiaRegistros(dialogo.Q_Criterio(), Q_Criterio_Filtro2);
        dialogo.Filtro(MainTable);
        if (dialogo.OK) CopiaRegistros(Q_Criterio_Filtro2, dialogo.Q_Criterio());
    } catch (...) {
        // The pointer is cleared before the dialog is destroyed, here and on the normal path, so
        // it is never left pointing at a freed form.
        F_FiltroGlobal2 = nullptr;
        destroyComponent(dialogo);
        throw;
    }
    F_FiltroGlobal2 = nullptr;
    destroyComponent(dialogo);
}

void TF_EntryGrid5::B_PrintClick(ui::Component*) {
    if (Grid == nullptr && cxGridTV == nullptr && cxGridBandTV == nullptr) return;
    // The listing is a local object and the preview works on its QuickRep, so it has to live until
    // Execute has returned and the preview is destroyed.
    U_Listagem5::TF_Listagem5 listagem;
    if (Grid != nullptr) {
        listagem.CriaRelatorio(*Grid);
    } else if (cxGridTV != nullptr) {
        listagem.CriaRelatorio(*cxGridTV);
    } else {
        listagem.CriaRelatorio(*cxGridBandTV);
    }
    listagem.setTitulo(siLang_F_EntryGrid5->text("IDS_0") + caption());
    ui::Application& app = ui::Application::current();
    // The application owns the preview, not this form, so it must be destroyed explicitly on both
    // paths; otherwise it would outlive the print request.
    auto& preview = ui::createForm<U_Preview::TF_Preview>(app, "F_Preview");
    try {
        preview.Execute(listagem.QuickRep);
    } catch (...) {
        app.destroyComponent(preview);
        throw;
    }
    app.destroyComponent(preview);
}

void TF_EntryGrid5::B_SairClick(ui::Component*) {
    close();
}
// The menu handlers press the button instead of calling its handler, so whatever a descendant
// bound to the button runs for the menu too.
void TF_EntryGrid5::Novo1Click(ui::Component*) {
    B_Novo->click();
}
void TF_EntryGrid5::Altera1Click(ui::Component*) {
    B_Altera->click();
}
void TF_EntryGrid5::Exclui1Click(ui::Component*) {
    B_Exclui->click();
}
void TF_EntryGrid5::Filtro1Click(ui::Component*) {
    B_Filtro->click();
}
void TF_EntryGrid5::Imprime1Click(ui::Component*) {
    B_Print->click();
}
void TF_EntryGrid5::Sair1Click(ui::Component*) {
    B_Sair->click();
}

void TF_EntryGrid5::CliqueTitulo(ui::DBGridColumn& Column) {
    framework::OrdenaPorTitulo(Column, MarcadoresSQL::RegraWhere::AcrescentaSeAusente);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::GridTableView& View, ui::GridColumn&) {
    // The view's focused column decides, and the column passed in is ignored. With no focused
    // column, or a dataset that is not a query, the SQL stays untouched.
    ui::GridColumn* coluna = View.focusedColumn();
    auto* query = dynamic_cast<data::Query*>(View.dataset());
    if (coluna == nullptr || query == nullptr) return;
    ui::CursorScope hourglass(ui::Cursor::HourGlass);
    // The direction comes from how the column is sorted now, so repeated clicks alternate:
    // ascending gives DESC, while descending or unsorted gives ASC.
    const bool descendente = coluna->sortOrder() == ui::SortOrder::Ascending;
    MarcadoresSQL::OrdenaPorCampo(query->sql(), coluna->fieldName(),
                                  MarcadoresSQL::RegraWhere::AcrescentaSeAusente);
    data::SqlText& sql = query->sql();
    // The direction is added to the end of the last SQL line, so this relies on OrdenaPorCampo
    // leaving the sort field there. A last line ending in NOME then ends in NOME DESC.
    sql.setLine(sql.count() - 1, sql.line(sql.count() - 1) + (descendente ? " DESC" : " ASC"));
    query->open();
}

}  // namespace C_EntryGrid5
