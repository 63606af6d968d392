#include "platform/ui/qt/FormView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/Alignment.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {

class Filter final : public QObject {
  public:
    Filter(FormView& view, QObject* parent) : QObject(parent), view_(view) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        return view_.filter(watched, event);
    }

  private:
    FormView& view_;
};

// Keeps a sync of ours from being taken for the user's input.
struct Syncing {
    explicit Syncing(int& depth) : depth_(depth) { ++depth_; }
    ~Syncing() { --depth_; }
    int& depth_;
};

void addMenuItems(QMenu& menu, const std::vector<MenuItem*>& items, FormView& view);

QAction* menuAction(MenuItem& item, QWidget& parent, FormView& view) {
    QString text = toQt(item.caption());
    if (!item.shortCut().isNone()) text += "\t" + toQt(item.shortCut().toText());
    if (!item.items().empty()) {
        auto* sub = new QMenu(text, &parent);
        addMenuItems(*sub, item.items(), view);
        return sub->menuAction();
    }
    auto* action = new QAction(text, &parent);
    if (item.caption() == "-") action->setSeparator(true);
    QObject::connect(action, &QAction::triggered, &parent, [&view, action] {
        if (MenuItem* tracked = view.menuItemOf(action))
            view.act(nullptr, [tracked] { tracked->click(); });
    });
    view.trackMenuItem(*action, item);
    return action;
}

void addMenuItems(QMenu& menu, const std::vector<MenuItem*>& items, FormView& view) {
    for (MenuItem* item : items) {
        QAction* action = menuAction(*item, menu, view);
        action->setEnabled(item->isEnabled());
        action->setVisible(item->isVisible());
        menu.addAction(action);
    }
}

}  // namespace

FormView::FormView(Form& form, std::function<void()> afterAction)
    : form_(&form), afterAction_(std::move(afterAction)) {
    Syncing guard(syncing_);
    window_ = new QWidget(nullptr, Qt::Window);
    window_->setObjectName(toQt(form.name()));
    filter_ = new Filter(*this, window_);
    window_->installEventFilter(filter_);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* bar = nullptr;
    if (MainMenu* menu = form.menu()) {
        bar = new QMenuBar(window_);
        for (MenuItem* item : menu->items()) {
            auto* sub = bar->addMenu(toQt(item->caption()));
            trackMenuItem(*sub->menuAction(), *item);
            addMenuItems(*sub, item->items(), *this);
        }
        layout->setMenuBar(bar);
    }
    client_ = new QWidget(window_);
    client_->installEventFilter(filter_);
    layout->addWidget(client_);
    widgets_[&form] = client_;
    controls_[client_] = &form;
    buildChildren(form);
    window_->resize(openingSize());
    applyBorder();
    sync(form);
    // The form's controls stack under the bar as high as it is drawn in the form's font.
    if (bar != nullptr) form.setMenuBarHeight(bar->sizeHint().height());
    QObject::connect(qApp, &QApplication::focusChanged, window_, [this](QWidget*, QWidget* now) {
        if (syncing_ > 0 || form_ == nullptr || now == nullptr) return;
        Control* c = controlOf(now);
        if (c == nullptr || c == form_ || c == form_->activeControl() || !c->canFocus()) return;
        act(form_, [this, c] { form_->setActiveControl(c); });
    });
    form.setObserver(this);
}

FormView::~FormView() {
    if (form_ != nullptr) form_->setObserver(nullptr);
    delete window_.data();
}

