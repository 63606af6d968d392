// Queries, update objects, stored procedures and the connection on the stand-in database.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Error.h"
#include "platform/data/EventTrace.h"
#include "platform/data/MemTable.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"
#include "platform/erpdb/Database.h"
#include "platform/erpdb/Error.h"
#include "support/erpdb/TestDatabase.h"

namespace data {
namespace {

// The declared sizes drive expectations further down: NUMBER(9) reads as Integer, NUMBER(4) as
// SmallInt and NUMBER(15,2) as Float, while the 30 characters of CLIENTE and the precision of
// VALOR and SITUACAO appear in the refusals checked at apply. Changing a column here changes those
// tests.
constexpr const char* kSchema = R"(
CREATE TABLE QUARN_PCP.DT_PEDIDO (
  ID NUMBER(9) NOT NULL PRIMARY KEY,
  SITUACAO NUMBER(4),
  CLIENTE VARCHAR2(30),
  VALOR NUMBER(15,2),
  EMISSAO DATE,
  FOTO BLOB,
  OBS CLOB
);
CREATE TABLE QUARN_PCP.DT_ITEM (
  ID_PEDIDO NUMBER(9) NOT NULL,
  ITEM NUMBER(4) NOT NULL,
  PRODUTO VARCHAR2(20)
);
CREATE TABLE QUARN_PCP.DT_LOG (TEXTO VARCHAR2(40))
)";

// googletest builds a new fixture object for each test, so the rows one test changes do not reach
// the next. Tests act through database and check through host; both use the same connection, so a
// second session is needed wherever a test must prove that something was committed.
class Db : public ::testing::Test {
  protected:
    // Leaves three orders: order i has client "Cliente i", value i * 10.5 and date i March 2024,
    // so order 2 holds 21 and 02/03/2024. Many expected counts and texts below are worked out from
    // these rows.
    void SetUp() override {
        erpdb::Database::applySchema(fixture.folder(), kSchema, "data-test");
        host = &fixture.connection();
        for (int i = 1; i <= 3; ++i) {
            host->execute(
                "INSERT INTO QUARN_PCP.DT_PEDIDO (ID, SITUACAO, CLIENTE, VALOR, EMISSAO) VALUES "
                "(:1, 1, :2, :3, :4)",
                {{"1", i},
                 {"2", "Cliente " + std::to_string(i)},
                 {"3", i * 10.5},
                 {"4", erpdb::testing::days(2024, 3, i)}});
            // Order i gets the items 1 to i, so the table holds 1 + 2 + 3 = 6 rows. The
            // master/detail test relies on the different count per order, and the transaction test
            // on the total.
            for (int item = 1; item <= i; ++item)
                host->execute(
                    "INSERT INTO QUARN_PCP.DT_ITEM (ID_PEDIDO, ITEM, PRODUTO) VALUES (:1, :2, 'P')",
                    {{"1", i}, {"2", item}});
        }
        // From here host and database share one session: a transaction begun on either is seen by
        // the other, and reads through host see what database has written but not yet committed.
        database.adopt(host);
    }

    // The condition is appended as it stands, so it must bring its own WHERE keyword. COUNT gives
    // one row even when nothing matches, which makes at(0) valid. Reading through host also keeps
    // this query out of the database.onStatement hook, which calls it.
    std::int64_t count(const std::string& where = "") {
        return host->execute("SELECT COUNT(*) N FROM QUARN_PCP.DT_PEDIDO " + where)
            .rows.at(0)
            .at(0)
            .asInteger();
    }
    std::string clientOf(int id) {
        auto r =
            host->execute("SELECT CLIENTE FROM QUARN_PCP.DT_PEDIDO WHERE ID = :1", {{"1", id}});
        return r.rows.empty() ? "<none>" : r.rows[0][0].asText();
    }

    // A cached query over the orders with its update object, as the list screens use it.
    void cachedOrders(Query& q, UpdateSql& upd) {
        // Finds the fixture's database by name, in another case than the "Data_Base" it was
        // created with, so the tests using this helper also cover the lookup by name.
        q.setDatabaseName("data_base");
        // This name is quoted in the exact error messages that two tests below compare, so it
        // cannot change alone.
        q.setName("MainTable");
        q.sql().setText(
            "SELECT ID, SITUACAO, CLIENTE, VALOR, EMISSAO FROM QUARN_PCP.DT_PEDIDO\nORDER BY ID");
        q.setCachedUpdates(true);
        // EMISSAO is read by the query but written by none of these statements, and SITUACAO is
        // written by the insert alone. An edit of either on an existing row would therefore not
        // reach the table.
        upd.insertSql().setText(
            "INSERT INTO QUARN_PCP.DT_PEDIDO (ID, SITUACAO, CLIENTE, VALOR) VALUES (:ID, "
            ":SITUACAO, :CLIENTE, :VALOR)");
        // :ID binds the new value and :OLD_ID the one the row was read with, so the row is still
        // found after its key was edited. NVL turns a cleared client into 'S/N', which shows that
        // the update statement itself ran.
        upd.modifySql().setText(
            "UPDATE QUARN_PCP.DT_PEDIDO SET ID = :ID, CLIENTE = NVL(:CLIENTE, 'S/N'), VALOR = "
            ":VALOR\nWHERE ID = :OLD_ID");
        upd.deleteSql().setText("DELETE FROM QUARN_PCP.DT_PEDIDO WHERE ID = :OLD_ID");
        q.setUpdateObject(&upd);
    }

