#pragma once
// The card checkout client's side of a test: the client logs on by itself with the connection
// parameters of the library's data module, so the test makes that module over its own session
// with the logon the client repeats; and the checkout integration points at a fake service on
// 127.0.0.1 with the resources the test enables.
//
// Make it after the test's own Data_Base went (the module's connection is Data_Base) and let it
// go before the application's components are destroyed.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/U_Datamodule_Library.h"
#include "platform/erpdb/Connection.h"
#include "platform/ui/Application.h"
#include "tests/support/erpdb/TestDatabase.h"

namespace orders::testing {

class CheckoutClient {
  public:
    CheckoutClient(ui::Application& app, const std::filesystem::path& folder,
                   erpdb::Connection& session, const std::string& user,
                   const std::string& password) {
        ::setenv("QUARN_LIBRARY_CONFIG", (folder / "absent.conf").c_str(), 1);
        ::setenv("QUARN_ROLE_PASSWORD", erpdb::testing::TestDatabase::kRolePassword, 1);
        modulo_ =
            &app.create<U_Datamodule_Library::TDataModule_Library>("DataModule_Library", folder);
        U_Datamodule_Library::DataModule_Library = modulo_;
        modulo_->Database1.adopt(&session);
        modulo_->Database1.params().setLines(
            {"SERVER NAME=" + folder.string(), "USER NAME=" + user, "PASSWORD=" + password});
    }
    ~CheckoutClient() {
        modulo_->Database1.detach();
        U_Datamodule_Library::DataModule_Library = nullptr;
        ::unsetenv("QUARN_LIBRARY_CONFIG");
        ::unsetenv("QUARN_ROLE_PASSWORD");
    }
    CheckoutClient(const CheckoutClient&) = delete;
    CheckoutClient& operator=(const CheckoutClient&) = delete;

    // The integration `api` on the service at `url` (a token still valid), with each resource
    // (its name and the path after the service's "/api/") enabled under the keys 100 * api + 1
    // and on.
    static void integracao(erpdb::Connection& session, int api, const std::string& url,
                           const std::vector<std::pair<std::string, std::string>>& recursos) {
        session.execute(
            "INSERT INTO QUARN_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, "
            "TOKEN, VALIDADE_TOKEN) VALUES (" +
            std::to_string(api) + ", 'Checkout', '" + url +
            "/api/', 'cliente', 'segredo', 'T0', SYSDATE + 1)");
        int chave = 100 * api;
        for (const auto& [nome, caminho] : recursos)
            session.execute(
                "INSERT INTO QUARN_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, "
                "ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES (" +
                std::to_string(++chave) + ", " + std::to_string(api) + ", '" + nome + "', '" +
                caminho + "')");
    }

  private:
    U_Datamodule_Library::TDataModule_Library* modulo_ = nullptr;
};

}  // namespace orders::testing
