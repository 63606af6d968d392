#pragma once
// Engine-internal: the server's job queue as the sessions reach it.

namespace erpdb::detail {

struct ConnectionState;

// Registers SYS.DBMS_IJOB.RUN(job, force) on the connection: it commits the caller's work, runs
// "BEGIN <WHAT> END;" of the job on the calling session and commits it. A run that returns sets
// the job's LAST_DATE to SYSDATE and its FAILURES to 0; a failing run leaves nothing of its own,
// counts one more FAILURES and raises its error. An unknown job raises ORA-23421. FORCE is
// accepted as given (a job runs whatever its BROKEN flag says, as a forced run does).
void registerJobQueue(ConnectionState& conn);

}  // namespace erpdb::detail
