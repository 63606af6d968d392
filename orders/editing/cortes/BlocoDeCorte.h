#pragma once
// How the cut screens write: one transaction per block, and the statements that change an item's
// cut bookkeeping run with the session's replication mode on.

#include <functional>

#include "platform/data/Database.h"

namespace orders::cortes {

// Runs `bloco` in a transaction of `db` (or inside the one already open) and commits it; a
// failure rolls the transaction back and goes on.
void EmTransacao(data::Database& db, const std::function<void()>& bloco);

// Runs `bloco` with QUARN.PKG_RPL's replication mode switched on; the mode is switched off after
// it, also when it fails (the failure goes on).
void ComModoReplicacao(const std::function<void()>& bloco);

}  // namespace orders::cortes
