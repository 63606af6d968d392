/*
 * Lays a row of labels over the columns of a table. setCells makes the number of labels match the
 * cells, and place() then computes each label's rectangle from the table's headers. The same
 * place() runs again whenever a column is resized, the header's geometry changes, the table
 * scrolls sideways or the strip itself is resized.
 */
#include "platform/ui/qt/ColumnStrip.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace ui::qt {

namespace {

// A number to the right stops short of the cell's frame, as the grid's cells do.
constexpr int kTextIndent = 3;

}  // namespace

ColumnStrip::ColumnStrip(QTableView& table, QWidget* parent) : QWidget(parent), table_(table) {
    setFixedHeight(fontMetrics().height() + 6);
    QHeaderView* header = table.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    connect(table.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    // Stays hidden until setCells brings at least one cell.
    hide();
}

void ColumnStrip::setCells(const std::vector<Cell>& cells) {
    cells_ = cells;
    while (labels_.size() > cells_.size()) delete labels_.back(), labels_.pop_back();
    while (labels_.size() < cells_.size()) {
        auto* label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Raised);
        label->setIndent(kTextIndent);
        // A child added to a parent that is already visible stays hidden until it is shown.
        label->show();
        labels_.push_back(label);
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        labels_[i]->setAlignment(cells_[i].alignment);
        labels_[i]->setText(cells_[i].text);
    }
    setVisible(!cells_.empty());
    // Needed even when the labels are reused, as the new cells may span other columns.
    place();
}

void ColumnStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ColumnStrip::place() {
    const QHeaderView* header = table_.horizontalHeader();
    const QHeaderView* rows = table_.verticalHeader();
    // Section positions count from the header's viewport, so the table's frame and row header are
    // added: frame 1, row header 30 and section at 100 give x = 131.
    const int origin = table_.frameWidth() + (rows->isHidden() ? 0 : rows->width());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        int width = 0;
        // First section 2 with a count of 3 adds up the widths of sections 2, 3 and 4.
        for (int s = cell.firstSection; s < cell.firstSection + cell.sectionCount; ++s)
            width += header->sectionSize(s);
        labels_[i]->setGeometry(origin + header->sectionViewportPosition(cell.firstSection), 0,
                                width, height());
    }
}

}  // namespace ui::qt
