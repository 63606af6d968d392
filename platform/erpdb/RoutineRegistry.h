#pragma once
// Server routines of the ERP schema (packages, procedures, functions) implemented in C++.
//
// A routine is registered under its full Oracle name ("QUARN.PKG_QUARN.GET_EMPRESA"); look-ups
// ignore case. Three shapes:
// - scalar functions: usable in any SQL expression (SELECT QUARN.PKG_QUARN.GET_EMPRESA FROM DUAL)
//   and on the right of an assignment in a block;
// - procedures: called as statements of an anonymous block, with positional or named
//   (p => :x) arguments; OUT and IN OUT parameters write back to the binds they were given;
// - table functions: usable as TABLE(A.B.C(args)) in FROM; they return rows of a fixed column list.
//
// Errors: a routine throws erpdb::Error (RoutineContext::raiseApplicationError gives the
// "ORA-20001: text" form). Any other exception escaping a routine is reported as ORA-06550
// carrying its message (a block call also names the routine), never swallowed.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erpdb/Session.h"
#include "platform/erpdb/Value.h"

namespace erpdb {

class Connection;

enum class ParameterMode { In, Out, InOut };

struct Parameter {
    std::string name;  // upper-case Oracle name ("P_EMPRESA")
    ParameterMode mode = ParameterMode::In;
    // An IN parameter with a default may be left out by the caller; its value is then this one.
    bool hasDefault = false;
    Value defaultValue;
};

// The arguments of one call, in the order of the routine's parameter list. Arguments left out
// that have a default hold the default; OUT parameters start null.
class Arguments {
  public:
    Arguments(const std::vector<Parameter>* params, std::vector<Value> values)
        : params_(params), values_(std::move(values)) {}

    std::size_t size() const { return values_.size(); }
    // REQUIRES: index < size(). Throws std::out_of_range otherwise.
    const Value& at(std::size_t index) const { return values_.at(index); }
    // The argument of the named parameter (case-insensitive). Throws erpdb::Error (ORA-06550)
    // when the routine has no such parameter.
    const Value& operator[](std::string_view parameter) const;
    // Sets an OUT or IN OUT parameter. Throws erpdb::Error (ORA-06550) when the routine has no
    // such parameter or it is IN only.
    void setOut(std::string_view parameter, Value value);

    // All values in parameter order (after the call: including what setOut wrote).
    const std::vector<Value>& values() const { return values_; }

  private:
    std::size_t indexOf(std::string_view parameter) const;
    const std::vector<Parameter>* params_;
    std::vector<Value> values_;
};

// What a running routine may use: the calling connection (same session, same transaction) and
// the way to raise Oracle application errors.
class RoutineContext {
  public:
    explicit RoutineContext(Connection& connection) : connection_(connection) {}

    // The connection that called the routine. SQL run on it runs in the caller's session and
    // transaction (a routine may run statements; it must not close the connection).
    Connection& connection() const { return connection_; }
    Session& session() const;

    // Throws erpdb::Error(code, text): raiseApplicationError(-20001, "x") gives "ORA-20001: x".
    // REQUIRES: -20999 <= code <= -20000 (as Oracle); another code throws ORA-21000 instead.
    [[noreturn]] void raiseApplicationError(int code, const std::string& text) const;

  private:
    Connection& connection_;
};

using TableRows = std::vector<std::vector<Value>>;
using ScalarFunction = std::function<Value(RoutineContext&, const Arguments&)>;
using Procedure = std::function<void(RoutineContext&, Arguments&)>;
// Returns rows whose length equals the registered column list.
using TableFunction = std::function<TableRows(RoutineContext&, const Arguments&)>;

enum class RoutineKind { Function, Procedure, TableFunction };

struct Routine {
    std::string name;  // upper-case full name
    RoutineKind kind = RoutineKind::Function;
    std::vector<Parameter> parameters;
    std::vector<std::string> columns;  // table functions: upper-case result column names
    ScalarFunction function;
    Procedure procedure;
    TableFunction table;
};

class RoutineRegistry {
  public:
    // Each add* registers or replaces the routine of that full name (case-insensitive; stored
    // upper-case). Names have two or three dotted parts ("SCHEMA.PROC", "SCHEMA.PKG.FUNC").
    // Throws std::invalid_argument for an empty name or a parameter name given twice.
    void addFunction(std::string_view name, std::vector<Parameter> parameters, ScalarFunction fn);
    void addProcedure(std::string_view name, std::vector<Parameter> parameters, Procedure fn);
    void addTableFunction(std::string_view name, std::vector<Parameter> parameters,
                          std::vector<std::string> columns, TableFunction fn);

    // The routine of that name (case-insensitive), or nullptr. The pointer stays valid until the
    // routine is replaced or the registry is destroyed.
    const Routine* find(std::string_view name) const;

    // Every registered routine, ordered by name.
    std::vector<const Routine*> all() const;

    // Grows by one on every add*; lets a connection notice routines added after it opened.
    std::size_t version() const { return version_; }

  private:
    void add(Routine routine);
    // Keyed by the upper-case name; found by a view, without building a key.
    std::map<std::string, std::unique_ptr<Routine>, std::less<>> routines_;
    std::size_t version_ = 0;
};

// Shorthand for parameter lists: in("P_EMPRESA"), out("P_RESULT").
inline Parameter in(std::string name) {
    return Parameter{std::move(name), ParameterMode::In, false, {}};
}
inline Parameter inDefault(std::string name, Value def) {
    return Parameter{std::move(name), ParameterMode::In, true, std::move(def)};
}
inline Parameter out(std::string name) {
    return Parameter{std::move(name), ParameterMode::Out, false, {}};
}
inline Parameter inOut(std::string name) {
    return Parameter{std::move(name), ParameterMode::InOut, false, {}};
}

}  // namespace erpdb
