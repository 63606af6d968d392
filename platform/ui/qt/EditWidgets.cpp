// Edits: line edits (with the spin edit's arrows and the date edit's calendar), memos, rich edits
// and the lookup box, which shows the text it looked up.

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/data/FormatSettings.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Progress.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt::widgets {

namespace {

// The day the model's dates count from.
const QDate kDayZero(1899, 12, 30);

QWidget* makeLine(Control&, QWidget* parent, FormView&) {
    return new QLineEdit(parent);
}

// Shared by the edits and the lookup box. The lookup box passes no Edit, so it takes the control's
// plain text and leaves border, password mode and selection alone.
void syncLine(Control& c, QLineEdit& line, Edit* edit) {
    const QString text = toQt(edit != nullptr ? edit->displayText() : c.text());
    // setText moves the cursor and drops the selection and undo history, so an unchanged text is
    // left as it is.
    if (line.text() != text) line.setText(text);
    line.setReadOnly(c.isReadOnly());
    if (edit != nullptr) {
        line.setFrame(edit->hasBorder());
        line.setEchoMode(edit->passwordChar() != 0 ? QLineEdit::Password : QLineEdit::Normal);
        // Placing the cursor also clears any old selection, which is why a selection length of 0
        // needs no further call. A real selection must be set after it.
        line.setCursorPosition(edit->selStart());
        if (edit->selLength() > 0) line.setSelection(edit->selStart(), edit->selLength());
    }
}

void syncEdit(Control& c, QWidget& w, FormView&) {
    syncLine(c, static_cast<QLineEdit&>(w), &modelAs<Edit>(c));
}

void syncLookup(Control& c, QWidget& w, FormView&) {
    syncLine(c, static_cast<QLineEdit&>(w), nullptr);
}

// A value the user chose with an edit's buttons, typed over the whole text through the key
// route: the edit takes or refuses it as typing.
void pickInto(FormView& view, Edit& edit, const std::function<std::string()>& value) {
    // Setting up the widgets must not count as a choice by the user.
    if (view.syncing()) return;
    // The value function is held by reference, so the action has to run before act() returns.
    view.act(&edit, [&view, &edit, &value] {
        if (!edit.canFocus()) return;
        Form& form = *view.form();
        // typeChar goes to the form and not to this edit, so the edit must be the active control
        // before the first character is sent.
        if (!edit.isFocused()) form.setActiveControl(&edit);
        edit.selectAll();
        // Split into UTF-32, so a character that takes two UTF-16 units is still typed as one.
        for (char32_t ch : toQt(value()).toStdU32String()) form.typeChar(ch);
    });
}

// The spin arrows: one up or down, within the edit's bounds.
void connectSpinArrows(Control& c, QWidget& w, FormView& view) {
    auto& spin = modelAs<SpinEdit>(c);
    auto& line = static_cast<QLineEdit&>(w);
    for (const int step : {1, -1}) {
        QAction* arrow = line.addAction(
            line.style()->standardIcon(step > 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown),
            QLineEdit::TrailingPosition);
        arrow->setObjectName(step > 0 ? "up" : "down");
        // The line is the context object, so the connection ends with the widget.
        QObject::connect(arrow, &QAction::triggered, &line, [&view, &spin, step] {
            pickInto(view, spin, [&spin, step] {
                // The value is read when the arrow is clicked, after the edit has got the focus.
                const int v = spin.value() + step;
                // Both bounds at 0 mean no bounds. With bounds 1 and 10, a step up from 10 stays
                // at 10; with 0 and 0 it gives 11.
                const bool bounded = spin.minValue() != 0 || spin.maxValue() != 0;
                return std::to_string(bounded ? std::clamp(v, spin.minValue(), spin.maxValue())
                                              : v);
            });
        });
    }
}

// The calendar pops up below the edit on the edit's date; a date picked there is written as the
// user would type it.
void openCalendar(FormView& view, Edit& edit, QLineEdit& line) {
    auto* calendar = new QCalendarWidget(&line);
    calendar->setObjectName("calendar");
    calendar->setWindowFlags(Qt::Popup);
    // A new calendar is made for each opening, and closing it by a pick or a click elsewhere
    // deletes it.
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    data::DateTime shown;
    // If the text is no date, the calendar keeps its default selection, today. Otherwise the day
    // number is counted from kDayZero: 2 is 1 January 1900. The cast drops any time of day.
    if (data::textToDateTime(edit.text(), shown))
        calendar->setSelectedDate(kDayZero.addDays(static_cast<qint64>(shown.days)));
    QObject::connect(
        calendar, &QCalendarWidget::clicked, calendar, [&view, &edit, calendar](QDate picked) {
            // Closing only schedules the deletion, so this handler can finish while the calendar
            // still exists.
            calendar->close();
            const data::DateTime date{static_cast<double>(kDayZero.daysTo(picked))};
            // The date is written in the short date format in force at the time of the pick.
            pickInto(view, edit, [date] {
                return data::formatDateTime(data::formatSettings().shortDateFormat, date);
            });
        });
    // A popup is a window of its own and is placed in screen coordinates, hence the mapping of the
    // line's lower left corner.
    calendar->move(line.mapToGlobal(QPoint(0, line.height())));
    calendar->show();
}

void connectCalendar(Control& c, QWidget& w, FormView& view) {
    auto& edit = modelAs<Edit>(c);
    auto& line = static_cast<QLineEdit&>(w);
    QAction* drop = line.addAction(line.style()->standardIcon(QStyle::SP_ArrowDown),
                                   QLineEdit::TrailingPosition);
    drop->setObjectName("calendar");
    QObject::connect(drop, &QAction::triggered, &line,
                     [&view, &edit, &line] { openCalendar(view, edit, line); });
}

QWidget* makeMemo(Control&, QWidget* parent, FormView&) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setUndoRedoEnabled(false);
    return memo;
}

void syncMemo(Control& c, QWidget& w, FormView&) {
    auto& memo = static_cast<QPlainTextEdit&>(w);
    const QString text = toQt(c.text());
    // setPlainText resets the cursor and the scroll position, so it is called only for a text that
    // differs.
    if (memo.toPlainText() != text) memo.setPlainText(text);
    memo.setReadOnly(c.isReadOnly());
    memo.setFrameShape(modelAs<Edit>(c).hasBorder() ? QFrame::StyledPanel : QFrame::NoFrame);
    QPalette palette = memo.palette();
    // Base is the palette role that text widgets paint behind their text.
    palette.setColor(QPalette::Base, toQColor(c.color()));
    memo.setPalette(palette);
}

QWidget* makeRich(Control&, QWidget* parent, FormView&) {
    auto* rich = new QTextEdit(parent);
    rich->setReadOnly(true);
    return rich;
}

QString richHtml(const RichLine& line) {
    // Escaping comes before the tags are added, so markup characters in the text show as typed: a
    // bold "a<b" becomes "<b>a&lt;b</b>".
    QString text = toQt(line.text).toHtmlEscaped();
    if (line.style == TextStyle::Bold)
        text = "<b>" + text + "</b>";
    else if (line.style == TextStyle::Italic)
        text = "<i>" + text + "</i>";
    else if (line.style == TextStyle::Underline)
        text = "<u>" + text + "</u>";
    return "<div style=\"color:" + toQColor(line.color).name() + "\">" + text + "</div>";
}

// The whole document is rebuilt from the model's lines on each sync, one block per line.
void syncRich(Control& c, QWidget& w, FormView&) {
    QString html;
    for (const RichLine& line : modelAs<RichEdit>(c).richLines()) html += richHtml(line);
    static_cast<QTextEdit&>(w).setHtml(html);
}

}  // namespace

const WidgetKind kEdit{makeLine, syncEdit, nullptr, nullptr};
// The spin and date edits are plain line edits whose connect step adds the buttons.
const WidgetKind kSpinEdit{makeLine, syncEdit, connectSpinArrows, nullptr};
const WidgetKind kDateEdit{makeLine, syncEdit, connectCalendar, nullptr};
const WidgetKind kMemo{makeMemo, syncMemo, nullptr, nullptr};
const WidgetKind kRichEdit{makeRich, syncRich, nullptr, nullptr};
const WidgetKind kLookupEdit{makeLine, syncLookup, nullptr, nullptr};

}  // namespace ui::qt::widgets
