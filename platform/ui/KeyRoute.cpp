// The key route of a form: menus, dialog keys, key-down events, key-press events, and the
// focused control's own handling, in this order (see KeyRoute in Keys.h).

#include <functional>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

namespace ui {

namespace {

// The character a key gives, or 0 when it gives none.
char32_t charOfKey(Key key, Shift shift) {
    // Alt combinations type nothing; pressKey tries them as accelerators before it asks for a
    // character.
    if (has(shift, Shift::Alt)) return 0;
    int code = static_cast<int>(key);
    switch (key) {
        case Key::Enter:
            return 13;
        case Key::Escape:
            return 27;
        case Key::Back:
            return 8;
        case Key::Tab:
            return 9;
        case Key::Space:
            return U' ';
        default:
            break;
    }
    // Letter codes equal the upper-case characters. Ctrl+C gives 67 - 65 + 1 = 3, plain C gives 67
    // + 32 = 99, which is 'c', and Shift+C stays 67.
    if (code >= 'A' && code <= 'Z') {
        if (has(shift, Shift::Ctrl)) return static_cast<char32_t>(code - 'A' + 1);
        return has(shift, Shift::Shift) ? static_cast<char32_t>(code)
                                        : static_cast<char32_t>(code + 32);
    }
    // Shift makes no difference to a digit here, while Ctrl with a digit gives no character.
    if (code >= '0' && code <= '9' && !has(shift, Shift::Ctrl)) return static_cast<char32_t>(code);
    return 0;
}

// Depth-first walk of the controls under `root`.
bool anyControl(Control& root, const std::function<bool(Control&)>& visit) {
    // A control is visited before its children, and the first visit that returns true ends the
    // whole walk. `root` itself is not visited.
    for (Control* c : root.controls()) {
        if (visit(*c) || anyControl(*c, visit)) return true;
    }
    return false;
}

// The accelerator a caption marks ("&Grava" → 'G'), upper-cased; 0 when it marks none ("&&" is
// a plain ampersand).
char32_t acceleratorOf(const std::string& caption) {
    // The bound leaves out a trailing "&", which marks nothing, and also holds for an empty
    // caption. In "A && &B" the pair is skipped as a whole, so the result is 'B'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = caption[i + 1];
        return (c >= 'a' && c <= 'z') ? static_cast<char32_t>(c - 32) : static_cast<char32_t>(c);
    }
    return 0;
}

// The letter or digit of an accelerator key, upper-cased; 0 for other keys.
char32_t acceleratorLetter(Key key) {
    const int code = static_cast<int>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return static_cast<char32_t>(code);
    return 0;
}

// Whether the user can reach `c` now: shown and enabled, with every parent enabled.
bool reachable(const Control& c) {
    if (!c.isShowing()) return false;
    for (const Control* p = &c; p != nullptr; p = p->parent()) {
        if (!p->isEnabled()) return false;
    }
    return true;
}

}  // namespace

// Takes the first match in tree order that the user can reach. Unreachable matches are passed
// over, so two controls may share a letter as long as only one is usable at a time.
bool Form::acceleratorKey(Key key) {
    const char32_t wanted = acceleratorLetter(key);
    if (wanted == 0) return false;
    Control* found = nullptr;
    anyControl(*this, [&](Control& c) {
        if (acceleratorOf(c.caption()) != wanted) return false;
        // A sheet is judged by its tab and its page control, not by being on screen itself,
        // because the accelerator has to open pages that are currently hidden.
        if (auto* sheet = dynamic_cast<TabSheet*>(&c)) {
            PageControl* pages = sheet->pageControl();
            if (!sheet->tabVisible() || !sheet->isEnabled() || pages == nullptr ||
                !reachable(*pages))
                return false;
        } else if (!reachable(c)) {
            return false;
        }
        found = &c;
        return true;
    });
    if (found == nullptr) return false;
    // A label's accelerator focuses the control it labels; a tab's opens its page; any other
    // control is clicked, focused first when it takes the focus, as the mouse does.
    if (auto* label = dynamic_cast<Label*>(found)) {
        // The key counts as handled even when the label has nothing to focus, so it does not
        // travel further.
        if (label->focusControl() != nullptr && label->focusControl()->canFocus())
            setActiveControl(label->focusControl());
    } else if (auto* sheet = dynamic_cast<TabSheet*>(found)) {
        sheet->pageControl()->setActivePage(sheet);
    } else {
        if (found->canFocus() && !found->isFocused()) setActiveControl(found);
        found->click();
    }
    return true;
}

bool Form::dialogKey(Control& target, Key key, Shift shift) {
    if (has(shift, Shift::Alt)) return false;
    if (key == Key::Tab && !has(shift, Shift::Ctrl)) {
        // Shift reverses the direction. Tab is consumed whether or not the focus found another
        // place to go.
        selectNext(activeControl_, !has(shift, Shift::Shift), true);
        return true;
    }
    // From here on modifiers rule the key out: Ctrl+Enter, Shift+Esc and Ctrl+Tab go on to the
    // key-down events.
    if (shift != Shift::None) return false;
    if (key == Key::Enter) {
        // A focused button takes Enter ahead of the default button.
        if (auto* focused = dynamic_cast<Button*>(&target);
            focused != nullptr && target.canFocus()) {
            focused->click();
            return true;
        }
        // The first default button able to take the focus is clicked; disabled ones are passed
        // over. With none, the result is false and Enter continues to the key-down events.
        return anyControl(*this, [](Control& c) {
            auto* b = dynamic_cast<Button*>(&c);
            if (b == nullptr || !b->isDefault() || !b->canFocus()) return false;
            b->click();
            return true;
        });
    }
    if (key == Key::Escape) {
        return anyControl(*this, [](Control& c) {
            auto* b = dynamic_cast<Button*>(&c);
            if (b == nullptr || !b->isCancel() || !b->canFocus()) return false;
            b->click();
            return true;
        });
    }
    return false;
}

