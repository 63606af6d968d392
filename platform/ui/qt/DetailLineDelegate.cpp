/*
 * Paints the rows of a grid that are detail lines as a strip of small cells, and leaves the other
 * rows to the base class. On each paint it asks the GridModel for the line's texts, widths and
 * alignments, so it holds no copy that could go stale. The model is kept by reference and must
 * outlive the painting.
 */
#include "platform/ui/qt/DetailLineDelegate.h"

#include <QPainter>

#include "platform/ui/qt/GridModel.h"

namespace ui::qt {

namespace {

constexpr int kTextMargin = 3;

}  // namespace

DetailLineDelegate::DetailLineDelegate(GridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void DetailLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const std::optional<GridModel::DetailLine> line = model_.detailLine(index.row());
    // No line means an ordinary master row.
    if (!line) return QStyledItemDelegate::paint(painter, option, index);
    if (index.column() == 0) return;  // under the expand buttons: the line's indent
    const QPalette& palette = option.palette;
    const bool captions = line->kind == DetailLines::Kind::Captions;
    const bool footer = line->kind == DetailLines::Kind::Footer;
    painter->save();
    // The widths come from the detail view's columns, so the cells may run past the area given;
    // the clip cuts them off there.
    painter->setClipRect(option.rect);
    QFont font = option.font;
    font.setBold(captions);
    painter->setFont(font);
    int x = option.rect.left();
    // Stops at the shorter of the two lists, so a text without a width is not drawn.
    for (std::size_t i = 0; i < line->texts.size() && i < line->widths.size(); ++i) {
        const QRect cell(x, option.rect.top(), line->widths[i], option.rect.height());
        painter->fillRect(
            cell, captions ? palette.button() : (footer ? palette.window() : palette.base()));
        painter->setPen(palette.color(QPalette::Mid));
        // drawRect puts its right and bottom edges one pixel beyond the rectangle's size; the
        // shrink keeps the frame inside the cell.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->setPen(palette.color(captions ? QPalette::ButtonText : QPalette::Text));
        const QRect room = cell.adjusted(kTextMargin, 0, -kTextMargin, 0);
        const Qt::Alignment alignment =
            i < line->alignments.size() ? line->alignments[i] : Qt::AlignVCenter | Qt::AlignLeft;
        painter->drawText(
            room, alignment,
            painter->fontMetrics().elidedText(line->texts[i], Qt::ElideRight, room.width()));
        // With the left edge at 20 and widths 80 and 50, the cells start at 20 and 100.
        x += line->widths[i];
    }
    painter->restore();
}

}  // namespace ui::qt
