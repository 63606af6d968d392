// Transactions and anonymous blocks: autocommit, explicit transactions, statement-level
// atomicity of a failing block, COMMIT inside a block, and injected faults.

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

// Checks what stays and what is undone when statements, transactions and PL/SQL blocks succeed,
// fail, commit midway or meet a lock. Tests write through conn() and read back either on the same
// connection, which sees its own uncommitted rows, or through a second session, which sees
// committed ones. Expected counts start from the four seeded rows of T_ENGINE, and IDs from 10 up
// mark most rows a test adds. Later tests cover declared variables, application errors and name
// clashes inside blocks, where a refused block must again leave no trace.
class TransactionsTest : public EngineTest {
  protected:
    TransactionsTest() { addTestRoutines(); }
    // Counts on the test's own connection, so rows of a transaction still open are included,
    // unlike in committedRows().
    std::int64_t engineRows() { return count("QUARN_VEN.T_ENGINE"); }
    // What a second session sees: only committed work.
    std::int64_t committedRows() {
        // Opened for this one call and closed on return, so it holds no lock or read that could
        // get in the way of the rest of the test.
        auto other = db_.connect();
        return other->execute("SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE")
            .rows.at(0)
            .at(0)
            .asInteger();
    }
};

TEST_F(TransactionsTest, OutsideATransactionEachStatementCommits) {
    EXPECT_FALSE(conn().inTransaction());
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    // No commit() was called, yet another session counts 4 + 1 rows.
    EXPECT_EQ(committedRows(), 5);
}

TEST_F(TransactionsTest, ExplicitTransactionCommitsOrRollsBack) {
    conn().begin();
    EXPECT_TRUE(conn().inTransaction());
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    conn().rollback();
    EXPECT_FALSE(conn().inTransaction());
    // Row 10 is gone again, which is also why the same ID can be inserted once more below.
    EXPECT_EQ(engineRows(), 4);

    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    // COMMIT sent as a statement must end the transaction just as commit() does, and
    // inTransaction() has to notice it.
    conn().execute("COMMIT");
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(committedRows(), 5);
}

TEST_F(TransactionsTest, OneTransactionSpansSchemaFiles) {
    auto other = db_.connect();
    // Both counts come from one query in another session, so each result shows committed work in
    // the two schemas at the same moment.
    auto both = [&] {
        return rowsOf(
            other->execute("SELECT (SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE), "
                           "(SELECT COUNT(*) FROM QUARN.CONFIG_QUARN) FROM DUAL"));
    };
    ASSERT_EQ(both(), std::vector<std::string>{"4|0"});
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    conn().execute("INSERT INTO QUARN.CONFIG_QUARN (LIMITE_ITENS_PEDIDO) VALUES (5)");
    // One rollback has to cover both inserts. A result of "5|0" or "4|1" would mean that the
    // schemas went separate ways.
    conn().rollback();
    EXPECT_EQ(both(), std::vector<std::string>{"4|0"});
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    conn().execute("INSERT INTO QUARN.CONFIG_QUARN (LIMITE_ITENS_PEDIDO) VALUES (5)");
    conn().commit();
    EXPECT_EQ(both(), std::vector<std::string>{"5|1"});
}

TEST_F(TransactionsTest, AWriterWaitsForAnotherSessionsTransactionThenGivesUpClearly) {
    auto other = db_.connect();
    // Bounds the wait, so the refusal below arrives after a fifth of a second instead of whatever
    // the default is.
    other->setLockWait(std::chrono::milliseconds(200));
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    try {
        // Uses ID 11 and not 10, so the refusal can come from the lock alone and not from a
        // duplicate key.
        other->execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (11, 'y')");
        ADD_FAILURE() << "the second writer should have been refused";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "ORA-30006: resource busy; acquire with WAIT timeout expired");
    }
    conn().commit();
    // The same statement on the same session now succeeds, so a timed-out wait does not spoil the
    // connection. 4 + 2 rows give the 6 below.
    other->execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (11, 'y')");
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 6);
}

