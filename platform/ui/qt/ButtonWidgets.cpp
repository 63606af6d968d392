// Buttons: push buttons, speed and tool buttons, check boxes, toggle switches (shown as check
// boxes) and radio buttons. A click goes to the model's button, which does what its kind does.

#include <QCheckBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

// Serves all the kinds below, since each of their widgets is a QAbstractButton. The widget is the
// connection's context, so the connection ends with it; the control and the view are held by
// pointer and reference and must outlive the widget.
void connectClick(Control& c, QWidget& w, FormView& view) {
    Control* control = &c;
    QObject::connect(&static_cast<QAbstractButton&>(w), &QAbstractButton::clicked, &w,
                     [&view, control] {
                         // A signal that comes while the view is writing the model's state into
                         // its widgets must not go back to the model as a click.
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

// modelAs<Button> ties this function to controls that are a Button; the caption and the default
// mark are written again on each sync.
void syncPush(Control& c, QWidget& w, FormView&) {
    auto& push = static_cast<QPushButton&>(w);
    push.setText(caption(c));
    push.setDefault(modelAs<Button>(c).isDefault());
}

QWidget* makeTool(Control&, QWidget* parent, FormView&) {
    auto* button = new QToolButton(parent);
    // The style for a button without a glyph; syncTool chooses again on each sync.
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Auto-raise draws the button flat until the mouse is over it.
    button->setAutoRaise(true);
    return button;
}

// Side of each picture in pixels. The coordinates in glyphIcon are laid out for 16 by 16, so a
// change here needs them changed too.
constexpr int kGlyphSize = 16;

// A small picture drawn by `draw` with a pen of the button's text colour.
QIcon drawnIcon(const QWidget& button, const std::function<void(QPainter&)>& draw) {
    QPixmap picture(kGlyphSize, kGlyphSize);
    // A new pixmap's contents are undefined until it is filled; transparent lets the button show
    // through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour is fixed at drawing time. After a palette change an icon keeps its old colour
    // until syncTool draws it again.
    painter.setPen(
        QPen(button.palette().color(QPalette::ButtonText), 2, Qt::SolidLine, Qt::RoundCap));
    draw(painter);
    return QIcon(picture);
}

// The style's own check box, in the state given, for the buttons that mark rows.
QIcon checkBoxIcon(const QWidget& button, QStyle::StateFlag state) {
    QPixmap picture(kGlyphSize, kGlyphSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton option;
    // initFrom copies the button's own rectangle and state, so both are set after it: a box of 16
    // - 2 = 14 pixels a side, one pixel in from the edges.
    option.initFrom(&button);
    option.rect = QRect(1, 1, kGlyphSize - 2, kGlyphSize - 2);
    // Assigned rather than added to, so the button's hover or disabled look does not get into the
    // picture.
    option.state = QStyle::State_Enabled | state;
    button.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &button);
    return QIcon(picture);
}

// Pictures come from three sources: strokes drawn here, the style's standard icons and the style's
// check box. There is no default case, so a glyph without a case of its own ends in the empty icon
// at the bottom.
QIcon glyphIcon(Glyph glyph, const QWidget& button) {
    const QStyle& style = *button.style();
    auto standard = [&](QStyle::StandardPixmap p) {
        return style.standardIcon(p, nullptr, &button);
    };
    switch (glyph) {
        case Glyph::Search:  // a magnifying glass
            return drawnIcon(button, [](QPainter& p) {
                // The circle has its centre at 6.25 and a radius of 4.25, so it reaches about 9.3
                // on the diagonal; the handle starts just outside, at 10.
                p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
                p.drawLine(QPointF(10, 10), QPointF(14, 14));
            });
        case Glyph::Add:
            return drawnIcon(button, [](QPainter& p) {
                // The two strokes cross at (8, 8), the middle of the picture.
                p.drawLine(QPointF(3, 8), QPointF(13, 8));
                p.drawLine(QPointF(8, 3), QPointF(8, 13));
            });
        case Glyph::Remove:
            return drawnIcon(button,
                             [](QPainter& p) { p.drawLine(QPointF(3, 8), QPointF(13, 8)); });
        case Glyph::Open:
            return standard(QStyle::SP_DirOpenIcon);
        case Glyph::ArrowUp:
            return standard(QStyle::SP_ArrowUp);
        case Glyph::ArrowDown:
            return standard(QStyle::SP_ArrowDown);
        case Glyph::First:
            return standard(QStyle::SP_MediaSkipBackward);
        case Glyph::Prior:
            return standard(QStyle::SP_ArrowLeft);
        case Glyph::Next:
            return standard(QStyle::SP_ArrowRight);
        case Glyph::Last:
            return standard(QStyle::SP_MediaSkipForward);
        // The three selection glyphs differ only in the box's state: on for selecting all, off for
        // none, and the in-between look for inverting.
        case Glyph::SelectAll:
            return checkBoxIcon(button, QStyle::State_On);
        case Glyph::UnselectAll:
            return checkBoxIcon(button, QStyle::State_Off);
        case Glyph::InvertSelection:
            return checkBoxIcon(button, QStyle::State_NoChange);
        case Glyph::None:
            break;
    }
    return {};
}

// A speed button shows its glyph beside its caption, or alone when it has none.
void syncTool(Control& c, QWidget& w, FormView&) {
    auto& button = static_cast<QToolButton&>(w);
    button.setText(caption(c));
    // Other controls shown as tool buttons have no glyph here and are treated as Glyph::None.
    const auto* speed = dynamic_cast<const SpeedButton*>(&c);
    const Glyph glyph = speed != nullptr ? speed->glyph() : Glyph::None;
    // An icon is set when there is a glyph to show or an old icon to clear. A button that never
    // had one is left alone.
    if (glyph != Glyph::None || !button.icon().isNull()) button.setIcon(glyphIcon(glyph, button));
    // A glyph with the caption "Find" stands beside the text, and with an empty caption it stands
    // alone. Without a glyph the button is text only, even when the caption is empty.
    button.setToolButtonStyle(glyph == Glyph::None      ? Qt::ToolButtonTextOnly
                              : button.text().isEmpty() ? Qt::ToolButtonIconOnly
                                                        : Qt::ToolButtonTextBesideIcon);
}

// Check boxes and toggle switches share this widget and differ only in how they are synced.
QWidget* makeCheck(Control&, QWidget* parent, FormView&) {
    return new QCheckBox(parent);
}

void syncCheck(Control& c, QWidget& w, FormView&) {
    auto& check = static_cast<QCheckBox&>(w);
    auto& model = modelAs<CheckBox>(c);
    check.setText(caption(c));
    check.setTristate(model.allowGrayed());
    // A state other than Checked or Grayed is shown unchecked.
    check.setCheckState(model.state() == CheckState::Checked  ? Qt::Checked
                        : model.state() == CheckState::Grayed ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
}

// A toggle has two states, read through the control's own isChecked(), so no particular model
// class is needed and the widget's tristate setting is not touched.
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
    // Writes this button's state only. A sibling that the model has unchecked shows it when it is
    // synced itself.
    radio.setChecked(c.isChecked());
}

}  // namespace

// Each entry pairs a maker with the sync function that casts to the widget it made. The casts are
// static and unchecked, so a maker and its sync must be changed together.
const WidgetKind kButton{makePush, syncPush, connectClick, nullptr};
const WidgetKind kToolButton{makeTool, syncTool, connectClick, nullptr};
const WidgetKind kCheckBox{makeCheck, syncCheck, connectClick, nullptr};
const WidgetKind kToggleSwitch{makeCheck, syncToggle, connectClick, nullptr};
const WidgetKind kRadioButton{makeRadio, syncRadio, connectClick, nullptr};

}  // namespace ui::qt::widgets
