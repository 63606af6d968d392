// Translated shapes of the Oracle subset, one named case per construct.
#include <gtest/gtest.h>

#include "platform/erpdb/sql/Translator.h"

namespace erpdb::sql {
namespace {

// One construct and its translation. The comparison is textual, so spacing, letter case and
// quoting in the expected string all count.
struct ShapeCase {
    // Printed as the trace when a case fails; it plays no part in the translation.
    const char* id;
    const char* oracle;
    const char* sqlite;
};

// Many shapes exist because the two dialects read the same text differently. Oracle sorts NULL as
// the largest value and SQLite as the smallest, so ORDER BY gets an explicit placement unless one
// is written. In Oracle || ranks with + and runs left to right, in SQLite it binds tighter: 1 + 2
// || 'a' must mean (1 + 2) || 'a', which the nested ora_concat call fixes. A schema and its table
// become one quoted name. A three-part name is a column if its table is in scope, otherwise a
// call.
const ShapeCase kShapes[] = {
    {"translate-1.1 schema-qualified table and alias", "SELECT P.NUMERO FROM QUARN_VEN.PEDIDO P",
     "SELECT P.NUMERO FROM \"QUARN_VEN.PEDIDO\" P"},
    {"translate-1.2 DUAL and trailing semicolon", "select 1 from dual;", "SELECT 1 FROM dual"},
    {"translate-1.3 SYSDATE USER UID ROWID", "SELECT SYSDATE, USER, UID, ROWID FROM DUAL",
     "SELECT ora_sysdate(), ora_user(), ora_uid(), rowid FROM DUAL"},
    {"translate-1.4 sequence with schema", "SELECT quarn.seq_pedido.nextval SEQUENCIAL FROM DUAL",
     "SELECT ora_nextval('QUARN.SEQ_PEDIDO') AS SEQUENCIAL FROM DUAL"},
    {"translate-1.5 sequence without schema", "SELECT SEQ_X.CURRVAL FROM DUAL",
     "SELECT ora_currval('SEQ_X') FROM DUAL"},
    {"translate-1.6 dotted calls in any expression",
     "SELECT QUARN.PKG.F(1, 'x') FROM DUAL WHERE PKG.G(2) = 1 AND 3 > QUARN.PKG.H()",
     "SELECT ora_call('QUARN.PKG.F', 1, 'x') FROM DUAL WHERE ora_call('PKG.G', 2) = 1 AND 3 > "
     "ora_call('QUARN.PKG.H')"},
    {"translate-1.7 three parts without an alias in scope is a call",
     "SELECT QUARN.PKG_QUARN.EMPRESA_ATUAL FROM DUAL",
     "SELECT ora_call('QUARN.PKG_QUARN.EMPRESA_ATUAL') FROM DUAL"},
    {"translate-1.8 three parts naming a table in scope is a column",
     "SELECT QUARN_VEN.PEDIDO.NUMERO FROM QUARN_VEN.PEDIDO",
     "SELECT PEDIDO.NUMERO FROM \"QUARN_VEN.PEDIDO\" PEDIDO"},
    {"translate-1.9 table function",
     "SELECT PPL.* FROM TABLE(QUARN_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(1, :b)) PPL",
     "SELECT PPL.* FROM \"TF$QUARN_VEN$PKG_TABELA_PRECO$PPL_TABELA_PRECO\"(1, ?1) PPL"},
    // clang-format off
    {"translate-1.10 DELETE without FROM", "DELETE QUARN.T WHERE A = 1", "DELETE FROM \"QUARN.T\" AS T WHERE A = 1"},
    {"translate-1.11 DELETE with alias", "DELETE FROM QUARN.T X WHERE X.A = 1", "DELETE FROM \"QUARN.T\" AS X WHERE X.A = 1"},
    {"translate-1.12 MINUS", "SELECT A FROM T MINUS SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U"},
    {"translate-1.13 concatenation", "SELECT A || 'x' || B FROM T", "SELECT ora_concat(ora_concat(A, 'x'), B) FROM T"},
    // clang-format on
    {"translate-1.14 || binds like + (left to right)",
     "SELECT 'a' || 1 + 2, 1 + 2 || 'a', 'a' || 2 * 3 FROM DUAL",
     "SELECT ora_concat('a', 1) + 2, ora_concat(1 + 2, 'a'), ora_concat('a', 2 * 3) FROM DUAL"},
    {"translate-1.15 empty string is NULL", "UPDATE T SET A = '' WHERE B = 'it''s'",
     "UPDATE T SET A = NULL WHERE B = 'it''s'"},
    {"translate-1.16 ORDER BY gets Oracle's NULL placement",
     "SELECT A, B FROM T ORDER BY A, B DESC, 1 ASC",
     "SELECT A, B FROM T ORDER BY A NULLS LAST, B DESC NULLS FIRST, 1 ASC NULLS LAST"},
    {"translate-1.17 explicit NULLS placement is kept",
     "SELECT A FROM T ORDER BY A NULLS FIRST, B DESC NULLS LAST",
     "SELECT A FROM T ORDER BY A NULLS FIRST, B DESC NULLS LAST"},
    {"translate-1.18 window function",
     "SELECT COUNT(1) OVER (PARTITION BY A, B) QTD, ROW_NUMBER() OVER (ORDER BY C DESC) FROM T",
     "SELECT COUNT(1) OVER (PARTITION BY A, B) AS QTD, ROW_NUMBER() OVER (ORDER BY C DESC NULLS "
     "FIRST) FROM T"},
    {"translate-1.19 window frame",
     "SELECT SUM(A) OVER (ORDER BY B ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM T",
     "SELECT SUM(A) OVER (ORDER BY B NULLS LAST ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) "
     "FROM T"},
    {"translate-1.20 comments anywhere",
     "SELECT /*PRG# 0263*/ A -- the code\n, /* x */ B FROM T /* end */", "SELECT A, B FROM T"},
    {"translate-1.21 quoted identifiers", "SELECT \"Nome Cliente\" FROM \"Tab\"\"X\"",
     "SELECT \"Nome Cliente\" FROM \"Tab\"\"X\""},
    {"translate-1.22 identifiers SQLite cannot read bare are quoted", "SELECT PRG#, V$X FROM T",
     "SELECT \"PRG#\", \"V$X\" FROM T"},
    {"translate-1.23 parenthesised compound member",
     "(SELECT A FROM T) UNION ALL (SELECT A FROM U) ORDER BY 1",
     "SELECT * FROM (SELECT A FROM T) UNION ALL SELECT * FROM (SELECT A FROM U) ORDER BY 1 NULLS "
     "LAST"},
    {"translate-1.24 FETCH FIRST", "SELECT A FROM T ORDER BY A FETCH FIRST 1 ROWS ONLY",
     "SELECT A FROM T ORDER BY A NULLS LAST LIMIT 1"},
    {"translate-1.25 = ANY and <> ALL",
     "SELECT 1 FROM T WHERE A = ANY (1, 2) AND B <> ALL (SELECT B FROM U)",
     "SELECT 1 FROM T WHERE A IN (1, 2) AND B NOT IN (SELECT B FROM U)"},
    {"translate-1.26 UPDATE with alias and qualified targets",
     "UPDATE QUARN.T X SET X.A = 1, B = X.A + 1 WHERE X.C = 2",
     "UPDATE \"QUARN.T\" AS X SET A = 1, B = X.A + 1 WHERE X.C = 2"},
    {"translate-1.27 row assignment", "UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL)",
     "UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL)"},
    {"translate-1.28 subqueries",
     "SELECT A FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = T.A) AND B NOT IN (SELECT B FROM "
     "V)",
     "SELECT A FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = T.A) AND B NOT IN (SELECT B FROM "
     "V)"},
    {"translate-1.29 CASE, CAST, DATE literal, DISTINCT aggregate",
     "SELECT CASE WHEN A IS NULL THEN 0 ELSE CAST(A AS NUMBER(10, 2)) END, COUNT(DISTINCT B), DATE "
     "'2024-01-31' FROM T",
     "SELECT CASE WHEN A IS NULL THEN 0 ELSE CAST(A AS NUMBER(10, 2)) END, COUNT(DISTINCT B), "
     "TO_DATE('2024-01-31', 'YYYY-MM-DD') FROM T"},
    {"translate-1.30 ANSI joins",
     "SELECT * FROM T A LEFT OUTER JOIN U B ON B.ID = A.ID INNER JOIN V C USING (ID), W",
     "SELECT * FROM T A LEFT OUTER JOIN U B ON B.ID = A.ID INNER JOIN V C USING (ID), W"},
    {"translate-1.31 WITH", "WITH Q (X) AS (SELECT 1 FROM DUAL) SELECT X FROM Q",
     "WITH Q(X) AS (SELECT 1 FROM DUAL) SELECT X FROM Q"},
    {"translate-1.32 comparison spellings and signs",
     "SELECT - -1, -A FROM T WHERE A != 1 AND B ^= 2 AND NOT C LIKE 'x%' ESCAPE '\\'",
     "SELECT - -1, -A FROM T WHERE A <> 1 AND B <> 2 AND NOT C LIKE 'x%' ESCAPE '\\'"},
    {"translate-1.33 INSERT ... SELECT", "INSERT INTO QUARN.T (A) SELECT B FROM U",
     "INSERT INTO \"QUARN.T\" (A) SELECT B FROM U"},
    {"translate-1.34 TRUNCATE", "TRUNCATE TABLE QUARN.T", "DELETE FROM \"QUARN.T\""},
    {"translate-1.35 DDL passes through with Oracle types",
     "CREATE TABLE QUARN_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY, RAZAO "
     "VARCHAR2(60) DEFAULT 'x')",
     "CREATE TABLE QUARN_FIS.EMPRESA(CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY, RAZAO "
     "VARCHAR2(60) DEFAULT 'x')"},
    {"translate-1.39 a view's query is translated",
     "CREATE OR REPLACE VIEW QUARN.V (A, B) AS SELECT X || Y, SYSDATE FROM T ORDER BY 1",
     "CREATE VIEW \"QUARN.V\"(A, B) AS SELECT ora_concat(X, Y), ora_sysdate() FROM T ORDER BY 1 "
     "NULLS LAST"},
    {"translate-1.36 q-quoted and national literals", "SELECT q'[it's]', N'ão' FROM DUAL",
     "SELECT 'it''s', 'ão' FROM DUAL"},
    {"translate-1.37 GROUP BY and HAVING", "SELECT A, SUM(B) FROM T GROUP BY A HAVING SUM(B) > 1",
     "SELECT A, SUM(B) FROM T GROUP BY A HAVING SUM(B) > 1"},
    {"translate-1.38 function names stay",
     "SELECT NVL(A, 0), DECODE(B, 1, 'x', 'y'), TRUNC(SYSDATE) FROM T",
     "SELECT NVL(A, 0), DECODE(B, 1, 'x', 'y'), TRUNC(ora_sysdate()) FROM T"},
};

TEST(TranslateTest, Shapes) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.id);
        const TranslateResult result = translate(c.oracle);
        // Ends the whole test at the first statement that is refused, so later cases do not run; a
        // mere difference in the text below lets the loop go on.
        ASSERT_TRUE(result.ok()) << result.error->message;
        EXPECT_EQ(result.sqlite, c.sqlite);
    }
}

