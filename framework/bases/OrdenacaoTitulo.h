#pragma once
// The title-click sort of the bases: a click on a data grid's column title sorts the grid's
// query by that column, replacing the previous sort and keeping the conditions of its WHERE
// marker (the marker rules live in MarcadoresSQL).

#include "framework/dialogs/MarcadoresSQL.h"
#include "platform/ui/DBGrid.h"

namespace framework {

// Rewrites the sort of the query behind `column` by `regra` and reopens it, with the hourglass
// cursor until the end (the normal cursor comes back also after an error). Nothing happens when
// the column has no field or its dataset is no query. Errors of the reopening go on to the caller.
void OrdenaPorTitulo(ui::DBGridColumn& column, MarcadoresSQL::RegraWhere regra);

}  // namespace framework
