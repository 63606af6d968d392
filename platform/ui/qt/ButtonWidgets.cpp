// Buttons: push buttons, speed and tool buttons, check boxes, toggle switches (shown as check
// boxes) and radio buttons. A click goes to the model's button, which does what its kind does.

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

void connectClick(Control& c, QWidget& w, FormView& view) {
    Control* control = &c;
    QObject::connect(&static_cast<QAbstractButton&>(w), &QAbstractButton::clicked, &w,
                     [&view, control] {
                         if (view.syncing()) return;
                         view.act(control, [control] {
                             // A click on a windowed control focuses it first, as the mouse does.
                             if (control->canFocus() && !control->isFocused())
                                 control->parentForm()->setActiveControl(control);
                             control->click();
                         });
                     });
}

QWidget* makePush(Control&, QWidget* parent, FormView&) {
    return new QPushButton(parent);
}

void syncPush(Control& c, QWidget& w, FormView&) {
    auto& push = static_cast<QPushButton&>(w);
    push.setText(caption(c));
    push.setDefault(modelAs<Button>(c).isDefault());
}

QWidget* makeTool(Control&, QWidget* parent, FormView&) {
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

void syncTool(Control& c, QWidget& w, FormView&) {
    static_cast<QToolButton&>(w).setText(caption(c));
}

QWidget* makeCheck(Control&, QWidget* parent, FormView&) {
    return new QCheckBox(parent);
}

void syncCheck(Control& c, QWidget& w, FormView&) {
    auto& check = static_cast<QCheckBox&>(w);
    auto& model = modelAs<CheckBox>(c);
    check.setText(caption(c));
    check.setTristate(model.allowGrayed());
    check.setCheckState(model.state() == CheckState::Checked  ? Qt::Checked
                        : model.state() == CheckState::Grayed ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
}

void syncToggle(Control& c, QWidget& w, FormView&) {
    auto& check = static_cast<QCheckBox&>(w);
    check.setText(caption(c));
    check.setChecked(c.isChecked());
}

QWidget* makeRadio(Control&, QWidget* parent, FormView&) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false);  // the model unchecks the siblings
    return radio;
}

void syncRadio(Control& c, QWidget& w, FormView&) {
    auto& radio = static_cast<QRadioButton&>(w);
    radio.setText(caption(c));
    radio.setChecked(c.isChecked());
}

}  // namespace

const WidgetKind kButton{makePush, syncPush, connectClick, nullptr};
const WidgetKind kToolButton{makeTool, syncTool, connectClick, nullptr};
const WidgetKind kCheckBox{makeCheck, syncCheck, connectClick, nullptr};
const WidgetKind kToggleSwitch{makeCheck, syncToggle, connectClick, nullptr};
const WidgetKind kRadioButton{makeRadio, syncRadio, connectClick, nullptr};

}  // namespace ui::qt::widgets
