/*
 * Calls a named server routine through an anonymous block or, for a table function, a SELECT whose
 * rows feed the dataset. prepare() turns the registry's description into params_, routineKind_ and
 * defaults_, which callText() then reads to build the argument list and its binds; execProc() and
 * openCursor() both prepare first and then refuse the kind that belongs to the other. Opening
 * loads the whole result into tableRows_, and fetchRow() walks it with tableNext_ until
 * closeCursor() empties it.
 */
#include "platform/data/StoredProc.h"

#include <algorithm>

#include "platform/data/Database.h"
#include "platform/data/Error.h"
#include "platform/data/detail/EngineValue.h"
#include "platform/erpdb/Connection.h"

namespace data {

StoredProc::StoredProc() = default;
StoredProc::~StoredProc() = default;

void StoredProc::setProcedureName(std::string name) {
    // The cursor belongs to the old routine, so it is closed before the name changes. params_ is
    // left alone: the next prepare() offers its values to the new list.
    close();
    procedureName_ = std::move(name);
    prepared_ = false;
}

// Searches the current list without preparing, so a routine's own parameters are found here once
// prepare() has run.
Param& StoredProc::paramByName(std::string_view name) {
    if (Param* p = params_.find(name)) return *p;
    fail("parameter '" + std::string(name) + "' not found");
}

void StoredProc::prepare() {
    if (prepared_) return;
    if (procedureName_.empty()) fail("no procedure name");
    const erpdb::Routine* routine = database().connection().routines().find(procedureName_);
    if (!routine) fail("routine '" + procedureName_ + "' not found");
    // The new list is built aside and swapped in at the end, so a failed lookup leaves the old
    // parameters and their values in place.
    Params fresh;
    if (routine->kind == erpdb::RoutineKind::Function)
        fresh.add("RESULT", FieldType::Unknown, ParamDirection::Result);
    for (const auto& p : routine->parameters) {
        const ParamDirection d = p.mode == erpdb::ParameterMode::In ? ParamDirection::Input
                                 : p.mode == erpdb::ParameterMode::Out
                                     ? ParamDirection::Output
                                     : ParamDirection::InputOutput;
        fresh.add(p.name, FieldType::Unknown, d);
    }
    // Must run before params_ is replaced, as the values bound so far live there.
    fresh.assignValues(params_);
    params_ = std::move(fresh);
    routineKind_ = static_cast<int>(routine->kind);
    // Defaults are kept whatever the parameter's mode, but callText() consults them just for
    // unbound inputs.
    defaults_.clear();
    for (const auto& p : routine->parameters)
        if (p.hasDefault) defaults_.emplace_back(p.name, p.defaultValue);
    prepared_ = true;
}

std::string StoredProc::callText(erpdb::Binds& binds) const {
    // Procedures take named arguments (an unbound one with a default is left out); functions
    // and table functions take every argument by position (an unbound one gets its default).
    const bool named = routineKind_ == static_cast<int>(erpdb::RoutineKind::Procedure);
    std::string args;
    for (const Param& p : params_) {
        // RESULT is no argument; execProc() places it in front of the call and adds its bind
        // itself.
        if (p.direction() == ParamDirection::Result) continue;
        erpdb::Value value = detail::toEngine(p.value(), p.dataType());
        // Output and in-out parameters are passed even when unbound, because the call needs a bind
        // to write to.
        if (!p.isBound() && p.direction() == ParamDirection::Input) {
            const auto d = std::find_if(defaults_.begin(), defaults_.end(),
                                        [&](const auto& e) { return e.first == p.name(); });
            if (d == defaults_.end()) fail("parameter '" + p.name() + "' has no value");
            // Named arguments can be skipped without shifting the others: with A unbound but
            // defaulted and B bound, the text is "P(B => :B)". By position the same case gives
            // "F(:A, :B)", with A's default as its bind.
            if (named) continue;
            value = d->second;
        }
        if (!args.empty()) args += ", ";
        args += named ? p.name() + " => :" + p.name() : ":" + p.name();
        binds.push_back({p.name(), std::move(value)});
    }
    return procedureName_ + "(" + args + ")";
}

void StoredProc::execProc() {
    prepare();
    if (routineKind_ == static_cast<int>(erpdb::RoutineKind::TableFunction))
        fail("'" + procedureName_ + "' is a table function: open it instead");
    erpdb::Binds binds;
    std::string call = callText(binds);
    if (routineKind_ == static_cast<int>(erpdb::RoutineKind::Function)) {
        // For a function F with one argument A the block becomes "BEGIN :RESULT := F(:A); END;".
        call = ":RESULT := " + call;
        binds.push_back({"RESULT", erpdb::Value()});
    }
    const erpdb::Binds after =
        database().connection().executeBlock("BEGIN " + call + "; END;", binds);
    for (const auto& b : after) {
        // Values come back by bind name. Inputs are skipped so that the caller's values stay as
        // they were set; RESULT is stored like an output.
        Param* p = params_.find(b.name);
        if (p && p->direction() != ParamDirection::Input)
            p->setValue(detail::fromEngine(b.value, p->dataType()));
    }
}

void StoredProc::openCursor() {
    prepare();
    if (routineKind_ != static_cast<int>(erpdb::RoutineKind::TableFunction))
        fail("'" + procedureName_ + "' returns no rows: use execProc");
    erpdb::Binds binds;
    const std::string call = callText(binds);
    erpdb::Result result =
        database().connection().execute("SELECT * FROM TABLE(" + call + ")", binds);
    tableTypes_.clear();
    for (std::size_t i = 0; i < result.columns.size(); ++i) {
        int size = 0;
        // The first row serves as a sample for working out the field type; an empty result leaves
        // the column's declared type to decide alone.
        const erpdb::Value* sample = result.rows.empty() ? nullptr : &result.rows.front()[i];
        const FieldType type = detail::fieldTypeOf(result.columns[i].type, sample, size);
        addDataField(result.columns[i].name, type, size);
        tableTypes_.push_back(type);
    }
    tableRows_ = std::move(result.rows);
    tableNext_ = 0;
}

// REQUIRES: values has a slot for each column. Engine values are converted here, row by row, with
// the types openCursor() recorded.
bool StoredProc::fetchRow(std::vector<Variant>& values) {
    if (tableNext_ >= tableRows_.size()) return false;
    const auto& row = tableRows_[tableNext_++];
    for (std::size_t i = 0; i < tableTypes_.size(); ++i)
        values[i] = detail::fromEngine(row[i], tableTypes_[i]);
    return true;
}

void StoredProc::closeCursor() noexcept {
    tableRows_.clear();
    tableNext_ = 0;
}

}  // namespace data
