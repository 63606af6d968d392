#pragma once
// The one way the system's units run a statement of their own on Data_Base: with named binds,
// each bound as its value's own kind.
//
// - `Consultas` keeps each statement it has run prepared, by its text's address (a constant of
//   an embedded .sql file, or a literal), and runs it again with new binds: for statements that
//   repeat, such as the checks of every save.
// - `ConsultaAberta` and `ExecutaSql` run a statement once, on a query of their own: for
//   statements built at run time or run once per screen.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/data/Query.h"
#include "platform/data/Variant.h"

namespace framework {

using Parametros = std::initializer_list<std::pair<const char*, data::Variant>>;

class Consultas {
  public:
    // The statement's query, closed, for binds of its own kind (a memo, a date).
    data::Query& Consulta(const char* sql);
    // The statement opened with its parameters. The query stays the statement's: it is closed by
    // the next use of the same statement.
    data::Query& Abre(const char* sql, Parametros parametros);
    // The first column of the first row; null when there is no row.
    data::Variant Valor(const char* sql, Parametros parametros);
    void Executa(const char* sql, Parametros parametros);
    // Closes every statement's query (their rows are not held past the event that read them).
    void FechaTodas() noexcept;

  private:
    std::map<const char*, std::unique_ptr<data::Query>> consultas_;
};

// A query of its own for `sql`, opened with `parametros`.
std::unique_ptr<data::Query> ConsultaAberta(const std::string& sql, Parametros parametros);
// Runs `sql` once with `parametros` (DML or a block).
void ExecutaSql(const std::string& sql, Parametros parametros);

}  // namespace framework
