/*
 * Implements single-line and multi-line text editing over UTF-8 text, with caret and selection
 * counted in characters, not bytes. Typing, pasting and deleting all go through replaceSelection,
 * which applies the forced case and the length limit, then stores the text, places the caret and
 * fires onChange if the text changed. The modified flag is set before that call, so handlers
 * already see it. Memo adds line breaks and a view of the text as lines on top of the same path.
 */
#include "platform/ui/Edits.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

char32_t upperAscii(char32_t c) {
    return (c >= U'a' && c <= U'z') ? c - 32 : c;
}
char32_t lowerAscii(char32_t c) {
    return (c >= U'A' && c <= U'Z') ? c + 32 : c;
}

}  // namespace

Edit::Edit() {
    setTabStop(true);
    setColor(colors::Window);
}

const ClassInfo& Edit::classInfo() const {
    return kinds::TEdit;
}

// Drops the selection, so a caller setting both must set the start first and the length after it.
void Edit::setSelStart(int pos) {
    int len = static_cast<int>(utf8::length(text()));
    selStart_ = std::clamp(pos, 0, len);
    selLength_ = 0;
}

// The limit is what remains after the start: with 5 characters and a start of 3, asking for 9
// selects 2.
void Edit::setSelLength(int length) {
    int len = static_cast<int>(utf8::length(text()));
    selLength_ = std::clamp(length, 0, len - selStart_);
}

void Edit::selectAll() {
    selStart_ = 0;
    selLength_ = static_cast<int>(utf8::length(text()));
}

// Decodes first because the positions count characters. The start must not lie past the end of the
// text, or substr throws.
std::string Edit::selText() const {
    std::u32string t = utf8::decode(text());
    return utf8::encode(
        t.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_)));
}

// Each character maps to exactly one, so the length and the caret positions still hold afterwards.
std::u32string Edit::cased(std::u32string text) const {
    // The platform's edits change case by the system locale; letters outside a-z keep their case
    // here, which is what the rules that force case rely on (user names and codes).
    if (charCase_ == CharCase::Upper)
        std::transform(text.begin(), text.end(), text.begin(), upperAscii);
    if (charCase_ == CharCase::Lower)
        std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
    return text;
}

void Edit::setCharCase(CharCase c) {
    charCase_ = c;
    if (c != CharCase::Normal) setText(utf8::encode(cased(utf8::decode(text()))));
}

void Edit::replaceSelection(const std::string& inserted) {
    std::u32string t = utf8::decode(text());
    std::u32string add = cased(utf8::decode(inserted));
    auto start = static_cast<std::size_t>(selStart_);
    auto length = static_cast<std::size_t>(selLength_);
    if (maxLength_ > 0) {
        // Room is the limit less the characters that stay. With a limit of 5, "abcd" and one
        // character selected, 3 stay and 2 fit, so "xyz" goes in as "xy". The comparison comes
        // first because the unsigned subtraction would wrap when the text is already over the
        // limit.
        std::size_t room = static_cast<std::size_t>(maxLength_) > t.size() - length
                               ? static_cast<std::size_t>(maxLength_) - (t.size() - length)
                               : 0;
        if (add.size() > room) add.resize(room);
    }
    t.replace(start, length, add);
    int caret = selStart_ + static_cast<int>(add.size());
    assignTextKeepingCaret(utf8::encode(t), caret);
}

void Edit::assignTextKeepingCaret(const std::string& t, int caret) {
    // Compared before the assignment, as the old text is gone after it. Equal text still moves the
    // caret but fires no onChange.
    bool changed = t != text();
    assignText(t);
    // The caret is placed before textChanged so that onChange handlers see its new position.
    selStart_ = caret;
    selLength_ = 0;
    if (changed) textChanged();
}

void Edit::textChanged() {
    int len = static_cast<int>(utf8::length(text()));
    // The start is clamped first because the limit for the length depends on it.
    selStart_ = std::clamp(selStart_, 0, len);
    selLength_ = std::clamp(selLength_, 0, len - selStart_);
    onChange(this);
}

std::string Edit::displayText() const {
    if (passwordChar_ == 0) return text();
    // One mask character for each character, not for each byte.
    return utf8::encode(std::u32string(utf8::length(text()), passwordChar_));
}

void Edit::doEnter() {
    if (autoSelect_) selectAll();
    Control::doEnter();
}

