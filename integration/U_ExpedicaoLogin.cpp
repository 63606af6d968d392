/*
 * Checks a typed user name and password by opening a separate database connection with them.
 * FormShow clears the outcome of an earlier showing; the OK button, Enter in Senha and leaving
 * Senha with text in it lead to B_OKClick. On success that sets Conectou and UsuarioConectado,
 * which the caller reads after the dialog closes. The flag verificando_ keeps these triggers from
 * starting a second check inside the first.
 */
#include "integration/U_ExpedicaoLogin.h"

#include "framework/U_QUARN.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Interaction.h"

namespace U_ExpedicaoLogin {

TF_ExpedicaoLogin::TF_ExpedicaoLogin() {
    setCaption("Login");
    setBorderStyle(ui::BorderStyle::Single);
    ui::add<ui::Label>(*this, "Label1").parent(*this).caption("Digite o nome do usuário e a senha");
    ui::add<ui::Label>(*this, "Label2").parent(*this).caption("&Usuário");
    Usuario = ui::add<ui::Edit>(*this, "Usuario").parent(*this).with([](ui::Edit& e) {
        e.setCharCase(ui::CharCase::Upper);
    });
    ui::add<ui::Label>(*this, "Label3").parent(*this).caption("&Senha");
    Senha = ui::add<ui::Edit>(*this, "Senha").parent(*this).with([](ui::Edit& e) {
        e.setCharCase(ui::CharCase::Lower);
        e.setPasswordChar(U'*');
    });
    Usuario->onExit.bind(this, &TF_ExpedicaoLogin::UsuarioExit);
    Senha->onExit.bind(this, &TF_ExpedicaoLogin::SenhaExit);
    B_OK->onClick.bind(this, &TF_ExpedicaoLogin::B_OKClick);
    onShow.bind(this, &TF_ExpedicaoLogin::FormShow);
    onKeyDown.bind(this, &TF_ExpedicaoLogin::FormKeyDown);
    // Enter in Senha presses OK at once (the base would first move the focus on, and a refused
    // check must leave the focus in Senha); elsewhere Enter moves through the controls.
    Senha->onKeyDown.set([this](ui::Component*, ui::Key& key, ui::Shift) {
        if (key == ui::Key::Enter) B_OK->click();
    });
    onKeyPress.set([this](ui::Component* sender, char32_t& key) {
        if (!Senha->isFocused()) FormKeyPress(sender, key);
    });
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() = default;

void TF_ExpedicaoLogin::FormShow(ui::Component*) {
    // The session's user is only a suggestion: the name stays editable, so another person can
    // confirm.
    Usuario->setText(U_QUARN::UsuarioAtual());
    Conectou = false;
    UsuarioConectado.clear();
    if (Senha->canFocus()) setActiveControl(Senha);
}

void TF_ExpedicaoLogin::FormKeyDown(ui::Component*, ui::Key& key, ui::Shift) {
    if (key == ui::Key::Escape) B_Cancela->click();
}

void TF_ExpedicaoLogin::UsuarioExit(ui::Component*) {
    Usuario->setText(base::asciiUpper(Usuario->text()));
}

void TF_ExpedicaoLogin::SenhaExit(ui::Component*) {
    // Not while the dialog is closing: leaving the edit then is no request to check.
    if (!Senha->text().empty() && !verificando_ && modalResult() == ui::ModalResult::None)
        B_OK->click();
}

void TF_ExpedicaoLogin::B_OKClick(ui::Component*) {
    // The message box and the focus changes below can fire SenhaExit, which clicks OK again; the
    // flag stops that nested call.
    if (verificando_) return;
    verificando_ = true;
    bool aceito = false;
    try {
        Database_Login_.reset();
        // Held locally until it has connected, so a refused attempt is destroyed at the end of the
        // try block and Database_Login_ stays null.
        auto login = std::make_unique<data::Database>("Database_Login");
        // Takes the connection settings of the shared database when one is registered; the user
        // and password come from the dialog.
        if (data::Database* compartilhada = data::Database::find(U_QUARN::kDataBase))
            login->params() = compartilhada->params();
        login->login(Usuario->text(), Senha->text());
        aceito = login->isConnected();
        if (aceito) Database_Login_ = std::move(login);
    } catch (const std::exception&) {
        aceito = false;
    }
    if (aceito) {
        Conectou = true;
        UsuarioConectado = Usuario->text();
        verificando_ = false;
        close();
        return;
    }
    Conectou = false;
    ui::messageDlg("Senha e usuário não combinam !", ui::MessageKind::Error, ui::Buttons::OK);
    // The flag is still set here, so moving the focus after a refusal cannot start another check.
    if (Senha->canFocus()) setActiveControl(Senha);
    verificando_ = false;
}

}  // namespace U_ExpedicaoLogin
