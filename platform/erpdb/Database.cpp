/*
 * Creates and administers a database folder, which holds separate SQLite files for the catalogue
 * and data, the accounts and roles, and the sequences. The administration functions take the
 * folder path, and those that write open their own handle or connection for the call, so no state
 * is kept between calls. The order matters: create() comes first, since the later steps refuse a
 * folder without a database, and schemas must exist before the seed data goes in. createDemo()
 * runs the whole sequence in a temporary folder and then renames it into place. Generated demo
 * passwords go into a credentials file, from which the read functions fetch them.
 */
#include "platform/erpdb/Database.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/EmbeddedFiles.h"
#include "platform/erpdb/Script.h"
#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/Passwords.h"
#include "platform/erpdb/detail/SchemaScript.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb {

namespace fs = std::filesystem;

namespace {

// The DUAL row is inserted before its triggers exist; afterwards they abort every insert, delete
// and update, so the table keeps exactly one row.
constexpr const char* kCatalogueDdl =
    "CREATE TABLE DUAL (DUMMY VARCHAR2(1));"
    "INSERT INTO DUAL VALUES ('X');"
    "CREATE TRIGGER dual_stays_one_row_i BEFORE INSERT ON DUAL BEGIN SELECT RAISE(ABORT, "
    "'ORA-01031: insufficient privileges'); END;"
    "CREATE TRIGGER dual_stays_one_row_d BEFORE DELETE ON DUAL BEGIN SELECT RAISE(ABORT, "
    "'ORA-01031: insufficient privileges'); END;"
    "CREATE TRIGGER dual_stays_one_row_u BEFORE UPDATE ON DUAL BEGIN SELECT RAISE(ABORT, "
    "'ORA-01031: insufficient privileges'); END;"
    "CREATE TABLE quarn_settings (key TEXT PRIMARY KEY, value);"
    "CREATE TABLE quarn_temp_tables (name TEXT PRIMARY KEY, table_name TEXT NOT NULL UNIQUE, "
    "create_sql TEXT NOT NULL,"
    " delete_on_commit INTEGER NOT NULL);"
    // The server's job queue: sessions read it as DBA_JOBS; only the engine writes it (the
    // administration helpers below and SYS.DBMS_IJOB.RUN).
    "CREATE TABLE JOB$ (JOB NUMBER PRIMARY KEY, SCHEMA_USER VARCHAR2(128), WHAT VARCHAR2(4000) NOT "
    "NULL,"
    " LAST_DATE DATE, NEXT_DATE DATE, BROKEN VARCHAR2(1) NOT NULL DEFAULT 'N',"
    " FAILURES NUMBER NOT NULL DEFAULT 0);"
    "CREATE VIEW DBA_JOBS AS SELECT JOB, SCHEMA_USER, WHAT, LAST_DATE, NEXT_DATE, BROKEN, FAILURES "
    "FROM JOB$;";

// grantRole() depends on the two REFERENCES clauses to learn that a role or account does not
// exist.
constexpr const char* kAccountsDdl =
    "CREATE TABLE accounts (uid INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, salt BLOB NOT NULL,"
    " hash BLOB NOT NULL, iterations INTEGER NOT NULL);"
    "CREATE TABLE roles (name TEXT PRIMARY KEY, salt BLOB NOT NULL, hash BLOB NOT NULL, iterations "
    "INTEGER NOT NULL);"
    "CREATE TABLE role_grants (role TEXT NOT NULL REFERENCES roles(name), account TEXT NOT NULL "
    "REFERENCES accounts(name),"
    " PRIMARY KEY (role, account));";

constexpr const char* kSequencesDdl =
    "CREATE TABLE sequences (name TEXT PRIMARY KEY, next_value INTEGER NOT NULL, increment_by "
    "INTEGER NOT NULL);";

void requireDatabase(const fs::path& folder) {
    if (!Database::exists(folder))
        throw Error(code::kEngine, "no stand-in database in " + folder.string());
}

// Returns the name upper-case, the form in which accounts and roles are stored. `what` only labels
// the error message.
std::string checkedName(std::string_view name, const char* what) {
    if (!detail::isPlainIdentifier(name))
        throw Error(code::kInvalidIdentifier,
                    std::string(what) + " name is not a plain identifier");
    return base::asciiUpper(name);
}

// Fills three consecutive parameters with salt, hash and iteration count: `first` = 2 sets ?2, ?3
// and ?4.
void bindHash(sqlite3_stmt* s, int first, const detail::PasswordHash& h) {
    sqlite3_bind_blob(s, first, h.salt.data(), static_cast<int>(h.salt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(s, first + 1, h.hash.data(), static_cast<int>(h.hash.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(s, first + 2, h.iterations);
}

// Steps once only. SQLITE_ROW is accepted as well as SQLITE_DONE, so a statement that returns rows
// does not count as failed.
void run(sqlite3* db, sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw detail::lastError(db, rc);
}

// Creates `folder` (its parents as usual) readable by the owner only; an existing folder keeps
// the mode its owner gave it.
void createPrivateFolder(const fs::path& folder) {
    fs::path parent = folder.lexically_normal().parent_path();
    if (!parent.empty()) fs::create_directories(parent);
    // mkdir sets the mode at the moment of creation, so the folder is at no time open to others.
    // EEXIST is accepted to allow an existing folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw Error(code::kEngine,
                    "cannot create the folder " + folder.string() + ": " + std::strerror(errno));
}

// Creates `file` empty with mode 0600 (or sets that mode on a file left there).
void createPrivateFile(const fs::path& file) {
    // O_NOFOLLOW makes the open fail if the file name is a symbolic link. The mode given here
    // affects only a new file, which is why fchmod follows for one that was already there.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        // The message is taken before close(), which may overwrite errno.
        std::string why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        throw Error(code::kEngine, "cannot create " + file.string() + ": " + why);
    }
    ::close(fd);
}

// Removes the building folders of earlier createDemo() runs for `target` whose process is gone
// (a run that was killed leaves its folder behind).
void removeAbandonedBuilds(const fs::path& target) {
    // A bare name such as "erp" has no parent path, so the current directory is searched.
    fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string prefix = target.filename().string() + ".building-";
    std::error_code ec;
    // With the error code overload, a parent that cannot be opened gives an empty iteration
    // instead of an exception.
    for (const auto& entry : fs::directory_iterator(parent, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string digits = name.substr(prefix.size());
        // Only names ending in a process number qualify, such as "erp.building-4711". The limit of
        // nine digits keeps the number within the range of a 32-bit pid_t.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does
        // but belongs to another user. A folder with our own number counts as abandoned, because
        // this runs before the current build starts and so it must come from an earlier process
        // with the same number.
        bool alive = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
        if (!alive) fs::remove_all(entry.path(), ec);
    }
}

// Returns what follows the first '=' on the first line whose key matches exactly. A missing file
// simply yields no lines, so it ends in the same logon error as an unknown key.
std::string readCredential(const fs::path& folder, const std::string& key) {
    std::ifstream in(folder / "demo-credentials");
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq != std::string::npos && line.substr(0, eq) == key) return line.substr(eq + 1);
    }
    throw Error(code::kLogonDenied, "invalid username/password; logon denied");
}

}  // namespace

// An earlier layout raises an error instead of returning false, so neither create() nor
// requireDatabase() goes on with such a folder.
bool Database::exists(const fs::path& folder) {
    if (detail::isEarlierLayout(folder)) {
        throw Error(code::kEngine,
                    "the folder " + folder.string() +
                        " holds a database of an earlier layout (a file per schema), which this "
                        "version does not open; create a new database in another folder (for "
                        "example erpdb-sql --create-demo <new folder>) and enter the data there");
    }
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no database.
    return fs::is_regular_file(detail::databasePath(folder), ec);
}

void Database::create(const fs::path& folder) {
    if (exists(folder))
        throw Error(code::kEngine, "a stand-in database exists already in " + folder.string());
    createPrivateFolder(folder);
    // Created 0600 before SQLite opens them (openFile does the same for the -wal and -shm files).
    const fs::path files[] = {detail::databasePath(folder), detail::accountsPath(folder),
                              detail::sequencesPath(folder)};
    for (const auto& f : files) createPrivateFile(f);
    // The temporary handle lives until the end of the full statement, so the file is closed again
    // before the next one is opened.
    detail::exec(detail::openFile(detail::accountsPath(folder).string(), true).get(), kAccountsDdl);
    detail::exec(detail::openFile(detail::sequencesPath(folder).string(), true).get(),
                 kSequencesDdl);
    // One transaction around the catalogue script spares a commit per statement and keeps a
    // partial catalogue from being committed.
    detail::exec(detail::openFile(detail::databasePath(folder).string(), true).get(),
                 std::string("BEGIN;") + kCatalogueDdl + "COMMIT;");
}

void Database::applySchema(const fs::path& folder, std::string_view ddl, std::string_view origin) {
    requireDatabase(folder);
    detail::applySchemaScript(folder, ddl, origin);
}

// Applies the scripts in the order of `kSchemas`, not in that of the embedded files. A schema "X"
// takes the file "X.sql"; one without a matching file is passed over.
void Database::applyBuiltInSchema(const fs::path& folder) {
    const auto& files = detail::embeddedFiles();
    for (std::string_view schema : kSchemas) {
        std::string name = std::string(schema) + ".sql";
        for (const auto& f : files) {
            if (f.name == name) applySchema(folder, f.content, name);
        }
    }
}

// Runs the embedded demo scripts in one transaction, so a failing statement leaves none of the
// seed rows behind.
void Database::loadDemoSeed(const fs::path& folder) {
    requireDatabase(folder);
    auto conn = Connection::openForAdministration(folder);
    conn->begin();
    for (const auto& f : detail::embeddedFiles()) {
        if (f.name.substr(0, 5) != "demo/") continue;
        for (const auto& s : splitScript(f.content)) {
            try {
                conn->execute(s.text);
            } catch (const Error& e) {
                conn->rollback();
                // Keeps the original error code and adds the script name and line, which the
                // statement's own error does not know.
                throw Error(e.code(), e.text() + " (" + std::string(f.name) + ", line " +
                                          std::to_string(s.line) + ")");
            }
        }
    }
    conn->commit();
    // scheduleJob() writes through its own handle, and SQLite allows one writer at a time, so the
    // seed transaction has to be committed first.
    scheduleJob(folder, kJobAtualizaEstoque, "QUARN_PCP");
}

std::int64_t Database::createAccount(const fs::path& folder, std::string_view user,
                                     std::string_view password) {
    requireDatabase(folder);
    std::string name = checkedName(user, "account");
    auto db = detail::openFile(detail::accountsPath(folder).string(), false);
    // Checked before the password is hashed, so a name already taken gets its own error instead of
    // a constraint failure.
    if (detail::findAccount(folder, name))
        throw Error(-1920, "user name '" + name + "' conflicts with another user or role name");
    auto hash = detail::hashPassword(password);
    // The inner MAX is the aggregate and the outer one picks the larger of two values, so
    // numbering starts at 100. An empty table gives 99 + 1 = 100, a highest uid of 104 gives 105,
    // and a highest uid of 7 still gives 100.
    auto q = detail::prepare(db.get(),
                             "INSERT INTO accounts (uid, name, salt, hash, iterations) "
                             "VALUES ((SELECT MAX(100, IFNULL(MAX(uid), 99) + 1) FROM accounts), "
                             "?1, ?2, ?3, ?4) RETURNING uid");
    sqlite3_bind_text(q.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    bindHash(q.get(), 2, hash);
    int rc = sqlite3_step(q.get());
    // RETURNING delivers the new uid as a row, so a successful insert answers SQLITE_ROW here, not
    // SQLITE_DONE.
    if (rc != SQLITE_ROW) throw detail::lastError(db.get(), rc);
    std::int64_t uid = sqlite3_column_int64(q.get(), 0);
    // The second step takes the statement to its end, where the implicit transaction commits. The
    // uid must be read before it, as stepping on invalidates the column values.
    run(db.get(), q.get());
    return uid;
}

void Database::setPassword(const fs::path& folder, std::string_view user,
                           std::string_view password) {
    requireDatabase(folder);
    std::string name = checkedName(user, "account");
    auto db = detail::openFile(detail::accountsPath(folder).string(), false);
    auto q = detail::prepare(
        db.get(), "UPDATE accounts SET salt = ?2, hash = ?3, iterations = ?4 WHERE name = ?1");
    sqlite3_bind_text(q.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    bindHash(q.get(), 2, detail::hashPassword(password));
    run(db.get(), q.get());
    // An UPDATE that matches no row is a success for SQLite, so the change count is what reveals
    // an unknown user.
    if (sqlite3_changes(db.get()) == 0) throw Error(-1918, "user '" + name + "' does not exist");
}

void Database::createRole(const fs::path& folder, std::string_view role,
                          std::string_view password) {
    requireDatabase(folder);
    std::string name = checkedName(role, "role");
    auto db = detail::openFile(detail::accountsPath(folder).string(), false);
    auto q = detail::prepare(
        db.get(), "INSERT INTO roles (name, salt, hash, iterations) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_bind_text(q.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    bindHash(q.get(), 2, detail::hashPassword(password));
    int rc = sqlite3_step(q.get());
    // The low byte is the primary result code. An extended code such as
    // SQLITE_CONSTRAINT_PRIMARYKEY (1555) becomes 19, SQLITE_CONSTRAINT, so the test works with
    // extended codes on or off.
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error(-1921, "role name '" + name + "' conflicts with another user or role name");
    if (rc != SQLITE_DONE) throw detail::lastError(db.get(), rc);
}

void Database::grantRole(const fs::path& folder, std::string_view role, std::string_view user) {
    requireDatabase(folder);
    std::string r = checkedName(role, "role");
    std::string u = checkedName(user, "account");
    auto db = detail::openFile(detail::accountsPath(folder).string(), false);
    // Granting the same role twice is accepted silently, because OR IGNORE skips the duplicate
    // key.
    auto q = detail::prepare(db.get(),
                             "INSERT OR IGNORE INTO role_grants (role, account) VALUES (?1, ?2)");
    sqlite3_bind_text(q.get(), 1, r.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(q.get(), 2, u.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(q.get());
    // OR IGNORE does not cover foreign keys, so a constraint error at this point means that the
    // role or the account is missing.
    if ((rc & 0xff) == SQLITE_CONSTRAINT)
        throw Error(-1919, "role '" + r + "' or user '" + u + "' does not exist");
    if (rc != SQLITE_DONE) throw detail::lastError(db.get(), rc);
}

namespace {

// Writes one of the catalogue's settings; `bindValue` binds ?1.
template <typename Bind>
void writeSetting(const fs::path& folder, const char* key, Bind&& bindValue) {
    requireDatabase(folder);
    auto db = detail::openFile(detail::databasePath(folder).string(), false);
    auto q = detail::prepare(db.get(),
                             "INSERT INTO quarn_settings (key, value) VALUES (?2, ?1) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    bindValue(q.get());
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so `key` must outlive the
    // statement; the callers below pass string literals.
    sqlite3_bind_text(q.get(), 2, key, -1, SQLITE_STATIC);
    run(db.get(), q.get());
}

}  // namespace

// Without a value the row is kept and set to NULL, which ConnectionState::sysdate() reads as "use
// the local clock".
void Database::pinClock(const fs::path& folder, std::optional<double> days) {
    writeSetting(folder, "clock", [&](sqlite3_stmt* q) {
        if (days) {
            sqlite3_bind_double(q, 1, *days);
        } else {
            sqlite3_bind_null(q, 1);
        }
    });
}

void Database::setLockWait(const fs::path& folder, std::chrono::milliseconds wait) {
    // The wait goes through clampedLockWait() first, since it is bound as a 32-bit integer.
    writeSetting(folder, "lock_wait_ms",
                 [&](sqlite3_stmt* q) { sqlite3_bind_int(q, 1, detail::clampedLockWait(wait)); });
}

void Database::createDemo(const fs::path& folder) {
    if (exists(folder))
        throw Error(code::kEngine, "a stand-in database exists already in " + folder.string());
    // Built beside the target and moved into place at the end, so that a failure leaves no
    // half-made database that a later run would take for a complete one.
    fs::path target = folder.lexically_normal();
    if (target.filename().empty()) target = target.parent_path();  // "dir/" names "dir"
    fs::path building = target;
    // The process number keeps builds by different processes apart and lets
    // removeAbandonedBuilds() tell later whether the builder is still running.
    building += ".building-" + std::to_string(::getpid());
    removeAbandonedBuilds(target);
    try {
        buildDemo(building);
        if (!target.parent_path().empty()) fs::create_directories(target.parent_path());
        // Both paths share a parent directory, so this is normally a rename within one file system
        // and the finished folder appears in one step. POSIX lets it replace an empty directory
        // but not one with contents.
        fs::rename(building, target);
    } catch (...) {
        std::error_code ignored;
        // The error code overload keeps a failed cleanup from replacing the exception that is
        // rethrown below.
        fs::remove_all(building, ignored);
        throw;
    }
}

// Fills a new folder step by step: the schemas must exist before the seed, and both role and
// account before the grant that joins them.
void Database::buildDemo(const fs::path& folder) {
    create(folder);
    applyBuiltInSchema(folder);
    std::string demo = detail::randomPassword(24);
    std::string role = detail::randomPassword(24);
    {
        // Created 0600 before a byte is written, so the passwords are never readable by others.
        std::string path = (folder / "demo-credentials").string();
        // O_EXCL makes the call fail if the file is already there, so the passwords cannot land in
        // an existing file with a wider mode.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw Error(code::kEngine, "cannot create " + path);
        // The format is the one readCredential() parses: one KEY=value per line, with upper-case
        // keys.
        std::string content = "DEMO=" + demo + "\nQUARN_USER=" + role + "\n";
        // A write that stores fewer bytes than asked counts as a failure, since it would cut a
        // password short.
        bool ok =
            ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
        // close() stands first in the condition so that it runs even after a failed write; its own
        // result counts because some write errors show up only then.
        ok = ::close(fd) == 0 && ok;
        if (!ok) throw Error(code::kEngine, "cannot write " + path);
    }
    createRole(folder, "QUARN_USER", role);
    createAccount(folder, "DEMO", demo);
    grantRole(folder, "QUARN_USER", "DEMO");
    loadDemoSeed(folder);
}

// Adds a job and returns its number, one above the highest present: 1 in an empty queue, 8 after
// 7. Both dates stay NULL, and the defaults make the job unbroken with no failures.
std::int64_t Database::scheduleJob(const fs::path& folder, std::string_view what,
                                   std::string_view schemaUser) {
    requireDatabase(folder);
    auto db = detail::openFile(detail::databasePath(folder).string(), false);
    auto q = detail::prepare(db.get(),
                             "INSERT INTO JOB$ (JOB, SCHEMA_USER, WHAT) VALUES "
                             "((SELECT IFNULL(MAX(JOB), 0) + 1 FROM JOB$), ?1, ?2) RETURNING JOB");
    std::string user = base::asciiUpper(schemaUser);
    sqlite3_bind_text(q.get(), 1, user.c_str(), -1, SQLITE_TRANSIENT);
    // The length is passed explicitly because a string_view need not end in a null character.
    sqlite3_bind_text(q.get(), 2, what.data(), static_cast<int>(what.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(q.get());
    if (rc != SQLITE_ROW) throw detail::lastError(db.get(), rc);
    std::int64_t job = sqlite3_column_int64(q.get(), 0);
    run(db.get(), q.get());
    return job;
}

// Removing a job that does not exist is no error; the DELETE then matches nothing.
void Database::removeJob(const fs::path& folder, std::int64_t job) {
    requireDatabase(folder);
    auto db = detail::openFile(detail::databasePath(folder).string(), false);
    auto q = detail::prepare(db.get(), "DELETE FROM JOB$ WHERE JOB = ?1");
    sqlite3_bind_int64(q.get(), 1, job);
    run(db.get(), q.get());
}

// The keys in the credentials file are upper-case, so "demo" finds the DEMO line.
std::string Database::readDemoPassword(const fs::path& folder, std::string_view account) {
    return readCredential(folder, base::asciiUpper(account));
}

std::string Database::readDemoRolePassword(const fs::path& folder) {
    return readCredential(folder, "QUARN_USER");
}

std::vector<std::string> Database::builtInFiles() {
    std::vector<std::string> out;
    for (const auto& f : detail::embeddedFiles()) out.emplace_back(f.name);
    return out;
}

}  // namespace erpdb
