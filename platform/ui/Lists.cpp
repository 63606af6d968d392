/*
 * Runs the selection logic of a combo box and a radio group, each keeping an item list and an
 * index where -1 means no selection. In the combo box, clicks and typed letters go through
 * choose(), which asks the hook, updates index and text, then fires events. The radio group puts
 * hooks and event in setItemIndex() itself, so code and user share one path.
 */
#include "platform/ui/Lists.h"

#include <algorithm>

#include "platform/ui/Observer.h"
#include "platform/ui/Utf8.h"

namespace ui {

ComboBox::ComboBox() {
    setTabStop(true);
    setColor(colors::Window);
}

const ClassInfo& ComboBox::classInfo() const {
    return kinds::TComboBox;
}

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The text is kept and the index is looked up again: with text "B", going from {A, B} to {B,
    // C} moves the index from 1 to 0, and a list without "B" gives -1.
    itemIndex_ = indexOf(text());
    notifyChange(*this, Change::Property);
}

void ComboBox::deleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw Error("List index out of bounds");
    items_.erase(items_.begin() + index);
    if (itemIndex_ == index) {
        itemIndex_ = -1;
    } else if (itemIndex_ > index) {
        // Items after the removed one shift down: with index 3 selected, deleting item 1 leaves
        // the same item selected at 2.
        --itemIndex_;
    }
}

int ComboBox::indexOf(const std::string& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ComboBox::checkIndex(int index) const {
    if (index < -1 || index >= static_cast<int>(items_.size()))
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
}

void ComboBox::setItemIndex(int index) {
    checkIndex(index);
    itemIndex_ = index;
    assignText(index < 0 ? std::string() : items_[static_cast<std::size_t>(index)]);
    notifyChange(*this, Change::Property);
}

void ComboBox::choose(int index) {
    checkIndex(index);
    if (!acceptChoice()) return;
    setItemIndex(index);
    choiceMade();
    onClick(this);
    if (onSelect) {
        onSelect(this);
    } else {
        onChange(this);
    }
}

void ComboBox::textChanged() {
    itemIndex_ = indexOf(text());
    onChange(this);
}

bool ComboBox::wantsKey(Key key, Shift) const {
    return key == Key::Up || key == Key::Down;
}

bool ComboBox::defaultKeyPress(char32_t& ch) {
    // Control characters are declined, except 8, the backspace, which edits the text below.
    if (ch < 32 && ch != 8) return false;
    if (style_ == ComboStyle::DropDownList) {
        // A typed letter chooses the first item that starts with it.
        auto fold = [](char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 32 : c; };
        for (std::size_t i = 0; i < items_.size(); ++i) {
            std::u32string item = utf8::decode(items_[i]);
            if (!item.empty() && fold(item[0]) == fold(ch)) {
                choose(static_cast<int>(i));
                break;
            }
        }
        // The key counts as handled even when no item matches, so a typed letter never reaches the
        // text of a fixed list.
        return true;
    }
    // Editing works on decoded code points, so a backspace removes a whole character code and not
    // one byte of its UTF-8 form.
    std::u32string t = utf8::decode(text());
    if (ch == 8) {
        if (!t.empty()) t.pop_back();
    } else {
        t.push_back(ch);
    }
    setText(utf8::encode(t));
    return true;
}

RadioGroup::RadioGroup() {
    setTabStop(true);
}

const ClassInfo& RadioGroup::classInfo() const {
    return kinds::TRadioGroup;
}

void RadioGroup::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
    notifyChange(*this, Change::Property);
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()))
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    // Checked before the hook, so picking the current item again asks nothing and fires nothing.
    if (index == itemIndex_) return;
    if (!acceptChoice()) return;
    itemIndex_ = index;
    notifyChange(*this, Change::Property);
    choiceMade();
    onClick(this);
}

void RadioGroup::showIndex(int index) {
    if (index == itemIndex_) return;
    itemIndex_ = index;
    notifyChange(*this, Change::Property);
}

}  // namespace ui
