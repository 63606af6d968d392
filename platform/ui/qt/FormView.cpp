#include "platform/ui/qt/FormView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/data/FormatSettings.h"
#include "platform/print/PreviewBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/qt/ColumnStrip.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/PreviewPage.h"
#include "platform/ui/qt/SplitterBar.h"

namespace ui::qt {

namespace {

class Filter final : public QObject {
 public:
  Filter(FormView& view, QObject* parent) : QObject(parent), view_(view) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return view_.filter(watched, event); }

 private:
  FormView& view_;
};

// Keeps a sync of ours from being taken for the user's input.
struct Syncing {
  explicit Syncing(int& depth) : depth_(depth) { ++depth_; }
  ~Syncing() { --depth_; }
  int& depth_;
};

// The day the model's dates count from.
const QDate kDayZero(1899, 12, 30);

bool isGrid(const Control& c) {
  return dynamic_cast<const Grid*>(&c) != nullptr || dynamic_cast<const DBGrid*>(&c) != nullptr;
}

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
    if (MenuItem* tracked = view.menuItemOf(action)) view.act(nullptr, [tracked] { tracked->click(); });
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

FormView::FormView(Form& form, std::function<void()> afterAction) : form_(&form), afterAction_(std::move(afterAction)) {
  Syncing guard(syncing_);
  window_ = new QWidget(nullptr, Qt::Window);
  window_->setObjectName(toQt(form.name()));
  filter_ = new Filter(*this, window_);
  window_->installEventFilter(filter_);
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (MainMenu* menu = form.menu()) {
    auto* bar = new QMenuBar(window_);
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
  window_->resize(form.width() > 0 ? form.width() : 800, form.height() > 0 ? form.height() : 600);
  applyBorder();
  sync(form);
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
  if (form_->position() == FormPosition::MainFormCenter && front != nullptr && front != window_) around = front->geometry();
  if (form_->position() == FormPosition::Designed)
    window_->move(form_->left(), form_->top());
  else
    window_->move(around.center() - QPoint(window_->width() / 2, window_->height() / 2));
  window_->show();
  layoutChildren(*form_);
  syncFocus();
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
    if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget)) {
      auto* sheet = dynamic_cast<TabSheet*>(child);
      tabs->addTab(w, caption(*child));
      if (sheet != nullptr && sheet->pageControl() != nullptr && sheet->pageControl()->activePage() == sheet)
        tabs->setCurrentWidget(w);
    }
    buildChildren(*child);
    sync(*child);
  }
  layoutChildren(control);
}

