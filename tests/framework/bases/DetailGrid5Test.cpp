// The record-edit base as a list uses it: new, change, view and delete of the list's current row,
// saved in one transaction with the commit hook, the close question, read-only mode and rights.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/bases/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Builder.h"
#include "platform/ui/DataControls.h"
#include "tests/framework/bases/BasesFixture.h"

namespace {

using ui::MessageKind;
using ui::ModalResult;

// A record-edit screen over the order row: two edits, a grid and the observation the commit
// hook writes.
class TF_TestePedido : public C_DetailGrid5::TF_DetailGrid5 {
  public:
    // The controls are bound to DS while it still has no dataset. SetUp points DS at the list
    // afterwards, and the edits and the grid then follow the list's current row.
    TF_TestePedido() {
        setCaption("Pedido de teste");
        E_Cliente = ui::add<ui::DBEdit>(*this, "E_Cliente")
                        .parent(*this)
                        .tabStop(true)
                        .with([this](ui::DBEdit& e) {
                            e.setDataSource(&DS);
                            e.setDataField("CLIENTE");
                        });
        E_Valor = ui::add<ui::DBEdit>(*this, "E_Valor")
                      .parent(*this)
                      .tabStop(true)
                      .with([this](ui::DBEdit& e) {
                          e.setDataSource(&DS);
                          e.setDataField("VALOR");
                      });
        G_Itens = ui::add<ui::DBGrid>(*this, "G_Itens")
                      .parent(*this)
                      .tabStop(true)
                      .with([this](ui::DBGrid& g) { g.setDataSource(&DS); });
        G_Itens->onTitleClick.set([this](ui::Component*, ui::DBGridColumn& c) { CliqueTitulo(c); });
        // The count goes up before the value is judged, so a refused exit counts as well. The
        // exception is how the handler refuses: it has to stop whatever took the focus away, such
        // as a save in progress.
        E_Cliente->onExit.set([this](ui::Component*) {
            ++saidasCliente;
            if (E_Cliente->text() == "Recusado") throw std::runtime_error("Cliente recusado");
        });
        // Another button kind: read-only mode leaves it alone.
        B_Outro = ui::add<ui::Kind<ui::SpeedButton, ui::kinds::TToolButton>>(*this, "B_Outro")
                      .parent(*ToolBar1);
        // The tests type into E_Cliente without focusing it first, and the Enter test counts its
        // first step from here.
        setActiveControl(E_Cliente);
    }

    // Counts the runs of the show handler after the base has done its part. The base runs it again
    // when B_Novo starts another row, so the count can be higher than the number of times the form
    // was opened.
    void FormShow(ui::Component* Sender) override {
        TF_DetailGrid5::FormShow(Sender);
        ++mostras;
    }

    data::DataSource DS;
    ui::DBEdit* E_Cliente = nullptr;
    ui::DBEdit* E_Valor = nullptr;
    ui::DBGrid* G_Itens = nullptr;
    ui::SpeedButton* B_Outro = nullptr;
    int saidasCliente = 0;
    int mostras = 0;
};

class DetailGrid5 : public bases::testing::BasesTest {
  protected:
    // The fixture's SetUp has to come first because it opens the list and registers the
    // connection. The form is kept by pointer so that the scripts passed to expectModal can reach
    // its controls while a modal call is still running.
    void SetUp() override {
        BasesTest::SetUp();
        form = &ui::createForm<TF_TestePedido>(app, "F_TestePedido");
        form->DS.setDataset(&list);
    }

    // The commit hook of the screens: writes the observation of the saved row on Data_Base.
    void hookWritesObservation(bool thenFail) {
        // Takes thenFail by value because the hook runs long after this helper has returned.
        // Operation 0 is a save and any other value is treated as a delete. The query names the
        // list's own database, so its row belongs to the same transaction as the order.
        form->OnCommit = [this, thenFail](int operacao) {
            data::Query q;
            q.setDatabaseName("Data_Base");
            q.sql().setText("INSERT INTO QUARN_VEN.BT_OBS (ID, TEXTO) VALUES (:ID, :TEXTO)");
            q.paramByName("ID").setValue(list.fieldByName("ID").value());
            q.paramByName("TEXTO").setValue(data::Variant(operacao == 0 ? "gravado" : "excluido"));
            q.execSql();
            // Thrown after the observation has been executed, so there is a written row for the
            // rollback to undo. Throwing earlier would let the tests pass without any rollback of
            // the hook's work.
            if (thenFail) throw std::runtime_error("Falha ao gravar as observações");
        };
    }

