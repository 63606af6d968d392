// TDataModule_Library: the library's one data module. It holds the connection Database1
// (named Data_Base: every dataset and temporary query of the library runs on it), the language
// dispatcher to which the translated forms are bound, and the grid pack's localizer.
//
// In normal use Database1 adopts the host's handle in DBSync and never connects by itself;
// Database1AfterConnect runs only when a dataset opens before DBSync and Database1 must log on
// with its stored parameters (the account comes from the deployment settings).
#pragma once

#include <filesystem>

#include "framework/TcxLocalizer.h"
#include "platform/data/Database.h"
#include "platform/ui/Component.h"
#include "platform/ui/Translation.h"

namespace U_Datamodule_Library {

class TDataModule_Library : public ui::Component {
  public:
    // `pastaDoPrograma`: the folder of the host program, where traducaodevexpress.ini may lie.
    // Sets the stored parameters and binds the after-connect handler; DataModuleCreate does the
    // creation work.
    explicit TDataModule_Library(std::filesystem::path pastaDoPrograma);
    ~TDataModule_Library() override;

    // Loads the grid pack's translation file when one lies in the host program's folder and
    // selects its language at index 1 (the last one when the file defines fewer). A file that
    // exists but cannot be read throws.
    void DataModuleCreate(ui::Component* sender);
    // The connect set-up of an own connection: enables the role QUARN_USER with the password of
    // the deployment settings, runs QUARN.SET_NLS_PARAMETERS and makes DEFAULT COMPANY (1 when
    // missing or not a number) the current company. A failing statement stops the set-up.
    void Database1AfterConnect(data::Database& database);
    // Makes `empresa` the session's current company.
    void SetEmpresa(double empresa);

    // The application's language dispatcher (1 Portuguese, 2 Spanish, 3 English).
    ui::LanguageDispatcher& siLangDispatcher_Main();

    data::Database Database1{"Data_Base"};
    framework::TcxLocalizer cxLocalizer;

  private:
    std::filesystem::path pastaDoPrograma_;
};

// Enables the application's role QUARN_USER (password from the deployment settings) and runs
// QUARN.SET_NLS_PARAMETERS on `database`: the set-up of every own connection of the library
// (Database1 and the checkout connector's). A missing or malformed role password is refused
// before anything is sent; the password never appears in an error text.
void HabilitaPapelAplicacao(data::Database& database);

// The unit variable of the singleton; set by the library's main block, nullptr otherwise.
extern TDataModule_Library* DataModule_Library;

// The folder of the running program (/proc/self/exe), empty when unknown.
std::filesystem::path PastaDoProgramaHospedeiro();

}  // namespace U_Datamodule_Library