// Each step can run handlers with arbitrary effects, so routeTarget_ is checked again before
// `target` is next used; null ends the route as Unhandled. Keep that check after any step added
// here.
KeyRoute Form::pressKey(Key key, Shift shift) {
    Control* target = activeControl_ != nullptr ? activeControl_ : this;
    routeTarget_ = target;
    const ShortCut sc{key, shift};

    // The nearest pop-up menu wins. The walk includes the form itself and stops there, even if the
    // form has a parent.
    for (Control* c = target; c != nullptr; c = c->parent()) {
        if (c->popupMenu() != nullptr && c->popupMenu()->isShortCut(sc))
            return KeyRoute::MenuShortcut;
        if (c == this) break;
    }
    if (menu_ != nullptr && menu_->isShortCut(sc)) return KeyRoute::MenuShortcut;
    if (routeTarget_ == nullptr) return KeyRoute::Unhandled;

    // The control is asked first, so one that wants Enter or Tab for itself keeps it from moving
    // the focus or clicking a button.
    if (!target->wantsKey(key, shift) && dialogKey(*target, key, shift)) return KeyRoute::DialogKey;
    if (routeTarget_ == nullptr) return KeyRoute::Unhandled;

    // Handlers work on this copy. Setting it to Key::None consumes the key; another value is seen
    // by the following key-down steps, while the accelerator and the character still come from the
    // original `key`.
    Key k = key;
    // Preview is skipped when the form is itself the target, or its event would fire twice for one
    // key.
    if (keyPreview_ && target != this) {
        onKeyDown(this, k, shift);
        if (k == Key::None) return KeyRoute::FormKeyDown;
        if (routeTarget_ == nullptr) return KeyRoute::Unhandled;
    }
    target->onKeyDown(target, k, shift);
    if (k == Key::None) return target == this ? KeyRoute::FormKeyDown : KeyRoute::ControlKeyDown;
    if (routeTarget_ == nullptr) return KeyRoute::Unhandled;
    target->defaultKeyDown(k, shift);
    if (k == Key::None) return KeyRoute::ControlDefault;

    // Alt with a letter or digit no key-down handler took reaches the control whose caption
    // marks it.
    if (has(shift, Shift::Alt) && routeTarget_ != nullptr && acceleratorKey(key))
        return KeyRoute::DialogKey;
    // A key without a character ends here: an untouched F3 is Unhandled, while A goes on as 'a' to
    // the key-press events.
    char32_t ch = charOfKey(key, shift);
    if (ch == 0 || routeTarget_ == nullptr) return KeyRoute::Unhandled;
    return routeChar(ch);
}

// Starts from a character, so menu shortcuts, dialog keys and the control's default key-down are
// not tried. Only letters and digits raise key-down events first, 'A' with Shift and 'a' without;
// a character such as ',' goes straight to key press.
KeyRoute Form::typeChar(char32_t ch) {
    Control* target = activeControl_ != nullptr ? activeControl_ : this;
    routeTarget_ = target;
    Key key = keyOfChar(ch);
    if (key != Key::None) {
        Shift shift = (ch >= U'A' && ch <= U'Z') ? Shift::Shift : Shift::None;
        Key k = key;
        if (keyPreview_ && target != this) {
            onKeyDown(this, k, shift);
            if (k == Key::None) return KeyRoute::FormKeyDown;
            if (routeTarget_ == nullptr) return KeyRoute::Unhandled;
        }
        target->onKeyDown(target, k, shift);
        if (k == Key::None)
            return target == this ? KeyRoute::FormKeyDown : KeyRoute::ControlKeyDown;
        if (routeTarget_ == nullptr) return KeyRoute::Unhandled;
    }
    return routeChar(ch);
}

void Form::releaseKey(Key key, Shift shift) {
    // The target is looked up afresh, so if key-down moved the focus, the key-up event goes to the
    // newly focused control.
    Control* target = activeControl_ != nullptr ? activeControl_ : this;
    Key k = key;
    if (keyPreview_ && target != this) {
        onKeyUp(this, k, shift);
        if (k == Key::None) return;
    }
    target->onKeyUp(target, k, shift);
}

// Callers set routeTarget_ and make sure it is not null. Handlers may replace `ch` as well as
// clear it: a '.' turned into ',' reaches the later steps, including the control's own handling,
// as ','.
KeyRoute Form::routeChar(char32_t ch) {
    Control* target = routeTarget_;
    if (keyPreview_ && target != this) {
        onKeyPress(this, ch);
        if (ch == 0) return KeyRoute::FormKeyPress;
        if (routeTarget_ == nullptr) return KeyRoute::Unhandled;
    }
    target->onKeyPress(target, ch);
    if (ch == 0) return target == this ? KeyRoute::FormKeyPress : KeyRoute::ControlKeyPress;
    if (routeTarget_ == nullptr) return KeyRoute::Unhandled;
    return target->defaultKeyPress(ch) ? KeyRoute::ControlDefault : KeyRoute::Unhandled;
}

}  // namespace ui
