#pragma once
// Change notifications for a renderer: one observer per form, told what changed in its controls.
//
// The form model needs no observer; a desktop renderer installs one on each form it mirrors.
// The model calls notifyChange() from a few choke points (the control base's property setters,
// the parent tree, destruction, the grids' data links, the form's state). While no form in the
// process has an observer, notifyChange() (inline) returns at once, so headless runs pay one load
// and a compare per change.

namespace ui {

class Control;

enum class Change {
    Property,  // caption, text, visible, enabled, read-only, bounds, alignment, font, colour, hint,
               // checked, item, position, tab visibility, window state, border or opening place
    Added,     // the control was placed under a parent on the form
    Freed,     // the control is being destroyed or leaves the form (drop every pointer to it)
    Rows,      // a grid's rows were read again or regrouped (their number may differ)
    Cells,     // a grid's active row moved, or cells or marks changed in place (same rows)
    State,     // the form was shown, hidden or made modal
};

class FormObserver {
  public:
    virtual ~FormObserver() = default;
    // `control` is the form itself for Change::State. Must not throw.
    virtual void changed(Control& control, Change what) = 0;
};

namespace detail {
// Forms with an observer in this process.
extern int observedForms;
void deliverChange(Control& control, Change what);
}  // namespace detail

// Tells the observer of `control`'s form, if any, about a change.
inline void notifyChange(Control& control, Change what) {
    if (detail::observedForms != 0) detail::deliverChange(control, what);
}

}  // namespace ui
