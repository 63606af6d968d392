#pragma once
// Draws a grid's detail lines (GridModel::detailLine) across the sections they span: the detail
// view's columns side by side at their own widths, the captions as a header, the footer shaded.
// Other rows are drawn as the table draws them.

#include <QStyledItemDelegate>

namespace ui::qt {

class GridModel;

class DetailLineDelegate final : public QStyledItemDelegate {
  public:
    DetailLineDelegate(GridModel& model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    GridModel& model_;
};

}  // namespace ui::qt
