#pragma once
// The page of a preview box: paints the current page of its PreviewModel (texts, lines,
// rectangles, images) at the model's zoom and scroll position, and tells the model the size of
// its drawing area. It keeps no state of its own: the form view repaints it on the box's notices.

#include <QFont>
#include <QWidget>

namespace print {
class PreviewBox;
struct Font;
}  // namespace print

namespace ui::qt {

// The font a text of the page is drawn in at `pixelsPerMm`: the face the layouts name, at the
// text's size in points.
QFont previewFont(const print::Font& font, double pixelsPerMm);

class PreviewPage final : public QWidget {
  public:
    PreviewPage(print::PreviewBox& box, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    print::PreviewBox& box_;
};

}  // namespace ui::qt
