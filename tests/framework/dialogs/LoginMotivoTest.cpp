// The supervisor's consent (a second logon) and the reason dialog, as the order screens use
// them: a real second session of the stand-in database proves the credentials.

#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs/U_Login_Confirmacao.h"
#include "framework/dialogs/U_MotivoSintegra.h"
#include "platform/erpdb/Database.h"
#include "tests/framework/dialogs/DialogTest.h"

namespace {

using U_Login_Confirmacao::TF_Login_Confirmacao;
using U_MotivoSintegra::TF_MotivoSintegra;
using ui::Key;
using ui::MessageKind;

// The supervisor's account as the ERP creates it (a lower-case password); the supervisor types
// it with capitals.
constexpr const char* kSenhaSupervisor = "chefe-forte9";
// Differs from the account's password only in the case of its letters, so lowering it gives
// exactly that password.
constexpr const char* kSenhaDigitada = "Chefe-FORTE9";

// Sets up three users whose rights differ, and one dialog that each test shows with a script. An
// account proves the credentials, while the FUNCIONARIO row with the same user name holds the
// right, so a test can tell a failed logon from a missing right.
class LoginTest : public dialogs_test::DialogTest {
  protected:
    void SetUp() override {
        // Names the folder in which the accounts below are created, so that the dialog's second
        // logon reaches the same database.
        Data_Base.params().setValue("SERVER NAME", db.folder().string());
        erpdb::Database::createAccount(db.folder(), "SUPERVISOR", kSenhaSupervisor);
        erpdb::Database::createAccount(db.folder(), "AUXILIAR", "auxiliar-1");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (1, 'SUPERVISOR', 'Chefe', 1)");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (2, 'AUXILIAR', 'Auxiliar', 0)");
        // The session's user holds the right as well. A dialog that looked up the session's user
        // instead of the confirming one would then wrongly grant it to AUXILIAR.
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (3, 'TESTER', 'Sessao', 1)");
        dlg = &ui::createForm<TF_Login_Confirmacao>(app, "F_Login_Confirmacao");
    }

    // The supervisor types a user and a password and confirms with Enter in the password.
    void confirma(const std::string& usuario, const std::string& senha) {
        user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao", [&](TF_Login_Confirmacao& f) {
            EXPECT_EQ(f.Usuario->text(), "TESTER");  // the session's user, prefilled
            user.focus(*f.Senha);
            user.type(*f.Usuario, usuario);  // coming back selects the prefilled name
            user.type(*f.Senha, senha + "\n");
        });
        // Returns when the script has closed the dialog, so callers read the result from `dlg`
        // afterwards.
        dlg->showModal();
    }

    // Points to the form created in `app`. One object serves the whole test, so repeated showings
    // also check that the previous result is reset.
    TF_Login_Confirmacao* dlg = nullptr;
};

TEST_F(LoginTest, CapitalsTypedLogOnTheLowerCaseAccount) {
    bool sessaoAberta = false;
    // The dialog's own handler is captured before `set` replaces it, and is called last, so
    // closing still does its normal work. The session has to be looked at before that call,
    // because `Database_Login()` is null once the dialog has closed.
    dlg->onClose.set([&, original = dlg->onClose.handler()](ui::Component* s, ui::CloseAction& a) {
        sessaoAberta = dlg->Database_Login() != nullptr && dlg->Database_Login()->isConnected();
        original(s, a);
    });
    user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao", [&](TF_Login_Confirmacao& f) {
        user.focus(*f.Senha);
        user.type(*f.Usuario, "supervisor");
        user.type(*f.Senha, kSenhaDigitada);
        EXPECT_EQ(f.Senha->text(), kSenhaSupervisor);  // lowered as it was typed
        user.type(*f.Senha, "\n");
    });
    dlg->showModal();
    EXPECT_TRUE(dlg->conectou);
    // The user name was typed in small letters and is reported in capitals.
    EXPECT_EQ(dlg->current_user, "SUPERVISOR");
    EXPECT_TRUE(sessaoAberta);                  // open until the dialog closed
    EXPECT_EQ(dlg->Database_Login(), nullptr);  // and closed with it
    EXPECT_TRUE(dlg->conectouOutroUsuario());
    EXPECT_TRUE(dlg->permiteClienteDevRomaneio());
    // The password is nowhere in the library's parameters.
    for (const std::string& l : Data_Base.params().lines())
        EXPECT_EQ(l.find(kSenhaSupervisor), std::string::npos);
}