QWidget* FormView::widgetOf(const Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

GridModel* FormView::gridModel(const Control& grid) const {
    auto it = grids_.find(&grid);
    return it == grids_.end() ? nullptr : it->second.model;
}

Control* FormView::controlOf(QWidget* widget) const {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        auto it = controls_.find(w);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

QWidget* FormView::containerOf(Control& control) const {
    QWidget* w = widgetOf(control);
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs;
    return w;
}

void FormView::showWindow(bool modal) {
    if (window_ == nullptr) return;
    window_->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    // Where the window opens: where the form was designed, or centred on the screen or on the
    // window in front.
    const QWidget* front = QApplication::activeWindow();
    QRect around = window_->screen()->availableGeometry();
    if (form_->position() == FormPosition::MainFormCenter && front != nullptr && front != window_)
        around = front->geometry();
    if (form_->position() == FormPosition::Designed)
        window_->move(form_->left(), form_->top());
    else
        window_->move(around.center() - QPoint(window_->width() / 2, window_->height() / 2));
    // The window first shows at its designed size, where the anchors count from; a maximised
    // form then takes the screen.
    window_->setWindowState(Qt::WindowNoState);
    window_->show();
    layoutAll(*form_);
    anchorsReady_ = true;
    layoutAll(*form_);
    syncWindow();
    syncFocus();
}

QSize FormView::openingSize() {
    const QRect screen = window_->screen()->availableGeometry();
    QSize size(form_->width(), form_->height());
    if (size.width() <= 0 || size.height() <= 0) {
        const QSize needed = preferred(*form_, screen.width());
        size = QSize(size.width() > 0 ? size.width() : std::max(needed.width(), 400),
                     size.height() > 0 ? size.height() : std::max(needed.height(), 300));
    }
    return size.boundedTo(screen.size());
}

void FormView::tellSizeLater() {
    // A maximised window may take its size after the state changes: the form is told once the
    // events already queued have run, and once for a burst of them.
    if (sizePending_) return;
    sizePending_ = true;
    QTimer::singleShot(0, window_, [this] {
        sizePending_ = false;
        tellSize();
    });
}

void FormView::tellSize() {
    if (form_ == nullptr || window_ == nullptr || !anchorsReady_ || syncing_ > 0 ||
        form_->state() == FormState::Hidden)
        return;
    // The user's maximise or restore first, so that the form's own state does not undo it.
    const WindowState state = windowStateOf(window_->windowState());
    if (state != form_->windowState()) act(form_, [this, state] { form_->setWindowState(state); });
    if (form_ == nullptr || state == WindowState::Minimized) return;
    const QSize size = window_->size();
    if (size == QSize(form_->width(), form_->height())) return;
    act(form_, [this, size] { form_->resize(size.width(), size.height()); });
    // The window takes the size the form allowed; its resize then finds both in step.
    if (form_ == nullptr || window_ == nullptr || state == WindowState::Maximized) return;
    const QSize allowed(form_->width(), form_->height());
    if (allowed != window_->size()) window_->resize(allowed);
}

void FormView::applyBorder() {
    border_ = form_->borderStyle();
    const bool shown = window_->isVisible();
    Qt::WindowFlags flags = Qt::Window;
    if (border_ == BorderStyle::None) flags |= Qt::FramelessWindowHint;
    if (border_ == BorderStyle::Dialog) flags = Qt::Dialog;
    if (border_ == BorderStyle::ToolWindow) flags = Qt::Tool;
    window_->setWindowFlags(flags);
    // Only a sizeable border lets the user resize the window.
    const bool fixed = border_ != BorderStyle::Sizeable;
    window_->setMinimumSize(fixed ? window_->size() : QSize(0, 0));
    window_->setMaximumSize(fixed ? window_->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    if (shown) window_->show();  // new flags hide a window
}

void FormView::buildChildren(Control& control) {
    Syncing guard(syncing_);
    QWidget* parentWidget = containerOf(control);
    for (Control* child : control.controls()) {
        if (widgetOf(*child) != nullptr) continue;
        QWidget* w = build(*child, parentWidget);
        if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget))
            widgets::addPage(*tabs, *child, *w);
        buildChildren(*child);
        sync(*child);
    }
    layoutChildren(control);
}

QWidget* FormView::build(Control& c, QWidget* parentWidget) {
    const WidgetKind& kind = widgetKind(c.classInfo());
    QWidget* w = kind.make(c, parentWidget, *this);
    w->setObjectName(toQt(c.name()));
    w->installEventFilter(filter_);
    w->setFocusPolicy(c.isWindowed() ? Qt::StrongFocus : Qt::NoFocus);
    widgets_[&c] = w;
    controls_[w] = &c;
    if (kind.connect != nullptr) kind.connect(c, *w, *this);
    return w;
}

void FormView::sync(Control& c) {
    QWidget* w = widgetOf(c);
    if (w == nullptr) return;
    Syncing guard(syncing_);
    if (&c == form_) {
        syncWindow();
        return;
    }
    auto* tabs = qobject_cast<QTabWidget*>(
        w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr);
    if (tabs != nullptr && tabs->indexOf(w) >= 0)
        widgets::syncPage(*tabs, c, *w);
    else
        w->setVisible(c.isVisible());
    w->setEnabled(c.isEnabled());
    w->setFont(toQFont(c.font()));
    w->setToolTip(c.showHint() ? toQt(c.hint()) : QString());
    if (auto syncKind = widgetKind(c.classInfo()).sync) syncKind(c, *w, *this);
}

void FormView::syncWindow() {
    if (window_ == nullptr) return;
    window_->setWindowTitle(caption(*form_));
    window_->setFont(toQFont(form_->font()));
    if (form_->color() != colors::BtnFace) {
        // A form of its own colour paints it behind its controls.
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, toQColor(form_->color()));
        window_->setPalette(palette);
        window_->setAutoFillBackground(true);
    }
    if (form_->borderStyle() != border_) applyBorder();
    const WindowState state = form_->windowState();
    if (!anchorsReady_) return;  // the state applies once the window showed at its size
    window_->setWindowState(toQt(state));
    if (form_->state() == FormState::Hidden && window_->isVisible()) window_->close();
}

