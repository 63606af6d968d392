#pragma once
// The window of one form: mirrors the form and its parent tree into Qt widgets and keeps them
// in step through the form's observer (Observer.h). Every user action goes back through the
// model's own paths (the dispatcher, the form's focus and key route); the view holds no rule.
//
// Forms become top-level windows (with the main menu as menu bar); each other control takes the
// widget of its kind's entry (WidgetKind.h, one file per family of controls). Window state,
// border, opening position and tab visibility follow the model.
// Positions and sizes come from the model: aligned controls take their parent's edges as the
// platform stacks them (top, bottom, left, right, each by position; client last), placed
// controls keep their designed bounds and follow their anchors when the parent is resized,
// labels that size themselves grow to their caption; a size the model leaves at 0 takes the
// widget's own, and controls with no place flow in rows. A form opens at its designed size
// (what its controls need when it has none) and position, maximised when it says so. When the
// user resizes, maximises or restores the window, the form is told once the events have settled
// (Form::resize: its handlers may change or refuse the size, and the window then takes the
// form's); the widgets follow what the form's controls did.

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Observer.h"

class QAction;
class QTableView;

namespace ui {
class MenuItem;
}  // namespace ui

namespace ui::qt {

class ColumnStrip;
class GridModel;

class FormView final : public FormObserver {
  public:
    // Builds the window of `form` and attaches to it. `afterAction` runs after each user action
    // (the modal loop settles the form there).
    FormView(Form& form, std::function<void()> afterAction);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    // The form, or nullptr once it was destroyed.
    Form* form() const { return form_; }
    QWidget* window() const { return window_; }
    // The widget mirroring `control` (the client area for the form), or nullptr.
    QWidget* widgetOf(const Control& control) const;
    // The grid model of a grid control, or nullptr.
    GridModel* gridModel(const Control& grid) const;

    // Shows the window (modal windows block the rest of the application).
    void showWindow(bool modal);

    void changed(Control& control, Change what) override;

    // Runs a user action on `sender` through the dispatcher, then brings the focus and the
    // window in line with the model and calls afterAction.
    void act(Control* sender, const std::function<void()>& action);
    // A menu action mirrors `item` (its state follows after every action).
    void trackMenuItem(QAction& action, MenuItem& item);
    // The model's item of a menu action, or nullptr once the item is freed.
    MenuItem* menuItemOf(const QAction* action) const;
    // The key filter and the relayout of containers (installed on the widgets it builds).
    bool filter(QObject* watched, QEvent* event);

    // For the kinds' entries.
    // True while the view brings widgets in line with the model: their signals are not the user's.
    bool syncing() const { return syncing_ > 0; }
    // Sends the widget's keys, clicks and pop-up menus through the view's filter.
    void watch(QWidget& widget) const { widget.installEventFilter(filter_); }
    // The control a widget (or its nearest parent that mirrors one) belongs to, or nullptr.
    Control* controlOf(QWidget* widget) const;

    struct GridParts {
        GridModel* model = nullptr;
        QTableView* table = nullptr;
        ColumnStrip* bands = nullptr;   // a banded view's band captions
        ColumnStrip* footer = nullptr;  // the footer summaries
        int top = 0;                    // the model's top row the table was last scrolled to
    };
    // Keeps the parts of a grid's widget; its table stands for the grid (focus, clicks).
    void addGrid(Control& grid, const GridParts& parts);
    GridParts* gridParts(const Control& grid);
    // `rows`: the rows were read again (else only the focus, marks or cells changed).
    void syncGrid(Control& grid, bool rows);
    // Whether the mouse button went down with Ctrl held (once: the click that follows takes it).
    bool takeMarkClick() { return std::exchange(markClick_, false); }

  private:
    QWidget* build(Control& control, QWidget* parentWidget);
    void buildChildren(Control& control);
    void sync(Control& control);
    void syncWindow();
    // The window's frame as the form's border style has it (sizeable or fixed, dialog, tool).
    void applyBorder();
    // The window's size and state as the user left them go to the form (Form::resize), which
    // may change or refuse the size: the window then takes the form's.
    void tellSizeLater();
    void tellSize();
    void layoutChildren(Control& parent);
    // Where some children of a parent go, in the parent's coordinates.
    using Places = std::vector<std::pair<Control*, QRect>>;
    // Where the aligned children of `parent` take their edges of the room `free`; returns the
    // room they leave.
    QRect alignedPlaces(Control& parent, QRect free, Places& places) const;
    // Where the children of `parent` that neither align nor have a place of their own flow: in
    // rows across `room`, in creation order. The layout and the measure of a container's needs
    // both take these rows, so that what one finds fits the other places.
    Places flowRows(Control& parent, QRect room) const;
    // Where a placed control goes in a parent of `parentSize`: its designed bounds, moved or
    // stretched by its anchors.
    QRect anchored(const Control& c, QSize size, QSize parentSize);
    void layoutAll(Control& parent);
    // The window's size when the form gives none: what its controls need, on the screen.
    QSize openingSize();
    // The size of a control: the model's, else (aligned to an edge) the parent's width, else
    // (a container) what its children need flowing in rows, else the widget's own.
    QSize preferred(Control& c, int available) const;
    // What a container needs: the width that holds its flowing children in one row, and the
    // height that holds its children at `width`.
    int flowWidth(Control& parent) const;
    int flowHeight(Control& parent, int width) const;
    void drop(Control& control);
    void syncFocus();
    void syncMenus();
    void forgetMenuItem(const Component& item);
    QWidget* containerOf(Control& control) const;

    Form* form_;
    std::function<void()> afterAction_;
    QPointer<QWidget> window_;
    QWidget* client_ = nullptr;
    QObject* filter_ = nullptr;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, Control*> controls_;
    std::unordered_map<const Control*, GridParts> grids_;
    std::vector<std::pair<QPointer<QAction>, MenuItem*>> menuItems_;
    int syncing_ = 0;
    BorderStyle border_ = BorderStyle::Sizeable;  // the frame the window has
    bool markClick_ = false;  // the mouse button went down on a grid with Ctrl held
    // Anchored controls move with their parent's size from the size it had when the window
    // first showed at the form's designed size.
    struct AnchorOrigin {
        QSize parentSize;
        QRect designed;
    };
    std::unordered_map<const Control*, AnchorOrigin> anchorOrigins_;
    bool anchorsReady_ = false;  // the window has shown at its designed size
    bool sizePending_ = false;   // the form is to be told the window's size

    // Told when a tracked menu item is freed while its form lives: its action goes with it.
    class MenuItemWatch final : public Component {
      public:
        explicit MenuItemWatch(FormView& view) : view_(view) {}

      protected:
        void notification(Component& removed) override;

      private:
        FormView& view_;
    };
    MenuItemWatch menuWatch_{*this};
};

}  // namespace ui::qt
