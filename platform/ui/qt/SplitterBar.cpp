/*
 * Turns a left-button drag into pixel steps for a callback: the press records the starting point,
 * and each move reports the distance from the last point and replaces it.
 */
#include "platform/ui/qt/SplitterBar.h"

#include <QMouseEvent>
#include <utility>

namespace ui::qt {

SplitterBar::SplitterBar(std::function<void(QPoint)> moved, QWidget* parent)
    : QFrame(parent), moved_(std::move(moved)) {
    setFrameShadow(QFrame::Raised);
    setVertical(true);
}

void SplitterBar::setVertical(bool vertical) {
    setCursor(vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    setFrameShape(vertical ? QFrame::HLine : QFrame::VLine);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) last_ = event->globalPosition().toPoint();
    QFrame::mousePressEvent(event);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) == 0) return QFrame::mouseMoveEvent(event);
    // Global coordinates, because the bar may itself move during the drag, which would shift local
    // ones.
    const QPoint now = event->globalPosition().toPoint();
    const QPoint delta = now - last_;
    last_ = now;
    if (!delta.isNull()) moved_(delta);
}

}  // namespace ui::qt