void FormView::addGrid(Control& grid, const GridParts& parts) {
    grids_[&grid] = parts;
    controls_[parts.table] = &grid;
}

FormView::GridParts* FormView::gridParts(const Control& grid) {
    auto it = grids_.find(&grid);
    return it == grids_.end() ? nullptr : &it->second;
}

void FormView::syncGrid(Control& grid, bool rows) {
    GridParts* parts = gridParts(grid);
    if (parts == nullptr) return;
    Syncing guard(syncing_);
    widgets::syncGridParts(*parts, rows);
}

namespace {

constexpr int kGap = 4;
// The margin that children flowing in rows keep from the room they flow in.
constexpr QMargins kFlowMargins(kGap, kGap, kGap, kGap);
// Wider and deeper than any screen: the room in which a container's needs are measured.
constexpr int kUnbounded = 1 << 20;

// A visible, unaligned control the model gave a place, at 0,0 too, keeps it; the others flow
// (their sizes may still be the model's: a toolbar's buttons given only their size line up in a
// row).
bool keepsPlace(const Control& c) {
    return c.isVisible() && c.align() == Align::None && c.hasPlace();
}
bool flows(const Control& c) {
    return c.isVisible() && c.align() == Align::None && !c.hasPlace();
}

// A label that sizes itself to its caption grows to it (to the left when it is right-aligned).
bool autoSized(const Control& c) {
    if (!c.inheritsFrom("TCustomLabel") || c.align() != Align::None) return false;
    const auto* label = dynamic_cast<const Label*>(&c);
    return label != nullptr && label->autoSize() && !label->wordWrap();
}

// What a container's frame takes of its room: a group box's title and frame, any other
// container's frame.
QMargins frameOf(const QWidget* container) {
    if (qobject_cast<const QGroupBox*>(container) != nullptr) return {6, 18, 6, 6};
    return container != nullptr ? container->contentsMargins() : QMargins();
}

// The room that the children of a container of `size` share.
QRect roomInside(const QWidget* container, QSize size) {
    return QRect(QPoint(0, 0), size).marginsRemoved(frameOf(container));
}

}  // namespace