TEST(TranslateTest, StatementKinds) {
    // The kind describes the statement as a whole: a WITH that leads to a SELECT is a Query, and a
    // DELETE without FROM is still Dml. Letter case, the optional WORK and a closing semicolon do
    // not change it. DDL such as DROP falls under Other.
    const std::pair<const char*, StatementKind> cases[] = {
        // clang-format off
      {"SELECT 1 FROM DUAL", StatementKind::Query},
      {"WITH Q AS (SELECT 1 A FROM DUAL) SELECT A FROM Q", StatementKind::Query},
      {"INSERT INTO T VALUES (1)", StatementKind::Dml},
      {"UPDATE T SET A = 1", StatementKind::Dml},
      {"DELETE T", StatementKind::Dml},
      {"BEGIN NULL; END;", StatementKind::Block},
      {"SET ROLE R", StatementKind::SetRole},
      {"COMMIT", StatementKind::Commit},
      {"commit work;", StatementKind::Commit},
      {"ROLLBACK", StatementKind::Rollback},
      {"DROP TABLE T", StatementKind::Other},
        // clang-format on
    };
    for (const auto& [sql, kind] : cases) {
        SCOPED_TRACE(sql);
        const TranslateResult result = translate(sql);
        ASSERT_TRUE(result.ok()) << result.error->message;
        EXPECT_EQ(result.kind, kind);
    }
}

