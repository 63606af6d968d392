// A preview box in a window paints the current page of its model (filled rectangles, texts) at
// the model's zoom, and follows the model's page and zoom changes.

#include <gtest/gtest.h>

#include <QImage>

#include "platform/ui/PreviewBox.h"
#include "tests/platform/ui/qt/QtTest.h"

namespace {

using ui::qt::testing::QtTest;

constexpr print::Rgb kRed{200, 0, 0};
constexpr print::Rgb kBlue{0, 0, 200};

print::Page pageWith(print::Rgb fill, double left) {
    print::Page page;
    page.items.push_back(print::RectItem{left, 10, 50, 20, fill, 0});
    print::TextItem title;
    title.left = 10;
    title.top = 100;
    title.width = 150;
    title.text = "Estoque por câmara";
    title.font.size = 14;
    title.font.bold = true;
    page.items.push_back(title);
    return page;
}

class PreviewWindowTest : public QtTest {
  protected:
    PreviewWindowTest() {
        form = &ui::createForm<ui::Form>(app, "F_Visualizacao");
        form->setBounds(0, 0, 420, 640);
        box = &form->create<print::PreviewBox>("Pagina");
        box->setParent(form);
        box->setAlign(ui::Align::Client);
        box->setModel(&preview);
        // Page 1: a red block on the left; page 2: a blue block further right.
        preview.setDocument({"Estoque", {pageWith(kRed, 10), pageWith(kBlue, 120)}});
        form->show();
        view = desktop.viewOf(*form);
    }
    ~PreviewWindowTest() override { box->setModel(nullptr); }

    // The page as the user sees it now, once pending repaints ran.
    QImage shown() {
        QApplication::processEvents();
        return view->widgetOf(*box)->grab().toImage();
    }
    // The pixel at a point of the page given in millimetres, at the current zoom.
    static QColor at(const QImage& image, const print::PreviewModel& model, double x, double y) {
        const double scale = model.zoomPercent() / 100.0 * print::PreviewModel::kPixelsPerMm;
        const double left = (image.width() - 210 * scale) / 2;
        return image.pixelColor(static_cast<int>(left + x * scale), static_cast<int>(y * scale));
    }
    static int darkPixels(const QImage& image, QRect area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    }

    print::PreviewModel preview;
    ui::Form* form = nullptr;
    print::PreviewBox* box = nullptr;
    ui::qt::FormView* view = nullptr;
};

TEST_F(PreviewWindowTest, PaintsThePageAndFollowsPagesAndZoom) {
    QImage image = shown();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 420);
    EXPECT_NEAR(preview.zoomPercent(), 420 / 210.0 / print::PreviewModel::kPixelsPerMm * 100, 0.01)
        << "the page fills the width of the window";
    EXPECT_EQ(at(image, preview, 30, 20), QColor(200, 0, 0));
    EXPECT_EQ(at(image, preview, 140, 20), QColor(Qt::white));
    EXPECT_EQ(at(image, preview, 5, 5), QColor(Qt::white)) << "the sheet is white";
    EXPECT_GT(darkPixels(image, QRect(20, 200, 300, 30)), 50) << "the title's letters were drawn";

    preview.nextPage();
    image = shown();
    EXPECT_EQ(at(image, preview, 30, 20), QColor(Qt::white));
    EXPECT_EQ(at(image, preview, 140, 20), QColor(0, 0, 200));
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2) << "no page past the last";

    // Half the real size: the sheet stands in the middle of the grey window, the block shrank.
    preview.setZoom(print::ZoomMode::Percent, 50);
    image = shown();
    EXPECT_EQ(at(image, preview, 140, 20), QColor(0, 0, 200));
    EXPECT_EQ(at(image, preview, 175, 20), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::gray)) << "outside the sheet";

    preview.firstPage();
    EXPECT_EQ(at(shown(), preview, 30, 20), QColor(200, 0, 0));
}

}  // namespace