    TF_TestePedido* form = nullptr;
};

// The script is registered before NovoRegistro because that call does not return until the modal
// form closes. The new row gets ID 4: lastId starts at 3 and the list's insert handler raises it
// before use.
TEST_F(DetailGrid5, NewRowTypedAndSavedCommitsRowAndHookTogether) {
    hookWritesObservation(false);
    user.expectModal("F_TestePedido", [&](ui::Form&) {
        EXPECT_TRUE(form->E_Cliente->isFocused());
        user.type(*form->E_Cliente, "Frigorífico Sul");
        user.click(*form->B_Grava);
    });
    form->NovoRegistro(list);

    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(committedCliente(4), "Frigorífico Sul");
    EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS", "WHERE ID = 4 AND TEXTO = 'gravado'"), 1);
    EXPECT_FALSE(list.updatesPending());
    EXPECT_EQ(list.state(), data::DatasetState::Browse);
    // The edit's exit handler ran once, although both the save and the close take the focus off.
    EXPECT_EQ(form->saidasCliente, 1);
}

// Follows one typed row through two saves in the same showing. The first save fails in the hook
// after both rows were written, the second succeeds, and the user types nothing in between.
TEST_F(DetailGrid5, FailingHookRollsBackAndKeepsTheTypedRowForAnotherTry) {
    hookWritesObservation(true);
    user.expectModal("F_TestePedido", [&](ui::Form&) {
        user.type(*form->E_Cliente, "Abatedouro Norte");
        user.expectMessage(MessageKind::Error, "Falha ao gravar as observações");
        user.click(*form->B_Grava);
        // The save went back to editing the same row with the typed value; nothing stayed written.
        EXPECT_TRUE(form->isModal());
        // The new row comes back in Edit and not in Insert, yet the table has no row 4 at this
        // point. The second save must therefore still insert it, which the committed name after
        // the close confirms.
        EXPECT_EQ(list.state(), data::DatasetState::Edit);
        EXPECT_EQ(list.fieldByName("CLIENTE").asString(), "Abatedouro Norte");
        EXPECT_FALSE(database.inTransaction());
        EXPECT_EQ(committedCount("QUARN_VEN.BT_PEDIDO", "WHERE ID = 4"), 0);
        EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS"), 0);

        // Swapping the hook while the form is open lets the retry go through. The total of one
        // observation at the end shows that the first attempt left none behind.
        hookWritesObservation(false);
        user.click(*form->B_Grava);
    });
    form->NovoRegistro(list);

    EXPECT_EQ(committedCliente(4), "Abatedouro Norte");
    EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS"), 1);
}

TEST_F(DetailGrid5, SaveCommitsTheCallersOpenTransactionAndAFailureRollsItBack) {
    // Opens the transaction and leaves it open, so Grava is entered with uncommitted work of its
    // caller on the same connection. The row's ID tells the two halves of the test apart: 2 for
    // the commit and 3 for the rollback.
    auto callerWrites = [&](int id) {
        database.startTransaction();
        data::Query q;
        q.setDatabaseName("Data_Base");
        q.sql().setText("INSERT INTO QUARN_VEN.BT_OBS (ID, TEXTO) VALUES (:ID, 'do chamador')");
        q.paramByName("ID").setValue(data::Variant(id));
        q.execSql();
    };

    callerWrites(2);
    list.locate("ID", data::Variant(2));
    list.edit();
    list.fieldByName("CLIENTE").setAsString("Abel Filho");
    // Grava is called here without NovoRegistro or AlteraRegistro, so the test itself has to say
    // which dataset is saved.
    form->MainTable = &list;
    form->Grava();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(committedCliente(2), "Abel Filho");
    EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS", "WHERE ID = 2"), 1);

    // A row that cannot be written (a duplicate key) takes the caller's writes down with it.
    callerWrites(3);
    // The insert handler first gives the row ID 4, and the test overwrites it with 1, the key of
    // Carla's row. The primary key then refuses the insert, and observation 3 disappears with it,
    // while the refused row stays in Edit with its ID of 1.
    list.insert();
    list.fieldByName("ID").setAsInteger(1);
    EXPECT_ANY_THROW(form->Grava());
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS", "WHERE ID = 3"), 0);
    EXPECT_EQ(list.state(), data::DatasetState::Edit);
    EXPECT_EQ(list.fieldByName("ID").asInteger(), 1);
}

// An exit handler that throws during the save must stop it before anything is posted, so the list
// is still in Insert and the form still open with the focus on the refused edit.
TEST_F(DetailGrid5, ARefusingExitHandlerStopsTheSaveAndStaysBound) {
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        user.type(*form->E_Cliente, "Recusado");
        user.expectMessage(MessageKind::Error, "Cliente recusado");
        user.click(*form->B_Grava);
        EXPECT_TRUE(f.isModal());
        EXPECT_TRUE(form->E_Cliente->isFocused());
        EXPECT_EQ(list.state(), data::DatasetState::Insert);
        // The handler is back in place: the next exit runs it again. (The focus came back with the
        // text selected, so typing replaces it.)
        user.type(*form->E_Cliente, "Aceito");
        user.click(*form->B_Grava);
    });
    form->NovoRegistro(list);
    // Two exits in all: the refused "Recusado" and the accepted "Aceito". The close after the good
    // save adds none, so the handler does not run twice for one departure.
    EXPECT_EQ(form->saidasCliente, 2);
    EXPECT_EQ(committedCliente(4), "Aceito");
}

