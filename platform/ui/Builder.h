#pragma once
// Fluent helpers for form descriptions, so that a form's constructor reads like its table of
// components:
//
//   B_Sair = ui::add<ui::SpeedButton>(*this, "B_Sair").parent(*ToolBar1).caption("&Sair")
//                .hint("Fechar a tela").bold().fontColor(ui::colors::Navy)
//                .onClick(this, &TF_Single_Form5::B_SairClick);
//   Sair1 = ui::add<ui::MenuItem>(*this, "Sair1").in(*PopupMenu3).caption("&Sair").shortCut("Esc")
//               .onClick(this, &TF_Single_Form5::Sair1Click);
//
// A Builder converts to T* and T& so the result can be stored in the form's member. Setters that
// a kind does not have do not compile.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/data/DataSource.h"
#include "platform/ui/Control.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"

namespace ui {

template <class T>
class Builder {
  public:
    explicit Builder(T& component) : c_(component) {}

    T& get() const { return c_; }
    operator T&() const { return c_; }
    operator T*() const { return &c_; }

    // ---- Controls ----
    Builder& parent(Control& p) requires std::is_base_of_v<Control, T> {
        c_.setParent(&p);
        return *this;
    }
    Builder& caption(std::string text) {
        c_.setCaption(std::move(text));
        return *this;
    }
    Builder& text(std::string text) requires std::is_base_of_v<Control, T> {
        c_.setText(std::move(text));
        return *this;
    }
    Builder& hint(std::string text) {
        c_.setHint(std::move(text));
        if constexpr (std::is_base_of_v<Control, T>) c_.setShowHint(true);
        return *this;
    }
    Builder& bounds(int left, int top, int width,
                    int height) requires std::is_base_of_v<Control, T> {
        c_.setBounds(left, top, width, height);
        return *this;
    }
    Builder& size(int width, int height) requires std::is_base_of_v<Control, T> {
        c_.setWidth(width);
        c_.setHeight(height);
        return *this;
    }
    Builder& glyph(Glyph g) requires std::is_base_of_v<SpeedButton, T> {
        c_.setGlyph(g);
        return *this;
    }
    Builder& align(Align a) requires std::is_base_of_v<Control, T> {
        c_.setAlign(a);
        return *this;
    }
    Builder& anchors(Anchors a) requires std::is_base_of_v<Control, T> {
        c_.setAnchors(a);
        return *this;
    }
    Builder& visible(bool v) {
        c_.setVisible(v);
        return *this;
    }
    Builder& enabled(bool e) {
        c_.setEnabled(e);
        return *this;
    }
    Builder& bold(bool b = true) requires std::is_base_of_v<Control, T> {
        c_.setFontBold(b);
        return *this;
    }
    Builder& fontColor(Color color) requires std::is_base_of_v<Control, T> {
        c_.setFontColor(color);
        return *this;
    }
    Builder& color(Color color) requires std::is_base_of_v<Control, T> {
        c_.setColor(color);
        return *this;
    }
    Builder& tabOrder(int order) requires std::is_base_of_v<Control, T> {
        c_.setTabOrder(order);
        return *this;
    }
    Builder& tabStop(bool t) requires std::is_base_of_v<Control, T> {
        c_.setTabStop(t);
        return *this;
    }
    Builder& readOnly(bool r = true) requires std::is_base_of_v<Control, T> {
        c_.setReadOnly(r);
        return *this;
    }
    Builder& popupMenu(PopupMenu& m) requires std::is_base_of_v<Control, T> {
        c_.setPopupMenu(&m);
        return *this;
    }

    // ---- Data-aware controls ----
    // Binds the control to `fieldName` of `source`'s dataset (not owned).
    Builder& field(data::DataSource& source, std::string fieldName) requires requires(T& c) {
        c.setDataSource(&source);
        c.setDataField(std::move(fieldName));
    }
    {
        c_.setDataSource(&source);
        c_.setDataField(std::move(fieldName));
        return *this;
    }

    // ---- Menu items ----
    Builder& in(Menu& menu) requires std::is_same_v<MenuItem, T> {
        menu.add(c_);
        return *this;
    }
    Builder& in(MenuItem& parentItem) requires std::is_same_v<MenuItem, T> {
        parentItem.add(c_);
        return *this;
    }
    // "Esc", "Ctrl+S", "Insert" ... (ShortCut::parse).
    Builder& shortCut(std::string_view text) requires std::is_same_v<MenuItem, T> {
        c_.setShortCut(ShortCut::parse(text));
        return *this;
    }

    // ---- Events and anything else ----
    template <class Obj, class Cls>
    Builder& onClick(Obj* object, void (Cls::*method)(Component*)) {
        c_.onClick.bind(object, method);
        return *this;
    }
    template <class F>
    Builder& onClick(F&& handler) {
        c_.onClick.set(std::forward<F>(handler));
        return *this;
    }
    // Any other setting: `with([](ui::Edit& e) { e.setMaxLength(10); })`.
    template <class F>
    Builder& with(F&& setup) {
        setup(c_);
        return *this;
    }

  private:
    T& c_;
};

// Makes a component of kind T owned by `owner` and returns its builder.
template <class T, class... A>
Builder<T> add(Component& owner, std::string name, A&&... args) {
    return Builder<T>(owner.create<T>(std::move(name), std::forward<A>(args)...));
}

}  // namespace ui
