#pragma once
// The user's insert, change and delete rights on the program the host has open, as the record-edit
// and list bases read them, and the refusal that those bases show when a right is missing.
//
// The rights query names no form and no user: the database's package answers from the host's
// session (the program the host named and the session's user). A null answer allows; only 1
// forbids.

#include <string>

namespace framework {

struct TPermissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights query on a temporary query on the database "Data_Base", freed on every path.
// Returns the three flags (true = forbidden). REQUIRES: a live data::Database named "Data_Base".
// Throws the database's error when the query fails; the caller then does nothing else.
TPermissoes LePermissoes();

// Shows `texto` as a warning message and stops the user's action with the silent abort.
// Never returns.
[[noreturn]] void RecusaSemPermissao(const std::string& texto);

}  // namespace framework