    // Members are destroyed in reverse order, so database goes before the fixture that owns the
    // connection it adopted. Keep fixture declared first.
    erpdb::testing::TestDatabase fixture;
    erpdb::Connection* host = nullptr;
    Database database{"Data_Base"};
};

// Checks that fields take their type and size from the column declarations, that an expression
// such as 1 + 1 becomes a Float, and that open leaves no row to be fetched later.
TEST_F(Db, OpenKeepsDeclaredKindsAndReadsEveryRow) {
    Query q;
    q.setDatabase(&database);
    q.sql().add("SELECT P.*, 1 + 1 CONTA FROM QUARN_PCP.DT_PEDIDO P ORDER BY ID");
    q.addCalculatedField("LIDAS", FieldType::Integer);
    // Counts calls of the calculation handler. Three calls straight after open mean that all three
    // rows were read, and the same count after recordCount() shows that counting does not read
    // them again.
    int read = 0;
    q.onCalcFields = [&](Dataset&) { ++read; };
    q.open();
    EXPECT_EQ(read, 3);  // open read every row: the statement ended
    struct Case {
        const char* field;
        FieldType type;
        int size;
    } cases[] = {{"ID", FieldType::Integer, 0},       {"SITUACAO", FieldType::SmallInt, 0},
                 {"CLIENTE", FieldType::String, 30},  {"VALOR", FieldType::Float, 0},
                 {"EMISSAO", FieldType::DateTime, 0}, {"FOTO", FieldType::Blob, 0},
                 {"OBS", FieldType::Memo, 0},         {"CONTA", FieldType::Float, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(q.fieldByName(c.field).dataType(), c.type) << c.field;
        EXPECT_EQ(q.fieldByName(c.field).size(), c.size) << c.field;
    }
    // Field names are found in any case. A date at midnight shows without its time, and a float
    // shows with a decimal comma, so 1 * 10.5 reads "10,5".
    EXPECT_EQ(q.fieldByName("emissao").asString(), "01/03/2024");
    EXPECT_EQ(q.fieldByName("VALOR").asString(), "10,5");
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(read, 3);
    // Without cached updates or an update object the query has no way to write, so edit() is
    // refused at once instead of failing at post.
    EXPECT_FALSE(q.canModify());
    EXPECT_THROW(q.edit(), Error);
}

// Expression columns are typed as Oracle types them, so a date shows as a date, also when the
// dataset is empty; a parameter echoed as a column keeps the parameter's type.
TEST_F(Db, ExpressionColumnsShowByTheirOracleTypes) {
    // Each entry becomes one column of a single SELECT. Date arithmetic counts in days: adding 0.5
    // to 02/03/2024 gives 12:00:00 on that day, and subtracting 01/03/2024 from it gives the
    // number 1, which is why that case expects Float and not DateTime.
    struct Case {
        const char* expression;
        FieldType type;
        const char* shown;  // order 2, issued 02/03/2024
    } cases[] = {
        // clang-format off
      {"X.CRIACAO", FieldType::DateTime, "02/03/2024"},
      {"NVL2(X.CLIENTE, X.EMISSAO, NULL)", FieldType::DateTime, "02/03/2024"},
      {"COALESCE(NULL, X.EMISSAO)", FieldType::DateTime, "02/03/2024"},
      {"DECODE(X.ID, 2, X.EMISSAO)", FieldType::DateTime, "02/03/2024"},
      {"CASE WHEN X.ID = 2 THEN X.EMISSAO END", FieldType::DateTime, "02/03/2024"},
      {"GREATEST(X.EMISSAO, DATE '2024-03-01')", FieldType::DateTime, "02/03/2024"},
      {"LEAST(X.EMISSAO, TO_DATE('01/01/2024', 'DD/MM/YYYY'))", FieldType::DateTime, "01/01/2024"},
      {"X.EMISSAO + 0.5", FieldType::DateTime, "02/03/2024 12:00:00"},
      {"TRUNC(X.EMISSAO + 0.75)", FieldType::DateTime, "02/03/2024"},
      {"ADD_MONTHS(X.EMISSAO, 1)", FieldType::DateTime, "02/04/2024"},
      {"LAST_DAY(X.EMISSAO)", FieldType::DateTime, "31/03/2024"},
      {"TO_DATE('13/03/2024 08:05:09', 'DD/MM/YYYY HH24:MI:SS')", FieldType::DateTime, "13/03/2024 08:05:09"},
      {"(SELECT MAX(EMISSAO) FROM QUARN_PCP.DT_PEDIDO)", FieldType::DateTime, "03/03/2024"},
      {"NVL(:DATA, X.EMISSAO)", FieldType::DateTime, "14/03/2024"},
      {":DATA", FieldType::DateTime, "14/03/2024"},
      {"X.EMISSAO - DATE '2024-03-01'", FieldType::Float, "1"},
      {"TO_CHAR(X.EMISSAO, 'DD/MM')", FieldType::String, "02/03"},
        // clang-format on
    };
    std::string sql = "SELECT X.*";
    // Names the columns C0, C1 and so on by position in the table of cases, so the check below
    // finds each one by the same index and no name clashes with a column of X.*.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        sql += ",\n       " + std::string(cases[i].expression) + " C" + std::to_string(i);
    // CRIACAO is computed in the inner query and selected again outside, so its date type has to
    // pass through the subquery.
    sql +=
        "\n  FROM (SELECT P.*, NVL(P.EMISSAO, SYSDATE) CRIACAO FROM QUARN_PCP.DT_PEDIDO P) X\n "
        "WHERE X.ID = :ID";
    Query q;
    q.setDatabase(&database);
    q.sql().setText(sql);
    q.paramByName("DATA").setAsDate(DateTime{erpdb::testing::days(2024, 3, 14)});
    // Id 2 finds one row and id 0 finds none. The types are checked both times, because with no
    // row they can come from nothing but the statement and its binds; the shown text is compared
    // just for id 2.
    for (int id : {2, 0}) {
        SCOPED_TRACE(id);
        q.close();
        q.paramByName("ID").setAsInteger(id);
        q.open();
        ASSERT_EQ(q.recordCount(), id == 0 ? 0 : 1);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Field& field = q.fieldByName("C" + std::to_string(i));
            EXPECT_EQ(field.dataType(), cases[i].type) << cases[i].expression;
            if (id != 0) {
                EXPECT_EQ(field.displayText(), cases[i].shown) << cases[i].expression;
            }
        }
        EXPECT_EQ(q.fieldByName("CRIACAO").dataType(), FieldType::DateTime);
        EXPECT_EQ(q.fieldByName("EMISSAO").dataType(), FieldType::DateTime);
    }
}

// An open dataset, as a screen keeps it between a person's actions, holds no snapshot: another
// session's write commits at once, and the next query, and the next save, see it.
TEST_F(Db, AnOpenDatasetHoldsNoSnapshotBetweenActions) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.setDatabase(&database);
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    // A second session is needed here: host and the datasets share a connection, so they could
    // neither block each other nor prove that a write was committed.
    auto other = fixture.connect();
    other->setLockWait(std::chrono::milliseconds(0));  // any wait would fail at once
    other->execute("UPDATE QUARN_PCP.DT_PEDIDO SET CLIENTE = 'Outra' WHERE ID = 1");
    Query check;
    check.setDatabase(&database);
    check.sql().add("SELECT CLIENTE FROM QUARN_PCP.DT_PEDIDO WHERE ID = 1");
    check.open();
    EXPECT_EQ(check.fieldByName("CLIENTE").asString(), "Outra");
    // The first query is still open with the rows it read before the other session wrote, and a
    // save from it must still go through.
    ASSERT_TRUE(q.locate("ID", Variant(3)));
    q.edit();
    q.fieldByName("VALOR").setAsFloat(99);
    q.post();
    // No transaction is open, so the apply runs in one of its own and commits it. That is why the
    // other session reads 99 below.
    q.applyUpdates();
    EXPECT_EQ(other->execute("SELECT VALOR FROM QUARN_PCP.DT_PEDIDO WHERE ID = 3")
                  .rows.at(0)
                  .at(0)
                  .asDouble(),
              99);
}

