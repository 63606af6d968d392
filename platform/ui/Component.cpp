/*
 * Implements the owner tree and the links that tell components of each other's destruction. A
 * component enters through adopt, which checks its name against its siblings, and leaves through
 * removeComponent or destroyComponents, which clear its owner first. Free runs the virtual hook on
 * the whole object; the destructor then empties the owned list and notifies linked components.
 */
#include "platform/ui/Component.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Kinds.h"

namespace ui {

void Free::operator()(Component* c) const {
    if (c == nullptr) return;
    if (!c->destroying_) {
        c->destroying_ = true;
        // Virtual calls made from the base destructor no longer reach derived overrides, so the
        // hook has to run before delete.
        c->beforeDestruction();
    }
    delete c;
}

Component::Component() = default;

Component::~Component() {
    // Owned components normally went in beforeDestruction(); this covers stack objects.
    destroyComponents();
    std::vector<Component*> notified;
    // Swapped out first so that a notification() override which unlinks itself cannot alter the
    // vector being walked.
    notified.swap(notified_);
    for (Component* other : notified) {
        auto& list = other->notified_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        other->notification(*this);
    }
}

const ClassInfo& Component::classInfo() const {
    return kinds::TComponent;
}

void Component::beforeDestruction() {
    destroyComponents();
}

void Component::notification(Component&) {}

namespace {

void checkIdentifier(const std::string& name) {
    if (name.empty()) return;
    bool valid = std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_';
    for (char ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') valid = false;
    }
    if (!valid) throw Error("\"" + name + "\" is not a valid component name");
}

}  // namespace

// `except` lets a component keep its own name or change only its case, such as Edit1 to EDIT1.
// Several siblings may be unnamed.
void Component::checkName(const std::string& name, const Component* except) const {
    checkIdentifier(name);
    if (name.empty()) return;
    for (const auto& c : owned_) {
        if (c.get() != except && sameName(c->name_, name))
            throw Error("A component named " + name + " already exists");
    }
}

void Component::setName(std::string name) {
    if (owner_ != nullptr) {
        owner_->checkName(name, this);
    } else {
        checkIdentifier(name);
    }
    name_ = std::move(name);
}

void Component::adopt(Owned<Component> c, std::string name) {
    // Checked before anything changes: on a clash this owner stays as it was, and the component,
    // held by the parameter, is freed during unwinding.
    checkName(name, nullptr);
    c->name_ = std::move(name);
    c->owner_ = this;
    owned_.push_back(std::move(c));
}

Component& Component::insertComponent(Owned<Component> c) {
    if (c == nullptr) throw Error("insertComponent: no component");
    if (c->owner_ != nullptr) throw Error("Component " + c->name_ + " already has an owner");
    std::string name = c->name_;
    Component& result = *c;
    adopt(std::move(c), std::move(name));
    return result;
}

Component* Component::findComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const auto& c : owned_) {
        if (sameName(c->name_, name)) return c.get();
    }
    return nullptr;
}

Owned<Component> Component::removeComponent(Component& c) {
    auto it =
        std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == owned_.end()) throw Error("Component " + c.name_ + " is not owned by " + name_);
    Owned<Component> out = std::move(*it);
    owned_.erase(it);
    out->owner_ = nullptr;
    return out;
}

void Component::destroyComponent(Component& c) {
    removeComponent(c).reset();
}

void Component::destroyComponents() {
    // Creation order. A component destroyed meanwhile (by another's destruction) has already left
    // the list, so take the front each time.
    while (!owned_.empty()) {
        // Taken off the list before it is freed, so lookups during its destruction no longer find
        // it. With A, B and C owned, if A's destruction destroys B, the next front is C.
        Owned<Component> first = std::move(owned_.front());
        owned_.erase(owned_.begin());
        first->owner_ = nullptr;
        first.reset();
    }
}

void Component::freeNotification(Component& other) {
    if (&other == this) return;
    // Links are made and removed on both sides together, so looking at one list is enough.
    if (std::find(notified_.begin(), notified_.end(), &other) == notified_.end()) {
        notified_.push_back(&other);
        other.notified_.push_back(this);
    }
}

void Component::removeFreeNotification(Component& other) {
    notified_.erase(std::remove(notified_.begin(), notified_.end(), &other), notified_.end());
    other.notified_.erase(std::remove(other.notified_.begin(), other.notified_.end(), this),
                          other.notified_.end());
}

}  // namespace ui
