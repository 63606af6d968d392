/*
 * Recomputes the bounds of child controls after the client area of their parent changed. The
 * caller takes a snapshot with sizesUnder, lets sizes change, then passes it to followSizes, which
 * compares each control with its old size and works from parent to child, since moving a child may
 * change the room of its own children. Aligned children cut their strips from a shrinking
 * rectangle in the order alignedInOrder gives; the others move by their anchors. restack does the
 * same for a room that changed without a resize.
 */
#include "platform/ui/Alignment.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Control.h"

namespace ui {

namespace {

struct Room {
    int left, top, right, bottom;  // right and bottom are past the room's last pixel
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Leaves a control that already has these bounds alone, so setBounds is called only for a real
// change.
void moveTo(Control& c, int left, int top, int width, int height) {
    if (c.left() != left || c.top() != top || c.width() != width || c.height() != height)
        c.setBounds(left, top, width, height);
}

// Every aligned child has its size along the side it takes, so the stack is known.
bool stackKnown(const std::vector<Control*>& aligned) {
    return std::all_of(aligned.begin(), aligned.end(), [](const Control* c) {
        switch (c->align()) {
            case Align::Top:
            case Align::Bottom:
                return c->height() > 0;
            case Align::Left:
            case Align::Right:
                return c->width() > 0;
            case Align::Client:
            case Align::None:
                break;
        }
        return true;
    });
}

// Places either the whole stack or nothing: one child without a size along its side would put
// those after it in the wrong place. In a room of 800 by 600, a top child 40 high leaves 560; a
// left child 100 wide then gets (0, 40, 100, 560), and a client child (100, 40, 700, 560).
void alignChildren(Control& parent) {
    if (parent.clientWidth() <= 0 || parent.clientHeight() <= 0) return;
    const std::vector<Control*> aligned = alignedInOrder(parent);
    if (!stackKnown(aligned)) return;
    Room room{0, 0, parent.clientWidth(), parent.clientHeight()};
    for (Control* c : aligned) {
        switch (c->align()) {
            case Align::Top:
                moveTo(*c, room.left, room.top, room.width(), c->height());
                room.top += c->height();
                break;
            case Align::Bottom:
                moveTo(*c, room.left, room.bottom - c->height(), room.width(), c->height());
                room.bottom -= c->height();
                break;
            case Align::Left:
                moveTo(*c, room.left, room.top, c->width(), room.height());
                room.left += c->width();
                break;
            case Align::Right:
                moveTo(*c, room.right - c->width(), room.top, c->width(), room.height());
                room.right -= c->width();
                break;
            case Align::Client:
                // Does not shrink the room, so several client children share the same rectangle.
                // The limit at 0 covers strips that together exceed the parent.
                moveTo(*c, room.left, room.top, std::max(0, room.width()),
                       std::max(0, room.height()));
                break;
            case Align::None:
                break;
        }
    }
}

// Where one side of an anchored control goes when its parent grew by `grown` along that side:
// anchored to both edges it stretches, to the far edge only it moves, to neither it keeps its
// place in proportion.
std::pair<int, int> anchoredSpan(int start, int length, int grown, bool nearEdge, bool farEdge) {
    if (nearEdge && farEdge) return {start, length > 0 ? std::max(0, length + grown) : length};
    if (farEdge) return {start + grown, length};
    if (!nearEdge) return {start + grown / 2, length};
    return {start, length};
}

void moveAnchored(Control& parent, ControlSize before) {
    // An old size of 0 was not a real measure, so the difference from it does not count as growth.
    const int grownWidth = before.width > 0 ? parent.clientWidth() - before.width : 0;
    const int grownHeight = before.height > 0 ? parent.clientHeight() - before.height : 0;
    if (grownWidth == 0 && grownHeight == 0) return;
    for (Control* c : parent.controls()) {
        if (c->align() != Align::None) continue;
        const Anchors& a = c->anchors();
        const auto [left, width] = anchoredSpan(c->left(), c->width(), grownWidth, a.left, a.right);
        const auto [top, height] =
            anchoredSpan(c->top(), c->height(), grownHeight, a.top, a.bottom);
        moveTo(*c, left, top, width, height);
    }
}

void collectSizes(const Control& c, ControlSizes& out) {
    out[&c] = {c.clientWidth(), c.clientHeight()};
    for (const Control* child : c.controls()) collectSizes(*child, out);
}

}  // namespace

// Sorts by side first, then by distance from that side. Bottom and right use the negated far edge
// so that the outermost child comes first: bottoms at 600 and 580 rank as -600 and -580. The
// stable sort keeps the order of controls() for equal positions and among client children.
std::vector<Control*> alignedInOrder(const Control& parent) {
    auto rank = [](const Control& c) {
        switch (c.align()) {
            case Align::Top:
                return std::pair(0, c.top());
            case Align::Bottom:
                return std::pair(1, -(c.top() + c.height()));
            case Align::Left:
                return std::pair(2, c.left());
            case Align::Right:
                return std::pair(3, -(c.left() + c.width()));
            case Align::Client:
            case Align::None:
                break;
        }
        return std::pair(4, 0);
    };
    std::vector<Control*> aligned;
    for (Control* child : parent.controls()) {
        if (child->isVisible() && child->align() != Align::None) aligned.push_back(child);
    }
    std::stable_sort(aligned.begin(), aligned.end(),
                     [&rank](const Control* a, const Control* b) { return rank(*a) < rank(*b); });
    return aligned;
}

ControlSizes sizesUnder(const Control& root) {
    ControlSizes sizes;
    collectSizes(root, sizes);
    return sizes;
}

void followSizes(Control& root, const ControlSizes& before) {
    // A control absent from the snapshot, such as one created since, is not adjusted itself.
    if (auto it = before.find(&root);
        it != before.end() &&
        (it->second.width != root.clientWidth() || it->second.height != root.clientHeight())) {
        moveAnchored(root, it->second);
        alignChildren(root);
    }
    // Goes on below an unchanged control too, because something deeper may have changed size by
    // itself.
    for (Control* child : root.controls()) followSizes(*child, before);
}

void restack(Control& parent) {
    // Must be taken before alignChildren, or the children's new sizes would be compared with
    // themselves.
    const ControlSizes before = sizesUnder(parent);
    alignChildren(parent);
    for (Control* child : parent.controls()) followSizes(*child, before);
}

}  // namespace ui
