/*
 * Stores server routines by upper-case name and gives a running routine access to its arguments,
 * session and application errors. The three public add functions each build a Routine and pass it
 * to one private add, which normalises names, rejects duplicate parameters and replaces an earlier
 * entry. Argument look-up relies on that normalisation: it upper-cases the requested name and
 * compares it exactly with the registered parameter names.
 */
#include "platform/erpdb/RoutineRegistry.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/Error.h"
#include "platform/erpdb/detail/Text.h"

namespace erpdb {

// The position found in the parameter list is also the position in values_, so both must be in the
// same order.
std::size_t Arguments::indexOf(std::string_view parameter) const {
    std::string wanted = base::asciiUpper(parameter);
    if (params_ != nullptr) {
        for (std::size_t i = 0; i < params_->size(); ++i) {
            if ((*params_)[i].name == wanted) return i;
        }
    }
    throw Error(code::kPlsql,
                "PLS-00306: wrong number or types of arguments: no parameter " + wanted);
}

const Value& Arguments::operator[](std::string_view parameter) const {
    // The bounds check matters when a call holds fewer values than the routine has parameters; it
    // then throws std::out_of_range.
    return values_.at(indexOf(parameter));
}

void Arguments::setOut(std::string_view parameter, Value value) {
    // Also protects the dereference below: without a parameter list, indexOf throws.
    std::size_t i = indexOf(parameter);
    if ((*params_)[i].mode == ParameterMode::In) {
        throw Error(code::kPlsql, "PLS-00363: expression '" + (*params_)[i].name +
                                      "' cannot be used as an assignment target");
    }
    values_.at(i) = std::move(value);
}

Session& RoutineContext::session() const {
    return connection_.session();
}

void RoutineContext::raiseApplicationError(int code, const std::string& text) const {
    // Both ends are allowed: -20000 and -20999 pass, while -19999 and -21000 raise ORA-21000.
    if (code < -20999 || code > -20000) {
        throw Error(-21000, "error number argument to raise_application_error of " +
                                std::to_string(code) + " is out of range");
    }
    throw Error(code, text);
}

void RoutineRegistry::add(Routine routine) {
    if (routine.name.empty()) throw std::invalid_argument("routine name is empty");
    routine.name = base::asciiUpper(routine.name);
    std::set<std::string> seen;
    for (auto& p : routine.parameters) {
        p.name = base::asciiUpper(p.name);
        // Compared after upper-casing, so "p_id" and "P_ID" count as the same parameter.
        if (!seen.insert(p.name).second) {
            throw std::invalid_argument("parameter " + p.name + " given twice for " + routine.name);
        }
    }
    for (auto& c : routine.columns) c = base::asciiUpper(c);
    // A separate copy is needed because the routine, name included, is moved from in the next
    // statement.
    std::string key = routine.name;
    routines_[key] = std::make_unique<Routine>(std::move(routine));
    // Reached only after a successful store, so a rejected routine leaves the version unchanged; a
    // replacement counts as a change.
    ++version_;
}

// Fills in the one callable that matches the kind; the other two stay empty, so callers must
// choose by kind.
void RoutineRegistry::addFunction(std::string_view name, std::vector<Parameter> parameters,
                                  ScalarFunction fn) {
    Routine r;
    r.name = std::string(name);
    r.kind = RoutineKind::Function;
    r.parameters = std::move(parameters);
    r.function = std::move(fn);
    add(std::move(r));
}

void RoutineRegistry::addProcedure(std::string_view name, std::vector<Parameter> parameters,
                                   Procedure fn) {
    Routine r;
    r.name = std::string(name);
    r.kind = RoutineKind::Procedure;
    r.parameters = std::move(parameters);
    r.procedure = std::move(fn);
    add(std::move(r));
}

void RoutineRegistry::addTableFunction(std::string_view name, std::vector<Parameter> parameters,
                                       std::vector<std::string> columns, TableFunction fn) {
    // Columns are required here because add() itself does not check for them.
    if (columns.empty()) throw std::invalid_argument("table function without columns");
    Routine r;
    r.name = std::string(name);
    r.kind = RoutineKind::TableFunction;
    r.parameters = std::move(parameters);
    r.columns = std::move(columns);
    r.table = std::move(fn);
    add(std::move(r));
}

const Routine* RoutineRegistry::find(std::string_view name) const {
    // Statements call routines by the upper-case names the translation keeps; only a name
    // written otherwise is upper-cased first.
    auto it = routines_.find(name);
    if (it == routines_.end()) it = routines_.find(base::asciiUpper(name));
    return it == routines_.end() ? nullptr : it->second.get();
}

std::vector<const Routine*> RoutineRegistry::all() const {
    std::vector<const Routine*> out;
    out.reserve(routines_.size());
    for (const auto& [name, r] : routines_) out.push_back(r.get());
    return out;
}

}  // namespace erpdb