TEST_F(Db, ParametersAreNamedBoundAndKept) {
    Query q;
    q.setDatabase(&database);
    q.setName("Q_Pedidos");
    q.sql().add(
        "SELECT ID FROM QUARN_PCP.DT_PEDIDO WHERE ID >= :MINIMO AND (ID <= :MAXIMO OR :MAXIMO IS "
        "NULL)");
    q.sql().add("AND CLIENTE <> ':NAO_E_PARAMETRO' -- :NEM_ESTE");
    // MAXIMO occurs twice but is one parameter. The names inside the quoted text and after the --
    // comment are not parameters, which leaves MINIMO and MAXIMO.
    ASSERT_EQ(q.params().count(), 2);
    q.paramByName("minimo").setAsFloat(2);
    try {
        q.open();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Dataset 'Q_Pedidos': parameter 'MAXIMO' has no value");
    }
    EXPECT_FALSE(q.isActive());
    // clear() gives the parameter a value, NULL, unlike a parameter that was never set, which made
    // the open above fail. With :MAXIMO NULL the upper limit falls away, so orders 2 and 3 match.
    q.paramByName("MAXIMO").clear();
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    // Changing the SQL closes the query; parameters that stay keep their values.
    q.sql().add("ORDER BY ID DESC");
    EXPECT_FALSE(q.isActive());
    q.open();
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 3);
    Field* kept = &q.fieldByName("ID");
    // The new text names its parameter :1, which has had no value yet, so the first open is
    // refused until one is set by position. MINIMO is no longer in the text and its parameter goes
    // with it.
    q.sql().setText("SELECT ID FROM QUARN_PCP.DT_PEDIDO WHERE ID = :1");
    EXPECT_THROW(q.open(), Error);
    q.params().at(0).setAsInteger(1);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(&q.fieldByName("ID"), kept);  // a column kept by name keeps its Field
    EXPECT_THROW(q.paramByName("MINIMO"), Error);
}

// A statement opened again with new binds (a check run on every save) keeps its fields where
// they stand, found by name as before; a column the engine leaves untyped takes the type of each
// open's first value. Other columns find their fields anew.
TEST_F(Db, AQueryOpenedAgainKeepsItsFieldsAndRetypesAnUntypedColumn) {
    // Callers may hold Field pointers across close and open, so the test compares addresses and
    // not just values.
    Query q;
    q.setDatabase(&database);
    q.sql().setText("SELECT ID, :V V FROM QUARN_PCP.DT_PEDIDO WHERE ID = :ID");
    q.addCalculatedField("DOBRO", FieldType::Integer);
    q.onCalcFields = [](Dataset& d) {
        d.fieldByName("DOBRO").setAsInteger(d.fieldByName("ID").asInteger() * 2);
    };
    q.paramByName("ID").setAsInteger(1);
    q.paramByName("V").setValue(Variant(5));
    q.open();
    Field* id = &q.fieldByName("ID");
    // The stamp tells whether the set of fields was laid out anew. It must stay equal when the
    // same statement is reopened, even though V changes type, and differ once the statement brings
    // other columns.
    const std::uint64_t stamp = q.fieldsStamp();
    EXPECT_EQ(q.fieldByName("V").dataType(), FieldType::Float);

    q.close();
    q.paramByName("ID").setAsInteger(2);
    // V is a bare bind with no declared type: the 5 of the first open made it a Float, and the
    // text given here makes it a String.
    q.paramByName("V").setValue(Variant(std::string("dois")));
    q.open();
    EXPECT_EQ(q.fieldsStamp(), stamp);
    EXPECT_EQ(q.findField("id"), id);
    EXPECT_EQ(q.fieldByName("V").dataType(), FieldType::String);
    EXPECT_EQ(q.fieldByName("V").asString(), "dois");
    EXPECT_EQ(q.fieldByName("DOBRO").asInteger(), 4);
    EXPECT_EQ(q.fieldByName("DOBRO").index(), 2);

    // ID moves from position 0 to 1 but keeps its Field object, and V disappears. DOBRO stays at
    // 2, behind the two columns read, and still gives 2 * 2 = 4 because the parameter ID keeps its
    // value.
    q.sql().setText("SELECT CLIENTE, ID FROM QUARN_PCP.DT_PEDIDO WHERE ID = :ID");
    q.open();
    EXPECT_NE(q.fieldsStamp(), stamp);
    EXPECT_EQ(q.findField("ID"), id);
    EXPECT_EQ(id->index(), 1);
    EXPECT_EQ(q.findField("V"), nullptr);
    EXPECT_EQ(q.fieldByName("DOBRO").index(), 2);
    EXPECT_EQ(q.fieldByName("DOBRO").asInteger(), 4);
}

