#pragma once
// Menus: pop-up and main menus with items that carry captions and shortcuts.
//
// Items are components of the form (so findComponent finds "Sair1") placed in a menu or under
// another item. A form routes a key through the menus before the key events (Keys.h, KeyRoute):
// the first item, depth first, whose shortcut matches takes the key; it runs its click only when
// enabled, but a disabled item still takes the key, as on the platform.

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keys.h"

namespace ui {

class Menu;

class MenuItem : public Component {
  public:
    MenuItem() = default;
    ~MenuItem() override;
    const ClassInfo& classInfo() const override;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { caption_ = std::move(c); }
    const std::string& hint() const { return hint_; }
    void setHint(std::string h) { hint_ = std::move(h); }
    ShortCut shortCut() const { return shortCut_; }
    void setShortCut(ShortCut s) { shortCut_ = s; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool isChecked() const { return checked_; }
    void setChecked(bool c) { checked_ = c; }

    // Adds `child` as the last sub-item. REQUIRES: `child` is in no menu yet.
    void add(MenuItem& child);
    const std::vector<MenuItem*>& items() const { return items_; }
    // The menu the item sits in (through its parent items), or nullptr.
    Menu* menu() const;
    MenuItem* parentItem() const { return parentItem_; }

    // Runs onClick when enabled; a disabled item does nothing.
    void click();

    // Depth-first search of this item and its sub-items for `sc`; nullptr when none.
    MenuItem* findShortCut(ShortCut sc);

    NotifyEvent onClick;

  private:
    friend class Menu;
    void detach();

    std::string caption_;
    std::string hint_;
    ShortCut shortCut_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    std::vector<MenuItem*> items_;
    MenuItem* parentItem_ = nullptr;
    Menu* menu_ = nullptr;
};

class Menu : public Component {
  public:
    Menu() = default;
    ~Menu() override;
    const ClassInfo& classInfo() const override;

    // Adds `item` as the last top-level item. REQUIRES: `item` is in no menu yet.
    void add(MenuItem& item);
    const std::vector<MenuItem*>& items() const { return items_; }
    // The first item, depth first, whose shortcut is `sc`; nullptr when none.
    MenuItem* findShortCut(ShortCut sc) const;
    // Finds the item for `sc` and clicks it when enabled. Returns true when an item took the key
    // (enabled or not).
    bool isShortCut(ShortCut sc) const;

  private:
    friend class MenuItem;
    std::vector<MenuItem*> items_;
};

class PopupMenu : public Menu {
  public:
    const ClassInfo& classInfo() const override;
    // Fired before the menu shows (Control::popup by the scripted user).
    NotifyEvent onPopup;
};

class MainMenu : public Menu {
  public:
    const ClassInfo& classInfo() const override;
};

}  // namespace ui
