#include "platform/erpdb/detail/Authorizer.h"

#include <cstring>

#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/Native.h"
#include "platform/erpdb/detail/Text.h"
#include "platform/erpdb/sql/Tokenizer.h"

namespace erpdb::detail {
namespace {

// SQLite's own aggregates and window functions that Oracle SQL spells the same way; every other
// function a statement may call is one the engine registered.
constexpr const char* kSqliteFunctions[] = {
    "COUNT",        "SUM",       "AVG",   "MIN", "MAX",  "ROW_NUMBER",  "RANK",       "DENSE_RANK",
    "PERCENT_RANK", "CUME_DIST", "NTILE", "LAG", "LEAD", "FIRST_VALUE", "LAST_VALUE", "NTH_VALUE"};

Error insufficientPrivileges() {
    return Error(-1031, "insufficient privileges");
}

bool startsWithSqlite(const std::string& upperName) {
    return upperName.rfind("SQLITE_", 0) == 0;
}

}  // namespace

std::set<std::string> functionRegistrations(sqlite3* db) {
    std::set<std::string> out;
    StmtPtr q = prepare(db,
                        "SELECT name || '/' || narg || '/' || type || '/' || enc || '/' || builtin "
                        "FROM pragma_function_list");
    while (sqlite3_step(q.get()) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
        if (key != nullptr) out.insert(key);
    }
    return out;
}

void Authorizer::install(sqlite3* db, const std::set<std::string>& engineFunctions,
                         const std::set<std::string>& catalogueTables) {
    functions_.clear();
    for (const auto& f : engineFunctions) functions_.insert(base::asciiUpper(f));
    for (const char* f : kSqliteFunctions) functions_.insert(f);
    catalogue_.clear();
    for (const auto& t : catalogueTables) catalogue_.insert(base::asciiUpper(t));
    sqlite3_set_authorizer(db, &Authorizer::decide, this);
}

std::optional<Error> Authorizer::takeRefusal() {
    std::optional<Error> out = std::move(refusal_);
    refusal_.reset();
    return out;
}

int Authorizer::decide(void* self, int action, const char* a1, const char* a2, const char* db,
                       const char* inner) {
    if (action == SQLITE_FUNCTION) {
        ++static_cast<Authorizer*>(self)->functionUses_;
        // A function called by a trigger or view is the schema's own (no session creates one):
        // the schema scripts may use any function SQLite offers there.
        if (inner != nullptr) return SQLITE_OK;
    }
    return static_cast<Authorizer*>(self)->decide(action, a1, a2, db);
}

int Authorizer::refuse(Error e) {
    if (!refusal_) refusal_ = std::move(e);
    return SQLITE_DENY;
}

bool Authorizer::tableAllowed(const char* table, const char* db) const {
    if (table == nullptr) return false;
    std::string name = base::asciiUpper(table);
    if (startsWithSqlite(name)) return false;
    // A table named without a column read (COUNT(*)) comes without its database: it may be
    // any table but those of the catalogue.
    if (db == nullptr) return catalogue_.count(name) == 0;
    if (base::asciiUpper(db) == "TEMP" || isSchemaTable(table)) return true;
    // Of the catalogue: DUAL, the job queue under DBA_JOBS and the engine's table functions only
    // (writes to them are refused below).
    return name == "DUAL" || name == kJobTable || name == kJobView || name.rfind("TF$", 0) == 0;
}

bool Authorizer::writeAllowed(const char* table, const char* db) const {
    if (table == nullptr || db == nullptr) return false;
    return base::asciiUpper(db) == "TEMP" || isSchemaTable(table);
}

int Authorizer::decide(int action, const char* a1, const char* a2, const char* db) {
    if (log_ != nullptr &&
        (action == SQLITE_READ || action == SQLITE_UPDATE || action == SQLITE_INSERT ||
         action == SQLITE_DELETE) &&
        a1 != nullptr && db != nullptr) {
        // A schema's table is logged under its schema, as statements name it.
        std::string_view schema, table;
        if (isSchemaTable(a1, &schema, &table))
            log_->emplace(base::asciiUpper(schema), base::asciiUpper(table));
        else
            log_->emplace(base::asciiUpper(db), base::asciiUpper(a1));
    }
    if (engine_) return SQLITE_OK;
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            return SQLITE_OK;
        case SQLITE_READ:
            return tableAllowed(a1, db) ? SQLITE_OK : refuse(insufficientPrivileges());
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE: {
            // Writes reach the schemas and the session-private tables only: DUAL stays one row.
            return writeAllowed(a1, db) ? SQLITE_OK : refuse(insufficientPrivileges());
        }
        case SQLITE_FUNCTION: {
            std::string name = base::asciiUpper(a2 ? a2 : "");
            if (functions_.count(name)) return SQLITE_OK;
            return refuse(Error(code::kInvalidIdentifier, "\"" + name + "\": invalid identifier"));
        }
        default:
            // DDL, ATTACH/DETACH, PRAGMA, ANALYZE, REINDEX, virtual tables.
            return refuse(insufficientPrivileges());
    }
}

namespace {

// Lets one CREATE TEMP TABLE through and nothing else.
int onlyTempTable(void* refused, int action, const char* a1, const char*, const char* db,
                  const char*) {
    bool tempDb = db != nullptr && std::strcmp(db, "temp") == 0;
    bool tempCatalogue = tempDb && a1 != nullptr && std::strcmp(a1, "sqlite_temp_master") == 0;
    switch (action) {
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_CREATE_TEMP_INDEX:  // the indexes of its PRIMARY KEY and UNIQUE columns
            if (tempDb) return SQLITE_OK;
            break;
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_READ:
            if (tempCatalogue) return SQLITE_OK;
            break;
        default:
            break;
    }
    *static_cast<bool*>(refused) = true;
    return SQLITE_DENY;
}

}  // namespace

void createSessionTable(sqlite3* db, const std::string& createSql) {
    auto tokens = sql::tokenize(createSql);
    const auto& t = tokens.tokens;
    if (!tokens.ok() || t.size() < 4 || !t[0].isWord("CREATE") || !t[1].isWord("TEMP") ||
        !t[2].isWord("TABLE")) {
        throw insufficientPrivileges();
    }
    bool refused = false;
    sqlite3_set_authorizer(db, onlyTempTable, &refused);
    try {
        StmtPtr s = prepare(db, createSql);  // refuses a second statement in the text
        int rc = sqlite3_step(s.get());
        if (rc != SQLITE_DONE) throw lastError(db, rc);
    } catch (const Error&) {
        sqlite3_set_authorizer(db, nullptr, nullptr);
        if (refused) throw insufficientPrivileges();
        throw;
    }
    sqlite3_set_authorizer(db, nullptr, nullptr);
}

}  // namespace erpdb::detail