// Covers statements that return no rows: the affected count of an UPDATE, and a PL/SQL block that
// hands a value back through a bind.
TEST_F(Db, ExecSqlReportsRowsAndBlockOutputs) {
    Query q;
    q.setDatabase(&database);
    q.sql().setText("UPDATE QUARN_PCP.DT_PEDIDO SET SITUACAO = :S WHERE ID > 1");
    q.paramByName("S").setAsInteger(2);
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 2);
    EXPECT_EQ(count("WHERE SITUACAO = 2"), 2);
    // The function returns the company of the session, so the 12 set on host must come back in
    // TOTAL. The parameter is marked as Output to receive it.
    q.sql().setText("BEGIN :TOTAL := QUARN.PKG_QUARN.GET_EMPRESA; END;");
    host->session().company = erpdb::Value(12);
    q.paramByName("TOTAL").setDirection(ParamDirection::Output);
    q.paramByName("TOTAL").clear();
    q.execSql();
    EXPECT_EQ(q.paramByName("TOTAL").asInteger(), 12);
    q.sql().setText("SELECT 1 FROM DUAL");
    // Once the query is open as a dataset, execSql() is refused.
    q.open();
    EXPECT_THROW(q.execSql(), Error);
}

// Queues one change of each kind before a single apply: order 1 gets the key 10, order 2 is
// deleted and order 4 is added. Removing one and adding one leaves three rows at the final reopen.
TEST_F(Db, CachedUpdatesApplyWithOldValueBindsAndCommit) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    q.edit();
    q.fieldByName("ID").setAsInteger(10);  // the key itself changes: WHERE uses :OLD_ID
    q.fieldByName("CLIENTE").clear();
    q.post();
    q.next();
    q.remove();
    q.append();
    q.fieldByName("ID").setAsInteger(4);
    q.fieldByName("CLIENTE").setAsString("Novo");
    q.post();
    EXPECT_EQ(count(), 3);  // nothing written yet
    EXPECT_TRUE(q.updatesPending());
    q.applyUpdates();
    // The cleared client was bound as NULL and the statement's NVL stored 'S/N'. The row in the
    // cache is not reread by the apply, so the default shows in the dataset after a reopen.
    EXPECT_EQ(clientOf(10), "S/N");
    EXPECT_EQ(clientOf(1), "<none>");
    EXPECT_EQ(clientOf(2), "<none>");
    EXPECT_EQ(clientOf(4), "Novo");
    EXPECT_TRUE(q.updatesPending());  // kept until commitUpdates
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(Db, EachStatementIsShownWithItsBindsBeforeItRuns) {
    std::vector<std::string> vistos;
    // Runs inside the execution of each statement sent through database. It keeps the first six
    // characters of the SQL, then the binds, then the row count at that moment.
    database.onStatement = [&](const erpdb::Statement& st) {
        std::string texto = st.sql().substr(0, 6);
        for (const std::string& nome : st.bindNames())
            texto += " " + nome + "=" + st.bindValue(nome).asText();
        // Shown before it runs: the row it writes is not there yet.
        texto += " [" + std::to_string(count()) + "]";
        vistos.push_back(texto);
    };
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    q.append();
    q.fieldByName("ID").setAsInteger(4);
    q.fieldByName("CLIENTE").setAsString("Novo");
    q.post();
    q.applyUpdates();
    Query soma;
    soma.setDatabaseName("data_base");
    soma.sql().setText("UPDATE QUARN_PCP.DT_PEDIDO SET VALOR = VALOR + 1 WHERE ID = :ID");
    soma.paramByName("ID").setAsInteger(4);
    soma.execSql();
    // The hook refers to a local vector, while database belongs to the fixture and outlives this
    // function, so the hook is removed first.
    database.onStatement = nullptr;
    // The INSERT sees 3 rows because it has not run yet, and the UPDATE sees 4 because the insert
    // has. SITUACAO was never filled, so its bind is NULL and shows as empty text.
    EXPECT_EQ(vistos, (std::vector<std::string>{"SELECT [3]",
                                                "INSERT ID=4 SITUACAO= CLIENTE=Novo VALOR= [3]",
                                                "UPDATE ID=4 [4]"}));
}

TEST_F(Db, AnApplyInsideATransactionShowsItsSavepointAroundItsStatements) {
    std::vector<std::string> vistos;
    database.onStatement = [&](const erpdb::Statement& st) {
        vistos.push_back(st.sql().substr(0, 6));
    };
    // Records savepoint steps in the same list as the statements, so one comparison covers their
    // relative order.
    database.onSavepoint = [&](Database::SavepointStep passo, std::string_view nome) {
        vistos.push_back((passo == Database::SavepointStep::Set ? "set " : "release ") +
                         std::string(nome));
    };
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    q.append();
    q.fieldByName("ID").setAsInteger(4);
    q.post();
    q.applyUpdates();  // its own transaction: no savepoint
    q.commitUpdates();
    // Within a transaction of the caller, the apply may undo just its own work on failure, so it
    // wraps its statements in a savepoint. The cursor still stands on order 4, which commitUpdates
    // has made an ordinary row, so this edit goes out as an UPDATE.
    database.startTransaction();
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Novo");
    q.post();
    q.applyUpdates();
    database.commit();
    database.onStatement = nullptr;
    database.onSavepoint = nullptr;
    EXPECT_EQ(vistos, (std::vector<std::string>{"SELECT", "INSERT", "set quarn_data_apply",
                                                "UPDATE", "release quarn_data_apply"}));
    EXPECT_EQ(clientOf(4), "Novo");
}

// The cache must remember what it has already written in the current transaction, and forget it
// again if that transaction is rolled back.
TEST_F(Db, ApplyingAgainInTheSameTransactionWritesOnlyWhatChanged) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    database.startTransaction();
    q.append();
    q.fieldByName("ID").setAsInteger(4);
    q.fieldByName("CLIENTE").setAsString("Novo");
    q.post();
    q.applyUpdates();
    q.applyUpdates();  // a second apply would insert key 4 twice
    EXPECT_EQ(count("WHERE ID = 4"), 1);
    q.edit();  // changed after it was written: written again as a change of what was written
    q.fieldByName("CLIENTE").setAsString("Outro");
    q.post();
    // The row was inserted earlier in this transaction, so this apply must update it; a second
    // INSERT would repeat the key 4.
    q.applyUpdates();
    EXPECT_EQ(clientOf(4), "Outro");
    EXPECT_EQ(count("WHERE ID = 4"), 1);
    database.rollback();
    EXPECT_EQ(count("WHERE ID = 4"), 0);
    // After the rollback the row is pending again and written whole.
    database.startTransaction();
    // The rollback took away both the insert and the update. The row must therefore go out as an
    // insert again, this time with its latest client "Outro".
    q.applyUpdates();
    database.commit();
    q.commitUpdates();
    EXPECT_EQ(clientOf(4), "Outro");
    EXPECT_FALSE(q.updatesPending());
}

