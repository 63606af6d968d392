#pragma once
// Keys, modifier states and shortcuts.
//
// Key codes are the platform's virtual-key codes, so that handlers written against them
// (13 for Enter, 27 for Esc, 114 for F3) read the same. Characters typed into controls travel
// as char32_t through the key-press events; a handler consumes a key by setting it to 0.

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

enum class Key : int {
    None = 0,
    Back = 8,
    Tab = 9,
    Enter = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    D0 = 48,  // '0' .. '9' are 48 .. 57
    A = 65,   // 'A' .. 'Z' are 65 .. 90
    F1 = 112,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// The key of a letter or digit character ('a' and 'A' give Key::A); Key::None for others.
Key keyOfChar(char32_t ch);

// Modifier keys held with a key, as a bit set.
enum class Shift : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };
constexpr Shift operator|(Shift a, Shift b) {
    return static_cast<Shift>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool has(Shift set, Shift one) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

// A key with its modifiers, as menus carry it.
struct ShortCut {
    Key key = Key::None;
    Shift shift = Shift::None;

    bool isNone() const { return key == Key::None; }
    friend bool operator==(const ShortCut&, const ShortCut&) = default;

    // Reads "Ctrl+S", "Alt+Enter", "Ctrl+Del", "Ins", "Insert", "Esc", "F3", "Alt+F4", "Shift+Tab"
    // (modifier names Ctrl, Shift, Alt; case-insensitive). Empty text gives no shortcut.
    // Throws ui::Error on an unknown key or modifier name.
    static ShortCut parse(std::string_view text);
    // The platform's spelling: "Ctrl+S", "Alt+Enter", "Ins", "Esc", "Ctrl+Del".
    std::string toText() const;
};

// Which stage of the key route handled a key (Form::pressKey, Form::typeChar). The stages run in
// this order and the first that consumes the key ends the route:
//   MenuShortcut     a menu item's shortcut: the focused control's pop-up menu, then the pop-up
//                    menus of its parents up to the form, then the form's main menu
//   DialogKey        Tab / Shift+Tab moves the focus; Enter clicks the focused or the default
//                    button; Esc clicks the cancel button (unless the control wants the key)
//   FormKeyDown      the form's key-down event (key preview on) set the key to Key::None
//   ControlKeyDown   the focused control's key-down event set the key to Key::None
//   FormKeyPress     the form's key-press event (key preview on) set the character to 0
//   ControlKeyPress  the control's key-press event set the character to 0
//   ControlDefault   the control's own handling took it (an edit inserted the character,
//                    a memo started a new line)
//   Unhandled        nobody took it
enum class KeyRoute {
    MenuShortcut,
    DialogKey,
    FormKeyDown,
    ControlKeyDown,
    FormKeyPress,
    ControlKeyPress,
    ControlDefault,
    Unhandled,
};

std::string_view toString(KeyRoute r);

}  // namespace ui