// Runs four deletes of row 2, varying who decides and whether the hook fails. A case that does not
// delete must leave the table, the list and the observations as they were.
TEST_F(DetailGrid5, DeleteAsksThenDeletesWithHookOrGivesTheRowBack) {
    struct Case {
        const char* id;
        bool pergunta;
        ModalResult answer;  // the user's answer when asked
        bool hookFails;
        bool deleted;
    };
    const Case cases[] = {
        // clang-format off
      {"delete-1 answer No", true, ModalResult::No, false, false},
      {"delete-2 answer Yes", true, ModalResult::Yes, false, true},
      {"delete-3 hook fails", true, ModalResult::Yes, true, false},
      {"delete-4 caller decided", false, ModalResult::Yes, false, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Reopening reads the table again. A case that deleted row 2 put it back through the host
        // connection, and the list does not hold that row until it is read anew.
        list.close();
        list.open();
        list.locate("ID", data::Variant(2));
        const auto before = committedCount("QUARN_VEN.BT_PEDIDO");
        hookWritesObservation(c.hookFails);
        if (c.pergunta)
            user.expectMessage(MessageKind::Confirmation, "Deseja excluir registro?", c.answer);
        // retorno carries the answer in both directions. When the user is asked it starts at 0 and
        // must come back as the answer; when the caller has already decided it goes in as Yes and
        // must come back unchanged.
        int retorno = c.pergunta ? 0 : ui::toInt(c.answer);
        if (c.hookFails) {
            // Called directly and not through the scripted user, so the hook's exception reaches
            // the test itself instead of ending in an error message as it does after a button
            // click.
            EXPECT_THROW(form->ExcluiRegistro(list, c.pergunta, retorno), std::runtime_error);
        } else {
            form->ExcluiRegistro(list, c.pergunta, retorno);
        }
        EXPECT_EQ(retorno, ui::toInt(c.answer));
        EXPECT_FALSE(database.inTransaction());
        EXPECT_EQ(committedCount("QUARN_VEN.BT_PEDIDO"), before - (c.deleted ? 1 : 0));
        // locate returns whether the row was found. After a No or a failed hook the row must be
        // back in the list and not just in the table, with no cached delete left for a later save
        // to apply.
        EXPECT_EQ(list.locate("ID", data::Variant(2)), !c.deleted);
        EXPECT_FALSE(list.updatesPending());
        if (c.deleted) {
            EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS", "WHERE TEXTO = 'excluido'"), 1);
            // Puts back what the case removed, so the next one again starts with three orders and
            // no observations. In delete-2 the count goes from 3 to 2 and returns to 3, which
            // delete-4 then uses as its own starting point.
            host->execute("INSERT INTO QUARN_VEN.BT_PEDIDO (ID, CLIENTE) VALUES (2, 'Abel')");
            host->execute("DELETE FROM QUARN_VEN.BT_OBS");
        } else {
            EXPECT_EQ(committedCount("QUARN_VEN.BT_OBS"), 0);
        }
    }
}

// A new row counts as changed from the start, since the insert handler has already filled ID and
// VALOR. Closing must therefore ask even though the user typed nothing in the first showing.
TEST_F(DetailGrid5, CloseAsksToSaveANewRowEvenWithOnlyDefaults) {
    // Cancel keeps the form open, No discards the row.
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::Cancel);
        user.press(f, ui::Key::Escape);
        EXPECT_TRUE(f.isModal());
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::No);
        user.press(f, ui::Key::Escape);
    });
    form->NovoRegistro(list);
    // The three seeded rows remain and nothing is pending, so No removed the new row from the
    // list's cache as well as from the screen.
    EXPECT_EQ(list.recordCount(), 3);
    EXPECT_FALSE(list.updatesPending());

    // Yes saves the typed row.
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        user.type(*form->E_Cliente, "Casa de Carnes");
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::Yes);
        user.close(f);
    });
    form->NovoRegistro(list);
    // The discarded row had already used ID 4 and lastId does not go back, so this second new row
    // is number 5.
    EXPECT_EQ(committedCliente(5), "Casa de Carnes");
}