TEST(TranslateTest, BindsAreNumberedByFirstAppearanceAndShareNumbers) {
    // Numbers follow the first appearance of a name, regardless of case. :b takes 1 and :A takes
    // 2, so the later :a reuses ?2 and :B reuses ?1. The Oracle name 1 is a name like the others:
    // it comes third and becomes ?3, not ?1.
    const TranslateResult result =
        translate("SELECT :b, :A FROM T WHERE X = :a OR Y = :1 OR Z = :B");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.sqlite, "SELECT ?1, ?2 FROM T WHERE X = ?2 OR Y = ?3 OR Z = ?1");
    ASSERT_EQ(result.binds.size(), 3u);
    // The list index is the SQLite number minus one, and names are stored in upper case, so a
    // caller can supply values by position.
    EXPECT_EQ(result.binds[0].name, "B");
    EXPECT_EQ(result.binds[1].name, "A");
    EXPECT_EQ(result.binds[2].name, "1");
}

// A hint names the column a bind is compared with or assigned to, written with the real table and
// not its alias.
TEST(TranslateTest, BindColumnHints) {
    struct HintCase {
        const char* id;
        const char* oracle;
        // In order of first appearance, since the check goes by index; an empty hint means that
        // none is expected.
        std::vector<std::pair<std::string, std::string>> binds;  // name, hint
    };
    // A bind gets a hint only when it stands directly against a column, on either side of the
    // comparison. Inside NVL(:b, 0) or :b + 1 it gets none. A bare column takes the table of a
    // one-table FROM, but with T and U both present D stays plain D. Aliases are also looked up in
    // the enclosing query. The select list comes before the FROM that declares its aliases, so its
    // hints can be settled only once that FROM has been read.
    const HintCase cases[] = {
        {"hint-1 alias resolves to its table",
         "SELECT 1 FROM QUARN_VEN.PEDIDO P WHERE P.DATA_PEDIDO >= :ini AND :fim >= P.DATA_PEDIDO",
         {{"INI", "QUARN_VEN.PEDIDO.DATA_PEDIDO"}, {"FIM", "QUARN_VEN.PEDIDO.DATA_PEDIDO"}}},
        {"hint-2 bare column of a one-table FROM",
         "SELECT 1 FROM QUARN.T WHERE D BETWEEN :a AND :b",
         {{"A", "QUARN.T.D"}, {"B", "QUARN.T.D"}}},
        {"hint-3 bare column with two tables stays bare",
         "SELECT 1 FROM T, U WHERE D = :a",
         {{"A", "D"}}},
        {"hint-4 IN and LIKE",
         "SELECT 1 FROM T WHERE A IN (:x, :y) AND B LIKE :z",
         {{"X", "T.A"}, {"Y", "T.A"}, {"Z", "T.B"}}},
        {"hint-5 INSERT column list",
         "INSERT INTO QUARN.T (A, B) VALUES (:a, NVL(:b, 0))",
         {{"A", "QUARN.T.A"}, {"B", ""}}},
        {"hint-6 UPDATE SET through an alias",
         "UPDATE QUARN.T X SET X.D = :d WHERE X.ID = :id",
         {{"D", "QUARN.T.D"}, {"ID", "QUARN.T.ID"}}},
        {"hint-7 binds in expressions get none",
         "SELECT :a + 1 FROM T WHERE A = :b + 1",
         {{"A", ""}, {"B", ""}}},
        {"hint-8 outer alias from a correlated subquery",
         "SELECT 1 FROM QUARN.T X WHERE EXISTS (SELECT 1 FROM QUARN.U Y WHERE Y.A = X.A AND X.D = "
         ":d)",
         {{"D", "QUARN.T.D"}}},
        {"hint-9 select list sees the FROM read later",
         "SELECT CASE WHEN P.D = :d THEN 1 END FROM QUARN.P P",
         {{"D", "QUARN.P.D"}}},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.id);
        const TranslateResult result = translate(c.oracle);
        ASSERT_TRUE(result.ok()) << result.error->message;
        // Stops before the loop, which would otherwise index past the end of the shorter list.
        ASSERT_EQ(result.binds.size(), c.binds.size());
        for (std::size_t i = 0; i < c.binds.size(); ++i) {
            EXPECT_EQ(result.binds[i].name, c.binds[i].first);
            EXPECT_EQ(result.binds[i].columnHint, c.binds[i].second);
        }
    }
}

