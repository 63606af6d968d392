// The job queue: DBA_JOBS reads the scheduled jobs and no session writes it; SYS.DBMS_IJOB.RUN runs
// a job's body on the calling session, commits the caller's work first, and keeps its own record
// of the run also when the body fails.

#include "EngineFixture.h"
#include "platform/erpdb/Database.h"

namespace erpdb::testing {
namespace {

class JobQueueTest : public EngineTest {
  protected:
    // The jobs are numbered 1 and 2 in the order they are scheduled. Job 1 succeeds; job 2 inserts
    // row 21 and then fails, which shows whether its insert is undone. Their bodies call the test
    // routines, so those must be registered on the session that runs them.
    JobQueueTest() {
        addTestRoutines();
        Database::scheduleJob(db_.folder(), "QUARN_VEN.PKG_TESTE.GRAVA(20);", "quarn_ven");
        Database::scheduleJob(
            db_.folder(),
            "QUARN_VEN.PKG_TESTE.GRAVA(21); QUARN_VEN.PKG_TESTE.FALHA('sem estoque');",
            "QUARN_VEN");
    }
    // Returns the error text of the run, or the empty string when the job succeeds.
    std::string run(int job) {
        return errorOf("BEGIN SYS.DBMS_IJOB.RUN(" + std::to_string(job) + ", TRUE); END;");
    }
};

TEST_F(JobQueueTest, RunsTheBodyAndRecordsTheRun) {
    EXPECT_EQ(
        rows("SELECT JOB, SCHEMA_USER, LAST_DATE, BROKEN, FAILURES FROM DBA_JOBS ORDER BY JOB"),
        (std::vector<std::string>{"1|'QUARN_VEN'|NULL|'N'|0", "2|'QUARN_VEN'|NULL|'N'|0"}));
    conn().begin();
    conn().execute("INSERT INTO QUARN_VEN.T_ENGINE (ID, NOME) VALUES (30, 'pendente')");
    EXPECT_EQ(run(1), "");
    conn().rollback();
    // Four fixture rows, the pending row 30 and the job's row 20 make six, so the rollback found
    // nothing left to undo.
    EXPECT_EQ(count("QUARN_VEN.T_ENGINE"), 6)
        << "the caller's row was committed before the run, the job's after";
    // The expected time is a constant, so the run has to be stamped from a fixed clock, not the
    // machine's.
    EXPECT_EQ(rows("SELECT TO_CHAR(LAST_DATE, 'DD/MM/YYYY HH24:MI'), FAILURES FROM DBA_JOBS WHERE "
                   "JOB = 1"),
              std::vector<std::string>{"'15/03/2024 10:30'|0"});

    EXPECT_EQ(run(2), "ORA-20001: sem estoque");
    EXPECT_EQ(rows("SELECT ID FROM QUARN_VEN.T_ENGINE WHERE ID = 21"), std::vector<std::string>{})
        << "nothing of a failed run stays";
    EXPECT_EQ(run(2), "ORA-20001: sem estoque");
    // Both failures are counted although the job's own work was undone, and LAST_DATE stays NULL
    // because no run has succeeded.
    EXPECT_EQ(rows("SELECT LAST_DATE, FAILURES FROM DBA_JOBS WHERE JOB = 2"),
              std::vector<std::string>{"NULL|2"});

    EXPECT_EQ(run(9), "ORA-23421: job number 9 is not a job in the job queue");
}

TEST_F(JobQueueTest, SessionsOnlyReadTheQueue) {
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DBA_JOBS"), std::vector<std::string>{"2"});
    for (const char* sql :
         {"UPDATE DBA_JOBS SET WHAT = 'X;'", "DELETE FROM DBA_JOBS",
          "INSERT INTO DBA_JOBS (JOB, WHAT) VALUES (5, 'X;')", "UPDATE JOB$ SET FAILURES = 0"}) {
        SCOPED_TRACE(sql);
        // Any error will do; the message is not pinned down.
        EXPECT_NE(errorOf(sql), "");
    }
    // Removal goes through the database folder, not through SQL, and the open session sees it at
    // its next query.
    Database::removeJob(db_.folder(), 1);
    EXPECT_EQ(rows("SELECT JOB FROM DBA_JOBS"), std::vector<std::string>{"2"});
}

}  // namespace
}  // namespace erpdb::testing