// Here the form is opened on an existing row, so unlike a new record there is nothing to ask about
// until a field changes. The list must return to Browse without a pending update for the untouched
// row.
TEST_F(DetailGrid5, ChangingAndClosingWithoutChangesAsksNothing) {
    list.locate("ID", data::Variant(1));
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        EXPECT_EQ(form->E_Cliente->text(), "Carla");
        user.press(f, ui::Key::Escape);
    });
    form->AlteraRegistro(list);
    EXPECT_EQ(list.state(), data::DatasetState::Browse);
    EXPECT_FALSE(list.updatesPending());
}

TEST_F(DetailGrid5, ReadOnlyShowingDisablesEditingAndTheNextCallsGiveItBack) {
    form->Adiciona1->setEnabled(false);  // a design state that must survive the round trip
    // Without the update right AlteraRegistro still opens the form, but in read-only mode. The
    // insert right is kept so that NovoRegistro can be tried afterwards on the same form.
    rights(0, 1, 0);
    list.locate("ID", data::Variant(1));
    auto readOnlyShowing = [&] {
        user.expectModal("F_TestePedido", [&](ui::Form& f) {
            EXPECT_FALSE(form->B_Novo->isEnabled());
            EXPECT_FALSE(form->B_Grava->isEnabled());
            EXPECT_TRUE(form->B_Sair->isEnabled());
            EXPECT_FALSE(form->Novo1->isEnabled());
            EXPECT_FALSE(form->Grava1->isEnabled());
            EXPECT_FALSE(form->Modifica1->isEnabled());
            EXPECT_TRUE(form->Sair1->isEnabled());
            EXPECT_TRUE(form->G_Itens->isReadOnly());
            EXPECT_TRUE(form->B_Outro->isEnabled());
            // A descendant's direct save of the existing row is refused too.
            user.expectMessage(MessageKind::Warning,
                               "Usuário sem permissão para alterar registros.");
            // The refusal shows its warning and then ends the call by aborting, which act reports
            // as an outcome. The disabled buttons are therefore not the sole barrier: code that
            // calls Grava directly meets the same check.
            EXPECT_EQ(user.act(&f, [&] { form->Grava(); }), ui::DispatchOutcome::Aborted);
            // Typing is still possible in the edits; closing asks nothing and drops it.
            user.type(*form->E_Cliente, "X");
            user.press(f, ui::Key::Escape);
        });
        form->AlteraRegistro(list);
    };
    // The second showing starts after the first has disabled the controls once. If it recorded
    // those disabled states as the design, the later checks for an enabled B_Novo and B_Grava
    // would fail.
    readOnlyShowing();
    readOnlyShowing();
    EXPECT_EQ(committedCliente(1), "Carla");
    EXPECT_EQ(list.fieldByName("CLIENTE").asString(), "Carla");

    // The next new record starts with every control as designed; under NO_Update the new row is
    // still asked about on close.
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        EXPECT_TRUE(form->B_Novo->isEnabled());
        EXPECT_TRUE(form->B_Grava->isEnabled());
        EXPECT_TRUE(form->Novo1->isEnabled());
        EXPECT_TRUE(form->Grava1->isEnabled());
        EXPECT_TRUE(form->Modifica1->isEnabled());
        // Adiciona1 was off before the first showing and must still be off. Giving back the
        // recorded states passes here, while simply enabling everything would not.
        EXPECT_FALSE(form->Adiciona1->isEnabled());
        EXPECT_FALSE(form->G_Itens->isReadOnly());
        EXPECT_EQ(form->mostras, 3);  // the show handler is back (it ran once in each showing)
        user.type(*form->E_Cliente, "Novo Cliente");
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::Yes);
        user.press(f, ui::Key::Escape);
    });
    form->NovoRegistro(list);
    EXPECT_EQ(committedCliente(4), "Novo Cliente");
}

