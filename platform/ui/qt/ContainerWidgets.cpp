// Containers: panels and any other windowed control become frames, group boxes group boxes, page
// controls tab widgets whose tabs are their sheets.

#include <QFrame>
#include <QGroupBox>

#include "platform/ui/Controls.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

QWidget* makeFrame(Control&, QWidget* parent, FormView&) {
    return new QFrame(parent);
}

QWidget* makePanel(Control&, QWidget* parent, FormView&) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QWidget* makeGroupBox(Control&, QWidget* parent, FormView&) {
    return new QGroupBox(parent);
}

void syncGroupBox(Control& c, QWidget& w, FormView&) {
    static_cast<QGroupBox&>(w).setTitle(caption(c));
}

QWidget* makeTabs(Control&, QWidget* parent, FormView&) {
    return new QTabWidget(parent);
}

// The user's choice of a tab activates its sheet in the model.
void connectTabs(Control& c, QWidget& w, FormView& view) {
    auto& pages = modelAs<PageControl>(c);
    auto& tabs = static_cast<QTabWidget&>(w);
    QObject::connect(&tabs, &QTabWidget::currentChanged, &tabs, [&view, &pages, &tabs](int index) {
        Control* page = view.controlOf(tabs.widget(index));
        if (view.syncing() || page == nullptr || !page->inheritsFrom("TTabSheet")) return;
        auto& sheet = modelAs<TabSheet>(*page);
        if (&sheet == pages.activePage()) return;
        view.act(&pages, [&pages, &sheet] { pages.setActivePage(&sheet); });
    });
}

// The model's sheet of a page control's child, or nullptr for another kind of child.
TabSheet* sheetOf(Control& page) {
    return page.inheritsFrom("TTabSheet") ? &modelAs<TabSheet>(page) : nullptr;
}

}  // namespace

void addPage(QTabWidget& tabs, Control& page, QWidget& widget) {
    tabs.addTab(&widget, caption(page));
    TabSheet* sheet = sheetOf(page);
    if (sheet != nullptr && sheet->pageControl() != nullptr &&
        sheet->pageControl()->activePage() == sheet)
        tabs.setCurrentWidget(&widget);
}

void syncPage(QTabWidget& tabs, Control& page, QWidget& widget) {
    tabs.setTabText(tabs.indexOf(&widget), caption(page));
    if (TabSheet* sheet = sheetOf(page))
        tabs.setTabVisible(tabs.indexOf(&widget), sheet->tabVisible());
    if (page.isVisible()) tabs.setCurrentWidget(&widget);
}

const WidgetKind kPanel{makePanel, nullptr, nullptr, nullptr};
const WidgetKind kGroupBox{makeGroupBox, syncGroupBox, nullptr, nullptr};
const WidgetKind kPageControl{makeTabs, nullptr, connectTabs, nullptr};
const WidgetKind kFrame{makeFrame, nullptr, nullptr, nullptr};

}  // namespace ui::qt::widgets
