#pragma once
// Change notifications for a renderer: one observer per form, told what changed in its controls.
//
// The form model needs no observer; a desktop renderer installs one on each form it mirrors.
// The model calls notifyChange() from a few choke points (the control base's property setters,
// the parent tree, destruction, the grids' data links, the form's state). While no form in the
// process has an observer, notifyChange() returns at once, so headless runs pay one load and a
// compare per change.

namespace ui {

class Control;

enum class Change {
  Property,  // caption, text, visible, enabled, read-only, bounds, checked, item or position
  Added,     // the control was placed under a parent on the form
  Freed,     // the control is being destroyed or leaves the form (drop every pointer to it)
  Rows,      // a grid's dataset scrolled, changed or was read again
  State,     // the form was shown, hidden or made modal
};

class FormObserver {
 public:
  virtual ~FormObserver() = default;
  // `control` is the form itself for Change::State. Must not throw.
  virtual void changed(Control& control, Change what) = 0;
};

// Tells the observer of `control`'s form, if any, about a change.
void notifyChange(Control& control, Change what);

}  // namespace ui