// Tables listed as session tables live in SQLite's temp schema, and the translator rewrites the
// Oracle schema prefix to reach them.
TEST(TranslateTest, SessionTablesGoToTempWhenQualified) {
    TranslateOptions options;
    // The entry carries the schema, so it is the qualified name that is matched.
    options.sessionTables.insert("QUARN.CLAUSULA_IN");
    const TranslateResult result = translate(
        "SELECT QUARN.CLAUSULA_IN.VALOR FROM QUARN.CLAUSULA_IN WHERE VALOR IN (SELECT VALOR FROM "
        "CLAUSULA_IN)",
        options);
    ASSERT_TRUE(result.ok()) << result.error->message;
    // Both the table and the column prefix must change together, or the column would refer to a
    // table the FROM does not name. The unqualified CLAUSULA_IN in the subquery can stay as it is,
    // because SQLite looks up bare names in temp before the main database.
    EXPECT_EQ(result.sqlite,
              "SELECT temp.CLAUSULA_IN.VALOR FROM temp.CLAUSULA_IN WHERE VALOR IN (SELECT VALOR "
              "FROM CLAUSULA_IN)");
    // The temp table keeps its own name, so no alias is added.
    EXPECT_EQ(translate("DELETE QUARN.CLAUSULA_IN", options).sqlite,
              "DELETE FROM temp.CLAUSULA_IN");
    // Without the option the same statement gets the ordinary form: one quoted name for schema and
    // table, plus an alias so that references by the bare table name still resolve.
    EXPECT_EQ(translate("DELETE QUARN.CLAUSULA_IN").sqlite,
              "DELETE FROM \"QUARN.CLAUSULA_IN\" AS CLAUSULA_IN");
}

TEST(TranslateTest, SetRoleCarriesRoleAndPassword) {
    // SET ROLE has no SQLite counterpart, so its content travels in separate fields of the result.
    const TranslateResult result = translate("SET ROLE QUARN_USER IDENTIFIED BY s3cret");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.kind, StatementKind::SetRole);
    EXPECT_EQ(result.role, "QUARN_USER");
    // The lower case survives although word tokens carry an upper-case value, so the password must
    // be taken from the source spelling; folding it would change the password.
    EXPECT_EQ(result.password, "s3cret");
    // There is no text to run; a caller has to look at the kind before it executes anything.
    EXPECT_TRUE(result.sqlite.empty());
    // A quoted password loses its quotes but keeps the blank inside, and the closing semicolon is
    // not part of it.
    EXPECT_EQ(translate("SET ROLE \"Mixed\" IDENTIFIED BY \"p w\";").password, "p w");
}

}  // namespace
}  // namespace erpdb::sql
