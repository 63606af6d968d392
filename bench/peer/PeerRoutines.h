// The engine's routines that the order list's search calls, as PostgreSQL SQL functions doing
// what the engine's do (named SCHEMA.PKG__FUNC, as OracleToPostgres writes the calls).
#pragma once

#include <libpq-fe.h>

#include <array>

namespace peer {

// Tables the routines read beside those the search names.
inline constexpr std::array<const char*, 2> kRoutineTables = {"QUARN_FIN.CLIENTE",
                                                              "QUARN_VEN.PARAMETROS"};

void createRoutines(PGconn* pg);

}  // namespace peer
