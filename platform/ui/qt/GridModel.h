#pragma once
// The rows of a grid control for a QTableView, read on demand: the grid pack's grid through its
// first level's view (whose row list the model keeps), a data grid through its dataset's texts.
// Only the cells Qt asks for (the visible ones) are read; nothing is copied.

#include <QAbstractTableModel>
#include <vector>

#include "platform/ui/DBGrid.h"
#include "platform/ui/GridView.h"

namespace ui::qt {

class GridModel final : public QAbstractTableModel {
 public:
  explicit GridModel(Control& grid);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows or the columns changed in the model: Qt reads again what it shows.
  void reload();
  // The grid is going away: the model shows nothing from now on.
  void detach();
  // The row the model has focused (the dataset's active row); -1 when none.
  int focusedRow() const;
  // The user's actions on the grid, through the model's own paths.
  void focusRow(int row);
  void headerClicked(int section);
  void doubleClicked(int row, int section);
  // The width the model gives the visible column `section`.
  int columnWidth(int section) const;
  // The footer text of each visible column (empty when the view shows no footer).
  std::vector<QString> footerTexts() const;
  // How many cells Qt asked for since the last call (the benchmark reads it).
  long takeCellReads() { return std::exchange(cellReads_, 0); }

 private:
  GridTableView* view() const;
  void collectColumns();

  DBGrid* dbGrid_ = nullptr;
  Grid* grid_ = nullptr;
  std::vector<GridColumn*> columns_;              // the view's visible columns
  std::vector<std::vector<std::string>> dbRows_;  // a data grid's texts (it has no row list)
  mutable long cellReads_ = 0;
};

}  // namespace ui::qt