// Screens may use either kind of dataset, so one script is played on both and both must give the
// same order of events.
TEST_F(Db, CachedQueryFiresTheSameEventsAsTheInMemoryTable) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    MemTable m;
    m.copyStructure(q);
    m.open();
    // Copies the rows before the recorder is attached, so the filling is not traced. The loop
    // leaves the query past its last row, and the script begins with first() to start both
    // datasets from the same place.
    for (q.first(); !q.eof(); q.next()) {
        m.append();
        for (int i = 0; i < q.fieldCount(); ++i) m.field(i).setValue(q.field(i).value());
        m.post();
    }
    auto script = [](Dataset& ds) {
        // The recorders keep the address of t, so the script closes the dataset while t still
        // exists.
        EventTrace t;
        t.watch(ds);
        ds.first();
        ds.insert();
        ds.fieldByName("ID").setAsInteger(99);
        ds.post();
        ds.edit();
        ds.cancel();
        ds.remove();
        ds.next();
        ds.edit();
        ds.fieldByName("CLIENTE").setAsString("x");
        // Moving off a row with unsaved changes posts it first. In the expected text this prior()
        // gives BeforePost;AfterPost; ahead of its scroll events.
        ds.prior();
        ds.close();
        return t.take();
    };
    const std::string expected =
        "BeforeScroll;AfterScroll;BeforeInsert;BeforeScroll;NewRecord;AfterInsert;AfterScroll;"
        "BeforePost;"
        "AfterPost;BeforeEdit;AfterEdit;BeforeCancel;AfterCancel;BeforeDelete;BeforeScroll;"
        "AfterDelete;"
        "AfterScroll;BeforeScroll;AfterScroll;BeforeEdit;AfterEdit;BeforePost;AfterPost;"
        "BeforeScroll;"
        "AfterScroll;BeforeClose;AfterClose;";
    EXPECT_EQ(script(q), expected);
    EXPECT_EQ(script(m), expected);
}

// Covers a failed apply twice: in a transaction of its own, which is rolled back whole, and inside
// one of the caller, where earlier work must survive.
TEST_F(Db, FailedApplyLeavesDatabaseAndCacheAsTheyWere) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    for (int i = 0; i < 3; ++i) {
        q.edit();
        q.fieldByName("CLIENTE").setAsString("Mudado " + std::to_string(i));
        q.post();
        q.next();
    }
    // The count starts here, so the updates of orders 1 and 2 succeed and that of order 3 fails.
    // The first two must be undone too, which the unchanged clients below show.
    host->testing_failNthStatement(3);  // the third row's UPDATE fails
    EXPECT_THROW(q.applyUpdates(), erpdb::Error);
    EXPECT_EQ(clientOf(1), "Cliente 1");
    EXPECT_EQ(clientOf(2), "Cliente 2");
    EXPECT_FALSE(host->inTransaction());
    EXPECT_TRUE(q.updatesPending());
    q.first();
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(q.fieldByName("CLIENTE").asString(), "Mudado 0");
    // Inside the caller's transaction only this apply is undone.
    database.startTransaction();
    host->execute("INSERT INTO QUARN_PCP.DT_LOG (TEXTO) VALUES ('antes')");
    // Set after the log insert, so that insert is not counted. Order 1 is updated and order 2
    // fails, and the undo must take back order 1 but keep the log row.
    host->testing_failNthStatement(2);
    EXPECT_THROW(q.applyUpdates(), erpdb::Error);
    EXPECT_TRUE(database.inTransaction());
    EXPECT_EQ(clientOf(1), "Cliente 1");
    // After the failure the same transaction can go on: the cache still holds all three changes,
    // so a plain retry writes them.
    q.applyUpdates();
    database.commit();
    EXPECT_EQ(clientOf(3), "Mudado 2");
    EXPECT_EQ(host->execute("SELECT COUNT(*) FROM QUARN_PCP.DT_LOG").rows[0][0].asInteger(), 1);
    // The apply was rolled back by the caller: the cache still holds the rows, cancel restores.
    q.cancelUpdates();
    q.first();
    // The table already holds the changed client, but commitUpdates was never called, so
    // cancelUpdates brings back the value read at open. The dataset shows the stored value after a
    // reopen.
    EXPECT_EQ(q.fieldByName("CLIENTE").asString(), "Cliente 1");
}

