#pragma once
// A stand-in database is a folder:
//   erp.db              main file of every connection, in write-ahead-log mode: the tables of
//                       every ERP schema, stored under the name "SCHEMA.TABLE" (the translator
//                       maps SCHEMA.TABLE in SQL to them), and the catalogue: DUAL, settings
//                       and the pinned clock, the definitions of session-private (temporary)
//                       tables, the job queue (DBA_JOBS). Sessions reach the catalogue only
//                       through DUAL and DBA_JOBS (detail/Authorizer.h).
//   accounts.db         accounts, roles and grants (password hashes); never opened by a
//                       session's handle, so no SQL of a session can read it
//   sequences.db        sequence values, on a handle of their own: NEXTVAL commits at once,
//                       never waits for the session's own open transaction, and is not given
//                       back by a rollback (as Oracle's sequences)
//   *-wal, *-shm        SQLite's write-ahead log and its index of each file
//   demo-credentials    (demo databases only, mode 0600) lines NAME=password for the demo
//                       account DEMO and the role QUARN_USER
//
// Readers never hold a writer back: a statement reads the snapshot of its start; writers queue
// for the one write lock (Connection.h). A commit is synced to disk before it returns.
// A folder of the earlier layout (catalogue.db with a file per schema) is refused by exists()
// and by every logon, with an error that names the folder and how to make a new database.
//
// A database file that is missing or empty (0 bytes) is refused at logon with an error naming
// it, never taken for an empty database.
//
// These helpers administer a folder directly (no account is needed: whoever can write the folder
// owns the data). They throw erpdb::Error on failure. Passwords are stored only as salted
// PBKDF2-HMAC-SHA256 hashes and never appear in an error text.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace erpdb {

// The schemas of the ERP database, in the order their built-in scripts apply.
inline constexpr std::array<std::string_view, 10> kSchemas = {
    "QUARN",     "QUARN_VEN", "QUARN_FIN", "QUARN_FIS", "QUARN_MAT",
    "QUARN_NFE", "QUARN_PCP", "QUARN_PEC", "QUARN_RH",  "QUARN_FRO"};

// The demo seed's job: the stock routine that refreshes the reserved figures.
inline constexpr const char* kJobAtualizaEstoque =
    "QUARN_PCP.PKG_CONTA_CORRENTE_LOTE.ATUALIZA_ESTOQUE_AUTOMATICO;";

// How long a statement waits for another session's lock unless the folder says otherwise
// (Database::setLockWait).
inline constexpr std::chrono::milliseconds kDefaultLockWait{30000};

class Database {
  public:
    // Creates the folder (and parents) with an empty database file (the catalogue only), the
    // account file and the sequence file. The folder is created 0700 and every file 0600, the
    // -wal and -shm files included (whatever the umask), so no other local user reads the data
    // or the password hashes. Throws when the folder already holds a database.
    static void create(const std::filesystem::path& folder);

    // True when the folder holds a stand-in database (its database file exists). Throws
    // erpdb::Error for a folder of the earlier layout, naming the folder and how to make a new
    // database.
    static bool exists(const std::filesystem::path& folder);

    // Runs DDL on the folder: a ';'-separated script of CREATE TABLE / CREATE INDEX /
    // CREATE [UNIQUE] INDEX / CREATE VIEW with schema-qualified names and Oracle type names,
    // CREATE SEQUENCE s [START WITH n] [INCREMENT BY n] and CREATE GLOBAL TEMPORARY TABLE.
    // All statements apply in one transaction: a failing statement leaves nothing of the script.
    // `origin` names the script in errors ("QUARN.sql: statement 3 (line 12): ...").
    // A temporary table is private to each connection (SQLite's temp schema); its rows survive
    // commits unless it says ON COMMIT DELETE ROWS, in which case commit() and COMMIT (also inside
    // a block) empty it; statements committed by autocommit leave its rows in place. Sequences and
    // temporary tables are created only here (not through Connection::execute), so that every
    // connection opened afterwards knows them.
    static void applySchema(const std::filesystem::path& folder, std::string_view ddl,
                            std::string_view origin = "schema");

