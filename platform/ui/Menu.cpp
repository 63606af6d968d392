/*
 * Links items and menus by plain pointers in both directions, without owning either. A top-level
 * item has menu_ set and a nested one has parentItem_ set, never both, which add() enforces by
 * refusing an item that has either. The destructors clear the links on the other side, so items
 * and menus may be destroyed in any order.
 */
#include "platform/ui/Menu.h"

#include <algorithm>

#include "platform/ui/Kinds.h"

namespace ui {

MenuItem::~MenuItem() {
    // Sub-items outlive this item as unattached ones; without the reset, their menu() would climb
    // through a dead parent.
    for (MenuItem* child : items_) child->parentItem_ = nullptr;
    detach();
}

const ClassInfo& MenuItem::classInfo() const {
    return kinds::TMenuItem;
}

void MenuItem::detach() {
    if (parentItem_ != nullptr) {
        auto& list = parentItem_->items_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (menu_ != nullptr) {
        auto& list = menu_->items_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parentItem_ = nullptr;
    menu_ = nullptr;
}

void MenuItem::add(MenuItem& child) {
    if (child.parentItem_ != nullptr || child.menu_ != nullptr)
        throw Error("Menu item " + child.name() + " is already in a menu");
    child.parentItem_ = this;
    items_.push_back(&child);
}

Menu* MenuItem::menu() const {
    // Only the topmost item stores the menu, so a nested item climbs to it first; an unattached
    // tree gives nullptr.
    const MenuItem* top = this;
    while (top->parentItem_ != nullptr) top = top->parentItem_;
    return top->menu_;
}

void MenuItem::click() {
    if (enabled_) onClick(this);
}

MenuItem* MenuItem::findShortCut(ShortCut sc) {
    if (!shortCut_.isNone() && shortCut_ == sc) return this;
    for (MenuItem* child : items_) {
        if (MenuItem* found = child->findShortCut(sc)) return found;
    }
    return nullptr;
}

Menu::~Menu() {
    for (MenuItem* item : items_) item->menu_ = nullptr;
}

const ClassInfo& Menu::classInfo() const {
    return kinds::TMenu;
}

void Menu::add(MenuItem& item) {
    if (item.parentItem_ != nullptr || item.menu_ != nullptr)
        throw Error("Menu item " + item.name() + " is already in a menu");
    item.menu_ = this;
    items_.push_back(&item);
}

MenuItem* Menu::findShortCut(ShortCut sc) const {
    // Items without a shortcut hold the none value, so an empty key must not start a search.
    if (sc.isNone()) return nullptr;
    for (MenuItem* item : items_) {
        if (MenuItem* found = item->findShortCut(sc)) return found;
    }
    return nullptr;
}

bool Menu::isShortCut(ShortCut sc) const {
    MenuItem* item = findShortCut(sc);
    if (item == nullptr) return false;
    item->click();
    return true;
}

const ClassInfo& PopupMenu::classInfo() const {
    return kinds::TPopupMenu;
}
const ClassInfo& MainMenu::classInfo() const {
    return kinds::TMainMenu;
}

}  // namespace ui
