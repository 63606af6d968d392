#pragma once
// Where a grid cell's text stands: a number to the right, as the platform's grids show a numeric
// field or a column given a number mask or editor; any other text to the left.

#include <Qt>

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridView.h"

namespace ui::qt {

Qt::Alignment cellAlignment(const GridColumn& column);
Qt::Alignment cellAlignment(const DBGridColumn& column);

}  // namespace ui::qt
