#pragma once
// What the order header's events share: statements of cabecalho/*.sql run on Data_Base with
// named parameters, and the refusal of a check (its box, then the silent abort).
//
// Every save runs some thirty of these statements: each is prepared once per list and run again
// with new binds, as the list's own datasets are.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/data/Query.h"
#include "platform/ui/Interaction.h"

namespace orders::cabecalho {

using Parametros = std::initializer_list<std::pair<const char*, data::Variant>>;

// The statements of one list, by their text (the SqlCabecalho constants).
class Consultas {
 public:
  // The statement's query, closed, for binds of its own kind (a memo, a date).
  data::Query& Consulta(const char* sql);
  // The statement opened with its parameters (each bound as its value's own kind). The query
  // stays the statement's: it is closed by the next use of the same statement.
  data::Query& Abre(const char* sql, Parametros parametros);
  // The first column of the first row; null when there is no row.
  data::Variant Valor(const char* sql, Parametros parametros);
  void Executa(const char* sql, Parametros parametros);
  // Closes every statement's query (their rows are not held past the event that read them).
  void FechaTodas() noexcept;

 private:
  std::map<const char*, std::unique_ptr<data::Query>> consultas_;
};

// A value as a number, null counting as 0.
double Numero(const data::Variant& valor);
// Shows `texto` in a box of `tipo` with OK, then throws ui::Abort.
[[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo);
// Focuses `controle` when it can take the focus; failures of focusing are ignored.
void Foca(ui::Control* controle);

}  // namespace orders::cabecalho
