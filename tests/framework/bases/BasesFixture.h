#pragma once
// The fixture of the base-form tests: a fresh stand-in database with a small order table, the
// library's connection "Data_Base" on the test session, the list's cached-updates query over
// the orders (carrying the SQL markers), the scripted user, and the user's rights on the
// program "F_TESTE".

#include <gtest/gtest.h>

#include <string>

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/erpdb/Database.h"
#include "support/erpdb/TestDatabase.h"
#include "support/ui/UiTest.h"

namespace bases::testing {

inline constexpr const char* kSchema = R"(
CREATE TABLE QUARN_VEN.BT_PEDIDO (
  ID NUMBER(9) NOT NULL PRIMARY KEY,
  CLIENTE VARCHAR2(30),
  VALOR NUMBER(15,2),
  EMISSAO DATE
);
CREATE TABLE QUARN_VEN.BT_OBS (ID NUMBER(9), TEXTO VARCHAR2(40))
)";

class BasesTest : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        erpdb::Database::applySchema(fixture.folder(), kSchema, "bases-test");
        host = &fixture.connection();
        const char* clientes[] = {"Carla", "Abel", "Bruno"};
        for (int id = 1; id <= 3; ++id)
            host->execute(
                "INSERT INTO QUARN_VEN.BT_PEDIDO (ID, CLIENTE, VALOR, EMISSAO) VALUES (:1, :2, :3, "
                ":4)",
                {{"1", id},
                 {"2", clientes[id - 1]},
                 {"3", id * 100.5},
                 {"4", erpdb::testing::days(2024, 3, id)}});
        host->executeBlock("BEGIN QUARN.PKG_QUARN.SET_PROGRAMA(:P); END;", {{"P", "F_TESTE"}});
        database.adopt(host);

        list.setName("MainTable");
        list.setDatabaseName("Data_Base");
        list.sql().setText(
            "SELECT ID, CLIENTE, VALOR, EMISSAO FROM QUARN_VEN.BT_PEDIDO\n"
            "/* Clausula WHERE */\n"
            "/* Clausula ORDER BY */\n"
            "ORDER BY ID");
        list.setCachedUpdates(true);
        upd.insertSql().setText(
            "INSERT INTO QUARN_VEN.BT_PEDIDO (ID, CLIENTE, VALOR, EMISSAO) VALUES (:ID, :CLIENTE, "
            ":VALOR, :EMISSAO)");
        upd.modifySql().setText(
            "UPDATE QUARN_VEN.BT_PEDIDO SET CLIENTE = :CLIENTE, VALOR = :VALOR, EMISSAO = :EMISSAO "
            "WHERE ID = :OLD_ID");
        upd.deleteSql().setText("DELETE FROM QUARN_VEN.BT_PEDIDO WHERE ID = :OLD_ID");
        list.setUpdateObject(&upd);
        // The list's insert handler fills the defaults, as the screens' lists do.
        list.onNewRecord = [this](data::Dataset& d) {
            d.fieldByName("ID").setAsInteger(++lastId);
            d.fieldByName("VALOR").setAsFloat(0);
        };
        list.open();
    }

    // The session user's rights on F_TESTE (1 = forbidden).
    void rights(int noInsert, int noUpdate, int noDelete) {
        host->execute("DELETE FROM QUARN.PERMISSAO_PROGRAMA WHERE USERNAME = 'TESTER'");
        host->execute(
            "INSERT INTO QUARN.PERMISSAO_PROGRAMA (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, "
            "NO_DELETE) "
            "VALUES ('TESTER', 'F_TESTE', :1, :2, :3)",
            {{"1", noInsert}, {"2", noUpdate}, {"3", noDelete}});
    }

    // Rows of a table as another session sees them (committed rows only).
    std::int64_t committedCount(const std::string& table, const std::string& where = "") {
        auto other = fixture.connect();
        return other->execute("SELECT COUNT(*) N FROM " + table + " " + where)
            .rows.at(0)
            .at(0)
            .asInteger();
    }
    std::string committedCliente(int id) {
        auto other = fixture.connect();
        auto r =
            other->execute("SELECT CLIENTE FROM QUARN_VEN.BT_PEDIDO WHERE ID = :1", {{"1", id}});
        return r.rows.empty() ? "<none>" : r.rows[0][0].asText();
    }

    erpdb::testing::TestDatabase fixture;
    erpdb::Connection* host = nullptr;
    data::Database database{"Data_Base"};
    data::UpdateSql upd;
    data::Query list;
    int lastId = 3;
};

}  // namespace bases::testing
