#pragma once
// TNumEdit: the single-line edit for numbers of the system's dialogs (page field of the preview,
// quantities and prices of the order and price-release dialogs, the host's certificate form).
//
// What stays true:
// - The text holds the number in fixed notation with Decimals() places and the library's
//   decimal separator, without thousands separators ("1234,50"), except while the user types.
//   Value() is always read back from the text, so whatever the user typed is what the caller gets.
// - Without the focus the control shows the value formatted (thousands separators when
//   ShowSeparator() is on): displayText() is that painted text.
// - The key filter lets only a well-formed number be typed (see defaultKeyPress).
// - With a range set (MinValue and MaxValue not both 0) the user cannot leave the control
//   holding a value outside it: OnOutOfRange runs (a beep when unset) and the focus stays.
//
// The separators are those of data::formatSettings().

#include <string>
#include <string_view>

#include "platform/ui/ClassInfo.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Event.h"
#include "platform/ui/Kinds.h"

namespace NumEdit {

// Class name "TNumEdit", a TCustomEdit (so the walks over edits treat it as one).
// The reading rule of Value(): 0 when the text equals the control's name; otherwise the number
// made of the text's digits and its first decimal separator, negative when the text begins
// with "-". Also used where a TNumEdit's text is read through another form (printing).
double ObtemValor(std::string_view texto, std::string_view nome);

class TNumEdit : public ui::Edit {
  public:
    TNumEdit();
    const ui::ClassInfo& classInfo() const override;

    // The number the text holds (ObtemValor): the digits and the first decimal
    // separator of the text, in order, read as a number; negative when the text begins with "-"
    // and the number is not 0. A text equal to the control's own name reads 0. Never throws.
    double Value() const;
    // Writes the value (DefineValor): the text becomes the value in fixed notation
    // with Decimals() places; when focused, all text is selected.
    void setValue(double value);

    // Decimal places, 0 to 18 (default 2). Rewrites the text of the current value.
    int Decimals() const { return FDecimals; }
    void setDecimals(int decimals);

    // Right by default. When focused, all text is selected afterwards.
    ui::TextAlignment Alignment() const { return alignment(); }
    void setAlignment(ui::TextAlignment a);

    // Thousands separators in the text shown without the focus (default true).
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show) { FShowSeparator = show; }

    // The range checked when the focus leaves; both 0 (the default) means no check.
    double MinValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }

    // Runs, with the control as sender, when the focus leaves with a value out of the range.
    ui::NotifyEvent OnOutOfRange;

    // Focused: the text as typed. Otherwise the value with Decimals() places, with thousands
    // separators when ShowSeparator() is on.
    std::string displayText() const override;

    // Focus enters: the text is rewritten from the value, then onEnter, then all text is selected.
    void doEnter() override;
    // Focus leaves: inside the range (or no range), onExit runs as usual. Outside it,
    // OnOutOfRange runs (or a beep), all text is selected and ui::Abort is thrown, so the focus
    // stays here and the action that tried to move it stops silently.
    void doExit() override;
    // The key filter, after the key-press events:
    //  1. "," and "." become the decimal separator; only digits, the separator, "-", Backspace and
    //     Ctrl+C/V/X pass, anything else beeps.
    //  2. With a negative value, a character at the very start with nothing selected beeps
    //     (except "-").
    //  3. The separator beeps when Decimals() is 0.
    //  4. "-" toggles the sign (the caret keeps its place among the digits) unless the whole text
    //     is selected, when it replaces the text.
    //  5. The separator only moves the caret after an existing one (unless all is selected); else
    //     the text is cut to at most Decimals() characters after the caret and it is inserted.
    //  6. In a full decimal part with nothing selected: at the end every accepted key but
    //     Backspace beeps (digits, Ctrl+C/V/X); before the end a digit or Ctrl+V replaces the last
    //     character. Backspace deletes one character; Ctrl+C/X there change no text.
    // Returns true (the key is always taken).
    bool defaultKeyPress(char32_t& ch) override;

  private:
    std::string fixedText(double value) const;
    void refuse();

    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
};

}  // namespace NumEdit
