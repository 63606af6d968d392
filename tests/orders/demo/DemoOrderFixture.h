#pragma once
// The fixture of the demo-data tests: the demo database on the system clock (its orders dated
// around the day the seed was loaded, as on a person's first run) with the library's Data_Base on
// a session of the demo user DEMO in company 1, as the host hands it over.
//
// The demo rows that carry a new order (agent 201, customer 101, products 1001 and 2001 on
// price table 100) are described in platform/erpdb/schema/demo/13_pedido_novo.sql.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/data/Database.h"
#include "platform/erpdb/Database.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace orders::testing {

class DemoOrderTest : public ui::testing::UiTest {
  protected:
    static constexpr const char* kDemoPassword = "demo-order-password";

    void SetUp() override {
        erpdb::Database::createAccount(db.folder(), "DEMO", kDemoPassword);
        erpdb::Database::grantRole(db.folder(), erpdb::testing::TestDatabase::kRole, "DEMO");
        session = erpdb::Connection::open(db.folder(), "DEMO", kDemoPassword);
        database->adopt(session.get());
        session->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(1); END;");
        C_PesquisaGlobal5::F_PesquisaGlobal5 =
            &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
    }
    void TearDown() override {
        C_PesquisaGlobal5::F_PesquisaGlobal5 = nullptr;
        UiTest::TearDown();
        if (database) database->detach();
    }

    U_DigitacaoPedido::TF_DigitacaoPedido& abreLista() {
        U_DigitacaoPedido::F_DigitacaoPedido =
            &ui::createForm<U_DigitacaoPedido::TF_DigitacaoPedido>(app, "F_DigitacaoPedido");
        lista = U_DigitacaoPedido::F_DigitacaoPedido;
        lista->show();
        return *lista;
    }

    // The first column of the first row `sql` reads as DEMO ("" for none or null).
    std::string lido(const std::string& sql) {
        erpdb::Result r = session->execute(sql);
        return r.rows.empty() || r.rows[0][0].isNull() ? std::string() : r.rows[0][0].asText();
    }

    erpdb::testing::TestDatabase db{{.demoSeed = true, .clock = std::nullopt}};
    std::unique_ptr<erpdb::Connection> session;
    // Data_Base on the session; a test whose library data module takes the name lets it go.
    std::optional<data::Database> database{std::in_place, "Data_Base"};
    U_DigitacaoPedido::TF_DigitacaoPedido* lista = nullptr;
};

}  // namespace orders::testing
