// QUARN.PKG_QUARN and QUARN.SET_NLS_PARAMETERS through the statements the data module, the
// routine unit and the form bases run.

#include <gtest/gtest.h>

#include "DemoDatabase.h"

namespace erpdb {
namespace {

class PkgQuarnTest : public testing::SharedDemoDatabaseTest {
  protected:
    // Reads the company back through the getter, so the tests see what later SQL in the same
    // session would see. NULL means none is set.
    static Value empresaAtual(Connection& c) {
        return c.execute("select QUARN.PKG_QUARN.Get_Empresa EMPRESA from dual").rows.at(0).at(0);
    }

    // The permission query of the record-edit and list bases.
    static std::vector<Value> direitos(Connection& c) {
        // NVL turns a missing right into 0, so "no row" and "row with a NULL flag" look the same
        // here. The order is insert, update, delete, and the expected vectors below depend on it.
        return c
            .execute(
                "SELECT NVL(quarn.pkg_quarn.get_NO_INSERT,0) NO_INSERT, "
                "NVL(quarn.pkg_quarn.get_NO_UPDATE,0) NO_UPDATE, "
                "NVL(quarn.pkg_quarn.get_NO_DELETE,0) NO_DELETE from DUAL")
            .rows.at(0);
    }

    std::unique_ptr<Connection> demo = db().openDemo();
};

TEST_F(PkgQuarnTest, CurrentCompanyIsPerSession) {
    EXPECT_TRUE(empresaAtual(*demo).isNull());

    // The code is bound as a floating-point 12.0 on purpose; the getter must still return the
    // integer 12.
    demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;",
                       {{"empresa", Value(12.0)}});
    EXPECT_EQ(empresaAtual(*demo), Value(12)) << "a whole company code reads back as an integer";

    // A second connection to the same database shows that the company belongs to the session and
    // not to the database.
    auto other = db().openSupervisor();
    EXPECT_TRUE(empresaAtual(*other).isNull()) << "another session keeps its own company";
    other->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;",
                        {{"empresa", Value(2)}});
    EXPECT_EQ(empresaAtual(*demo), Value(12));
    EXPECT_EQ(empresaAtual(*other), Value(2));

    // The company's legal name by the current company, as the routine unit reads the logo.
    EXPECT_EQ(other
                  ->execute("SELECT RAZAO_SOCIAL FROM QUARN_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
                            "QUARN.PKG_QUARN.GET_EMPRESA")
                  .rows.at(0)
                  .at(0),
              Value("Serra Azul Distribuição S.A."));
}

TEST_F(PkgQuarnTest, CompanyGivenAsTextConvertsOrRefuses) {
    // The blanks around the digit are dropped in the conversion, so " 7 " is stored as the number
    // 7.
    demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;",
                       {{"empresa", Value(" 7 ")}});
    EXPECT_EQ(empresaAtual(*demo), Value(7));

    try {
        demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;",
                           {{"empresa", Value("sete")}});
        ADD_FAILURE() << "a text that is no number was accepted as a company";
    } catch (const Error& e) {
        // -6502 is Oracle's numeric or value error (ORA-06502), raised when the text cannot be
        // converted to a number.
        EXPECT_EQ(e.code(), -6502) << e.what();
    }
    EXPECT_EQ(empresaAtual(*demo), Value(7)) << "a refused call leaves the company as it was";

    // A NULL is accepted, unlike "sete", and clears the company set before.
    demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_EMPRESA(:empresa); END;",
                       {{"empresa", Value::null()}});
    EXPECT_TRUE(empresaAtual(*demo).isNull());
}

