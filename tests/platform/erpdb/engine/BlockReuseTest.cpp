// A block run again reuses what its first run prepared on the connection: every run must still
// see the rows as they stand then (after its own session's changes, a rollback, another session's
// commit), on every connection, and a run inside a run of the same block must not disturb it.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

// Marks every row with a value; what it walks is read when it runs.
constexpr const char* kMarca =
    "BEGIN\n"
    "  FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE VALOR IS NOT NULL ORDER BY ID) LOOP\n"
    "    UPDATE QUARN_VEN.T_ENGINE SET NOME = :marca WHERE ID = r.ID;\n"
    "  END LOOP;\n"
    "END;";

class BlockReuseTest : public EngineTest {
  protected:
    void marca(Connection& c, const char* value) { c.executeBlock(kMarca, {{"marca", value}}); }
    // The ids that bear the mark, as another session sees them when `committed`.
    std::vector<std::string> marked(const char* value, bool committed = false) {
        const std::string sql = "SELECT ID FROM QUARN_VEN.T_ENGINE WHERE NOME = :marca ORDER BY ID";
        if (!committed) return rows(sql, {{"marca", value}});
        return rowsOf(db_.connect()->execute(sql, {{"marca", value}}));
    }
};

TEST_F(BlockReuseTest, EachRunWalksTheRowsAsTheyStandThen) {
    using Ids = std::vector<std::string>;
    marca(conn(), "a");
    EXPECT_EQ(marked("a"), (Ids{"1", "3", "4"}));

    // The table changed in this session: a row more, one now walked, one gone.
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR) VALUES (5, 'novo', 1)");
    conn().execute("UPDATE QUARN_VEN.T_ENGINE SET VALOR = 5 WHERE ID = 2");
    conn().execute("DELETE QUARN_VEN.T_ENGINE WHERE ID = 4");
    marca(conn(), "b");
    EXPECT_EQ(marked("b"), (Ids{"1", "2", "3", "5"}));

    // A run whose work was rolled back leaves nothing for the next run.
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR) VALUES (6, 'desfeito', 1)");
    marca(conn(), "c");
    EXPECT_EQ(marked("c"), (Ids{"1", "2", "3", "5", "6"}));
    conn().rollback();
    EXPECT_TRUE(marked("c").empty());
    marca(conn(), "d");
    EXPECT_EQ(marked("d"), (Ids{"1", "2", "3", "5"}));

    // Another session commits a row: the next run here walks it.
    auto other = db_.connect();
    other->execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME, VALOR) VALUES (7, 'outro', 2)");
    marca(conn(), "e");
    EXPECT_EQ(marked("e", true), (Ids{"1", "2", "3", "5", "7"}));

    // The same block on the other connection, then here again, each on its own statements.
    marca(*other, "f");
    EXPECT_EQ(marked("f", true), (Ids{"1", "2", "3", "5", "7"}));
    other->execute("UPDATE QUARN_VEN.T_ENGINE SET VALOR = NULL WHERE ID = 1");
    marca(conn(), "g");
    EXPECT_EQ(marked("g", true), (Ids{"2", "3", "5", "7"}));
    conn().execute("UPDATE QUARN_VEN.T_ENGINE SET VALOR = NULL WHERE ID = 2");
    marca(*other, "h");
    EXPECT_EQ(marked("g", true), Ids{"2"});
    EXPECT_EQ(marked("h", true), (Ids{"3", "5", "7"}));

    // A connection closed with the block's statements kept leaves the other one working.
    other->close();
    marca(conn(), "i");
    EXPECT_EQ(marked("i", true), (Ids{"3", "5", "7"}));
}

// A run that fails half-way undoes its work and leaves the kept statements fit for the next run,
// from the same Statement or a new one.
TEST_F(BlockReuseTest, ARunThatFailsLeavesTheNextOneWhole) {
    auto st = conn().prepare(kMarca);
    st->bind("marca", Value("x"));
    st->execute();
    st->reset();
    st->bind("marca", Value());  // NOME is NOT NULL: the first update fails
    EXPECT_THROW(st->execute(), Error);
    EXPECT_EQ(marked("x"), (std::vector<std::string>{"1", "3", "4"}));
    st->reset();
    st->bind("marca", Value("y"));
    st->execute();
    EXPECT_EQ(marked("y"), (std::vector<std::string>{"1", "3", "4"}));
    marca(conn(), "z");
    EXPECT_EQ(marked("z"), (std::vector<std::string>{"1", "3", "4"}));
}

// A routine the block calls runs the same block again: the inner run, while the outer one holds
// the kept statements, prepares its own, and both walk and write what they should.
TEST_F(BlockReuseTest, ARunInsideARunOfTheSameBlockKeepsItsOwnStatements) {
    static constexpr const char* kAninhado =
        "BEGIN\n"
        "  FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID <= 2 ORDER BY ID) LOOP\n"
        "    UPDATE QUARN_VEN.T_ENGINE SET VALOR = NVL(VALOR, 0) + 1 WHERE ID = r.ID;\n"
        "    QUARN_VEN.PKG_TESTE.DE_NOVO(:nivel);\n"
        "  END LOOP;\n"
        "END;";
    conn().routines().addProcedure(
        "QUARN_VEN.PKG_TESTE.DE_NOVO", {in("P_NIVEL")}, [](RoutineContext& ctx, Arguments& a) {
            const std::int64_t nivel = a["P_NIVEL"].asInteger();
            if (nivel > 0) ctx.connection().executeBlock(kAninhado, {{"nivel", nivel - 1}});
        });
    // Each of the outer run's two rows runs the inner block once: three additions a row.
    conn().executeBlock(kAninhado, {{"nivel", 1}});
    EXPECT_EQ(rows("SELECT ID, VALOR FROM QUARN_VEN.T_ENGINE WHERE ID <= 2 ORDER BY ID"),
              (std::vector<std::string>{"1|13.5", "2|3"}));
    conn().executeBlock(kAninhado, {{"nivel", 0}});
    EXPECT_EQ(rows("SELECT ID, VALOR FROM QUARN_VEN.T_ENGINE WHERE ID <= 2 ORDER BY ID"),
              (std::vector<std::string>{"1|14.5", "2|4"}));
}

}  // namespace
}  // namespace erpdb::testing