TEST_F(TransactionsTest, SavepointsUndoPartOfTheTransaction) {
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    conn().savepoint("apply");
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (11, 'y')");
    // Undoes row 11 but keeps the savepoint itself, so releasing it on the next line is still
    // valid.
    conn().rollbackToSavepoint("apply");
    conn().releaseSavepoint("apply");
    // Releasing a savepoint that was set inside an explicit transaction must not end that
    // transaction.
    EXPECT_TRUE(conn().inTransaction());
    conn().commit();
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 10"),
              std::vector<std::string>{"10"});
    try {
        conn().rollbackToSavepoint("nunca");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // code() is the Oracle number with its minus sign, here for ORA-01086, a savepoint that
        // was not established.
        EXPECT_EQ(e.code(), -1086);
    }
    // The name must be a plain identifier. Text after it is refused, so a name cannot carry a
    // second statement along.
    EXPECT_THROW(conn().savepoint("x; COMMIT"), Error);
    // Outside a transaction a savepoint starts one; releasing it commits.
    conn().savepoint("s");
    EXPECT_TRUE(conn().inTransaction());
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (12, 'z')");
    conn().releaseSavepoint("s");
    // The four seeded rows plus 10 and 12; row 11 was undone before the first commit.
    EXPECT_EQ(committedRows(), 6);
}

TEST_F(TransactionsTest, FailingStatementLeavesTheTransactionAndEarlierWork) {
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'x')");
    // ID 1 is already seeded, so just this statement fails. Row 10, written before it, has to
    // survive in the open transaction.
    EXPECT_EQ(errorOf("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (1, 'dup')"),
              "ORA-00001: unique constraint (T_ENGINE.ID) violated");
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(engineRows(), 5);
    conn().commit();
    EXPECT_EQ(committedRows(), 5);
}

TEST_F(TransactionsTest, BlockRunsCallsDmlAndRowCountChecks) {
    // UPDATE, and INSERT when it found no row: the shape the preferences use.
    const char* upsert =
        "BEGIN\n"
        "  UPDATE QUARN_VEN.T_ENGINE SET NOME = :nome WHERE ID = :id;\n"
        "  IF SQL%NOTFOUND THEN\n"
        "    INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (:id, :nome);\n"
        "  END IF;\n"
        "  :linhas := SQL%ROWCOUNT;\n"
        "END;";
    // No row 7 exists yet: the UPDATE finds nothing, SQL%NOTFOUND holds and the INSERT runs.
    // :linhas is passed in as NULL because the block assigns it.
    auto out = conn().executeBlock(upsert, {{"id", 7}, {"nome", "Sete"}, {"linhas", Value()}});
    EXPECT_EQ(rows("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = 7"),
              std::vector<std::string>{"'Sete'"});
    conn().executeBlock(upsert, {{"id", 7}, {"nome", "Sete de novo"}, {"linhas", Value()}});
    EXPECT_EQ(rows("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = 7"),
              std::vector<std::string>{"'Sete de novo'"});
    // Two runs add a single row, 4 + 1, since the second run took the UPDATE path.
    EXPECT_EQ(engineRows(), 5);
    // Looks for "LINHAS" because binds come back with their names in upper case, however the
    // caller wrote them.
    auto it =
        std::find_if(out.begin(), out.end(), [](const Bind& b) { return b.name == "LINHAS"; });
    ASSERT_NE(it, out.end());
    // out belongs to the first run, where SQL%ROWCOUNT was last set by the INSERT: 1, and not the
    // 0 of the UPDATE before it.
    EXPECT_EQ(it->value, Value(1));
}