    // Applies the schema files built into the engine (platform/erpdb/schema/<SCHEMA>.sql), in the
    // order of kSchemas.
    static void applyBuiltInSchema(const std::filesystem::path& folder);

    // Runs the built-in demo seed (platform/erpdb/schema/demo/*.sql, in name order) as Oracle
    // statements through the engine, committing at the end, and schedules the stock job
    // (kJobAtualizaEstoque).
    static void loadDemoSeed(const std::filesystem::path& folder);

    // Creates the database account `user` (stored upper-case) with a salted hash of `password`.
    // Returns its numeric id (UID). Throws when the account exists or the name is not a plain
    // identifier.
    static std::int64_t createAccount(const std::filesystem::path& folder, std::string_view user,
                                      std::string_view password);
    // Replaces an account's password.
    static void setPassword(const std::filesystem::path& folder, std::string_view user,
                            std::string_view password);

    // Creates a role enabled with SET ROLE role IDENTIFIED BY password (hashed like accounts).
    static void createRole(const std::filesystem::path& folder, std::string_view role,
                           std::string_view password);
    // Grants a role to an account; only granted roles can be enabled.
    static void grantRole(const std::filesystem::path& folder, std::string_view role,
                          std::string_view user);

    // Pins the database's clock: SYSDATE then returns `daysSince18991230` on every connection of
    // this folder (also those already open). std::nullopt returns SYSDATE to the system clock
    // (local time). It waits (up to five seconds) while a session of the folder holds the write
    // lock (an open transaction).
    static void pinClock(const std::filesystem::path& folder,
                         std::optional<double> daysSince18991230);

    // Sets how long the sessions of this folder that log on from now on wait for another
    // session's lock before they fail with "ORA-30006: resource busy; acquire with WAIT timeout
    // expired" (kDefaultLockWait until set; clamped to 0 .. one day).
    static void setLockWait(const std::filesystem::path& folder, std::chrono::milliseconds wait);

    // Creates a complete demo database: create(), the built-in schema, the role QUARN_USER, the
    // account DEMO (granted QUARN_USER) and the demo seed. The account's and the role's passwords
    // are random (24 letters and digits), written to `demo-credentials` in the folder (mode 0600,
    // created so before anything is written to it) and returned by the readers below. Further
    // accounts (SUPERVISOR ...) are the caller's to create.
    // The folder must not exist yet or be empty; the database is built beside it and moved into
    // place when complete, so a failure leaves nothing behind; the building folder of an earlier
    // run that was killed is removed.
    static void createDemo(const std::filesystem::path& folder);
    // A password written by createDemo() for a demo account ("DEMO"; any case).
    // Throws erpdb::Error (ORA-01017) when the file or the entry is missing.
    static std::string readDemoPassword(const std::filesystem::path& folder,
                                        std::string_view account = "DEMO");
    // The QUARN_USER role's password written by createDemo().
    static std::string readDemoRolePassword(const std::filesystem::path& folder);

    // The server's job queue (read by sessions as DBA_JOBS; run with SYS.DBMS_IJOB.RUN).
    // scheduleJob adds a job whose body is `what` (PL/SQL statements, "A.B.C;"), owned by
    // `schemaUser`, and returns its number (one above the highest so far); removeJob drops one
    // (an unknown number is no error).
    static std::int64_t scheduleJob(const std::filesystem::path& folder, std::string_view what,
                                    std::string_view schemaUser);
    static void removeJob(const std::filesystem::path& folder, std::int64_t job);

    // Names of the built-in schema files and demo files compiled into the engine (for tools and
    // tests): e.g. "QUARN.sql", "demo/01_empresas.sql".
    static std::vector<std::string> builtInFiles();

  private:
    static void buildDemo(const std::filesystem::path& folder);
};

}  // namespace erpdb