QSize FormView::preferred(Control& c, int available) const {
    QWidget* w = widgetOf(c);
    const QSize hint = w != nullptr ? w->sizeHint() : QSize(64, 21);
    const bool container = !c.controls().empty();
    int width = c.width();
    if (width <= 0) {
        if (c.align() == Align::Top || c.align() == Align::Bottom || c.align() == Align::Client)
            width = available;
        else if (container)
            width = std::min(available, flowWidth(c));
        else
            width = hint.width();
    }
    int height = c.height();
    if (auto kindHeight = widgetKind(c.classInfo()).height; height <= 0 && kindHeight != nullptr)
        height = kindHeight(c);
    if (height <= 0) height = container ? flowHeight(c, width) : hint.height();
    if (autoSized(c))
        width = std::max(width, hint.width()), height = std::max(height, hint.height());
    return {width, height};
}

int FormView::flowWidth(Control& parent) const {
    // One row as wide as it needs, with the placed controls where the model put them.
    const QWidget* container = widgetOf(parent);
    const QRect room = roomInside(container, QSize(kUnbounded, kUnbounded));
    int right = room.left() + kFlowMargins.left();
    for (const auto& [child, place] : flowRows(parent, room.marginsRemoved(kFlowMargins)))
        right = std::max(right, place.right() + 1);
    for (Control* child : parent.controls()) {
        if (keepsPlace(*child))
            right = std::max(right, child->left() + preferred(*child, kUnbounded).width());
    }
    return right + kFlowMargins.right() + frameOf(container).right();
}

int FormView::flowHeight(Control& parent, int width) const {
    // The children placed as the layout places them, in a room deeper than they need.
    const QWidget* container = widgetOf(parent);
    const QRect room = roomInside(container, QSize(width, kUnbounded));
    Places aligned;
    const QRect free = alignedPlaces(parent, room, aligned);
    int bottom = free.top() + kFlowMargins.top();
    for (const auto& [child, place] : flowRows(parent, free.marginsRemoved(kFlowMargins)))
        bottom = std::max(bottom, place.bottom() + 1);
    for (Control* child : parent.controls()) {
        if (keepsPlace(*child))
            bottom = std::max(bottom, child->top() + preferred(*child, free.width()).height());
    }
    // Under them the margin, the bottom-aligned children and the frame.
    return bottom + kFlowMargins.bottom() + room.bottom() - free.bottom() +
           frameOf(container).bottom();
}

FormView::Places FormView::flowRows(Control& parent, QRect room) const {
    Places places;
    int x = room.left(), y = room.top(), row = 0;
    for (Control* child : parent.controls()) {
        if (!flows(*child)) continue;
        const QSize size = preferred(*child, room.width());
        if (x > room.left() && x + size.width() > room.left() + room.width())
            x = room.left(), y += row + kGap, row = 0;
        places.emplace_back(child, QRect(QPoint(x, y), size));
        x += size.width() + kGap;
        row = std::max(row, size.height());
    }
    return places;
}

QRect FormView::alignedPlaces(Control& parent, QRect free, Places& places) const {
    for (Control* child : alignedInOrder(parent)) {
        const QSize size = preferred(*child, free.width());
        switch (child->align()) {
            case Align::Top:
                places.emplace_back(child,
                                    QRect(free.left(), free.top(), free.width(), size.height()));
                free.setTop(free.top() + size.height());
                break;
            case Align::Bottom:
                places.emplace_back(child, QRect(free.left(), free.bottom() - size.height() + 1,
                                                 free.width(), size.height()));
                free.setBottom(free.bottom() - size.height());
                break;
            case Align::Left:
                places.emplace_back(child,
                                    QRect(free.left(), free.top(), size.width(), free.height()));
                free.setLeft(free.left() + size.width());
                break;
            case Align::Right:
                places.emplace_back(child, QRect(free.right() - size.width() + 1, free.top(),
                                                 size.width(), free.height()));
                free.setRight(free.right() - size.width());
                break;
            case Align::Client:
                places.emplace_back(child, free);
                break;
            case Align::None:
                break;
        }
    }
    return free;
}

