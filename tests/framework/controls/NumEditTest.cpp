// The numeric edit as a user meets it on a dialog: typing, focus changes, the painted text and
// the range check.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/controls/NumEdit.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "tests/support/ui/UiTest.h"

namespace {

using NumEdit::TNumEdit;

class Dialog : public ui::Form {
  public:
    Dialog() {
        NumEdit1 = &create<TNumEdit>("NumEdit1");
        NumEdit1->setParent(this);
        Edit1 = &create<ui::Edit>("Edit1");
        Edit1->setParent(this);
    }
    TNumEdit* NumEdit1 = nullptr;
    ui::Edit* Edit1 = nullptr;
};

class NumEditTest : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        form = &ui::createForm<Dialog>(app, "F_Dialog");
        num = form->NumEdit1;
        form->show();
        form->setActiveControl(form->Edit1);
    }
    int beeps() const { return app.beepCount(); }

    Dialog* form = nullptr;
    TNumEdit* num = nullptr;
};

TEST_F(NumEditTest, TextDisplayAndDecimalsFollowTheValue) {
    num->setValue(1234.5);
    EXPECT_EQ(num->text(), "1234,50");
    EXPECT_EQ(num->displayText(), "1.234,50");
    num->setShowSeparator(false);
    EXPECT_EQ(num->displayText(), "1234,50");
    num->setShowSeparator(true);

    num->setDecimals(0);
    EXPECT_EQ(num->text(), "1235");  // rounded once the places are gone
    num->setDecimals(3);
    EXPECT_EQ(num->text(), "1235,000");

    num->setValue(-0.0001);
    EXPECT_EQ(num->text(), "0,000");
    num->setValue(-1234567.891);
    EXPECT_EQ(num->displayText(), "-1.234.567,891");
    EXPECT_DOUBLE_EQ(num->Value(), -1234567.891);

    // Focused, the text is shown as typed, and it is selected.
    user.focus(*num);
    EXPECT_EQ(num->displayText(), "-1234567,891");
    EXPECT_EQ(num->selLength(), 12);
    EXPECT_EQ(num->Alignment(), ui::TextAlignment::Right);
    EXPECT_EQ(num->className(), "TNumEdit");
    EXPECT_TRUE(num->inheritsFrom("TCustomEdit"));
}

TEST_F(NumEditTest, ValueIsReadFromDigitsAndTheFirstSeparator) {
    struct Case {
        const char* text;
        double value;
    };
    const std::vector<Case> cases = {
        // clang-format off
      {"1.234,56", 1234.56},     {"abc12,5x", 12.5}, {"-12,5", -12.5}, {"-0,00", 0},
      {"12,5,7", 12.57},         {"", 0},            {"-", 0},         {",5", 0.5},
      {"NumEdit1", 0},  // the control's own name reads as 0
        // clang-format on
    };
    for (const Case& c : cases) {
        num->setText(c.text);
        EXPECT_DOUBLE_EQ(num->Value(), c.value) << "text '" << c.text << "'";
    }
}

TEST_F(NumEditTest, PastedTextReadsAsItsNumber) {
    app.clipboard().setText("abc12,5x");
    num->setValue(0);
    user.focus(*num);
    user.type(*num, "\x16");  // Ctrl+V over the selected text
    EXPECT_DOUBLE_EQ(num->Value(), 12.5);
}

// Each row: the field's places and value, where the caret is (nullopt: all text selected, as
// the focus leaves it), the keys typed, and what the field then holds.
struct Typing {
    const char* id;
    int decimals;
    double start;
    std::optional<int> caret;
    std::string keys;
    std::string text;
    double value;
    int beeps;
};

TEST_F(NumEditTest, TypedInputs) {
    const std::vector<Typing> cases = {
        // clang-format off
      {"type-over-selection", 2, 0, std::nullopt, "12", "12", 12, 0},
      {"point-is-separator", 2, 0, std::nullopt, "12.5", "12,5", 12.5, 0},
      {"comma-is-separator", 2, 0, std::nullopt, "7,25", "7,25", 7.25, 0},
      {"letters-refused", 2, 0, std::nullopt, "1a2 b", "12", 12, 3},
      {"separator-refused-without-places", 0, 5, std::nullopt, ".", "5", 5, 1},
      {"separator-refused-without-places-mid", 0, 5, 1, ".", "5", 5, 1},
      {"minus-makes-negative", 2, 10, 2, "-", "-10,00", -10, 0},
      {"minus-twice-back-to-positive", 2, 10, 2, "--", "10,00", 10, 0},
      {"minus-on-zero-does-nothing", 2, 0, 1, "-", "0,00", 0, 0},
      {"minus-replaces-selected-text", 2, 10, std::nullopt, "-5", "-5", -5, 0},
      {"full-decimals-make-room", 2, 1.23, 2, "7", "1,72", 1.72, 0},
      {"full-decimals-at-end-refused", 2, 1.23, 4, "7", "1,23", 1.23, 1},
      {"backspace-at-end-of-full-decimals", 2, 1.23, 4, "\b", "1,2", 1.2, 0},
      {"backspace-inside-full-decimals-deletes-one", 2, 1.23, 3, "\b", "1,3", 1.3, 0},
      {"second-separator-jumps-after-first", 2, 1.5, 0, ",9", "1,95", 1.95, 0},
      {"negative-start-refuses-digit", 2, -3, 0, "9", "-3,00", -3, 1},
      {"negative-start-takes-minus", 2, -3, 0, "-", "3,00", 3, 0},
        // clang-format on
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.id);
        form->setActiveControl(form->Edit1);
        num->setDecimals(c.decimals);
        num->setValue(c.start);
        user.focus(*num);
        if (c.caret) num->setSelStart(*c.caret);
        const int before = beeps();
        user.type(*num, c.keys);
        EXPECT_EQ(num->text(), c.text);
        EXPECT_DOUBLE_EQ(num->Value(), c.value);
        EXPECT_EQ(beeps() - before, c.beeps);
    }
}