TEST_F(TransactionsTest, BlockConditionsChooseTheirBranch) {
    const char* block =
        "BEGIN\n"
        "  IF :n > 10 THEN :r := 'grande';\n"
        "  ELSIF :n > 5 THEN :r := 'medio';\n"
        "  ELSIF :n IS NULL THEN :r := NVL(:r, 'nulo');\n"
        "  ELSE :r := 'pequeno' || '!';\n"
        "  END IF;\n"
        "END;";
    struct Case {
        // A Value and not an int, so that NULL can be one of the cases.
        Value n;
        const char* expected;
    };
    // 11 passes the first test and 6 the second. NULL makes both comparisons unknown, so it
    // reaches IS NULL. 5 is not above 5 and is not NULL, so it ends in ELSE, where the two texts
    // are joined.
    const Case cases[] = {
        {Value(11), "grande"}, {Value(6), "medio"}, {Value(), "nulo"}, {Value(5), "pequeno!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // :r goes in as NULL and the block both reads and writes it: in the NULL branch NVL(:r,
        // 'nulo') therefore gives 'nulo'.
        auto out = conn().executeBlock(block, {{"n", c.n}, {"r", Value()}});
        auto it = std::find_if(out.begin(), out.end(), [](const Bind& b) { return b.name == "R"; });
        ASSERT_NE(it, out.end());
        EXPECT_EQ(it->value, Value(c.expected));
    }
}

// A cursor FOR loop naming a column its cursor lacks fails before its body runs, naming the
// column and where it is written; a failure inside the loop undoes all the block did.
TEST_F(TransactionsTest, ForLoopErrorsLeaveNothingChanged) {
    // The cursor selects ID alone, so r.NOMES has nothing to refer to. Column 44 of the block's
    // fourth line is where NOMES starts, just after "r.".
    const std::string missing = errorOf(
        "BEGIN\n"
        "  UPDATE QUARN_VEN.T_ENGINE SET VALOR = 1;\n"
        "  FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE) LOOP\n"
        "    UPDATE QUARN_VEN.T_ENGINE SET NOME = r.NOMES WHERE ID = r.ID;\n"
        "  END LOOP;\n"
        "END;");
    EXPECT_NE(missing.find("line 4, column 44: PLS-00302: component 'NOMES' must be declared"),
              std::string::npos)
        << missing;
    // Rows 1 and 2 are already renamed to 'x' when row 3 puts NULL into a NOT NULL column, so
    // there is finished work to undo.
    const std::string failing = errorOf(
        "BEGIN FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE ORDER BY ID) LOOP "
        "UPDATE QUARN_VEN.T_ENGINE SET NOME = CASE WHEN r.ID = 3 THEN NULL ELSE 'x' END "
        "WHERE ID = r.ID; END LOOP; END;");
    EXPECT_FALSE(failing.empty());
    // Looks for traces of both blocks at once: VALOR = 1 from the first and NOME = 'x' from the
    // second.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE NOME = 'x' OR VALOR = 1"),
              std::vector<std::string>{"0"});
    // EXIT inside a loop and a loop over a named cursor are forms the engine does not take. They
    // must give an error and not be skipped.
    for (const char* refused : {
             "BEGIN FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE) LOOP EXIT; END LOOP; END;",
             "BEGIN FOR r IN c_lotes LOOP NULL; END LOOP; END;",
         }) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(errorOf(refused).empty());
    }
}

TEST_F(TransactionsTest, BlockOutParametersNamedAndPositional) {
    // The arguments are named in the reverse of their usual order and P_B is left out: 5 plus the
    // default 10 gives 15.
    auto named =
        conn().executeBlock("BEGIN QUARN_VEN.PKG_TESTE.SOMA(P_SOMA => :s, P_A => :a); END;",
                            {{"a", 5}, {"s", Value()}});
    // Entry 0 is S although the caller lists a first, so the result should not be read by the
    // caller's own order.
    EXPECT_EQ(named.at(0).name, "S");
    EXPECT_EQ(named.at(0).value, Value(15));  // P_B took its default 10
    // Here the placeholders are numbered and the literal 2 between them takes no number: :1 is the
    // first argument and :2 the third, which receives 40 + 2.
    auto st = conn().prepare("BEGIN QUARN_VEN.PKG_TESTE.SOMA(:1, 2, :2); END;");
    st->bind(1, Value(40));
    st->bind(2, Value());
    st->execute();
    // After execute() the output is read from the statement by bind name, and for a numbered bind
    // that name is its digit.
    EXPECT_EQ(st->bindValue("2"), Value(42));
}

