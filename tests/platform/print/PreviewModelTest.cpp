/*
 * Drives the preview's page navigation, zoom and scrolling without a window. The tests load a
 * document, call the model as a user's actions would, and check its position and the notifications
 * it sends. The scroll ranges depend on the document, the viewport and the zoom together, so those
 * are set before a range is read.
 */
#include <gtest/gtest.h>

#include "platform/print/PreviewModel.h"

namespace {

using namespace print;

// The pages hold no items; the tests need only their number and default size.
Document pages(int count) {
    Document document;
    document.pages.resize(static_cast<std::size_t>(count));
    return document;
}

TEST(PreviewModel, NavigationClampsAndNotifiesOnlyRealChanges) {
    PreviewModel preview;
    std::vector<int> changes;
    std::string status;
    preview.onPageChange = [&](int page) { changes.push_back(page); };
    preview.onStatusChange = [&](const std::string& text) { status = text; };

    preview.setDocument(pages(5));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(status, "Página 1 de 5");
    preview.priorPage();  // already on the first page
    preview.nextPage();
    preview.goToPage(3);
    preview.lastPage();
    preview.nextPage();  // already on the last page
    preview.goToPage(99);
    preview.firstPage();
    // Loading the document reports page 1. priorPage on page 1 and nextPage on page 5 report
    // nothing, and goToPage(99) is clamped to 5, where the preview already is.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 5, 1}));
    EXPECT_EQ(status, "Página 1 de 5");

    preview.setDocument(Document{});
    // With no pages the current page is 0, and moving on must leave it there.
    EXPECT_EQ(preview.currentPage(), 0);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST(PreviewModel, ZoomEntriesAndScrolling) {
    PreviewModel preview;
    preview.setDocument(pages(2));
    preview.setViewport(1000, 700);

    preview.setZoom(ZoomMode::Percent, 100);
    const double normal = preview.zoomPercent();
    EXPECT_DOUBLE_EQ(normal, 100.0);
    preview.setZoom(ZoomMode::WholePage);
    EXPECT_EQ(preview.verticalRange(), 0) << "a whole page fits the window";
    preview.setZoom(ZoomMode::PageWidth);
    EXPECT_GT(preview.verticalRange(), 0) << "at page width an A4 page is taller than the window";

    EXPECT_TRUE(preview.atTop());
    // Scrolling counts steps, while positions and ranges are in the units of kScrollStep.
    preview.scrollVertical(10);
    EXPECT_EQ(preview.verticalPosition(), 10 * PreviewModel::kScrollStep);
    preview.scrollVertical(100000);
    EXPECT_TRUE(preview.atBottom());
    preview.scrollVertical(-100000);
    EXPECT_TRUE(preview.atTop());
    preview.scrollToBottom();
    EXPECT_EQ(preview.verticalPosition(), preview.verticalRange());

    preview.setZoom(ZoomMode::Percent, 150);
    EXPECT_GT(preview.horizontalRange(), 0);
    preview.scrollHorizontal(1);
    EXPECT_EQ(preview.horizontalPosition(), PreviewModel::kScrollStep);
    // The position was one step to the right; left alone, it would lie outside the range of a page
    // that now fits.
    preview.setZoom(ZoomMode::Percent, 10);
    EXPECT_EQ(preview.horizontalPosition(), 0)
        << "a zoom that makes the page fit resets the scroll";
}

}  // namespace
