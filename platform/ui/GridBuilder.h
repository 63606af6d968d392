#pragma once
// A grid with the table view it shows through its one level, described in one statement as the
// form's other controls are (Builder.h):
//
//   cxGrid1 = ui::addGrid(*this, {"cxGrid1", "cxGrid1DBTableView1", "cxGrid1Level1"},
//                         DS_Inconsistencia, cxGrid1DBTableView1, cxGrid1Level1)
//                 .parent(*this)
//                 .align(ui::Align::Client);
//
// The view's kind (table or banded) is that of the member it goes to.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/data/DataSource.h"
#include "platform/ui/Builder.h"
#include "platform/ui/GridView.h"

namespace ui {

// The component names of a grid, its table view and its level.
struct GridNames {
    std::string grid;
    std::string view;
    std::string level;
};

// Makes a grid, a table view of kind View bound to `source` and the grid's level showing that
// view, all owned by `owner`; stores the view in `view` and the level in `level` and returns the
// grid's builder for its place and settings.
template <class View>
requires std::is_base_of_v<GridTableView, View> Builder<Grid> addGrid(
    Component& owner, GridNames names, data::DataSource& source, View*& view, GridLevel*& level) {
    Grid& grid = owner.create<Grid>(std::move(names.grid));
    view = &owner.create<View>(std::move(names.view));
    view->setDataSource(&source);
    level = &owner.create<GridLevel>(std::move(names.level));
    level->setGridView(view);
    grid.addLevel(*level);
    return Builder<Grid>(grid);
}

// The same for a form that keeps no pointer to the level.
template <class View>
requires std::is_base_of_v<GridTableView, View> Builder<Grid> addGrid(Component& owner,
                                                                      GridNames names,
                                                                      data::DataSource& source,
                                                                      View*& view) {
    GridLevel* level = nullptr;
    return addGrid(owner, std::move(names), source, view, level);
}

}  // namespace ui