TEST_F(TransactionsTest, FailingBlockLeavesNoChangeOfItsOwn) {
    // Runs before begin(), so it is committed at once. Row 10 is there to show that the block's
    // DELETE is undone.
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (10, 'antes')");
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (11, 'na transacao')");
    const char* block =
        "BEGIN\n"
        "  DELETE QUARN_VEN.T_ENGINE WHERE ID = 10;\n"
        "  QUARN_VEN.PKG_TESTE.GRAVA(12);\n"
        "  QUARN_VEN.PKG_TESTE.FALHA('Pedido bloqueado');\n"
        "END;";
    try {
        // By the time FALHA raises, the block has deleted row 10 and GRAVA has inserted row 12
        // through a routine. Both kinds of change must be taken back.
        conn().executeBlock(block);
        FAIL() << "the block should fail";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), -20001);
        EXPECT_STREQ(e.what(), "ORA-20001: Pedido bloqueado");
    }
    // The caller's transaction and its own work stay; nothing of the block does.
    EXPECT_TRUE(conn().inTransaction());
    // Row 10 is back and 12 is gone, while 11, written by the caller in the same transaction, is
    // still there.
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 10 ORDER BY ID"),
              (std::vector<std::string>{"10", "11"}));
    // Ends the caller's transaction: 11 goes with it, and 10 stays because it was committed
    // earlier.
    conn().rollback();
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 10"),
              std::vector<std::string>{"10"});
}

// A block that reads before it writes (a cursor, an assignment, a function that writes from a
// SELECT) and then fails leaves nothing of its own, inside the caller's transaction and outside
// one; a block that only reads leaves the caller's transaction and its work as they were.
TEST_F(TransactionsTest, ABlockThatReadsBeforeItWritesStillUndoesItsWritesWhenItFails) {
    conn().routines().addFunction("QUARN_VEN.PKG_TESTE.GRAVA_E_CONTA", {in("P_ID")},
                                  [](RoutineContext& ctx, const Arguments& a) {
                                      // The function writes on the caller's own connection, so its
                                      // insert happens in the middle of the statement or
                                      // assignment that called it.
                                      ctx.connection().execute(
                                          "INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) "
                                          "VALUES (:id, 'pela funcao')",
                                          {{"id", a.at(0)}});
                                      return Value(1);
                                  });
    // Four ways to read first: a cursor whose loop updates, an assignment followed by an insert,
    // an assignment whose function itself inserts, and a cursor whose query inserts. Each ends in
    // FALHA, so each has writes to undo.
    const char* failing[] = {
        "BEGIN\n"
        "  FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID <= 2 ORDER BY ID) LOOP\n"
        "    UPDATE QUARN_VEN.T_ENGINE SET NOME = 'lido' WHERE ID = r.ID;\n"
        "  END LOOP;\n"
        "  QUARN_VEN.PKG_TESTE.FALHA('depois do laco');\n"
        "END;",
        "DECLARE v NUMBER; BEGIN\n"
        "  v := QUARN_VEN.PKG_TESTE.DOBRO(3);\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (70, 'depois de ler');\n"
        "  QUARN_VEN.PKG_TESTE.FALHA('depois do insert');\n"
        "END;",
        "DECLARE v NUMBER; BEGIN\n"
        "  v := QUARN_VEN.PKG_TESTE.GRAVA_E_CONTA(71);\n"
        "  QUARN_VEN.PKG_TESTE.FALHA('depois da funcao');\n"
        "END;",
        "BEGIN\n"
        "  FOR r IN (SELECT QUARN_VEN.PKG_TESTE.GRAVA_E_CONTA(72) N FROM DUAL) LOOP\n"
        "    QUARN_VEN.PKG_TESTE.FALHA('no laco');\n"
        "  END LOOP;\n"
        "END;",
    };
    // ID and NOME are joined so that a renamed row shows up as well as an added or a missing one.
    const std::vector<std::string> before =
        rows("SELECT ID || NOME FROM QUARN_VEN.T_ENGINE ORDER BY ID");
    for (const char* block : failing) {
        SCOPED_TRACE(block);
        // With a transaction open, the block's writes must be undone apart from the caller's row.
        // Without one, the block must also leave no transaction behind.
        for (bool inTransaction : {true, false}) {
            if (inTransaction) {
                conn().begin();
                conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (80, 'caller')");
            }
            // Just the prefix is compared, since the text after it differs from block to block.
            EXPECT_NE(errorOf(block).find("ORA-20001: "), std::string::npos);
            // The state must be what it was before the block: still open if the caller had begun,
            // closed if not.
            EXPECT_EQ(conn().inTransaction(), inTransaction);
            if (inTransaction) {
                // The blocks try to insert 70, 71 and 72, so the range catches any of them beside
                // the caller's own row 80.
                EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 70"),
                          std::vector<std::string>{"80"});
                conn().rollback();
            }
            // Also catches names that the first block changed to 'lido', which the query on IDs
            // from 70 up would miss.
            EXPECT_EQ(rows("SELECT ID || NOME FROM QUARN_VEN.T_ENGINE ORDER BY ID"), before);
        }
    }
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (80, 'caller')");
    // Nothing is written here, so ending the block must neither commit nor roll back the
    // transaction it found open.
    conn().executeBlock(
        "DECLARE v NUMBER; BEGIN FOR r IN (SELECT ID FROM QUARN_VEN.T_ENGINE) LOOP "
        "v := QUARN_VEN.PKG_TESTE.DOBRO(r.ID); END LOOP; END;");
    EXPECT_TRUE(conn().inTransaction());
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 70"),
              std::vector<std::string>{"80"});
    conn().rollback();
    EXPECT_EQ(rows("SELECT ID || NOME FROM QUARN_VEN.T_ENGINE ORDER BY ID"), before);
}

