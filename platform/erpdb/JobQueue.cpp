/*
 * Runs a queued job on demand by registering SYS.DBMS_IJOB.RUN as a procedure. A call reads the
 * job's block text from the queue table, ends the caller's open transaction, runs the text as an
 * anonymous block on the same connection and then writes the outcome back to the job's row. The
 * order matters: the run is committed or rolled back before its outcome is recorded.
 */
#include "platform/erpdb/detail/JobQueue.h"

#include <optional>
#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ConnectionState.h"

namespace erpdb::detail {
namespace {

// Returns nullopt when no row has this number, so the caller can tell a missing job from a
// database error, which is thrown.
std::optional<std::string> jobBody(ConnectionState& conn, std::int64_t job) {
    Authorizer::EngineScope engine(conn.authorizer);
    StmtPtr q = prepare(conn.db.get(),
                        std::string("SELECT WHAT FROM main.") + kJobTable + " WHERE JOB = ?1");
    sqlite3_bind_int64(q.get(), 1, job);
    int rc = sqlite3_step(q.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) throw lastError(conn.db.get(), rc);
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0)));
}

// The queue's own record of a run; written outside the caller's transaction (it has just ended).
void recordRun(ConnectionState& conn, std::int64_t job, bool succeeded) {
    const double now = conn.sysdate();
    Authorizer::EngineScope engine(conn.authorizer);
    // Just the success text has a ?2, which is why the date is bound conditionally below. An
    // UPDATE that matches no row also ends in SQLITE_DONE, so a job whose row vanished during its
    // own run raises nothing here.
    StmtPtr u =
        prepare(conn.db.get(), std::string("UPDATE main.") + kJobTable +
                                   (succeeded ? " SET LAST_DATE = ?2, FAILURES = 0 WHERE JOB = ?1"
                                              : " SET FAILURES = FAILURES + 1 WHERE JOB = ?1"));
    sqlite3_bind_int64(u.get(), 1, job);
    if (succeeded) sqlite3_bind_double(u.get(), 2, now);
    int rc = sqlite3_step(u.get());
    if (rc != SQLITE_DONE) throw lastError(conn.db.get(), rc);
}

}  // namespace

void registerJobQueue(ConnectionState& conn) {
    // The lambda keeps this raw pointer, so the state must outlive the registered routine.
    ConnectionState* state = &conn;
    conn.routines.addProcedure(
        "SYS.DBMS_IJOB.RUN", {in("JOB"), inDefault("FORCE", Value(std::int64_t{0}))},
        [state](RoutineContext& ctx, Arguments& args) {
            const Value& numero = args.at(0);
            // A null job number takes the same path as an unknown one and ends in ORA-23421.
            const std::optional<std::string> what =
                numero.isNull() ? std::nullopt : jobBody(*state, numero.asInteger());
            if (!what) {
                throw Error(-23421, "job number " +
                                        (numero.isNull() ? std::string() : numero.asText()) +
                                        " is not a job in the job queue");
            }
            Connection& session = ctx.connection();
            // Ends the caller's transaction first, so the rollback below undoes the job's work and
            // not the caller's.
            session.commit();
            try {
                // The stored text must bring its own final semicolon: "P(1);" becomes "BEGIN P(1);
                // END;".
                session.executeBlock("BEGIN " + *what + " END;");
                session.commit();
            } catch (const Error&) {
                // Must come before recordRun, or the raised failure count would be rolled back
                // with the job's work.
                session.rollback();
                recordRun(*state, numero.asInteger(), false);
                throw;
            }
            // Outside the try block, so an error while recording a success is not counted as a
            // failed run.
            recordRun(*state, numero.asInteger(), true);
        });
}

}  // namespace erpdb::detail
