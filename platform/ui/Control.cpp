/*
 * Keeps the parent tree and its tab lists, separate from ownership, and reports changes through
 * notifyChange. setParent moves a control between parents and keeps children_ and tabList_ in
 * step; the visibility and focus tests walk the same parent links. The active control is held by
 * the form, which is told through controlDestroying before a control leaves it.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Form.h"
#include "platform/ui/Kinds.h"
#include "platform/ui/Menu.h"

namespace ui {

Control::Control() = default;

Control::~Control() {
    notifyChange(*this, Change::Freed);
    // Owned controls go first, while this object is still a whole control.
    destroyComponents();
    // Needs parent_ still set, since the form is found by walking up from it.
    if (Form* f = parentForm(); f != nullptr && f != this) f->controlDestroying(*this);
    // Children left here belong to other owners, so they are detached, not deleted: a button owned
    // by the form outlives the panel it sits on.
    for (Control* child : children_) child->parent_ = nullptr;
    children_.clear();
    tabList_.clear();
    if (parent_ != nullptr) parent_->removeChild(this);
}

const ClassInfo& Control::classInfo() const {
    return kinds::TControl;
}

bool Control::isWindowed() const {
    return inheritsFrom("TWinControl");
}

void Control::removeChild(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), child), tabList_.end());
}

void Control::setParent(Control* parent) {
    if (parent == parent_) return;
    if (parent != nullptr) {
        if (!parent->isWindowed())
            throw Error("Control '" + parent->name() + "' (" + std::string(parent->className()) +
                        ") cannot be a parent");
        // Walks up from the new parent to refuse a cycle: if A holds B, A.setParent(&B) visits B,
        // then A, and throws. Nothing has been changed at that point.
        for (Control* p = parent; p != nullptr; p = p->parent_) {
            if (p == this) throw Error("A control cannot be its own parent");
        }
    }
    if (Form* f = parentForm(); f != nullptr && f != this) f->controlDestroying(*this);
    if (parent_ != nullptr) notifyChange(*this, Change::Freed);
    if (parent_ != nullptr) parent_->removeChild(this);
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        if (isWindowed()) parent_->tabList_.push_back(this);
        notifyChange(*this, Change::Added);
    }
}

Form* Control::parentForm() const {
    for (Control* p = parent_; p != nullptr; p = p->parent_) {
        if (auto* f = dynamic_cast<Form*>(p)) return f;
    }
    return nullptr;
}

void Control::setVisible(bool v) {
    visible_ = v;
    notifyChange(*this, Change::Property);
}

bool Control::isShowing() const {
    const Control* c = this;
    for (; c != nullptr; c = c->parent_) {
        if (!c->visible_) return false;
        if (dynamic_cast<const Form*>(c) != nullptr) return true;
    }
    return false;
}

void Control::setEnabled(bool e) {
    enabled_ = e;
    notifyChange(*this, Change::Property);
}

void Control::setText(const std::string& t) {
    // Equal text stops here, so textChanged() does not run and nothing is reported.
    if (t == text_) return;
    text_ = t;
    textChanged();
    notifyChange(*this, Change::Property);
}

void Control::textChanged() {}

void Control::setBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    placed_ = true;
    notifyChange(*this, Change::Property);
}

void Control::setReadOnly(bool r) {
    if (!hasProperty(Property::ReadOnly))
        throw Error(std::string(className()) + " has no ReadOnly property");
    readOnly_ = r;
    notifyChange(*this, Change::Property);
}

bool Control::isChecked() const {
    return false;
}

void Control::setChecked(bool) {
    throw Error(std::string(className()) + " has no Checked property");
}

int Control::tabOrder() const {
    if (parent_ == nullptr) return -1;
    auto& list = parent_->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Control::setTabOrder(int order) {
    if (parent_ == nullptr || !isWindowed()) return;
    auto& list = parent_->tabList_;
    // Removed first, so the position counts among the remaining siblings. From A, B, C, giving A
    // order 1 leaves B, C and then yields B, A, C. A negative order or one past the end puts it
    // last.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    std::size_t pos = order < 0
                          ? list.size()
                          : std::min<std::size_t>(static_cast<std::size_t>(order), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), this);
}

bool Control::canFocus() const {
    if (!isWindowed()) return false;
    const Form* form = parentForm();
    if (form == nullptr) return false;
    // The form's own visibility is not tested, only whether it is enabled, so a control can pass
    // before its form is shown.
    for (const Control* c = this; c != form && c != nullptr; c = c->parent_) {
        if (!c->visible_ || !c->enabled_) return false;
    }
    return form->isEnabled();
}

bool Control::isFocused() const {
    const Form* f = parentForm();
    return f != nullptr && f->activeControl() == this;
}

void Control::setFocus() {
    if (!canFocus()) throw Error("Cannot focus a disabled or invisible window");
    parentForm()->setActiveControl(this);
}

void Control::tabOrderList(std::vector<Control*>& out) const {
    // Each control comes before its descendants: a panel P holding E1 and E2, followed by button
    // B, gives P, E1, E2, B. Hidden and disabled controls are listed too, and `out` is appended
    // to, not cleared.
    for (Control* c : tabList_) {
        out.push_back(c);
        c->tabOrderList(out);
    }
}

void Control::setPopupMenu(PopupMenu* m) {
    if (popupMenu_ != nullptr) removeFreeNotification(*popupMenu_);
    popupMenu_ = m;
    if (m != nullptr) freeNotification(*m);
}

void Control::notification(Component& removed) {
    // Only the address is compared: this runs from the base destructor, when the derived parts of
    // `removed` are gone. Overrides have to call this version, or popupMenu_ would dangle.
    if (&removed == popupMenu_) popupMenu_ = nullptr;
}

void Control::click() {
    onClick(this);
}

void Control::dblClick() {
    onDblClick(this);
}

void Control::doEnter() {
    onEnter(this);
}

void Control::doExit() {
    onExit(this);
}

bool Control::wantsKey(Key, Shift) const {
    return false;
}

void Control::defaultKeyDown(Key&, Shift) {}

bool Control::defaultKeyPress(char32_t&) {
    return false;
}

}  // namespace ui
