/*
 * Proves a typed database user name and password by opening a second session with them, beside the
 * library's own. Showing the dialog opens a query on the session's database, and the OK click
 * copies that database's connection parameters for the trial logon. An accepted logon leaves its
 * outcome in conectou and current_user, which outlast the second session dropped on closing. The
 * two questions at the end start from those fields, one of them also from the session user noted
 * on activation.
 */
#include "framework/dialogs/U_Login_Confirmacao.h"

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Interaction.h"

namespace U_Login_Confirmacao {

TF_Login_Confirmacao::TF_Login_Confirmacao() {
    setCaption("Login");
    setBorderStyle(ui::BorderStyle::Single);

    Query1_ = std::make_unique<data::Query>();
    Query1_->setName("Query1");
    Query1_->setDatabaseName(U_QUARN::kDataBase);
    Query1_->sql().setText("SELECT /*PRG #4760*/ * FROM DUAL");

    ui::add<ui::Label>(*this, "Label1").parent(*this).caption("Digite o nome do usuário e a senha");
    ui::add<ui::Label>(*this, "Label2").parent(*this).caption("Usuário");
    Usuario = ui::add<ui::Edit>(*this, "Usuario").parent(*this).with([](ui::Edit& e) {
        e.setCharCase(ui::CharCase::Upper);
    });
    Usuario->onExit.bind(this, &TF_Login_Confirmacao::UsuarioExit);
    Usuario->onKeyDown.bind(this, &TF_Login_Confirmacao::UsuarioKeyDown);
    ui::add<ui::Label>(*this, "Label3").parent(*this).caption("Senha");
    // The password is lowered as it is typed: the accounts the ERP creates have lower-case
    // passwords, and supervisors type them with Caps Lock on or a capital first letter.
    Senha = ui::add<ui::Edit>(*this, "Senha").parent(*this).with([](ui::Edit& e) {
        e.setPasswordChar(U'*');
        e.setCharCase(ui::CharCase::Lower);
    });
    Senha->onKeyDown.bind(this, &TF_Login_Confirmacao::SenhaKeyDown);

    PopupMenu1 = ui::add<ui::PopupMenu>(*this, "PopupMenu1");
    Ok1 = ui::add<ui::MenuItem>(*this, "Ok1").in(*PopupMenu1).caption("Ok").shortCut("Enter");
    Cancel1 = ui::add<ui::MenuItem>(*this, "Cancel1")
                  .in(*PopupMenu1)
                  .caption("Cancel")
                  .shortCut("Esc")
                  .onClick(this, &TF_Login_Confirmacao::BitBtn2Click);

    B_OK->onClick.bind(this, &TF_Login_Confirmacao::B_OKClick);
    B_Cancela->onClick.bind(this, &TF_Login_Confirmacao::B_CancelaClick);
    // Enter belongs to the edits here (the password confirms), not to the focus navigation.
    onKeyPress.set([](ui::Component*, char32_t&) {});
    onActivate.bind(this, &TF_Login_Confirmacao::FormActivate);
    onShow.bind(this, &TF_Login_Confirmacao::FormShow);
    onClose.bind(this, &TF_Login_Confirmacao::FormClose);
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() = default;

// Each activation puts the session's own user in the name field, over what was typed. The same
// value is kept for conectouOutroUsuario to compare with.
void TF_Login_Confirmacao::FormActivate(ui::Component*) {
    sessionUser_ = U_QUARN::UsuarioAtual();
    Usuario->setText(sessionUser_);
}

void TF_Login_Confirmacao::FormShow(ui::Component*) {
    Query1_->open();
}

// Only the second session ends here; conectou and current_user stay for the caller to read after
// showModal.
void TF_Login_Confirmacao::FormClose(ui::Component*, ui::CloseAction&) {
    Database_Login_.reset();
}

void TF_Login_Confirmacao::B_OKClick(ui::Component*) {
    bool aceito = false;
    try {
        // Inside the try, so a failure to open this query ends as a refusal, just like a wrong
        // password.
        Query1_->open();
        // An earlier second session goes first, because the new one takes the same name,
        // Database_Senha.
        Database_Login_.reset();
        auto login = std::make_unique<data::Database>("Database_Senha");
        // Takes over the connection parameters of the session's database; name and password come
        // separately from the edits.
        login->params() = Query1_->database().params();
        // The typed password goes to the logon only; it is kept in no parameter list.
        login->login(Usuario->text(), Senha->text());
        aceito = login->isConnected();
        // Ownership passes to the member only on success. A refused logon is destroyed with the
        // local pointer, so Database_Login stays nullptr.
        if (aceito) Database_Login_ = std::move(login);
    } catch (const std::exception&) {
        aceito = false;
    }
    if (aceito) {
        current_user = Usuario->text();
        conectou = true;
        close();
        return;
    }
    conectou = false;
    ui::messageDlg("Senha e usuário não combinam !", ui::MessageKind::Error, ui::Buttons::OK);
    if (Senha->canFocus()) setActiveControl(Senha);
}

void TF_Login_Confirmacao::B_CancelaClick(ui::Component* sender) {
    TFilter::B_CancelaClick(sender);
    conectou = false;
    close();
}

void TF_Login_Confirmacao::BitBtn2Click(ui::Component*) {
    conectou = false;
    close();
}

void TF_Login_Confirmacao::UsuarioExit(ui::Component*) {
    Usuario->setText(base::asciiUpper(Usuario->text()));
}

void TF_Login_Confirmacao::UsuarioKeyDown(ui::Component*, ui::Key& key, ui::Shift) {
    if (key == ui::Key::Escape) B_Cancela->click();
}

void TF_Login_Confirmacao::SenhaKeyDown(ui::Component*, ui::Key& key, ui::Shift) {
    if (key == ui::Key::Enter) B_OK->click();
    if (key == ui::Key::Escape) B_Cancela->click();
}

// The user name goes in as a bound parameter. No row, a null or a value such as 0 or 2 gives
// false; the null test comes before the number is read.
bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    if (!conectou || current_user.empty()) return false;
    auto q = framework::ConsultaAberta(
        "SELECT PERMITE_CLIENTE_DEV_ROMANEIO\n"
        "  FROM QUARN_RH.FUNCIONARIO\n"
        " WHERE USERNAME = :USUARIO",
        {{"USUARIO", current_user}});
    return !q->isEmpty() && !q->field(0).isNull() && q->field(0).asFloat() == 1;
}

// With session user VENDAS, a confirmed vendas gives false and GERENCIA gives true. Without an
// accepted logon the answer is false whatever the names.
bool TF_Login_Confirmacao::conectouOutroUsuario() const {
    return conectou && !current_user.empty() &&
           base::asciiUpper(current_user) != base::asciiUpper(sessionUser_);
}

}  // namespace U_Login_Confirmacao
