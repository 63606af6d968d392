// The interpreter of anonymous PL/SQL blocks.
//
// Invariants:
// (1) A block that fails leaves nothing of its own: everything it changed is undone and the
//     caller's transaction stays as it was before the block. Inside the caller's transaction the
//     block's savepoint is taken right before its first statement that may write (DML, a routine
//     call, SQL that runs a routine); a block that only reads never takes one. In a transaction
//     of its own (4) the block needs none: a failure rolls that transaction back.
// (2) A COMMIT or ROLLBACK inside the block ends the caller's transaction (as in Oracle); (1)
//     then covers the rest of the block (its next write takes the savepoint again) and what was
//     committed stays committed.
// (3) Outside an explicit transaction the block's work is committed when it ends (autocommit).
// (4) A block that writes (DML or a routine call) and finds no transaction open takes the write
//     lock before its first statement (BEGIN IMMEDIATE), so that a block that reads and then
//     writes waits for another writer instead of failing half-way; the same after a COMMIT or
//     ROLLBACK inside it. When that transaction changed no row it ends with a rollback.
// (5) A cursor FOR loop reads all its cursor's rows before its body first runs (Oracle's read
//     consistency: what the body changes does not change the rows walked); the body's
//     "record.COLUMN" binds read the current row of the innermost loop of that record.
// (6) The block's statements and expressions are prepared once per connection and kept from
//     one run to the next (whatever Statement runs the text); a schema change through the
//     connection prepares them again, and a run inside a run of the same block (through a
//     routine) prepares its own. The savepoint and transaction commands are kept prepared too.
// (7) A declared variable starts null and holds only what its type allows: every value put in
//     it (an assignment, its initial value, an OUT argument) is converted and checked by its
//     declared type (ora_variable_value); a failing check fails the block.
// (8) A variable is read inside a SQL statement only where no table of that statement has a
//     column of its name (see refuseVariablesNamingColumns).

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/erpdb/detail/Catalogue.h"
#include "platform/erpdb/detail/ConnectionState.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb::detail {
namespace {

constexpr const char* kRowCount = "SQL%ROWCOUNT";

bool writes(const std::vector<sql::BlockStatement>& list) {
    for (const auto& s : list) {
        if (s.kind == sql::BlockStatementKind::Dml || s.kind == sql::BlockStatementKind::Call)
            return true;
        if (s.kind == sql::BlockStatementKind::If) {
            for (const auto& branch : s.branches) {
                if (writes(branch.body)) return true;
            }
            if (writes(s.elseBody)) return true;
        }
        if (s.kind == sql::BlockStatementKind::ForLoop && writes(s.body)) return true;
    }
    return false;
}

class BlockRunner {
  public:
    explicit BlockRunner(StatementState& st)
        : st_(st), conn_(st.connection()), variables_(st.translation->block->variables.size()) {
        BlockSql& kept = conn_.blockSqlOf(st_.translation);
        if (kept.running) {
            sql_ = &own_;
        } else {
            sql_ = &kept;
            kept.running = true;
        }
    }
    ~BlockRunner() { sql_->running = false; }
    BlockRunner(const BlockRunner&) = delete;
    BlockRunner& operator=(const BlockRunner&) = delete;

    void run() {
        depth_ = conn_.blockDepth;
        writes_ = writes(st_.translation->block->statements);
        ++conn_.blockDepth;
        try {
            epoch_ = conn_.transactionEpoch;
            lockForWriting();
            runList(st_.translation->block->statements);
            if (savepointOpen_) conn_.runCommand("RELEASE " + savepointName());
            if (ownTransaction_) {
                // A transaction that changed no row ends the same either way; a commit of it would
                // still sync the log.
                const bool changed = sqlite3_total_changes64(conn_.db.get()) != changesAtBegin_;
                conn_.runCommand(changed ? "COMMIT" : "ROLLBACK");
                ownTransaction_ = false;
            }
        } catch (...) {
            --conn_.blockDepth;
            undo();
            throw;
        }
        --conn_.blockDepth;
        st_.rowsAffected = rowCount_;
    }

  private:
    // (4): a writing block outside a transaction begins its own, holding the write lock.
    void lockForWriting() {
        if (!writes_ || !sqlite3_get_autocommit(conn_.db.get())) return;
        conn_.runCommand("BEGIN IMMEDIATE");
        ownTransaction_ = true;
        changesAtBegin_ = sqlite3_total_changes64(conn_.db.get());
    }

    std::string savepointName() const { return "quarn_block_" + std::to_string(depth_); }

    // (1): called before each statement that may write.
    void keepChangesUndoable() {
        if (ownTransaction_ || savepointOpen_) return;
        conn_.runCommand("SAVEPOINT " + savepointName());
        savepointOpen_ = true;
    }