void FormView::layoutChildren(Control& parent) {
    QWidget* container = containerOf(parent);
    if (container == nullptr || qobject_cast<QTabWidget*>(container) != nullptr) return;
    auto place = [this](Control& child, const QRect& r) {
        if (QWidget* w = widgetOf(child)) w->setGeometry(r);
    };
    Places aligned;
    const QRect free = alignedPlaces(parent, roomInside(container, container->size()), aligned);
    for (const auto& [child, r] : aligned) place(*child, r);
    // Controls the model placed keep their place (moved by their anchors); the others flow in
    // rows, in creation order, in the room the aligned ones left.
    for (Control* child : parent.controls()) {
        if (keepsPlace(*child))
            place(*child, anchored(*child, preferred(*child, free.width()), container->size()));
    }
    const QRect flowRoom = free.marginsRemoved(kFlowMargins);
    for (auto [child, r] : flowRows(parent, flowRoom)) {
        // A first row that fits its parent only without the top margin (a tool bar as high as
        // its buttons) gives up the margin rather than stick out.
        if (r.top() == flowRoom.top())
            r.moveTop(std::max(free.top(), std::min(r.top(), free.bottom() + 1 - r.height())));
        place(*child, r);
    }
}

QRect FormView::anchored(const Control& c, QSize size, QSize parentSize) {
    QRect designed(c.left(), c.top(), size.width(), size.height());
    if (autoSized(c) && c.width() > 0 && size.width() > c.width() &&
        dynamic_cast<const Label&>(c).alignment() == TextAlignment::Right)
        designed.moveRight(c.left() + c.width() - 1);
    // Anchors count from the parent's size when the window first showed at its designed size
    // (or when code moved the control since).
    if (!anchorsReady_) return designed;
    auto [it, first] = anchorOrigins_.try_emplace(&c, AnchorOrigin{parentSize, designed});
    if (!first && it->second.designed != designed) it->second = {parentSize, designed};
    const QSize grown = parentSize - it->second.parentSize;
    const Anchors& a = c.anchors();
    QRect r = designed;
    if (a.right && a.left)
        r.setWidth(std::max(0, r.width() + grown.width()));
    else if (a.right)
        r.translate(grown.width(), 0);
    else if (!a.left)
        r.translate(grown.width() / 2, 0);
    if (a.bottom && a.top)
        r.setHeight(std::max(0, r.height() + grown.height()));
    else if (a.bottom)
        r.translate(0, grown.height());
    else if (!a.top)
        r.translate(0, grown.height() / 2);
    return r;
}

void FormView::layoutAll(Control& parent) {
    layoutChildren(parent);
    for (Control* child : parent.controls()) layoutAll(*child);
}

void FormView::drop(Control& control) {
    for (Control* child : control.controls()) drop(*child);
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) return;
    QWidget* w = it->second;
    widgets_.erase(it);
    if (auto grid = grids_.find(&control); grid != grids_.end()) {
        grid->second.model->detach();
        grids_.erase(grid);
    }
    anchorOrigins_.erase(&control);
    std::erase_if(controls_, [w, &control](const auto& entry) {
        return entry.first == w || entry.second == &control;
    });
    w->hide();
    w->deleteLater();
}

void FormView::changed(Control& control, Change what) {
    if (form_ == nullptr) return;
    switch (what) {
        case Change::Freed:
            if (&control == form_) {
                form_ = nullptr;
                widgets_.clear();
                controls_.clear();
                grids_.clear();
                if (window_ != nullptr) window_->hide(), window_->deleteLater();
                return;
            }
            drop(control);
            if (control.parent() != nullptr) layoutChildren(*control.parent());
            return;
        case Change::Added:
            if (control.parent() != nullptr && widgetOf(*control.parent()) != nullptr)
                buildChildren(*control.parent());
            return;
        case Change::Rows:
            syncGrid(control, true);
            return;
        case Change::Cells:
            syncGrid(control, false);
            return;
        case Change::State:
        case Change::Property:
            sync(control);
            if (control.parent() != nullptr && &control != form_) layoutChildren(*control.parent());
            return;
    }
}

