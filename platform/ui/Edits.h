#pragma once
// Single-line and multi-line edits with caret, selection and the user's editing keys.
//
// Positions (selStart, selLength) count code points. The user's typing arrives through the key
// route (Form::typeChar / pressKey) and ends in defaultKeyPress/defaultKeyDown; code sets the
// text with setText. Every change of the text, by the user or by code, fires onChange.

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Kinds.h"

namespace ui {

enum class CharCase { Normal, Upper, Lower };

// TEdit.
class Edit : public Control {
  public:
    Edit();
    const ClassInfo& classInfo() const override;

    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    // Moves the caret to `pos` (clamped to the text) and clears the selection.
    void setSelStart(int pos);
    // Selects `length` code points from the caret (clamped).
    void setSelLength(int length);
    void selectAll();
    std::string selText() const;
    // Replaces the selection with `text` (filtered by charCase and maxLength) and puts the caret
    // after it. Fires onChange when the text changes. Ignores readOnly: code may write.
    void replaceSelection(const std::string& text);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int m) { maxLength_ = m; }
    CharCase charCase() const { return charCase_; }
    void setCharCase(CharCase c);
    char32_t passwordChar() const { return passwordChar_; }
    void setPasswordChar(char32_t c) { passwordChar_ = c; }
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool a) { autoSelect_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    // Off for an edit without a frame (the platform's bsNone), read as part of its window.
    bool hasBorder() const { return border_; }
    void setBorder(bool b) { border_ = b, changed(); }
    // Set by the user's edits, cleared by code.
    bool isModified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }

    // The text as the control shows it without the focus (the password character repeated for a
    // password edit). Kinds that paint their value override it.
    virtual std::string displayText() const;

    void doEnter() override;
    bool wantsKey(Key key, Shift shift) const override;
    void defaultKeyDown(Key& key, Shift shift) override;
    bool defaultKeyPress(char32_t& ch) override;

  protected:
    void textChanged() override;
    // Applies charCase to typed text.
    std::u32string cased(std::u32string text) const;
    // Stores `t`, puts the caret at `caret` without selection, and fires onChange when it changed.
    void assignTextKeepingCaret(const std::string& t, int caret);

  private:
    int selStart_ = 0;
    int selLength_ = 0;
    int maxLength_ = 0;  // 0: no limit
    CharCase charCase_ = CharCase::Normal;
    char32_t passwordChar_ = 0;
    bool autoSelect_ = true;
    bool modified_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
    bool border_ = true;
};

// TMemo: Enter starts a new line ("\r\n"), unless wantReturns is off.
class Memo : public Edit {
  public:
    Memo();
    const ClassInfo& classInfo() const override;
    // The text split at line breaks ("\r\n" or "\n"); with a wrap width, a longer line breaks
    // after the last blank that fits in the width (at the width when no blank fits), the blank
    // staying at the end of the first piece.
    std::vector<std::string> lines() const;
    // Joins with "\r\n".
    void setLines(const std::vector<std::string>& lines);
    // Removes line `index` of lines(): the text becomes the remaining lines joined by "\r\n".
    // An index outside the lines changes nothing.
    void deleteLine(int index);
    // Characters a line holds before it wraps; 0 (the default) wraps nothing.
    int wrapWidth() const { return wrapWidth_; }
    void setWrapWidth(int width) { wrapWidth_ = width < 0 ? 0 : width; }
    bool wantReturns() const { return wantReturns_; }
    void setWantReturns(bool w) { wantReturns_ = w; }

    bool wantsKey(Key key, Shift shift) const override;
    bool defaultKeyPress(char32_t& ch) override;

  private:
    bool wantReturns_ = true;
    int wrapWidth_ = 0;
};

}  // namespace ui