// The engine holds the columns' declared types behind the dataset: a value the fields accept
// (an expression column has no size, a float no precision) but the column refuses fails the
// apply with Oracle's error, writes nothing, and the row keeps what the user typed.
TEST_F(Db, ColumnTypesRefuseAtApplyAndTheRowKeepsWhatWasTyped) {
    Query q;
    UpdateSql upd;
    q.setDatabase(&database);
    // Selecting expressions hides the column limits from the fields: joining an empty text drops
    // the size of 30, and TO_CHAR makes SITUACAO a text field that accepts "abc". The refusal must
    // then come from the table.
    q.sql().setText(
        "SELECT ID, CLIENTE || '' CLIENTE, VALOR, TO_CHAR(SITUACAO) SITUACAO FROM "
        "QUARN_PCP.DT_PEDIDO ORDER BY ID");
    q.setCachedUpdates(true);
    upd.modifySql().setText(
        "UPDATE QUARN_PCP.DT_PEDIDO SET CLIENTE = :CLIENTE, VALOR = :VALOR, SITUACAO = :SITUACAO "
        "WHERE ID = :OLD_ID");
    q.setUpdateObject(&upd);
    q.open();
    struct Typed {
        const char* id;
        const char* field;
        Variant value;
        const char* error;   // empty: the value fits
        const char* stored;  // the column afterwards (asText)
    };
    // The cases share order 1 and run in sequence, so some expect what an earlier one stored: the
    // last still finds 9999. VALOR allows 15 - 2 = 13 digits before the point, so 1e13 with its 14
    // is refused while 9999999999999.99 fits.
    const Typed cases[] = {
        {"too-long", "CLIENTE", Variant(std::string(31, 'c')),
         "ORA-12899: value too large for column \"QUARN_PCP\".\"DT_PEDIDO\".\"CLIENTE\" (actual: "
         "31, maximum: 30)",
         "Cliente 1"},
        {"longest", "CLIENTE", Variant(std::string(30, 'c')), "", "cccccccccccccccccccccccccccccc"},
        {"too-many-digits", "VALOR", Variant(1e13),
         "ORA-01438: value larger than specified precision allowed for this column", "10.5"},
        // clang-format off
      {"largest", "VALOR", Variant(9999999999999.99), "", "9999999999999.99"},
      {"rounded-to-scale", "VALOR", Variant(12.345), "", "12.35"},
      {"not-a-number", "SITUACAO", Variant(std::string("abc")), "ORA-01722: invalid number", "1"},
      {"number-as-text", "SITUACAO", Variant(std::string("9999")), "", "9999"},
        // clang-format on
        {"number-past-precision", "SITUACAO", Variant(std::string("10000")),
         "ORA-01438: value larger than specified precision allowed for this column", "9999"},
    };
    for (const Typed& c : cases) {
        q.first();
        q.edit();
        q.fieldByName(c.field).setValue(c.value);
        q.post();
        const std::string column = std::string(c.field);
        // Reads the column itself through host, not the expression the query selects, so it shows
        // what the table really holds.
        auto stored = [&] {
            return host->execute("SELECT " + column + " FROM QUARN_PCP.DT_PEDIDO WHERE ID = 1")
                .rows.at(0)
                .at(0)
                .asText();
        };
        if (*c.error != 0) {
            try {
                q.applyUpdates();
                ADD_FAILURE() << c.id << ": the apply succeeded";
            } catch (const erpdb::Error& e) {
                EXPECT_STREQ(e.what(), c.error) << c.id;
            }
            EXPECT_EQ(stored(), c.stored) << c.id << ": written";
            EXPECT_TRUE(q.updatesPending()) << c.id;
            EXPECT_EQ(q.fieldByName(c.field).asString(), c.value.toText())
                << c.id << ": the typed value is lost";
            // Drops the refused value. Left pending, it would be sent again by the next case's
            // apply and fail that one too.
            q.cancelUpdates();
            continue;
        }
        q.applyUpdates();
        q.commitUpdates();
        EXPECT_EQ(stored(), c.stored) << c.id;
    }
    EXPECT_FALSE(host->inTransaction());
}

TEST_F(Db, UpdateAndPostErrorHandlersDecide) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.open();
    for (int i = 0; i < 3; ++i) {
        q.edit();
        q.fieldByName("CLIENTE").setAsString("Mudado " + std::to_string(i));
        q.post();
        q.next();
    }
    std::string failed;
    // The dataset stands on the failing row while the handler runs, so ID reads 2. Skip leaves
    // that row unwritten and lets the apply go on with order 3 instead of undoing everything.
    q.onUpdateError = [&](Dataset& ds, const std::exception&, UpdateKind kind) {
        failed += ds.fieldByName("ID").asString() + (kind == UpdateKind::Modify ? "M" : "?");
        return UpdateErrorAction::Skip;
    };
    host->testing_failNthStatement(2);
    q.applyUpdates();
    EXPECT_EQ(failed, "2M");
    EXPECT_EQ(clientOf(1), "Mudado 0");
    EXPECT_EQ(clientOf(2), "Cliente 2");
    EXPECT_EQ(clientOf(3), "Mudado 2");
    // Without the cache a failed post may be retried.
    q.commitUpdates();
    q.setCachedUpdates(false);
    int tries = 0;
    // The first failure makes tries 1 and asks for a retry; a second would make it 2 and let the
    // post fail. Just one statement is set to fail, so the retry succeeds and tries stays at 1.
    q.onPostError = [&](Dataset&, const std::exception&) {
        return ++tries < 2 ? PostErrorAction::Retry : PostErrorAction::Fail;
    };
    q.first();
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Retentado");
    host->testing_failNthStatement(1);
    q.post();
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(clientOf(1), "Retentado");
}

// A query on DUAL can serve as an editable list with no table behind it: the update object makes
// rows editable, and its comment-only statements leave nothing to run.
TEST_F(Db, CommentOnlyUpdateStatementsWriteNothing) {
    Query q;
    UpdateSql upd;
    q.setDatabase(&database);
    // The condition is never true, so the list starts empty, while the RPAD columns still supply
    // the fields that are filled in below.
    q.sql().setText("SELECT RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR FROM DUAL WHERE 1 = 0");
    q.setCachedUpdates(true);
    upd.modifySql().setText("/* inserido para permitir alterar */");
    upd.insertSql().setText("/* inserido para permitir inserir */");
    upd.deleteSql().setText("");
    q.setUpdateObject(&upd);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    q.append();
    q.fieldByName("CAMPO").setAsString("NUMERO_PEDIDO");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("CAMPO").asString(), "NUMERO_PEDIDO");
}

TEST_F(Db, UpdateObjectWithoutCacheWritesAtPostAndNamesBadBinds) {
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.setCachedUpdates(false);
    q.open();
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Direto");
    q.post();
    EXPECT_EQ(clientOf(1), "Direto");
    // The text is replaced while the query is open and must be used by the next post. NAO_HA
    // matches no field, so the post is refused with an error naming the bind, the kind of
    // statement and the dataset.
    upd.modifySql().setText("UPDATE QUARN_PCP.DT_PEDIDO SET CLIENTE = :NAO_HA WHERE ID = :OLD_ID");
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Outro");
    try {
        q.post();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(
            e.what(),
            "Update object (modify SQL) of dataset 'MainTable': parameter 'NAO_HA' names no field");
    }
    // A failed post leaves the row in edit with what was typed, so a user can correct it or
    // cancel.
    EXPECT_EQ(q.state(), DatasetState::Edit);
    EXPECT_EQ(q.fieldByName("CLIENTE").asString(), "Outro");
}