void FormView::trackMenuItem(QAction& action, MenuItem& item) {
    menuItems_.emplace_back(&action, &item);
    menuWatch_.freeNotification(item);
}

MenuItem* FormView::menuItemOf(const QAction* action) const {
    for (const auto& [tracked, item] : menuItems_) {
        if (tracked == action) return item;
    }
    return nullptr;
}

void FormView::forgetMenuItem(const Component& item) {
    for (auto& [action, tracked] : menuItems_) {
        if (tracked != &item) continue;
        tracked = nullptr;
        if (!action.isNull()) action->deleteLater();
    }
    std::erase_if(menuItems_, [](const auto& entry) { return entry.second == nullptr; });
}

void FormView::MenuItemWatch::notification(Component& removed) {
    view_.forgetMenuItem(removed);
    Component::notification(removed);
}

void FormView::syncMenus() {
    std::erase_if(menuItems_, [](const auto& entry) { return entry.first.isNull(); });
    for (auto& [action, item] : menuItems_) {
        action->setEnabled(item->isEnabled());
        action->setVisible(item->isVisible());
        action->setCheckable(item->isChecked());
        action->setChecked(item->isChecked());
    }
}

void FormView::syncFocus() {
    if (form_ == nullptr || window_ == nullptr) return;
    Syncing guard(syncing_);
    Control* active = form_->activeControl();
    QWidget* w = active != nullptr ? widgetOf(*active) : nullptr;
    if (auto it = grids_.find(active); it != grids_.end()) w = it->second.table;
    if (w != nullptr && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

void FormView::act(Control* sender, const std::function<void()>& action) {
    Application::current().dispatch(sender != nullptr ? sender : form_, action);
    // Typing and caret moves change the focused control without a notice.
    if (form_ != nullptr && form_->activeControl() != nullptr) sync(*form_->activeControl());
    // Menu items are no controls: their state is read again after every action.
    if (form_ != nullptr) syncMenus();
    syncFocus();
    if (afterAction_) afterAction_();
}

bool FormView::filter(QObject* watched, QEvent* event) {
    if (form_ == nullptr) return false;
    if (watched == window_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
        tellSizeLater();
    if (event->type() == QEvent::Resize) {
        if (Control* c = controlOf(qobject_cast<QWidget*>(watched));
            c != nullptr && widgetOf(*c) == watched)
            layoutChildren(*c);
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A click on a grid's rows with Ctrl held marks the row (the click itself comes as a
        // signal).
        markClick_ = (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier) != 0;
        return false;
    }
    if (event->type() == QEvent::Close && watched == window_) {
        if (form_->state() == FormState::Hidden) return false;
        act(form_, [this] { form_->close(); });
        // The model decides: a form it hid (or freed) closes its window, any other stays open.
        if (form_ == nullptr || form_->state() == FormState::Hidden) return false;
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The pop-up menu of the control or of its nearest parent that has one.
        Control* c = controlOf(qobject_cast<QWidget*>(watched));
        while (c != nullptr && c->popupMenu() == nullptr) c = c->parent();
        if (c == nullptr) return false;
        PopupMenu* popup = c->popupMenu();
        act(c, [popup, c] { popup->onPopup(c); });
        QMenu menu;
        addMenuItems(menu, popup->items(), *this);
        menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() != QEvent::KeyPress || syncing_ > 0) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys go through the form's route, with the focus where the model has it.
    const QString text = key->text();
    const KeyPress press = toKeyPress(*key);
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        const std::u32string chars = text.toStdU32String();
        act(form_, [this, &chars] {
            for (char32_t ch : chars) form_->typeChar(ch);
        });
        return true;
    }
    if (press.key == Key::None) return false;
    act(form_, [this, press] { form_->pressKey(press.key, press.shift); });
    return true;
}

}  // namespace ui::qt
