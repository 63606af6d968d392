#pragma once
// The bar of a splitter: a thin strip with the resize cursor that reports each drag step in
// pixels (towards the bottom and the right when positive). It resizes nothing itself: the form
// model's splitter does, and the layout follows its notices.

#include <QFrame>
#include <QPoint>
#include <functional>

namespace ui::qt {

class SplitterBar final : public QFrame {
  public:
    SplitterBar(std::function<void(QPoint)> moved, QWidget* parent);
    // `vertical`: the bar lies across (a Top or Bottom splitter) and moves up and down.
    void setVertical(bool vertical);
    QSize sizeHint() const override { return {6, 6}; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    std::function<void(QPoint)> moved_;
    QPoint last_;  // where the drag was at the last step, in global coordinates
};

}  // namespace ui::qt
