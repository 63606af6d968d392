#pragma once
// What the order header's events share: statements of cabecalho/*.sql run on Data_Base with
// named parameters, and the refusal of a check (its box, then the silent abort).

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/data/Query.h"
#include "platform/ui/Interaction.h"

namespace orders::cabecalho {

using Parametros = std::initializer_list<std::pair<const char*, data::Variant>>;

// The statement opened with its parameters (each bound as its value's own kind).
std::unique_ptr<data::Query> Abre(const char* sql, Parametros parametros);
// The first column of the first row; null when there is no row.
data::Variant Valor(const char* sql, Parametros parametros);
// A value as a number, null counting as 0.
double Numero(const data::Variant& valor);
void Executa(const char* sql, Parametros parametros);
// Shows `texto` in a box of `tipo` with OK, then throws ui::Abort.
[[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo);
// Focuses `controle` when it can take the focus; failures of focusing are ignored.
void Foca(ui::Control* controle);

}  // namespace orders::cabecalho
