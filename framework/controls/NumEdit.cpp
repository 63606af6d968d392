/*
 * Keeps a number as editable text, reading it back from that text whenever a value is needed.
 * Keystrokes pass through a filter that normalises the decimal separator, refuses or rewrites, and
 * otherwise hands the key to the base edit. Gaining focus rewrites the text in plain fixed
 * notation; losing it checks the range and may throw to keep the focus. Thousands separators are
 * added only while painting without focus, so they do not enter the stored text from here.
 */
#include "framework/controls/NumEdit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/data/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/Utf8.h"

namespace {

constexpr ui::ClassInfo kTNumEdit{"TNumEdit", &ui::kinds::TCustomEdit};

constexpr char32_t kBackspace = 8;
constexpr char32_t kCopy = 3;
constexpr char32_t kPaste = 22;
constexpr char32_t kCut = 24;

char32_t decimalSeparator() {
    return static_cast<char32_t>(data::formatSettings().decimalSeparator);
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

namespace NumEdit {

TNumEdit::TNumEdit() {
    ui::Edit::setAlignment(ui::TextAlignment::Right);
}

const ui::ClassInfo& TNumEdit::classInfo() const {
    return kTNumEdit;
}

double ObtemValor(std::string_view texto, std::string_view nome) {
    if (!nome.empty() && texto == nome) return 0;
    const char32_t sep = decimalSeparator();
    // The leading "0" makes an empty text read 0 and ",5" read 0.5. Other characters are skipped:
    // with "," as separator, "-1.234,50" collects "01234.50" and gives -1234.5.
    std::string number = "0";
    bool seenSeparator = false;
    for (char32_t c : ui::utf8::decode(texto)) {
        if (isDigit(c)) {
            number += static_cast<char>(c);
        } else if (c == sep && !seenSeparator) {
            number += '.';
            seenSeparator = true;
        }
    }
    double value = std::strtod(number.c_str(), nullptr);
    // The sign counts only as the very first character, and the zero test keeps "-0,00" from
    // yielding a negative zero.
    if (value != 0 && !texto.empty() && texto[0] == '-') value = -value;
    return value;
}

double TNumEdit::Value() const {
    return ObtemValor(text(), name());
}

std::string TNumEdit::fixedText(double value) const {
    // Halves round away from zero, and a negative value that rounds to zero shows as zero, as the
    // platform's fixed format does.
    std::string mask = "0";
    if (FDecimals > 0) mask += "." + std::string(static_cast<std::size_t>(FDecimals), '0');
    std::string out = data::formatFloat(mask, value);
    if (!out.empty() && out[0] == '-' && out.find_first_of("123456789") == std::string::npos)
        out.erase(0, 1);
    return out;
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (isFocused()) selectAll();
}

void TNumEdit::setDecimals(int decimals) {
    // The value comes from the text, so going from 2 places to 0 rounds it for good; raising the
    // places later brings back only zeros.
    double value = Value();
    // The lower bound also keeps the casts to size_t in the masks from seeing a negative count.
    FDecimals = std::clamp(decimals, 0, 18);
    setValue(value);
}

void TNumEdit::setAlignment(ui::TextAlignment a) {
    ui::Edit::setAlignment(a);
    if (isFocused()) selectAll();
}

std::string TNumEdit::displayText() const {
    if (isFocused()) return text();
    std::string mask = FShowSeparator ? "#,##0" : "0";
    if (FDecimals > 0) mask += "." + std::string(static_cast<std::size_t>(FDecimals), '0');
    return data::formatFloat(mask, Value());
}

void TNumEdit::doEnter() {
    setText(fixedText(Value()));
    ui::Edit::doEnter();
    selectAll();
}

void TNumEdit::doExit() {
    const double value = Value();
    // Both limits at 0 switch the check off; otherwise the limits themselves are accepted values.
    const bool noRange = FMinValue == 0 && FMaxValue == 0;
    if (noRange || (FMinValue <= value && value <= FMaxValue)) {
        ui::Edit::doExit();
        return;
    }
    if (OnOutOfRange) {
        OnOutOfRange(this);
    } else {
        refuse();
    }
    // Must come before the abort, which throws and ends the method.
    selectAll();
    // The focus stays here: leaving is refused without a message of its own.
    ui::abort();
}

void TNumEdit::refuse() {
    if (ui::Application* app = ui::Application::currentOrNull()) app->beep();
}

bool TNumEdit::defaultKeyPress(char32_t& ch) {
    const char32_t sep = decimalSeparator();
    // ch is a reference, so the base edit later inserts the normalised separator.
    if (ch == U',' || ch == U'.') ch = sep;
    const bool allowed = isDigit(ch) || ch == sep || ch == U'-' || ch == kBackspace ||
                         ch == kCopy || ch == kPaste || ch == kCut;
    if (!allowed) {
        refuse();
        return true;
    }
    std::u32string t = ui::utf8::decode(text());
    const int length = static_cast<int>(t.size());
    const bool nothingSelected = selLength() == 0;
    const bool allSelected = length > 0 && selLength() == length;
    const double value = Value();

    // A character put before the "-" would move it from first place, and ObtemValor would then
    // lose the sign.
    if (value < 0 && selStart() == 0 && nothingSelected && ch != U'-') {
        refuse();
        return true;
    }
    if (ch == sep && FDecimals == 0) {
        refuse();
        return true;
    }
    const auto sepPos = t.find(sep);
    const bool hasSeparator = sepPos != std::u32string::npos;

    if (ch == U'-' && !allSelected) {
        int caret = selStart();
        int selection = selLength();
        // With the caret at 2, "12,50" becomes "-12,50" with the caret at 3. A value of 0 has no
        // sign to toggle, so the key is swallowed.
        if (value > 0) {
            t.insert(t.begin(), U'-');
            ++caret;
        } else if (value < 0 && !t.empty() && t[0] == U'-') {
            t.erase(t.begin());
            caret = std::max(caret - 1, 0);
        } else {
            return true;
        }
        setModified(true);
        assignTextKeepingCaret(ui::utf8::encode(t), caret);
        setSelLength(selection);
        return true;
    }

    if (ch == sep) {
        if (hasSeparator && !allSelected) {
            setSelStart(static_cast<int>(sepPos) + 1);
            return true;
        }
        if (!hasSeparator) {
            // With 2 places and the caret at 2, "123456" is cut to "1234" and then becomes
            // "12,34". Selected characters are counted in because the separator replaces them.
            const auto keep = static_cast<std::size_t>(selStart() + selLength() + FDecimals);
            if (t.size() > keep) {
                const int start = selStart();
                const int selection = selLength();
                t.resize(keep);
                assignTextKeepingCaret(ui::utf8::encode(t), start);
                setSelLength(selection);
            }
        }
        return ui::Edit::defaultKeyPress(ch);
    }

    // A full decimal part with the caret in it: at the end every key but Backspace is refused,
    // the clipboard keys included; before the end a digit or a paste takes the room of the last
    // character. Backspace only deletes, and copy and cut with nothing selected leave the text
    // alone: neither may take a digit with it.
    if (hasSeparator && nothingSelected && selStart() > static_cast<int>(sepPos) &&
        length - static_cast<int>(sepPos) - 1 >= FDecimals && ch != kBackspace) {
        if (selStart() >= length) {
            refuse();
            return true;
        }
        // With 2 places, typing 7 right after the comma of "12,50" first drops the 0, then
        // inserts, giving "12,75".
        if (isDigit(ch) || ch == kPaste) {
            const int caret = selStart();
            t.pop_back();
            assignTextKeepingCaret(ui::utf8::encode(t), caret);
        }
    }
    return ui::Edit::defaultKeyPress(ch);
}

}  // namespace NumEdit
