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

  // The user's choice of item `index`, as the platform reports it: the text changes, onClick
  // fires, then onSelect when set, else onChange.
  void choose(int index);

  NotifyEvent onSelect;

  bool wantsKey(Key key, Shift shift) const override;
  bool defaultKeyPress(char32_t& ch) override;

 protected:
  void textChanged() override;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  ComboStyle style_ = ComboStyle::DropDown;
};

// TRadioGroup: one of a list of captions. Changing the index, by the user or in code, fires onClick.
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

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  int columns_ = 1;
};
using CxRadioGroup = Kind<RadioGroup, kinds::TcxRadioGroup>;

}  // namespace ui
