// TF_ExpedicaoLogin: the login that confirms the release of a load list some of whose
// customers remained unconsulted in SEFAZ. The typed credentials are accepted only when a new
// database session opens with them; the dialog never switches the library's session.
//
// What stays true:
// - Senha turns letters to lower case (the accounts that confirm releases rely on it); the
//   password is used for that logon only: never stored, logged or shown.
// - Every failure to log on reads the same: "Senha e usuário não combinam !".
#pragma once

#include <memory>
#include <string>

#include "framework/C_Filter.h"
#include "platform/data/Database.h"
#include "platform/ui/Edits.h"

namespace U_ExpedicaoLogin {

class TF_ExpedicaoLogin : public C_Filter::TFilter {
  public:
    TF_ExpedicaoLogin();
    ~TF_ExpedicaoLogin() override;

    // The credentials were accepted.
    bool Conectou = false;
    // The accepted user name (upper case); empty until accepted.
    std::string UsuarioConectado;

    void FormShow(ui::Component* sender);
    void FormKeyDown(ui::Component* sender, ui::Key& key, ui::Shift shift);
    void UsuarioExit(ui::Component* sender);
    void SenhaExit(ui::Component* sender);
    void B_OKClick(ui::Component* sender);

    ui::Edit* Usuario = nullptr;
    ui::Edit* Senha = nullptr;
    // The check's connection while it is open; nullptr otherwise.
    data::Database* Database_Login() const { return Database_Login_.get(); }

  private:
    std::unique_ptr<data::Database> Database_Login_;
    bool verificando_ = false;
};

}  // namespace U_ExpedicaoLogin
