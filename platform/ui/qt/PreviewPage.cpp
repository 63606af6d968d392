/*
 * Draws one page of a print preview, laid out in millimetres, onto a widget measured in pixels.
 * Painting turns the model's zoom and scroll position into a scale and an origin, fills the sheet,
 * then hands each item to the paintItem overload for its type. The overloads convert through that
 * same geometry, and text takes its font size from the same scale, so everything grows together.
 * Resizing sends the widget's size the other way, to the model.
 */
#include "platform/ui/qt/PreviewPage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/ui/PreviewBox.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Faces.h"

namespace ui::qt {

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so 12 points are about 4.23 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// Millimetres of the page to pixels of the widget.
struct PageGeometry {
    double scale;  // pixels per millimetre
    QPointF origin;

    QPointF at(double x, double y) const { return origin + QPointF(x * scale, y * scale); }
    QRectF box(double left, double top, double width, double height) const {
        return {at(left, top), QSizeF(width * scale, height * scale)};
    }
    // Never under one pixel, so thin lines stay visible at low zoom: 0.1 mm at 4 pixels per mm
    // would be 0.4.
    double length(double mm) const { return std::max(1.0, mm * scale); }
};

void paintItem(QPainter& painter, const PageGeometry& page, const print::TextItem& item) {
    painter.setFont(previewFont(item.font, page.scale));
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font());
    const QString text = toQt(item.text);
    // An item without a width gets a box as wide as its text, so it starts at its left edge
    // whatever its alignment.
    const double width = item.width > 0 ? item.width * page.scale : metrics.horizontalAdvance(text);
    const double height = std::max(item.height * page.scale, metrics.height());
    const Qt::Alignment horizontal = item.alignment == print::Alignment::Center  ? Qt::AlignHCenter
                                     : item.alignment == print::Alignment::Right ? Qt::AlignRight
                                                                                 : Qt::AlignLeft;
    // A text wider than its box runs past its edge, as the PDF prints it, rather than be cut.
    painter.drawText(QRectF(page.at(item.left, item.top), QSizeF(width, height)),
                     horizontal | Qt::AlignTop | Qt::TextDontClip, text);
}

void paintItem(QPainter& painter, const PageGeometry& page, const print::LineItem& item) {
    painter.setPen(QPen(Qt::black, page.length(item.thickness)));
    painter.drawLine(page.at(item.x1, item.y1), page.at(item.x2, item.y2));
}

void paintItem(QPainter& painter, const PageGeometry& page, const print::RectItem& item) {
    const QRectF box = page.box(item.left, item.top, item.width, item.height);
    if (item.fill) painter.fillRect(box, QColor(item.fill->red, item.fill->green, item.fill->blue));
    // Thickness 0 means no outline and has to be tested here, since length() would raise it to one
    // pixel. The outline is drawn after the fill and so lies on top.
    if (item.thickness > 0) {
        painter.setPen(QPen(Qt::black, page.length(item.thickness)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
}

// A picture in a format Qt cannot read leaves its box empty, as on paper.
void paintItem(QPainter& painter, const PageGeometry& page, const print::ImageItem& item) {
    // Qt tells the format from the bytes. The picture is stretched to its box, whatever its own
    // proportions.
    const QImage image = QImage::fromData(item.bytes.data(), static_cast<int>(item.bytes.size()));
    if (!image.isNull())
        painter.drawImage(page.box(item.left, item.top, item.width, item.height), image);
}

}  // namespace

QFont previewFont(const print::Font& font, double pixelsPerMm) {
    useMetricCompatibleFaces();
    QFont qfont(reportFace(font.monospaced));
    qfont.setStyleHint(font.monospaced ? QFont::Monospace : QFont::SansSerif);
    // Sized in pixels, so the result follows the zoom and not the screen's resolution: 10 points
    // at 4 pixels per mm give 14.1, rounded to 14. Qt does not accept a size of 0, hence the
    // minimum.
    qfont.setPixelSize(
        std::max(1, static_cast<int>(std::lround(font.size * kMmPerPoint * pixelsPerMm))));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

PreviewPage::PreviewPage(print::PreviewBox& box, QWidget* parent) : QWidget(parent), box_(box) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::gray);
    setPalette(colours);
}

void PreviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (print::PreviewModel* model = box_.model()) model->setViewport(width(), height());
}

void PreviewPage::paintEvent(QPaintEvent*) {
    const print::PreviewModel* model = box_.model();
    // Pages count from 1, and 0 means there is none to show; the index below relies on this test.
    if (model == nullptr || model->currentPage() == 0) return;
    const print::Page& current =
        model->document().pages[static_cast<std::size_t>(model->currentPage() - 1)];
    const double scale = model->zoomPercent() / 100.0 * print::PreviewModel::kPixelsPerMm;
    const double pageWidth = current.width * scale;
    // A page narrower than the window stands in its middle; a wider one scrolls.
    const double left =
        pageWidth < width() ? (width() - pageWidth) / 2 : -model->horizontalPosition();
    // Scrolling shifts the origin: at vertical position 300 the page's top lies 300 pixels above
    // the widget. A page 600 wide in an 800 wide widget starts at 100, and its horizontal position
    // is ignored.
    const PageGeometry page{scale, QPointF(left, -model->verticalPosition())};

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The paper goes first, then the items in their order, later ones covering earlier ones.
    painter.fillRect(page.box(0, 0, current.width, current.height), Qt::white);
    for (const print::PageItem& item : current.items)
        std::visit([&](const auto& drawn) { paintItem(painter, page, drawn); }, item);
}

}  // namespace ui::qt