// A header of many columns: its fields are found by name through an index, and an update
// object finds the fields of its binds again whenever the query brings other columns.
TEST_F(Db, AWideRowFindsItsFieldsByNameAcrossReopens) {
    std::string extra;
    // Adds S1 to S20 behind the five base columns, 25 in all. Sn stands at 4 + n, so S20 is field
    // 24. The lookup ignores case and surrounding spaces.
    for (int i = 1; i <= 20; ++i) extra += ", SITUACAO S" + std::to_string(i);
    Query q;
    UpdateSql upd;
    cachedOrders(q, upd);
    q.setCachedUpdates(false);
    q.sql().setText("SELECT ID, SITUACAO, CLIENTE, VALOR, EMISSAO" + extra +
                    " FROM QUARN_PCP.DT_PEDIDO ORDER BY ID");
    q.open();
    ASSERT_EQ(q.fieldCount(), 25);
    EXPECT_EQ(q.findField(" cliente "), &q.field(2));
    EXPECT_EQ(q.findField("s20"), &q.field(24));
    EXPECT_EQ(q.findField("S21"), nullptr);
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Largo");
    q.post();
    EXPECT_EQ(clientOf(1), "Largo");

    // Other columns in another order: the binds take the fields now standing there.
    q.sql().setText("SELECT CLIENTE" + extra + ", VALOR, ID FROM QUARN_PCP.DT_PEDIDO ORDER BY ID");
    q.open();
    // CLIENTE is at 0, S1 to S20 at 1 to 20, VALOR at 21 and ID at 22. If the update object reused
    // the positions of the first open, it would bind values from the wrong columns.
    EXPECT_EQ(q.findField("ID"), &q.field(22));
    EXPECT_EQ(q.findField("EMISSAO"), nullptr);
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Reaberto");
    q.post();
    EXPECT_EQ(clientOf(1), "Reaberto");

    // A bind whose field is no longer read is refused by name.
    q.sql().setText("SELECT CLIENTE" + extra + ", ID FROM QUARN_PCP.DT_PEDIDO ORDER BY ID");
    // The modify statement still binds :VALOR, which this query no longer selects. The post must
    // fail instead of writing NULL, and the stored client stays as it was.
    q.open();
    q.edit();
    q.fieldByName("CLIENTE").setAsString("Sem valor");
    try {
        q.post();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(
            e.what(),
            "Update object (modify SQL) of dataset 'MainTable': parameter 'VALOR' names no field");
    }
    EXPECT_EQ(clientOf(1), "Reaberto");
}

TEST_F(Db, DetailFollowsTheMasterRow) {
    Query master, detail;
    master.setDatabase(&database);
    master.sql().setText("SELECT ID FROM QUARN_PCP.DT_PEDIDO ORDER BY ID");
    DataSource source(&master);
    detail.setDatabase(&database);
    detail.sql().setText("SELECT ITEM FROM QUARN_PCP.DT_ITEM WHERE ID_PEDIDO = :ID ORDER BY ITEM");
    // The detail's :ID is never set by hand; it takes its value from the master's field of that
    // name. As order n has n items, the counts 1, 2 and 3 show that the detail reopens on each
    // move.
    detail.setMasterSource(&source);
    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 1);
    master.next();
    EXPECT_EQ(detail.recordCount(), 2);
    master.last();
    EXPECT_EQ(detail.recordCount(), 3);
    // Without an open master there is no row to follow, so the detail closes as well.
    master.close();
    EXPECT_FALSE(detail.isActive());
}

TEST_F(Db, ReopenReturnsToABookmark) {
    Query q;
    q.setDatabase(&database);
    q.sql().setText("SELECT ID FROM QUARN_PCP.DT_PEDIDO ORDER BY ID");
    q.open();
    q.next();
    q.next();
    // The bookmark is taken on the third row and must still lead there after close and open.
    // refresh() has to keep the position by itself, with no bookmark passed.
    const Bookmark mark = q.bookmark();
    q.close();
    q.open();
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 3);
    q.refresh();
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 3);
}

TEST_F(Db, TransactionsRunOnTheAdoptedHandleTheHostAlsoUses) {
    // Begun on the connection and not through database, yet database must see it, refuse to start
    // another and be able to end it.
    host->begin();
    EXPECT_TRUE(database.inTransaction());
    EXPECT_THROW(database.startTransaction(), Error);
    Query q;
    q.setDatabase(&database);
    q.sql().setText("DELETE FROM QUARN_PCP.DT_PEDIDO WHERE ID = 1");
    q.execSql();
    database.rollback();
    EXPECT_FALSE(host->inTransaction());
    EXPECT_EQ(count(), 3);
    database.startTransaction();
    // The query still holds its DELETE, and the rollback has brought order 1 back, so it removes
    // the row a second time. This time the host commits, and database must notice that its
    // transaction is over.
    q.execSql();
    EXPECT_TRUE(host->inTransaction());
    host->commit();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(count(), 2);
    EXPECT_THROW(database.commit(), Error);
    // Outside a transaction each statement commits on its own.
    q.sql().setText("DELETE FROM QUARN_PCP.DT_PEDIDO WHERE ID = 2");
    q.execSql();
    auto other = fixture.connect();
    // The other session finds just order 3: order 1 went with the host's commit, and order 2 with
    // a statement that committed on its own.
    EXPECT_EQ(other->execute("SELECT COUNT(*) FROM QUARN_PCP.DT_PEDIDO").rows[0][0].asInteger(), 1);
    // A rollback reads what open queries still hold before it ends the transaction.
    Query reader;
    reader.setDatabase(&database);
    reader.sql().setText("SELECT ID_PEDIDO FROM QUARN_PCP.DT_ITEM");
    database.startTransaction();
    // Opened inside the transaction that is rolled back below, and must still give all six items
    // afterwards.
    reader.open();
    q.sql().setText("DELETE FROM QUARN_PCP.DT_LOG");
    q.execSql();
    database.rollback();
    EXPECT_EQ(reader.recordCount(), 6);
    database.closeDatasets();
    EXPECT_FALSE(reader.isActive());
    reader.open();
    // Adopting opens nothing and runs no hook; detach gives the handle back, and the queries
    // prepare again on the next handle (the first one may be closed meanwhile).
    EXPECT_EQ(database.detach(), host);
    EXPECT_FALSE(database.isConnected());
    auto next = fixture.connect();
    database.adopt(next.get());
    reader.close();
    reader.open();
    EXPECT_EQ(reader.recordCount(), 6);
    // Detach comes before the reset, because database does not own the adopted connection and
    // would be left pointing at a closed one.
    EXPECT_EQ(database.detach(), next.get());
    next.reset();
    database.adopt(host);
    reader.close();
    reader.open();
    EXPECT_EQ(reader.recordCount(), 6);
}

