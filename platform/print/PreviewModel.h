#pragma once
// What a preview window shows of a generated document: the current page, the zoom and the
// scroll position of the page inside the window. A preview form drives it from its buttons and
// keys and listens to its page and status changes; a renderer draws what it says.

#include <functional>
#include <string>

#include "platform/print/Page.h"

namespace print {

enum class ZoomMode { PageWidth, WholePage, Percent };

class PreviewModel {
  public:
    // Pixels of the window's drawing area and the screen's resolution.
    static constexpr double kPixelsPerMm = 96.0 / 25.4;
    // One step of a scroll bar, in pixels.
    static constexpr int kScrollStep = 16;

    PreviewModel();

    // Shows a new document from its first page, scrolled to the top. Fires both callbacks.
    void setDocument(Document document);
    const Document& document() const { return document_; }
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    // 1-based; 0 when the document has no page.
    int currentPage() const { return page_; }

    // The drawing area of the window in pixels (the default is 1000 x 700).
    void setViewport(int width, int height);

    void setZoom(ZoomMode mode, int percent = 100);
    ZoomMode zoomMode() const { return zoomMode_; }
    // The zoom as a percentage of the page's real size (page width and whole page computed).
    double zoomPercent() const;

    // Page moves clamp to the document: going before the first or past the last page stays
    // where it is. Each actual change fires onPageChange and onStatusChange.
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);

    // Vertical scroll position in pixels, 0 at the top of the page.
    int verticalPosition() const { return vertical_; }
    int verticalRange() const;  // largest position; 0 when the page fits
    bool atTop() const { return vertical_ == 0; }
    bool atBottom() const { return vertical_ >= verticalRange(); }
    void scrollVertical(int steps);  // negative: up; clamps
    void scrollToTop();
    void scrollToBottom();

    int horizontalPosition() const { return horizontal_; }
    int horizontalRange() const;
    void scrollHorizontal(int steps);

    // "Página 2 de 5" (empty when there is no document).
    std::string statusText() const;

    std::function<void(int page)> onPageChange;
    std::function<void(const std::string& status)> onStatusChange;
    // Any change of what the window shows: document, page, zoom, viewport or scroll position.
    std::function<void()> onViewChange;

  private:
    void changePage(int page);
    void viewChanged();
    double scale() const;  // pixels per millimetre
    const Page* page() const;

    Document document_;
    int page_ = 0;
    int viewportWidth_ = 1000;
    int viewportHeight_ = 700;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    int vertical_ = 0;
    int horizontal_ = 0;
};

}  // namespace print
