#pragma once
// Components: the owner tree, names and class identity.
//
// Error rule of the ui layer: operations throw (ui::Error, or the errors of the layers below);
// the application's dispatcher catches what leaves a user-triggered event, and ui::Abort is
// swallowed there without a trace (see Error.h and Application.h).
//
// The owner tree decides lifetime and findComponent. A component made with `owner.create<T>()`
// belongs to its owner and is destroyed with it, in creation order (first created, first
// destroyed). A component without owner lives in an `Owned<T>`. The parent tree (Control.h)
// decides layout and focus and is kept apart from ownership.
//
// Before a component is deleted, its beforeDestruction() hook runs while the whole object is
// still alive: forms fire their destroy event there and components free what they own. Always
// delete through Owned<T> (the Free deleter) or the owner, never with plain `delete`.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/ClassInfo.h"
#include "platform/ui/Error.h"

namespace ui {

class Component;

// Deleter of the owner tree: runs beforeDestruction(), then deletes.
struct Free {
    void operator()(Component* c) const;
};

template <class T>
using Owned = std::unique_ptr<T, Free>;

class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The kind's class identity (class name, is-a chain, optional properties).
    virtual const ClassInfo& classInfo() const;
    std::string_view className() const { return classInfo().name; }
    // Exact class name, case-insensitive ("TSpeedButton" is not "TToolButton").
    bool isClass(std::string_view name) const { return classInfo().is(name); }
    bool inheritsFrom(std::string_view name) const { return classInfo().inheritsFrom(name); }
    bool hasProperty(Property p) const { return classInfo().hasProperty(p); }

    // The component's name; empty is allowed. REQUIRES for a non-empty name: an identifier
    // (letter or '_' first, then letters, digits, '_') not used by another component of the same
    // owner (case-insensitive); otherwise throws ui::Error.
    const std::string& name() const { return name_; }
    void setName(std::string name);

    // The owner, or nullptr for a free-standing component.
    Component* owner() const { return owner_; }

    // Makes a component owned by this one, sets its name and returns it. The new component lives
    // until this one is destroyed or destroyComponent() is called on it.
    template <class T, class... A>
    T& create(std::string name, A&&... args) {
        Owned<T> made(new T(std::forward<A>(args)...));
        T& result = *made;
        adopt(Owned<Component>(made.release()), std::move(name));
        return result;
    }

    // Takes over a component made elsewhere (for example a form made with makeForm).
    // REQUIRES: `c` has no owner. Returns the adopted component.
    Component& insertComponent(Owned<Component> c);

    // Components owned by this one, in creation order.
    std::size_t componentCount() const { return owned_.size(); }
    Component& component(std::size_t index) const { return *owned_.at(index); }

    // The directly owned component with this name (case-insensitive), or nullptr. Empty names
    // never match.
    Component* findComponent(std::string_view name) const;
    // findComponent with a type check; nullptr when missing or of another C++ type.
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(findComponent(name));
    }
    // Like find(), but throws ui::Error naming the component when it is missing or of another type.
    template <class T>
    T& get(std::string_view name) const {
        if (T* c = find<T>(name)) return *c;
        throw Error("Component not found: " + std::string(name));
    }

    // Destroys an owned component now. REQUIRES: `c` is owned by this component.
    void destroyComponent(Component& c);
    // Removes an owned component from this owner and hands it to the caller.
    // REQUIRES: `c` is owned by this component.
    Owned<Component> removeComponent(Component& c);
    // Destroys every owned component, in creation order.
    void destroyComponents();

    // Asks to be told (notification()) when `other` is destroyed, and tells `other` when this one
    // is. Use it for every plain pointer to a component that is not your owner or owned by you.
    void freeNotification(Component& other);
    void removeFreeNotification(Component& other);

    // Free integer for the application's use.
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

  protected:
    // Runs while the whole object is alive, just before deletion. Overrides call the base last.
    virtual void beforeDestruction();
    // `removed` is being destroyed: drop every pointer to it. Do not call into `removed`.
    virtual void notification(Component& removed);

  private:
    friend struct Free;
    void adopt(Owned<Component> c, std::string name);
    void checkName(const std::string& name, const Component* except) const;

    std::string name_;
    Component* owner_ = nullptr;
    std::vector<Owned<Component>> owned_;
    std::vector<Component*> notified_;  // both directions of freeNotification
    int tag_ = 0;
    bool destroying_ = false;
};

}  // namespace ui

namespace ui {

// A kind that behaves as `Base` under another class name: the grid pack's check box is a check
// box to C++ and "TcxCheckBox" (not a "TCheckBox") to the rules that read class names.
template <class Base, const ClassInfo& Info>
class Kind : public Base {
  public:
    using Base::Base;
    const ClassInfo& classInfo() const override { return Info; }
};

}  // namespace ui