TEST_F(Db, OwnConnectRunsTheHookAndStopsAtTheFirstFailure) {
    Database own("Segunda");
    // Unlike the fixture's database, this one is given connection parameters and logs on by
    // itself, to the same folder, so host can check what it wrote.
    own.params().setLines({"SERVER NAME=" + fixture.folder().string(), "USER NAME=TESTER",
                           std::string("PASSWORD=") + erpdb::testing::TestDatabase::kPassword,
                           "DEFAULT COMPANY=12"});
    std::vector<std::string> ran;
    own.afterConnect = [&](Database& db) {
        // The second statement gives a wrong role password and throws, which leaves the loop. The
        // third must not run, and ran holds one entry because a statement is added after it
        // succeeds.
        for (const char* sql : {"INSERT INTO QUARN_PCP.DT_LOG (TEXTO) VALUES ('um')",
                                "SET ROLE QUARN_USER IDENTIFIED BY errada",
                                "INSERT INTO QUARN_PCP.DT_LOG (TEXTO) VALUES ('tres')"}) {
            Query q;
            q.setDatabase(&db);
            q.sql().setText(sql);
            q.execSql();
            ran.push_back(sql);
        }
    };
    Query q;
    q.setDatabaseName("SEGUNDA");
    q.sql().setText("SELECT 1 X FROM DUAL");
    // Opening the query connects its database on demand, so the hook's failure comes out here and
    // leaves the database disconnected. Without the hook, the same open succeeds.
    EXPECT_THROW(q.open(), erpdb::Error);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_FALSE(own.isConnected());
    EXPECT_EQ(host->execute("SELECT COUNT(*) FROM QUARN_PCP.DT_LOG WHERE TEXTO = 'tres'")
                  .rows[0][0]
                  .asInteger(),
              0);
    own.afterConnect = nullptr;
    q.open();
    EXPECT_EQ(q.fieldByName("X").asInteger(), 1);
    // A logon check with a wrong password is refused without naming it.
    Database check("Checagem");
    check.params() = own.params();
    try {
        check.login("TESTER", "senha-errada");
        FAIL();
    } catch (const erpdb::Error& e) {
        EXPECT_EQ(std::string(e.what()).find("senha-errada"), std::string::npos);
    }
    // The user name is accepted in lower case although the parameters give it in capitals.
    check.login("tester", erpdb::testing::TestDatabase::kPassword);
    EXPECT_TRUE(check.isConnected());
    EXPECT_THROW(Database("data_BASE"), Error);  // one live database per name
}

TEST_F(Db, StoredProcedureWithInAndOutParameters) {
    // Declares one parameter of each kind. P_FATOR is never set below, so its default of 2 applies
    // and 21 gives 42.
    host->routines().addProcedure(
        "QUARN_PCP.PKG_TESTE.DOBRA",
        {erpdb::in("P_VALOR"), erpdb::inDefault("P_FATOR", erpdb::Value(2)),
         erpdb::out("P_RESULTADO"), erpdb::inOut("P_CONTA")},
        [](erpdb::RoutineContext&, erpdb::Arguments& a) {
            a.setOut("P_RESULTADO",
                     erpdb::Value(a["P_VALOR"].asDouble() * a["P_FATOR"].asDouble()));
            a.setOut("P_CONTA", erpdb::Value(a["P_CONTA"].asInteger() + 1));
        });
    StoredProc sp;
    sp.setName("SP");
    sp.setDatabase(&database);
    sp.setProcedureName("quarn_pcp.pkg_teste.dobra");
    // Fetches the four parameters and their directions from the routine's declaration, so they can
    // be set by name. The procedure name is matched in any case.
    sp.prepare();
    ASSERT_EQ(sp.params().count(), 4);
    EXPECT_EQ(sp.paramByName("P_RESULTADO").direction(), ParamDirection::Output);
    try {
        // P_VALOR has neither a value nor a default, so the call is refused before the routine
        // runs, and the message names the parameter.
        sp.execProc();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Dataset 'SP': parameter 'P_VALOR' has no value");
    }
    sp.paramByName("P_VALOR").setAsFloat(21);
    sp.paramByName("P_CONTA").setAsInteger(1);
    sp.execProc();
    EXPECT_EQ(sp.paramByName("P_RESULTADO").asFloat(), 42.0);
    EXPECT_EQ(sp.paramByName("P_CONTA").asInteger(), 2);
    // P_CONTA goes in and out, so the 2 returned by the first call is the input of the second,
    // which returns 3.
    sp.execProc();  // prepared once; values stay
    EXPECT_EQ(sp.paramByName("P_CONTA").asInteger(), 3);
    // A function returning rows is opened like a query, not executed. Its columns are the names
    // listed here, and P_ATE = 3 gives the rows n1 to n3.
    host->routines().addTableFunction(
        "QUARN_PCP.PKG_TESTE.SERIE", {erpdb::in("P_ATE")}, {"N", "TEXTO"},
        [](erpdb::RoutineContext&, const erpdb::Arguments& a) {
            erpdb::TableRows rows;
            for (std::int64_t i = 1; i <= a["P_ATE"].asInteger(); ++i)
                rows.push_back({erpdb::Value(i), erpdb::Value("n" + std::to_string(i))});
            return rows;
        });
    StoredProc table;
    table.setDatabase(&database);
    table.setProcedureName("QUARN_PCP.PKG_TESTE.SERIE");
    table.prepare();
    table.paramByName("P_ATE").setAsInteger(3);
    table.open();
    EXPECT_EQ(table.recordCount(), 3);
    table.last();
    EXPECT_EQ(table.fieldByName("TEXTO").asString(), "n3");
    EXPECT_THROW(table.execProc(), Error);
    StoredProc fn;
    fn.setDatabase(&database);
    fn.setProcedureName("QUARN.PKG_QUARN.GET_EMPRESA");
    host->session().company = erpdb::Value(7);
    // Runs without an explicit prepare(). The function's return value arrives in a parameter named
    // RESULT, here the company 7 set on the shared session.
    fn.execProc();
    EXPECT_EQ(fn.paramByName("RESULT").asInteger(), 7);
}

}  // namespace
}  // namespace data