TEST_F(TransactionsTest, WorkCommittedInsideAFailingBlockStaysCommitted) {
    const char* block =
        "BEGIN\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (20, 'confirmado');\n"
        "  COMMIT;\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (21, 'perdido');\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (20, 'duplicado');\n"
        "END;";
    // The COMMIT inside the block ends this transaction, and what follows it is undone back to
    // that COMMIT, not back to here.
    conn().begin();
    // The third insert repeats ID 20, which the block itself has committed. That error undoes row
    // 21 but cannot reach row 20.
    EXPECT_EQ(errorOf(block), "ORA-00001: unique constraint (T_ENGINE.ID) violated");
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 20"),
              std::vector<std::string>{"20"});
    // A second session confirms that row 20 really was committed: 4 + 1.
    EXPECT_EQ(committedRows(), 5);
}

TEST_F(TransactionsTest, CommitByARoutineInsideABlockKeepsTheBlockAtomicAfterIt) {
    // The commit comes from C++ code in the middle of a block, not from a COMMIT the block
    // contains, so the block's text gives no sign of it.
    conn().routines().addProcedure(
        "QUARN_VEN.PKG_TESTE.CONFIRMA", {},
        [](RoutineContext& ctx, Arguments&) { ctx.connection().commit(); });
    const char* ok =
        "BEGIN QUARN_VEN.PKG_TESTE.GRAVA(60); QUARN_VEN.PKG_TESTE.CONFIRMA; "
        "QUARN_VEN.PKG_TESTE.GRAVA(61); END;";
    // Row 60 is committed by CONFIRMA and 61 by the end of the block, as no transaction was open
    // around it: 4 + 2 rows.
    conn().executeBlock(ok);
    EXPECT_EQ(committedRows(), 6);
    const char* failing =
        "BEGIN QUARN_VEN.PKG_TESTE.GRAVA(62); QUARN_VEN.PKG_TESTE.CONFIRMA; "
        "QUARN_VEN.PKG_TESTE.GRAVA(63);"
        " QUARN_VEN.PKG_TESTE.FALHA('depois do commit'); END;";
    conn().begin();
    // Row 62 was committed before the failure and stays. Row 63 came after the commit and is
    // undone, so the total is 7 and not 8.
    EXPECT_EQ(errorOf(failing), "ORA-20001: depois do commit");
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 60 ORDER BY ID"),
              (std::vector<std::string>{"60", "61", "62"}));
    EXPECT_EQ(committedRows(), 7);
}

TEST_F(TransactionsTest, RollbackInsideABlockUndoesTheTransaction) {
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (30, 'antes')");
    // ROLLBACK inside the block reaches the caller's transaction and removes row 30. The block
    // then goes on, and its own insert of 31 remains.
    conn().executeBlock(
        "BEGIN ROLLBACK; INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (31, 'depois'); NULL; "
        "END;");
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID >= 30"),
              std::vector<std::string>{"31"});
}

