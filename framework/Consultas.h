#pragma once
// The one way the system's units run a statement of their own on Data_Base: with named binds,
// each bound as its value's own kind unless the bind names a kind (a memo, a date).
//
// - `Consultas` keeps each statement it has run prepared, by its text's address (a constant of
//   an embedded .sql file, or a literal), and runs it again with new binds: for statements that
//   repeat, such as the checks of every save.
// - `ConsultaAberta` and `ExecutaSql` run a statement once, on a query of their own: for
//   statements built at run time or run once per screen. Given a connection, they run on it
//   instead of Data_Base.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Variant.h"

namespace framework {

// A named bind: the value as its own kind, or as the kind given (a text as a memo, a day as a
// date without time).
struct Vinculo {
    Vinculo(const char* nome, data::Variant valor) : nome(nome), valor(std::move(valor)) {}
    Vinculo(const char* nome, data::Variant valor, data::FieldType tipo)
        : nome(nome), valor(std::move(valor)), tipo(tipo) {}

    const char* nome;
    data::Variant valor;
    data::FieldType tipo = data::FieldType::Unknown;
};

// The binds of one run: a braced list at the call, or a list built when which binds a statement
// has depends on the clauses it was given.
using Parametros = std::vector<Vinculo>;

class Consultas {
  public:
    // The statement opened with its parameters. The query stays the statement's: it is closed by
    // the next use of the same statement.
    data::Query& Abre(const char* sql, const Parametros& parametros);
    // The first column of the first row; null when there is no row.
    data::Variant Valor(const char* sql, const Parametros& parametros);
    // Runs the statement; the rows it changed.
    int Executa(const char* sql, const Parametros& parametros);
    // Closes every statement's query (their rows are not held past the event that read them).
    void FechaTodas() noexcept;

  private:
    data::Query& Consulta(const char* sql);

    std::unordered_map<const char*, std::unique_ptr<data::Query>> consultas_;
};

// A query of its own for `sql`, opened with `parametros`.
std::unique_ptr<data::Query> ConsultaAberta(const std::string& sql, const Parametros& parametros);
std::unique_ptr<data::Query> ConsultaAberta(data::Database& conexao, const std::string& sql,
                                            const Parametros& parametros);
// Runs `sql` once with `parametros` (DML or a block).
void ExecutaSql(const std::string& sql, const Parametros& parametros);
void ExecutaSql(data::Database& conexao, const std::string& sql, const Parametros& parametros);

}  // namespace framework
