#pragma once
// What the order header's events share: statements of cabecalho/*.sql run on Data_Base with
// named parameters, and the refusal of a check (its box, then the silent abort).
//
// Every save runs some thirty of these statements: each is prepared once per list (the list's
// `Consultas`) and run again with new binds, as the list's own datasets are.

#include <string>

#include "framework/Consultas.h"
#include "platform/ui/Interaction.h"

namespace orders::cabecalho {

using framework::Consultas;
using framework::Parametros;

// Shows `texto` in a box of `tipo` with OK, then throws ui::Abort.
[[noreturn]] void Recusa(const std::string& texto, ui::MessageKind tipo);

// Closes every statement of `consultas` when the event that ran them ends, however it ends: their
// rows are not held past it.
struct FechaConsultas {
    Consultas& consultas;
    ~FechaConsultas() { consultas.FechaTodas(); }
};

}  // namespace orders::cabecalho
