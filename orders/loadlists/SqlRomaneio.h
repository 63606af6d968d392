#pragma once
// The SQL of the load-list screens, kept in the .sql files beside this header and embedded at
// build time.

namespace SqlRomaneio {

// The load lists the picker offers (column 1 "Romaneio"), by sales team or by sales region of
// the list's creator; parameter CODIGO_EMPRESA (the screen's company).
extern const char* const RomaneiosOferecidosEquipe;
extern const char* const RomaneiosOferecidosRegiao;

}  // namespace SqlRomaneio
