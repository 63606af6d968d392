#pragma once
// Controls: the parent tree, visual properties, focus and keys.
//
// The parent tree is separate from ownership (Component.h): a control's parent lays it out and
// carries it in tab order; its owner (normally the form) destroys it. Only windowed kinds (those
// that inherit from TWinControl) can be parents, take the focus or appear in tab order.
//
// Events are replaceable slots (Event.h). Firing them directly (click(), setText()) lets
// exceptions through to the caller; user actions enter through Application::dispatch.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Observer.h"

namespace ui {

class Form;
class PopupMenu;

// Colours as the platform stores them: 0x00BBGGRR.
using Color = std::uint32_t;
namespace colors {
inline constexpr Color Black = 0x000000;
inline constexpr Color Maroon = 0x000080;
inline constexpr Color Green = 0x008000;
inline constexpr Color Navy = 0x800000;
inline constexpr Color Gray = 0x808080;
inline constexpr Color Red = 0x0000FF;
inline constexpr Color Blue = 0xFF0000;
inline constexpr Color Yellow = 0x00FFFF;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color BtnFace = 0xF0F0F0;  // the system's face colour
inline constexpr Color Window = 0xFFFFFF;   // the system's window colour
inline constexpr Color WindowText = 0x000000;
inline constexpr Color GrayText = 0x6D6D6D;
inline constexpr Color Menu = 0xF0F0F0;  // the system's menu colour (read-only edits)
}  // namespace colors

struct Font {
    std::string name = "Tahoma";
    int size = 8;
    bool bold = false;
    bool italic = false;
    Color color = colors::WindowText;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class TextAlignment { Left, Right, Center };

// The edges of its parent a control keeps its distance to when the parent is resized: anchored
// to both left and right it stretches, to neither it keeps its place in proportion (the same
// for top and bottom). Aligned controls follow their alignment instead.
struct Anchors {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
    friend bool operator==(const Anchors&, const Anchors&) = default;
};

class Control : public Component {
  public:
    Control();
    ~Control() override;
    const ClassInfo& classInfo() const override;

    // True for kinds that inherit from TWinControl: parents, focus, tab order.
    bool isWindowed() const;

    // ---- Parent tree ----
    Control* parent() const { return parent_; }
    // Moves the control under `parent` (nullptr detaches it). REQUIRES: `parent` is windowed and is
    // not this control or one of its children; otherwise throws ui::Error.
    void setParent(Control* parent);
    // Direct children in insertion order.
    const std::vector<Control*>& controls() const { return children_; }
    // The form this control sits on (walking parents); the form itself for a form; nullptr when
    // the control is not placed on any form.
    virtual Form* parentForm() const;

    // ---- Visual properties ----
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v);
    // Visible here and in every parent up to the form, and the form is shown.
    bool isShowing() const;
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool e);

    // Caption and text are one value, as on the platform (a button's caption, an edit's text).
    const std::string& caption() const { return text_; }
    void setCaption(const std::string& c) { setText(c); }
    const std::string& text() const { return text_; }
    // Replaces the text; kinds that react (edits fire their change event) override textChanged().
    void setText(const std::string& t);

