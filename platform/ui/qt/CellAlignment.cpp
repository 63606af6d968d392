/*
 * Chooses a cell's alignment from its column's settings and field type, always centred vertically.
 */
#include "platform/ui/qt/CellAlignment.h"

#include "platform/data/Field.h"

namespace ui::qt {

namespace {

bool holdsNumbers(const data::Field* field) {
    return field != nullptr && data::isNumericType(field->dataType());
}

Qt::Alignment alignment(bool number) {
    return Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace

Qt::Alignment cellAlignment(const GridColumn& column) {
    // Tested first, so a check box stays centred even over a numeric field.
    if (column.editor() == GridColumn::Editor::CheckBox) return Qt::AlignCenter;
    // Any one of the three signs is enough; a column without a field can still count as numeric
    // through its mask or editor.
    return alignment(!column.displayFormat().empty() ||
                     column.editor() == GridColumn::Editor::Number || holdsNumbers(column.field()));
}

Qt::Alignment cellAlignment(const DBGridColumn& column) {
    return alignment(holdsNumbers(column.field()));
}

}  // namespace ui::qt
