// Lists: combo boxes and radio groups. The user's choice goes to the model, which takes it as
// the platform's list controls do (focus first, then the item).

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

// Focuses `control` as a click would, then lets `choose` take the item.
template <class Choose>
void chooseThroughModel(FormView& view, Control& control, Choose choose) {
    // Signals raised while the view is syncing are dropped, so a widget being filled from the
    // model does not send that value back as a choice.
    if (view.syncing()) return;
    view.act(&control, [&control, choose] {
        // A control that cannot take the focus, or already has it, still takes the item: only the
        // focus change is skipped.
        if (control.canFocus() && !control.isFocused())
            control.parentForm()->setActiveControl(&control);
        choose();
    });
}

QWidget* makeCombo(Control&, QWidget* parent, FormView&) {
    return new QComboBox(parent);
}

void syncCombo(Control& c, QWidget& w, FormView&) {
    auto& combo = static_cast<QComboBox&>(w);
    auto& model = modelAs<ComboBox>(c);
    QStringList items;
    for (const std::string& item : model.items()) items << toQt(item);
    QStringList shown;
    for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
    // The items are replaced only when their texts differ. Refilling drops the combo's current
    // index, so the index must be set after this step.
    if (shown != items) combo.clear(), combo.addItems(items);
    // An index of -1 leaves nothing selected, and the combo then shows its placeholder, set below
    // to the control's text.
    combo.setCurrentIndex(model.itemIndex());
    if (model.itemIndex() < 0) combo.setPlaceholderText(toQt(c.text()));
}

void connectCombo(Control& c, QWidget& w, FormView& view) {
    auto& model = modelAs<ComboBox>(c);
    // activated comes only from the user's own choice, even of the item already current;
    // setCurrentIndex in syncCombo does not raise it.
    QObject::connect(&static_cast<QComboBox&>(w), &QComboBox::activated, &w,
                     [&view, &model](int index) {
                         chooseThroughModel(view, model, [&model, index] { model.choose(index); });
                     });
}

// A radio group's frame: its items stand in columns, their rows spread over the height below
// the title as the platform spreads them, again whenever the group is resized.
class RadioGroupBox final : public QGroupBox {
  public:
    explicit RadioGroupBox(QWidget* parent) : QGroupBox(parent) {}
    void setColumns(int columns) {
        // At least one column, as placeItems divides by this value.
        columns_ = std::max(1, columns);
        placeItems();
    }
    void placeItems() {
        const QList<QRadioButton*> buttons =
            findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
        if (buttons.isEmpty()) return;
        // Rounded up, so a last, partly filled column counts: 7 buttons in 3 columns need (7 + 2)
        // / 3 = 3 rows.
        const int rows = (static_cast<int>(buttons.size()) + columns_ - 1) / columns_;
        const int top = fontMetrics().height() + 2;
        const int width = std::max(20, (this->width() - 12) / columns_);
        // With a font height of 16 and a group 100 high, top is 18 and 3 rows get (100 - 18 - 4) /
        // 3 = 26 pixels each. In a low group the minimum wins and the last rows run past the
        // frame.
        const int rowHeight = std::max(fontMetrics().height() + 4, (height() - top - 4) / rows);
        const int buttonHeight = std::min(rowHeight, fontMetrics().height() + 6);
        for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
            // Buttons fill a column downwards before starting the next. With 3 rows, button 4
            // stands in column 1, row 1, centred within the height of its row.
            buttons[i]->setGeometry(6 + (i / rows) * width,
                                    top + (i % rows) * rowHeight + (rowHeight - buttonHeight) / 2,
                                    width - 4, buttonHeight);
        }
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QGroupBox::resizeEvent(event);
        placeItems();
    }

  private:
    int columns_ = 1;
};

QWidget* makeGroup(Control&, QWidget* parent, FormView&) {
    return new RadioGroupBox(parent);
}

// One radio button per item; the model unchecks the others.
QList<QRadioButton*> makeRadioButtons(RadioGroup& group, QGroupBox& box, FormView& view) {
    QList<QRadioButton*> buttons;
    for (std::size_t i = 0; i < group.items().size(); ++i) {
        auto* radio = new QRadioButton(&box);
        // Qt refuses to uncheck the checked button of an auto-exclusive set, so with it on
        // syncRadioGroup could not show a group with no item chosen.
        radio->setAutoExclusive(false);
        view.watch(*radio);
        const int index = static_cast<int>(i);
        QObject::connect(radio, &QRadioButton::clicked, radio, [&view, &group, index] {
            chooseThroughModel(view, group, [&group, index] { group.setItemIndex(index); });
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        radio->show();
        buttons.push_back(radio);
    }
    return buttons;
}

void syncRadioGroup(Control& c, QWidget& w, FormView& view) {
    auto& group = modelAs<RadioGroup>(c);
    auto& box = static_cast<RadioGroupBox&>(w);
    box.setTitle(caption(c));
    QList<QRadioButton*> buttons =
        box.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons.size() != static_cast<qsizetype>(group.items().size())) {
        // Deleting the buttons at once also takes them out of the box's children, so placeItems
        // finds just the new ones.
        qDeleteAll(buttons);
        buttons = makeRadioButtons(group, box, view);
    }
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        buttons[i]->setText(toQt(group.items()[static_cast<std::size_t>(i)]));
        buttons[i]->setChecked(i == group.itemIndex());
    }
    // Comes last because it also lays out the buttons, which may have just been made.
    box.setColumns(group.columns());
}

// The title and one row of buttons per item in each column.
int radioGroupHeight(Control& c) {
    const auto& group = modelAs<RadioGroup>(c);
    const int columns = std::max(1, group.columns());
    // Seven items in 3 columns make 3 rows, so 24 + 3 * 22 = 90; an empty group keeps the 24
    // alone.
    return 24 + static_cast<int>((group.items().size() + static_cast<std::size_t>(columns) - 1) /
                                 static_cast<std::size_t>(columns)) *
                    22;
}

}  // namespace

const WidgetKind kComboBox{makeCombo, syncCombo, connectCombo, nullptr};
// No connect function: syncRadioGroup may replace the buttons, so makeRadioButtons wires each one
// as it is made.
const WidgetKind kRadioGroup{makeGroup, syncRadioGroup, nullptr, radioGroupHeight};

}  // namespace ui::qt::widgets