    // A COMMIT or ROLLBACK run by the block, a routine or a nested block ended the transaction
    // and our savepoint with it (2): what opens now is the block's own.
    void followTransactionEnd() {
        if (epoch_ == conn_.transactionEpoch) return;
        epoch_ = conn_.transactionEpoch;
        savepointOpen_ = false;
        ownTransaction_ = false;
        lockForWriting();
    }

    void undo() noexcept {
        sqlite3* db = conn_.db.get();
        if (db == nullptr || sqlite3_get_autocommit(db)) return;  // SQLite already rolled back
        std::string sql;
        if (ownTransaction_ || epoch_ != conn_.transactionEpoch) {
            // All that is open is the block's: its own transaction, or what began after a
            // commit inside the failing statement.
            sql = "ROLLBACK";
            if (epoch_ != conn_.transactionEpoch) ++conn_.transactionEpoch;
        } else if (savepointOpen_) {
            const std::string name = savepointName();
            sql = "ROLLBACK TO " + name + "; RELEASE " + name;
        } else {
            return;  // the block wrote nothing yet
        }
        char* err = nullptr;
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        sqlite3_free(err);
    }

    const Value* valueOf(const std::string& name) {
        if (!name.empty() && name.front() == '@') return &variables_[variableIndex(name)];
        if (const auto dot = name.find('.'); dot != std::string::npos)
            return recordValue(name, dot);
        if (name == kRowCount) {
            rowCountValue_ = Value(rowCount_);
            return &rowCountValue_;
        }
        int i = st_.indexOfBind(name);
        if (i < 0) return nullptr;
        auto& v = st_.bindValues[static_cast<std::size_t>(i)];
        return v ? &*v : nullptr;
    }