QWidget* FormView::build(Control& c, QWidget* parentWidget) {
  QWidget* w = nullptr;
  if (isGrid(c)) {
    auto* box = new QWidget(parentWidget);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    GridParts parts;
    parts.model = new GridModel(c);
    parts.model->setParent(box);
    parts.table = new QTableView(box);
    parts.table->setModel(parts.model);
    parts.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    parts.table->setSelectionMode(QAbstractItemView::SingleSelection);
    parts.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    parts.table->verticalHeader()->setDefaultSectionSize(20);
    // Only a data grid with its indicator has a row header (the active row's mark).
    auto* dbGrid = dynamic_cast<DBGrid*>(&c);
    parts.table->verticalHeader()->setVisible(dbGrid != nullptr && dbGrid->hasOption(GridOption::Indicator));
    parts.table->horizontalHeader()->setVisible(dbGrid == nullptr || dbGrid->hasOption(GridOption::Titles));
    parts.table->installEventFilter(filter_);
    parts.table->viewport()->installEventFilter(filter_);
    parts.bands = new ColumnStrip(*parts.table, box);
    parts.bands->setObjectName("bands");
    layout->addWidget(parts.bands);
    layout->addWidget(parts.table);
    parts.footer = new ColumnStrip(*parts.table, box);
    parts.footer->setObjectName("footer");
    layout->addWidget(parts.footer);
    GridModel* model = parts.model;
    QObject::connect(parts.table, &QTableView::clicked, box, [this, model](const QModelIndex& i) {
      if (syncing_ == 0) model->clickCell(i.row(), i.column(), std::exchange(markClick_, false)), act(nullptr, [] {});
    });
    QObject::connect(parts.table, &QTableView::doubleClicked, box, [this, model](const QModelIndex& i) {
      if (syncing_ == 0) act(nullptr, [&] { model->doubleClicked(i.row(), i.column()); });
    });
    QObject::connect(parts.table->horizontalHeader(), &QHeaderView::sectionClicked, box,
                     [this, model](int section) { act(nullptr, [&] { model->headerClicked(section); }); });
    grids_[&c] = parts;
    controls_[parts.table] = &c;
    w = box;
  } else if (dynamic_cast<RichEdit*>(&c) != nullptr) {
    auto* rich = new QTextEdit(parentWidget);
    rich->setReadOnly(true);
    w = rich;
  } else if (auto* pages = dynamic_cast<PageControl*>(&c)) {
    auto* tabs = new QTabWidget(parentWidget);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, pages, tabs](int index) {
      auto* sheet = dynamic_cast<TabSheet*>(controlOf(tabs->widget(index)));
      if (syncing_ > 0 || sheet == nullptr || sheet == pages->activePage()) return;
      act(pages, [pages, sheet] { pages->setActivePage(sheet); });
    });
    w = tabs;
  } else if (c.inheritsFrom("TCustomGroupBox") || c.inheritsFrom("TcxCustomRadioGroup")) {
    w = new QGroupBox(parentWidget);
  } else if (dynamic_cast<Memo*>(&c) != nullptr) {
    auto* memo = new QPlainTextEdit(parentWidget);
    memo->setUndoRedoEnabled(false);
    w = memo;
  } else if (dynamic_cast<Edit*>(&c) != nullptr || c.inheritsFrom("TDBLookupControl")) {
    w = new QLineEdit(parentWidget);
  } else if (dynamic_cast<Button*>(&c) != nullptr) {
    w = new QPushButton(parentWidget);
  } else if (dynamic_cast<SpeedButton*>(&c) != nullptr || c.inheritsFrom("TToolButton")) {
    auto* button = new QToolButton(parentWidget);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    w = button;
  } else if (dynamic_cast<CheckBox*>(&c) != nullptr || dynamic_cast<ToggleSwitch*>(&c) != nullptr) {
    w = new QCheckBox(parentWidget);
  } else if (auto* splitter = dynamic_cast<Splitter*>(&c)) {
    // A drag moves the model's splitter along its axis; the control it resizes tells the layout.
    w = new SplitterBar(
        [this, splitter](QPoint delta) {
          if (syncing_ > 0) return;
          const bool vertical = splitter->align() == Align::Top || splitter->align() == Align::Bottom;
          act(splitter, [splitter, delta, vertical] { splitter->moveBy(vertical ? delta.y() : delta.x()); });
        },
        parentWidget);
  } else if (dynamic_cast<RadioButton*>(&c) != nullptr) {
    auto* radio = new QRadioButton(parentWidget);
    radio->setAutoExclusive(false);  // the model unchecks the siblings
    w = radio;
  } else if (dynamic_cast<ComboBox*>(&c) != nullptr) {
    w = new QComboBox(parentWidget);
  } else if (dynamic_cast<ProgressBar*>(&c) != nullptr) {
    w = new QProgressBar(parentWidget);
  } else if (dynamic_cast<Label*>(&c) != nullptr || dynamic_cast<Image*>(&c) != nullptr) {
    w = new QLabel(parentWidget);
  } else if (auto* preview = dynamic_cast<print::PreviewBox*>(&c)) {
    w = new PreviewPage(*preview, parentWidget);
  } else if (dynamic_cast<Bevel*>(&c) != nullptr) {
    auto* frame = new QFrame(parentWidget);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    w = frame;
  } else if (c.isWindowed()) {
    auto* frame = new QFrame(parentWidget);
    if (dynamic_cast<Panel*>(&c) != nullptr) frame->setFrameShape(QFrame::StyledPanel);
    w = frame;
  } else {
    w = new QLabel(parentWidget);
  }
  w->setObjectName(toQt(c.name()));
  w->installEventFilter(filter_);
  w->setFocusPolicy(c.isWindowed() ? Qt::StrongFocus : Qt::NoFocus);
  widgets_[&c] = w;
  controls_[w] = &c;
  connectInput(c, w);
  return w;
}

