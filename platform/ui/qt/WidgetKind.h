#pragma once
// How the desktop shows each kind of control. The renderer reads the control-kind table
// (platform/ui/Kinds.h): a control takes the entry of the nearest kind in its chain that has one,
// so a kind that system code declares under a platform kind ("TNumEdit" under "TCustomEdit")
// shows as that kind does. The entries live in one file per family of controls (Widgets.h).

#include <QWidget>

#include "platform/ui/ClassInfo.h"
#include "platform/ui/Control.h"

namespace ui::qt {

class FormView;

struct WidgetKind {
    // Makes the control's widget under `parent`.
    QWidget* (*make)(Control& control, QWidget* parent, FormView& view);
    // Brings the widget in line with the model; what every control shares (visibility, enabled
    // state, font, hint) is already done. nullptr when the kind shows nothing more.
    void (*sync)(Control& control, QWidget& widget, FormView& view);
    // Wires the user's input on the widget back to the model; nullptr when the kind takes none.
    void (*connect)(Control& control, QWidget& widget, FormView& view);
    // The height the kind needs when the model leaves it at 0; nullptr: the widget's own.
    int (*height)(Control& control);
};

// The entry of the nearest kind in `info`'s chain that the desktop has one for; a windowed kind
// without one shows as a frame, any other as a label.
const WidgetKind& widgetKind(const ClassInfo& info);

// The model of a control as the C++ class its kind stands for. A control whose class disagrees
// with its kind is a fault of its declaration: the cast throws std::bad_cast.
template <class T>
T& modelAs(Control& control) {
    return dynamic_cast<T&>(control);
}

}  // namespace ui::qt