bool Edit::wantsKey(Key key, Shift) const {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

void Edit::defaultKeyDown(Key& key, Shift shift) {
    int len = static_cast<int>(utf8::length(text()));
    bool extend = has(shift, Shift::Shift);
    // Moves the caret, or with Shift stretches the selection to take in the new position. With
    // characters 2 to 5 selected, Shift+Left goes to 1 and gives start 1, length 4; Shift+Right
    // goes to 6 and gives start 2, length 4.
    auto moveTo = [&](int pos) {
        // Callers may pass -1 or len + 1 at the ends of the text; this brings them back into
        // range.
        pos = std::clamp(pos, 0, len);
        if (extend) {
            int anchor = selStart_;
            int end = selStart_ + selLength_;
            if (pos < anchor) {
                selStart_ = pos;
                selLength_ = end - pos;
            } else {
                selLength_ = pos - anchor;
            }
        } else {
            selStart_ = pos;
            selLength_ = 0;
        }
        key = Key::None;
    };
    switch (key) {
        case Key::Left:
            // Without Shift, an existing selection collapses to its near edge: from 2 to 5, Left
            // goes to 2 and Right to 5.
            moveTo(selLength_ > 0 && !extend ? selStart_ : selStart_ - 1);
            break;
        case Key::Right:
            moveTo(selLength_ > 0 && !extend ? selStart_ + selLength_ : selStart_ + selLength_ + 1);
            break;
        case Key::Home:
            moveTo(0);
            break;
        case Key::End:
            moveTo(len);
            break;
        case Key::Delete:
            if (isReadOnly()) break;
            // With nothing selected, the next character is selected and then removed. At the end
            // of the text nothing is, and the modified flag stays as it was.
            if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
            if (selLength_ > 0) {
                modified_ = true;
                replaceSelection("");
            }
            key = Key::None;
            break;
        default:
            break;
    }
}

// Returns true when the character has been dealt with, which includes edits that a read-only
// control ignores.
bool Edit::defaultKeyPress(char32_t& ch) {
    Application* app = Application::currentOrNull();
    switch (ch) {
        case 3:  // Ctrl+C
            // A control with a password character leaves the clipboard as it is.
            if (app != nullptr && passwordChar_ == 0) app->clipboard().setText(selText());
            return true;
        case 24:  // Ctrl+X
            if (app != nullptr && passwordChar_ == 0) app->clipboard().setText(selText());
            if (!isReadOnly() && selLength_ > 0) {
                modified_ = true;
                replaceSelection("");
            }
            return true;
        case 22:  // Ctrl+V
            if (!isReadOnly() && app != nullptr) {
                modified_ = true;
                replaceSelection(app->clipboard().text());
            }
            return true;
        case 8:  // Backspace
            if (isReadOnly()) return true;
            // Selects the character before the caret so that the same removal serves both cases;
            // at position 0 there is none.
            if (selLength_ == 0 && selStart_ > 0) {
                --selStart_;
                selLength_ = 1;
            }
            if (selLength_ > 0) {
                modified_ = true;
                replaceSelection("");
            }
            return true;
        default:
            break;
    }
    // Other control characters, such as Tab (9) or Enter (13), are left to the caller.
    if (ch < 32) return false;
    if (isReadOnly()) return true;
    modified_ = true;
    replaceSelection(utf8::encode(ch));
    return true;
}

namespace {

// Cuts one line (no line break in it) into pieces of at most `width` characters.
void wrapLine(const std::string& line, int width, std::vector<std::string>& out) {
    std::u32string rest = utf8::decode(line);
    const auto w = static_cast<std::size_t>(width);
    // The width must be above zero, or the loop might never shorten the rest; lines() calls this
    // only then.
    while (rest.size() > w) {
        // Breaks after the last space within the width, and the space stays with its piece: "ab
        // cde" at width 5 gives "ab " and "cde". Without a space the cut falls at the full width.
        std::size_t cut = rest.find_last_of(U' ', w - 1);
        cut = cut == std::u32string::npos ? w : cut + 1;
        out.push_back(utf8::encode(rest.substr(0, cut)));
        rest.erase(0, cut);
    }
    // Also runs for an empty line, so blank lines survive wrapping.
    out.push_back(utf8::encode(rest));
}

}  // namespace

Memo::Memo() {
    setAutoSelect(false);
}

const ClassInfo& Memo::classInfo() const {
    return kinds::TMemo;
}

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> out;
    const std::string& t = text();
    if (t.empty()) return out;
    std::size_t start = 0;
    while (start <= t.size()) {
        std::size_t nl = t.find('\n', start);
        std::size_t end = nl == std::string::npos ? t.size() : nl;
        // Accepts both kinds of line break: "a\r\n\nb" gives "a", "" and "b".
        std::size_t cut = (end > start && t[end - 1] == '\r') ? end - 1 : end;
        out.push_back(t.substr(start, cut - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
        if (start == t.size())
            break;  // a final line break ends the last line, as the platform counts
    }
    if (wrapWidth_ > 0) {
        std::vector<std::string> wrapped;
        for (const auto& line : out) wrapLine(line, wrapWidth_, wrapped);
        return wrapped;
    }
    return out;
}

// The index counts the lines as lines() returns them, wrapped pieces included. An index out of
// range does nothing.
void Memo::deleteLine(int index) {
    std::vector<std::string> all = lines();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
    all.erase(all.begin() + index);
    setLines(all);
}

// Puts breaks between lines only, none after the last. An empty last entry is therefore not
// returned by lines(): "a" and "" are stored as "a" plus a break, which reads back as one line.
void Memo::setLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    setText(joined);
}

bool Memo::wantsKey(Key key, Shift shift) const {
    return (key == Key::Enter && wantReturns_) || Edit::wantsKey(key, shift);
}

bool Memo::defaultKeyPress(char32_t& ch) {
    // Has to be caught here, since Edit turns down characters below 32. The break inserted counts
    // as two characters towards the length limit and the caret.
    if (ch == 13) {
        if (!wantReturns_) return false;
        if (isReadOnly()) return true;
        setModified(true);
        replaceSelection("\r\n");
        return true;
    }
    return Edit::defaultKeyPress(ch);
}

}  // namespace ui