TEST_F(LoginTest, RightsAreTheConfirmingUsersAndTheSessionUserIsNoSecondPerson) {
    confirma("AUXILIAR", "auxiliar-1");
    EXPECT_TRUE(dlg->conectou);
    EXPECT_FALSE(dlg->permiteClienteDevRomaneio());  // the session user has the right; AUXILIAR not

    // A second dialog for the opposite case: the prefilled user is left as it is and only the
    // password is typed, so TESTER confirms for TESTER. The logon succeeds but does not count as
    // another person.
    auto outro = ui::makeForm<TF_Login_Confirmacao>("F_Login_Confirmacao");
    user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao", [&](TF_Login_Confirmacao& f) {
        user.type(*f.Senha, std::string(erpdb::testing::TestDatabase::kPassword) + "\n");
    });
    outro->showModal();
    EXPECT_TRUE(outro->conectou);
    EXPECT_FALSE(outro->conectouOutroUsuario());
}

TEST_F(LoginTest, RefusedCredentialsShowOneMessageAndKeepTheFocusOnThePassword) {
    // A wrong password, a shortened one, an empty one and an unknown user. All get the same
    // message, so the text does not tell which part was wrong.
    const char* recusas[][2] = {{"SUPERVISOR", "Chefe-Fraco9"},
                                {"SUPERVISOR", "chefe-forte"},
                                {"SUPERVISOR", ""},
                                {"NINGUEM", "qualquer"}};
    for (auto& r : recusas) {
        SCOPED_TRACE(r[0] + std::string("/") + r[1]);
        user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao", [&](TF_Login_Confirmacao& f) {
            user.focus(*f.Senha);
            user.type(*f.Usuario, r[0]);
            // Registered just before the Enter that raises it.
            user.expectMessage(MessageKind::Error, "Senha e usuário não combinam !");
            user.type(*f.Senha, std::string(r[1]) + "\n");
            EXPECT_TRUE(f.Senha->isFocused());
            EXPECT_FALSE(f.conectou);
            EXPECT_EQ(f.Database_Login(), nullptr);
            // A refusal leaves the dialog open, so the script has to close it or `showModal` would
            // not return.
            user.press(Key::Escape);
        });
        dlg->showModal();
        EXPECT_FALSE(dlg->conectou);
        // SUPERVISOR's row grants the right, but without a logon it does not count.
        EXPECT_FALSE(dlg->permiteClienteDevRomaneio());
    }
}

TEST_F(LoginTest, EscInEitherEditCancelsWithoutASession) {
    for (const char* campo : {"Usuario", "Senha"}) {
        SCOPED_TRACE(campo);
        user.expectModal<TF_Login_Confirmacao>("F_Login_Confirmacao", [&](TF_Login_Confirmacao& f) {
            // The password is the correct one, so the missing session is due to Esc and not to a
            // refused logon.
            user.type(*f.Senha, kSenhaSupervisor);
            user.focus(f.get<ui::Edit>(campo));
            user.press(Key::Escape);
        });
        EXPECT_EQ(dlg->showModal(), ui::ModalResult::Cancel);
        EXPECT_FALSE(dlg->conectou);
        EXPECT_EQ(dlg->Database_Login(), nullptr);
    }
}

// Needs no seed of its own: the dialog only collects a text and an answer.
class MotivoTest : public dialogs_test::DialogTest {
  protected:
    void SetUp() override { dlg = &ui::createForm<TF_MotivoSintegra>(app, "F_MotivoSintegra"); }
    TF_MotivoSintegra* dlg = nullptr;
};

TEST_F(MotivoTest, OkNeedsAReasonAndCancelAlwaysCloses) {
    user.expectModal<TF_MotivoSintegra>("F_MotivoSintegra", [&](TF_MotivoSintegra& f) {
        EXPECT_EQ(f.caption(), "Motivo para Liberação do Pedido");
        EXPECT_EQ(f.B_Sair->caption(), "&Ok");
        // The click on the next line raises this message while the memo is still empty.
        user.expectMessage(MessageKind::Warning, "Informe um Motivo!");
        user.click(*f.B_Sair);
        EXPECT_TRUE(f.isModal());  // still open
        EXPECT_FALSE(f.ok);
        user.type(*f.Memo1, "Cliente regularizado\nna SEFAZ");
        user.press(Key::Escape);  // Esc is the "&Ok" of this dialog
    });
    dlg->showModal();
    EXPECT_TRUE(dlg->ok);
    EXPECT_EQ(dlg->Memo1->lines(), (std::vector<std::string>{"Cliente regularizado", "na SEFAZ"}));

    // The dialog object is used again, so the earlier text has to go: this showing proves that
    // cancelling needs no reason, and that `ok` falls back from true to false.
    dlg->Memo1->setText("");
    user.expectModal<TF_MotivoSintegra>("F_MotivoSintegra",
                                        [&](TF_MotivoSintegra& f) { user.click(*f.SpeedButton1); });
    dlg->showModal();
    EXPECT_FALSE(dlg->ok);
}

}  // namespace