// The checks sit in the methods and not in a list's buttons, so both calls are made with no form
// on screen. A refusal must come before any state changes: no insert is begun, no transaction
// opened and no question asked.
TEST_F(DetailGrid5, RightsAreCheckedWhereTheWorkIsDone) {
    // No insert right: no form, no row.
    rights(1, 0, 0);
    user.expectMessage(MessageKind::Warning, "Usuário sem permissão para incluir registros.");
    EXPECT_EQ(user.act(nullptr, [&] { form->NovoRegistro(list); }), ui::DispatchOutcome::Aborted);
    EXPECT_EQ(list.state(), data::DatasetState::Browse);
    EXPECT_EQ(list.recordCount(), 3);

    // No delete right: refused before the question, the row stays.
    rights(0, 0, 1);
    list.locate("ID", data::Variant(2));
    user.expectMessage(MessageKind::Warning, "Usuário sem permissão para excluir registros.");
    int retorno = 0;
    EXPECT_EQ(user.act(nullptr, [&] { form->ExcluiRegistro(list, true, retorno); }),
              ui::DispatchOutcome::Aborted);
    EXPECT_EQ(committedCount("QUARN_VEN.BT_PEDIDO"), 3);
    EXPECT_FALSE(database.inTransaction());
}

// The insert and update rights against the three ways a screen saves: a new record saved once,
// a new record saved twice in one showing (the header before its items, then on save and
// close), and an existing record changed. The update right belongs to the showing that
// AlteraRegistro opened: a user who may insert but not change still completes a new record.
TEST_F(DetailGrid5, RightsAgainstNewRecordsSavedOnceOrTwiceAndExistingRecords) {
    // These enumerators are local to the test. The name Grava does not clash with form->Grava(),
    // which is looked up as a member of the form.
    enum Resultado { Grava, Recusa };
    struct Caso {
        const char* id;
        int noInsert;
        int noUpdate;
        Resultado novoUmaVez;
        Resultado novoDuasVezes;
        Resultado existente;
    };
    const std::vector<Caso> casos = {
        // clang-format off
      {"todos-os-direitos", 0, 0, Grava, Grava, Grava},
      {"sem-incluir", 1, 0, Recusa, Recusa, Grava},
      {"sem-alterar", 0, 1, Grava, Grava, Recusa},
      {"sem-incluir-nem-alterar", 1, 1, Recusa, Recusa, Recusa},
        // clang-format on
    };
    const char* kSemIncluir = "Usuário sem permissão para incluir registros.";
    const char* kSemAlterar = "Usuário sem permissão para alterar registros.";
    auto gravados = [&](const std::string& cliente) {
        return committedCount("QUARN_VEN.BT_PEDIDO", "WHERE CLIENTE = '" + cliente + "'");
    };
    // A new record whose showing runs `naTela`; refused before the form under NO_Insert.
    auto novoRegistro = [&](Resultado esperado, const std::function<void(ui::Form&)>& naTela) {
        // On a refusal naTela is not run at all, so the checks inside it belong to the granted
        // cases. What a refused case left behind is checked by the counts after the call.
        if (esperado == Recusa) {
            user.expectMessage(MessageKind::Warning, kSemIncluir);
            EXPECT_EQ(user.act(nullptr, [&] { form->NovoRegistro(list); }),
                      ui::DispatchOutcome::Aborted);
            return;
        }
        user.expectModal("F_TestePedido", naTela);
        form->NovoRegistro(list);
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        rights(c.noInsert, c.noUpdate, 0);
        const std::string id = c.id;

        novoRegistro(c.novoUmaVez, [&](ui::Form&) {
            user.type(*form->E_Cliente, id + "-uma");
            user.click(*form->B_Grava);
        });
        EXPECT_EQ(gravados(id + "-uma"), c.novoUmaVez == Grava ? 1 : 0);

        novoRegistro(c.novoDuasVezes, [&](ui::Form& f) {
            user.type(*form->E_Cliente, id + "-cabecalho");
            EXPECT_EQ(user.act(&f, [&] { form->Grava(); }), ui::DispatchOutcome::Completed);
            EXPECT_EQ(gravados(id + "-cabecalho"), 1);  // committed before the items
            form->E_Cliente->selectAll();               // the user types the name over
            user.type(*form->E_Cliente, id + "-completo");
            user.click(*form->B_Grava);
        });
        // Zero is right for both outcomes. When granted, the second save renames the row that was
        // just counted as 1; when refused, no such row was written.
        EXPECT_EQ(gravados(id + "-cabecalho"), 0);
        EXPECT_EQ(gravados(id + "-completo"), c.novoDuasVezes == Grava ? 1 : 0);

        // Row 1 carries its name from case to case, so a refused change is compared with the name
        // before it. After "sem-incluir" the name is "sem-incluir-alterado", and both cases
        // without the update right must leave it so.
        const std::string antes = committedCliente(1);
        list.locate("ID", data::Variant(1));
        user.expectModal("F_TestePedido", [&](ui::Form& f) {
            user.type(*form->E_Cliente, id + "-alterado");
            if (c.existente == Recusa) user.expectMessage(MessageKind::Warning, kSemAlterar);
            EXPECT_EQ(user.act(&f, [&] { form->Grava(); }), c.existente == Grava
                                                                ? ui::DispatchOutcome::Completed
                                                                : ui::DispatchOutcome::Aborted);
            // No question is scripted for this close. A granted save has left nothing to ask
            // about, and under a refusal the typed name is dropped in silence.
            user.press(f, ui::Key::Escape);
        });
        form->AlteraRegistro(list);
        EXPECT_EQ(committedCliente(1), c.existente == Grava ? id + "-alterado" : antes);
        EXPECT_EQ(list.state(), data::DatasetState::Browse);
        EXPECT_FALSE(database.inTransaction());
    }
}