void FormView::connectInput(Control& c, QWidget* w) {
  Control* control = &c;
  auto clickThroughModel = [this, control] {
    if (syncing_ > 0) return;
    act(control, [control] {
      // A click on a windowed control focuses it first, as the mouse does.
      if (control->canFocus() && !control->isFocused()) control->parentForm()->setActiveControl(control);
      control->click();
    });
  };
  if (auto* line = qobject_cast<QLineEdit*>(w); line != nullptr && dynamic_cast<Edit*>(control) != nullptr) {
    addEditButtons(*dynamic_cast<Edit*>(control), *line);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    QObject::connect(button, &QAbstractButton::clicked, w, clickThroughModel);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    auto* model = dynamic_cast<ComboBox*>(control);
    QObject::connect(combo, &QComboBox::activated, w, [this, model](int index) {
      if (syncing_ > 0) return;
      act(model, [model, index] {
        if (model->canFocus() && !model->isFocused()) model->parentForm()->setActiveControl(model);
        model->choose(index);
      });
    });
  }
}

void FormView::pickInto(Edit& edit, const std::function<std::string()>& value) {
  if (syncing_ > 0) return;
  act(&edit, [this, &edit, &value] {
    if (!edit.canFocus()) return;
    if (!edit.isFocused()) form_->setActiveControl(&edit);
    // Typed over the whole text through the key route: the edit takes or refuses it as typing.
    edit.selectAll();
    for (char32_t ch : toQt(value()).toStdU32String()) form_->typeChar(ch);
  });
}