// A writing block outside a transaction that changes no row ends its transaction all the same:
// no lock is left, and the next one that changes rows commits them.
TEST_F(TransactionsTest, AWritingBlockThatChangesNothingLeavesNoTransaction) {
    // There is no row 99, so the UPDATE runs but changes nothing.
    conn().executeBlock("BEGIN UPDATE QUARN_VEN.T_ENGINE SET NOME = 'x' WHERE ID = 99; END;");
    EXPECT_FALSE(conn().inTransaction());
    auto other = db_.connect();
    // With no waiting at all, a lock left behind by the block would make the next insert fail at
    // once.
    other->setLockWait(std::chrono::milliseconds(0));
    other->execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (50, 'outro')");
    conn().executeBlock("BEGIN UPDATE QUARN_VEN.T_ENGINE SET NOME = 'y' WHERE ID = 50; END;");
    EXPECT_FALSE(conn().inTransaction());
    // Read from the other session, so 'y' proves that the second block was committed and not
    // merely visible to its own connection.
    EXPECT_EQ(rowsOf(other->execute("SELECT NOME FROM QUARN_VEN.T_ENGINE WHERE ID = 50")),
              std::vector<std::string>{"'y'"});
}

TEST_F(TransactionsTest, InjectedFaultFailsTheNthStatementAndTheBlockUndoes) {
    const char* block =
        "BEGIN\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (40, 'um');\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (41, 'dois');\n"
        "END;";
    // Statement 1 is the block itself, 2 and 3 its inserts: failing the third undoes the second.
    conn().testing_failNthStatement(3);
    EXPECT_EQ(errorOf(block), "ORA-00600: injected fault");
    EXPECT_EQ(engineRows(), 4);
    // The fault fires once: the same block now runs through and adds both rows, 4 + 2.
    conn().executeBlock(block);
    EXPECT_EQ(engineRows(), 6);
}

// Declared variables: each type with and without an initial value, the conversions and checks of
// every assignment (also through an OUT argument), and their names kept apart from the caller's
// binds. Each block answers in :r, or with its error.
TEST_F(TransactionsTest, DeclaredVariablesHoldWhatTheirTypeAllows) {
    const std::string tooSmall =
        "ORA-06502: PL/SQL: numeric or value error: character string buffer too small";
    // Each block is paired with its answer or its error. Numbers turn into text with a decimal
    // comma, so 1.5 becomes '1,5', and '1,5' read as a number and doubled is 3. Lengths count
    // characters: 'ção' fits VARCHAR2(3). The limit also holds for an OUT argument: SOMA(10, 2, v)
    // gives 12, two characters for a VARCHAR2(1).
    const std::pair<const char*, std::string> cases[] = {
        {"DECLARE v VARCHAR2(5); n NUMBER; d DATE; BEGIN :r := NVL(v, 'nulo') || NVL(n, 0) || "
         "NVL(d, 1); END;",
         "'nulo01'"},
        {"DECLARE v VARCHAR2(5) := 'abc'; n NUMBER DEFAULT '1,5'; BEGIN :r := v || ':' || (n * 2); "
         "END;",
         "'abc:3'"},
        {"DECLARE v VARCHAR2(3 CHAR) := 'ção'; n NUMBER := LENGTH(v); BEGIN v := n; :r := v; END;",
         "'3'"},
        {"DECLARE v VARCHAR2(4); BEGIN v := 1.5; :r := v; END;", "'1,5'"},
        {"DECLARE d DATE := '31/01/2024'; BEGIN d := d + 1; :r := TO_CHAR(d, 'YYYY-MM-DD'); END;",
         "'2024-02-01'"},
        // clang-format off
        {"DECLARE a NUMBER := 2; b NUMBER := a * 10; BEGIN :r := b; END;", "20"},
        {"DECLARE s NUMBER; BEGIN QUARN_VEN.PKG_TESTE.SOMA(1, 2, s); :r := s; END;", "3"},
        {"DECLARE v VARCHAR2(3); BEGIN v := 'abcd'; END;", tooSmall},
        {"DECLARE v VARCHAR2(3) := 'abcd'; BEGIN NULL; END;", tooSmall},
        {"DECLARE v VARCHAR2(2); BEGIN v := 123; END;", tooSmall},
        {"DECLARE v VARCHAR2(1); BEGIN QUARN_VEN.PKG_TESTE.SOMA(10, 2, v); END;", tooSmall},
        // clang-format on
        {"DECLARE n NUMBER; BEGIN n := 'doze'; END;",
         "ORA-06502: PL/SQL: numeric or value error: character to number conversion error"},
        {"DECLARE d DATE := '31/02/2024'; BEGIN NULL; END;",
         "ORA-01839: date not valid for month specified"},
    };
    for (const auto& [block, expected] : cases) {
        SCOPED_TRACE(block);
        std::string got;
        try {
            // The bind is passed only to blocks that mention :r; those expected to fail have no
            // answer to give.
            const bool answers = std::string_view(block).find(":r") != std::string_view::npos;
            auto out = conn().executeBlock(block, answers ? Binds{{"r", Value()}} : Binds{});
            auto it =
                std::find_if(out.begin(), out.end(), [](const Bind& b) { return b.name == "R"; });
            // A block that should have failed but ran to its end leaves got empty, which matches
            // none of the expected texts. Found values are written as in the row tests, with text
            // in quotes.
            got = it == out.end() ? "" : toDebugString(it->value);
        } catch (const Error& e) {
            got = e.what();
        }
        EXPECT_EQ(got, expected);
    }
}

