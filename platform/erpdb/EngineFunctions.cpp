// The engine's own SQL functions: routine calls (ora_call), sequences (ora_nextval,
// ora_currval) and table functions as eponymous virtual tables ("TF$A$B$C").

#include <cstring>

#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ConnectionState.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb::detail {
namespace {

// Reports any exception of a routine or of the engine as the SQLite function error, carrying
// the Oracle text; the statement's caller maps it back to erpdb::Error.
template <typename F>
void guarded(sqlite3_context* ctx, F&& body) {
    // An exception must not unwind through SQLite's C frames, so it is turned into a function
    // error here. SQLite copies the text, so it may die with the exception.
    try {
        body();
    } catch (const Error& e) {
        // Caught before std::exception, its base class, because what() already carries the ORA
        // prefix; a second formatting would double it.
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, formatOracleMessage(code::kPlsql, e.what()).c_str(), -1);
    }
}

[[noreturn]] void wrongArguments(const std::string& name) {
    throw Error(code::kPlsql,
                "PLS-00306: wrong number or types of arguments in call to '" + name + "'");
}

// Positional values laid over the routine's parameters; left-out parameters take their default.
Arguments argumentsFor(const Routine& routine, std::vector<Value> values) {
    // Surplus values are refused. With three parameters and one value, the loop fills positions 1
    // and 2 from their defaults. A missing In parameter without a default is an error, while one
    // of another mode gets a default-constructed Value.
    if (values.size() > routine.parameters.size()) wrongArguments(routine.name);
    for (std::size_t i = values.size(); i < routine.parameters.size(); ++i) {
        const Parameter& p = routine.parameters[i];
        if (p.mode == ParameterMode::In && !p.hasDefault) wrongArguments(routine.name);
        values.push_back(p.hasDefault ? p.defaultValue : Value());
    }
    return Arguments(&routine.parameters, std::move(values));
}

// Returns a reference into the connection's routine registry, never null: an unknown name throws,
// so "a.b" is reported as ORA-00904: "A.B": invalid identifier.
const Routine& findRoutine(ConnectionState& conn, std::string_view name) {
    const Routine* r = conn.routines.find(name);
    if (r == nullptr) {
        std::string text = base::asciiUpper(name);
        text.insert(text.begin(), '"');
        text += "\": invalid identifier";
        throw Error(code::kInvalidIdentifier, text);
    }
    return *r;
}

void oraCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        auto* conn = static_cast<ConnectionState*>(sqlite3_user_data(ctx));
        // The type is tested before the text is read, because sqlite3_value_text would silently
        // convert a number into a name.
        if (argc < 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT)
            throw Error(code::kInvalidSql, "invalid routine call");
        std::string_view name(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                              static_cast<std::size_t>(sqlite3_value_bytes(argv[0])));
        const Routine& r = findRoutine(*conn, name);
        // Table functions share the registry but yield rows, not one value, so they are refused
        // here and reached through their virtual tables.
        if (r.kind != RoutineKind::Function) {
            throw Error(code::kPlsql,
                        "PLS-00222: no function with name '" + r.name + "' exists in this scope");
        }
        std::vector<Value> args;
        // Starts at 1 because argument 0 is the routine's name.
        for (int i = 1; i < argc; ++i) args.push_back(argumentValue(argv[i]));
        resultValue(ctx, callFunction(*conn, r, std::move(args)));
    });
}

// Opens the sequence file at the first NEXTVAL and keeps the handle in the connection. The lock
// wait is taken from conn.lockWaitMs at that moment.
sqlite3* sequenceDb(ConnectionState& conn) {
    if (!conn.sequences) {
        conn.sequences = openFile(sequencesPath(conn.folder).string(), false);
        sqlite3_busy_timeout(conn.sequences.get(), conn.lockWaitMs);
    }
    return conn.sequences.get();
}

void oraNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        auto* conn = static_cast<ConnectionState*>(sqlite3_user_data(ctx));
        // SQL NULL comes back as a null pointer, from which no std::string may be built, hence the
        // fallback below.
        const char* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        std::string name = base::asciiUpper(raw ? raw : "");
        sqlite3* db = sequenceDb(*conn);
        // Own autocommitted transaction on a file of its own: it never waits for the session's
        // open transaction, and a number once given is never given again, whatever the caller's
        // transaction does.
        StmtPtr q =
            prepare(db,
                    "UPDATE sequences SET next_value = next_value + increment_by WHERE name = ?1 "
                    "RETURNING next_value - increment_by");
        sqlite3_bind_text(q.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(q.get());
        // RETURNING yields the value before the step: with next_value 10 and increment_by 5, the
        // row becomes 15 and 10 is returned. Finishing without a row means that no sequence has
        // this name.
        if (rc == SQLITE_DONE)
            throw Error(code::kSequenceMissing, "sequence does not exist: " + name);
        if (rc != SQLITE_ROW) throw lastError(db, rc);
        std::int64_t value = sqlite3_column_int64(q.get(), 0);
        // The autocommitted update commits when the statement runs to its end, so this second step
        // is what reveals a failed commit before the number is handed out.
        rc = sqlite3_step(q.get());
        if (rc != SQLITE_DONE) throw lastError(db, rc);
        // Recorded only after the commit, under the same upper-cased name that oraCurrval looks
        // up.
        conn->session.currval[name] = value;
        sqlite3_result_int64(ctx, value);
    });
}

void oraCurrval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        auto* conn = static_cast<ConnectionState*>(sqlite3_user_data(ctx));
        const char* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        std::string name = base::asciiUpper(raw ? raw : "");
        // Reads the session's own map and never the sequence file, so numbers drawn by other
        // sessions do not show here.
        auto it = conn->session.currval.find(name);
        if (it == conn->session.currval.end()) {
            throw Error(code::kCurrvalUndefined,
                        "sequence " + name + ".CURRVAL is not yet defined in this session");
        }
        sqlite3_result_int64(ctx, it->second);
    });
}

// --- Table functions ------------------------------------------------------------------------

struct ModuleAux {
    // Not owned; the module is registered on this connection's own handle.
    ConnectionState* conn;
    std::string routine;
};

// base must stay the first member: SQLite hands back a pointer to it, and the callbacks cast that
// to the whole struct.
struct TableVtab {
    sqlite3_vtab base{};
    ModuleAux* aux = nullptr;
    std::size_t columns = 0;  // result columns; the arguments follow as hidden columns
    std::size_t arguments = 0;
};

// Holds the routine's complete result, which the callbacks then walk by index. As in TableVtab,
// base must come first.
struct TableCursor {
    sqlite3_vtab_cursor base{};
    TableRows rows;
    // Kept so that tfColumn can answer reads of the hidden argument columns.
    std::vector<Value> args;
    std::size_t row = 0;
};

int setVtabError(sqlite3_vtab* vtab, const std::string& text) {
    // SQLite owns zErrMsg and frees it with its own allocator, so the old text is released and the
    // new one comes from sqlite3_mprintf. The "%s" keeps percent signs in the text from being read
    // as formats.
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", text.c_str());
    return SQLITE_ERROR;
}

int tfConnect(sqlite3* db, void* auxPtr, int, const char* const*, sqlite3_vtab** out, char** err) {
    auto* aux = static_cast<ModuleAux*>(auxPtr);
    const Routine* r = aux->conn->routines.find(aux->routine);
    if (r == nullptr || r->kind != RoutineKind::TableFunction) {
        *err = sqlite3_mprintf("%s",
                               formatOracleMessage(code::kInvalidIdentifier,
                                                   "\"" + aux->routine + "\": invalid identifier")
                                   .c_str());
        return SQLITE_ERROR;
    }
    if (r->parameters.size() > 30) {  // the plan's bit mask of given arguments holds 30
        *err = sqlite3_mprintf(
            "%s", formatOracleMessage(code::kPlsql,
                                      "PLS-00306: too many parameters of table function " + r->name)
                      .c_str());
        return SQLITE_ERROR;
    }
    // Result columns ID and NAME with one parameter are declared as ID, NAME and a hidden $ARG0.
    // Hidden columns stay out of SELECT * and receive the values of a call written as NAME(value).
    std::string ddl = "CREATE TABLE x(";
    for (std::size_t i = 0; i < r->columns.size(); ++i)
        ddl += (i ? ", " : "") + quoteIdentifier(r->columns[i]);
    for (std::size_t i = 0; i < r->parameters.size(); ++i)
        ddl += ", " + quoteIdentifier("$ARG" + std::to_string(i)) + " HIDDEN";
    ddl += ")";
    int rc = sqlite3_declare_vtab(db, ddl.c_str());
    // Returns before the allocation below, so a refused declaration leaks nothing.
    if (rc != SQLITE_OK) return rc;
    auto* vt = new TableVtab();
    vt->aux = aux;
    vt->columns = r->columns.size();
    vt->arguments = r->parameters.size();
    *out = &vt->base;
    return SQLITE_OK;
}