void FormView::addEditButtons(Edit& edit, QLineEdit& line) {
  if (auto* spin = dynamic_cast<SpinEdit*>(&edit)) {
    // The spin arrows: one up or down, within the edit's bounds.
    for (const int step : {1, -1}) {
      QAction* arrow = line.addAction(line.style()->standardIcon(step > 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown),
                                      QLineEdit::TrailingPosition);
      arrow->setObjectName(step > 0 ? "up" : "down");
      QObject::connect(arrow, &QAction::triggered, &line, [this, spin, step] {
        pickInto(*spin, [spin, step] {
          const int v = spin->value() + step;
          const bool bounded = spin->minValue() != 0 || spin->maxValue() != 0;
          return std::to_string(bounded ? std::clamp(v, spin->minValue(), spin->maxValue()) : v);
        });
      });
    }
  } else if (edit.inheritsFrom("TcxCustomDateEdit")) {
    // The calendar: a date picked there is written as the user would type it.
    QAction* drop = line.addAction(line.style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName("calendar");
    QObject::connect(drop, &QAction::triggered, &line, [this, &edit, &line] {
      auto* calendar = new QCalendarWidget(&line);
      calendar->setObjectName("calendar");
      calendar->setWindowFlags(Qt::Popup);
      calendar->setAttribute(Qt::WA_DeleteOnClose);
      data::DateTime shown;
      if (data::textToDateTime(edit.text(), shown)) calendar->setSelectedDate(kDayZero.addDays(static_cast<qint64>(shown.days)));
      QObject::connect(calendar, &QCalendarWidget::clicked, calendar, [this, &edit, calendar](QDate picked) {
        calendar->close();
        const data::DateTime date{static_cast<double>(kDayZero.daysTo(picked))};
        pickInto(edit, [date] { return data::formatDateTime(data::formatSettings().shortDateFormat, date); });
      });
      calendar->move(line.mapToGlobal(QPoint(0, line.height())));
      calendar->show();
    });
  }
}

void FormView::sync(Control& c) {
  QWidget* w = widgetOf(c);
  if (w == nullptr) return;
  Syncing guard(syncing_);
  if (&c == form_) {
    if (window_ == nullptr) return;
    window_->setWindowTitle(caption(c));
    window_->setFont(toQFont(c.font()));
    if (form_->borderStyle() != border_) applyBorder();
    const WindowState state = form_->windowState();
    window_->setWindowState(state == WindowState::Maximized   ? Qt::WindowMaximized
                            : state == WindowState::Minimized ? Qt::WindowMinimized
                                                              : Qt::WindowNoState);
    if (form_->state() == FormState::Hidden && window_->isVisible()) window_->close();
    return;
  }
  auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr);
  if (tabs != nullptr && tabs->indexOf(w) >= 0) {
    // A tab sheet: the tab widget shows its current page only; the model's visible page is it.
    tabs->setTabText(tabs->indexOf(w), caption(c));
    if (auto* sheet = dynamic_cast<TabSheet*>(&c)) tabs->setTabVisible(tabs->indexOf(w), sheet->tabVisible());
    if (c.isVisible()) tabs->setCurrentWidget(w);
  } else {
    w->setVisible(c.isVisible());
  }
  w->setEnabled(c.isEnabled());
  w->setFont(toQFont(c.font()));
  w->setToolTip(c.showHint() ? toQt(c.hint()) : QString());
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (auto* image = dynamic_cast<Image*>(&c)) {
      QPixmap picture;
      picture.loadFromData(image->picture().data(), static_cast<uint>(image->picture().size()));
      label->setPixmap(picture);
      label->setScaledContents(image->isStretch());
    } else {
      label->setText(caption(c));
      if (auto* model = dynamic_cast<Label*>(&c)) label->setWordWrap(model->wordWrap());
      QString style = "color: " + toQColor(c.font().color).name() + ";";
      if (c.color() != colors::BtnFace) style += " background-color: " + toQColor(c.color()).name() + ";";
      label->setStyleSheet(style);
    }
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    auto* edit = dynamic_cast<Edit*>(&c);
    const QString text = toQt(edit != nullptr ? edit->displayText() : c.text());
    if (line->text() != text) line->setText(text);
    line->setReadOnly(c.isReadOnly());
    if (edit != nullptr) {
      line->setEchoMode(edit->passwordChar() != 0 ? QLineEdit::Password : QLineEdit::Normal);
      line->setCursorPosition(edit->selStart());
      if (edit->selLength() > 0) line->setSelection(edit->selStart(), edit->selLength());
    }
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
    const QString text = toQt(c.text());
    if (memo->toPlainText() != text) memo->setPlainText(text);
    memo->setReadOnly(c.isReadOnly());
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    check->setText(caption(c));
    if (auto* model = dynamic_cast<CheckBox*>(&c)) {
      check->setTristate(model->allowGrayed());
      check->setCheckState(model->state() == CheckState::Checked  ? Qt::Checked
                           : model->state() == CheckState::Grayed ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked);
    } else {
      check->setChecked(c.isChecked());  // a toggle switch
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(caption(c));
    if (auto* radio = qobject_cast<QRadioButton*>(w)) radio->setChecked(c.isChecked());
    if (auto* push = qobject_cast<QPushButton*>(w); push != nullptr && dynamic_cast<Button*>(&c) != nullptr)
      push->setDefault(dynamic_cast<Button*>(&c)->isDefault());
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    auto* model = dynamic_cast<ComboBox*>(&c);
    QStringList items;
    for (const std::string& item : model->items()) items << toQt(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != items) combo->clear(), combo->addItems(items);
    combo->setCurrentIndex(model->itemIndex());
    if (model->itemIndex() < 0) combo->setPlaceholderText(toQt(c.text()));
  } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
    auto* model = dynamic_cast<ProgressBar*>(&c);
    bar->setRange(model->min(), model->max());
    bar->setValue(model->position());
  } else if (auto* page = dynamic_cast<PreviewPage*>(w)) {
    page->update();
  } else if (auto* bar = dynamic_cast<SplitterBar*>(w)) {
    bar->setVertical(c.align() == Align::Top || c.align() == Align::Bottom);
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    box->setTitle(caption(c));
    if (auto* group = dynamic_cast<RadioGroup*>(&c)) syncRadioGroup(*group, *box);
  } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
    QString html;
    for (const RichLine& line : dynamic_cast<RichEdit&>(c).richLines()) {
      QString text = toQt(line.text).toHtmlEscaped();
      if (line.style == TextStyle::Bold)
        text = "<b>" + text + "</b>";
      else if (line.style == TextStyle::Italic)
        text = "<i>" + text + "</i>";
      else if (line.style == TextStyle::Underline)
        text = "<u>" + text + "</u>";
      html += "<div style=\"color:" + toQColor(line.color).name() + "\">" + text + "</div>";
    }
    rich->setHtml(html);
  }
  if (isGrid(c)) syncGrid(c, true);
}