// The shape of a close: a validation's text in a variable; when there is one it is raised as an
// application error and nothing is written, else the block writes and commits. A variable is
// bound wherever it stands, its name kept apart from a caller's bind of the same name.
TEST_F(TransactionsTest, ValidationTextRaisedFromInsideABranch) {
    conn().routines().addFunction(
        "QUARN_VEN.PKG_TESTE.VALIDA", {in("P_ID")}, [](RoutineContext& ctx, const Arguments& a) {
            auto r = ctx.connection().execute("SELECT VALOR FROM QUARN_VEN.T_ENGINE WHERE ID = :id",
                                              {{"id", a.at(0)}});
            // NULL stands for "nothing wrong", which is what the block's IS NOT NULL test relies
            // on. Seeded row 2 has no VALOR and gets the message; row 1 has one and passes.
            return r.rows.at(0).at(0).isNull() ? Value("Pedido " + a.at(0).asText() + " sem valor")
                                               : Value();
        });
    const char* close =
        "DECLARE\n"
        "  V_ERRO VARCHAR2(250);\n"
        "  V_NOME VARCHAR2(30) DEFAULT 'fechado';\n"
        "BEGIN\n"
        "  V_ERRO := QUARN_VEN.PKG_TESTE.VALIDA(:ID);\n"
        "  IF V_ERRO IS NOT NULL THEN\n"
        "    RAISE_APPLICATION_ERROR(-20001, V_ERRO);\n"
        "  ELSE\n"
        "    UPDATE QUARN_VEN.T_ENGINE SET NOME = V_NOME || :V_NOME WHERE ID = :ID;\n"
        "    COMMIT;\n"
        "  END IF;\n"
        "END;";
    conn().begin();
    // V_ERRO is filled, so the block raises before its UPDATE and COMMIT. The caller's transaction
    // is therefore still open on the next line.
    EXPECT_EQ(errorOf(close, {{"id", 2}, {"v_nome", "!"}}), "ORA-20001: Pedido 2 sem valor");
    EXPECT_TRUE(conn().inTransaction());
    conn().rollback();
    // Runs with no transaction open. The variable V_NOME holds 'fechado' and the bind :V_NOME
    // holds '!', so mixing the two up would change the joined name.
    conn().executeBlock(close, {{"id", 1}, {"v_nome", "!"}});
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(rows("SELECT ID, NOME FROM QUARN_VEN.T_ENGINE WHERE NOME LIKE 'fechado%'"),
              std::vector<std::string>{"1|'fechado!'"});

    // Both ends of the range, -20000 and -20999, are accepted, and their neighbours -19999 and
    // -21000 are refused. The code may be text with a decimal comma: '-20001,4' is used as -20001.
    // A numeric message turns into text, 12.5 giving "12,5", and a NULL one leaves nothing after
    // the colon.
    const std::pair<const char*, const char*> raised[] = {
        // clang-format off
        {"-20000, 'limite'", "ORA-20000: limite"},
        {"-20999, 'limite'", "ORA-20999: limite"},
        {"'-20001,4', 12.5", "ORA-20001: 12,5"},
        {"-20002, NULL", "ORA-20002: "},
        {"-19999, 'x'", "ORA-21000: error number argument to raise_application_error of -19999 is out of range"},
        {"-21000, 'x'", "ORA-21000: error number argument to raise_application_error of -21000 is out of range"},
        {"'vinte', 'x'", "ORA-06502: PL/SQL: numeric or value error: character to number conversion error"},
        // clang-format on
    };
    for (const auto& [arguments, expected] : raised) {
        SCOPED_TRACE(arguments);
        // The call stands inside an IF branch, so it is also checked that a raise there leaves the
        // whole block.
        EXPECT_EQ(errorOf(std::string("BEGIN IF 1 = 1 THEN RAISE_APPLICATION_ERROR(") + arguments +
                          "); END IF; END;"),
                  expected);
    }
}