// B_Novo is a save followed by a new insert. "Primeiro" is stored with ID 4, the next row gets ID
// 5, and the show handler runs a second time in the same showing and the focus is back on the
// first edit.
TEST_F(DetailGrid5, NewButtonSavesAndStartsTheNextRowOrStopsOnAFailure) {
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        user.type(*form->E_Cliente, "Primeiro");
        user.click(*form->B_Novo);
        EXPECT_EQ(list.state(), data::DatasetState::Insert);
        EXPECT_EQ(list.fieldByName("ID").asInteger(), 5);
        EXPECT_EQ(form->mostras, 2);
        EXPECT_TRUE(form->E_Cliente->isFocused());

        // A save that fails keeps the row on screen and inserts nothing.
        list.fieldByName("ID").setAsInteger(1);
        user.type(*form->E_Cliente, "Duplicado");
        user.expectMessage(MessageKind::Error, "ORA-", ModalResult::OK,
                           ui::testing::Match::Contains);
        user.click(*form->B_Novo);
        EXPECT_EQ(list.state(), data::DatasetState::Edit);
        EXPECT_EQ(list.fieldByName("CLIENTE").asString(), "Duplicado");
        // Still 2, so the failed save stopped B_Novo before it could start another row.
        EXPECT_EQ(form->mostras, 2);
        user.expectMessage(MessageKind::Confirmation, "Dados alterados. Deseja gravar o registro?",
                           ModalResult::No);
        user.press(f, ui::Key::Escape);
    });
    form->NovoRegistro(list);
    EXPECT_EQ(committedCliente(4), "Primeiro");
    // Three seeded orders plus "Primeiro"; the duplicate was discarded by the No on closing.
    EXPECT_EQ(committedCount("QUARN_VEN.BT_PEDIDO"), 4);
}

