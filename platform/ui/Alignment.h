#pragma once
// How the children of a control follow its size, as the platform's forms do when their window
// is resized: aligned children take their edges of the parent's room (top, bottom, left, right,
// each side by its position, client last) and placed children keep the distances their anchors
// name. Both count in the parent's client area (a form's leaves out its menu bar). The window's
// renderer stacks aligned children in the same order.

#include <unordered_map>
#include <vector>

namespace ui {

class Control;

// The visible aligned children of `parent` in the order they take their edges: top, bottom,
// left, right, each side by its position (nearest the edge first) and then creation order;
// client-aligned children last, in the room left.
std::vector<Control*> alignedInOrder(const Control& parent);

struct ControlSize {
    int width = 0;
    int height = 0;
};
using ControlSizes = std::unordered_map<const Control*, ControlSize>;

// The client sizes of `root` and of every control under it.
ControlSizes sizesUnder(const Control& root);

// After sizes changed (a form took its window's new size, its resize handlers moved panels):
// every control under `root` whose client size differs from `before` moves its anchored
// children by how much it grew and realigns its aligned ones, from the top of the tree down. A size
// of 0 is the window's to choose: a parent that had none moves no anchored child, and a parent with
// an aligned child of no size along its side leaves its aligned children to the window.
void followSizes(Control& root, const ControlSizes& before);

// The client area of `parent` changed without a resize (a form took or lost its menu bar): its
// aligned children stack again in the new room and what is under them follows their sizes.
// Its anchored children stay: a design places them in the room its form has.
void restack(Control& parent);

}  // namespace ui
