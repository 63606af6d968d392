/*
 * Keeps page, zoom and scroll position consistent and reports changes through callbacks. A change
 * of page, zoom or viewport is stored first, then the scroll offsets are cut to the ranges that
 * follow from it. Those ranges are computed on demand from scale(), which depends on all three.
 * Page moves pass through goToPage and end in changePage.
 */
#include "platform/print/PreviewModel.h"

#include <algorithm>
#include <cmath>

namespace print {

PreviewModel::PreviewModel() = default;

void PreviewModel::setDocument(Document document) {
    document_ = std::move(document);
    page_ = 0;
    vertical_ = horizontal_ = 0;
    // page_ was set to 0 above so that showing page 1 counts as a change even when page 1 was
    // current before.
    changePage(document_.pages.empty() ? 0 : 1);
    viewChanged();
}

void PreviewModel::setViewport(int width, int height) {
    // At least one pixel each way keeps scale() above zero in the fitted modes.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == viewportWidth_ && height == viewportHeight_) return;
    viewportWidth_ = width;
    viewportHeight_ = height;
    vertical_ = std::min(vertical_, verticalRange());
    horizontal_ = std::min(horizontal_, horizontalRange());
    viewChanged();
}

void PreviewModel::setZoom(ZoomMode mode, int percent) {
    zoomMode_ = mode;
    percent_ = std::max(percent, 1);
    vertical_ = std::min(vertical_, verticalRange());
    horizontal_ = std::min(horizontal_, horizontalRange());
    viewChanged();
}

const Page* PreviewModel::page() const {
    // Points into document_, so it holds only until the next setDocument.
    return page_ > 0 ? &document_.pages[static_cast<std::size_t>(page_ - 1)] : nullptr;
}

double PreviewModel::scale() const {
    const Page* current = page();
    const double width = current ? current->width : 210;
    const double height = current ? current->height : 297;
    switch (zoomMode_) {
        case ZoomMode::PageWidth:
            return viewportWidth_ / width;
        case ZoomMode::WholePage:
            return std::min(viewportWidth_ / width, viewportHeight_ / height);
        case ZoomMode::Percent:
            break;
    }
    return kPixelsPerMm * percent_ / 100.0;
}

double PreviewModel::zoomPercent() const {
    return scale() / kPixelsPerMm * 100.0;
}

int PreviewModel::verticalRange() const {
    const Page* current = page();
    if (current == nullptr) return 0;
    // Rounded up so a partial last pixel row can be reached: A4 portrait fitted to a width of 1000
    // is 1414.3 pixels high, so 1415 - 700 gives 715.
    return std::max(0, static_cast<int>(std::ceil(current->height * scale())) - viewportHeight_);
}

int PreviewModel::horizontalRange() const {
    const Page* current = page();
    if (current == nullptr) return 0;
    return std::max(0, static_cast<int>(std::ceil(current->width * scale())) - viewportWidth_);
}

void PreviewModel::scrollVertical(int steps) {
    vertical_ = std::clamp(vertical_ + steps * kScrollStep, 0, verticalRange());
    viewChanged();
}

void PreviewModel::scrollToTop() {
    vertical_ = 0;
    viewChanged();
}

void PreviewModel::scrollToBottom() {
    vertical_ = verticalRange();
    viewChanged();
}

void PreviewModel::scrollHorizontal(int steps) {
    horizontal_ = std::clamp(horizontal_ + steps * kScrollStep, 0, horizontalRange());
    viewChanged();
}

void PreviewModel::firstPage() {
    goToPage(1);
}
void PreviewModel::priorPage() {
    goToPage(page_ - 1);
}
void PreviewModel::nextPage() {
    goToPage(page_ + 1);
}
void PreviewModel::lastPage() {
    goToPage(pageCount());
}

void PreviewModel::goToPage(int page) {
    if (pageCount() == 0) return;
    // On page 1, priorPage asks for 0, gets 1, and changePage returns without a callback.
    changePage(std::clamp(page, 1, pageCount()));
}

void PreviewModel::changePage(int page) {
    if (page == page_) return;
    page_ = page;
    // The offset carries over to the new page, lowered only if that page scrolls less far.
    vertical_ = std::min(vertical_, verticalRange());
    horizontal_ = std::min(horizontal_, horizontalRange());
    // Listeners run once page and offsets agree, so they can query the model.
    if (onPageChange) onPageChange(page_);
    if (onStatusChange) onStatusChange(statusText());
    viewChanged();
}

void PreviewModel::viewChanged() {
    if (onViewChange) onViewChange();
}

std::string PreviewModel::statusText() const {
    if (pageCount() == 0) return {};
    return "Página " + std::to_string(page_) + " de " + std::to_string(pageCount());
}

}  // namespace print