int tfDisconnect(sqlite3_vtab* vtab) {
    delete reinterpret_cast<TableVtab*>(vtab);
    return SQLITE_OK;
}

int tfBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
    auto* vt = reinterpret_cast<TableVtab*>(vtab);
    // idxNum: bit i set when argument i is given; argv order follows the argument order.
    std::vector<int> constraintOf(vt->arguments, -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // With two result columns, iColumn 2 becomes argument 0. A result column or the rowid (-1)
        // turns negative and is skipped, leaving SQLite to test that condition itself.
        int col = c.iColumn - static_cast<int>(vt->columns);
        if (col < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        // The value depends on a table not yet read in this join order. Rejecting the plan makes
        // SQLite try another order; accepting it would treat the argument as left out and use its
        // default.
        if (!c.usable) return SQLITE_CONSTRAINT;
        constraintOf[static_cast<std::size_t>(col)] = i;
    }
    int mask = 0;
    int next = 1;
    for (std::size_t a = 0; a < vt->arguments; ++a) {
        if (constraintOf[a] < 0) continue;
        mask |= 1 << a;
        // argvIndex counts from 1, as 0 means unused. With arguments 0 and 2 given, the mask is 5
        // and tfFilter receives them as argv[0] and argv[1].
        info->aConstraintUsage[constraintOf[a]].argvIndex = next++;
        info->aConstraintUsage[constraintOf[a]].omit = 1;
    }
    info->idxNum = mask;
    // Fixed guesses, since the row count is known only once tfFilter has run the routine.
    info->estimatedCost = 10;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int tfOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = &(new TableCursor())->base;
    return SQLITE_OK;
}

int tfClose(sqlite3_vtab_cursor* cur) {
    delete reinterpret_cast<TableCursor*>(cur);
    return SQLITE_OK;
}

// Runs the routine and stores all its rows. In a join SQLite may call this repeatedly on one
// cursor, each time with new arguments.
int tfFilter(sqlite3_vtab_cursor* curPtr, int idxNum, const char*, int argc, sqlite3_value** argv) {
    auto* cur = reinterpret_cast<TableCursor*>(curPtr);
    auto* vt = reinterpret_cast<TableVtab*>(curPtr->pVtab);
    try {
        ConnectionState& conn = *vt->aux->conn;
        const Routine& r = findRoutine(conn, vt->aux->routine);
        // The argument count was fixed at connect time, and the mask and hidden columns rely on
        // it, so a routine that no longer matches is refused.
        if (r.kind != RoutineKind::TableFunction || r.parameters.size() != vt->arguments) {
            throw Error(code::kInvalidIdentifier,
                        "\"" + vt->aux->routine + "\": invalid identifier");
        }
        std::vector<Value> values;
        int used = 0;
        for (std::size_t a = 0; a < vt->arguments; ++a) {
            // The mask tells which parameter the next argv entry belongs to: for mask 5, parameter
            // 1 takes its default and parameter 2 takes argv[1].
            if ((idxNum & (1 << a)) && used < argc) {
                values.push_back(argumentValue(argv[used++]));
            } else if (r.parameters[a].hasDefault) {
                values.push_back(r.parameters[a].defaultValue);
            } else {
                wrongArguments(r.name);
            }
        }
        // Copied before the move below empties values.
        cur->args = values;
        Arguments args(&r.parameters, std::move(values));
        RoutineContext context(*conn.owner);
        cur->rows = r.table(context, args);
        for (const auto& row : cur->rows) {
            // Checked once here so that tfColumn can index a row without a bounds test.
            if (row.size() != vt->columns)
                throw Error(code::kEngine,
                            "table function " + r.name + " returned a row of the wrong width");
        }
        cur->row = 0;
        return SQLITE_OK;
    } catch (const Error& e) {
        return setVtabError(curPtr->pVtab, e.what());
    } catch (const std::exception& e) {
        return setVtabError(curPtr->pVtab, formatOracleMessage(code::kPlsql, e.what()));
    }
}

