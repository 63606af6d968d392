#pragma once
// The fixture of the stock query tests: a fresh stand-in database with the demo seed (its stock
// positions, warehouses 901-903 of company 1 and 904 of company 2, reservations of demo orders 1
// and 2, issued on 2024-03-14 for the 16th), the clock on 2024-03-15 10:30, the library's
// connection Data_Base on the test session (user TESTER, company 1) and TESTER as an employee with
// the given stock base.

#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "stock/C_PesquisaGlobal5Report.h"
#include "tests/support/erpdb/TestDatabase.h"
#include "tests/support/ui/UiTest.h"

namespace stock::testing {

class EstoqueTest : public ui::testing::UiTest {
  protected:
    EstoqueTest() {
        Data_Base.adopt(&db.connection());
        db.connection().executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(1); END;");
        exec(
            "INSERT INTO QUARN_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NOME, "
            "ALTERAR_PEDIDOS, VISUALIZAR_PEDIDOS, "
            "BASE_ESTOQUE_COMERCIAL) VALUES (990, 'TESTER', 'Tester', 1, 1, 'F')");
        // The seed's dates follow the day it was built: put them around the pinned clock.
        exec(
            "UPDATE QUARN_VEN.PEDIDO SET DATA_EMISSAO = DATE '2024-03-14', DATA_ENTREGA = DATE "
            "'2024-03-16'");
        exec(
            "UPDATE QUARN_VEN.CAMPANHA_FIFO SET DATA_VIGENCIA_INICIAL = DATE '2024-03-10', "
            "DATA_VIGENCIA_FINAL = DATE '2024-04-10'");
        C_PesquisaGlobal5::F_PesquisaGlobal5 =
            &ui::createForm<C_PesquisaGlobal5::TF_PesquisaGlobal5>(app, "F_PesquisaGlobal5");
        C_PesquisaGlobal5Report::F_PesquisaGlobal5Report =
            &ui::createForm<C_PesquisaGlobal5Report::TF_PesquisaGlobal5Report>(
                app, "F_PesquisaGlobal5Report");
    }
    ~EstoqueTest() override { Data_Base.detach(); }

    void exec(const std::string& sql) { db.connection().execute(sql); }
    std::string scalar(const std::string& sql) {
        data::Query q;
        q.setDatabase(&Data_Base);
        q.sql().setText(sql);
        q.open();
        return q.isEmpty() || q.field(0).isNull() ? std::string() : q.field(0).asString();
    }

    erpdb::testing::TestDatabase db{{.demoSeed = true}};
    data::Database Data_Base{"Data_Base"};
};

}  // namespace stock::testing
