/*
 * Runs a modal window that inserts, changes or shows one record of a query the caller passes in,
 * and deletes a record without opening the window. Each entry call stores the query in MainTable,
 * which the later operations and handlers use, so none of those may run before it. Saving and
 * deleting post to the query's cached updates, apply them in a transaction, let OnCommit take
 * part, and clear the cache only after the commit. Abertura tells Grava and FormClose how the
 * window was opened, while SavedObjects remembers what a read-only showing switched off.
 */
#include "framework/bases/C_DetailGrid5.h"

#include "framework/NavegacaoEnter.h"
#include "framework/U_QUARN.h"
#include "framework/bases/OrdenacaoTitulo.h"
#include "framework/bases/Permissoes.h"
#include "platform/data/Database.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Interaction.h"

namespace C_DetailGrid5 {

TF_DetailGrid5::TF_DetailGrid5() {
    setCaption("TF_DetailGrid5");
    setBorderStyle(ui::BorderStyle::Single);
    setKeyPreview(true);
    setPosition(ui::FormPosition::ScreenCenter);

    ToolBar1 = ui::add<ui::ToolBar>(*this, "ToolBar1")
                   .parent(*this)
                   .align(ui::Align::Top)
                   .color(ui::colors::White);
    // The buttons stand in a row from the left, as the platform's tool bar places them.
    ToolBar1->setHeight(30);
    B_Novo = ui::add<ui::SpeedButton>(*this, "B_Novo")
                 .parent(*ToolBar1)
                 .caption("&Novo")
                 .hint("Gravar e inserir um registro")
                 .bounds(1, 2, 70, 26)
                 .onClick(this, &TF_DetailGrid5::B_NovoClick);
    B_Grava = ui::add<ui::SpeedButton>(*this, "B_Grava")
                  .parent(*ToolBar1)
                  .caption("&Grava")
                  .hint("Gravar e fechar a tela")
                  .bounds(71, 2, 70, 26)
                  .onClick(this, &TF_DetailGrid5::B_GravaClick);
    B_Sair = ui::add<ui::SpeedButton>(*this, "B_Sair")
                 .parent(*ToolBar1)
                 .caption("&Sair")
                 .hint("Fechar a janela")
                 .bounds(141, 2, 70, 26)
                 .onClick(this, &TF_DetailGrid5::B_SairClick);

    // The menu gives the buttons their keyboard shortcuts; its handlers click the buttons, so the
    // work stays in one place.
    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Novo1 = ui::add<ui::MenuItem>(*this, "Novo1")
                .in(*PopupMenu1)
                .caption("&Novo")
                .shortCut("Insert")
                .onClick(this, &TF_DetailGrid5::Novo1Click);
    Grava1 = ui::add<ui::MenuItem>(*this, "Grava1")
                 .in(*PopupMenu1)
                 .caption("&Grava")
                 .shortCut("Ctrl+S")
                 .onClick(this, &TF_DetailGrid5::Grava1Click);
    Sair1 = ui::add<ui::MenuItem>(*this, "Sair1")
                .in(*PopupMenu1)
                .caption("&Sair")
                .shortCut("Esc")
                .onClick(this, &TF_DetailGrid5::Sair1Click);
    setPopupMenu(PopupMenu1);

    // Descendants bind these to their own grids.
    PopupMenu2 = ui::add<ui::PopupMenu>(*this, "PopupMenu2");
    Adiciona1 = ui::add<ui::MenuItem>(*this, "Adiciona1")
                    .in(*PopupMenu2)
                    .caption("&Adiciona")
                    .shortCut("Insert");
    Modifica1 = ui::add<ui::MenuItem>(*this, "Modifica1")
                    .in(*PopupMenu2)
                    .caption("&Modifica")
                    .shortCut("Enter");
    Exclui1 = ui::add<ui::MenuItem>(*this, "Exclui1")
                  .in(*PopupMenu2)
                  .caption("&Exclui")
                  .shortCut("Ctrl+Del");

    // The question texts are fetched by key later: IDS_0 when a record is to be deleted, IDS_1
    // when the window closes with unsaved changes.
    siLang_F_DetailGrid5 = &create<ui::Translation>("siLang_F_DetailGrid5");
    auto& t = *siLang_F_DetailGrid5;
    t.addString("IDS_0",
                {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    t.addString("IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                          "Do you save record?"});
    for (const char* c : {"B_Novo", "Novo1"}) t.addCaption(c, {"&Novo", "&Nuevo", "&New"});
    for (const char* c : {"B_Sair", "Sair1"}) t.addCaption(c, {"&Sair", "&Salir", "E&xit"});
    t.addCaption("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
    t.addCaption("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    t.apply();

    onCreate.bind(this, &TF_DetailGrid5::FormCreate);
    onShow.bind(this, &TF_DetailGrid5::FormShow);
    onActivate.bind(this, &TF_DetailGrid5::FormActivate);
    onClose.bind(this, &TF_DetailGrid5::FormClose);
    onKeyPress.bind(this, &TF_DetailGrid5::FormKeyPress);
}

const ui::ClassInfo& TF_DetailGrid5::classInfo() const {
    return bases::kinds::TF_DetailGrid5;
}

// ---- Rights and read-only mode ----

void TF_DetailGrid5::LePermissoesDoUsuario() {
    const framework::TPermissoes p = framework::LePermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

// Undoes what FormActivate recorded. Entry 0 stands for the form itself and carries only its
// onShow handler; the class name of the others selects which property goes back. With nothing
// recorded the loop does nothing. It also clears SaveObjectsNow, so a caller that wants a
// read-only showing must set the flag after this call.
void TF_DetailGrid5::RestauraObjetos() {
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject& s = SavedObjects[static_cast<std::size_t>(i)];
        if (i == 0) {
            onShow.set(s.OnShow);
        } else if (s.SavedClass == "TSpeedButton") {
            static_cast<ui::Control*>(s.SavedObject)->setEnabled(s.Enabled);
        } else if (s.SavedClass == "TMenuItem") {
            static_cast<ui::MenuItem*>(s.SavedObject)->setEnabled(s.Enabled);
        } else if (s.SavedClass == "TDBGrid") {
            static_cast<ui::Control*>(s.SavedObject)->setReadOnly(s.ReadOnly);
        }
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormActivate(ui::Component*) {
    // The flag is cleared at the end, so a second activation does not record the already disabled
    // states as the original ones.
    if (!SaveObjectsNow) return;
    SavedObjects.clear();
    // The form must be the first entry, as RestauraObjetos recognises it by index 0; its handler
    // is copied before being cleared.
    SavedObjects.push_back(TSavedObject{this, "", false, false, onShow.handler()});
    onShow.clear();
    SavedObjectsCount = 1;
    // Exact class names: other button kinds and the grid pack's grids are left as they are.
    for (std::size_t i = 0; i < componentCount(); ++i) {
        ui::Component& c = component(i);
        TSavedObject s;
        s.SavedObject = &c;
        // B_Sair, and Sair1 below, stay enabled so that the user can still leave the window.
        if (c.isClass("TSpeedButton") && &c != B_Sair) {
            auto& button = static_cast<ui::Control&>(c);
            s.SavedClass = "TSpeedButton";
            s.Enabled = button.isEnabled();
            button.setEnabled(false);
        } else if (c.isClass("TMenuItem") && &c != Sair1) {
            auto& item = static_cast<ui::MenuItem&>(c);
            s.SavedClass = "TMenuItem";
            s.Enabled = item.isEnabled();
            item.setEnabled(false);
        } else if (c.isClass("TDBGrid")) {
            auto& grid = static_cast<ui::Control&>(c);
            s.SavedClass = "TDBGrid";
            s.ReadOnly = grid.isReadOnly();
            grid.setReadOnly(true);
        } else {
            // Components that were not changed are not recorded, so there is nothing to put back
            // for them.
            continue;
        }
        SavedObjects.push_back(std::move(s));
        ++SavedObjectsCount;
    }
    SaveObjectsNow = false;
}

// ---- Protocol calls ----

void TF_DetailGrid5::MostraComo(TAbertura abertura) {
    // Resets Abertura through its destructor, so the opening mode is forgotten even when showModal
    // throws and cannot leak into a later operation.
    struct Esquece {
        TAbertura& a;
        ~Esquece() { a = TAbertura::Nenhuma; }
    } esquece{Abertura};
    Abertura = abertura;
    showModal();
}

// Called after the window has closed: FormClose asks nothing about an unchanged record, which can
// leave the query in edit or insert state.
void TF_DetailGrid5::CancelaEdicaoPendente() {
    if (MainTable->state() == data::DatasetState::Edit ||
        MainTable->state() == data::DatasetState::Insert)
        MainTable->cancel();
}

void TF_DetailGrid5::NovoRegistro(data::Query& MTable) {
    MainTable = &MTable;
    LePermissoesDoUsuario();
    // The right is checked before Novo puts the query into insert state.
    if (NO_Insert) framework::RecusaSemPermissao("Usuário sem permissão para incluir registros.");
    RestauraObjetos();
    Novo();
    MostraComo(TAbertura::Inclusao);
    CancelaEdicaoPendente();
}

void TF_DetailGrid5::AlteraRegistro(data::Query& MTable) {
    MainTable = &MTable;
    LePermissoesDoUsuario();
    // The states recorded by an earlier read-only showing go back before this showing records
    // them again; otherwise the next new record would start with disabled buttons.
    RestauraObjetos();
    // Must follow RestauraObjetos, which clears this flag. Without the update right the window
    // still opens, and FormActivate makes it read-only.
    SaveObjectsNow = NO_Update;
    Altera();
    MostraComo(TAbertura::Alteracao);
    CancelaEdicaoPendente();
}

void TF_DetailGrid5::ConsultaRegistro(data::Query& MTable) {
    MainTable = &MTable;
    // Keeps the four states in locals, apart from SavedObjects, and gives them back both on return
    // and on an exception, so a button that was already disabled stays so.
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled();
    const bool novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    auto devolve = [&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    };
    try {
        MostraComo(TAbertura::Consulta);
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
}

void TF_DetailGrid5::ExcluiRegistro(data::Query& MTable, bool Pergunta, int& Retorno) {
    // Without a question, Retorno is an input and must already hold Yes, so a caller can ask once
    // and delete several records. With a question, it returns the user's answer.
    if (!Pergunta && Retorno != ui::toInt(ui::ModalResult::Yes)) return;
    MainTable = &MTable;
    LePermissoesDoUsuario();
    if (NO_Delete) framework::RecusaSemPermissao("Usuário sem permissão para excluir registros.");
    if (Pergunta) {
        Retorno = ui::toInt(ui::messageDlg(siLang_F_DetailGrid5->text("IDS_0"),
                                           ui::MessageKind::Confirmation, ui::Buttons::YesNo));
    }
    if (Retorno != ui::toInt(ui::ModalResult::Yes)) return;
    data::Database& db = MainTable->database();
    // A transaction that is already open is joined, and the commit or rollback below then ends
    // that one.
    if (!db.inTransaction()) db.startTransaction();
    try {
        MainTable->remove();
        MainTable->applyUpdates();
        // Runs inside the transaction, so an exception from it undoes the deletion too. The
        // argument is 1 for a deletion and 0 for a save.
        if (OnCommit) OnCommit(1);
        // Asked again because the OnCommit handler may itself have ended the transaction.
        if (db.inTransaction()) db.commit();
    } catch (...) {
        if (db.inTransaction()) db.rollback();
        Cancela();
        throw;
    }
    // The cached changes are given up only after the database has committed them; on failure
    // Cancela has discarded them instead.
    MainTable->commitUpdates();
}

// ---- Operations ----

void TF_DetailGrid5::Grava() {
    // Rights are read again at the moment of saving, since they may have changed while the window
    // was open.
    if (Abertura == TAbertura::Alteracao) {
        LePermissoesDoUsuario();
        if (NO_Update)
            framework::RecusaSemPermissao("Usuário sem permissão para alterar registros.");
    }
    data::Database& db = MainTable->database();
    if (!db.inTransaction()) db.startTransaction();
    try {
        MainTable->post();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(0);
        if (db.inTransaction()) db.commit();
    } catch (...) {
        if (db.inTransaction()) db.rollback();
        // Puts the record back into edit state so the user can correct it; the rethrow keeps
        // B_GravaClick from closing and B_NovoClick from starting a new record.
        Altera();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Novo() {
    MainTable->insert();
}

void TF_DetailGrid5::Altera() {
    MainTable->edit();
}

void TF_DetailGrid5::Cancela() {
    MainTable->cancelUpdates();
}

// Makes the focused control finish its edit before a save or a check for changes, since clicking a
// speed button or using a shortcut need not move the focus. For a TDBEdit the exit handler is
// detached, the focus dropped, and the handler then called directly, so it runs once and its
// exception reaches the caller and stops the save. Both ways out attach the handler again and
// return the focus.
void TF_DetailGrid5::ExecutaOnExit() {
    ui::Control* focused = activeControl();
    if (focused == nullptr) return;
    if (!focused->inheritsFrom("TDBEdit")) {
        setActiveControl(nullptr);
        if (focused->canFocus()) focused->setFocus();
        return;
    }
    // Copied before the clear, as this copy is both what gets called and what is put back.
    ui::NotifyEvent::Handler exitHandler = focused->onExit.handler();
    focused->onExit.clear();
    try {
        setActiveControl(nullptr);
        if (exitHandler) exitHandler(focused);
    } catch (...) {
        focused->onExit.set(exitHandler);
        if (focused->canFocus()) focused->setFocus();
        throw;
    }
    focused->onExit.set(exitHandler);
    if (focused->canFocus()) focused->setFocus();
}

// ---- Handlers ----

void TF_DetailGrid5::B_NovoClick(ui::Component* Sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    // Repeats the show handler so the new record starts like a freshly opened window, with
    // FormShow putting the focus on the first field. The test is needed because a read-only
    // showing clears the handler.
    if (onShow) onShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(ui::Component*) {
    ExecutaOnExit();
    // If saving throws, close is not reached and the window stays open. After a successful save
    // FormClose finds nothing pending and asks nothing.
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick(ui::Component*) {
    close();
}
void TF_DetailGrid5::Novo1Click(ui::Component*) {
    B_Novo->click();
}
void TF_DetailGrid5::Grava1Click(ui::Component*) {
    B_Grava->click();
}
void TF_DetailGrid5::Sair1Click(ui::Component*) {
    B_Sair->click();
}

void TF_DetailGrid5::FormCreate(ui::Component*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    // Remembers the control that is active at creation as the place where each showing begins.
    FirstTabField = activeControl();
}

void TF_DetailGrid5::FormShow(ui::Component*) {
    if (FirstTabField != nullptr && FirstTabField->canFocus()) FirstTabField->setFocus();
}

void TF_DetailGrid5::FormClose(ui::Component*, ui::CloseAction& Action) {
    if (MainTable == nullptr || !MainTable->isActive()) return;
    // Without the update right there is nothing to offer to save, except for a new record, where
    // Grava does not ask for that right.
    if (NO_Update && Abertura != TAbertura::Inclusao) return;
    if (MainTable->state() == data::DatasetState::Edit ||
        MainTable->state() == data::DatasetState::Insert)
        ExecutaOnExit();
    if (!MainTable->cachedUpdates()) return;
    // The first test sees changes already posted to the cache, the second those of the current row
    // that are not yet posted; only when both find nothing does the window close without a
    // question.
    if (!MainTable->updatesPending() && !U_QUARN::RegistroAlterado(MainTable)) return;
    const ui::ModalResult answer =
        ui::messageDlg(siLang_F_DetailGrid5->text("IDS_1"), ui::MessageKind::Confirmation,
                       ui::Buttons::YesNoCancel);
    if (answer == ui::ModalResult::Cancel) {
        // Cancel keeps the window open with the edit untouched, while No discards the cached
        // updates and lets it close.
        Action = ui::CloseAction::None;
    } else if (answer == ui::ModalResult::Yes) {
        Grava();
    } else {
        Cancela();
    }
}

void TF_DetailGrid5::FormKeyPress(ui::Component*, char32_t& Key) {
    framework::NavegacaoEnter(*this, Key, false);
}

void TF_DetailGrid5::CliqueTitulo(ui::DBGridColumn& Column) {
    framework::OrdenaPorTitulo(Column, MarcadoresSQL::RegraWhere::AcrescentaSemOrderBy);
}

}  // namespace C_DetailGrid5