    const std::string& hint() const { return hint_; }
    void setHint(std::string h) { hint_ = std::move(h), changed(); }
    bool showHint() const { return showHint_; }
    void setShowHint(bool s) { showHint_ = s, changed(); }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setBounds(int left, int top, int width, int height);
    void setLeft(int v) { left_ = v, placed_ = true, changed(); }
    void setTop(int v) { top_ = v, placed_ = true, changed(); }
    // Whether the control was given a position (by its design or by code), 0,0 included; a
    // control never placed, even one given its size, flows in its parent's rows.
    bool hasPlace() const { return placed_; }
    void setWidth(int v) { width_ = v, changed(); }
    void setHeight(int v) { height_ = v, changed(); }
    // The room inside the control that its aligned and anchored children share: its size, less
    // a form's menu bar (Form::clientHeight).
    int clientWidth() const { return width_; }
    virtual int clientHeight() const { return height_; }
    Align align() const { return align_; }
    void setAlign(Align a) { align_ = a, changed(); }
    const Anchors& anchors() const { return anchors_; }
    void setAnchors(Anchors a) { anchors_ = a, changed(); }

    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f, changed(); }
    void setFontColor(Color c) { font_.color = c, changed(); }
    void setFontBold(bool b) { font_.bold = b, changed(); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c, changed(); }

    // Read-only exists only on kinds that declare Property::ReadOnly (edits, data grids, data-aware
    // controls). setReadOnly on another kind throws ui::Error; isReadOnly is then false.
    bool isReadOnly() const { return readOnly_; }
    virtual void setReadOnly(bool r);
    // Checked exists only on kinds that declare Property::Checked; see the kinds that have it.
    // The generic accessors serve walks that go by the property table.
    virtual bool isChecked() const;
    virtual void setChecked(bool c);

    // ---- Focus and tab order ----
    // Position among the windowed siblings in tab order (0 first); -1 when not windowed or without
    // parent. Setting it moves the control and shifts the others, as the platform does.
    int tabOrder() const;
    void setTabOrder(int order);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool t) { tabStop_ = t; }
    // Windowed, on a form, and this control and every parent up to the form visible and enabled.
    virtual bool canFocus() const;
    // True when this control is its form's active control.
    bool isFocused() const;
    // Makes this control the form's active control (exit and enter events fire when the form is
    // shown). REQUIRES: canFocus(); otherwise throws ui::Error("Cannot focus a disabled or
    // invisible window").
    void setFocus();
    // Windowed children in tab order, and theirs recursively (the platform's tab order list).
    void tabOrderList(std::vector<Control*>& out) const;

    PopupMenu* popupMenu() const { return popupMenu_; }
    void setPopupMenu(PopupMenu* m);

    // ---- Actions ----
    // Runs the control's click (kinds add their own effect: a button sets the form's modal result,
    // a check box toggles). Does not check Enabled: code may click a disabled control; the scripted
    // user refuses to.
    virtual void click();
    virtual void dblClick();

    // ---- Events ----
    NotifyEvent onClick;
    NotifyEvent onDblClick;
    NotifyEvent onEnter;
    NotifyEvent onExit;
    NotifyEvent onChange;
    // Key down: set the key to Key::None to consume it.
    Event<Component*, Key&, Shift> onKeyDown;
    // Key press: set the character to 0 to consume it.
    Event<Component*, char32_t&> onKeyPress;
    // Key up (Form::releaseKey): the form's first with key preview, then the focused control's.
    Event<Component*, Key&, Shift> onKeyUp;

    // ---- Hooks for the focus and key route (Form drives them) ----
    // Focus enters: fires onEnter. Overrides run their own work and call the base.
    virtual void doEnter();
    // Focus leaves: fires onExit. Data-aware controls write their value first. An exception keeps
    // the focus where it was.
    virtual void doExit();
    // True when the control handles this dialog key itself (a memo takes Enter, a grid Tab).
    virtual bool wantsKey(Key key, Shift shift) const;
    // The control's own handling of a key down after the events (caret moves, grid navigation).
    virtual void defaultKeyDown(Key& key, Shift shift);
    // The control's own handling of a typed character; returns true when it took it.
    virtual bool defaultKeyPress(char32_t& ch);

  protected:
    // Called after the text changed by any means. Default: nothing.
    virtual void textChanged();
    void notification(Component& removed) override;
    // Tells the form's renderer, if any, that a property changed.
    void changed() { notifyChange(*this, Change::Property); }
    // The raw text store, for kinds that edit it in place.
    void assignText(const std::string& t) { text_ = t; }

  private:
    void removeChild(Control* child);

    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    std::vector<Control*> tabList_;  // windowed children in tab order
    bool visible_ = true;
    bool enabled_ = true;
    bool readOnly_ = false;
    bool tabStop_ = false;
    bool showHint_ = false;
    std::string text_;
    std::string hint_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool placed_ = false;
    Align align_ = Align::None;
    Anchors anchors_;
    Font font_;
    Color color_ = colors::BtnFace;
    PopupMenu* popupMenu_ = nullptr;
};

}  // namespace ui