int tfNext(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<TableCursor*>(cur)->row;
    return SQLITE_OK;
}

int tfEof(sqlite3_vtab_cursor* curPtr) {
    auto* cur = reinterpret_cast<TableCursor*>(curPtr);
    // An empty result is at its end right after tfFilter.
    return cur->row >= cur->rows.size();
}

int tfColumn(sqlite3_vtab_cursor* curPtr, sqlite3_context* ctx, int col) {
    auto* cur = reinterpret_cast<TableCursor*>(curPtr);
    auto* vt = reinterpret_cast<TableVtab*>(curPtr->pVtab);
    auto c = static_cast<std::size_t>(col);
    if (c < vt->columns) {
        resultValue(ctx, cur->rows[cur->row][c]);
    } else if (c - vt->columns < cur->args.size()) {
        // With two result columns, column 3 reads back argument 1.
        resultValue(ctx, cur->args[c - vt->columns]);
    } else {
        sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
}

// The rowid is the one-based position in this result, so it identifies a row only within one run
// of the routine.
int tfRowid(sqlite3_vtab_cursor* curPtr, sqlite3_int64* rowid) {
    *rowid = static_cast<sqlite3_int64>(reinterpret_cast<TableCursor*>(curPtr)->row + 1);
    return SQLITE_OK;
}

sqlite3_module makeModule() {
    // Value-initialised, so callbacks not set below stay null; without xUpdate the tables are
    // read-only.
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous only
    m.xConnect = tfConnect;
    m.xBestIndex = tfBestIndex;
    m.xDisconnect = tfDisconnect;
    m.xDestroy = tfDisconnect;
    m.xOpen = tfOpen;
    m.xClose = tfClose;
    m.xFilter = tfFilter;
    m.xNext = tfNext;
    m.xEof = tfEof;
    m.xColumn = tfColumn;
    m.xRowid = tfRowid;
    return m;
}

// SQLite keeps the pointer rather than a copy, so the module has static lifetime.
const sqlite3_module kTableModule = makeModule();

}  // namespace

// Unlike the SQL entry points, this lets exceptions through; oraCall wraps it in guarded().
Value callFunction(ConnectionState& conn, const Routine& routine, std::vector<Value> args) {
    Arguments arguments = argumentsFor(routine, std::move(args));
    RoutineContext context(*conn.owner);
    return routine.function(context, arguments);
}

void registerEngineFunctions(ConnectionState& conn) {
    sqlite3* db = conn.db.get();
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Fn fns[] = {
        {"ora_call", -1, oraCall}, {"ora_nextval", 1, oraNextval}, {"ora_currval", 1, oraCurrval}};
    for (const Fn& f : fns) {
        // SQLite keeps the address of conn for every later call, so the state must not move while
        // the handle is open. No deterministic flag is given, because NEXTVAL must run anew at
        // each call.
        int rc = sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, &conn, f.fn, nullptr,
                                            nullptr, nullptr);
        if (rc != SQLITE_OK) throw lastError(db, rc);
    }
}

void registerTableFunction(ConnectionState& conn, const std::string& routineName) {
    // Makes repeated registration harmless; registering the name again would replace the module.
    if (conn.registeredModules.count(routineName)) return;
    std::string module = "TF$";
    for (char c : routineName) module += c == '.' ? '$' : c;
    auto* aux = new ModuleAux{&conn, routineName};
    // SQLite takes ownership of aux and runs the deleter even when this call fails, so the error
    // path must not delete it.
    int rc = sqlite3_create_module_v2(conn.db.get(), module.c_str(), &kTableModule, aux,
                                      [](void* p) { delete static_cast<ModuleAux*>(p); });
    if (rc != SQLITE_OK) throw lastError(conn.db.get(), rc);
    conn.registeredModules.insert(routineName);
    // SQLite sets up an eponymous virtual table on its first use, through statements on its own
    // catalogue that no session may run: the engine makes that first use itself.
    Authorizer::EngineScope engine(conn.authorizer);
    // Preparing is enough to connect the table. The statement is never stepped, so the routine
    // does not run and required arguments are not missed.
    prepare(conn.db.get(), "SELECT * FROM main." + quoteIdentifier(module));
}

}  // namespace erpdb::detail
