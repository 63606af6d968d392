/*
 * Sorts a grid's query by the clicked column: the field's name goes into the query's own SQL text
 * through the marker rules, and reopening the query brings the newly ordered rows.
 */
#include "framework/bases/OrdenacaoTitulo.h"

#include "platform/data/Query.h"
#include "platform/ui/Application.h"

namespace framework {

void OrdenaPorTitulo(ui::DBGridColumn& column, MarcadoresSQL::RegraWhere regra) {
    data::Field* field = column.field();
    if (field == nullptr) return;
    auto* query = dynamic_cast<data::Query*>(&field->dataset());
    if (query == nullptr) return;
    const std::string nome = field->fieldName();
    ui::CursorScope hourglass(ui::Cursor::HourGlass);
    MarcadoresSQL::OrdenaPorCampo(query->sql(), nome, regra);
    query->open();
}

}  // namespace framework