void FormView::syncRadioGroup(RadioGroup& group, QGroupBox& box) {
  QList<QRadioButton*> buttons = box.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
  if (buttons.size() != static_cast<qsizetype>(group.items().size())) {
    qDeleteAll(buttons);
    buttons.clear();
    for (std::size_t i = 0; i < group.items().size(); ++i) {
      auto* radio = new QRadioButton(&box);
      radio->setAutoExclusive(false);
      radio->installEventFilter(filter_);
      const int index = static_cast<int>(i);
      QObject::connect(radio, &QRadioButton::clicked, radio, [this, &group, index] {
        if (syncing_ == 0)
          act(&group, [&group, index] {
            if (group.canFocus() && !group.isFocused()) group.parentForm()->setActiveControl(&group);
            group.setItemIndex(index);
          });
      });
      radio->show();
      buttons.push_back(radio);
    }
  }
  const int columns = std::max(1, group.columns());
  const int rows = (static_cast<int>(buttons.size()) + columns - 1) / columns;
  const int width = std::max(80, (box.width() - 12) / columns);
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    QRadioButton* radio = buttons[i];
    radio->setText(toQt(group.items()[static_cast<std::size_t>(i)]));
    radio->setChecked(i == group.itemIndex());
    radio->setGeometry(6 + (i / rows) * width, 18 + (i % rows) * 22, width - 4, 20);
  }
}

void FormView::syncGrid(Control& grid, bool rows) {
  auto it = grids_.find(&grid);
  if (it == grids_.end()) return;
  Syncing guard(syncing_);
  GridParts& parts = it->second;
  if (rows)
    parts.model->reload();
  else
    rows = parts.model->refreshCells();
  if (rows) {
    // A group row's caption runs across the columns.
    parts.table->clearSpans();
    if (parts.model->columnCount() > 1) {
      for (int row : parts.model->groupRows()) parts.table->setSpan(row, 0, 1, parts.model->columnCount());
    }
    for (int i = 0; i < parts.model->columnCount(); ++i) parts.table->setColumnWidth(i, parts.model->columnWidth(i));
    std::vector<ColumnStrip::Cell> bands;
    for (const GridModel::BandSpan& band : parts.model->bands())
      bands.push_back({band.caption, band.firstSection, band.sectionCount});
    parts.bands->setCells(bands);
  }
  const int focused = parts.model->focusedRow();
  if (focused >= 0) {
    parts.table->selectRow(focused);
    parts.table->scrollTo(parts.model->index(focused, 0));
  } else {
    parts.table->clearSelection();
  }
  // A top row set by code scrolls that row to the top; the user's own scrolling stays otherwise.
  if (const int top = parts.model->topRow(); top != parts.top) {
    if (top >= 0 && top < parts.model->rowCount())
      parts.table->scrollTo(parts.model->index(top, 0), QAbstractItemView::PositionAtTop);
    parts.top = top;
  }
  std::vector<ColumnStrip::Cell> footer;
  for (const QString& text : parts.model->footerTexts())
    footer.push_back({text, static_cast<int>(footer.size()), 1});
  parts.footer->setCells(footer);
}

