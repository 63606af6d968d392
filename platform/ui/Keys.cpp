/*
 * Translates between keys, characters and the written form of shortcuts. One table serves reading
 * and writing: parsing accepts either spelling of a key, writing uses the first, so a text that is
 * read and written back comes out in one standard form, "ctrl+delete" as "Ctrl+Del". Keys outside
 * the table are computed from their codes, which works because letters and digits have the codes
 * of their characters and the function keys are consecutive.
 */
#include "platform/ui/Keys.h"

#include <array>
#include <utility>

#include "platform/ui/ClassInfo.h"
#include "platform/ui/Error.h"

namespace ui {

namespace {

// Spellings accepted for each named key; the first is the one written back.
struct KeyName {
    Key key;
    // An empty second entry means the key has only one spelling.
    std::string_view names[2];
};

// The size must cover the rows. F7 to F12 are absent on purpose of neither direction: parseKey and
// toText both work them out from the number.
constexpr std::array<KeyName, 21> kKeyNames{{
    // clang-format off
    {Key::Back, {"BkSp", "Backspace"}},
    {Key::Tab, {"Tab", ""}},
    {Key::Enter, {"Enter", "Return"}},
    {Key::Escape, {"Esc", "Escape"}},
    {Key::Space, {"Space", ""}},
    {Key::PageUp, {"PgUp", "PageUp"}},
    {Key::PageDown, {"PgDn", "PageDown"}},
    {Key::End, {"End", ""}},
    {Key::Home, {"Home", ""}},
    {Key::Left, {"Left", ""}},
    {Key::Up, {"Up", ""}},
    {Key::Right, {"Right", ""}},
    {Key::Down, {"Down", ""}},
    {Key::Insert, {"Ins", "Insert"}},
    {Key::Delete, {"Del", "Delete"}},
    {Key::F1, {"F1", ""}},
    {Key::F2, {"F2", ""}},
    {Key::F3, {"F3", ""}},
    {Key::F4, {"F4", ""}},
    {Key::F5, {"F5", ""}},
    {Key::F6, {"F6", ""}},
    // clang-format on
}};

// Tries the table, then "F" with a number, then a single letter or digit. A lone "F" is too short
// for the second step and so reads as the letter.
Key parseKey(std::string_view text) {
    for (const auto& k : kKeyNames) {
        for (auto n : k.names) {
            // Unused second spellings are skipped, so that empty text cannot match a key such as
            // Tab.
            if (!n.empty() && sameName(n, text)) return k.key;
        }
    }
    if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
        int n = 0;
        for (char ch : text.substr(1)) {
            if (ch < '0' || ch > '9') throw Error("Unknown key: " + std::string(text));
            n = n * 10 + (ch - '0');
        }
        // "F12" gives n = 12 and 112 + 12 - 1 = 123. "F13" is out of range and too long for a
        // single character, so it ends in the error below.
        if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
    }
    if (text.size() == 1) {
        // The cast keeps a byte above 127 from turning negative and then into a huge character
        // code.
        Key k = keyOfChar(static_cast<unsigned char>(text[0]));
        if (k != Key::None) return k;
    }
    throw Error("Unknown key: " + std::string(text));
}

}  // namespace

Key keyOfChar(char32_t ch) {
    // Lower case folds onto the upper-case code: 'c' gives 99 - 97 + 65 = 67.
    if (ch >= 'a' && ch <= 'z') return static_cast<Key>(static_cast<int>(ch - 'a' + 'A'));
    if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        return static_cast<Key>(static_cast<int>(ch));
    return Key::None;
}

ShortCut ShortCut::parse(std::string_view text) {
    ShortCut sc;
    if (text.empty()) return sc;
    // Takes one modifier off the front per round: "Ctrl+Shift+S" leaves "Shift+S", then "S", which
    // is the key. Modifiers may come in any order, and a repeated one changes nothing.
    while (true) {
        // With "Ctrl+" the loop stops at the trailing plus, and parseKey then rejects the whole
        // remainder.
        auto plus = text.find('+');
        // A trailing "+" is the key itself only as a lone character; none of ours use it.
        if (plus == std::string_view::npos || plus + 1 == text.size()) break;
        std::string_view mod = text.substr(0, plus);
        if (sameName(mod, "Ctrl")) {
            sc.shift = sc.shift | Shift::Ctrl;
        } else if (sameName(mod, "Shift")) {
            sc.shift = sc.shift | Shift::Shift;
        } else if (sameName(mod, "Alt")) {
            sc.shift = sc.shift | Shift::Alt;
        } else {
            throw Error("Unknown modifier in shortcut: " + std::string(text));
        }
        text.remove_prefix(plus + 1);
    }
    sc.key = parseKey(text);
    return sc;
}

std::string ShortCut::toText() const {
    // Without a key there is no text, even if modifiers are set.
    if (key == Key::None) return {};
    std::string out;
    // The order is fixed, whatever was parsed: "Ctrl+Shift+S" comes back as "Shift+Ctrl+S".
    if (has(shift, Shift::Shift)) out += "Shift+";
    if (has(shift, Shift::Ctrl)) out += "Ctrl+";
    if (has(shift, Shift::Alt)) out += "Alt+";
    for (const auto& k : kKeyNames) {
        if (k.key == key) return out + std::string(k.names[0]);
    }
    // Serves F7 to F12, which the table lacks: code 118 gives 118 - 112 + 1 = 7.
    int code = static_cast<int>(key);
    if (code >= static_cast<int>(Key::F1) && code <= static_cast<int>(Key::F12))
        return out + "F" + std::to_string(code - static_cast<int>(Key::F1) + 1);
    // For a letter or digit the code is already the character to write.
    return out + std::string(1, static_cast<char>(code));
}

std::string_view toString(KeyRoute r) {
    switch (r) {
        case KeyRoute::MenuShortcut:
            return "MenuShortcut";
        case KeyRoute::DialogKey:
            return "DialogKey";
        case KeyRoute::FormKeyDown:
            return "FormKeyDown";
        case KeyRoute::ControlKeyDown:
            return "ControlKeyDown";
        case KeyRoute::FormKeyPress:
            return "FormKeyPress";
        case KeyRoute::ControlKeyPress:
            return "ControlKeyPress";
        case KeyRoute::ControlDefault:
            return "ControlDefault";
        case KeyRoute::Unhandled:
            return "Unhandled";
    }
    return "?";
}

}  // namespace ui