TEST_F(PkgQuarnTest, RightsFollowTheUserAndTheProgram) {
    // The flags are prohibitions: 0 leaves the action open and 1 forbids it, so three zeros mean
    // no restriction.
    const std::vector<Value> allowed = {Value(0), Value(0), Value(0)};
    auto supervisor = db().openSupervisor();
    demo->execute(
        "INSERT INTO QUARN.PERMISSAO_PROGRAMA (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, "
        "NO_DELETE) "
        "VALUES ('DEMO', 'K20417_PV30611', 1, NULL, 1)");
    // This row holds the opposite flags under a name that extends the first one, so a match by
    // prefix or a mix-up of the rows would change the result.
    demo->execute(
        "INSERT INTO QUARN.PERMISSAO_PROGRAMA (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, "
        "NO_DELETE) "
        "VALUES ('DEMO', 'K20417_PV30611_2', 0, 1, 0)");

    EXPECT_EQ(direitos(*demo), allowed) << "no program named yet";

    // The name is given in lower case while the row holds it in upper case; the lookup must still
    // find it.
    demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_PROGRAMA(:programa); END;",
                       {{"programa", Value("k20417_pv30611")}});
    EXPECT_EQ(direitos(*demo), (std::vector<Value>{Value(1), Value(0), Value(1)}));
    // The getter itself passes on the NULL stored in the row; the 0 seen just above comes from the
    // NVL in the query.
    EXPECT_TRUE(
        demo->execute("SELECT QUARN.PKG_QUARN.GET_NO_UPDATE FROM DUAL").rows.at(0).at(0).isNull());

    supervisor->executeBlock("BEGIN QUARN.PKG_QUARN.SET_PROGRAMA(:programa); END;",
                             {{"programa", Value("K20417_PV30611")}});
    EXPECT_EQ(direitos(*supervisor), allowed)
        << "a user without a row for the program is not restricted";

    demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_PROGRAMA(:programa); END;",
                       {{"programa", Value("K20417_PV30611_2")}});
    EXPECT_EQ(direitos(*demo), (std::vector<Value>{Value(0), Value(1), Value(0)}));

    // SET_PROGRAMA is not called again after this update, so the new flag can only show if the
    // rights are read at each call and not kept from when the program was set.
    demo->execute(
        "UPDATE QUARN.PERMISSAO_PROGRAMA SET NO_INSERT = 1 WHERE USERNAME = 'DEMO' AND PROGRAMA = "
        "'K20417_PV30611_2'");
    EXPECT_EQ(direitos(*demo).at(0), Value(1)) << "a changed right takes effect at the next call";

    // Clearing the program lifts the restrictions again, although both rows are still in the
    // table.
    demo->executeBlock("BEGIN QUARN.PKG_QUARN.SET_PROGRAMA(:programa); END;",
                       {{"programa", Value::null()}});
    EXPECT_EQ(direitos(*demo), allowed);
}

TEST_F(PkgQuarnTest, NlsParametersAreRestored) {
    // Both settings are first moved away from the expected ones; otherwise the checks would pass
    // even if the procedure did nothing.
    demo->session().nlsDateFormat = "YYYY-MM-DD";
    demo->session().nlsNumericCharacters = ".,";
    demo->executeBlock("BEGIN QUARN.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(demo->session().nlsDateFormat, "DD/MM/YYYY");
    EXPECT_EQ(demo->session().nlsNumericCharacters, ",.");

    // A date bound as text by the library then reads under "dd/mm/yyyy".
    demo->execute("INSERT INTO QUARN.CLAUSULA_IN (CHAVE, DATA) VALUES (:CHAVE, :DADOS)",
                  {{"CHAVE", Value(5)}, {"DADOS", Value("02/01/1900")}});
    // Dates come back as days counted from 30/12/1899, so 02/01/1900 is day 3. Reading the text
    // month first would give 1 February, which is day 33.
    EXPECT_EQ(demo->execute("SELECT DATA FROM QUARN.CLAUSULA_IN WHERE CHAVE = 5")
                  .rows.at(0)
                  .at(0)
                  .asDouble(),
              3.0);
}

}  // namespace
}  // namespace erpdb
