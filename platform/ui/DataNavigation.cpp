/*
 * Runs dataset moves and edits from button clicks and arrow keys, through a DataLink that each
 * control owns. For the navigator, isButtonEnabled is the single gate: clickButton asks it first,
 * so the dataset calls below it rely on its checks for an open dataset, row position and edit
 * state. The grid has no such gate and checks only that a dataset is open before it moves.
 */
#include "platform/ui/DataNavigation.h"

#include "platform/data/Dataset.h"
#include "platform/ui/Interaction.h"

namespace ui {

DBNavigator::DBNavigator() : link_(std::make_unique<data::DataLink>()) {}

DBNavigator::~DBNavigator() = default;

const ClassInfo& DBNavigator::classInfo() const {
    return kinds::TDBNavigator;
}

void DBNavigator::setDataSource(data::DataSource* source) {
    link_->setDataSource(source);
}

data::DataSource* DBNavigator::dataSource() const {
    return link_->dataSource();
}

// Replaces the whole set. Each button is one bit at its enum position, so {First, Edit} gives 1 |
// 64 = 65, a repeated button changes nothing and an empty list hides all.
void DBNavigator::setVisibleButtons(std::initializer_list<NavigateButton> buttons) {
    visible_ = 0;
    for (NavigateButton b : buttons) visible_ |= bit(b);
}

bool DBNavigator::isButtonEnabled(NavigateButton b) const {
    data::Dataset* ds = link_->dataset();
    // The null test has to come before the dataset calls below.
    if (!isButtonVisible(b) || !isEnabled() || ds == nullptr || !link_->isActive()) return false;
    bool editing = link_->isEditing();
    bool empty = ds->isEmpty();
    switch (b) {
        case NavigateButton::First:
        case NavigateButton::Prior:
            // Row numbers count from 1: on row 1 of 5 First and Prior are off while Next and Last
            // are on.
            return !editing && !empty && ds->recNo() > 1;
        case NavigateButton::Next:
        case NavigateButton::Last:
            return !editing && !empty && ds->recNo() < ds->recordCount();
        case NavigateButton::Insert:
            // Neither an edit in progress nor an empty dataset rules Insert out, unlike Edit.
            return ds->canModify();
        case NavigateButton::Delete:
            return ds->canModify() && !empty;
        case NavigateButton::Edit:
            return ds->canModify() && !editing && !empty;
        case NavigateButton::Post:
        case NavigateButton::Cancel:
            return editing;
        case NavigateButton::Refresh:
            return !editing;
    }
    return false;
}

void DBNavigator::clickButton(NavigateButton b) {
    if (!isButtonEnabled(b)) return;
    // Runs before the dataset is touched, so an exception from a handler leaves the row as it was.
    beforeAction(this, b);
    data::Dataset& ds = *link_->dataset();
    switch (b) {
        case NavigateButton::First:
            ds.first();
            break;
        case NavigateButton::Prior:
            ds.prior();
            break;
        case NavigateButton::Next:
            ds.next();
            break;
        case NavigateButton::Last:
            ds.last();
            break;
        case NavigateButton::Insert:
            ds.insert();
            break;
        case NavigateButton::Delete:
            // Cancel leaves the method altogether, so onButtonClick does not fire although
            // beforeAction already has.
            if (confirmDelete_ && messageDlg(deleteQuestion_, MessageKind::Confirmation,
                                             Buttons::OKCancel) == ModalResult::Cancel)
                return;
            ds.remove();
            break;
        case NavigateButton::Edit:
            ds.edit();
            break;
        case NavigateButton::Post:
            ds.post();
            break;
        case NavigateButton::Cancel:
            ds.cancel();
            break;
        case NavigateButton::Refresh:
            ds.refresh();
            break;
    }
    // Reached only when the operation returned normally; an exception from post, for example,
    // skips it.
    onButtonClick(this, b);
}

DBCtrlGrid::DBCtrlGrid() : link_(std::make_unique<data::DataLink>()) {
    setTabStop(true);
}

DBCtrlGrid::~DBCtrlGrid() = default;

const ClassInfo& DBCtrlGrid::classInfo() const {
    return kinds::TDBCtrlGrid;
}

void DBCtrlGrid::setDataSource(data::DataSource* source) {
    link_->setDataSource(source);
}

data::DataSource* DBCtrlGrid::dataSource() const {
    return link_->dataSource();
}

bool DBCtrlGrid::wantsKey(Key key, Shift) const {
    return key == Key::Up || key == Key::Down;
}

// Sets the key to None once it has been used, even if the dataset was already on its last or first
// row. With no open dataset the key is passed on unchanged.
void DBCtrlGrid::defaultKeyDown(Key& key, Shift) {
    data::Dataset* ds = link_->dataset();
    if (ds == nullptr || !link_->isActive()) return;
    if (key == Key::Down) {
        ds->next();
        key = Key::None;
    } else if (key == Key::Up) {
        ds->prior();
        key = Key::None;
    }
}

}  // namespace ui
