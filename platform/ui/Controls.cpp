/*
 * Implements how the plain controls react to clicks and keys, and how related controls stay
 * consistent. In the check box, radio button and toggle switch, click() leads to a state setter
 * that ignores an unchanged value, stores the new one, calls notifyChange and then runs
 * Control::click(), which a radio button does only when it becomes checked. Splitters and radio
 * buttons find the controls they affect by walking the parent's control list. Label and
 * PageControl keep plain pointers to other controls, so they register for free notification and
 * clear the pointer in notification().
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/ui/Observer.h"

namespace ui {

const ClassInfo& SpeedButton::classInfo() const {
    return kinds::TSpeedButton;
}

Button::Button() {
    setTabStop(true);
}

const ClassInfo& Button::classInfo() const {
    return kinds::TButton;
}

void Button::click() {
    // The result is stored first, so a click handler that sets another modal result has the last
    // word.
    if (Form* form = parentForm()) form->setModalResult(modalResult_);
    Control::click();
}

CheckBox::CheckBox() {
    setTabStop(true);
}

const ClassInfo& CheckBox::classInfo() const {
    return kinds::TCheckBox;
}

void CheckBox::setState(CheckState s) {
    if (s == state_) return;
    state_ = s;
    notifyChange(*this, Change::Property);
    // Calls the base version by name: the virtual click() would advance the state again and come
    // back here. Handlers already read the new state_.
    Control::click();
}

void CheckBox::click() {
    switch (state_) {
        case CheckState::Unchecked:
            setState(CheckState::Checked);
            break;
        case CheckState::Checked:
            setState(allowGrayed_ ? CheckState::Grayed : CheckState::Unchecked);
            break;
        case CheckState::Grayed:
            setState(CheckState::Unchecked);
            break;
    }
}

bool CheckBox::defaultKeyPress(char32_t& ch) {
    if (ch != U' ') return false;
    // A read-only box still reports Space as handled, though its state stays put.
    if (!isReadOnly()) click();
    return true;
}

ToggleSwitch::ToggleSwitch() {
    setTabStop(true);
}

const ClassInfo& ToggleSwitch::classInfo() const {
    return kinds::TToggleSwitch;
}

void ToggleSwitch::setChecked(bool on) {
    if (on == on_) return;
    on_ = on;
    notifyChange(*this, Change::Property);
    Control::click();
}

void ToggleSwitch::click() {
    if (!isReadOnly()) setChecked(!on_);
}

bool ToggleSwitch::defaultKeyPress(char32_t& ch) {
    if (ch != U' ') return false;
    click();
    return true;
}

const ClassInfo& Splitter::classInfo() const {
    return kinds::TSplitter;
}

Control* Splitter::resizedControl() const {
    if (parent() == nullptr || align() == Align::None || align() == Align::Client) return nullptr;
    Control* antes = nullptr;
    // List order decides: the last match before this splitter wins. With left-aligned A and B
    // ahead of it, the result is B, or A while B is hidden.
    for (Control* c : parent()->controls()) {
        if (c == this) return antes;
        if (c->isVisible() && c->align() == align()) antes = c;
    }
    return nullptr;
}

void Splitter::moveBy(int delta) {
    Control* c = resizedControl();
    if (c == nullptr || delta == 0) return;
    const bool vertical = align() == Align::Top || align() == Align::Bottom;
    const bool cresce = align() == Align::Top || align() == Align::Left;
    const int atual = vertical ? c->height() : c->width();
    // A right-aligned control 100 wide with delta 20 becomes 80; with delta 90 the sum gives 10
    // and the default minimum lifts it to 30. A control already at the minimum stays there and
    // onMoved does not fire.
    const int novo = std::max(minSize_, atual + (cresce ? delta : -delta));
    if (novo == atual) return;
    if (vertical)
        c->setBounds(c->left(), c->top(), c->width(), novo);
    else
        c->setBounds(c->left(), c->top(), novo, c->height());
    onMoved(this);
}

RadioButton::RadioButton() {
    setTabStop(true);
}

const ClassInfo& RadioButton::classInfo() const {
    return kinds::TRadioButton;
}

void RadioButton::setChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    notifyChange(*this, Change::Property);
    if (c && parent() != nullptr) {
        for (Control* sibling : parent()->controls()) {
            // Siblings receive false, so they skip both this loop and Control::click(); one choice
            // gives one click, from the newly checked button.
            if (sibling != this && sibling->isClass("TRadioButton")) sibling->setChecked(false);
        }
    }
    if (c) Control::click();
}

void RadioButton::click() {
    setChecked(true);
}

const ClassInfo& Label::classInfo() const {
    return kinds::TLabel;
}

void Label::setFocusControl(Control* c) {
    // The old target is released first, so that only the current one is watched.
    if (focusControl_ != nullptr) removeFreeNotification(*focusControl_);
    focusControl_ = c;
    if (c != nullptr) freeNotification(*c);
}

void Label::notification(Component& removed) {
    if (&removed == focusControl_) focusControl_ = nullptr;
    Control::notification(removed);
}

const ClassInfo& Bevel::classInfo() const {
    return kinds::TBevel;
}
const ClassInfo& Image::classInfo() const {
    return kinds::TImage;
}
const ClassInfo& Panel::classInfo() const {
    return kinds::TPanel;
}
const ClassInfo& GroupBox::classInfo() const {
    return kinds::TGroupBox;
}
const ClassInfo& ToolBar::classInfo() const {
    return kinds::TToolBar;
}

const ClassInfo& TabSheet::classInfo() const {
    return kinds::TTabSheet;
}

void TabSheet::setPageControl(PageControl* pc) {
    PageControl* old = pageControl();
    if (old == pc) return;
    // Has to run before setParent(), while the sheet is still a page of the old control; otherwise
    // that control would keep a foreign sheet as its active page.
    if (old != nullptr && old->activePage() == this) old->setActivePage(nullptr);
    setParent(pc);
    if (pc != nullptr) {
        // A sheet joining a control that already shows a page must stay hidden. If there is no
        // active page, setActivePage() makes it visible again.
        setVisible(false);
        if (pc->activePage() == nullptr) pc->setActivePage(this);
    }
}

PageControl* TabSheet::pageControl() const {
    return dynamic_cast<PageControl*>(parent());
}

int TabSheet::pageIndex() const {
    PageControl* pc = pageControl();
    if (pc == nullptr) return -1;
    // The index counts tab sheets only; other children of the page control are skipped by pages().
    auto pages = pc->pages();
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

PageControl::PageControl() {
    setTabStop(true);
}

const ClassInfo& PageControl::classInfo() const {
    return kinds::TPageControl;
}

std::vector<TabSheet*> PageControl::pages() const {
    std::vector<TabSheet*> out;
    for (Control* c : controls()) {
        if (auto* sheet = dynamic_cast<TabSheet*>(c)) out.push_back(sheet);
    }
    return out;
}

void PageControl::setActivePage(TabSheet* page) {
    if (page == activePage_) return;
    // Checked before anything changes, so a rejected page leaves the current one showing.
    if (page != nullptr && page->parent() != this)
        throw Error("Tab sheet is not a page of " + name());
    if (activePage_ != nullptr) {
        activePage_->setVisible(false);
        removeFreeNotification(*activePage_);
    }
    activePage_ = page;
    if (page != nullptr) {
        page->setVisible(true);
        freeNotification(*page);
    }
    onChange(this);
}

int PageControl::activePageIndex() const {
    return activePage_ == nullptr ? -1 : activePage_->pageIndex();
}

void PageControl::notification(Component& removed) {
    // Clears the pointer directly, because setActivePage(nullptr) would still call into the sheet
    // being removed. Hence onChange does not fire and no other page takes over.
    if (&removed == activePage_) activePage_ = nullptr;
    Control::notification(removed);
}

}  // namespace ui