    const Value* recordValue(const std::string& name, std::size_t dot) {
        const std::string_view record(name.data(), dot);
        const std::string_view column(name.data() + dot + 1, name.size() - dot - 1);
        for (auto loop = loops_.rbegin(); loop != loops_.rend(); ++loop) {
            if (*loop->record != record) continue;
            const auto& columns = *loop->columns;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i] == column) return &(*loop->row)[i];
            }
            return nullptr;
        }
        return nullptr;
    }

    // REQUIRES: `name` is the bind name of one of the block's variables.
    std::size_t variableIndex(const std::string& name) const {
        const auto& declared = st_.translation->block->variables;
        for (std::size_t i = 0; i < declared.size(); ++i) {
            if (declared[i].bindName == name) return i;
        }
        throw Error(code::kBadBind, "illegal variable name/number: " + name);
    }

    // The check reads the variable's own bind: the value is put in first, then replaced by what
    // the declared type makes of it.
    void setVariable(std::size_t i, Value v) {
        variables_[i] = std::move(v);
        variables_[i] = evaluate(st_.translation->block->variables[i].fit);
    }

    void setBind(const std::string& name, Value v) {
        if (v.type() == ValueType::Text && v.text().empty())
            v = Value();  // Oracle has no empty text
        if (!name.empty() && name.front() == '@')
            return setVariable(variableIndex(name), std::move(v));
        int i = st_.indexOfBind(name);
        if (i < 0) throw Error(code::kBadBind, "illegal variable name/number: " + name);
        st_.bindValues[static_cast<std::size_t>(i)] = std::move(v);
    }

    PreparedSql& prepared(const sql::SqlText& text, bool expression) {
        auto& kept = sql_->prepared;
        auto it = kept.find(&text);
        if (it == kept.end()) {
            std::string sqlite = expression ? "SELECT " + text.sqlite : text.sqlite;
            PreparedSql p = conn_.prepareSql(sqlite, text.binds);
            refuseVariablesNamingColumns(text);
            it = kept.emplace(&text, std::move(p)).first;
        }
        return it->second;
    }

    // Oracle reads the column there, where the translation reads the variable: rather than read
    // the other one, the statement is refused. (SQLite answers for "OID" and "_ROWID_" with the
    // row id, which is no column of the table.)
    void refuseVariablesNamingColumns(const sql::SqlText& text) {
        for (const auto& use : text.variablesInSql) {
            if (use.variable == "OID" || use.variable == "_ROWID_") continue;
            for (const auto& table : use.tables) {
                const std::size_t dot = table.find('.');
                const TableLocation where =
                    dot == std::string::npos
                        ? TableLocation{"main", table}
                        : locateTable(table.substr(0, dot), table.substr(dot + 1));
                const int rc = sqlite3_table_column_metadata(
                    conn_.db.get(), where.database.c_str(), where.table.c_str(),
                    use.variable.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
                if (rc != SQLITE_OK) continue;
                throw Error(code::kPlsql,
                            "line " + std::to_string(use.line) + ", column " +
                                std::to_string(use.column) + ": '" + use.variable +
                                "' names both a variable and a column of " + table +
                                ", which the statement would read; rename the variable");
            }
        }
    }

    void bind(PreparedSql& p) {
        sqlite3_reset(p.stmt.get());
        conn_.bindForRun(p, [this](const std::string& name) { return valueOf(name); });
    }

    Value evaluate(const sql::SqlText& text) {
        conn_.countStatement();
        PreparedSql& p = prepared(text, true);
        if (p.runsRoutines) keepChangesUndoable();
        bind(p);
        int rc = sqlite3_step(p.stmt.get());
        if (rc != SQLITE_ROW) {
            Error e = lastError(conn_.db.get(), rc);
            sqlite3_reset(p.stmt.get());
            throw e;
        }
        Value v = columnValue(p.stmt.get(), 0);
        sqlite3_reset(p.stmt.get());
        return v;
    }

    static bool isTrue(const Value& v) { return !v.isNull() && v.asDouble() != 0.0; }

    void runList(const std::vector<sql::BlockStatement>& list) {
        for (const auto& s : list) {
            runOne(s);
            followTransactionEnd();
        }
    }

    void runOne(const sql::BlockStatement& s) {
        switch (s.kind) {
            case sql::BlockStatementKind::Null:
                return;
            case sql::BlockStatementKind::Commit:
                conn_.countStatement();
                conn_.owner->commit();
                return;
            case sql::BlockStatementKind::Rollback:
                conn_.countStatement();
                conn_.owner->rollback();
                return;
            case sql::BlockStatementKind::Assign:
                setBind(s.target, evaluate(s.value));
                return;
            case sql::BlockStatementKind::Dml: {
                conn_.countStatement();
                PreparedSql& p = prepared(s.dml, false);
                keepChangesUndoable();
                bind(p);
                int rc;
                while ((rc = sqlite3_step(p.stmt.get())) == SQLITE_ROW) {
                }
                if (rc != SQLITE_DONE) {
                    Error e = lastError(conn_.db.get(), rc, p.verb);
                    sqlite3_reset(p.stmt.get());
                    throw e;
                }
                rowCount_ = sqlite3_changes64(conn_.db.get());
                sqlite3_reset(p.stmt.get());
                return;
            }
            case sql::BlockStatementKind::If: {
                for (const auto& branch : s.branches) {
                    if (isTrue(evaluate(branch.condition))) {
                        runList(branch.body);
                        return;
                    }
                }
                if (s.hasElse) runList(s.elseBody);
                return;
            }
            case sql::BlockStatementKind::Call:
                call(s);
                return;
            case sql::BlockStatementKind::ForLoop:
                forLoop(s);
                return;
            case sql::BlockStatementKind::Raise:
                raiseApplicationError(s);
        }
    }

    [[noreturn]] void raiseApplicationError(const sql::BlockStatement& s) {
        const Value number = evaluate(s.arguments.at(0).value);
        const Value text = evaluate(s.arguments.at(1).value);
        // The number is a PLS_INTEGER: a fraction is rounded; what is no integer is out of range.
        const double code = number.isNull() ? 0.0 : std::round(number.asDouble());
        const bool inInt = code >= -2147483648.0 && code <= 2147483647.0;
        RoutineContext(*conn_.owner)
            .raiseApplicationError(inInt ? static_cast<int>(code) : 0, text.asText());
    }

    void forLoop(const sql::BlockStatement& s) {
        conn_.countStatement();
        PreparedSql& p = prepared(s.cursor, false);
        if (p.runsRoutines) keepChangesUndoable();
        bind(p);
        sqlite3_stmt* stmt = p.stmt.get();
        if (!p.cursorColumns) {
            auto columns = std::make_shared<std::vector<std::string>>();
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const char* name = sqlite3_column_name(stmt, i);
                columns->push_back(base::asciiUpper(name == nullptr ? "" : name));
            }
            p.cursorColumns = std::move(columns);
        }
        Loop loop{&s.record, p.cursorColumns};
        std::vector<std::vector<Value>> rows;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<Value> row;
            row.reserve(loop.columns->size());
            for (int i = 0; i < static_cast<int>(loop.columns->size()); ++i)
                row.push_back(columnValue(stmt, i));
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            Error e = lastError(conn_.db.get(), rc);
            sqlite3_reset(stmt);
            throw e;
        }
        sqlite3_reset(stmt);
        for (const auto& field : s.fields) {
            if (std::find(loop.columns->begin(), loop.columns->end(), field.name) ==
                loop.columns->end()) {
                throw Error(code::kPlsql, "line " + std::to_string(field.line) + ", column " +
                                              std::to_string(field.column) +
                                              ": PLS-00302: component '" + field.name +
                                              "' must be declared");
            }
        }
        loops_.push_back(std::move(loop));
        try {
            for (const auto& row : rows) {
                loops_.back().row = &row;
                runList(s.body);
            }
        } catch (...) {
            loops_.pop_back();
            throw;
        }
        loops_.pop_back();
    }

    void call(const sql::BlockStatement& s) {
        const Routine* r = conn_.routines.find(s.routine);
        if (r == nullptr) {
            throw Error(code::kPlsql, "line " + std::to_string(s.line) + ", column " +
                                          std::to_string(s.column) + ": PLS-00201: identifier '" +
                                          s.routine + "' must be declared");
        }
        if (r->kind == RoutineKind::TableFunction) {
            throw Error(code::kPlsql, "line " + std::to_string(s.line) + ", column " +
                                          std::to_string(s.column) + ": PLS-00221: '" + r->name +
                                          "' is not a procedure or is undefined");
        }
        const auto& params = r->parameters;
        std::vector<const sql::Argument*> byParam(params.size(), nullptr);
        std::size_t position = 0;
        for (const auto& a : s.arguments) {
            std::size_t index;
            if (a.name.empty()) {
                index = position++;
            } else {
                index = params.size();
                for (std::size_t i = 0; i < params.size(); ++i) {
                    if (params[i].name == a.name) index = i;
                }
            }
            if (index >= params.size() || byParam[index] != nullptr) wrongArguments(s, r->name);
            byParam[index] = &a;
        }
        std::vector<Value> values(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const sql::Argument* a = byParam[i];
            const Parameter& p = params[i];
            if (a == nullptr) {
                if (p.mode == ParameterMode::In && !p.hasDefault) wrongArguments(s, r->name);
                values[i] = p.hasDefault ? p.defaultValue : Value();
                continue;
            }
            if (p.mode != ParameterMode::In && a->bindName.empty()) {
                throw Error(code::kPlsql,
                            "line " + std::to_string(s.line) + ", column " +
                                std::to_string(s.column) +
                                ": PLS-00363: expression cannot be used as an assignment target");
            }
            if (p.mode == ParameterMode::Out) continue;
            if (!a->bindName.empty()) {
                const Value* v = valueOf(a->bindName);
                if (v == nullptr)
                    throw Error(code::kNotAllBound, "not all variables bound: :" + a->bindName);
                values[i] = v->type() == ValueType::Text && v->text().empty() ? Value() : *v;
            } else {
                values[i] = evaluate(a->value);
            }
        }
        conn_.countStatement();
        keepChangesUndoable();
        RoutineContext context(*conn_.owner);
        Arguments args(&r->parameters, std::move(values));
        try {
            if (r->kind == RoutineKind::Procedure) {
                r->procedure(context, args);
            } else {
                r->function(context, args);
            }
        } catch (const Error&) {
            throw;
        } catch (const std::exception& e) {
            throw Error(code::kPlsql, r->name + ": " + e.what());
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (params[i].mode != ParameterMode::In && byParam[i] != nullptr)
                setBind(byParam[i]->bindName, args.values()[i]);
        }
    }

    [[noreturn]] static void wrongArguments(const sql::BlockStatement& s, const std::string& name) {
        throw Error(code::kPlsql,
                    "line " + std::to_string(s.line) + ", column " + std::to_string(s.column) +
                        ": PLS-00306: wrong number or types of arguments in call to '" + name +
                        "'");
    }

    // A running cursor FOR loop: its record, its cursor's columns, the row its body stands on.
    struct Loop {
        const std::string* record;
        std::shared_ptr<const std::vector<std::string>> columns;
        const std::vector<Value>* row = nullptr;
    };

    StatementState& st_;
    ConnectionState& conn_;
    // The connection's prepared SQL of this block, or own_ when another run is using it.
    BlockSql* sql_ = nullptr;
    BlockSql own_;
    std::vector<Loop> loops_;
    // The block's variables' values, in declaration order.
    std::vector<Value> variables_;
    // How many blocks run around this one: its savepoint's name tells it from theirs.
    int depth_ = 0;
    std::int64_t rowCount_ = 0;
    Value rowCountValue_;
    // The connection's transaction epoch the block last saw.
    std::uint64_t epoch_ = 0;
    bool writes_ = false;
    bool savepointOpen_ = false;
    // The block began the transaction it runs in (4) and ends it.
    bool ownTransaction_ = false;
    // The connection's count of changed rows when the block began its transaction.
    std::int64_t changesAtBegin_ = 0;
};

}  // namespace

void runBlock(StatementState& st) {
    BlockRunner(st).run();
}

}  // namespace erpdb::detail