TEST_F(DetailGrid5, ViewingDisablesTheSaveButtonsAndGivesTheirStateBack) {
    // Switched off beforehand so that the check after the viewing means something: B_Grava must
    // come back disabled while B_Novo and Grava1 come back enabled, each to its own earlier state.
    form->B_Grava->setEnabled(false);
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        EXPECT_FALSE(form->B_Grava->isEnabled());
        EXPECT_FALSE(form->B_Novo->isEnabled());
        EXPECT_FALSE(form->Grava1->isEnabled());
        EXPECT_FALSE(form->Novo1->isEnabled());
        EXPECT_EQ(list.state(), data::DatasetState::Browse);
        user.press(f, ui::Key::Escape);
    });
    form->ConsultaRegistro(list);
    EXPECT_FALSE(form->B_Grava->isEnabled());
    EXPECT_TRUE(form->B_Novo->isEnabled());
    EXPECT_TRUE(form->Grava1->isEnabled());
}

TEST_F(DetailGrid5, TitleClickSortsByTheColumnKeepingOneSortClause) {
    form->G_Itens->titleClick(1);  // CLIENTE
    // A second click on the same column must replace the clause and not add another. This click
    // handler also does not reverse the direction, so the clause stays without DESC.
    form->G_Itens->titleClick(1);
    const auto& lines = list.sql().lines();
    // The size is unsigned, so the test stops here before size() - 2 could wrap round on a text
    // that is too short.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "/* Clausula ORDER BY */");
    EXPECT_EQ(lines.back(), "ORDER BY \"CLIENTE\"");
    EXPECT_EQ(list.sql().text().find("ORDER BY ID"), std::string::npos);
    EXPECT_TRUE(list.isActive());
    list.first();
    EXPECT_EQ(list.fieldByName("CLIENTE").asString(), "Abel");

    // A query without markers gets both.
    list.sql().setText("SELECT ID, CLIENTE FROM QUARN_VEN.BT_PEDIDO");
    list.open();
    form->G_Itens->titleClick(0);
    EXPECT_EQ(list.sql().lines(),
              (std::vector<std::string>{"SELECT ID, CLIENTE FROM QUARN_VEN.BT_PEDIDO",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                        "ORDER BY \"ID\""}));
}

// The language changes after the form was created, so captions already on screen have to follow
// it. The question asked on closing comes from the same setting.
TEST_F(DetailGrid5, CaptionsAndQuestionsFollowTheLibrarysLanguage) {
    app.languages().setLanguage(ui::Language::Spanish);
    EXPECT_EQ(form->B_Novo->caption(), "&Nuevo");
    EXPECT_EQ(form->Sair1->caption(), "&Salir");
    EXPECT_EQ(form->B_Grava->caption(), "&Grava");
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        user.expectMessage(MessageKind::Confirmation, "Desea gravar el registro?", ModalResult::No);
        user.press(f, ui::Key::Escape);
    });
    form->NovoRegistro(list);
}

// Inside the grid Enter moves along the columns instead of leaving the control. From the last
// column it wraps to column 0, which is why the test selects the last one first.
TEST_F(DetailGrid5, EnterMovesToTheNextControlAndAlongTheGridColumns) {
    list.locate("ID", data::Variant(1));
    user.expectModal("F_TestePedido", [&](ui::Form& f) {
        user.press(f, ui::Key::Enter);
        EXPECT_TRUE(form->E_Valor->isFocused());
        user.focus(*form->G_Itens);
        form->G_Itens->setSelectedIndex(form->G_Itens->columnCount() - 1);
        user.press(f, ui::Key::Enter);
        EXPECT_EQ(form->G_Itens->selectedIndex(), 0);
        user.press(f, ui::Key::Escape);
    });
    form->AlteraRegistro(list);
}

}  // namespace