// A full decimal part (1,23 with two places): at the end the clipboard keys are refused like a
// digit, so neither a paste nor a copy or cut changes the text or the clipboard; before the end a
// paste takes the room of the last digit, and copy or cut with nothing selected lose no digit.
TEST_F(NumEditTest, ClipboardKeysAtAFullDecimalPart) {
    struct Case {
        const char* id;
        int caret;
        std::string key;
        const char* text;
        const char* clipboard;
        int beeps;
    };
    const std::vector<Case> cases = {
        // clang-format off
      {"paste-at-end-refused", 4, "\x16", "1,23", "9", 1},
      {"copy-at-end-refused", 4, "\x03", "1,23", "9", 1},
      {"cut-at-end-refused", 4, "\x18", "1,23", "9", 1},
      {"paste-inside-takes-the-last-room", 3, "\x16", "1,29", "9", 0},
      {"copy-inside-keeps-the-digits", 3, "\x03", "1,23", nullptr, 0},
      {"cut-inside-keeps-the-digits", 3, "\x18", "1,23", nullptr, 0},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        form->setActiveControl(form->Edit1);
        num->setValue(1.23);
        user.focus(*num);
        num->setSelStart(c.caret);
        app.clipboard().setText("9");
        const int before = beeps();
        user.type(*num, c.key);
        EXPECT_EQ(num->text(), c.text);
        if (c.clipboard != nullptr) {
            EXPECT_EQ(app.clipboard().text(), c.clipboard);
        }
        EXPECT_EQ(beeps() - before, c.beeps);
    }
}

TEST_F(NumEditTest, SeparatorTypedInsideDigitsCutsThemToThePlaces) {
    user.focus(*num);
    user.type(*num, "12345");
    num->setSelStart(2);
    user.type(*num, ",");
    EXPECT_EQ(num->text(), "12,34");
    EXPECT_EQ(num->selStart(), 3);
}

TEST_F(NumEditTest, CaretKeepsItsPlaceAmongTheDigitsWhenTheSignToggles) {
    num->setValue(25);
    user.focus(*num);
    num->setSelStart(1);  // between 2 and 5
    user.type(*num, "-");
    EXPECT_EQ(num->text(), "-25,00");
    EXPECT_EQ(num->selStart(), 2);
    user.type(*num, "-");
    EXPECT_EQ(num->selStart(), 1);
}

TEST_F(NumEditTest, EnteringRewritesTheTextFromTheValue) {
    num->setText("1.234,5");  // as a paste or a caller could leave it
    user.focus(*num);
    EXPECT_EQ(num->text(), "1234,50");
    EXPECT_EQ(num->selStart(), 0);
    EXPECT_EQ(num->selLength(), 7);
}

TEST_F(NumEditTest, LeavingOutOfRangeCallsTheEventAndKeepsTheFocus) {
    int calls = 0;
    ui::Component* sender = nullptr;
    num->OnOutOfRange.set([&](ui::Component* s) {
        ++calls;
        sender = s;
    });
    int exits = 0;
    num->onExit.set([&](ui::Component*) { ++exits; });
    num->setMinValue(1);
    num->setMaxValue(10);

    user.focus(*num);
    user.type(*num, "0");
    user.focus(*form->Edit1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, num);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(num->isFocused());
    EXPECT_EQ(num->selLength(), static_cast<int>(num->text().size()));

    // Inside the range the field is left normally; the bounds themselves are inside.
    user.type(*num, "10");
    user.focus(*form->Edit1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(form->Edit1->isFocused());
}

TEST_F(NumEditTest, OutOfRangeWithoutHandlerBeepsAndNoRangeChecksNothing) {
    num->setMinValue(-5);
    num->setMaxValue(5);
    user.focus(*num);
    user.type(*num, "6");
    const int before = beeps();
    user.focus(*form->Edit1);
    EXPECT_EQ(beeps() - before, 1);
    EXPECT_TRUE(num->isFocused());

    num->setMinValue(0);
    num->setMaxValue(0);
    user.type(*num, "99999");
    user.focus(*form->Edit1);
    EXPECT_TRUE(form->Edit1->isFocused());
}

}  // namespace