namespace {

constexpr int kGap = 4;

// A control the model gave a place; the others flow (their sizes may still be the model's).
bool placed(const Control& c) { return c.left() != 0 || c.top() != 0; }

// The room a group box's title and frame take.
QMargins frameMargins(const QWidget* container) {
  return qobject_cast<const QGroupBox*>(container) != nullptr ? QMargins(6, 18, 6, 6)
                                                              : QMargins(kGap, kGap, kGap, kGap);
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
  if (height <= 0 && dynamic_cast<RadioGroup*>(&c) != nullptr) {
    const auto& group = dynamic_cast<RadioGroup&>(c);
    const int columns = std::max(1, group.columns());
    height = 24 + static_cast<int>((group.items().size() + static_cast<std::size_t>(columns) - 1) /
                                   static_cast<std::size_t>(columns)) *
                      22;
  }
  if (height <= 0) height = container ? flowHeight(c, width) : hint.height();
  return {width, height};
}

int FormView::flowWidth(Control& parent) const {
  const QMargins m = frameMargins(widgetOf(parent));
  int width = m.left() + m.right();
  for (Control* child : parent.controls()) {
    if (child->isVisible() && child->align() == Align::None && !placed(*child))
      width += preferred(*child, 10000).width() + kGap;
  }
  return width;
}

int FormView::flowHeight(Control& parent, int width) const {
  const QMargins m = frameMargins(widgetOf(parent));
  int aligned = 0;
  int x = m.left(), y = m.top(), row = 0, bottom = m.top();
  const int inner = width - m.left() - m.right();
  for (Control* child : parent.controls()) {
    if (!child->isVisible()) continue;
    if (child->align() == Align::Top || child->align() == Align::Bottom) {
      aligned += preferred(*child, inner).height();
    } else if (child->align() == Align::None && placed(*child)) {
      bottom = std::max(bottom, child->top() + preferred(*child, inner).height());
    } else if (child->align() == Align::None) {
      const QSize size = preferred(*child, inner);
      if (x > m.left() && x + size.width() > m.left() + inner) x = m.left(), y += row + kGap, row = 0;
      x += size.width() + kGap;
      row = std::max(row, size.height());
    }
  }
  return std::max(bottom, y + row) + m.bottom() + aligned;
}

void FormView::layoutChildren(Control& parent) {
  QWidget* container = containerOf(parent);
  if (container == nullptr || qobject_cast<QTabWidget*>(container) != nullptr) return;
  // A group box's title and frame are in frameMargins(); other containers keep their frame.
  QRect free = qobject_cast<QGroupBox*>(container) != nullptr ? container->rect() : container->contentsRect();
  for (Control* child : parent.controls()) {
    QWidget* w = widgetOf(*child);
    if (w == nullptr || !child->isVisible()) continue;
    const QSize size = preferred(*child, free.width());
    switch (child->align()) {
      case Align::Top:
        w->setGeometry(free.left(), free.top(), free.width(), size.height()), free.setTop(free.top() + size.height());
        break;
      case Align::Bottom:
        w->setGeometry(free.left(), free.bottom() - size.height() + 1, free.width(), size.height()),
            free.setBottom(free.bottom() - size.height());
        break;
      case Align::Left:
        w->setGeometry(free.left(), free.top(), size.width(), free.height()), free.setLeft(free.left() + size.width());
        break;
      case Align::Right:
        w->setGeometry(free.right() - size.width() + 1, free.top(), size.width(), free.height()),
            free.setRight(free.right() - size.width());
        break;
      case Align::Client:
      case Align::None: break;
    }
  }
  // Controls the model placed keep their place; the others flow in rows, in creation order.
  const QMargins m = frameMargins(container);
  int x = free.left() + m.left(), y = free.top() + m.top(), row = 0;
  for (Control* child : parent.controls()) {
    QWidget* w = widgetOf(*child);
    if (w == nullptr || !child->isVisible()) continue;
    if (child->align() == Align::Client) {
      w->setGeometry(free);
    } else if (child->align() == Align::None && placed(*child)) {
      const QSize size = preferred(*child, free.width());
      w->setGeometry(child->left(), child->top(), size.width(), size.height());
    } else if (child->align() == Align::None) {
      const QSize size = preferred(*child, free.width() - m.left() - m.right());
      if (x > free.left() + m.left() && x + size.width() > free.right() - m.right())
        x = free.left() + m.left(), y += row + kGap, row = 0;
      w->setGeometry(x, y, size.width(), size.height());
      x += size.width() + kGap;
      row = std::max(row, size.height());
    }
  }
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
  std::erase_if(controls_, [w, &control](const auto& entry) { return entry.first == w || entry.second == &control; });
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
      if (control.parent() != nullptr && widgetOf(*control.parent()) != nullptr) buildChildren(*control.parent());
      return;
    case Change::Rows: syncGrid(control, true); return;
    case Change::Cells: syncGrid(control, false); return;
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
  if (event->type() == QEvent::Resize) {
    if (Control* c = controlOf(qobject_cast<QWidget*>(watched)); c != nullptr && widgetOf(*c) == watched)
      layoutChildren(*c);
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // A click on a grid's rows with Ctrl held marks the row (the click itself comes as a signal).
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
  const bool printable =
      !text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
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
