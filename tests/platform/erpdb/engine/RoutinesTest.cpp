// Server routines: how their errors read, unknown names, argument checks, the session they see.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

// Checks how server routines behave when SQL statements and PL/SQL blocks call them. The tests
// call the PKG_TESTE routines that the constructor registers, or add one of their own through
// conn().routines(), then run SQL on the same connection and compare rows or the full error text.
// Session fields set by one call are read back by a later one, so the order of calls inside such a
// test matters. The last test needs no database and works on a registry of its own.
class RoutinesTest : public EngineTest {
  protected:
    RoutinesTest() { addTestRoutines(); }
};

TEST_F(RoutinesTest, ErrorsReadAsOracleWordsThem) {
    struct Case {
        const char* id;
        const char* sql;
        const char* error;
    };
    // Errors raised from a block carry a position and those from a SELECT do not: "BEGIN " fills
    // columns 1 to 6, so the routine name starts at column 7. The constraint cases rely on the
    // seeded row with ID 1 and on there being no row 99.
    const Case cases[] = {
        {"raise-1", "BEGIN QUARN_VEN.PKG_TESTE.FALHA('Cliente bloqueado'); END;",
         "ORA-20001: Cliente bloqueado"},
        {"unknown-1", "SELECT QUARN_VEN.PKG_TESTE.NADA(1) FROM DUAL",
         "ORA-00904: \"QUARN_VEN.PKG_TESTE.NADA\": invalid identifier"},
        {"unknown-2", "BEGIN QUARN_VEN.PKG_TESTE.NADA; END;",
         "ORA-06550: line 1, column 7: PLS-00201: identifier 'QUARN_VEN.PKG_TESTE.NADA' must be "
         "declared"},
        {"args-1", "SELECT QUARN_VEN.PKG_TESTE.DOBRO(1, 2) FROM DUAL",
         "ORA-06550: PLS-00306: wrong number or types of arguments in call to "
         "'QUARN_VEN.PKG_TESTE.DOBRO'"},
        {"args-2", "BEGIN QUARN_VEN.PKG_TESTE.SOMA(P_X => 1); END;",
         "ORA-06550: line 1, column 7: PLS-00306: wrong number or types of arguments in call to "
         "'QUARN_VEN.PKG_TESTE.SOMA'"},
        {"kind-1", "SELECT QUARN_VEN.PKG_TESTE.SOMA(1) FROM DUAL",
         "ORA-06550: PLS-00222: no function with name 'QUARN_VEN.PKG_TESTE.SOMA' exists in this "
         "scope"},
        {"out-1", "BEGIN QUARN_VEN.PKG_TESTE.SOMA(1, 2, 3); END;",
         "ORA-06550: line 1, column 7: PLS-00363: expression cannot be used as an assignment "
         "target"},
        {"unique-1", "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (1, 'x')",
         "ORA-00001: unique constraint (T_ENGINE.ID) violated"},
        {"notnull-1", "INSERT INTO QUARN_VEN.T_ENGINE (ID) VALUES (9)",
         "ORA-01400: cannot insert NULL into (\"T_ENGINE\".\"NOME\")"},
        {"notnull-2", "UPDATE QUARN_VEN.T_ENGINE SET NOME = '' WHERE ID = 1",
         "ORA-01407: cannot update (\"T_ENGINE\".\"NOME\") to NULL"},
        {"fk-1", "INSERT INTO QUARN_VEN.T_ENGINE_ITEM (ID, ID_ENGINE) VALUES (1, 99)",
         "ORA-02291: integrity constraint violated - parent key not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(errorOf(c.sql), c.error);
    }
    // The delete below needs a child row to run into, and the insert of case fk-1 was refused, so
    // one is added here under parent 1.
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE_ITEM (ID, ID_ENGINE) VALUES (1, 1)");
    EXPECT_EQ(errorOf("DELETE QUARN_VEN.T_ENGINE WHERE ID = 1"),
              "ORA-02292: integrity constraint violated - child record found");
}

TEST_F(RoutinesTest, SelectIntoWantsExactlyOneRow) {
    EXPECT_EQ(conn().selectInto("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = :id", {{"id", 2}}),
              std::vector<Value>{Value("bruno")});
    // Gives back an empty string when nothing is thrown, so a missing error shows up as a mismatch
    // instead of passing unnoticed.
    auto errorOfSelectInto = [&](const char* sql) -> std::string {
        try {
            conn().selectInto(sql);
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    };
    EXPECT_EQ(errorOfSelectInto("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = 99"),
              "ORA-01403: no data found");
    // Without a WHERE the query finds the four seeded rows, which is more than the one row
    // allowed.
    EXPECT_EQ(errorOfSelectInto("SELECT NOME FROM QUARN_VEN.T_ENGINE"),
              "ORA-01422: exact fetch returns more than requested number of rows");
}

TEST_F(RoutinesTest, ApplicationErrorCodesOutsideTheRangeAreRefused) {
    conn().routines().addProcedure(
        "QUARN_VEN.PKG_TESTE.CODIGO", {in("P_CODIGO")}, [](RoutineContext& ctx, Arguments& a) {
            ctx.raiseApplicationError(static_cast<int>(a.at(0).asInteger()), "texto");
        });
    // -20999 is the last code accepted. For -1 the routine's own text is dropped and ORA-21000
    // takes its place.
    EXPECT_EQ(errorOf("BEGIN QUARN_VEN.PKG_TESTE.CODIGO(-20999); END;"), "ORA-20999: texto");
    EXPECT_EQ(errorOf("BEGIN QUARN_VEN.PKG_TESTE.CODIGO(-1); END;"),
              "ORA-21000: error number argument to raise_application_error of -1 is out of range");
}

TEST_F(RoutinesTest, ForeignExceptionsOfARoutineAreReportedNotSwallowed) {
    conn().routines().addFunction("QUARN_VEN.PKG_TESTE.QUEBRA", {},
                                  [](RoutineContext&, const Arguments&) -> Value {
                                      // A standard exception, not the engine's Error: its text
                                      // must still reach the caller, behind an ORA-06550 prefix.
                                      throw std::runtime_error("estado interno inválido");
                                  });
    EXPECT_EQ(errorOf("SELECT QUARN_VEN.PKG_TESTE.QUEBRA FROM DUAL"),
              "ORA-06550: estado interno inválido");
}

TEST_F(RoutinesTest, RoutinesSeeTheCallersSessionAndTransaction) {
    conn().routines().addProcedure(
        "QUARN_VEN.PKG_TESTE.EMPRESA", {in("P_EMPRESA")}, [](RoutineContext& ctx, Arguments& a) {
            ctx.session().company = a["P_EMPRESA"];
            // Session variables are keyed by the full routine-style name, and the test reads this
            // one back from outside through conn().session().
            ctx.session().variables["QUARN_VEN.PKG_TESTE.ULTIMO"] = Value(ctx.session().user);
        });
    conn().routines().addFunction(
        "QUARN_VEN.PKG_TESTE.GET_EMPRESA", {},
        [](RoutineContext& ctx, const Arguments&) { return ctx.session().company; });
    conn().executeBlock("BEGIN QUARN_VEN.PKG_TESTE.EMPRESA(:e); END;", {{"e", 12}});
    // The function runs in a later statement than the procedure, so the 12 can come only from the
    // session they share.
    EXPECT_EQ(rows("SELECT QUARN_VEN.PKG_TESTE.GET_EMPRESA FROM DUAL"),
              std::vector<std::string>{"12"});
    EXPECT_EQ(conn().session().variables["QUARN_VEN.PKG_TESTE.ULTIMO"], Value("TESTER"));

    conn().begin();
    // GRAVA inserts a row on the caller's connection. The rollback must take that row away too,
    // leaving the four seeded ones.
    conn().executeBlock("BEGIN QUARN_VEN.PKG_TESTE.GRAVA(50); END;");
    conn().rollback();
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 4);
}

TEST_F(RoutinesTest, EmptyTextFromARoutineIsNull) {
    conn().routines().addFunction("QUARN_VEN.PKG_TESTE.VAZIO", {},
                                  [](RoutineContext&, const Arguments&) { return Value(""); });
    // The routine returns a text of length zero, which SQL sees as NULL, so NVL falls through to
    // its second argument.
    EXPECT_EQ(rows("SELECT NVL(QUARN_VEN.PKG_TESTE.VAZIO, 'nulo') FROM DUAL"),
              std::vector<std::string>{"'nulo'"});
}

TEST_F(RoutinesTest, RegistryIgnoresCaseAndRefusesDuplicateParameters) {
    RoutineRegistry r;
    r.addFunction("a.b.c", {in("x")}, [](RoutineContext&, const Arguments&) { return Value(1); });
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(r.find("A.B.C"), nullptr);
    EXPECT_EQ(r.find("A.B.C")->parameters.at(0).name, "X");
    EXPECT_EQ(r.find("a.B.c"), r.find("A.B.C"));
    EXPECT_EQ(r.find("a.b.d"), nullptr);
    // Parameter names are folded to upper case, so "p" and "P" are the same name and the
    // registration is refused.
    EXPECT_THROW(r.addProcedure("a.b.e", {in("p"), out("P")}, [](RoutineContext&, Arguments&) {}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace erpdb::testing
