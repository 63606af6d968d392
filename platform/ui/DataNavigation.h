#pragma once
// Moving through and editing a data source's rows without a grid: the navigator's buttons and
// the control grid (a panel repeated per row, whose data-aware controls show the active row).

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/data/DataSource.h"
#include "platform/ui/Control.h"
#include "platform/ui/Kinds.h"

namespace ui {

enum class NavigateButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// TDBNavigator.
class DBNavigator : public Control {
  public:
    DBNavigator();
    ~DBNavigator() override;
    const ClassInfo& classInfo() const override;

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const;

    // The buttons shown (all by default).
    void setVisibleButtons(std::initializer_list<NavigateButton> buttons);
    bool isButtonVisible(NavigateButton b) const { return (visible_ & bit(b)) != 0; }
    // Whether the button can act now: shown, the control enabled, the dataset open and in a state
    // where the action means something (Post and Cancel only while editing, Delete with rows,
    // First/Prior not on the first row, Next/Last not on the last).
    bool isButtonEnabled(NavigateButton b) const;

    // Delete asks first (a confirmation with OK and Cancel) unless switched off.
    bool confirmDelete() const { return confirmDelete_; }
    void setConfirmDelete(bool c) { confirmDelete_ = c; }
    const std::string& deleteQuestion() const { return deleteQuestion_; }
    void setDeleteQuestion(std::string q) { deleteQuestion_ = std::move(q); }

    // The button's action: beforeAction (may throw ui::Abort to stop it), the dataset operation,
    // then onButtonClick. Does nothing when the button is not enabled.
    void clickButton(NavigateButton b);

    Event<Component*, NavigateButton> beforeAction;
    Event<Component*, NavigateButton> onButtonClick;

  private:
    static unsigned bit(NavigateButton b) { return 1u << static_cast<unsigned>(b); }

    std::unique_ptr<data::DataLink> link_;
    unsigned visible_ = 0x3FF;
    bool confirmDelete_ = true;
    std::string deleteQuestion_ = "Delete record?";
};

// TDBCtrlGrid: a container repeated once per row; the data-aware controls placed on it bind to
// the same data source and show the active row. Up and Down move the dataset.
class DBCtrlGrid : public Control {
  public:
    DBCtrlGrid();
    ~DBCtrlGrid() override;
    const ClassInfo& classInfo() const override;
    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const;
    // Panels shown at once.
    int rowCount() const { return rowCount_; }
    void setRowCount(int n) { rowCount_ = n < 1 ? 1 : n; }

    bool wantsKey(Key key, Shift shift) const override;
    void defaultKeyDown(Key& key, Shift shift) override;

  private:
    std::unique_ptr<data::DataLink> link_;
    int rowCount_ = 3;
};

}  // namespace ui
