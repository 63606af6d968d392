// Where a point falls on a table view, and the mouse over it.

#include "platform/ui/GridView.h"

namespace ui {

namespace {

bool isShown(const GridColumn& column) {
    if (auto* banded = dynamic_cast<const BandedGridTableView*>(column.view()))
        return banded->isColumnShown(column);
    return column.isVisible();
}

}  // namespace

// Hidden columns take up no width. A point left of, above or right of the cells gives a default
// HitTest, with no column.
GridTableView::HitTest GridTableView::hitTest(int x, int y) const {
    HitTest hit;
    if (x < 0 || y < 0) return hit;
    int left = 0;
    for (GridColumn* c : columns_) {
        if (!isShown(*c)) continue;
        if (x < left + c->width()) {
            hit.column = c;
            break;
        }
        left += c->width();
    }
    if (hit.column == nullptr) return hit;
    if (y < kHeaderHeight) {
        hit.kind = HitTest::Kind::Header;
        return hit;
    }
    // Integer division numbers the rows from 0: the first kRowHeight pixels under the header are
    // row 0.
    const int row = (y - kHeaderHeight) / kRowHeight;
    // The column is already set in hit, so a fresh result is needed to report a miss below the
    // last row.
    if (row >= rowCount()) return HitTest{};
    hit.kind = HitTest::Kind::Cell;
    hit.row = row;
    return hit;
}

// The inverse of hitTest: it sums the same shown widths, so hitTest at this point finds the same
// cell. A bad row or hidden column throws.
std::pair<int, int> GridTableView::cellCentre(int row, const GridColumn& column) const {
    checkRow(row);
    if (!isShown(column)) throw Error("The column " + column.name() + " is not shown");
    int left = 0;
    for (GridColumn* c : columns_) {
        if (c == &column) break;
        if (isShown(*c)) left += c->width();
    }
    return {left + column.width() / 2, kHeaderHeight + row * kRowHeight + kRowHeight / 2};
}

void GridTableView::mouseMove(int x, int y, Shift shift) {
    onMouseMove(this, shift, x, y);
}

void GridTableView::mouseLeave() {
    onMouseLeave(this);
}

}  // namespace ui
