#pragma once
// Conversions between the form model's values and Qt's.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Keys.h"

class QKeyEvent;

namespace ui::qt {

inline QString toQt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

// The model stores colours as 0x00BBGGRR.
inline QColor toQColor(Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QFont toQFont(const Font& font);

// The platform's spelling of a caption's accelerator ("&Altera") is Qt's as well.
inline QString caption(const Control& c) {
    return toQt(c.caption());
}

inline Qt::WindowStates toQt(WindowState state) {
    return state == WindowState::Maximized   ? Qt::WindowMaximized
           : state == WindowState::Minimized ? Qt::WindowMinimized
                                             : Qt::WindowNoState;
}
inline WindowState windowStateOf(Qt::WindowStates state) {
    return state & Qt::WindowMinimized   ? WindowState::Minimized
           : state & Qt::WindowMaximized ? WindowState::Maximized
                                         : WindowState::Normal;
}

// A key event in the model's terms: the key and its modifiers; Key::None for keys the model has
// no name for (those stay with Qt).
struct KeyPress {
    Key key = Key::None;
    Shift shift = Shift::None;
};
KeyPress toKeyPress(const QKeyEvent& event);

}  // namespace ui::qt
