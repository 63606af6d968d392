#pragma once
// Buttons, check boxes, labels, images and containers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Kinds.h"

namespace ui {

// The picture a button shows beside (or instead of) its caption, by what it means.
enum class Glyph {
    None,
    Search,
    Open,  // a file or folder
    ArrowUp,
    ArrowDown,
    First,
    Prior,
    Next,
    Last,
    Add,
    Remove,
    SelectAll,
    UnselectAll,
    InvertSelection,
};

// TSpeedButton: a tool-bar button; never takes the focus.
class SpeedButton : public Control {
  public:
    const ClassInfo& classInfo() const override;
    bool isFlat() const { return flat_; }
    void setFlat(bool f) { flat_ = f; }
    Glyph glyph() const { return glyph_; }
    void setGlyph(Glyph g) { glyph_ = g, changed(); }

  private:
    bool flat_ = true;
    Glyph glyph_ = Glyph::None;
};

// TButton: a push button. Clicking sets the form's modal result to the button's (also None, as
// the platform does) before the click event runs. The default button takes Enter and the cancel
// button takes Esc on its form (KeyRoute::DialogKey).
class Button : public Control {
  public:
    Button();
    const ClassInfo& classInfo() const override;
    ModalResult modalResult() const { return modalResult_; }
    void setModalResult(ModalResult r) { modalResult_ = r; }
    bool isDefault() const { return default_; }
    void setDefault(bool d) { default_ = d; }
    bool isCancel() const { return cancel_; }
    void setCancel(bool c) { cancel_ = c; }
    void click() override;

  private:
    ModalResult modalResult_ = ModalResult::None;
    bool default_ = false;
    bool cancel_ = false;
};

// TcxButton: the grid pack's push button; behaves as TButton.
using CxButton = Kind<Button, kinds::TcxButton>;

enum class CheckState { Unchecked, Checked, Grayed };

// TCheckBox. A click toggles (Unchecked -> Checked -> Grayed when allowed -> Unchecked) and then
// fires onClick. Setting the state in code also fires onClick when it changes, as on the platform.
class CheckBox : public Control {
  public:
    CheckBox();
    const ClassInfo& classInfo() const override;
    bool isChecked() const override { return state_ == CheckState::Checked; }
    void setChecked(bool c) override { setState(c ? CheckState::Checked : CheckState::Unchecked); }
    CheckState state() const { return state_; }
    virtual void setState(CheckState s);
    bool allowGrayed() const { return allowGrayed_; }
    void setAllowGrayed(bool a) { allowGrayed_ = a; }
    void click() override;                        // turns it over unless read-only
    bool defaultKeyPress(char32_t& ch) override;  // Space clicks

  protected:
    // Stores the state without events (data-aware kinds show their field this way).
    void assignState(CheckState s) { state_ = s; }

  private:
    CheckState state_ = CheckState::Unchecked;
    bool allowGrayed_ = false;
};
using CxCheckBox = Kind<CheckBox, kinds::TcxCheckBox>;

// TRadioButton: checking one unchecks the radio buttons of the same parent.
class RadioButton : public Control {
  public:
    RadioButton();
    const ClassInfo& classInfo() const override;
    bool isChecked() const override { return checked_; }
    void setChecked(bool c) override;
    void click() override;

  private:
    bool checked_ = false;
};

// TToggleSwitch: on or off. A click (or Space) turns it over and then fires onClick, unless it is
// read-only; setting the state in code also fires onClick when it changes, as a check box does.
class ToggleSwitch : public Control {
  public:
    ToggleSwitch();
    const ClassInfo& classInfo() const override;
    bool isChecked() const override { return on_; }
    void setChecked(bool on) override;
    void click() override;
    bool defaultKeyPress(char32_t& ch) override;  // Space clicks

  private:
    bool on_ = false;
};

// TSplitter: a bar that resizes the visible control aligned the same way just before it in its
// parent (its height for Top and Bottom, its width for Left and Right). Moving it by `delta`
// pixels (towards the bottom or the right when positive) grows that control on the Top and Left
// sides, shrinks it on the Bottom and Right sides, never below minSize(); then onMoved.
class Splitter : public Control {
  public:
    const ClassInfo& classInfo() const override;
    int minSize() const { return minSize_; }
    void setMinSize(int m) { minSize_ = m; }
    // The control it resizes; nullptr when there is none.
    Control* resizedControl() const;
    void moveBy(int delta);
    Event<Component*> onMoved;

  private:
    int minSize_ = 30;
};

// TLabel.
class Label : public Control {
  public:
    const ClassInfo& classInfo() const override;
    Control* focusControl() const { return focusControl_; }
    void setFocusControl(Control* c);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { wordWrap_ = w; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool a) { autoSize_ = a; }
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool t) { transparent_ = t; }

  protected:
    void notification(Component& removed) override;

  private:
    Control* focusControl_ = nullptr;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    bool transparent_ = false;
    TextAlignment alignment_ = TextAlignment::Left;
};

// TBevel: a line or frame.
class Bevel : public Control {
  public:
    const ClassInfo& classInfo() const override;
};

// TImage: a picture kept as its encoded bytes (bitmap, PNG, JPEG as stored in the database).
class Image : public Control {
  public:
    const ClassInfo& classInfo() const override;
    const std::vector<std::uint8_t>& picture() const { return picture_; }
    void setPicture(std::vector<std::uint8_t> bytes) { picture_ = std::move(bytes); }
    bool hasPicture() const { return !picture_.empty(); }
    bool isStretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }

  private:
    std::vector<std::uint8_t> picture_;
    bool stretch_ = false;
};

// TPanel, TGroupBox and TToolBar: containers.
class Panel : public Control {
  public:
    const ClassInfo& classInfo() const override;
};

class GroupBox : public Control {
  public:
    const ClassInfo& classInfo() const override;
};

class ToolBar : public Control {
  public:
    const ClassInfo& classInfo() const override;
};

class PageControl;

// TTabSheet: a page of a page control; only the active page is visible.
class TabSheet : public Control {
  public:
    const ClassInfo& classInfo() const override;
    // Places the sheet as the last page of `pc` (its parent). The first page becomes active.
    void setPageControl(PageControl* pc);
    PageControl* pageControl() const;
    bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool v) { tabVisible_ = v, changed(); }
    int pageIndex() const;

  private:
    bool tabVisible_ = true;
};

// TPageControl.
class PageControl : public Control {
  public:
    PageControl();
    const ClassInfo& classInfo() const override;
    std::vector<TabSheet*> pages() const;
    TabSheet* activePage() const { return activePage_; }
    // Shows `page` and hides the others; onChange fires when the page changes.
    // REQUIRES: `page` is a page of this control or null.
    void setActivePage(TabSheet* page);
    int activePageIndex() const;

  protected:
    void notification(Component& removed) override;

  private:
    friend class TabSheet;
    TabSheet* activePage_ = nullptr;
};

}  // namespace ui
