/*
 * Walks a form's window twice and gathers a line of text for each thing that does not fit. The
 * first walk follows the form's tree of controls and compares widget rectangles, with the parent
 * and between siblings. The second goes through Qt's own widget tree and measures captions and
 * cell texts in the font of the widget or cell. Both add to one list in the checker, so placement
 * faults come before text faults.
 */
#include "tests/support/qt/GeometryCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace ui::qt::testing {

namespace {

// The room a push or tool button's frame takes around its caption.
constexpr int kButtonFrame = 6;
// The room a cell's or a column caption's padding takes.
constexpr int kCellPadding = 6;

// An accelerator mark takes no room; "&&" shows one ampersand.
QString plain(QString text) {
    // Doubled marks are parked as \x01 before the single ones go, or both would be lost: "Save &&
    // &Close" becomes "Save & Close".
    return text.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// Builds a dotted path from the window down. Parents without an object name are skipped, and the
// climb ends at a named window so that the window's own parent stays out of the path.
std::string where(const QWidget& w) {
    std::string path = w.objectName().toStdString();
    for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            path = p->objectName().toStdString() + "." + path;
            if (p->isWindow()) break;
        }
    }
    return path;
}

std::string rect(const QRect& r) {
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

bool decoration(const Control& c) {
    return c.inheritsFrom("TBevel") || c.inheritsFrom("TShape") || c.inheritsFrom("TImage");
}

bool allowed(const GeometryRules& rules, const Control& c) {
    return std::find(rules.mayOverlap.begin(), rules.mayOverlap.end(), c.name()) !=
           rules.mayOverlap.end();
}

class Checker {
  public:
    Checker(const FormView& view, const GeometryRules& rules) : view_(view), rules_(rules) {}

    // Hidden controls are left out together with all they hold, because the recursion comes after
    // the visibility test. The form itself is not tested, just what lies on it.
    void placement(const Control& parent) {
        std::vector<std::pair<const Control*, QWidget*>> shown;
        for (Control* child : parent.controls()) {
            QWidget* w = view_.widgetOf(*child);
            // Visibility is asked relative to the window, so a window that is not on screen can
            // still be checked.
            if (w == nullptr || !w->isVisibleTo(view_.window())) continue;
            shown.emplace_back(child, w);
            if (QWidget* p = w->parentWidget(); p != nullptr && !p->rect().contains(w->geometry()))
                fault(where(*w) + " " + rect(w->geometry()) + " lies outside its parent " +
                      rect(p->rect()));
            placement(*child);
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 takes each pair once: three siblings give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < shown.size(); ++j) overlap(shown[i], shown[j]);
        }
    }

    void texts(QWidget& root) {
        // This also finds parts that Qt builds inside a control, which buttonText has to tell from
        // the form's own buttons.
        for (QWidget* w : root.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(view_.window())) continue;
            if (auto* label = qobject_cast<QLabel*>(w))
                labelText(*label);
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                groupTitle(*group);
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                buttonText(*button);
            else if (auto* table = qobject_cast<QTableView*>(w))
                cellTexts(*table);
        }
    }

    std::vector<std::string> faults;

  private:
    void fault(std::string text) { faults.push_back(std::move(text)); }

    void overlap(const std::pair<const Control*, QWidget*>& a,
                 const std::pair<const Control*, QWidget*>& b) {
        if (a.second->parentWidget() != b.second->parentWidget()) return;  // tab pages
        if (decoration(*a.first) || decoration(*b.first)) return;
        if (allowed(rules_, *a.first) || allowed(rules_, *b.first)) return;
        // Both rectangles are in the same parent's coordinates here. Edges that touch do not
        // count: x 0 with width 10 ends at pixel 9, so a neighbour at x 10 leaves an empty
        // intersection.
        const QRect common = a.second->geometry().intersected(b.second->geometry());
        if (common.isEmpty()) return;
        fault(where(*a.second) + " " + rect(a.second->geometry()) + " overlaps " +
              where(*b.second) + " " + rect(b.second->geometry()));
    }

    void tooNarrow(const QWidget& w, const QString& text, int needed, int room) {
        fault(where(w) + ": \"" + text.toStdString() + "\" needs " + std::to_string(needed) +
              " pixels, has " + std::to_string(room));
    }

    void labelText(const QLabel& label) {
        // Wrapped and rich text are passed over, since the width of the raw string on one line
        // says nothing about the room they take.
        if (label.wordWrap() || label.text().isEmpty()) return;
        if (Qt::mightBeRichText(label.text())) return;
        const QString text = plain(label.text());
        const QFontMetrics fm(label.font());
        const QRect room = label.contentsRect();
        const int needed = fm.horizontalAdvance(text);
        if (needed > room.width()) tooNarrow(label, text, needed, room.width());
        // Two pixels of height are forgiven: a font 17 pixels high passes in a room of 15 and is a
        // fault in one of 14.
        if (fm.height() > room.height() + 2)
            fault(where(label) + ": \"" + text.toStdString() + "\" is " +
                  std::to_string(fm.height()) + " pixels high, has " +
                  std::to_string(room.height()));
    }

    void groupTitle(const QGroupBox& group) {
        const QString text = plain(group.title());
        if (text.isEmpty()) return;
        // The frame counts on both sides here, so a title 50 pixels wide needs 50 + 2 * 6 = 62.
        const int needed = QFontMetrics(group.font()).horizontalAdvance(text) + 2 * kButtonFrame;
        if (needed > group.width()) tooNarrow(group, text, needed, group.width());
    }

    void buttonText(const QAbstractButton& button) {
        const QString text = plain(button.text());
        const bool mark = qobject_cast<const QCheckBox*>(&button) != nullptr ||
                          qobject_cast<const QRadioButton*>(&button) != nullptr;
        if (text.isEmpty()) {
            // A check box or radio button shows its mark; another button needs a picture.
            if (!mark && button.icon().isNull() && mirrorsAControl(button))
                fault(where(button) + " shows neither a caption nor a glyph");
            return;
        }
        int needed = 0;
        // The size hint includes the mark and the gap beside it. For other buttons the parts are
        // added up: a 40 pixel caption with a 16 pixel icon needs 40 + 6 + 16 = 62.
        if (mark)
            needed = button.sizeHint().width();
        else
            needed = QFontMetrics(button.font()).horizontalAdvance(text) + kButtonFrame +
                     (button.icon().isNull() ? 0 : button.iconSize().width());
        if (needed > button.width()) tooNarrow(button, text, needed, button.width());
    }

    void cellTexts(const QTableView& table) {
        const QAbstractItemModel* model = table.model();
        if (model == nullptr) return;
        const QFontMetrics header(table.horizontalHeader()->font());
        // Asked of the table: the form's window need not be on screen for its captions to count.
        const bool captionsShow = table.horizontalHeader()->isVisibleTo(&table);
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table.isColumnHidden(column)) continue;
            const int room = table.columnWidth(column);
            const QString caption = model->headerData(column, Qt::Horizontal).toString();
            if (captionsShow && header.horizontalAdvance(caption) + kCellPadding > room)
                tooNarrow(table, caption, header.horizontalAdvance(caption) + kCellPadding, room);
            // The caption has been measured by now, so the exemption covers just the column's
            // cells.
            if (designedForItsFont(caption)) continue;
            const int rows = std::min(model->rowCount(), rules_.rowsMeasured);
            for (int row = 0; row < rows; ++row) {
                if (table.columnSpan(row, column) > 1) continue;  // a group row's caption
                const QModelIndex index = model->index(row, column);
                const QString text = index.data(Qt::DisplayRole).toString();
                // A model may give a cell its own font, say a bold one, which can be wider than
                // the table's.
                const QVariant font = index.data(Qt::FontRole);
                const QFontMetrics fm(font.isValid() ? font.value<QFont>() : table.font());
                const int needed = fm.horizontalAdvance(text) + kCellPadding;
                if (needed > room) tooNarrow(table, text, needed, room);
            }
        }
    }

    bool designedForItsFont(const QString& caption) const {
        const auto& columns = rules_.designedForItsFont;
        return std::find(columns.begin(), columns.end(), caption.toStdString()) != columns.end();
    }

    // The widget of a control of the form (not a part Qt builds inside one, such as a table's
    // corner button).
    bool mirrorsAControl(const QWidget& w) const {
        // The way from widget to control and back must end at the same widget, so a part inside a
        // control fails even if controlOf finds the control around it.
        const Control* c = view_.controlOf(const_cast<QWidget*>(&w));
        return c != nullptr && view_.widgetOf(*c) == &w;
    }

    const FormView& view_;
    const GeometryRules& rules_;
};

}  // namespace

std::vector<std::string> geometryFaults(const FormView& view, const GeometryRules& rules) {
    Form* form = view.form();
    // Reported as a fault, because an empty list would read as a window without faults.
    if (form == nullptr || view.window() == nullptr) return {"the form is gone"};
    Checker checker(view, rules);
    checker.placement(*form);
    checker.texts(*view.window());
    return checker.faults;
}

}  // namespace ui::qt::testing
