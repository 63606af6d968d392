#pragma once
// TF_Login_Confirmacao: a second person's consent. A supervisor types a database user name and
// password; the dialog accepts them only when a new database session opens with them. It never
// switches the library's session: it proves the credentials and tells the caller who confirmed.
//
// What stays true:
// - The password edit turns letters to lower case as they are typed (the ERP's accounts have
//   lower-case passwords). The password is used only for that logon: never stored, logged or
//   shown (the edit shows "*").
// - Every failure to log on, whatever its cause, reads the same: "Senha e usuário não combinam !".
// - The second session lives only from an accepted OK to the closing of the dialog.
// - Rights are those of the user who confirmed (current_user), never of the session user; a
//   caller that needs a second person refuses the session user (conectouOutroUsuario).
//
// Calling pattern: create one per use, showModal (the result is always Cancel, as on every OK/
// Cancel dialog of the system), read conectou and current_user, check the confirmer's right,
// free it.

#include <memory>
#include <string>

#include "framework/C_Filter.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menu.h"

namespace U_Login_Confirmacao {

class TF_Login_Confirmacao : public C_Filter::TFilter {
  public:
    TF_Login_Confirmacao();
    ~TF_Login_Confirmacao() override;

    // True when the typed credentials opened a session.
    bool conectou = false;
    // The accepted user name (upper case); empty until accepted.
    std::string current_user;
    // Not filled by the dialog.
    int codigo_user = 0;

    // PERMITE_CLIENTE_DEV_ROMANEIO of QUARN_RH.FUNCIONARIO for the confirmed user is 1. False when
    // nobody was confirmed, when there is no such row or any other value. Database errors reach
    // the caller.
    bool permiteClienteDevRomaneio();
    // A user other than the session's own confirmed (names compared without regard to case).
    // Callers that ask for a second person's consent require it.
    bool conectouOutroUsuario() const;

    // ---- Handlers ----
    void FormActivate(ui::Component* sender);
    void FormShow(ui::Component* sender);
    void FormClose(ui::Component* sender, ui::CloseAction& action);
    void B_OKClick(ui::Component* sender);
    void B_CancelaClick(ui::Component* sender);
    void BitBtn2Click(ui::Component* sender);
    void UsuarioExit(ui::Component* sender);
    void UsuarioKeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void SenhaKeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);

    // ---- Components ----
    ui::Edit* Usuario = nullptr;
    ui::Edit* Senha = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Ok1 = nullptr;
    ui::MenuItem* Cancel1 = nullptr;
    data::Query& Query1() { return *Query1_; }
    // The second session's database while it is open; nullptr otherwise.
    data::Database* Database_Login() const { return Database_Login_.get(); }

  private:
    std::unique_ptr<data::Query> Query1_;
    std::unique_ptr<data::Database> Database_Login_;
    std::string sessionUser_;  // the session's database user, read on activation
};

}  // namespace U_Login_Confirmacao
