/*
 * Translates the form model's fonts into Qt's and Qt's key events into the model's keys. The
 * functions keep no state: FormView calls toQFont when it syncs a control or its window, and
 * toKeyPress from its event filter for keys that reach the form's key route.
 */
#include "platform/ui/qt/Convert.h"

#include <QKeyEvent>

namespace ui::qt {

// A size of 8 gives 9 points; a size of zero or less gives 9 as well, since QFont does not accept
// a point size below 1.
QFont toQFont(const Font& font) {
    QFont f(toQt(font.name));
    // The model's sizes are points at the platform's 96 dpi; keep them readable here.
    f.setPointSize(font.size > 0 ? font.size + 1 : 9);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

KeyPress toKeyPress(const QKeyEvent& event) {
    KeyPress press;
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Modifiers are tested one by one and joined, so Ctrl+Shift+A arrives with both flags set.
    if (mods & Qt::ShiftModifier) press.shift = press.shift | Shift::Shift;
    if (mods & Qt::ControlModifier) press.shift = press.shift | Shift::Ctrl;
    if (mods & Qt::AltModifier) press.shift = press.shift | Shift::Alt;
    const int k = event.key();
    // The three ranges map by offset, so the model's letters, digits and function keys must be
    // consecutive, as Qt's are. Qt::Key_C is 2 past Key_A and becomes Key::A + 2.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        press.key = static_cast<Key>(static_cast<int>(Key::A) + (k - Qt::Key_A));
    else if (k >= Qt::Key_0 && k <= Qt::Key_9)
        press.key = static_cast<Key>(static_cast<int>(Key::D0) + (k - Qt::Key_0));
    else if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        press.key = static_cast<Key>(static_cast<int>(Key::F1) + (k - Qt::Key_F1));
    else {
        switch (k) {
            case Qt::Key_Backspace:
                press.key = Key::Back;
                break;
            case Qt::Key_Tab:
                press.key = Key::Tab;
                break;
            // Qt reports Shift+Tab as a key of its own. The model sees Tab with Shift, whether or
            // not the event carried the modifier.
            case Qt::Key_Backtab:
                press.key = Key::Tab, press.shift = press.shift | Shift::Shift;
                break;
            // Qt tells the main Return key from the keypad's Enter; the model does not.
            case Qt::Key_Return:
            case Qt::Key_Enter:
                press.key = Key::Enter;
                break;
            case Qt::Key_Escape:
                press.key = Key::Escape;
                break;
            case Qt::Key_Space:
                press.key = Key::Space;
                break;
            case Qt::Key_PageUp:
                press.key = Key::PageUp;
                break;
            case Qt::Key_PageDown:
                press.key = Key::PageDown;
                break;
            case Qt::Key_End:
                press.key = Key::End;
                break;
            case Qt::Key_Home:
                press.key = Key::Home;
                break;
            case Qt::Key_Left:
                press.key = Key::Left;
                break;
            case Qt::Key_Up:
                press.key = Key::Up;
                break;
            case Qt::Key_Right:
                press.key = Key::Right;
                break;
            case Qt::Key_Down:
                press.key = Key::Down;
                break;
            case Qt::Key_Insert:
                press.key = Key::Insert;
                break;
            case Qt::Key_Delete:
                press.key = Key::Delete;
                break;
            // The key stays Key::None, though the modifiers are filled in; FormView::filter then
            // leaves the event to Qt.
            default:
                break;
        }
    }
    return press;
}

}  // namespace ui::qt
