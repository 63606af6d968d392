#pragma once
// Choice controls: combo boxes and radio groups.

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Kinds.h"

namespace ui {

enum class ComboStyle { DropDown, DropDownList };

// TComboBox. The item index and the text move together: choosing an item shows its text.
class ComboBox : public Control {
  public:
    ComboBox();
    const ClassInfo& classInfo() const override;

    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);
    void addItem(std::string item) { items_.push_back(std::move(item)); }
    // Removes the item at `index` (the selection follows). REQUIRES: a valid index.
    void deleteItem(int index);
    int indexOf(const std::string& item) const;

    // -1 for none. Setting it in code fires no event. REQUIRES: -1 <= index < item count,
    // otherwise throws ui::Error.
    int itemIndex() const { return itemIndex_; }
    void setItemIndex(int index);
    ComboStyle style() const { return style_; }
    void setStyle(ComboStyle s) { style_ = s; }

    // The user's choice of item `index`, as the platform reports it: the kind is asked first
    // (acceptChoice) and a refused choice changes nothing and fires nothing; otherwise the item
    // and the text change, choiceMade runs, onClick fires, then onSelect when set, else onChange.
    // Every user path to a choice (a click in the list, a typed letter, a scripted user) comes
    // here, so a kind that acts on the user's choice sees each one.
    // REQUIRES: -1 <= index < item count, otherwise throws ui::Error before asking the kind.
    void choose(int index);

    NotifyEvent onSelect;

    bool wantsKey(Key key, Shift shift) const override;
    bool defaultKeyPress(char32_t& ch) override;

  protected:
    void textChanged() override;
    // Hooks of the user's choice (never of setItemIndex in code). acceptChoice runs before
    // anything changes and refuses the choice by returning false; choiceMade runs once the item
    // and the text changed, before the events. The plain combo accepts every choice.
    virtual bool acceptChoice() { return true; }
    virtual void choiceMade() {}

  private:
    void checkIndex(int index) const;

    std::vector<std::string> items_;
    int itemIndex_ = -1;
    ComboStyle style_ = ComboStyle::DropDown;
};

// TRadioGroup: one of a list of captions. Changing the index, by the user or in code, fires
// onClick.
class RadioGroup : public Control {
  public:
    RadioGroup();
    const ClassInfo& classInfo() const override;
    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);
    int itemIndex() const { return itemIndex_; }
    // REQUIRES: -1 <= index < item count, otherwise throws ui::Error.
    void setItemIndex(int index);
    int columns() const { return columns_; }
    void setColumns(int c) { columns_ = c; }

  protected:
    // Hooks of a change of the index (by the user or in code): acceptChoice runs before anything
    // changes and refuses the change by returning false; choiceMade runs once the index changed,
    // before onClick. The plain group accepts every change.
    virtual bool acceptChoice() { return true; }
    virtual void choiceMade() {}
    // Shows item `index` without a choice: no hook and no event (a data-aware kind showing its
    // field).
    void showIndex(int index);

  private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};
using CxRadioGroup = Kind<RadioGroup, kinds::TcxRadioGroup>;

}  // namespace ui
