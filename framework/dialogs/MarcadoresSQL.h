#pragma once
// The SQL markers of the system's list and search queries, and the only code that rewrites
// them. Every caller (search dialogs, filter dialog, record-edit, list and query bases, order
// list) goes through these functions, so the rules below hold everywhere:
//
//  (1) "/* Clausula WHERE */" and "/* Clausula ORDER BY */" each stand on a line of their own,
//      the WHERE marker first.
//  (2) The generated conditions are the lines after the last WHERE marker line; the sort is the
//      last ORDER BY marker line and everything after it.
//  (3) Lines before the WHERE marker are never rewritten (they are the caller's query).
//  (4) Field names are written in double quotes with inner double quotes doubled, and typed
//      values never enter the text: conditions carry bound parameters only.
//
// The comment markers of the order screens ("/*FILTRO*/", "/*FILTRO_PEDIDO*/", ...) are
// replaced with U_QUARN's SubstituiTextoSQL; their names are here so that callers spell them once.
//
// None of these functions opens or closes a query; changing a Query's SQL closes it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/SqlText.h"

namespace MarcadoresSQL {

inline constexpr std::string_view ClausulaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view ClausulaOrderBy = "/* Clausula ORDER BY */";

inline constexpr std::string_view Filtro = "/*FILTRO*/";
inline constexpr std::string_view FiltroPedido = "/*FILTRO_PEDIDO*/";
inline constexpr std::string_view FiltroPedidos = "/*FILTRO_PEDIDOS*/";
inline constexpr std::string_view FiltroRomaneio = "/*FILTRO_ROMANEIO*/";
inline constexpr std::string_view FiltroData = "/*FILTRO_DATA*/";
inline constexpr std::string_view FiltroSituacao = "/*FILTRO_SITUACAO*/";

// The field name in double quotes, inner double quotes doubled: NOME -> "NOME", a"b -> "a""b".
std::string NomeEntreAspas(std::string_view campo);

// What a title-click sort does with the WHERE marker when it finds no ORDER BY marker.
enum class RegraWhere {
    // The search dialogs: their SQL always carries both markers; nothing is added.
    NuncaAcrescenta,
    // The record-edit and query bases: the ORDER BY marker is looked for from the second line on;
    // when none is found the WHERE marker line is added first.
    AcrescentaSemOrderBy,
    // The list base: as AcrescentaSemOrderBy, but the WHERE marker is added only when the whole
    // text does not contain it yet.
    AcrescentaSeAusente,
};

// The title-click sort: deletes the last ORDER BY marker line and every line after it (rule 2),
// adds the WHERE marker by `regra`, then the lines "/* Clausula ORDER BY */" and
// "ORDER BY " + NomeEntreAspas(campo).
void OrdenaPorCampo(data::SqlText& sql, std::string_view campo, RegraWhere regra);

// The word search of the search dialogs: removes the previous condition (the lines from the
// last WHERE marker up to the last ORDER BY marker, when that comes after it) and puts the
// WHERE marker and `condicao` (one line, normally "WHERE ...") in its place. So two searches in
// a row leave one marker and one condition line. A text without the WHERE marker gets it just
// before its sort.
void TrocaCondicao(data::SqlText& sql, std::string condicao);

// The query text cut at its markers for a new filter (the filter dialog).
struct SqlCortado {
    // The lines before the last WHERE marker (the whole text without the sort when it has none).
    std::vector<std::string> consulta;
    // The last ORDER BY marker line and every line after it (empty when there is none).
    std::vector<std::string> ordenacao;
};
// Looks for the markers from the second line on, as the filter always has: the sort lines are
// moved aside first, then the old WHERE marker and its conditions are dropped.
SqlCortado CortaFiltro(const std::vector<std::string>& linhas);

}  // namespace MarcadoresSQL
