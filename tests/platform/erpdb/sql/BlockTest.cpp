// Anonymous blocks as the engine receives them.
#include <gtest/gtest.h>

#include "platform/erpdb/sql/Translator.h"

namespace erpdb::sql {
namespace {

// The returned reference points into the result, so callers keep the result in a local variable
// for as long as they use the block. If there is no block, the static empty one avoids a null
// dereference, and the caller's size check then ends the test.
const Block& parsed(const TranslateResult& result) {
    EXPECT_TRUE(result.ok()) << (result.error ? result.error->message : "");
    EXPECT_EQ(result.kind, StatementKind::Block);
    static const Block empty;
    return result.block ? *result.block : empty;
}

// Keeps the order of the binds, which matters because the name at index 0 belongs to ?1, the next
// to ?2 and so on.
std::vector<std::string> names(const std::vector<Bind>& binds) {
    std::vector<std::string> out;
    for (const Bind& bind : binds) out.push_back(bind.name);
    return out;
}

TEST(BlockTest, CallsWithPositionalBindsThenCommit) {
    const TranslateResult result = translate(
        "BEGIN /*PRG# 0263*/\n  quarn_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, "
        ":sequencial_motivo);\n  COMMIT;\nEND;");
    const Block& block = parsed(result);
    ASSERT_EQ(block.statements.size(), 2u);
    const BlockStatement& call = block.statements[0];
    EXPECT_EQ(call.kind, BlockStatementKind::Call);
    // Routine names are folded to upper case, whatever case the caller wrote.
    EXPECT_EQ(call.routine, "QUARN_VEN.PKG_PEDIDO.CANCELAR");
    EXPECT_EQ(call.line, 2);
    EXPECT_EQ(call.column, 3);
    ASSERT_EQ(call.arguments.size(), 3u);
    // An empty name marks a positional argument; named ones carry their parameter name, as a later
    // test shows.
    EXPECT_EQ(call.arguments[0].name, "");
    // The bind name is filled in when the argument is a bare bind, which is the form that can
    // receive an OUT value.
    EXPECT_EQ(call.arguments[0].bindName, "SEQUENCIAL_PEDIDO");
    EXPECT_EQ(call.arguments[0].value.sqlite, "?1");
    // Each argument is an expression of its own with its own bind list, so this third argument
    // lists one bind and not three.
    EXPECT_EQ(names(call.arguments[2].value.binds), std::vector<std::string>{"SEQUENCIAL_MOTIVO"});
    EXPECT_EQ(block.statements[1].kind, BlockStatementKind::Commit);
    // The result as a whole lists the binds the caller must supply, in the order they first
    // appear.
    EXPECT_EQ(names(result.binds),
              (std::vector<std::string>{"SEQUENCIAL_PEDIDO", "DATA", "SEQUENCIAL_MOTIVO"}));
}

// A cursor FOR loop: the record's fields become binds of their own ("R.ID") in the body and in
// nested cursors, never binds of the caller; where each is written is kept for the engine.
TEST(BlockTest, CursorForLoopsNestAndTheirFieldsStayInside) {
    const TranslateResult result = translate(
        "BEGIN\n"
        "  FOR r IN (SELECT /*PRG#1*/ t.id FROM quarn_ven.t t WHERE t.k = :k) LOOP\n"
        "    FOR s IN (SELECT id FROM quarn_ven.u WHERE ref = r.id) LOOP\n"
        "      UPDATE quarn_ven.u u SET v = :v WHERE u.id = s.id AND u.ref = r.id;\n"
        "    END LOOP;\n"
        "  END LOOP;\n"
        "END;");
    const Block& block = parsed(result);
    ASSERT_EQ(block.statements.size(), 1u);
    const BlockStatement& outer = block.statements[0];
    EXPECT_EQ(outer.kind, BlockStatementKind::ForLoop);
    EXPECT_EQ(outer.record, "R");
    // Only :k is needed to open the outer cursor; the record's fields do not exist before its
    // first row.
    EXPECT_EQ(names(outer.cursor.binds), std::vector<std::string>{"K"});
    ASSERT_EQ(outer.body.size(), 1u);
    const BlockStatement& inner = outer.body[0];
    EXPECT_EQ(inner.kind, BlockStatementKind::ForLoop);
    // To the inner cursor r.id is an input like any other, so it must be bound again for each row
    // of the outer loop.
    EXPECT_EQ(names(inner.cursor.binds), std::vector<std::string>{"R.ID"});
    // The update draws on three sources at once: the caller's :v, the inner record and the outer
    // record. The order follows the text, so they are ?1, ?2 and ?3.
    EXPECT_EQ(names(inner.body.at(0).dml.binds), (std::vector<std::string>{"V", "S.ID", "R.ID"}));
    ASSERT_EQ(outer.fields.size(), 2u);  // r.id in the inner cursor and in the update
    EXPECT_EQ(outer.fields[0].name, "ID");
    EXPECT_EQ(outer.fields[0].line, 3);
    EXPECT_EQ(inner.fields.size(), 1u);
    // "R.ID" and "S.ID" are absent here, because a caller asked for them would have no value to
    // give.
    EXPECT_EQ(names(result.binds), (std::vector<std::string>{"K", "V"}));

    // In turn: a loop over a named cursor instead of a query in parentheses, an EXIT inside the
    // body, and a loop closed by END without LOOP.
    for (const char* refused : {"BEGIN FOR r IN c LOOP NULL; END LOOP; END;",
                                "BEGIN FOR r IN (SELECT 1 FROM dual) LOOP EXIT; END LOOP; END;",
                                "BEGIN FOR r IN (SELECT 1 FROM dual) LOOP NULL; END; END;"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(translate(refused).ok());
    }
}

TEST(BlockTest, ProcedureWithoutArgumentsAndNamedArguments) {
    const TranslateResult plainResult = translate("BEGIN QUARN.SET_NLS_PARAMETERS; END;");
    const Block& plain = parsed(plainResult);
    ASSERT_EQ(plain.statements.size(), 1u);
    EXPECT_EQ(plain.statements[0].routine, "QUARN.SET_NLS_PARAMETERS");
    // A bare name without parentheses is a complete call, with an empty argument list.
    EXPECT_TRUE(plain.statements[0].arguments.empty());

    const TranslateResult result =
        translate("begin pkg.p(p_in => :a || 'x', p_out => :b, p_n => 2 + pkg.f(:a)); end;");
    const Block& named = parsed(result);
    ASSERT_EQ(named.statements.size(), 1u);
    const auto& arguments = named.statements[0].arguments;
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0].name, "P_IN");
    // :a || 'x' is an expression and not a bare bind, so there is no variable to write a result
    // back to and the bind name stays empty.
    EXPECT_EQ(arguments[0].bindName, "");
    EXPECT_EQ(arguments[0].value.sqlite, "ora_plsql_concat(?1, 'x')");
    EXPECT_EQ(arguments[1].name, "P_OUT");
    EXPECT_EQ(arguments[1].bindName, "B");
    // A function call inside an expression goes through ora_call with the routine's name as text.
    // The bind is ?1 again because the numbering starts anew in each argument.
    EXPECT_EQ(arguments[2].value.sqlite, "2 + ora_call('PKG.F', ?1)");
    // :a occurs in two arguments but is listed once, so the caller supplies it a single time.
    EXPECT_EQ(names(result.binds), (std::vector<std::string>{"A", "B"}));
}

TEST(BlockTest, DmlRowCountAndConditionalBranches) {
    const TranslateResult result = translate(
        "BEGIN\n"
        "  UPDATE QUARN.T SET D = :d WHERE ID = :id;\n"
        "  :n := SQL%ROWCOUNT;\n"
        "  IF SQL%NOTFOUND THEN\n"
        "    INSERT INTO QUARN.T (ID, D) VALUES (:id, :d);\n"
        "  ELSIF :n > 1 THEN\n"
        "    ROLLBACK;\n"
        "  ELSE\n"
        "    NULL;\n"
        "  END IF;\n"
        "  IF SQL%FOUND THEN COMMIT; END IF;\n"
        "END;");
    const Block& block = parsed(result);
    // The four statements are the update, the assignment and the two IFs; what stands inside the
    // branches is kept in their bodies and not counted here.
    ASSERT_EQ(block.statements.size(), 4u);

    const BlockStatement& update = block.statements[0];
    EXPECT_EQ(update.kind, BlockStatementKind::Dml);
    // Schema and table are joined into one quoted name, and the alias T stands in for the plain
    // table name so that columns qualified with it still resolve.
    EXPECT_EQ(update.dml.sqlite, "UPDATE \"QUARN.T\" AS T SET D = ?1 WHERE ID = ?2");
    ASSERT_EQ(update.dml.binds.size(), 2u);
    // The hint names the column the bind is stored in, here D, taken from SET D = :d.
    EXPECT_EQ(update.dml.binds[0].columnHint, "QUARN.T.D");

    const BlockStatement& assign = block.statements[1];
    EXPECT_EQ(assign.kind, BlockStatementKind::Assign);
    EXPECT_EQ(assign.target, "N");
    EXPECT_EQ(assign.value.sqlite, "?1");
    // The row count of the last statement enters the expression as a bind called SQL%ROWCOUNT, a
    // name no caller's bind can have because of the percent sign.
    EXPECT_EQ(names(assign.value.binds), std::vector<std::string>{"SQL%ROWCOUNT"});

    const BlockStatement& branching = block.statements[2];
    EXPECT_EQ(branching.kind, BlockStatementKind::If);
    // IF and ELSIF each give one branch, tested in order; the ELSE is held apart in elseBody.
    ASSERT_EQ(branching.branches.size(), 2u);
    // NOTFOUND and FOUND are both derived from the row count: = 0 here and > 0 in the last IF. An
    // update that hits no row therefore takes this branch and inserts.
    EXPECT_EQ(branching.branches[0].condition.sqlite, "(?1 = 0)");
    ASSERT_EQ(branching.branches[0].body.size(), 1u);
    // Numbers follow the order inside each statement: ID is ?1 here, while in the update above it
    // was ?2.
    EXPECT_EQ(branching.branches[0].body[0].dml.sqlite,
              "INSERT INTO \"QUARN.T\" (ID, D) VALUES (?1, ?2)");
    EXPECT_EQ(branching.branches[1].condition.sqlite, "?1 > 1");
    EXPECT_EQ(branching.branches[1].body[0].kind, BlockStatementKind::Rollback);
    // hasElse is a flag of its own, so an IF without ELSE can be told apart without looking at
    // elseBody.
    EXPECT_TRUE(branching.hasElse);
    ASSERT_EQ(branching.elseBody.size(), 1u);
    EXPECT_EQ(branching.elseBody[0].kind, BlockStatementKind::Null);

    EXPECT_EQ(block.statements[3].branches[0].condition.sqlite, "(?1 > 0)");
    EXPECT_FALSE(block.statements[3].hasElse);

    // The row count is supplied by the engine, not by the caller.
    EXPECT_EQ(names(result.binds), (std::vector<std::string>{"D", "ID", "N"}));
    // D is used in the update and in the insert but keeps one entry, with the hint for the column
    // it fills.
    EXPECT_EQ(result.binds[0].columnHint, "QUARN.T.D");
}

// Declared variables are binds named "@NAME" wherever they stand (expressions, DML, OUT
// arguments, assignment targets), never text of the statement and never binds of the caller; an
// initial value is an assignment before the first statement.
TEST(BlockTest, DeclaredVariablesAreBoundNotWritten) {
    // The block uses both the declared n and the caller's bind :n, so the two must be kept apart
    // wherever they meet.
    const TranslateResult result = translate(
        "DECLARE\n"
        "  v_erro VARCHAR2(250);\n"
        "  n NUMBER := :inicio;\n"
        "  d DATE DEFAULT SYSDATE;\n"
        "BEGIN\n"
        "  pkg.p(:n, n, v_erro);\n"
        "  UPDATE quarn_ven.t SET c = v_erro WHERE k = :n AND data < d;\n"
        "  IF v_erro IS NOT NULL THEN RAISE_APPLICATION_ERROR(-20001, v_erro); END IF;\n"
        "END;");
    const Block& block = parsed(result);
    ASSERT_EQ(block.variables.size(), 3u);
    EXPECT_EQ(block.variables[0].bindName, "@V_ERRO");
    // The type code carries the limit for texts: VARCHAR2(250) becomes T250, while NUMBER and DATE
    // are plain N and D.
    EXPECT_EQ(block.variables[0].type, "T250");
    EXPECT_EQ(block.variables[1].type, "N");
    EXPECT_EQ(block.variables[2].type, "D");
    // The fit expression passes the variable's own value through ora_variable_value together with
    // its type code, so the declared type and length can be applied to it.
    EXPECT_EQ(block.variables[0].fit.sqlite, "ora_variable_value('T250', ?1)");
    EXPECT_EQ(names(block.variables[0].fit.binds), std::vector<std::string>{"@V_ERRO"});

    // Two assignments from the declarations plus the call, the update and the IF make five; v_erro
    // has no initial value and so adds none.
    ASSERT_EQ(block.statements.size(), 5u);
    EXPECT_EQ(block.statements[0].kind, BlockStatementKind::Assign);
    EXPECT_EQ(block.statements[0].target, "@N");
    EXPECT_EQ(block.statements[0].line, 3);
    EXPECT_EQ(names(block.statements[0].value.binds), std::vector<std::string>{"INICIO"});
    EXPECT_EQ(block.statements[1].target, "@D");

    const auto& arguments = block.statements[2].arguments;
    ASSERT_EQ(arguments.size(), 3u);
    // The call pkg.p(:n, n, v_erro) shows the difference: :n keeps its bare name, while the
    // variable n is "@N".
    EXPECT_EQ(arguments[0].bindName, "N");
    EXPECT_EQ(arguments[1].bindName, "@N");
    EXPECT_EQ(arguments[2].bindName, "@V_ERRO");

    EXPECT_EQ(block.statements[3].dml.sqlite,
              "UPDATE \"QUARN_VEN.T\" AS t SET c = ?1 WHERE k = ?2 AND data < ?3");
    EXPECT_EQ(names(block.statements[3].dml.binds),
              (std::vector<std::string>{"@V_ERRO", "N", "@D"}));

    const BlockStatement& raise = block.statements[4].branches.at(0).body.at(0);
    EXPECT_EQ(raise.kind, BlockStatementKind::Raise);
    ASSERT_EQ(raise.arguments.size(), 2u);
    // The arguments of the raise are converted like variables: the error number as N, the message
    // as a text of up to 32767 characters.
    EXPECT_EQ(raise.arguments[0].value.sqlite, "ora_variable_value('N', -20001)");
    EXPECT_EQ(raise.arguments[1].value.sqlite, "ora_variable_value('T32767', ?1)");

    // :inicio comes first because the declarations are read before the body. None of the names
    // with "@" may appear, since the caller knows nothing of them.
    EXPECT_EQ(names(result.binds), (std::vector<std::string>{"INICIO", "N"}));
}

TEST(BlockTest, Refusals) {
    // Each pair is a block and its exact message. The column points at the token that could not be
    // accepted; when the text ends too early it is one past the last character, so "BEGIN NULL;"
    // with its 11 characters gives column 12.
    const std::pair<const char*, const char*> cases[] = {
        // clang-format off
      {"BEGIN END;", "line 1, column 7: expected a statement but found \"END\""},
      {"BEGIN NULL;", "line 1, column 12: expected END but found the end of the statement"},
      {"BEGIN IF 1 = 1 THEN NULL; END; END;", "line 1, column 30: expected IF but found \";\""},
      {"BEGIN PKG.P(:a) END;", "line 1, column 17: expected \";\" but found \"END\""},
      {"BEGIN PKG.P(a => 1, 2); END;", "line 1, column 21: a positional argument cannot follow a named one"},
      {"BEGIN :x := SQL%ISOPEN; END;", "line 1, column 17: expected ROWCOUNT, FOUND or NOTFOUND after SQL%"},
        // clang-format on
        {"DECLARE CURSOR c IS SELECT 1 FROM dual; BEGIN NULL; END;",
         "line 1, column 9: declared cursors are not supported in anonymous blocks; use FOR record "
         "IN (SELECT ...) LOOP"},
        {"DECLARE x INTEGER; BEGIN NULL; END;",
         "line 1, column 11: type INTEGER is not supported for block variables; declare "
         "VARCHAR2(n), NUMBER or DATE"},
        {"DECLARE x VARCHAR2; BEGIN NULL; END;",
         "line 1, column 19: PLS-00215: String length constraints must be in range (1 .. 32767)"},
        {"DECLARE x VARCHAR2(32768); BEGIN NULL; END;",
         "line 1, column 20: PLS-00215: String length constraints must be in range (1 .. 32767)"},
        // clang-format off
      {"DECLARE x NUMBER; X DATE; BEGIN NULL; END;", "line 1, column 19: PLS-00371: at most one declaration for 'X' is permitted"},
      {"DECLARE sysdate DATE; BEGIN NULL; END;", "line 1, column 9: expected a variable name or BEGIN but found \"sysdate\""},
      {"DECLARE x NUMBER BEGIN NULL; END;", "line 1, column 18: expected \";\" but found \"BEGIN\""},
      {"BEGIN y := 1; END;", "line 1, column 7: PLS-00201: identifier 'Y' must be declared"},
      {"BEGIN RAISE_APPLICATION_ERROR(-20001); END;", "line 1, column 37: expected \",\" but found \")\""},
        // clang-format on
        {"BEGIN RAISE_APPLICATION_ERROR(-20001, 'x', TRUE); END;",
         "line 1, column 42: RAISE_APPLICATION_ERROR takes an error number and a text"},
        // clang-format off
      {"BEGIN RAISE; END;", "line 1, column 7: RAISE is not supported in anonymous blocks; use RAISE_APPLICATION_ERROR"},
      {"BEGIN SELECT 1 FROM DUAL; END;", "line 1, column 7: expected a statement but found \"SELECT\""},
      {"BEGIN NULL; END; NULL;", "line 1, column 18: expected the end of the statement but found \"NULL\""},
        // clang-format on
    };
    for (const auto& [sql, message] : cases) {
        SCOPED_TRACE(sql);
        const TranslateResult result = translate(sql);
        // A fatal check, because the next line reads the error, which exists only if the block was
        // refused.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->message, message);
    }
}

TEST(BlockTest, DeeplyNestedIfIsRefusedNotOverflowed) {
    std::string sql = "BEGIN ";
    // The block is well formed, with as many END IF as IF, so depth is the one reason left to
    // refuse it. A parser that recursed once per level without a limit could run out of stack and
    // end the whole test program.
    for (int i = 0; i < 20000; ++i) sql += "IF 1 = 1 THEN ";
    sql += "NULL;";
    for (int i = 0; i < 20000; ++i) sql += " END IF;";
    sql += " END;";
    const TranslateResult result = translate(sql);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error->message.find("statement nested too deeply"), std::string::npos);
}

}  // namespace
}  // namespace erpdb::sql