// Where a table of a statement has a column of a variable's name, Oracle reads the column: such a
// statement is refused, with nothing of the block left. An INSERT's VALUES sees no column of its
// table, and a name no table of the statement has is the variable.
TEST_F(TransactionsTest, AVariableNamingAColumnOfItsStatementIsRefused) {
    // In the first block the name clashes with a column of the updated table. In the second it
    // stands in a subquery on T_ENGINE_ITEM, but the outer query's T_ENGINE has the column and is
    // visible from there. Both start with an update that sets VALOR = 1, so a partial run would
    // show.
    const char* refused[] = {
        "DECLARE NOME VARCHAR2(30) := 'Ana'; BEGIN\n"
        "  UPDATE QUARN_VEN.T_ENGINE SET VALOR = 1;\n"
        "  UPDATE QUARN_VEN.T_ENGINE SET VALOR = 2 WHERE NOME = NOME; END;",
        "DECLARE NOME VARCHAR2(30); BEGIN\n"
        "  UPDATE QUARN_VEN.T_ENGINE SET VALOR = 1;\n"
        "  FOR r IN (SELECT e.ID FROM QUARN_VEN.T_ENGINE e WHERE e.ID IN\n"
        "            (SELECT i.ID_ENGINE FROM QUARN_VEN.T_ENGINE_ITEM i WHERE i.ID = NOME)) LOOP "
        "NULL; END LOOP; END;",
    };
    for (const char* block : refused) {
        SCOPED_TRACE(block);
        const std::string error = errorOf(block);
        // The searched text starts at the colon, since the position before it differs between the
        // two blocks.
        EXPECT_NE(
            error.find(
                ": 'NOME' names both a variable and a column of QUARN_VEN.T_ENGINE, which the "
                "statement would read; rename the variable"),
            std::string::npos)
            << error;
        EXPECT_EQ(rows("SELECT COUNT(*) FROM QUARN_VEN.T_ENGINE WHERE VALOR = 1"),
                  std::vector<std::string>{"0"});
    }
    // Column 49 is the first NOME after WHERE, so the report points at the earliest use of the
    // name in the statement.
    EXPECT_NE(errorOf(refused[0]).find("line 3, column 49: 'NOME'"), std::string::npos);

    // In the INSERT, the NOME in the column list is the column and the one in VALUES is the
    // variable. V_ID is no column of the table, so the UPDATE may use it freely, both as the new
    // value and in its WHERE.
    conn().executeBlock(
        "DECLARE NOME VARCHAR2(30) := 'Nova'; V_ID NUMBER := 70; BEGIN\n"
        "  INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (V_ID, NOME);\n"
        "  UPDATE QUARN_VEN.T_ENGINE SET VALOR = V_ID WHERE ID = V_ID; END;");
    EXPECT_EQ(rows("SELECT ID, NOME, VALOR FROM QUARN_VEN.T_ENGINE WHERE ID = 70"),
              std::vector<std::string>{"70|'Nova'|70"});
}

}  // namespace
}  // namespace erpdb::testing
